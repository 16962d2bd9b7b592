#include "publish/linking/frmInsertIntoWebPage1.h"

#include "toolkit/HelpTopics.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/HelpService.h"
#include "base/OrvError.h"
#include "base/WriteRecovery.h"
#include "compiler/frmDynamicLink.h"
#include "publish/linking/frmPreviewPages.h"
#include "toolkit/DialogLook.h"
#include "toolkit/ModalForms.h"
#include "toolkit/modSubCombo1.h"
#include "toolkit/StandardIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <utility>

namespace {
constexpr qint32 LinkingHelpContext = 1700;
constexpr qint32 AltUrlHelpContext = 1900;
constexpr int PathRole = Qt::UserRole;
constexpr int LevelRole = Qt::UserRole + 1;
// The window is never smaller than 6700 x 7000 twips.
constexpr int MinWidthTwips = 6700;
constexpr int MinHeightTwips = 7000;

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QFileIconProvider& icons() {
    static QFileIconProvider provider;
    return provider;
}

} // namespace

const QStringList& frmInsertIntoWebPage1::Filters() {
    static const QStringList filters = {
        QStringLiteral("HTML files (*.htm; *.html; *.xhtml)"),
        QStringLiteral("Server-Side includes (*.shtm; *.shtml; *.inc)"),
        QStringLiteral("Active Server Pages (*.asp; *aspx)"),
        QStringLiteral("PHP Files (*.php; *.php3; *.php4)"),
        QStringLiteral("Java Server Pages (*.jsp)"),
        QStringLiteral("Templates (*.dwt)"),
        QStringLiteral("All Files (*.*)"),
    };
    return filters;
}

