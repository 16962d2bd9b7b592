#pragma once
// The notice shown when the link test cannot open a local page: it explains
// the two usual causes (an absolute link without its "http://", a
// site-relative link without the project's local web folder) and opens the
// project's compile properties from its link.  Modal, owned by the main
// window; Close, Enter and Esc close it.
#include <QDialog>

class LinkLabel;
class QPushButton;

class frmPageNotFound : public QDialog {
    Q_OBJECT
public:
    explicit frmPageNotFound(QWidget* owner = nullptr);

    LinkLabel* Label5;  // "Compile Properties"
    QPushButton* Command1;  // "Close"

    // Shows the notice modally over the main window and waits for it.
    static void ShowNotice();

    void Label5_Click();
    void Command1_Click();
};
