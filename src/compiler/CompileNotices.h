#pragma once
// The small windows of the compile road in their least form until the full
// notices are built: the pre-compile notice, the update reminder and its
// follow-up, and the older-project compile confirmation.  Each is loaded for
// one use and shown modally; none returns a value: what a caller reads back
// is a setting or a program-wide flag.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Using Orvanta with your favorite Web Authoring tool": its check box
// stores "DontShowCompileWarningDialog2" ("1" or "0") at every click; its
// button continues the compile (the notice cannot stop it).
class frmCompileMenuWarning : public QDialog {
    Q_OBJECT
public:
    explicit frmCompileMenuWarning(QWidget* owner = nullptr);
    QCheckBox* Check1;
    QPushButton* cmdOK;
    void Check1_Click();
};

// The update reminder: "Check for Updates" sets UpdateCheckRequested (a
// compile summary opens the update page later); "Skip checking" shows the
// follow-up.  The close box does neither.
class frmCheckForUpdates : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckForUpdates(QWidget* owner = nullptr);
    QPushButton* Command1;
    QPushButton* Command2;
    void Command1_Click();
    void Command2_Click();
};

// Where the update check is found later; its one button closes it.
class frmCheckForUpdates2 : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckForUpdates2(QWidget* owner = nullptr);
    QPushButton* Command2;
};

// "Older version .orv project": shows the guessed Site_Root
// (LegacyCompileFolder).  Yes takes it as SiteRootFolder, marks the project
// changed and sets CompileConfirmed ("compile") or PropertiesConfirmed; No
// opens the project properties on the Folders page with the same
// actionToDo; Cancel only closes.
class frmGuess : public QDialog {
    Q_OBJECT
public:
    explicit frmGuess(QWidget* owner = nullptr);
    QString actionToDo;
    QLineEdit* Text1;
    QPushButton* Command2;  // "Yes, please continue..."
    QPushButton* Command1;  // "No, I need to change them"
    QPushButton* Command3;  // "Cancel"
    void Command2_Click();
    void Command1_Click();
    void Command3_Click();
};
