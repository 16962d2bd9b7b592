#pragma once
// "Using Orvanta with your favorite Web Authoring tool": the notice before a
// compile.  It points to the help section on linking the compiled menu and
// can be switched off for good; it cannot stop the compile.
#include <QDialog>

class LinkLabel;
class QCheckBox;
class QPushButton;

class frmCompileMenuWarning : public QDialog {
    Q_OBJECT
public:
    explicit frmCompileMenuWarning(QWidget* owner = nullptr);

    LinkLabel* Label8;
    QCheckBox* Check1;
    QPushButton* cmdOK;

    // Stores "DontShowCompileWarningDialog2" at once: "1" ticked, "0" not.
    void Check1_Click();
    // The help section, context 2940; a failure is told.
    void Label8_Click();
};
