#pragma once
// "Export Theme to Theme Gallery": asks for the name of a new theme and its
// author name, author URL and description (at most 100 typed characters).
// Shown modally.  OK refuses a name holding any of \ / : * ? " < > | and the
// names "." and "..", asks before a theme of that name (in any letter case)
// is replaced, makes sure the user's Theme Gallery folder exists, then sets
// Constants::ThemeExportName, ThemeExportAuthorName, ThemeExportAuthorURL and
// ThemeExportDescription and closes; Cancel and Esc leave ThemeExportName
// empty.  Replacing keeps the replaced theme's own file name, so that its
// file and "-assets" folder are written over.  The author boxes start from
// the open project's AuthorName, AuthorURL and ProjectDescription.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSaveStyle : public QDialog {
    Q_OBJECT
public:
    explicit frmSaveStyle(QWidget* parent = nullptr);

    QLabel* Label1;
    std::array<QLabel*, 4> txtStyle{};
    QLineEdit* txtStyleName;
    QLineEdit* txtAuthorName;
    QLineEdit* txtAuthorUrl;
    QPlainTextEdit* txtDescr;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void Form_Load();
    void txtStyleName_Change();
    void btnOK_Click();
    void btnCancel_Click();

    // The most characters the description box takes by typing.
    static constexpr int DescriptionLimit = 100;

private:
    QString descrBefore_;
};
