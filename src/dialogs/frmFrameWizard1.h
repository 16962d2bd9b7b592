#pragma once
// The frames wizard, in the least form its openers need until the property
// dialogs build the whole wizard: its first step's explanation, the rewording
// for choosing the frame of the submenus, a frame name, Finish and Cancel.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmFrameWizard1 : public QDialog {
    Q_OBJECT
public:
    explicit frmFrameWizard1(QWidget* owner = nullptr);

    // The first step's explanation; it names "<Link>" until the opener says
    // what the frame is chosen for.
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* txtFrameName;
    QPushButton* cmdFinish;
    QPushButton* cmdCancel;

    // Where Finish writes the chosen frame name: the opener's tmpFrameName.
    QString* OpenerFrameName = nullptr;

    // Rewords the wizard for choosing the frame in which submenus appear.
    void InitializeForm();
    void cmdFinish_Click();
    void cmdCancel_Click();
};
