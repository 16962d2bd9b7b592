#pragma once
// "Appears - Aligned with": what a submenu group lines up with, and an offset
// from -9999 to 9999.
#include "dialogs/GroupSideDialog.h"

class frmAlignsWith : public GroupSideDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmAlignsWith";
    frmAlignsWith();
};
