#pragma once
// "Link Server-Side Menu": how a menu compiled by the server-side add-in is
// linked into pages, either by the page-linking window or by handing the
// user the linking code.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmDynamicLink : public QDialog {
    Q_OBJECT
public:
    explicit frmDynamicLink(QWidget* owner = nullptr);

    QGroupBox* Frame1;
    // 0: "Let Orvanta automatically add the menu-linking code to my pages."
    // 1: "Give me the menu-linking code and I will add it myself to my pages."
    QRadioButton* Option1[2];
    QPushButton* comOK;
    QPushButton* comCancel;

    void comOK_Click();
    void comCancel_Click();
};
