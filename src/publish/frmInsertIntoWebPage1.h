#pragma once
// The second step of linking a compiled menu into web pages, in the least
// form its openers need until page linking is built: the opener says which
// menu file (and which submenus file of a cross-frame menu) is to be linked
// and whether the linking block calls the server-side build.
#include <QDialog>

class QLabel;

class frmInsertIntoWebPage1 : public QDialog {
    Q_OBJECT
public:
    explicit frmInsertIntoWebPage1(QWidget* owner = nullptr);

    // True: the inserted block calls the server-side build.
    bool isDynMenu = false;
    // Full path of the compiled menu file to link.
    QLabel* lblMenuDestination;
    // Full path of the cross-frame submenus file; empty for a one-file menu.
    QLabel* lblSubmenusDestination;
};
