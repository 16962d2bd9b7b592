#pragma once
// The frames wizard: step 1 names the page that defines a frameset, step 2
// lists the names of that page's FRAME tags and hands the chosen one back to
// the opener's frame name (the link target dialog's, or the project
// properties' when it chooses the frame of the submenus).  Modal, fresh per
// showing.
#include <QDialog>

#include <array>

class LinkLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmFrameWizard1 : public QDialog {
    Q_OBJECT
public:
    explicit frmFrameWizard1(QWidget* owner = nullptr);

    // Set by InitializeForm: the wizard chooses the frame of the submenus.
    bool SubmenusMode = false;
    // Where Finish writes the chosen frame name: the opener's tmpFrameName.
    QString* OpenerFrameName = nullptr;

    QFrame* Frame1;  // step 1
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* txtFile;
    LinkLabel* lblBrowse;
    QPushButton* btnNext;
    std::array<QPushButton*, 2> btnCancel{};  // 0 in step 1, 1 in step 2
    QFrame* Frame2;  // step 2
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QListWidget* lstFrames;
    QPushButton* btnBack;
    QPushButton* btnFinish;

    // Rewords the explanations for choosing the frame of the submenus.
    void InitializeForm();

    void lblBrowse_Click();
    void btnNext_Click();
    void btnBack_Click();
    void btnFinish_Click();
    void btnCancel_Click();

    // The names of the FRAME tags of a page's text, in the page's order (a
    // name in double quotes loses them; a name ends at a blank or at the
    // tag's end).  FRAMESET and IFRAME tags are not frames.
    static QStringList ListFramesOfPage(const QString& text);
    // A page's text, one byte per character; empty when it cannot be read.
    static QString ReadPage(const QString& path);

private:
    void showStep(int step);
};
