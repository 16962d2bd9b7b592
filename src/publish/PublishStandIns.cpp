// The least form of the publishing step that the main window's Tools
// commands reach until the host interface is built.
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/StandInCalls.h"
#include "app/frmMain.h"
#include "publish/NavigationImport.h"

void ImportNavigationStructure(const QString& webFolder) {
    StandInCalls::Record(QStringLiteral("ImportNavigationStructure"));
    APIsConstants::ShowMessageBox(
        QStringLiteral("The FrontPage navigation structure of\r\n") + webFolder +
            QStringLiteral("\r\ncannot be imported: no FrontPage web host is available."),
        APIsConstants::vbOKOnly | APIsConstants::vbExclamation, QStringLiteral("Import Failed"));
    if (MainForm) MainForm->FPImportFailed = true;
}
