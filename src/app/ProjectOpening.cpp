#include "app/ProjectOpening.h"

#include "app/Constants.h"
#include "app/frmMain.h"

#include <QFile>

namespace ProjectOpening {

bool OpenIntoMainWindow(const QString& folder, const QString& fileName) {
    const QString previousFolder = Constants::ProjectFolder;
    const QString previousFile = Constants::ProjectFileName;
    Constants::ProjectFolder = folder;
    Constants::ProjectFileName = fileName;
    if (!MainForm) return false;
    MainForm->OpenFile(folder, fileName);
    if (!MainForm->FileAccepted) {
        // The open project stays, and so do the names it was saved under.
        Constants::ProjectFolder = previousFolder;
        Constants::ProjectFileName = previousFile;
        return false;
    }
    MainForm->setWindowTitle(MainCaption(fileName));
    return true;
}

QString MainCaption(const QString& fileName) { return frmMain::CaptionBase() + QStringLiteral(" - ") + fileName; }

bool IsOlderProjectFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray field = f.readLine(256);
    const qsizetype comma = field.indexOf(',');
    if (comma >= 0) field.truncate(comma);
    field = field.trimmed();
    if (field.startsWith('"')) field = field.mid(1, field.indexOf('"', 1) - 1);
    static const char* const tags[] = {"orv110", "orv120", "orv130", "orv200", "orv300"};
    for (const char* tag : tags)
        if (field == tag) return true;
    return false;
}

} // namespace ProjectOpening