frmInsertIntoWebPage1::frmInsertIntoWebPage1(QWidget* owner)
    : QDialog(owner), lblMenuDestination(label(this, "lblMenuDestination", QString())),
      lblSubmenusDestination(label(this, "lblSubmenusDestination", QString())),
      Label1(label(this, "Label1", QStringLiteral("The following compiled menu will be linked to your selected pages:"))),
      Label2(label(this, "Label2", QStringLiteral("Select web pages:"))),
      Label3(label(this, "Label3", QStringLiteral("The compiled menu will be linked to all pages selected here:"))),
      cmbDir(new QComboBox(this)), Toolbar1(NamedButton(this, "Toolbar1", QString())), FilesList(new QListWidget(this)),
      Combo1(new QComboBox(this)), cmbAddToList(NamedButton(this, "cmbAddToList", QStringLiteral(" >>"))),
      cmbRemoveFromList(NamedButton(this, "cmbRemoveFromList", QStringLiteral("<< "))), lvDest(new QListWidget(this)),
      chkAltUrl(new QCheckBox(QStringLiteral("Use Alternative URL:"), this)), txtAltUrl(new QLineEdit(this)),
      cmdHelpAltUrl(NamedButton(this, "cmdHelpAltUrl", QStringLiteral("What is this?"))),
      cmdBack(NamedButton(this, "cmdBack", QStringLiteral("Back"))), cmdLink(NamedButton(this, "cmdLink", QStringLiteral("Link"))),
      cmdUnlink(NamedButton(this, "cmdUnlink", QStringLiteral("Unlink"))),
      cmdCancel(NamedButton(this, "cmdCancel", QStringLiteral("Cancel"))), cmdHelp(NamedButton(this, "cmdHelp", QStringLiteral("Help"))) {
    setObjectName(QStringLiteral("frmInsertIntoWebPage1"));
    setWindowTitle(QStringLiteral("Link Compiled Menu to Web Page(s)"));
    SetBackColor(this, DialogBackColor);
    const int tppX = std::max<int>(1, Constants::TwipsPerPixelX);
    const int tppY = std::max<int>(1, Constants::TwipsPerPixelY);
    setMinimumSize(MinWidthTwips / tppX, MinHeightTwips / tppY);

    QFont bold = lblMenuDestination->font();
    bold.setBold(true);
    lblMenuDestination->setFont(bold);
    lblMenuDestination->setWordWrap(true);
    lblSubmenusDestination->hide();
    cmbDir->setObjectName(QStringLiteral("cmbDir"));
    Toolbar1->setIcon(StandardIcons::Get(style(), QStyle::SP_FileDialogToParent));
    Toolbar1->setToolTip(QStringLiteral("Up One Level"));
    FilesList->setObjectName(QStringLiteral("FilesList"));
    FilesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(Filters());
    lvDest->setObjectName(QStringLiteral("lvDest"));
    lvDest->setSelectionMode(QAbstractItemView::ExtendedSelection);
    chkAltUrl->setObjectName(QStringLiteral("chkAltUrl"));
    txtAltUrl->setObjectName(QStringLiteral("txtAltUrl"));
    txtAltUrl->setEnabled(false);
    cmdBack->hide();
    cmdLink->setEnabled(false);
    cmdUnlink->setEnabled(false);
    cmdUnlink->hide();
    cmbAddToList->setToolTip(QStringLiteral("Add the selected pages"));
    cmbRemoveFromList->setToolTip(QStringLiteral("Remove the selected pages"));

    Label3->setWordWrap(true);
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbDir->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbDir->setMinimumContentsLength(16);

    auto* col = new QVBoxLayout(this);
    col->addWidget(Label1);
    col->addWidget(lblMenuDestination);
    auto* lists = new QGridLayout;
    // The file side: folder, files and filter.
    auto* files = new QVBoxLayout;
    files->addWidget(Label2);
    auto* folder = new QHBoxLayout;
    folder->addWidget(cmbDir, 1);
    folder->addWidget(Toolbar1);
    files->addLayout(folder);
    files->addWidget(FilesList, 1);
    files->addWidget(Combo1);
    lists->addLayout(files, 0, 0);
    auto* move = new QVBoxLayout;
    move->addStretch(1);
    move->addWidget(cmbAddToList);
    move->addWidget(cmbRemoveFromList);
    move->addStretch(1);
    lists->addLayout(move, 0, 1);
    // The page side: the pages and the alternative URL.
    auto* pages = new QVBoxLayout;
    pages->addWidget(Label3);
    pages->addWidget(lvDest, 1);
    auto* alt = new QHBoxLayout;
    alt->addWidget(chkAltUrl);
    alt->addStretch(1);
    alt->addWidget(cmdHelpAltUrl);
    pages->addLayout(alt);
    pages->addWidget(txtAltUrl);
    lists->addLayout(pages, 0, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    col->addLayout(lists, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdLink);
    buttons->addWidget(cmdUnlink);
    buttons->addWidget(cmdCancel);
    col->addLayout(buttons);
    resize(minimumSize().expandedTo(sizeHint()).expandedTo(QSize(fontMetrics().averageCharWidth() * 95, 0)));

    connect(cmbDir, qOverload<int>(&QComboBox::activated), this, &frmInsertIntoWebPage1::cmbDir_Click);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &frmInsertIntoWebPage1::Combo1_Click);
    connect(FilesList, &QListWidget::itemDoubleClicked, this, [this] {
        ItemUnderMouse = true;
        FilesList_DblClick();
    });
    connect(lvDest, &QListWidget::itemDoubleClicked, this, [this] {
        ItemUnderMouse = true;
        lvDest_DblClick();
    });
    connect(Toolbar1, &QPushButton::clicked, this, &frmInsertIntoWebPage1::Toolbar1_Click);
    connect(cmbAddToList, &QPushButton::clicked, this, &frmInsertIntoWebPage1::cmbAddToList_Click);
    connect(cmbRemoveFromList, &QPushButton::clicked, this, &frmInsertIntoWebPage1::cmbRemoveFromList_Click);
    connect(chkAltUrl, &QCheckBox::clicked, this, &frmInsertIntoWebPage1::chkAltUrl_Click);
    connect(cmdHelpAltUrl, &QPushButton::clicked, this, &frmInsertIntoWebPage1::cmdHelpAltUrl_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmInsertIntoWebPage1::cmdBack_Click);
    connect(cmdLink, &QPushButton::clicked, this, &frmInsertIntoWebPage1::cmdLink_Click);
    connect(cmdUnlink, &QPushButton::clicked, this, &frmInsertIntoWebPage1::cmdUnlink_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInsertIntoWebPage1::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmInsertIntoWebPage1::cmdHelp_Click);

    // The window sees Ctrl before its controls do, wherever the focus is.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    Form_Load();
}

