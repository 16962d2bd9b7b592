#pragma once
// The main window's tree editor: the menu tree tvTreeView and the records in
// Constants::ElementColl kept in step under one key scheme, the current node
// and the property grid that shows it, the workers that add and delete nodes,
// copy, paste and move subtrees, and the states of the editing commands.
// The style previews' sample menu lives here too, in its own tree.
//
// Keys: "M" (the main menu), "S" (a submenu group) or "I" (an item) followed
// by the decimal number of NextKeyNumber when the node was made; one counter
// serves all three kinds and a number is never given twice while a project
// is open.  The tree's shape: the main menu at the top, items below it, an
// item with no child or with exactly one child, its submenu group, whose
// children are items again.  A tree's node collection keeps the order in
// which the nodes were made; the compiler walks it.
//
// The editor has no widgets of its own.  The main window gives it its three
// property grids, its editing commands and a few handlers (marking the
// project changed, the Undo and Redo states, the view tab in front) and shows
// tvTreeView through a TreeViewAdapter.  Constants::CurrentNode holds the key
// of the current node.  The workers record no undo step; their callers do.
#include "editor/MenuTree.h"
#include "model/RecordColl.h"

#include <QString>
#include <functional>
#include <memory>

class EditCommands;
class GroupRecord;
class IItemGridControl;
class IMenuGridControl;
class ISubmenuGridControl;
class ItemObj;
class MenuObj;
class SubmenuObj;

