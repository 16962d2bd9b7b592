#pragma once
// The About box and the notice shown when the button-image program is missing.
#include <QDialog>

class LinkLabel;
class QLabel;
class QPushButton;
class orvButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    QLabel* lblTitle;
    QLabel* lblVersion;
    LinkLabel* Label1;
    QLabel* Image1;
    orvButton* cmdOK;

    // " - Version 4.2 - Build #632": the numbers in decimal, no leading zeros.
    static QString VersionText(int major, int minor, const QString& revision);

    void Form_Load();
    // Escape (27) and Enter (13) close the box; other keys do nothing.
    void Form_KeyDown(int keyCode, int shift);
    void cmdOK_Click();
    void Label1_Click();

protected:
    // The window sees the keys before its controls.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class frmTSL : public QDialog {
    Q_OBJECT
public:
    explicit frmTSL(QWidget* owner = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    LinkLabel* Label5;
    QPushButton* cmdOK;

    // The download page of the button-image program on the maker's site.
    static QString DownloadPage();

    void cmdOK_Click();
    void Label5_Click();
};
