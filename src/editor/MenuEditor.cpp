// The windows' tree editor: the current node and how it is shown, the grids
// that follow it, the add workers and the structure clipboard around the
// document's operations.
#include "editor/MenuEditor.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "editor/UndoFeature.h"
#include "editor/MainGrids.h"
#include "editor/RecordGridBinding.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

using namespace APIsConstants;

// The editor's storage.  Its address is known when the library is loaded,
// so the names below are bound to its parts before any code runs; the
// editor itself is made on the first call of Editor() (at the latest while
// this file's variables are initialised), becomes the document's view, and
// lives until the process ends.
union Storage {
    // A union runs no member constructor by itself, and one with a member like MenuEditor needs
    // its constructor and destructor written out. Both stay empty: Editor comes to life only
    // through the placement new in Editor(), and nothing destroys it at exit, so code that runs
    // late in the shutdown can still use it.
    Storage() {}
    ~Storage() {}
    MenuEditor Editor;
};
Storage storage;

} // namespace

namespace TreeEditor {
// The static pointer is initialised once, on whichever call comes first, and later calls return
// the same object.
MenuEditor& Editor() {
    static MenuEditor* const editor = [] {
        // The editor has to be built in this very storage: the references further down are bound
        // to the addresses of storage.Editor's members, and an editor made anywhere else would not
        // be the one they name.
        return new (&storage.Editor) MenuEditor;
    }();
    return *editor;
}

void SelectNode(MenuTreeNode* node) { Editor().SelectNode(node); }
// Find returns nullptr for an empty or unknown key, and the member then only commits the grids.
void SelectNode(const QString& key) { Editor().SelectNode(tvTreeView().Find(key)); }
void SetIsDirty() { Editor().SetIsDirty(); }
void CommitPropertyEdits() { Editor().CommitPropertyEdits(); }
} // namespace TreeEditor

namespace {
// Its initialisation calls Editor(), so the editor exists once this file's variables are
// initialised, even if no one has asked for it. The order between source files is not fixed, so an
// initialiser elsewhere that uses one of the names below has to call Editor() first.
[[maybe_unused]] const MenuEditor& madeAtLoad = TreeEditor::Editor();
} // namespace

// ---------------------------------------------------------------- the names of its parts
constinit QString& Constants::CurrentNode = storage.Editor.CurrentNodeKey;
// constinit makes the build fail if a binding ever needs code at run time. The references are
// therefore bound from the start, but what they refer to has values only after the editor is
// constructed.
constinit IMenuGridControl*& TreeEditor::prctlMenu = storage.Editor.prctlMenu;
constinit ISubmenuGridControl*& TreeEditor::prctlSubmenu = storage.Editor.prctlSubmenu;
constinit IItemGridControl*& TreeEditor::prctlItem = storage.Editor.prctlItem;
constinit EditCommands*& TreeEditor::Commands = storage.Editor.Commands;
constinit std::function<void()>& TreeEditor::SetIsDirtyHandler = storage.Editor.SetIsDirtyHandler;
constinit std::function<void()>& TreeEditor::UpdateUndoRedoMenusHandler = storage.Editor.UpdateUndoRedoMenusHandler;
constinit std::function<int()>& TreeEditor::SelectedTabHandler = storage.Editor.SelectedTabHandler;
constinit bool& TreeEditor::BuildingNewMenu = storage.Editor.BuildingNewMenu;
constinit bool& TreeEditor::AddFirstItemToSubmenu = storage.Editor.AddFirstItemToSubmenu;
constinit QString& TreeEditor::LastClickedKey = storage.Editor.LastClickedKey;
constinit RecordColl& TreeEditor::CopiedObjects = storage.Editor.CopiedObjects;
constinit RecordPtr& TreeEditor::PickedItem = storage.Editor.PickedItem;
constinit RecordPtr& TreeEditor::PickedGroup = storage.Editor.PickedGroup;
constinit RecordPtr& TreeEditor::PickedMenu = storage.Editor.PickedMenu;
constinit QString& TreeEditor::PickedKey = storage.Editor.PickedKey;

// ---------------------------------------------------------------- the window's parts
void MenuEditor::SetGrids(IMenuGridControl* menu, ISubmenuGridControl* submenu, IItemGridControl* item) {
    // The pointers are kept for showing, hiding and committing; the registrations below hand the
    // same objects to the binding that carries records to the grids. Both sets must change
    // together, or a record would be filled into a grid that is not the one shown.
    prctlMenu = menu;
    prctlSubmenu = submenu;
    prctlItem = item;
    RecordGridBinding::SetGroupGrid(RecordGrid::Menu, menu);
    RecordGridBinding::SetGroupGrid(RecordGrid::Submenu, submenu);
    RecordGridBinding::SetItemGrid(RecordGrid::Item, item);
}

