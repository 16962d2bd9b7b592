#pragma once
// The main window's tree editor as the windows hold it: the current node and
// how it is shown, the three property grids that follow it, the structure
// clipboard and the picked values, and the hooks to the main window (its
// editing commands, marking the project changed, the Undo and Redo states,
// the view tab in front).  The document's side (the trees, the records, the
// keys and group names, adding and deleting records) is in
// editor/TreeEditor.h of the core; the workers below wrap it with the
// selection and the grids, so that every change of the current node reaches
// the tree view, the grids and the commands.
//
// There is one editor, the MenuEditor object; the names in TreeEditor are its
// parts; it is made when the windows' library is loaded.  The main window
// gives it its grids, commands and
// handlers and shows tvTreeView through a TreeViewAdapter.
// The editor holds the key of the current node (CurrentNodeKey, known to
// the windows by its program-wide name Constants::CurrentNode).  The workers
// record no undo step; their callers do.
#include "editor/TreeEditor.h"

#include <QString>
#include <functional>
#include <memory>

class EditCommands;
class IItemGridControl;
class IMenuGridControl;
class ISubmenuGridControl;

class MenuEditor final {
public:
    // ---- the window's parts
    // The three property grids; new records are bound to them.
    IMenuGridControl* prctlMenu = nullptr;
    ISubmenuGridControl* prctlSubmenu = nullptr;
    IItemGridControl* prctlItem = nullptr;
    // The commands UpdateEditCommands sets; nullptr: none.
    EditCommands* Commands = nullptr;
    // Marks the project changed (empty: sets Constants::IsDirty).
    std::function<void()> SetIsDirtyHandler;
    // Sets the Undo and Redo commands' states (empty: the undo history's
    // UpdateUndoRedoMenus).
    std::function<void()> UpdateUndoRedoMenusHandler;
    // The view tab in front: 1 the menu tree, another value the style editor
    // (empty: 1).
    std::function<int()> SelectedTabHandler;

    // ---- the editor's state
    // Key of the current node (empty: none yet).
    QString CurrentNodeKey;
    // Set only while File New builds the default tree: grids are not filled
    // (except the main menu's) and new records take no style values.
    bool BuildingNewMenu = false;
    // A new group gets its first item at once (true when the main window loads).
    bool AddFirstItemToSubmenu = true;
    // Key of the node added or clicked last.
    QString LastClickedKey;

    // ---- the structure clipboard and the picked values
    // The copied subtree (empty: nothing copied yet) and clones of its
    // records, keyed by the keys they were copied from; kept across File New
    // and Open.
    MenuTree CopyTree;
    RecordColl CopiedObjects;
    // The subtree being moved.
    MenuTree MoveCopyTree;
    // The values picked for Paste Values.
    RecordPtr PickedItem;
    RecordPtr PickedGroup;
    RecordPtr PickedMenu;
    QString PickedKey;

    // Gives the grids, and registers them as the grids the project's records
    // are bound to (prctlMenu also as the main window's main menu grid).
    void SetGrids(IMenuGridControl* menu, ISubmenuGridControl* submenu, IItemGridControl* item);

    // ---- what the windows' commands ask of the editor
    // Makes node the current node: commits the grids, highlights it (the node
    // current before gets the window colours), selects it, fills and shows the
    // grid of its kind and sets the command states.  With nullptr it only
    // commits the grids.  Reports nothing: a failing step is skipped.
    void SelectNode(MenuTreeNode* node);
    // Marks the project changed (SetIsDirtyHandler, or Constants::IsDirty).
    void SetIsDirty();
    // Makes the three grids leave the cell being edited.
    void CommitPropertyEdits();
    // The view tab in front: 1 the menu tree, another value the style editor.
    int SelectedTab() const;

    // The node of CurrentNodeKey, or nullptr.
    MenuTreeNode* CurrentNode() const;
    void UpdateUndoRedoMenus();

    // ---- how the current node is shown
    // Gives a node the window colours, or the highlight colours.
    static void SetWindowColours(MenuTreeNode* node);
    static void SetHighlightColours(MenuTreeNode* node);
    // Hides the three grids / shows the one of a key's kind.
    void HideGrids();
    void ShowGridOf(const QString& key);

    // ---- command states
    // Sets the editing commands for kind "item", "submenu" or "menu"; any
    // other text sets only the Paste commands.  Ends with the Undo and Redo
    // states.
    void UpdateEditCommands(const QString& kind);
    // UpdateEditCommands for the kind of the current node.
    void RefreshEditCommands();
};

