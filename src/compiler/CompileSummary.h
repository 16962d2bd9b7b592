#pragma once
// What both compile summaries share: the list of what a compile produced
// below Site_Root, the note that it must be uploaded as it is, and the way on
// to linking the compiled menu into web pages.  frmCompileCompleted (one menu
// file) and frmCompileCompletedCF (a menu file and a cross-frame submenus
// file) differ in their texts, their file rows and the step by which the
// window shrinks when libraries and images share a folder.
//
// Loading (the constructor) fills the window from the project settings and
// then starts the update check the user asked for before the compile.
#include <QDialog>
#include <QList>

class LinkLabel;
class QFrame;
class QLabel;
class QLineEdit;
class orvButton;

class CompileSummary : public QDialog {
    Q_OBJECT
public:
    QLineEdit* lblCompiledPath;
    QLineEdit* lblCompiledPath2 = nullptr;  // the submenus file (cross-frame summary only)
    QLineEdit* lblLibraries;
    QLineEdit* lblImages;
    LinkLabel* lblWebRoot;
    QLabel* lblLibrariesTitle;
    QLabel* lblImagesTitle;
    QFrame* picFiles;  // the light panel behind the file list
    orvButton* btnAttach;
    orvButton* btnClose;
    LinkLabel* helpPic;
    LinkLabel* lblPosition;

    // The step (pixels) by which the window shrinks when the images row goes.
    int MoveStep() const { return step_; }

    // When the user asked for an update check: the request is consumed and
    // the main window's Timer2 started (it opens the update page once).
    static void StartRequestedUpdateCheck();
    // The summaries' font, bold 8.25-point sans.
    static QFont SummaryFont();

    void Form_Activate();
    // The way on to linking: the page-linking window, given the compiled files.
    virtual void btnAttach_Click();
    void btnClose_Click();
    // Opens Site_Root in the file browser (an existing folder only).
    void lblWebRoot_Click();
    void lblPosition_Click();
    void helpPic_Click();

protected:
    struct Texts {
        QString MenuHeading;
        QString MainMenuHeading;     // cross-frame only: the "1.1" line
        QString SubmenusHeading;     // cross-frame only: the "1.2" line
        QString LibrariesHeading;
        QString ImagesHeading;
        QString RequiredNote;
    };
    CompileSummary(QWidget* owner, const Texts& texts, bool crossFrame, int step);
    void showEvent(QShowEvent* e) override;
    // The menu file's path below Site_Root, with that file ending.
    static QString CompiledPath(const QString& ending);
    bool CrossFrame() const { return crossFrame_; }

private:
    void Form_Load();

    bool crossFrame_;
    int step_;
    QList<QWidget*> belowImages_;
    QList<QWidget*> imagesRow_;
};
