#pragma once
// "Existing menu found": the web holds a menu project without its menu file
// (a deactivated menu).  Continue sets PlugInFP::OpenExistingMenu from the
// choice; closing the window otherwise leaves it as it was.
#include <QDialog>

class QLabel;
class QRadioButton;
class QPushButton;

class frmExistingOrv : public QDialog {
    Q_OBJECT
public:
    explicit frmExistingOrv(QWidget* owner = nullptr);
    QLabel* Label1;
    QRadioButton* Option1;  // "Open the old menu", selected at load
    QRadioButton* Option2;  // "Create a new menu with a new style"
    QPushButton* Command1;  // "Continue"
    void Command1_Click();
};
