#pragma once
// The first step of linking a compiled menu into web pages: which compiled
// menu file.  A menu of an older version or of an add-in is sent elsewhere;
// a current static menu goes on to the link pages window.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmInsertIntoWebPage0 : public QDialog {
    Q_OBJECT
public:
    explicit frmInsertIntoWebPage0(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* txtMenuDestination;
    QPushButton* cmdBrowse;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    void Form_Load();
    void txtMenuDestination_Change();
    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // The build number of a compiled menu's first line: the four characters
    // after its first "#" (three when the fourth is no digit), 200 without a
    // "#".  Raises a type mismatch when they are no number.
    static qint16 BuildNumberOf(const QString& firstLine);
};
