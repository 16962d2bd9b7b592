#include "publish/frmHelpTips.h"

#include "base/Constants.h"
#include "base/Settings.h"
#include "publish/orvHelpTips.h"
#include "toolkit/FormInstance.h"
#include "toolkit/MainWindowHost.h"

#include <QCloseEvent>

frmHelpTips* frmHelpTips::Instance() {
    if (!FormInstanceSlot<frmHelpTips>()) FormInstanceSlot<frmHelpTips>() = new frmHelpTips(MainHost());
    return FormInstanceSlot<frmHelpTips>();
}

bool frmHelpTips::IsLoaded() { return !FormInstanceSlot<frmHelpTips>().isNull(); }

void frmHelpTips::Unload() {
    if (!FormInstanceSlot<frmHelpTips>()) return;
    FormInstanceSlot<frmHelpTips>()->SaveGeometry();
    delete FormInstanceSlot<frmHelpTips>().data();
}

frmHelpTips::frmHelpTips(QWidget* owner)
    : FloatingPaneWindow(owner, Qt::Tool,
                         {QStringLiteral("HelpTipsLeft"), QStringLiteral("HelpTipsTop"), QStringLiteral("HelpTipsWidth"),
                          QStringLiteral("HelpTipsHeight")},
                         QSize(320, 200), false),
      HelpPane(new orvHelpTips(0, this)) {
    setObjectName(QStringLiteral("frmHelpTips"));
    setWindowTitle(QStringLiteral("Help Tips"));
    HelpPane->setObjectName(QStringLiteral("orvHelpTips1"));
    Host(HelpPane);
    connect(HelpPane, &orvHelpTips::OnCloseWindow, this, [] {
        if (MainHost()) MainHost()->mnuViewHelpTips_Click();
    });
    // Attach: the tips go off here and come back on, docked.
    connect(HelpPane, &orvHelpTips::OnDetach, this, [] {
        if (!MainHost()) return;
        MainHost()->mnuViewHelpTips_Click();
        Settings::SaveHelpTipsDoc(false);
        MainHost()->mnuViewHelpTips_Click();
    });
}

void frmHelpTips::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (MainHost()) MainHost()->mnuViewHelpTips_Click();
}
