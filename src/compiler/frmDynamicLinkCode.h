#pragma once
// "Menu Linking Code", in the least form its openers need until the add-in
// linking windows are built: the menu's name, whether it is an Actinic menu,
// and Initialize, which the opener calls before showing it.
#include <QDialog>

class frmDynamicLinkCode : public QDialog {
    Q_OBJECT
public:
    explicit frmDynamicLinkCode(QWidget* owner = nullptr);

    QString MName;
    bool isActMenu = false;
    // Prepares the window for MName and isActMenu.
    void Initialize();
};
