#pragma once
// The tree editor's document side: the menu tree tvTreeView and the records
// in Constants::ElementColl kept in step under one key scheme, the records a
// new node gets, the workers that add, delete, copy and paste subtrees with
// their records, and the group names.  The style previews' sample menu lives
// here too, in its own tree.
//
// Keys: "M" (the main menu), "S" (a submenu group) or "I" (an item) followed
// by the decimal number of NextKeyNumber when the node was made; one counter
// serves all three kinds and a number is never given twice while a project
// is open.  The tree's shape: the main menu at the top, items below it, an
// item with no child or with exactly one child, its submenu group, whose
// children are items again.  A tree's node collection keeps the order in
// which the nodes were made; the compiler walks it.
//
// Nothing here selects a node or shows a grid: the workers report what they
// made, and the windows' editor (editor/MenuEditor.h) makes it current and
// shows it.  The workers record no undo step; their callers do.
#include "model/MenuTree.h"
#include "model/RecordColl.h"
#include "project/Project.h"

#include <QSet>
#include <QString>
#include <memory>

class GroupRecord;
class ItemObj;
class MenuObj;
class SubmenuObj;

namespace TreeEditor {

// ================================================================ trees
// The open project's menu tree: its first node is the main menu "M0".
MenuTree& tvTreeView();
// The hidden tree of the style previews' sample menu.
MenuTree& StyleTvTreeView();

// Builds the style previews' sample menu: StylePreviewColl and
// StyleTvTreeView are emptied, then a new main menu "M0" (at the window's
// top-left corner, its header text on its node) and the items "I1", "I2",
// "I3" (texts "Item1", "Item2", "Item3" in every state; only "I2" marked as
// opening a submenu, with no group behind it) are added to both.
void CreateDefaultMenu();

// ================================================================ new records
// A new main menu record with its default values and style name.
std::shared_ptr<MenuObj> NewMainMenuRecord();
// A new group record for an item below current (the current node), its
// style that of the first submenu hanging from an item of the same group;
// while a new menu is built it takes the main menu's style values instead.
std::shared_ptr<SubmenuObj> NewSubmenuRecord(const MenuTreeNode* current, bool buildingNewMenu);
// A new item record whose style follows current (the current node); while a
// new menu is built it takes no style values.
std::shared_ptr<ItemObj> NewItemRecord(const MenuTreeNode* current, bool buildingNewMenu);

// ================================================================ deleting
// Removes node and everything below it, with their records, deepest first;
// the caller chooses the next current node.
void DeleteNodeBranch(MenuTreeNode* node);

// ================================================================ subtrees
// Copies node's subtree (keys, texts, images) into a hidden tree, at its top
// when parent is nullptr, else below the node of parent's key; with records,
// clones of the subtree's records go into it keyed by the keys they were
// copied from.
void CopyBranch(const MenuTreeNode* node, const MenuTreeNode* parent, MenuTree& into, RecordColl* records);
// Re-creates the subtree of source (a node of a hidden tree) below or beside
// target (TreeRelation relationship for its top, children below their new
// parents) with new keys and clones of the copied records; a pasted group
// gets a new group name.
void PasteBranch(MenuTreeNode* target, int relationship, const MenuTreeNode* source, const RecordColl& copied);
// Re-creates the subtree of source relative to relative with the same keys,
// texts and images, expanded; returns its top node.
MenuTreeNode* RestoreBranch(MenuTreeNode* relative, const MenuTreeNode* source, int relationship);

// ================================================================ group names
// "gr" and the first number from GroupNameCounter up that no main menu or
// group of tvTreeView uses as its group name.  The counter is left at that
// number, so two calls without using the name give the same name.
QString GetUniqueGroupName();
// The same for any tree with its records and counter.
QString GetUniqueGroupName(const MenuTree& tree, const RecordColl& records, qint32& counter);

// The group names the main menu and the groups of a tree use, gathered in
// one walk: a run of new groups is named without a walk for each.  It knows
// only the names it found and those it is given.
class GroupNames {
public:
    GroupNames(const MenuTree& tree, const RecordColl& records);
    bool Contains(const QString& name) const { return used_.contains(name); }
    // What GetUniqueGroupName gives (the counter left at its number).
    QString Unused(qint32& counter) const;
    // The same, noted as used by the group about to be added.
    QString Take(qint32& counter);
    void Add(const QString& name) { used_.insert(name); }

private:
    QSet<QString> used_;
};
// True when the main menu or a group of tvTreeView has that group name
// (case counts).
bool IsGroupNameUsed(const QString& name);
bool IsGroupNameUsed(const MenuTree& tree, const RecordColl& records, const QString& name);

// The text of a group's node: its header text, " {", its group name and "}".
QString GroupNodeText(const GroupRecord& group);
// The text of an item's node: its three state texts, the one text when all
// three are equal, else the three joined by " - ".
QString ItemNodeText(const ItemObj& item);

// ---- the workers' building blocks, here and in the windows' editor
namespace Detail {
// A new key of that letter; raises NextKeyNumber.
QString NewKey(QChar letter);
// The document's half of the add workers, without the current node or a
// view: a new item record styled after current (the current node, as
// NewItemRecord), under a new key, its node placed relative to relative
// (TreeRelation) with the record's text; a new group record on an item,
// styled after current (NewSubmenuRecord), named groupName, its node the
// item's child.
struct AddedItem {
    std::shared_ptr<ItemObj> Record;
    MenuTreeNode* Node;
};
struct AddedGroup {
    std::shared_ptr<SubmenuObj> Record;
    MenuTreeNode* Node;
};
AddedItem AddItemRecord(MenuTreeNode* relative, int relationship, const MenuTreeNode* current, bool buildingNewMenu);
AddedGroup AddSubmenuRecord(MenuTreeNode* item, const MenuTreeNode* current, bool buildingNewMenu,
                            const QString& groupName);
// Adds the record and then its node; a failing node add takes the record out again.
MenuTreeNode* AddNodeWithRecord(MenuTreeNode* relative, int relationship, const QString& key, const QString& text,
                                const QString& image, const RecordPtr& record);
// Copies the style values of the named style (MyStylesColl) into record; a
// name the styles lack is first replaced by the fallback (a permanent style).
void TakeStyleValues(RecordObj& record, QString& style, const QString& fallback);
} // namespace Detail

} // namespace TreeEditor