void MenuEditor::SetIsDirty() {
    // A handler replaces the flag, it does not add to it: with one installed, Constants::IsDirty
    // is not touched here and setting it is up to the handler.
    if (SetIsDirtyHandler)
        SetIsDirtyHandler();
    else
        Constants::IsDirty = true;
}

void MenuEditor::UpdateUndoRedoMenus() {
    if (UpdateUndoRedoMenusHandler) UpdateUndoRedoMenusHandler();
    else UndoFeature::UpdateUndoRedoMenus();
}

int MenuEditor::SelectedTab() const { return SelectedTabHandler ? SelectedTabHandler() : 1; }

void MenuEditor::CommitPropertyEdits() {
    // All three grids are asked, visible or not, since LeaveCell does nothing where no cell is
    // being edited. The pointers are null until SetGrids is called.
    if (prctlMenu) prctlMenu->LeaveCell();
    if (prctlSubmenu) prctlSubmenu->LeaveCell();
    if (prctlItem) prctlItem->LeaveCell();
}

// ---------------------------------------------------------------- how the current node is shown
void MenuEditor::SetWindowColours(MenuTreeNode* node) {
    // SelectNode passes CurrentNode() straight in, which is nullptr before the first selection and
    // after the current node was removed from the tree.
    if (!node) return;
    const QPalette palette = QGuiApplication::palette();
    node->SetBackColor(palette.color(QPalette::Base));
    node->SetForeColor(palette.color(QPalette::Text));
}

void MenuEditor::SetHighlightColours(MenuTreeNode* node) {
    // Unlike SetWindowColours this takes no nullptr; SelectNode has checked the node before it
    // calls.
    const QPalette palette = QGuiApplication::palette();
    node->SetBackColor(palette.color(QPalette::Highlight));
    node->SetForeColor(palette.color(QPalette::HighlightedText));
}

void MenuEditor::HideGrids() {
    if (prctlItem) prctlItem->SetVisible(false);
    if (prctlMenu) prctlMenu->SetVisible(false);
    if (prctlSubmenu) prctlSubmenu->SetVisible(false);
}

void MenuEditor::ShowGridOf(const QString& key) {
    // The first letter of the key decides: M, S or I. Any other key, or a grid that was not given,
    // shows nothing. The other grids are not hidden here, so callers run HideGrids first.
    IGridControl* grid = nullptr;
    if (key.startsWith(u'M')) grid = prctlMenu;
    else if (key.startsWith(u'S')) grid = prctlSubmenu;
    else if (key.startsWith(u'I')) grid = prctlItem;
    if (grid) grid->SetVisible(true);
}

// ---------------------------------------------------------------- current node
MenuTreeNode* MenuEditor::CurrentNode() const { return TreeEditor::tvTreeView().Find(CurrentNodeKey); }

void MenuEditor::SelectNode(MenuTreeNode* node) {
    // The commit comes first, while the old node is still current, so that a value being typed
    // goes to the record it was typed for. It also precedes the test for nullptr, which is why a
    // call without a node still commits. An error here does not stop the selection.
    SkipOnError([&] { CommitPropertyEdits(); });
    if (!node || node->Key().isEmpty()) return;
    SkipOnError([&] { HideGrids(); });
    // The old node is found through CurrentNodeKey, so its colours are reset before the key is
    // overwritten. Selecting the current node again resets it and then highlights it once more.
    SetWindowColours(CurrentNode());
    // Set before the tree's selection changes, so that whoever is told of SelectionChanged already
    // reads the new key.
    CurrentNodeKey = node->Key();
    SkipOnError([&] { TreeEditor::tvTreeView().SetSelectedItem(node); });
    SetHighlightColours(node);

    const QString key = node->Key();
    // A missing record raises an error that is skipped: the node still becomes current and its
    // grid is still shown, with whatever it held before.
    auto fill = [&] { SkipOnError([&] { RecordGridBinding::Put(*Constants::ElementColl.Item(key)); }); };
    QString kind;
    switch (key.at(0).unicode()) {
    case u'I':
        if (!BuildingNewMenu) fill();
        kind = QStringLiteral("item");
        break;
    case u'M':
        fill();  // the main menu's grid is filled while a new menu is built too
        kind = QStringLiteral("menu");
        break;
    case u'S':
        if (!BuildingNewMenu) fill();
        kind = QStringLiteral("submenu");
        break;
    default:
        // A key of another kind leaves its node current and highlighted, with all grids hidden and
        // the command states as they were.
        return;
    }
    // Shown only after the fill, so the grid does not appear with the previous record's values.
    SkipOnError([&] { ShowGridOf(key); });
    SkipOnError([&] { UpdateEditCommands(kind); });
}

