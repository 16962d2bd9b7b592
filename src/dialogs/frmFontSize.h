#pragma once
// The text size dialog: an item's text size as a CSS size (a whole number
// with a unit, "12px"), a percentage ("150%") or a browser keyword
// ("medium").  The starting value is read when the window is created; the
// dialog goes quiet until it is first activated.  Opened again while still
// open, it reads the new cell's value afresh.
#include "dialogs/PropertyDialog.h"

class QButtonGroup;
class QComboBox;
class QRadioButton;
class QScrollBar;
class SpinField;

class frmFontSize : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmFontSize";
    frmFontSize();

    QRadioButton* optCSSSizing;
    QRadioButton* optPercent;
    QRadioButton* optBrowserSizing;
    QLineEdit* txtCSSSize;
    QScrollBar* scrollLeft;
    QComboBox* cmbCSSUnits;
    QComboBox* cmbPercent;
    QComboBox* cmbBrowserSize;
    SpinField* CSSSize;

    // Binds to the grid of the window that opened the dialog.
    void Initialize();
    void Form_Activate() override;

    void optCSSSizing_Click();
    void optPercent_Click();
    void optBrowserSizing_Click();
    // Leaving the percentage box: a plain number gets "%", anything outside
    // 10% to 1600% becomes "100%".
    void cmbPercent_Validate();

protected:
    void ApplyValue() override;
    // Puts the controls back to their first state and fills them from PropertyValue.
    void ReadStartingValue() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void choose(QRadioButton* option);
    // Enables the inputs of the chosen form, fills its empty ones, writes back.
    void enableForm(const QRadioButton* chosen);

    QButtonGroup* options_;
};
