// The least forms of the publishing windows that the main window's Tools
// commands open, until page linking, site maps and the host interface are built.
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/StandInCalls.h"
#include "app/frmMain.h"
#include "publish/NavigationImport.h"
#include "publish/frmExportTree.h"
#include "publish/frmGenSitemap.h"

#include <QDialogButtonBox>
#include <QDir>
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

frmExportTree::frmExportTree(QWidget* owner) : QDialog(owner) {
    buildLeastWindow(this, "frmExportTree", QStringLiteral("Create Generic Sitemap"),
                     StyleSheets().join(QLatin1Char('\n')));
}

QStringList frmExportTree::StyleSheets() {
    QStringList found;
    for (const QString& base : {Constants::UserDataFolder(), Constants::ProgramFolder()}) {
        const QDir folder(base + QStringLiteral("/sitemap styles"));
        for (const QString& name : folder.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name))
            if (!found.contains(name, Qt::CaseInsensitive)) found << name;
    }
    return found;
}

frmGenSitemap::frmGenSitemap(QWidget* owner) : QDialog(owner) {
    buildLeastWindow(this, "frmGenSitemap", QStringLiteral("Create Sitemap"), QString());
}

void frmGenSitemap::Initialize() {
    setWindowTitle(isROR ? QStringLiteral("Create ROR Sitemap") : QStringLiteral("Create Google Sitemap"));
    StandInCalls::Record(QStringLiteral("frmGenSitemap.Initialize"));
}

void ImportNavigationStructure(const QString& webFolder) {
    StandInCalls::Record(QStringLiteral("ImportNavigationStructure"));
    APIsConstants::ShowMessageBox(
        QStringLiteral("The FrontPage navigation structure of\r\n") + webFolder +
            QStringLiteral("\r\ncannot be imported: no FrontPage web host is available."),
        APIsConstants::vbOKOnly | APIsConstants::vbExclamation, QStringLiteral("Import Failed"));
    if (MainForm) MainForm->FPImportFailed = true;
}
