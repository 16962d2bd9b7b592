#pragma once
// The notice "Project Assets Folder not located where expected": an older
// project's assets folder (Folder1) was not beside its project file, and a
// new one (Folder2) was made there with copies of the images.  Each link
// shows its folder and opens it when it is still there; OK closes the notice.
#include "toolkit/DialogLook.h"

#include <QDialog>

class QPushButton;

class frmWrongPAF : public QDialog {
    Q_OBJECT
public:
    explicit frmWrongPAF(QWidget* parent = nullptr);

    QString Folder1;  // the old assets folder
    QString Folder2;  // the new one

    LinkLabel* Link1;
    LinkLabel* Link2;
    QPushButton* cmdOK;

    void Link1_Click();
    void Link2_Click();
    void cmdOK_Click();
};