void frmInsertIntoWebPage1::Form_Load() {
    modSubCombo1::SubclassFormCombos(this, false);
    FilterPattern = QStringLiteral("*.htm; *.html; *.xhtml");
    OpenStartFolder(Constants::CompiledMenuFolder);
}

void frmInsertIntoWebPage1::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    cmdBack->setVisible(isDynMenu);
}

// ---------------------------------------------------------------- the folder browser
QString frmInsertIntoWebPage1::CurrentFolder() const { return cmbDir->currentData(PathRole).toString(); }

void frmInsertIntoWebPage1::OpenStartFolder(const QString& folder) {
    DriveRoots.clear();
    for (const QString& root : GetDriveList().split(QChar(0), Qt::SkipEmptyParts)) DriveRoots << root;
    cmbDir->clear();
    for (const QString& root : DriveRoots) {
        cmbDir->addItem(icons().icon(QFileInfo(root)), root);
        cmbDir->setItemData(cmbDir->count() - 1, root, PathRole);
        cmbDir->setItemData(cmbDir->count() - 1, 0, LevelRole);
    }
    if (cmbDir->count() == 0) return;
    // The root of the path, then each folder of the path in turn; a folder
    // that is gone stops the walk at the level reached.
    cmbDir->setCurrentIndex(0);
    cmbDir_Click();
    const QString path = CanonicalFolderPath(folder);
    if (!path.startsWith(u'/')) return;
    QString reached = QStringLiteral("/");
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        const QString next = reached + part;
        if (!QFileInfo(next).isDir()) return;
        openFolderEntry(next);
        reached = next + u'/';
    }
}

void frmInsertIntoWebPage1::openFolderEntry(const QString& path) {
    const int at = cmbDir->currentIndex();
    const int level = cmbDir->itemData(at, LevelRole).toInt() + 1;
    const QString name = GetFileNameFromPath(path);
    cmbDir->insertItem(at + 1, icons().icon(QFileIconProvider::Folder), QString(level * 2, u' ') + name);
    cmbDir->setItemData(at + 1, path, PathRole);
    cmbDir->setItemData(at + 1, level, LevelRole);
    cmbDir->setCurrentIndex(at + 1);
    cmbDir_Click();
}

void frmInsertIntoWebPage1::cmbDir_Click() {
    const int at = cmbDir->currentIndex();
    if (at < 0) return;
    const int level = cmbDir->itemData(at, LevelRole).toInt();
    // The entries below the chosen folder go; the chosen one is the deepest.
    while (at + 1 < cmbDir->count() && cmbDir->itemData(at + 1, LevelRole).toInt() > level) cmbDir->removeItem(at + 1);
    CurrentFolderLevel = level;
    ListFolderContents(CurrentFolder(), FilterPattern);
}

bool frmInsertIntoWebPage1::MatchesFilePattern(const QString& fileName, const QString& patterns) {
    for (const QString& raw : patterns.split(u';')) {
        const QString pattern = raw.trimmed();
        if (pattern.isEmpty()) continue;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
                                        pattern, QRegularExpression::UnanchoredWildcardConversion),
                                    QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(fileName);
        if (m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == fileName.size()) return true;
    }
    return false;
}

