#pragma once
// The separator dialog: whether an item draws a separator, its width in
// percent, its colour, an optional shadow colour and its margin in pixels,
// written as "No" or "Yes, 90, #808080, , 3" into the main window's item grid
// at every change.  The starting value is read when the window is created.
// While it is loaded, PropertyDialogOpen is set.
#include "dialogs/PropertyDialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QScrollBar;
class SpinField;
class orvButton;

class frmSeparator : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmSeparator";
    frmSeparator();
    ~frmSeparator() override;

    QCheckBox* chkSep;
    QLineEdit* txtWidth;
    QScrollBar* scrollWidth;
    QLineEdit* txtColor;
    QFrame* picColor;
    orvButton* btnColor;
    QCheckBox* chkShadow;
    QLineEdit* txtShadow;
    QFrame* picShadow;
    orvButton* btnShadow;
    QLineEdit* txtMargin;
    QScrollBar* ScrollMargin;
    QLabel* lblWidth;
    QLabel* lblColor;
    QLabel* lblMargin;
    QLabel* lblPx;
    SpinField* Width;
    SpinField* Margin;

    // Binds the dialog to the main window's item grid.
    void Initialize();

    void chkSep_Click();
    void chkShadow_Click();
    void btnColor_Click();
    void btnShadow_Click();
    // A colour box's change and its leaving.
    void ColorBox_Change(QLineEdit* box);
    void ColorBox_Validate(QLineEdit* box);
    // What a key typed into a colour box enters: the typed text, or "F" for
    // anything that is not a hexadecimal digit (Enter, Ctrl+X and Ctrl+Z
    // included); an empty text lets the box handle the key itself.
    static QString ColorKeyText(int key, Qt::KeyboardModifiers modifiers, const QString& typed);

protected:
    void ApplyValue() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void paintSwatch(QLineEdit* box, qint32 color);
    void pick(QLineEdit* box, orvButton* button);
};
