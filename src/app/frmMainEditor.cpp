// The tree editor in the main window: the menu tree shown in tvTreeView, the
// three grids, the editing commands and toolbar buttons, the window's
// handlers, the Undo and Redo commands, the tree's popup menus, and the hosts
// through which opening, saving and building a menu reach the window.
#include "base/Constants.h"
#include "styles/frmApplySpecial.h"
#include "base/CommandBoundary.h"
#include "toolkit/ModalForms.h"
#include "app/frmMain.h"
#include "editor/EditCommands.h"
#include "editor/GridEvents.h"
#include "editor/MenuEditor.h"
#include "editor/TreeViewAdapter.h"
#include "editor/UndoCommands.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "images/frmImageManager.h"
#include "model/RecordColl.h"
#include "projectfile/ProjectFile.h"
#include "toolkit/ProjectFileHost.h"
#include "publish/frmBrowserOptions.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTreeWidget>
#include <memory>

namespace {

// Opening and saving a project reach the window through this host.
class WindowFileHost : public ProjectFileHost {
public:
    // The window pointer is borrowed, not owned. This host is a member of EditorParts, which is a
    // child of the same window, so it does not outlive the window it points to.
    explicit WindowFileHost(frmMain* w) : w_(w) {}
    void ShowCurrentEncoding() override { w_->ShowCurrentEncoding(); }
    void SetRefreshAuto(bool on) override { frmBrowserOptions::Instance()->chkRefreshAuto->setChecked(on); }
    void SizeScrollBars() override { w_->SizeScrollBars(); }
    // Calls must come in pairs. Qt keeps override cursors on a stack, so true pushes a wait cursor
    // and false pops one: true, true, false still leaves the wait cursor showing.
    void SetBusyPointer(bool busy) override {
        if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }
    int ShowModal(QDialog& form) override { return ModalForms::ShowModal(form); }
    void CreatePreviewFile() override { w_->CreatePreviewFile(); }
    void CreateStylePreviewFile() override { w_->CreateStylePreviewFile(); }
    void SelectMenuTreeTab() override { w_->TabStrip1->setSelectedTab(1); }
    void LeaveStyleCells() override { w_->StyleEditorFrame->LeaveCells(); }
    void FocusMenuTree() override { w_->tvTreeView->setFocus(); }
    // Asks IsLoaded first, so Instance is not called just to clear a flag on a form that has not
    // been loaded.
    void ClearMainPicturesLoaded() override {
        if (frmImageManager::IsLoaded()) frmImageManager::Instance()->MainPicturesLoaded = false;
    }
    void ResetAddInCaptions() override { w_->ResetAddInCaptions(); }
    // A new project starts without the last Paste Values choice of elements and rows.
    void ResetApplySpecialSelection() override {
        frmApplySpecial::ApplyItemRows.clear();
        frmApplySpecial::ApplyGroupRows.clear();
        frmApplySpecial::ApplyItemKeys.clear();
        frmApplySpecial::ApplyGroupKeys.clear();
    }

private:
    frmMain* w_;
};

// What the window owns for the editor.
class EditorParts : public QObject {
public:
    // The window becomes the QObject parent and so owns this object. The three grids must already
    // exist, because their pointers are handed to the event members here.
    explicit EditorParts(frmMain* w)
        : QObject(w), FileHost(w), ItemEvents(w->prctlItem, this), MenuEvents(w->prctlMenu, this),
          SubmenuEvents(w->prctlSubmenu, this) {
        // partsOf finds this object by exactly this name. If the two strings differ,
        // DisconnectEditor returns early and leaves the static handlers pointing at the window.
        setObjectName(QStringLiteral("EditorParts"));
    }
    WindowFileHost FileHost;
    GridEventsOf<orvItemGrid> ItemEvents;
    GridEventsOf<orvMenuGrid> MenuEvents;
    GridEventsOf<orvSubmenuGrid> SubmenuEvents;
};

// Gives null before ConnectEditor and again after DisconnectEditor, which deletes the object.
// EditorParts declares no Q_OBJECT, so the lookup can tell it from other direct children only by
// its name, which must stay unique among them.
EditorParts* partsOf(frmMain* w) { return w->findChild<EditorParts*>(QStringLiteral("EditorParts"), Qt::FindDirectChildrenOnly); }

} // namespace