void frmInsertIntoWebPage1::ListFolderContents(const QString& folder, const QString& patterns) {
    FilesList->clear();
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const bool isFolder = entry.isDir();
        if (!isFolder && !MatchesFilePattern(entry.fileName(), patterns)) continue;
        auto* item = new QListWidgetItem(icons().icon(entry), entry.fileName(), FilesList);
        item->setData(PathRole, (isFolder ? u'*' : u'?') + entry.absoluteFilePath());
    }
}

void frmInsertIntoWebPage1::GoUpOneFolder() {
    if (CurrentFolderLevel == 0) return;
    cmbDir->setCurrentIndex(cmbDir->currentIndex() - 1);
    cmbDir_Click();
}

void frmInsertIntoWebPage1::Toolbar1_Click() { GoUpOneFolder(); }

void frmInsertIntoWebPage1::Combo1_Click() {
    const QString entry = Combo1->currentText();
    const qsizetype open = entry.indexOf(u'(');
    FilterPattern = entry.mid(open + 1, entry.size() - open - 2).remove(u' ');
    FilterIndex = Combo1->currentIndex();
    ListFolderContents(CurrentFolder(), FilterPattern);
}

void frmInsertIntoWebPage1::FilesList_DblClick() {
    QListWidgetItem* item = FilesList->currentItem();
    if (!ItemUnderMouse || !item) return;
    const QString key = item->data(PathRole).toString();
    if (key.startsWith(u'?')) AddPage(key.mid(1));
    else openFolderEntry(key.mid(1));
}

// ---------------------------------------------------------------- the page list
QStringList frmInsertIntoWebPage1::Pages() const {
    QStringList pages;
    for (int i = 0; i < lvDest->count(); ++i) pages << lvDest->item(i)->data(PathRole).toString();
    return pages;
}

void frmInsertIntoWebPage1::AddPage(const QString& path) {
    if (Pages().contains(path)) return;
    auto* item = new QListWidgetItem(path, lvDest);
    item->setData(PathRole, path);
    pageListChanged();
}

void frmInsertIntoWebPage1::cmbAddToList_Click() {
    if (FilesList->count() == 0) return;
    for (QListWidgetItem* item : FilesList->selectedItems()) {
        const QString key = item->data(PathRole).toString();
        if (key.startsWith(u'?')) AddPage(key.mid(1));
    }
}

void frmInsertIntoWebPage1::cmbRemoveFromList_Click() {
    qDeleteAll(lvDest->selectedItems());
    pageListChanged();
}

void frmInsertIntoWebPage1::lvDest_DblClick() {
    if (!ItemUnderMouse || lvDest->count() == 0 || !lvDest->currentItem()) return;
    delete lvDest->currentItem();
    pageListChanged();
}

void frmInsertIntoWebPage1::pageListChanged() {
    const bool any = lvDest->count() > 0;
    cmdLink->setEnabled(any);
    cmdUnlink->setEnabled(any);
}

// ---------------------------------------------------------------- alternative URL
void frmInsertIntoWebPage1::chkAltUrl_Click() {
    if (chkAltUrl->isChecked()) {
        txtAltUrl->setEnabled(true);
        SetBackColor(txtAltUrl, 0xFFFFFF);
        txtAltUrl->setText(SavedAltUrl);
        txtAltUrl->setFocus();
        txtAltUrl->selectAll();
    } else {
        SavedAltUrl = txtAltUrl->text();
        txtAltUrl->clear();
        txtAltUrl->setEnabled(false);
        SetBackColor(txtAltUrl, DialogBackColor);
    }
}

void frmInsertIntoWebPage1::cmdHelpAltUrl_Click() {
    HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, AltUrlHelpContext);
}

// ---------------------------------------------------------------- keys
void frmInsertIntoWebPage1::showUnlink(bool on) {
    cmdUnlink->setVisible(on);
    cmdLink->setVisible(!on);
}

bool frmInsertIntoWebPage1::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Control) showUnlink(e->type() == QEvent::KeyPress);
        if (e->type() == QEvent::KeyPress && watched == FilesList) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ItemUnderMouse = FilesList->currentItem() != nullptr;
                FilesList_DblClick();
                return true;
            }
            if (key->key() == Qt::Key_Backspace) {
                GoUpOneFolder();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmInsertIntoWebPage1::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Control) showUnlink(true);
    QDialog::keyPressEvent(e);
}

