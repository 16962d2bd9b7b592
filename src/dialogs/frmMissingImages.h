#pragma once
// The notice "Missing Images": lists, when it is made, the image paths held
// in Constants::MissingImages, each shortened with "..." to the list's width;
// OK (Enter, Esc) closes it.
#include <QDialog>
#include <QStringList>

namespace Constants {
// The image paths whose files the last check (after an open, at a preview
// refresh) did not find: the check fills it, the notice lists it.
extern QStringList MissingImages;
} // namespace Constants

class QLabel;
class QListWidget;
class QPushButton;

class frmMissingImages : public QDialog {
    Q_OBJECT
public:
    // The list's width in twips; each line fits it less 400 twips.
    static constexpr int ListWidth = 5775;
    explicit frmMissingImages(QWidget* parent = nullptr);

    QLabel* Label1;
    QListWidget* List1;
    QLabel* Label3;
    QPushButton* cmdOK;

    void cmdOK_Click();
};
