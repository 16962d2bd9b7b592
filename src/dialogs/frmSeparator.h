#pragma once
// The separator dialog in its least form: whether the item draws a separator,
// its width in percent, colour, optional shadow colour and margin, composed
// into the separator value text ("No", or "Yes, 90, #808080, , 3") and
// written into the main window's item grid at every change.  The colour
// swatches and pickers come with the property dialogs themselves.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class IPropertyDialogTarget;

class frmSeparator : public QDialog {
    Q_OBJECT
public:
    explicit frmSeparator(QWidget* owner = nullptr);

    QCheckBox* chkSep;
    QLineEdit* txtWidth;
    QLineEdit* txtColor;
    QCheckBox* chkShadow;
    QLineEdit* txtShadow;
    QLineEdit* txtMargin;

    // The grid the value goes to: the main window's item grid.
    IPropertyDialogTarget* TargetGrid = nullptr;
    bool IsLoading = false;

    // Binds the dialog to the main window's item grid and shows the value of
    // PropertyValue without writing anything back.
    void Initialize();
    // The value text of the dialog's current inputs.
    QString ComposedValue() const;

    void chkSep_Click();
    void chkShadow_Click();

private:
    void writeBack();
};