void MenuEditor::RefreshEditCommands() {
    // With no current node the key is empty, none of the tests match and the command states stay
    // as they are.
    const QString key = CurrentNodeKey;
    if (key.startsWith(u'M')) UpdateEditCommands(QStringLiteral("menu"));
    else if (key.startsWith(u'S')) UpdateEditCommands(QStringLiteral("submenu"));
    else if (key.startsWith(u'I')) UpdateEditCommands(QStringLiteral("item"));
}

namespace TreeEditor {
using namespace Detail;

void SynchronizePropertyControlWithTree() {
    // The grids are hidden before anything can fail, so after an error no grid shows values of a
    // node that is not current.
    HideGrids();
    MenuTreeNode* selected = tvTreeView().SelectedItem();
    if (!selected) RaiseError(ErrNo::ObjectRequired);
    Constants::CurrentNode = selected->Key();
    RecordGridBinding::Put(*Constants::ElementColl.Item(selected->Key()));
    ShowGridOf(selected->Key());
}

// ---------------------------------------------------------------- adding
std::shared_ptr<MenuObj> AddMainMenuNode() {
    CommitPropertyEdits();
    auto menu = NewMainMenuRecord();
    // Names the grid the record belongs to; it is set before the record is put into the grid.
    menu->RefObj = RecordGrid::Menu;
    if (prctlMenu) RecordGridBinding::Put(*menu);

    const QString key = NewKey(u'M');
    menu->GroupName = GetUniqueGroupName();
    // Without a relative node the menu becomes a root of the tree, after any roots already there.
    MenuTreeNode* node = AddNodeWithRecord(nullptr, TreeRelation::tvwLast, key, GroupNodeText(*menu),
                                           QStringLiteral("mainmenu"), menu);
    SetWindowColours(node);
    Constants::CurrentNode = key;
    // The node is selected directly and not through SelectNode, so it keeps the window colours and
    // this worker does not set the command states.
    tvTreeView().SetSelectedItem(node);
    node->EnsureVisible();

    HideGrids();
    ShowGridOf(key);
    SetIsDirty();
    return menu;
}

std::shared_ptr<SubmenuObj> AddSubmenuNode(const QString& itemKey) {
    if (!itemKey.startsWith(u'I')) {
        ShowMessageBox(QStringLiteral("A submenu can descend only from an item, not from a menu or another submenu."),
                       vbExclamation, QStringLiteral("Cannot create submenu"));
        return nullptr;
    }
    // Raises an error when the tree has no node of that key; only the wrong kind of key and an
    // existing submenu are answered with a message.
    MenuTreeNode* item = tvTreeView().Item(itemKey);
    if (item->Children() > 0) {
        ShowMessageBox(QStringLiteral("You cannot create a submenu on an item that already has a submenu."),
                       vbExclamation, QStringLiteral("Submenu already exists"));
        return nullptr;
    }

    CommitPropertyEdits();
    // Fetched before the new record exists, because it is handed on as the node current until now
    // and its colours are reset below.
    MenuTreeNode* current = CurrentNode();
    const auto [group, node] = AddSubmenuRecord(item, current, BuildingNewMenu, GetUniqueGroupName());
    const QString key = node->Key();
    // SelectNode cannot do this here: the next line already moves the current key to the new node,
    // so SelectNode would find the new node as the old one and leave the former one highlighted.
    SetWindowColours(current);
    Constants::CurrentNode = key;
    node->EnsureVisible();
    SelectNode(node);
    LastClickedKey = key;
    SetIsDirty();

    // The item becomes current in its turn. After this call CurrentNode and LastClickedKey
    // therefore name the first item, while the function still returns the group.
    if (AddFirstItemToSubmenu) AddItemNode(key);
    return group;
}

std::shared_ptr<ItemObj> AddItemNode(const QString& nodeKey) {
    CommitPropertyEdits();
    MenuTreeNode* relative = tvTreeView().Item(nodeKey);
    if (prctlItem) prctlItem->SetVisible(false);
    MenuTreeNode* current = CurrentNode();
    // On an item the new one follows as its next sibling; on a group or the main menu it becomes
    // the last child.
    const int relationship = nodeKey.startsWith(u'I') ? TreeRelation::tvwNext : TreeRelation::tvwChild;
    const auto [item, node] = AddItemRecord(relative, relationship, current, BuildingNewMenu);
    const QString key = node->Key();
    // Reset by hand for the same reason as in AddSubmenuNode: the current key changes before
    // SelectNode runs.
    SetWindowColours(current);
    Constants::CurrentNode = key;
    node->EnsureVisible();
    SelectNode(node);
    LastClickedKey = key;
    SetIsDirty();
    RefreshEditCommands();
    return item;
}

// ---------------------------------------------------------------- clipboard and moves
void CopyNodeBranch(MenuTreeNode* node, MenuTreeNode* parent) {
    if (!node) RaiseError(ErrNo::ObjectRequired);
    if (node->Key().startsWith(u'M')) {
        ShowMessageBox(QStringLiteral("You cannot cut or copy the entire menu."), vbExclamation,
                       QStringLiteral("Cannot copy"));
        return;
    }
    // Only a top call empties the clipboard. With a parent given, the branch is added to what is
    // already copied. Tree and records are cleared together, as the records are found by the keys
    // of the copied nodes.
    if (!parent) {
        tvCopyTree().Clear();
        CopiedObjects.Clear();
    }
    CopyBranch(node, parent, tvCopyTree(), &CopiedObjects);
}

void PasteNodeBranch(MenuTreeNode* target, MenuTreeNode* source) {
    // An empty clipboard ends the call quietly, even before the target is checked.
    if (tvCopyTree().Count() == 0) return;
    if (!target) RaiseError(ErrNo::ObjectRequired);
    int relationship = TreeRelation::tvwChild;
    // The refusals and the choice of place apply only when no source is given. With a source the
    // branch goes below the target without these tests.
    if (!source) {
        const QString copied = tvCopyTree().First()->Key();
        const QString targetKey = target->Key();
        const bool group = copied.startsWith(u'S');
        if (group && (targetKey.startsWith(u'S') || targetKey.startsWith(u'M'))) {
            ShowMessageBox(QStringLiteral("You cannot paste a submenu on the Main Menu or on another submenu.") +
                               u'\r' + QStringLiteral("Submenus are linked to items."),
                           vbExclamation, QStringLiteral("Cannot paste submenu"));
            return;
        }
        if (group && targetKey.startsWith(u'I') && target->Children() > 0) {
            ShowMessageBox(QStringLiteral("You cannot paste a submenu on an item that already has a submenu."),
                           vbExclamation, QStringLiteral("Cannot paste submenu"));
            return;
        }
        // Items pasted on an item come right after it; anything else goes below the target.
        if (targetKey.startsWith(u'I') && !group) relationship = TreeRelation::tvwNext;
        // By now a copied item has tvwNext on an item and tvwChild on a group or menu; a copied
        // group can only have reached here with tvwChild on an item without children.
        source = tvCopyTree().First();
    }
    PasteBranch(target, relationship, source, CopiedObjects);
}

void CopyBranchToMoveTree(MenuTreeNode* node, MenuTreeNode* parent) {
    if (!node) RaiseError(ErrNo::ObjectRequired);
    if (!parent) tvMoveCopyTree().Clear();
    // No collection is passed, so only nodes are copied; the records stay in ElementColl under the
    // same keys, which RestoreBranchFromMoveTree uses again.
    CopyBranch(node, parent, tvMoveCopyTree(), nullptr);
}

MenuTreeNode* RestoreBranchFromMoveTree(MenuTreeNode* relative, MenuTreeNode* source, int relationship) {
    if (!source) source = tvMoveCopyTree().First();
    if (!source) RaiseError(ErrNo::ObjectRequired);
    MenuTreeNode* top = RestoreBranch(relative, source, relationship);
    SetIsDirty();
    return top;
}

} // namespace TreeEditor

// ---------------------------------------------------------------- the routines by their names
namespace TreeEditor {
// Goes through Editor() and so makes the editor if needed, unlike the references above, which rely
// on it being there.
MenuTree& tvCopyTree() { return Editor().CopyTree; }
MenuTree& tvMoveCopyTree() { return Editor().MoveCopyTree; }

void SetGrids(IMenuGridControl* menu, ISubmenuGridControl* submenu, IItemGridControl* item) {
    Editor().SetGrids(menu, submenu, item);
}
MenuTreeNode* CurrentNode() { return Editor().CurrentNode(); }
void UpdateUndoRedoMenus() { Editor().UpdateUndoRedoMenus(); }
void UpdateEditCommands(const QString& kind) { Editor().UpdateEditCommands(kind); }
void RefreshEditCommands() { Editor().RefreshEditCommands(); }

namespace Detail {
void SetWindowColours(MenuTreeNode* node) { MenuEditor::SetWindowColours(node); }
void HideGrids() { Editor().HideGrids(); }
void ShowGridOf(const QString& key) { Editor().ShowGridOf(key); }
} // namespace Detail
} // namespace TreeEditor