namespace TreeEditor {

// ================================================================ trees
// The main window's menu tree: its first node is the main menu "M0".
MenuTree& tvTreeView();
// The hidden tree of the style previews' sample menu.
MenuTree& StyleTvTreeView();
// The structure clipboard: the copied subtree (empty: nothing copied yet).
MenuTree& tvCopyTree();
// The subtree being moved.
MenuTree& tvMoveCopyTree();

// Builds the style previews' sample menu: StylePreviewColl and
// StyleTvTreeView are emptied, then a new main menu "M0" (at the window's
// top-left corner, its header text on its node) and the items "I1", "I2",
// "I3" (texts "Item1", "Item2", "Item3" in every state; only "I2" marked as
// opening a submenu, with no group behind it) are added to both.
void CreateDefaultMenu();

// ================================================================ the window's parts
// The three property grids; new records are bound to them.  SetGrids also
// registers prctlMenu as the main window's main menu grid.
extern IMenuGridControl* prctlMenu;
extern ISubmenuGridControl* prctlSubmenu;
extern IItemGridControl* prctlItem;
void SetGrids(IMenuGridControl* menu, ISubmenuGridControl* submenu, IItemGridControl* item);
// The commands UpdateEditCommands sets; nullptr: none.
extern EditCommands* Commands;
// Marks the project changed (empty: sets Constants::IsDirty).
extern std::function<void()> SetIsDirtyHandler;
// Sets the Undo and Redo commands' states (empty: the undo history's
// UpdateUndoRedoMenus).
extern std::function<void()> UpdateUndoRedoMenusHandler;
// The view tab in front: 1 the menu tree, another value the style editor
// (empty: 1).
extern std::function<int()> SelectedTabHandler;

// ================================================================ the editor's state
// Number of the next new key; 0 when the main window loads and when File New
// starts.  A project reader raises it past every key it reads.  32-bit: a
// long-lived project goes on past 32767.
extern qint32& NextKeyNumber;
// Set only while File New builds the default tree: grids are not filled
// (except the main menu's) and new records take no style values.
extern bool BuildingNewMenu;
// A new group gets its first item at once (true when the main window loads).
extern bool AddFirstItemToSubmenu;
// Key of the node added or clicked last.
extern QString LastClickedKey;
// Clones of the copied subtree's records, keyed by the keys they were copied
// from; kept across File New and Open.
extern RecordColl CopiedObjects;
// The values picked for Paste Values.
extern RecordPtr PickedItem;
extern RecordPtr PickedGroup;
extern RecordPtr PickedMenu;
extern QString PickedKey;
// The number the next group name is looked for from; File New, Open and the
// navigation import set it to 0.
extern qint32& GroupNameCounter;

// ================================================================ current node and grids
// The node of Constants::CurrentNode, or nullptr.
MenuTreeNode* CurrentNode();
// Makes node the current node: commits the grids, highlights it (the node
// current before gets the window colours), selects it, fills and shows the
// grid of its kind and sets the command states.  With nullptr it only
// commits the grids.  Reports nothing: a failing step is skipped.
void SelectNode(MenuTreeNode* node);
void SelectNode(const QString& key);
// Takes the tree's selected node as the current node, refills its grid from
// its record and shows that grid (colours and commands unchanged).  Raises
// the tree's or the collection's error when there is no such node or record.
void SynchronizePropertyControlWithTree();
// After image changes: refreshes only the image rows of the element being
// edited, in the menu tree's grids or, on the style tab, in the style editor's.
void SynchronizeImagePropertiesWithTree();
// Makes the three grids leave the cell being edited.
void CommitPropertyEdits();
void SetIsDirty();
void UpdateUndoRedoMenus();

// ================================================================ adding and deleting
// Each add worker makes its node current, all but AddMainMenuNode through
// SelectNode, and marks the project changed.  Each finds what it needs (the
// place, the style) before it takes a key, and adds a record and its node
// together: a failure leaves the tree and ElementColl in step.
std::shared_ptr<MenuObj> AddMainMenuNode();
// A new group on the item of that key, with its first item when
// AddFirstItemToSubmenu is set; nullptr (after a message) when the key is
// not an item's or the item has a submenu already.
std::shared_ptr<SubmenuObj> AddSubmenuNode(const QString& itemKey);
// A new item right after the item of that key, or as the last child of the
// group or main menu of that key; its style follows the current node.
std::shared_ptr<ItemObj> AddItemNode(const QString& nodeKey);
// Removes node and everything below it, with their records, deepest first;
// the caller chooses the next current node.
void DeleteNodeBranch(MenuTreeNode* node);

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
// (TreeRelation) with the same keys, expanded; returns its top node.
MenuTreeNode* RestoreBranchFromMoveTree(MenuTreeNode* relative, MenuTreeNode* source, int relationship);

// ================================================================ command states
// Sets the editing commands for kind "item", "submenu" or "menu"; any other
// text sets only the Paste commands.  Ends with the Undo and Redo states.
void UpdateEditCommands(const QString& kind);
// UpdateEditCommands for the kind of the current node.
void RefreshEditCommands();
// What sets the commands: the windows install theirs when they load; the
// document core alone has no commands to set.
void SetEditCommandsUpdater(std::function<void(const QString& kind)> updater);

// ================================================================ group names
// "gr" and the first number from GroupNameCounter up that no main menu or
// group of tvTreeView uses as its group name.  The counter is left at that
// number, so two calls without using the name give the same name.
QString GetUniqueGroupName();
// The same for any tree with its records and counter.
QString GetUniqueGroupName(const MenuTree& tree, const RecordColl& records, qint32& counter);
// True when the main menu or a group of tvTreeView has that group name
// (case counts).
bool IsGroupNameUsed(const QString& name);
bool IsGroupNameUsed(const MenuTree& tree, const RecordColl& records, const QString& name);

// The text of a group's node: its header text, " {", its group name and "}".
QString GroupNodeText(const GroupRecord& group);
// The text of an item's node: its three state texts, the one text when all
// three are equal, else the three joined by " - ".
QString ItemNodeText(const ItemObj& item);

// ---- shared by the editor's own files
namespace Detail {
// A new key of that letter; raises NextKeyNumber.
QString NewKey(QChar letter);
// Adds the record and then its node; a failing node add takes the record out again.
MenuTreeNode* AddNodeWithRecord(MenuTreeNode* relative, int relationship, const QString& key, const QString& text,
                                const QString& image, const RecordPtr& record);
void SetWindowColours(MenuTreeNode* node);
// Hides the three grids / shows the one of a key's kind.
void HideGrids();
void ShowGridOf(const QString& key);
// Copies the style values of the named style (MyStylesColl) into record; a
// name the styles lack is first replaced by the fallback (a permanent style).
void TakeStyleValues(RecordObj& record, QString& style, const QString& fallback);
} // namespace Detail

} // namespace TreeEditor
