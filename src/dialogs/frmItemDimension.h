#pragma once
// The item size dialog: the minimum width and height of an item's background
// area, each "Auto" or at least a number of pixels, as "120,Auto".  The
// starting value is read when the window is created; the dialog stays quiet
// until it is first activated.  Opened again while still open, it reads the
// new cell's value afresh.
#include "dialogs/PropertyDialog.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollBar;
class SpinField;

class frmItemDimension : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmItemDimension";
    frmItemDimension();

    QGroupBox* Frame1;
    QRadioButton* Option1;  // width "Auto"
    QRadioButton* Option2;  // width "At least:"
    QLineEdit* txtWidth;
    QScrollBar* scrollWidth;
    QGroupBox* Frame2;
    QRadioButton* Option3;  // height "Auto"
    QRadioButton* Option4;  // height "At least:"
    QLineEdit* txtHeight;
    QScrollBar* scrollHeight;
    QLabel* Image1;
    SpinField* Width;
    SpinField* Height;

    void Initialize();
    void Form_Activate() override;

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();

protected:
    void ApplyValue() override;
    // Puts the controls back to their first state and fills them from PropertyValue.
    void ReadStartingValue() override;

private:
    void autoClick(SpinField* field);
    void atLeastClick(SpinField* field);
    void setPart(const QString& part, QRadioButton* autoOption, QRadioButton* atLeast, QLineEdit* box);

    QButtonGroup* widthOptions_;
    QButtonGroup* heightOptions_;
};
