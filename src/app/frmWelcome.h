#pragma once
// The welcome dialog shown at start-up.  (Its full form, with the recent
// projects and the example commands, belongs to the start-up dialogs.)
#include <QDialog>

class frmWelcome : public QDialog {
    Q_OBJECT
public:
    explicit frmWelcome(QWidget* owner = nullptr);
};
