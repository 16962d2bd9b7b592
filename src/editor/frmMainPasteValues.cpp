// Edit > Paste Values to many elements.  The "Paste Values" window and its
// routine are still to come: until then the command changes nothing.
#include "app/frmMain.h"

void frmMain::PasteValuesToMany() {}
