#pragma once
// "Link Server-Side Menu", in the least form the compile summary needs until
// the add-in linking windows are built: the choice between linking the
// server-side menu into pages and being given the linking code.
#include <QDialog>

class QRadioButton;

class frmDynamicLink : public QDialog {
    Q_OBJECT
public:
    explicit frmDynamicLink(QWidget* owner = nullptr);

    // "Let Orvanta automatically add the menu-linking code to my pages."
    QRadioButton* Option1;
};