void frmInsertIntoWebPage1::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Control) showUnlink(false);
    QDialog::keyReleaseEvent(e);
}

// ---------------------------------------------------------------- Link and Unlink
bool frmInsertIntoWebPage1::runOverPages(bool link) {
    const QString refused = PageLinker::RefusedMenuName(lblMenuDestination->text());
    if (!refused.isEmpty()) {
        ShowMessageBox(refused, vbOKOnly | vbCritical, windowTitle());
        return false;
    }
    Linker->MenuDestination = lblMenuDestination->text();
    Linker->AltUrl = txtAltUrl->text();
    Linker->isDynMenu = isDynMenu;
    // A page that fails is named and the others are still done: each page
    // is read, changed and replaced on its own.
    QStringList failed;
    QStringList accessFailed;
    bool refusedPage = false;
    const QStringList pages = Pages();
    // A file listed under two of its names is one page: the second name
    // that fails is told with the first.
    std::map<std::pair<dev_t, ino_t>, qsizetype> failedFiles;
    qsizetype failedNames = 0;
    Linker->NewRun();
    const WriteRecovery::Reuse oneRecord;
    for (const QString& page : pages) {
        try {
            if (link) Linker->LinkPage(page);
            else Linker->UnlinkPage(page);
        } catch (const OrvError& e) {
            ++failedNames;
            struct stat st {};
            const bool known = ::stat(QFile::encodeName(page).constData(), &st) == 0;
            if (const auto it = failedFiles.find({st.st_dev, st.st_ino}); known && it != failedFiles.end()) {
                failed[it->second] += QStringLiteral(" \"%1\" is another name of the same file.").arg(page);
                continue;
            }
            if (known) failedFiles[{st.st_dev, st.st_ino}] = failed.size();
            if (e.Number == PageLinker::RefusedPageText) refusedPage = true;
            else accessFailed << page;
            failed << (e.Description.contains(page) ? e.Description
                                                    : QStringLiteral("\"%1\": %2").arg(page, e.Description));
        }
    }
    if (failed.isEmpty()) return true;
    reportFailedPages(link, failed, pages.size() - failedNames, accessFailed, refusedPage);
    return false;
}

QString frmInsertIntoWebPage1::withNotices(const QString& prompt, const QString& then) const {
    QString text = prompt;
    // What the notices tell is older than this run's writes.
    if (!Linker->Notices.isEmpty()) text += QStringLiteral("\r\rFound before the pages were written:");
    for (const QString& notice : std::as_const(Linker->Notices)) text += u'\r' + (u'\r' + notice);
    if (!then.isEmpty()) text += (Linker->Notices.isEmpty() ? QStringLiteral("\r") : QStringLiteral("\r\r")) + then;
    return text;
}

