#pragma once
// The link pages window: which compiled menu file is linked, a folder and
// file browser to collect web pages, and Link (Unlink while Ctrl is held)
// over every collected page.  A cross-frame menu gets a second pass for its
// submenus file.
#include "publish/linking/PageLinking.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmInsertIntoWebPage1 : public QDialog {
    Q_OBJECT
public:
    explicit frmInsertIntoWebPage1(QWidget* owner = nullptr);

    // True: the inserted block calls the server-side build.
    bool isDynMenu = false;
    // Full path of the compiled menu file to link.
    QLabel* lblMenuDestination;
    // Full path of the cross-frame submenus file still to link; empty for a
    // one-file menu, "qqqqq" in the submenus pass.
    QLabel* lblSubmenusDestination;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* cmbDir;
    QPushButton* Toolbar1;
    QListWidget* FilesList;
    QComboBox* Combo1;
    QPushButton* cmbAddToList;
    QPushButton* cmbRemoveFromList;
    QListWidget* lvDest;
    QCheckBox* chkAltUrl;
    QLineEdit* txtAltUrl;
    QPushButton* cmdHelpAltUrl;
    QPushButton* cmdBack;
    QPushButton* cmdLink;
    QPushButton* cmdUnlink;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    QString SavedAltUrl;
    int FilterIndex = 0;
    QString FilterPattern;
    QStringList DriveRoots;
    int CurrentFolderLevel = 0;
    bool ItemUnderMouse = false;

    // The text buffer and the linking procedures of one page.
    std::unique_ptr<PageLinker> Linker = std::make_unique<PageLinker>();

    void OpenStartFolder(const QString& folder);
    void ListFolderContents(const QString& folder, const QString& patterns);
    static bool MatchesFilePattern(const QString& fileName, const QString& patterns);
    void GoUpOneFolder();
    // The folder chosen in the folder combo.
    QString CurrentFolder() const;
    // The pages of the page list, in order.
    QStringList Pages() const;
    void AddPage(const QString& path);

    void Form_Load();
    void cmbDir_Click();
    void Combo1_Click();
    void FilesList_DblClick();
    void Toolbar1_Click();
    void cmbAddToList_Click();
    void cmbRemoveFromList_Click();
    void lvDest_DblClick();
    void chkAltUrl_Click();
    void cmdHelpAltUrl_Click();
    void cmdBack_Click();
    void cmdLink_Click();
    void cmdUnlink_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // The file-type filters of Combo1, in order.
    static const QStringList& Filters();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void pageListChanged();
    void showUnlink(bool on);
    void openFolderEntry(const QString& path);
    // Links or unlinks every page of the list; false, after naming every
    // page that failed and why, when any did.
    bool runOverPages(bool link);
    void reportFailedPages(bool link, const QStringList& failed, qsizetype done, const QStringList& accessFailed,
                           bool refusedPage);
    // The message with what stopped writes had left in the pages' folders,
    // told before `then` (a question, or what to do next): the answer is
    // given knowing the whole report.
    QString withNotices(const QString& prompt, const QString& then = QString()) const;
};