namespace Constants {
// The key of the tree's current node: the editor's CurrentNodeKey.
extern QString& CurrentNode;
} // namespace Constants

namespace TreeEditor {

// The editor.
MenuEditor& Editor();

// The editor's calls by their program-wide names.
// Makes node current (nullptr: only commits the grids' edits).
void SelectNode(MenuTreeNode* node);
// The node of that key made current (nullptr when the tree has no such node:
// the grids' edit is only committed).
void SelectNode(const QString& key);
void SetIsDirty();
// Makes the grids leave the cell being edited.
void CommitPropertyEdits();

// Its parts by their names.
extern IMenuGridControl*& prctlMenu;
extern ISubmenuGridControl*& prctlSubmenu;
extern IItemGridControl*& prctlItem;
extern EditCommands*& Commands;
extern std::function<void()>& SetIsDirtyHandler;
extern std::function<void()>& UpdateUndoRedoMenusHandler;
extern std::function<int()>& SelectedTabHandler;
extern bool& BuildingNewMenu;
extern bool& AddFirstItemToSubmenu;
extern QString& LastClickedKey;
extern RecordColl& CopiedObjects;
extern RecordPtr& PickedItem;
extern RecordPtr& PickedGroup;
extern RecordPtr& PickedMenu;
extern QString& PickedKey;

// The structure clipboard: the copied subtree.
MenuTree& tvCopyTree();
// The subtree being moved.
MenuTree& tvMoveCopyTree();

// Its parts' work by the routines' names (see MenuEditor).
void SetGrids(IMenuGridControl* menu, ISubmenuGridControl* submenu, IItemGridControl* item);
MenuTreeNode* CurrentNode();
void UpdateUndoRedoMenus();
void UpdateEditCommands(const QString& kind);
void RefreshEditCommands();

// ================================================================ current node and grids
// Takes the tree's selected node as the current node, refills its grid from
// its record and shows that grid (colours and commands unchanged).  Raises
// the tree's or the collection's error when there is no such node or record.
void SynchronizePropertyControlWithTree();
// After image changes: refreshes only the image rows of the element being
// edited, in the menu tree's grids or, on the style tab, in the style editor's.
void SynchronizeImagePropertiesWithTree();

// ================================================================ adding
// Each add worker makes its node current, all but AddMainMenuNode through
// SelectNode, and marks the project changed.  The document's part finds what
// it needs (the place, the style) before it takes a key, and adds a record
// and its node together: a failure leaves the tree and ElementColl in step.
std::shared_ptr<MenuObj> AddMainMenuNode();
// A new group on the item of that key, with its first item when
// AddFirstItemToSubmenu is set; nullptr (after a message) when the key is
// not an item's or the item has a submenu already.
std::shared_ptr<SubmenuObj> AddSubmenuNode(const QString& itemKey);
// A new item right after the item of that key, or as the last child of the
// group or main menu of that key; its style follows the current node.
std::shared_ptr<ItemObj> AddItemNode(const QString& nodeKey);

// ================================================================ clipboard and moves
// Copies node's subtree into tvCopyTree and clones of its records into
// CopiedObjects (the top call passes no parent).  The main menu is refused
// with a message and the clipboard kept.
void CopyNodeBranch(MenuTreeNode* node, MenuTreeNode* parent = nullptr);
// Re-creates the copied subtree at target with new keys and fresh records:
// items pasted on an item come right after it, anything else becomes the
// target's last children.  A group is refused (with a message) on the main
// menu, on a group and on an item with a submenu.  Leaves the current node alone.
void PasteNodeBranch(MenuTreeNode* target, MenuTreeNode* source = nullptr);
// Copies node's subtree (keys, texts, images; no records) into tvMoveCopyTree.
void CopyBranchToMoveTree(MenuTreeNode* node, MenuTreeNode* parent = nullptr);
// Re-creates the subtree held in tvMoveCopyTree relative to relative
// (TreeRelation) with the same keys, expanded, and marks the project changed;
// returns its top node.
MenuTreeNode* RestoreBranchFromMoveTree(MenuTreeNode* relative, MenuTreeNode* source, int relationship);

namespace Detail {
void SetWindowColours(MenuTreeNode* node);
void HideGrids();
void ShowGridOf(const QString& key);
} // namespace Detail

} // namespace TreeEditor