// Meant to run once for a window whose own menus, toolbar and grids are already built. It
// registers the window with TreeEditor, UndoFeature and ProjectFile through static hooks, then
// builds the popup menus. DisconnectEditor takes back the hooks but not the menu entries, so a
// hook added here needs its counterpart there.
void frmMain::ConnectEditor() {
    auto* parts = new EditorParts(this);
    TreeEditor::SetGrids(prctlMenu, prctlSubmenu, prctlItem);

    // The editing commands are the window's own menu commands and toolbar buttons.
    EditCommandSet = new EditCommands(this);
    EditCommands& c = *EditCommandSet;
    // The set is given the window's existing actions, so a state set through it shows in the menus
    // themselves. The popup actions used further down, such as c.mnuItemPopupPaste, are not
    // assigned here: they come from the set and must exist once it is constructed.
    c.mnuEditCut = mnuEditCut;
    c.mnuEditCopy = mnuEditCopy;
    c.mnuEditPaste = mnuEditPaste;
    c.mnuEditApplyMultiple = mnuEditApplyMultiple;
    c.mnuItemAddItem = mnuItemAddItem;
    c.mnuSubmenuAddSubmenu = mnuSubmenuAddSubmenu;
    c.mnuAddSeparator = mnuAddSeparator;
    c.mnuItemMoveItemUp = mnuItemMoveItemUp;
    c.mnuItemMoveItemDown = mnuItemMoveItemDown;
    c.mnuItemDeleteItem = mnuItemDeleteItem;
    c.mnuSubmenuDeleteSubmenu = mnuSubmenuDeleteSubmenu;
    c.ButtonBar = ButtonBar;
    TreeEditor::Commands = EditCommandSet;

    // These handlers are static and capture this window, so they would outlive it.
    // DisconnectEditor empties them before the window goes.
    TreeEditor::SetIsDirtyHandler = [this] { SetIsDirty(); };
    TreeEditor::UpdateUndoRedoMenusHandler = [] { UndoFeature::UpdateUndoRedoMenus(); };
    TreeEditor::SelectedTabHandler = [this] { return TabStrip1->SelectedTab(); };
    UndoFeature::SetCommands(mnuEditUndo, mnuEditRedo);
    UndoFeature::Window().CreateStylePreviewFile = [this] { CreateStylePreviewFile(); };
    UndoFeature::Window().TabStrip1_TabClick = [this](int& previousTab, int& newTab) {
        TabStrip1_TabClick(previousTab, newTab);
    };

    // Joins two objects with the same name: TreeEditor::tvTreeView() is the shared MenuTree that
    // the editing code works on, and the plain tvTreeView is this window's widget. The events
    // below arrive with the nodes of the former.
    TreeAdapter = new TreeViewAdapter(TreeEditor::tvTreeView(), tvTreeView, this);
    connect(TreeAdapter, &TreeViewAdapter::NodeClick, this, Command::Guard(this, &frmMain::tvTreeView_NodeClick));
    // The handler receives the cancel flag and the label by reference and may change both. The
    // node therefore takes label, not the typed text, and takes it only when the edit was not
    // cancelled. If the handler leaves both alone, the typed text is stored as it is.
    connect(TreeAdapter, &TreeViewAdapter::LabelEdited, this, Command::Guard([this](MenuTreeNode* node, const QString& text) {
        bool cancel = false;
        QString label = text;
        tvTreeView_AfterLabelEdit(cancel, label);
        if (!cancel) node->SetText(label);
    }));
    connect(TreeAdapter, &TreeViewAdapter::KeyUp, this, Command::Guard(this, &frmMain::tvTreeView_KeyUp));
    connect(TreeAdapter, &TreeViewAdapter::MouseDown, this, Command::Guard(this, &frmMain::tvTreeView_MouseDown));
    connect(TreeAdapter, &TreeViewAdapter::MouseUp, this, Command::Guard(this, &frmMain::tvTreeView_MouseUp));
    connect(TreeAdapter, &TreeViewAdapter::ContextMenuKey, this,
            Command::Guard(this, &frmMain::tvTreeView_ContextMenuKey));
    connect(TreeAdapter, &TreeViewAdapter::DblClick, this, Command::Guard(this, &frmMain::tvTreeView_DblClick));
    connect(TreeAdapter, &TreeViewAdapter::Collapse, this, Command::Guard(this, &frmMain::tvTreeView_Collapse));
    connect(TreeAdapter, &TreeViewAdapter::Expand, this, Command::Guard(this, &frmMain::tvTreeView_Expand));
    // These pointers lead into parts, so they have to be reset before parts is deleted, as
    // DisconnectEditor does.
    SetGridEvents(&parts->ItemEvents, &parts->MenuEvents, &parts->SubmenuEvents);

    // ProjectFile gets a pointer to a member of parts and must be given another host, or null,
    // before parts goes.
    ProjectFile::SetHost(&parts->FileHost);

    // ---- commands the frame did not connect
    connect(mnuFileSaveAs, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuFileSaveAs_Click));
    connect(mnuUseSampleItems, &QAction::triggered, this, Command::Guard([this] {
        // The handler inverts the check mark itself.
        {
            // Qt has already flipped the check mark when triggered arrives, so it is flipped back
            // before the handler flips it again. From off: the click makes it on, this line makes
            // it off, and the handler turns it on and saves 1. Without this step the handler would
            // undo the click. The blocker keeps the intermediate change from sending signals.
            const QSignalBlocker block(mnuUseSampleItems);
            mnuUseSampleItems->setChecked(!mnuUseSampleItems->isChecked());
        }
        mnuUseSampleItems_Click();
    }));
    // Creates a new action at the end of the menu, which owns it, and runs the handler through
    // Command::Guard. The action is returned for the callers that keep it to show, hide or enable
    // later.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, void (frmMain::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, Command::Guard(this, handler));
        return a;
    };
    // Built by hand because add can only append. insertAction places it directly before
    // mnuEditApplyMultiple in the Edit menu.
    mnuEditPick = new QAction(QStringLiteral("Pick &all Property Values"), this);
    mnuEditPick->setObjectName(QStringLiteral("mnuEditPick"));
    mnuEdit->insertAction(mnuEditApplyMultiple, mnuEditPick);
    connect(mnuEditPick, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuEditPick_Click));
    mnuStylePickStyle = add(mnuStyle, "mnuStylePickStyle", QStringLiteral("Copy Item Style"),
                            &frmMain::mnuStylePickStyle_Click);
    mnuStyleApplySpecial = add(mnuStyle, "mnuStyleApplySpecial", QStringLiteral("Paste Values to Item Style"),
                               &frmMain::mnuStyleApplySpecial_Click);
    // Both belong to the style list's right-click menu, which shows them while it is open.
    mnuStylePickStyle->setVisible(false);
    mnuStyleApplySpecial->setVisible(false);

    // ---- the tree's popup menus
    auto popup = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    // Counterpart of add for an action that already exists in the command set. QMenu does not take
    // ownership of an action passed in this way, so the command set can go on changing its state.
    auto put = [this](QMenu* menu, QAction* a, void (frmMain::*handler)()) {
        menu->addAction(a);
        connect(a, &QAction::triggered, this, Command::Guard(this, handler));
    };
    mnuMenuPopup = popup("mnuMenuPopup");
    add(mnuMenuPopup, "mnuMenuPopupPickStyle", QStringLiteral("Copy Group"), &frmMain::mnuMenuPopupPickStyle_Click);
    put(mnuMenuPopup, c.mnuMenuPopupApplyMultiple, &frmMain::mnuMenuPopupApplyMultiple_Click);
    add(mnuMenuPopup, "mnuMenuPopupPositionMenu", QStringLiteral("Position Main Menu"),
        &frmMain::mnuMenuPopupPositionMenu_Click);

    mnuSubmenuPopup = popup("mnuSubmenuPopup");
    add(mnuSubmenuPopup, "mnuSubmenuPopupCut", QStringLiteral("Cut Group"), &frmMain::mnuSubmenuPopupCut_Click);
    add(mnuSubmenuPopup, "mnuSubmenuPopupCopy", QStringLiteral("Copy Group"), &frmMain::mnuSubmenuPopupCopy_Click);
    put(mnuSubmenuPopup, c.mnuSubmenuPopupApplyMultiple, &frmMain::mnuSubmenuPopupApplyMultiple_Click);
    add(mnuSubmenuPopup, "mnuSubmenuPopupAddItem", QStringLiteral("Add Item"), &frmMain::mnuSubmenuPopupAddItem_Click);
    add(mnuSubmenuPopup, "mnuSubmenuPopupDeleteSubmenu", QStringLiteral("Delete Entire Submenu Group"),
        &frmMain::mnuSubmenuPopupDeleteSubmenu_Click);

    mnuItemPopup = popup("mnuItemPopup");
    // Two submenus of the item popup carry the caption Group Actions: this one offers Position
    // Main Menu, the other one Cut and Delete. Shown together they could not be told apart.
    mnuMenuActions = mnuItemPopup->addMenu(QStringLiteral("Group Actions"));
    mnuMenuActions->setObjectName(QStringLiteral("mnuMenuActions"));
    add(mnuMenuActions, "mnuMenuActionsPick", QStringLiteral("Copy Group"), &frmMain::mnuMenuActionsPick_Click);
    mnuMenuActionsApplyMultiple = add(mnuMenuActions, "mnuMenuActionsApplyMultiple",
                                      QStringLiteral("Paste Values to Group"),
                                      &frmMain::mnuMenuActionsApplyMultiple_Click);
    add(mnuMenuActions, "mnuMenuActionsPositionMenu", QStringLiteral("Position Main Menu"),
        &frmMain::mnuMenuActionsPositionMenu_Click);
    mnuSubmenuActions = mnuItemPopup->addMenu(QStringLiteral("Group Actions"));
    mnuSubmenuActions->setObjectName(QStringLiteral("mnuSubmenuActions"));
    add(mnuSubmenuActions, "mnuSubActionsCut", QStringLiteral("Cut Group"), &frmMain::mnuSubActionsCut_Click);
    add(mnuSubmenuActions, "mnuSubActionsCopy", QStringLiteral("Copy Group"), &frmMain::mnuSubActionsCopy_Click);
    mnuSubActionsApplyMultiple = add(mnuSubmenuActions, "mnuSubActionsApplyMultiple",
                                     QStringLiteral("Paste Values to Group"),
                                     &frmMain::mnuSubActionsApplyMultiple_Click);
    add(mnuSubmenuActions, "mnuSubActionsDelete", QStringLiteral("Delete Entire Submenu Group"),
        &frmMain::mnuSubActionsDelete_Click);
    mnuSubActionsSep0 = mnuItemPopup->addSeparator();
    mnuSubActionsSep0->setObjectName(QStringLiteral("mnuSubActionsSep0"));
    add(mnuItemPopup, "mnuItemPopupAddItem", QStringLiteral("Add Item"), &frmMain::mnuItemPopupAddItem_Click);
    add(mnuItemPopup, "mnuItemPopupAddSubmenu", QStringLiteral("Add Submenu Group to Item"),
        &frmMain::mnuItemPopupAddSubmenu_Click);
    // Add Separator is the Item menu's command.
    QAction* separator = mnuItemPopup->addAction(QStringLiteral("Add Separator"));
    separator->setObjectName(QStringLiteral("mnuItemPopupSeparator"));
    // Forwards to the Item menu's action instead of calling a handler, so both entries run the
    // same command and whatever is connected to it.
    connect(separator, &QAction::triggered, mnuAddSeparator, &QAction::trigger);
    mnuItemPopup->addSeparator();
    add(mnuItemPopup, "mnuItemPopupCut", QStringLiteral("Cut Item"), &frmMain::mnuItemPopupCut_Click);
    add(mnuItemPopup, "mnuItemPopupCopy", QStringLiteral("Copy Item"), &frmMain::mnuItemPopupCopy_Click);
    put(mnuItemPopup, c.mnuItemPopupPaste, &frmMain::mnuItemPopupPaste_Click);
    put(mnuItemPopup, c.mnuItemPopupApplyMultiple, &frmMain::mnuItemPopupApplyMultiple_Click);
    mnuItemPopup->addSeparator();
    put(mnuItemPopup, c.mnuItemPopupMoveItemUp, &frmMain::mnuItemPopupMoveItemUp_Click);
    put(mnuItemPopup, c.mnuItemPopupMoveItemDown, &frmMain::mnuItemPopupMoveItemDown_Click);
    put(mnuItemPopup, c.mnuItemPopupDeleteItem, &frmMain::mnuItemPopupDeleteItem_Click);
    // Comes last because both Group Actions submenus and their separator have to exist by now.
    HideGroupActionMenus();
}

