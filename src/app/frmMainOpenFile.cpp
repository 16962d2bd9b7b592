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
        // A file that cannot be read at all: the open project stays.
        ShowMessageBox(e.Description,
                       vbOKOnly | vbExclamation, QStringLiteral("Cannot Open File"));
    }
    if (FileAccepted) TreeEditor::GroupNameCounter = 0;
    return FileAccepted;
}
