#pragma once
// "Older version .orv project": a project saved by an older version has no
// Site_Root; its reader guessed one (LegacyCompileFolder) from the folder of
// the project's earlier compilations.  The dialog shows the guess with the
// compile settings and lets the user accept them, correct them in the
// project properties, or cancel.  The opener reads CompileConfirmed
// ("compile") or PropertiesConfirmed (any other actionToDo) afterwards.
#include <QDialog>

class LinkLabel;
class QLineEdit;
class QPushButton;

class frmGuess : public QDialog {
    Q_OBJECT
public:
    explicit frmGuess(QWidget* owner = nullptr);

    // "compile" or "openurl"; set by the opener before showing.
    QString actionToDo;

    QLineEdit* Text1;  // the guessed Site_Root
    QLineEdit* Text2;  // menu subfolder
    QLineEdit* Text3;  // menu file name
    QLineEdit* Text4;  // libraries subfolder
    QLineEdit* Text5;  // images subfolder
    LinkLabel* lblAdvanced;
    QPushButton* Command2;  // "Yes, please continue..."
    QPushButton* Command1;  // "No, I need to change them"
    QPushButton* Command3;  // "Cancel"

    void Command2_Click();
    void Command1_Click();
    void Command3_Click();
    void lblAdvanced_Click();
};
