#pragma once
// The Help menu, the Tools command "Open Welcome Dialog on Startup" and the
// update check of the main window.  The main window connects its commands to
// these handlers.
#include <QtGlobal>

class QAction;
class QTimer;
class QWidget;

namespace HelpCommands {

// Help > "&Contents": the help's table of contents; a failure stays silent.
void mnuHelpContents_Click();
// Help > "&Search For Help On...": the help's index.
void mnuHelpSearchForHelpOn_Click();
// Help > "How do I...": topic 2280.
void mnuHelpHowDoI_Click();
// Help > "O&ptimization Techniques": topic 2300.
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

// Opens one help page (help viewer command and data); on failure the error's
// text in a plain message box unless `silent`.  The handle goes into
// HelpWindowHandle.
void ShowHelp(int command, qint32 data, bool silent = false);

// The main window's update-check timer: 300 ms, disabled until a compile
// summary enables it; it fires once (Timer2_Timer).  Created on first use as
// a child of the main window.
QTimer* Timer2();
// The timer's tick: disables the timer, then opens the update page.
void Timer2_Timer();

} // namespace HelpCommands
