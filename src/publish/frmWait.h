#pragma once
// The "Please Wait" window: runs a named task while it is shown modally.
#include <QDialog>

class QLabel;

class frmWait : public QDialog {
    Q_OBJECT
public:
    explicit frmWait(QWidget* owner = nullptr);

    QString c;              // the task's argument
    QString loadProcedure;  // the task's name
    QLabel* Label1;         // what the window says while the task runs

    // Runs the task (called while the window is shown) and closes the window.
    void RunTask();

protected:
    void showEvent(QShowEvent* e) override;
};
