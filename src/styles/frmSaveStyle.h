#pragma once
// "Export Theme to Theme Gallery": asks for the name of a new theme and its
// author name, author URL and description.  Shown modally (exec()).  OK
// refuses a name holding any of \ / : * ? " < > |, asks before a theme of
// that name is replaced, makes sure the Theme Gallery folder exists, then
// sets Constants::ThemeName (as typed), ThemeAuthorName, ThemeAuthorURL and
// ThemeDescription and closes; Cancel leaves ThemeName empty.  The author
// boxes start from the open project's AuthorName, AuthorURL and
// ProjectDescription.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSaveStyle : public QDialog {
    Q_OBJECT
public:
    explicit frmSaveStyle(QWidget* parent = nullptr);

    QLineEdit* txtStyleName;
    QLineEdit* txtAuthorName;
    QLineEdit* txtAuthorURL;
    QPlainTextEdit* txtDescription;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    void txtStyleName_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
};
