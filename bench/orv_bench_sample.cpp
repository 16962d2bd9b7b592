// Writes the generated project of a size (default 1,000 items) into a folder
// as the program saves and compiles it: "<n>.orv", "<n>.js" and, after opening
// the saved file again, "<n>-reopened.orv".  Two builds of the program give the
// same bytes when they save and compile alike.  Given a project file in
// place of a size, it opens that file and writes the same four outputs under
// the file's base name.
#include "BenchProject.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orv_bench_sample OUTPUT-FOLDER [ITEMS | PROJECT-FILE]\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString given = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool fromFile = given.endsWith(QStringLiteral(".orv"), Qt::CaseInsensitive);
    const int items = argc > 2 && !fromFile ? std::atoi(argv[2]) : 1000;
    QDir().mkpath(out);
    BenchProject::Session session;
    const QString n = fromFile ? QFileInfo(given).completeBaseName() : QString::number(items);
    if (fromFile) {
        if (!BenchProject::Open(QFileInfo(given).absoluteFilePath())) return 1;
    } else {
        // The image sits in the output folder, so that the saved paths do not depend on a scratch folder.
        BenchProject::Generate(items, out);
    }
    BenchProject::Save(out + u'/' + n + QStringLiteral(".orv"));
    QFile menu(out + u'/' + n + QStringLiteral(".js"));
    if (!menu.open(QIODevice::WriteOnly)) return 1;
    menu.write(BenchProject::MenuFileBytes(BenchProject::CompileText(session.Folder() + QStringLiteral("/site"))));
    menu.close();
    if (!BenchProject::Open(out + u'/' + n + QStringLiteral(".orv"))) return 1;
    BenchProject::Save(out + u'/' + n + QStringLiteral("-reopened.orv"));
    QFile preview(out + u'/' + n + QStringLiteral("-preview.js"));
    if (!preview.open(QIODevice::WriteOnly)) return 1;
    preview.write(BenchProject::PreviewText(session.Folder() + QStringLiteral("/preview")).toUtf8());
    return 0;
}
