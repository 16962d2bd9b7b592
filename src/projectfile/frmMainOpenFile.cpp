// The least of opening a project the main window's start-up needs: the file
// is checked for the project file's first line (or the first field of the
// older text projects) and refused with its message otherwise.  An older text
// project is backed up before it would be converted.  The project-file
// subsystem replaces this with the real reader and converter.
#include "app/APIsConstants.h"
#include "app/Constants.h"
#include "app/ProjectOpening.h"
#include "app/frmMain.h"

#include <QFile>
#include <QTreeWidget>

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
    const bool older = ProjectOpening::IsOlderProjectFile(path);
    if (!older) {
        QFile f(path);
        QByteArray first;
        if (f.open(QIODevice::ReadOnly)) first = f.readLine(4096).trimmed();
        if (first.startsWith("\xEF\xBB\xBF")) first.remove(0, 3);
        if (first != QByteArrayLiteral("<?xml version=\"1.0\"?>")) {
            ShowMessageBox(QStringLiteral("This file is not a valid ") + Constants::AppTitle() + QStringLiteral(" file."),
                           vbOKOnly | vbExclamation, QStringLiteral("Cannot Open File"));
            return;
        }
    } else if (!Constants::ExampleOpening && !Constants::FPMode) {
        if (!confirmConversion(fileName)) {
            CreatePreviewFile();
            CreateStylePreviewFile();
            return;
        }
    }
    InitBrowserOffsets();
    Constants::IsDirty = false;
    FileAccepted = true;
    tvTreeView->clear();
    CreateDefaultMenu();
    if (older) {
        // The old file is kept beside the project, whatever else happens.
        const bool quiet = Constants::ExampleOpening || Constants::FPMode;
        const QString backup =
            path.left(path.size() - 4) + (quiet ? QStringLiteral(".orv.bak") : QStringLiteral("_OldVersion.orv.bak"));
        QFile::remove(backup);
        QFile::copy(path, backup);
    }
}
