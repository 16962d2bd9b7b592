#pragma once
// Help pages and the update check as every window opens them: the windows'
// "Help" buttons show one page of the help, and a compile summary starts the
// main window's update-check timer.  The Help menu's own commands build on
// these (app/HelpCommands.h).
#include <QtGlobal>

class QTimer;

namespace HelpCommands {
// What the help viewer answered for the last page it was asked to open:
// non-zero when it opened one, 0 when it could not.
extern qint32 HelpWindowHandle;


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
