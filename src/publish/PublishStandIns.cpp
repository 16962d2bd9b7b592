// The least forms of the publishing windows that the main window's Tools
// commands open, until page linking and the host interface are built.
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/StandInCalls.h"
#include "app/frmMain.h"
#include "publish/NavigationImport.h"
#include "publish/frmInsertIntoWebPage0.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
void buildLeastWindow(QDialog* w, const char* name, const QString& title, const QString& text) {
    w->setObjectName(QLatin1String(name));
    w->setWindowTitle(title);
    auto* col = new QVBoxLayout(w);
    col->addWidget(new QLabel(text, w));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, w);
    QObject::connect(buttons, &QDialogButtonBox::rejected, w, &QDialog::reject);
    col->addWidget(buttons);
}
} // namespace

frmInsertIntoWebPage0::frmInsertIntoWebPage0(QWidget* owner) : QDialog(owner) {
    buildLeastWindow(this, "frmInsertIntoWebPage0", QStringLiteral("Link Compiled Menu to Web Page(s)"),
                     QStringLiteral("Choose the compiled menu file to link."));
}

void ImportNavigationStructure(const QString& webFolder) {
    StandInCalls::Record(QStringLiteral("ImportNavigationStructure"));
    APIsConstants::ShowMessageBox(
        QStringLiteral("The FrontPage navigation structure of\r\n") + webFolder +
            QStringLiteral("\r\ncannot be imported: no FrontPage web host is available."),
        APIsConstants::vbOKOnly | APIsConstants::vbExclamation, QStringLiteral("Import Failed"));
    if (MainForm) MainForm->FPImportFailed = true;
}
