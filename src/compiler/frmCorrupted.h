#pragma once
// "Corrupted Orvanta Installation": the library data file does not belong to
// this build.  It only tells the user where to get the program again and whom
// to ask; it closes and nothing else (what stops is its caller's business).
#include "compiler/NoticeDialog.h"

class frmCorrupted : public NoticeDialog {
    Q_OBJECT
public:
    explicit frmCorrupted(QWidget* owner = nullptr);

    QLabel* Label3;  // the maker's web address, opened in the browser
    QLabel* Label5;  // the support address, a new message to it
    QPushButton* cmdOK;
};

// A build stopped by a library data file of another build (the export found
// it damaged, the menu text is empty) tells the user with this notice, modal
// and without owner; the program stays open.
void ShowDamagedNotice();
