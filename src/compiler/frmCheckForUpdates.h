#pragma once
// The update reminder shown before a compile at most every 15 days.  "Check
// for Updates" asks for an update check (UpdateCheckRequested), which the
// compile summary carries out; "Skip checking" tells where the check is found
// later.  The close box does neither; the compile goes on in every case.
#include <QDialog>

class QPushButton;

class frmCheckForUpdates : public QDialog {
    Q_OBJECT
public:
    // The user asked for an update check; the next compile summary starts
    // it, the next compile clears it.
    static bool UpdateCheckRequested;

    explicit frmCheckForUpdates(QWidget* owner = nullptr);

    QPushButton* Command1;  // "Check for Updates"
    QPushButton* Command2;  // "Skip checking"

    void Command1_Click();
    void Command2_Click();
};
