// libFuzzer entry points for the readers of files that users receive from
// others and that need more of the program than one reader: the XML project
// file (opened, saved and reopened: what opened must save again the same), the
// older text projects (opened and converted), the import road and the library
// data file, and the scan of a web page for the place of the menu's block.
// ORV_FUZZ_READER picks the reader: 1 project, 2 older project, 3 import,
// 4 library data file, 5 web page.  A refused file is fine; a crash, a
// sanitizer report or an error that escapes the reader is a finding.
#include "app/Module1.h"
#include "base/APIsConstants.h"
#include "editor/StyleEditorState.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "base/Settings.h"
#include "compiler/LibraryExport.h"
#include "editor/TreeEditor.h"
#include "platform/CommonDialog.h"
#include "app/ProjectOpening.h"
#include "editor/ProjectImport.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectSettings.h"
#include "publish/BodyTag.h"
#include "styles/StyleCollection.h"
#include "toolkit/ModalForms.h"
#include "editor/MenuEditor.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifndef ORV_FUZZ_READER
#error "ORV_FUZZ_READER names the reader"
#endif

namespace {

QTemporaryDir* scratch = nullptr;

QString scratchPath(const QString& name) { return scratch->path() + u'/' + name; }

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small project that every import goes into.
const char kBase[] =
    "<?xml version=\"1.0\"?>\r\n<orv400><menuel><el pr=\"0\" ke=\"M0\" m01=\"Main\" ss=\"Main Group Style\"/>"
    "<el pr=\"M0\" ke=\"HE\"/><el pr=\"M0\" ke=\"FO\"/>"
    "<el pr=\"M0\" ke=\"I1\" i011=\"Item\" i012=\"Item\" i013=\"Item\" ss=\"Main Items Style\"/></menuel>"
    "<styleel/><imgel/><af nm=\"\"/></orv400>\r\n";

// Opens a file as the File Open command does (which reports an error of the
// reading as a refusal).
bool open(const QString& path) {
    Constants::ProjectFolder = scratch->path();
    Constants::ProjectFileName = QFileInfo(path).fileName();
    try {
        return ProjectFile::OpenFile(scratch->path(), QFileInfo(path).fileName());
    } catch (const OrvError&) {
        return false;
    }
}

void runProject(const QByteArray& input) {
    const QString path = scratchPath(QStringLiteral("fuzz.orv"));
    writeFile(path, input);
    if (!open(path)) return;
    // What opened saves, reopens, and saves again the same.
    const QString first = scratchPath(QStringLiteral("first.orv"));
    const QString second = scratchPath(QStringLiteral("second.orv"));
    if (!ProjectFile::SaveFile(first)) return;
    if (!open(first)) {
        std::fprintf(stderr, "a saved project does not reopen\n");
        std::abort();
    }
    if (!ProjectFile::SaveFile(second)) return;
    if (readFile(first) != readFile(second)) {
        std::fprintf(stderr, "a reopened project saves differently\n");
        std::abort();
    }
}

void runOlder(const QByteArray& input) {
    const QString path = scratchPath(QStringLiteral("older.txt"));
    writeFile(path, input);
    QFile::remove(scratchPath(QStringLiteral("older.bak")));
    open(path);
}

void runImport(const QByteArray& input) {
    const QString base = scratchPath(QStringLiteral("base.orv"));
    writeFile(base, QByteArray(kBase));
    if (!open(base)) std::abort();
    const QString path = scratchPath(QStringLiteral("theirs.orv"));
    writeFile(path, input);
    TreeEditor::SelectNode(QStringLiteral("I1"));
    ProjectFile::ImportFile();
}

void runLibrary(const QByteArray& input) {
    writeFile(scratchPath(QStringLiteral("program/orvlib.dat")), input);
    Module1::CheckLibraryDataFile();
    for (bool twoFiles : {true, false}) {
        QStringList failures;
        LibraryExport::ExportOrvlib(scratchPath(QStringLiteral("site")), QStringLiteral("/orvdata"), twoFiles, &failures);
    }
}

// A page as linking reads it (one character a byte), read as every kind of
// page: the tag found must lie inside the page and begin as a BODY tag (in
// XML, with or without a prefix), and a refused page has none or gives its reason.
void runPage(const QByteArray& input) {
    using HtmlPage::PageKind;
    static const QRegularExpression xmlBody(QStringLiteral("<([^\\s<>/:]+:)?body"));
    const QString page = QString::fromLatin1(input);
    for (const PageKind kind : {PageKind::Html, PageKind::Php, PageKind::Asp, PageKind::AspNet, PageKind::Jsp,
                                PageKind::JspXml, PageKind::Ssi, PageKind::Xml}) {
        const HtmlPage::BodyTag body = HtmlPage::FindBodyTag(page, kind);
        if (!body.Found()) continue;
        if (body.Start >= page.size()) std::abort();
        if (kind == PageKind::Xml) {
            const QRegularExpressionMatch m = xmlBody.match(page, body.Start, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch() || body.Prefixed != m.hasCaptured(1)) std::abort();
        } else if (!page.mid(body.Start, 5).startsWith(QLatin1String("<body"), Qt::CaseInsensitive) || body.Prefixed) {
            std::abort();
        }
        if (body.Complete() && (body.End <= body.Start + 5 || body.End > page.size() || page.at(body.End - 1) != u'>'))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the readers keep Qt objects in statics to the end.
    new QApplication(*argc, *argv);
    scratch = new QTemporaryDir;
    QDir().mkpath(scratchPath(QStringLiteral("program")));
    QDir().mkpath(scratchPath(QStringLiteral("site")));
    Constants::SetProgramFolderOverride(scratchPath(QStringLiteral("program")));
    Settings::SetSettingsFile(scratchPath(QStringLiteral("settings.ini")));
    APIsConstants::SetAppDataFolderOverride(scratchPath(QStringLiteral("appdata")));
    Constants::AppDataFolder = APIsConstants::GetAppDataFolder();
    // Every question takes its default answer; no window waits for a user.
    APIsConstants::SetMessageBoxHandler([](const APIsConstants::MessageBoxRequest& r) { return r.DefaultAnswer; });
    ModalForms::SetHandler([](QDialog&) { return int(QDialog::Rejected); });
    CommonDialog::SetHandler([](const CommonDialog&, CommonDialog::Mode) -> std::optional<QString> {
        return scratchPath(QStringLiteral("theirs.orv"));
    });
    Constants::ExampleOpening = true;  // an older file converts without asking
    StyleEditorFrame::AddPermanentStyles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        constexpr void (*readers[])(const QByteArray&) = {runProject, runOlder, runImport, runLibrary, runPage};
        readers[ORV_FUZZ_READER - 1](input);
    } catch (const OrvError& e) {
        // The commands that call these readers let no error through.
        std::fprintf(stderr, "an error escaped the reader: %d %s\n", e.Number, qPrintable(e.Description));
        std::abort();
    }
    return 0;
}
