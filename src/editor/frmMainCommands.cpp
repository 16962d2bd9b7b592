// The least the main window's frame needs of the tree editor and of the
// command handlers: the tree subsystem replaces these with the real editing
// commands.  What is here keeps the frame's own behaviour whole: a default
// project in the tree, selecting a node shows its grid and sets the editing
// commands, and File New starts a project from the preferences.
#include "app/Constants.h"
#include "app/HelpCommands.h"
#include "app/frmMain.h"
#include "grids/PropertyGridPane.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvScrollBar.h"

#include <QAction>
#include <QScrollBar>
#include <QTreeWidget>

namespace {
constexpr int KeyRole = Qt::UserRole;

QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == key) return *it;
    return nullptr;
}
} // namespace

// Deletes the current node when it is of the given kind and selects its parent.
void frmMain::deleteCurrentNode(QChar kind) {
    QTreeWidgetItem* node = findNode(tvTreeView, Constants::CurrentNode);
    if (!node || !Constants::CurrentNode.startsWith(kind)) return;
    QTreeWidgetItem* parent = node->parent();
    delete node;
    if (parent) SelectNode(parent->data(0, KeyRole).toString());
    SetIsDirty();
}

void frmMain::CreateDefaultMenu() {
    auto* root = new QTreeWidgetItem(tvTreeView, {QStringLiteral("Main Menu")});
    root->setData(0, KeyRole, QStringLiteral("M0"));
    for (int i = 1; i <= 3; ++i) {
        auto* item = new QTreeWidgetItem(root, {QStringLiteral("Item%1").arg(i)});
        item->setData(0, KeyRole, QStringLiteral("I%1").arg(i));
    }
    root->setExpanded(true);
    SelectNode(QStringLiteral("M0"));
}

void frmMain::SelectNode(const QString& key) {
    QTreeWidgetItem* node = findNode(tvTreeView, key);
    if (!node && tvTreeView->topLevelItemCount() > 0) node = tvTreeView->topLevelItem(0);
    if (!node) return;
    tvTreeView->setCurrentItem(node);
    Constants::CurrentNode = node->data(0, KeyRole).toString();
    const QChar kind = Constants::CurrentNode.isEmpty() ? u'M' : Constants::CurrentNode.at(0);
    prctlMenu->setVisible(kind == u'M');
    prctlSubmenu->setVisible(kind == u'S');
    prctlItem->setVisible(kind == u'I');
    // The editing commands for the node's kind: the main menu cannot be cut,
    // deleted or moved; only an item can be moved.
    const bool isMain = kind == u'M';
    const bool isItem = kind == u'I';
    for (QAction* a : {mnuItemAddItem, mnuAddSeparator, mnuSubmenuAddSubmenu, mnuEditCopy, mnuEditPaste,
                       mnuEditApplyMultiple})
        a->setEnabled(true);
    mnuEditCut->setEnabled(!isMain);
    mnuItemDeleteItem->setEnabled(isItem);
    mnuSubmenuDeleteSubmenu->setEnabled(kind == u'S');
    mnuItemMoveItemUp->setEnabled(isItem);
    mnuItemMoveItemDown->setEnabled(isItem);
    for (int i : {4, 5, 6, 7, 8}) ButtonBar[i]->setEnable(true);
    ButtonBar[3]->setEnable(!isMain);
    ButtonBar[9]->setEnable(!isMain);
    ButtonBar[10]->setEnable(isItem);
    ButtonBar[11]->setEnable(isItem);
}

void frmMain::ScrollTreeView(orvScrollBar* bar) {
    QScrollBar* own = bar->orientation() == Qt::Vertical ? tvTreeView->verticalScrollBar()
                                                         : tvTreeView->horizontalScrollBar();
    own->setValue(bar->value());
}

void frmMain::UpdateUndoRedoMenus() {
    // No undo history yet: nothing to undo or redo.
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setEnabled(false);
}

void frmMain::mnuFileNew_Click() {
    tvTreeView->clear();
    if (!Constants::FPMode) InitBrowserOffsets();
    Constants::PreviewBGColor = Constants::DefaultPreviewBGColor;
    Constants::AutoRefresh = Constants::DefaultAutoRefresh;
    Constants::ProjectCharset = Constants::DefaultCharset;
    Constants::AuthorName = Constants::DefaultAuthorName;
    Constants::AuthorURL = Constants::DefaultAuthorURL;
    Constants::ProjectDescription = Constants::DefaultProjectDescription;
    Constants::DesignNotes = Constants::DefaultDesignNotes;
    Constants::ProjectRTL = Constants::DefaultRTL;
    Constants::ProjectFolder.clear();
    Constants::ProjectFileName.clear();
    Constants::SiteRootFolder.clear();
    Constants::GalleryFromMenu = false;
    NewItemKeyCounter = 0;
    CreateDefaultMenu();
    ShowCurrentEncoding();
    Constants::IsDirty = false;
    setWindowTitle(CaptionBase());
}

void frmMain::mnuFileMRU_Click(int index) {
    if (index < 1 || index > 4) return;
    const QString previousFolder = Constants::ProjectFolder;
    const QString previousFile = Constants::ProjectFileName;
    Constants::ProjectFolder = MRUFolder[index];
    Constants::ProjectFileName = MRUFileName[index];
    OpenFile(Constants::ProjectFolder, Constants::ProjectFileName);
    if (FileAccepted) {
        setWindowTitle(CaptionBase() + QStringLiteral(" - ") + Constants::ProjectFileName);
    } else {
        Constants::ProjectFolder = previousFolder;
        Constants::ProjectFileName = previousFile;
    }
    CreatePreviewFile();
}

// Saving needs the project writer; until it is here no save happens, so the
// project stays marked as changed.
void frmMain::mnuFileSave_Click() {}

void frmMain::mnuFileOpen_Click() {}
void frmMain::mnuEditCut_Click() {}
void frmMain::mnuEditCopy_Click() {}
void frmMain::mnuEditPaste_Click() {}
void frmMain::mnuEditApplyMultiple_Click() {}
void frmMain::mnuItemAddItem_Click() {}
void frmMain::mnuSubmenuAddSubmenu_Click() {}

void frmMain::mnuItemDeleteItem_Click() { deleteCurrentNode(u'I'); }

void frmMain::mnuSubmenuDeleteSubmenu_Click() { deleteCurrentNode(u'S'); }

void frmMain::mnuItemMoveItemUp_Click() {}
void frmMain::mnuItemMoveItemDown_Click() {}
void frmMain::mnuToolsCompileMenu_Click() {}
void frmMain::mnuToolsGenerateMenu_Click() {}
void frmMain::mnuToolsInsertMenuIntoWebpage_Click() {}
void frmMain::mnuToolsCompileProperties_Click() {}
void frmMain::mnuHelpContents_Click() { HelpCommands::mnuHelpContents_Click(); }
void frmMain::AttachPopupMenuExtension() {}
void frmMain::SetupMenuIcons() {}
