#pragma once
// The border dialog, least form: the border text ("#RRGGBB, style, width" or
// "none") typed in one box is the value.  The item grid opens it in its item
// form, the group grids in their group form.
#include "dialogs/PropertyDialog.h"

#include <QtGlobal>

class frmBorder : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmBorder";
    frmBorder();

    QLineEdit* txtBorder;
    // True: the item form; the window handle of the grid that opened it.
    bool ItemForm = false;
    quintptr CallerHwnd = 0;

    // Binds to the calling grid's window and shows PropertyValue.
    void Initialize(bool itemForm, quintptr callerHwnd);

protected:
    void ApplyValue() override;
};
