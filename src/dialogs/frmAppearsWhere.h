#pragma once
// "Appears - Where": on which side of its parent a submenu group opens, and
// an offset from -9999 to 9999.
#include "dialogs/GroupSideDialog.h"

class frmAppearsWhere : public GroupSideDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmAppearsWhere";
    frmAppearsWhere();
};
