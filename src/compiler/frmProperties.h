#pragma once
// Stand-in for the project-properties dialog until the compiler subsystem
// builds it: its encoding list and the action it is opened for.
#include <QDialog>

class QComboBox;

class frmProperties : public QDialog {
    Q_OBJECT
public:
    // The dialog's one instance, created (hidden) on first use.
    static frmProperties* Instance();
    static void Unload();

    QComboBox* cmbEncode;
    QString actionToDo;

private:
    explicit frmProperties(QWidget* parent = nullptr);
};
