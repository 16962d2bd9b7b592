#pragma once
// The notice "Missing Images": lists, when it is made, the image paths held
// in Constants::MissingImages; OK closes it.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class frmMissingImages : public QDialog {
    Q_OBJECT
public:
    explicit frmMissingImages(QWidget* parent = nullptr);

    QLabel* Label1;
    QListWidget* List1;
    QLabel* Label3;
    QPushButton* cmdOK;
};
