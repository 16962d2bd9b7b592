#pragma once
// Shown when the user skips the update reminder: where the update check is
// found later.  Its one button lets the compile go on.
#include <QDialog>

class QPushButton;

class frmCheckForUpdates2 : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckForUpdates2(QWidget* owner = nullptr);

    QPushButton* Command2;  // "Continue with Compilation"
};
