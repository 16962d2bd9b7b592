#pragma once
// The link target dialog: where the browser opens an item's link.  Four
// choices: the menu's own frame or window (an empty value), a new window
// ("_blank", optionally followed by a blank and the window features), the
// full window ("_top") or a named frame (the name as typed).  The value goes
// to the main window's item grid at every change.  The window features
// dialog and the frames wizard are opened from here, modally.
#include "dialogs/PropertyDialog.h"

class LinkLabel;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmTargetFrame : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmTargetFrame";
    frmTargetFrame();

    // The features of the new window ("toolbar=yes, ..."), kept while the
    // dialog lives; read and written by the window features dialog.
    QString FrameParameters;
    // The frame name the frames wizard hands back; empty when it gave none.
    QString tmpFrameName;

    QRadioButton* Option1;  // "(none)": the menu's own frame or window
    QRadioButton* Option2;  // "_blank": a new window
    QRadioButton* Option3;  // "frame": a named frame
    QRadioButton* Option4;  // "_top": the full window
    QLineEdit* txtFrame;
    QPushButton* btnFindFrames;
    QCheckBox* chkParameters;
    LinkLabel* lblAttach;  // "use parameters"
    LinkLabel* Picture2;   // the help picture

    // Binds the dialog to the main window's item grid.
    void Initialize();

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void chkParameters_Click();
    void txtFrame_Change();
    void lblAttach_Click();
    void btnFindFrames_Click();
    void Picture2_Click();

protected:
    void ApplyValue() override;

private:
    // The frame name's box, its button and the new window's parameters, enabled as the choice asks.
    void showChoice(bool frameName, bool parameters);
    QButtonGroup* options_;
};
