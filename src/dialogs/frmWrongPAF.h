#pragma once
// The notice "Project Assets Folder not located where expected": an older
// project's assets folder (Folder1) was not beside its project file, and a
// new one (Folder2) was made there with copies of the images.  Each link
// shows its folder and opens it; OK closes the notice.
#include <QDialog>

class QLabel;
class QPushButton;

class frmWrongPAF : public QDialog {
    Q_OBJECT
public:
    explicit frmWrongPAF(QWidget* parent = nullptr);

    QString Folder1;  // the old assets folder
    QString Folder2;  // the new one

    QLabel* Link1;
    QLabel* Link2;
    QPushButton* cmdOK;
};