void frmInsertIntoWebPage1::reportFailedPages(bool link, const QStringList& failed, qsizetype done,
                                              const QStringList& accessFailed, bool refusedPage) {
    const QString verb = link ? QStringLiteral("linked to") : QStringLiteral("unlinked from");
    QString prompt = failed.size() == 1
                         ? QStringLiteral("The compiled menu has not been %1 this page:").arg(verb)
                         : QStringLiteral("The compiled menu has not been %1 these %2 pages:").arg(verb).arg(failed.size());
    for (const QString& f : failed) prompt += u'\r' + (u'\r' + f);
    if (done > 0)
        prompt += u'\r' + (u'\r' + QStringLiteral("The other pages have been %1 the compiled menu.")
                                         .arg(link ? QStringLiteral("linked to") : QStringLiteral("unlinked from")));
    // A writable page in a folder this user may not write to cannot be
    // replaced either: the folder is named, not the page blamed.
    QStringList folders;
    bool pageFailed = false;
    for (const QString& page : accessFailed) {
        const QString folder = QFileInfo(page).absolutePath();
        // Read-only as the linking counts it: its owner's write bit too.
        struct stat st {};
        const bool there = ::stat(QFile::encodeName(page).constData(), &st) == 0;
        const bool pageWritable = there && (st.st_mode & S_IWUSR) &&
                                  ::faccessat(AT_FDCWD, QFile::encodeName(page).constData(), W_OK, AT_EACCESS) == 0;
        if (pageWritable && ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) != 0) {
            if (!folders.contains(folder)) folders << folder;
        } else if (!pageWritable) {
            pageFailed = true;
        }
        // Else the page and its folder are fine: its own text tells what failed.
    }
    if (pageFailed)
        prompt += u'\r' + (u'\r' + QStringLiteral("Please check that your file(s) is(are) not read-only, or "
                                                  "accidentally deleted."));
    if (!folders.isEmpty())
        prompt += u'\r' + (u'\r' + QStringLiteral("Please check that you may write to the folder(s) %1: each page "
                                                  "is replaced by a new file made beside it.")
                                         .arg(u'"' + folders.join(QStringLiteral("\", \"")) + u'"'));
    ShowMessageBox(withNotices(prompt), vbOKOnly | vbCritical,
                   refusedPage ? (failed.size() > 1 ? QStringLiteral("Pages not changed") : QStringLiteral("Page not changed"))
                               : QStringLiteral("Cannot access specified file(s)"));
}

void frmInsertIntoWebPage1::cmdLink_Click() {
    if (!runOverPages(true)) return;
    const QString submenus = lblSubmenusDestination->text();
    if (!submenus.isEmpty() && submenus != QLatin1String("qqqqq")) {
        // A cross-frame menu: the submenus file goes into the pages of its own frame.
        accept();
        frmInsertIntoWebPage1 second(parentWidget());
        second.isDynMenu = false;
        second.lblMenuDestination->setText(submenus);
        second.lblSubmenusDestination->setText(QStringLiteral("qqqqq"));
        ShowMessageBox(withNotices(QStringLiteral("Since you have enabled the Cross-Frame support the menu has been "
                                                  "split in two files."),
                                   QStringLiteral("Please link the second file to the pages that will contain the "
                                                  "submenus.")),
                       vbOKOnly | vbInformation, QStringLiteral("Main Menu linked, please link Submenus"));
        ModalForms::ShowModal(second);
        return;
    }
    if (submenus.isEmpty()) {
        const int answer = ShowMessageBox(
            withNotices(QStringLiteral("The compiled menu has been linked to the selected pages."),
                        QStringLiteral("Do you want to preview those pages in your browser?")),
            vbYesNo | vbQuestion, QStringLiteral("Menu linked successfully!"));
        if (answer != vbYes) {
            accept();
            return;
        }
        frmPreviewPages preview(parentWidget());
        for (const QString& page : Pages()) preview.List1->addItem(page);
        accept();
        ModalForms::ShowModal(preview);
        return;
    }
    ShowMessageBox(withNotices(QStringLiteral("The compiled menu has been linked to the selected pages.")),
                   vbOKOnly | vbExclamation, QStringLiteral("Menu linked successfully!"));
    accept();
}

void frmInsertIntoWebPage1::cmdUnlink_Click() {
    if (!runOverPages(false)) return;
    ShowMessageBox(withNotices(QStringLiteral("The compiled menu has been unlinked from the selected pages.")),
                   vbOKOnly | vbExclamation, QStringLiteral("Menu unlinked successfully!"));
    accept();
}

void frmInsertIntoWebPage1::cmdBack_Click() {
    reject();
    frmDynamicLink dialog(parentWidget());
    dialog.Option1[0]->setChecked(true);
    ModalForms::ShowModal(dialog);
}

void frmInsertIntoWebPage1::cmdCancel_Click() { reject(); }

void frmInsertIntoWebPage1::cmdHelp_Click() {
    HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, LinkingHelpContext);
}
