#include "app/ProjectOpening.h"

#include "app/Constants.h"
#include "app/OrvError.h"
#include "app/frmMain.h"
#include "projectfile/OlderProject.h"
#include "projectfile/ProjectFile.h"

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
    // Read as the project reader reads it, so that both agree on the file.
    try {
        return OlderProject::IsOlderTag(ProjectFile::ReadFirstField(path));
    } catch (const OrvError&) {
        return false;
    }
}

} // namespace ProjectOpening
