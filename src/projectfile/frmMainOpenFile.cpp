// The least of opening a project the main window's start-up needs: the file
// is checked for the project file's first line and refused with its message
// otherwise.  The project-file subsystem replaces this with the real reader.
#include "app/APIsConstants.h"
#include "app/Constants.h"
#include "app/frmMain.h"

#include <QFile>
#include <QTreeWidget>

void frmMain::OpenFile(const QString& folder, const QString& fileName) {
    FileAccepted = false;
    const QString path = folder.isEmpty() ? fileName : folder + u'/' + fileName;
    QFile f(path);
    QByteArray first;
    if (f.open(QIODevice::ReadOnly)) first = f.readLine(4096).trimmed();
    if (first.startsWith("\xEF\xBB\xBF")) first.remove(0, 3);
    if (first != QByteArrayLiteral("<?xml version=\"1.0\"?>")) {
        ShowMessageBox(QStringLiteral("This file is not a valid ") + Constants::AppTitle() + QStringLiteral(" file."),
                       vbOKOnly | vbExclamation, QStringLiteral("Cannot Open File"));
        return;
    }
    InitBrowserOffsets();
    Constants::IsDirty = false;
    FileAccepted = true;
    tvTreeView->clear();
    CreateDefaultMenu();
}
