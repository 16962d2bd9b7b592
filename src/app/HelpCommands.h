#pragma once
// The Help menu and the Tools commands "Open Welcome Dialog on Startup" and
// "Check For Updates".  The main window connects its commands to these
// handlers.  The help pages and the update-check timer that every window
// uses are in toolkit/HelpTopics.h.
#include "toolkit/HelpTopics.h"

class QAction;
class QWidget;

namespace HelpCommands {

// Help > "&Contents": the help's table of contents; a failure stays silent.
void mnuHelpContents_Click();
// Help > "&Search For Help On...": the help's index.
void mnuHelpSearchForHelpOn_Click();
// Help > "How do I...": topic 2280.
void mnuHelpHowDoI_Click();
// Help > "Optimization Techniques": topic 2300.
void mnuHelpPerformanceIssues_Click();
// Help > "Tip of the Day": the tip dialog, modal.
void mnuHelpTipOfTheDay_Click(QWidget* owner);
// Help > "Visit &Peltrix on the Web": the maker's home page.
void mnuHelpVisitPeltrixOnTheWeb_Click();
// Help > "&On-line Support Center": the maker's support page.
void mnuHelpOnlineSupportCenter_Click();
// Help > "&About...": the About box, modal, owned by the main window.
void mnuHelpAbout_Click(QWidget* owner);
// Tools > "Open Welcome Dialog on Startup": inverts the command's check mark
// and stores it as "Show Tips at Startup".
void mnuToolsShowTipOnStartup_Click(QAction* command);
// Tools > "Check For Updates": the update page at once.
void mnuUpdates_Click();

} // namespace HelpCommands
