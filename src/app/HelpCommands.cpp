/*
 * Carries out the Help menu commands and two Tools commands, each handler doing its work in one
 * short step. Topics go to ShowHelp, web pages to HelpService and dialogs to ModalForms. The only
 * state kept is the startup tip setting.
 */
#include "app/HelpCommands.h"

#include "base/HelpService.h"
#include "toolkit/ModalForms.h"
#include "base/Settings.h"
#include "app/frmAbout.h"
#include "app/frmTip.h"

#include <QAction>

namespace HelpCommands {

void mnuHelpContents_Click() { ShowHelp(HelpService::HH_DISPLAY_TOC, 0, true); }
void mnuHelpSearchForHelpOn_Click() { ShowHelp(HelpService::HH_DISPLAY_INDEX, 0); }
void mnuHelpHowDoI_Click() { ShowHelp(HelpService::HH_HELP_CONTEXT, 2280); }
void mnuHelpPerformanceIssues_Click() { ShowHelp(HelpService::HH_HELP_CONTEXT, 2300); }

void mnuHelpTipOfTheDay_Click(QWidget* owner) {
    frmTip tip(owner);
    ModalForms::ShowModal(tip);
}

void mnuHelpVisitPeltrixOnTheWeb_Click() { HelpService::OpenMakerPage(QStringLiteral("/?source=app")); }

void mnuHelpOnlineSupportCenter_Click() {
    HelpService::OpenMakerPage(QStringLiteral("/support/orvanta/orvsupportinfo.php"));
}

void mnuHelpAbout_Click(QWidget* owner) {
    frmAbout about(owner);
    ModalForms::ShowModal(about);
}

void mnuToolsShowTipOnStartup_Click(QAction* command) {
    // The mark is flipped first and then read back for saving, so the stored setting agrees with
    // what the menu shows.
    command->setChecked(!command->isChecked());
    Settings::SaveBool(QStringLiteral("Show Tips at Startup"), command->isChecked());
}

void mnuUpdates_Click() { HelpService::OpenMakerPage(HelpService::UpdatePagePath()); }

} // namespace HelpCommands
