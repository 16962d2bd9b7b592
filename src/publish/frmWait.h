#pragma once
// The "Please Wait" window: shows a progress text while one long task runs,
// and runs that task itself when it is shown.  The caller names the task in
// loadProcedure (and its argument in c), sets Label1's text and shows the
// window modally; the task ends the modal display when it is done.
//
// Tasks: "FormActivate" (the host plug-in's start, frmMain::FPInitialize with
// c), "GenerateMenu" (FPGenerate), "UpdateMenu" (FPUpdate), "LoadPictures"
// (the image manager's AddGalleryImages with c as the gallery category) and
// "LoadAssets" (RefreshAssetFolder).  The name is compared exactly; any other
// text, the empty one included, runs nothing.  Every showing runs the task
// named at that moment, so a task that shows the window again empties the
// name first.
#include <QDialog>

class QLabel;

class frmWait : public QDialog {
    Q_OBJECT
public:
    explicit frmWait(QWidget* owner = nullptr);
    ~frmWait() override;

    QString c;              // the task's argument
    QString loadProcedure;  // the task's name
    QLabel* Label1;         // what the window says while the task runs

    // Runs the task named now (called in a queued call once the window shows).
    void RunTask();

    // The wait window being shown, or nullptr: the tasks reach it here.
    static frmWait* Current();
    // Ends the current wait window's display (the end of every task).
    static void Unload();
    // Sets the current window's text and lets it be drawn.
    static void SetText(const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
};