// Undoes the registrations of ConnectEditor. Each group is cleared only if it still belongs to
// this window, so hooks that another window has set in the meantime stay in place. A second call
// finds no parts and does nothing.
void frmMain::DisconnectEditor() {
    EditorParts* parts = partsOf(this);
    if (!parts) return;
    if (TreeEditor::Commands == EditCommandSet) {
        TreeEditor::Commands = nullptr;
        TreeEditor::SetIsDirtyHandler = {};
        TreeEditor::UpdateUndoRedoMenusHandler = {};
        TreeEditor::SelectedTabHandler = {};
        UndoFeature::Window().CreateStylePreviewFile = {};
        UndoFeature::Window().TabStrip1_TabClick = {};
        UndoFeature::SetCommands(nullptr, nullptr);
    }
    // The addresses are compared, so a host that has since been replaced is left alone.
    if (&ProjectFile::Host() == &parts->FileHost) ProjectFile::SetHost(nullptr);
    if (TreeEditor::prctlMenu == static_cast<IMenuGridControl*>(prctlMenu)) {
        // The project's records are bound to this window's grids: the project
        // goes with the window.
        TreeEditor::SetGrids(nullptr, nullptr, nullptr);
        // The trees, the copied and picked records, the element collection and the undo history
        // are static and would otherwise remain after the window. They are emptied together, since
        // a tree node and its record belong to the same key.
        TreeEditor::tvTreeView().Clear();
        TreeEditor::tvCopyTree().Clear();
        TreeEditor::tvMoveCopyTree().Clear();
        TreeEditor::CopiedObjects.Clear();
        TreeEditor::PickedItem.reset();
        TreeEditor::PickedGroup.reset();
        TreeEditor::PickedMenu.reset();
        TreeEditor::PickedKey.clear();
        Constants::ElementColl.Clear();
        Constants::CurrentNode.clear();
        UndoFeature::ResetUndoRedo();
    }
    // Deleting the adapter ends its signal connections, and the grid events are detached before
    // parts, which holds them, is deleted. Deleting parts earlier would leave SetGridEvents'
    // pointers dangling.
    delete TreeAdapter;
    TreeAdapter = nullptr;
    SetGridEvents(nullptr, nullptr, nullptr);
    delete parts;
}

// ---------------------------------------------------------------- the frame's calls into the editor
void frmMain::SelectNode(const QString& key) { TreeEditor::SelectNode(key); }

void frmMain::CreateDefaultMenu() { TreeEditor::CreateDefaultMenu(); }

void frmMain::UpdateUndoRedoMenus() { UndoFeature::UpdateUndoRedoMenus(); }

// The clicked node is ignored: the tree's own selected item decides what is opened for editing.
void frmMain::tvTreeView_NodeClick(MenuTreeNode* /*node*/) {
    MenuTree& tree = TreeEditor::tvTreeView();
    // The host's menu is edited through its main menu only.
    if (Constants::FPMode) {
        // Puts the selection back on the first node, whatever was clicked, and returns without
        // calling SelectNode.
        tree.SetSelectedItem(tree.First());
        return;
    }
    TreeEditor::SelectNode(tree.SelectedItem());
}
