/*
 * Keeps one floating window around a help tips pane and sends both the title bar's close and the
 * pane's own signals to the "mnuViewHelpTips" action, so hiding and showing are decided in one
 * place. Instance creates the window on first use but does not show it.
 */
#include "publish/frmHelpTips.h"

#include "base/Constants.h"
#include "base/Settings.h"
#include "publish/orvHelpTips.h"
#include "toolkit/FormInstance.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"

#include <QCloseEvent>

frmHelpTips* frmHelpTips::Instance() {
    if (!FormInstanceSlot<frmHelpTips>()) FormInstanceSlot<frmHelpTips>() = new frmHelpTips(MainWindowParent());
    return FormInstanceSlot<frmHelpTips>();
}

bool frmHelpTips::IsLoaded() { return !FormInstanceSlot<frmHelpTips>().isNull(); }

// The geometry is stored before the delete, while the window still exists. Deleting also avoids
// closeEvent, which would refuse an ordinary close.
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
    connect(HelpPane, &orvHelpTips::OnCloseWindow, this, [] { MainActions::Run(QStringLiteral("mnuViewHelpTips")); });
    // Attach: the tips go off here and come back on, docked.
    connect(HelpPane, &orvHelpTips::OnDetach, this, [] {
        if (!MainHost()) return;
        // The setting changes between the two runs, while the tips are off, so the second run
        // finds the new value.
        MainActions::Run(QStringLiteral("mnuViewHelpTips"));
        Settings::SaveHelpTipsDoc(false);
        MainActions::Run(QStringLiteral("mnuViewHelpTips"));
    });
}

void frmHelpTips::closeEvent(QCloseEvent* e) {
    // Refused first, so nothing here touches the window or the event after the action has run.
    e->ignore();
    MainActions::Run(QStringLiteral("mnuViewHelpTips"));
}
