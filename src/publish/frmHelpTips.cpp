#include "publish/frmHelpTips.h"

#include "base/Settings.h"
#include "base/Constants.h"
#include "toolkit/FormInstance.h"
#include "app/frmMain.h"
#include "publish/orvHelpTips.h"

#include <QCloseEvent>
#include <QVBoxLayout>

frmHelpTips* frmHelpTips::Instance() {
    if (!FormInstanceSlot<frmHelpTips>()) FormInstanceSlot<frmHelpTips>() = new frmHelpTips(MainForm);
    return FormInstanceSlot<frmHelpTips>();
}

bool frmHelpTips::IsLoaded() { return !FormInstanceSlot<frmHelpTips>().isNull(); }

void frmHelpTips::Unload() { delete FormInstanceSlot<frmHelpTips>().data(); }

frmHelpTips::frmHelpTips(QWidget* owner) : QWidget(owner, Qt::Tool), HelpPane(new orvHelpTips(0, this)) {
    setObjectName(QStringLiteral("frmHelpTips"));
    setWindowTitle(QStringLiteral("Help Tips"));
    resize(320, 200);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(HelpPane);
    HelpPane->HideMinMaxButtons();
    connect(HelpPane, &orvHelpTips::OnCloseWindow, this, [] {
        if (MainForm) MainForm->mnuViewHelpTips_Click();
    });
    // Attach: the pane goes away here and comes back docked.
    connect(HelpPane, &orvHelpTips::OnDetach, this, [] {
        if (!MainForm) return;
        MainForm->mnuViewHelpTips_Click();
        Settings::SaveHelpTipsDoc(false);
        MainForm->mnuViewHelpTips_Click();
    });
}

void frmHelpTips::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (MainForm) MainForm->mnuViewHelpTips_Click();
}
