#pragma once
// The menu type dialog: a group's type (vertical list, horizontal bar, bar
// across the browser window) and whether all its items share one size,
// written as "Horizontal" or "Horizontal (with Uniform Items)" into the
// calling group grid.  A submenu group of the menu view offers no "MenuBar".
#include "dialogs/PropertyDialog.h"

class LinkLabel;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class frmMenuType : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmMenuType";
    // One choice row: 420 twips.
    static constexpr int RowHeight = 28;
    frmMenuType();

    QGroupBox* Frame1;
    QRadioButton* Option1;  // "Vertical"
    QRadioButton* Option2;  // "Horizontal"
    QRadioButton* Option3;  // "MenuBar"
    QLabel* Image1[3];
    LinkLabel* Picture1;    // the "MenuBar" hint
    QCheckBox* chkUniform;
    LinkLabel* Picture2;    // the "Uniform Items" hint

    // Binds the dialog to the calling grid (the main window's menu or submenu
    // grid, or the style editor's group grid); with PropertyValue "Submenu"
    // the dialog loses its "MenuBar" choice first.
    void Initialize(const IPropertyDialogTarget* callerHwnd);
    void Picture1_Click();
    void Picture2_Click();

protected:
    void ApplyValue() override;

private:
    QWidget* rows_[3];
};
