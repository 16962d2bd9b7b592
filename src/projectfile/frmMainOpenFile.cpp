// Opening a project file into the main window: the project reader takes it.
// An older text project is first confirmed (unless an example or the host's
// project is opened) and backed up beside itself.
#include "app/APIsConstants.h"
#include "app/Constants.h"
#include "app/ProjectOpening.h"
#include "app/OrvError.h"
#include "app/frmMain.h"
#include "editor/TreeEditor.h"
#include "projectfile/ProjectFile.h"

#include <QFile>

namespace {
// The conversion question; true to go on.
bool confirmConversion(const QString& fileName) {
    const QString backup = fileName.left(fileName.size() - 4) + QStringLiteral("_OldVersion.orv.bak");
    const QString crlf = QStringLiteral("\r\n");
    const QString prompt =
        QStringLiteral("You want to open a menu project that was saved with an old Orvanta format (v3.1 or below).") +
        crlf + crlf + QStringLiteral("Orvanta will now convert the old project to the new format.") + crlf + crlf +
        QStringLiteral("The following actions will take place:") + crlf + crlf +
        QStringLiteral("    - The menu will be saved with the new format under its original name:") + crlf +
        QStringLiteral("      \"") + fileName + u'"' + crlf + crlf +
        QStringLiteral("    - A backup of the old menu format will be created under the following name:") + crlf +
        QStringLiteral("      \"") + backup + u'"' + crlf + crlf +
        QStringLiteral("Do you want to proceed to the project conversion?");
    Constants::MsgBoxResult =
        ShowMessageBox(prompt, vbOKCancel | vbExclamation, QStringLiteral("Old file version detected"));
    return Constants::MsgBoxResult == vbOK;
}
} // namespace

void frmMain::OpenFile(const QString& folder, const QString& fileName) {
    FileAccepted = false;
    const QString path = folder.isEmpty() ? fileName : folder + u'/' + fileName;
    if (ProjectOpening::IsOlderProjectFile(path)) {
        const bool quiet = Constants::ExampleOpening || Constants::FPMode;
        if (!quiet && !confirmConversion(fileName)) {
            CreatePreviewFile();
            CreateStylePreviewFile();
            return;
        }
        // The old file is kept beside the project, whatever else happens.
        const QString backup =
            path.left(path.size() - 4) + (quiet ? QStringLiteral(".orv.bak") : QStringLiteral("_OldVersion.orv.bak"));
        QFile::remove(backup);
        QFile::copy(path, backup);
    }
    try {
        FileAccepted = ProjectFile::OpenFile(folder, fileName);
    } catch (const OrvError& e) {
        // A file that cannot be read at all: the open project stays.
        ShowMessageBox(e.Description.isEmpty() ? OrvError::standardText(e.Number) : e.Description,
                       vbOKOnly | vbExclamation, QStringLiteral("Cannot Open File"));
    }
    if (FileAccepted) TreeEditor::GroupNameCounter = 0;
}
