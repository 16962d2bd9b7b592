#pragma once
// The notice for a link that cannot be opened: what absolute and site-relative
// links need, and a Close button.  Shown modally.
#include <QDialog>

class QLabel;
class QPushButton;

class frmPageNotFound : public QDialog {
    Q_OBJECT
public:
    explicit frmPageNotFound(QWidget* owner = nullptr);

    QLabel* lblTitle;
    QLabel* lblExplain;
    QPushButton* cmdClose;
};
