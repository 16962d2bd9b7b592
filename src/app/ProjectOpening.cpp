#include "app/ProjectOpening.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "app/frmMain.h"
#include "projectfile/OlderProject.h"
#include "projectfile/ProjectFile.h"

namespace ProjectOpening {

bool OpenIntoMainWindow(const QString& folder, const QString& fileName) {
    if (MainForm) return MainForm->OpenProject(folder, fileName);
    Constants::ProjectFolder = folder;
    Constants::ProjectFileName = fileName;
    return false;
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
