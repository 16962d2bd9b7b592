// Opening a project file into the main window: the project reader takes it
// (an older text project is confirmed, backed up and converted there).
#include "base/APIsConstants.h"
#include "base/OrvError.h"
#include "app/frmMain.h"
#include "editor/TreeEditor.h"
#include "app/ProjectOpening.h"
#include "projectfile/ProjectFile.h"

bool frmMain::OpenFile(const QString& folder, const QString& fileName) { return OpenFile(folder, fileName, true); }

bool frmMain::OpenFile(const QString& folder, const QString& fileName, bool projectWasOpen) {
    FileAccepted = false;
    try {
        FileAccepted = ProjectFile::OpenFile(folder, fileName, projectWasOpen);
    } catch (const OrvError& e) {
        // A file that cannot be read at all (no permission, no file
        // descriptor left): the open project stays, and the message says so.
        ProjectFile::ShowUnreadableProject(e.Description, false, projectWasOpen);
    }
    if (FileAccepted) TreeEditor::GroupNameCounter = 0;
    return FileAccepted;
}
