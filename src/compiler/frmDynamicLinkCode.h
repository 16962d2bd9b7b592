#pragma once
// "Menu Linking Code": the block a page needs to show a menu compiled by an
// add-in, ready to be copied, and the id of the page element that the main
// menu is attached to when it is positioned relative to one.  The opener
// sets MName and isActMenu, then calls Initialize before showing it.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class frmDynamicLinkCode : public QDialog {
    Q_OBJECT
public:
    explicit frmDynamicLinkCode(QWidget* owner = nullptr);

    QString MName;
    bool isActMenu = false;
    // Builds the code for MName ("Menu" becomes "menu") and lays the window
    // out for the kind of menu and the main menu's positioning.
    void Initialize();

    // The linking code of the menu `name` (already lower-cased when it was
    // "Menu"); `source` receives the script source that the user must check.
    static QString LinkingCode(const QString& name, bool actinic, QString* source = nullptr);

    QGroupBox* Frame1;
    QLabel* Label5;
    QTextEdit* LinkRTF;
    QPushButton* Command1;
    QLabel* Label3;
    QLabel* Label4;
    QGroupBox* Frame2;
    QLabel* Label2;
    QLineEdit* txtID;
    QPushButton* Command2;
    QLabel* Label1;
    QPushButton* Command4;
    QPushButton* Command3;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    QString code_;
};
