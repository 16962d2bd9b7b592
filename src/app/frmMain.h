#pragma once
// The main window.  The start-up, layout and command issues fill it in; it is
// reached everywhere through MainForm.
#include <QMainWindow>

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // "Orvanta PRO ver 4.2", the start of every caption of the main window.
    static QString CaptionBase();
};
