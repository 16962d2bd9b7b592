#pragma once
// The main menu's positioning dialog, least form: the positioning text
// ("Automatically, ..." or "Manually triggers Groups") typed in one box,
// written to the main window's menu grid.
#include "dialogs/PropertyDialog.h"

class QLineEdit;

class frmMenuPosition : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmMenuPosition";
    frmMenuPosition();

    QLineEdit* txtPosition;
    // The grid the dialog writes to (the main window's menu grid).
    static void SetMenuGrid(IPropertyDialogTarget* grid);

    // Binds to the main window's menu grid and shows PropertyValue.
    void Initialize();

protected:
    void ApplyValue() override;
};
