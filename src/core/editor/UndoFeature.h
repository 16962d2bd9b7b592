#pragma once
// The edit history of the open project: up to ten undo levels and ten redo
// levels, kept in memory only.  Every editing operation records one level
// (one step): copies of the records and styles it changes, taken before and
// after the change, a copy of the part of the menu tree it touches, the
// step's kind and the caption of the Undo command.  Undo applies the newest
// undo level to the menu tree, Constants::ElementColl and the style store
// and moves it to the redo stack; Redo does the reverse.  The history keeps
// the captions its Undo and Redo commands show; the windows' commands
// (editor/UndoCommands.h) show them and carry the steps out.
//
// Levels are numbered 1 (the newest) to 10 in each stack.  A level's tree is
// a headless keyed tree whose first node is its top node; the node keys say
// what the level's records are:
//   element key ("M0", "S3", "I7")     the element before the step
//   "before" + element key             the element after the step
//   style name                         the style before the step
//   StyleAfterPrefix + style name      the style after the step
// In the level's collection the style before the step is kept under
// StyleBeforePrefix + style name, so that a style named like an element
// ("I5"), or like an element's after-copy ("beforeI5"), keeps its own copy.
//   "ROOT", "STYLEROOT"                top nodes (below "STYLEROOT", a "ROOT"
//                                      carries a style name in its text)
// A level's collection keeps one record per such key, under the same key.
//
// Recording (what every recorder does, in this order):
//   1. open the level: OpenStep(kind, caption) for an element or style step,
//      or OpenTreeStep(kind, caption, node, ...) for a structural one (after
//      the change for additions, pastes and imports, before it otherwise);
//   2. SaveObjectForUndo / SaveStyleForUndo for each record about to change;
//   3. change the project;
//   4. SaveObjectForRedo / SaveStyleForRedo for each record changed;
//   5. mark the project changed.
// The lower-level operations (PushUndoStep and writing level 1 directly)
// remain for recorders that build a level themselves.
//
// Before a level is applied it is checked against the model: every key it
// looks up must be there and every key it adds must be free.  A level that
// does not fit changes nothing; both histories are emptied and the user is
// told.
#include "model/MenuTree.h"
#include "model/RecordColl.h"
#include "project/History.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

namespace UndoFeature {

// Step kinds.  0: nothing recorded (applies as nothing, travels between the
// stacks with its caption).
namespace Kind {
enum : quint8 {
    None = 0,
    ItemAdded = 1,           // "Undo Add Item"
    GroupAdded = 2,          // "Undo Add Submenu Group to Item"
    ItemMovedUp = 3,         // "Undo Move Item Up"
    ItemMovedDown = 4,       // "Undo Move Item Down"
    ItemDeleted = 5,         // "Undo Delete Item"
    GroupDeleted = 6,        // "Undo Delete Entire Submenu Group"
    Pasted = 7,              // "Undo Paste", "Undo Import Project"
    Cut = 8,                 // "Undo Cut"
    ElementValues = 9,       // values of elements replaced
    StylesAndElements = 10,  // styles changed with the elements that use them
    ElementValue = 11,       // one element's value
    StyleValue = 12,         // one style's value
    ThemeImported = 13,      // "Undo Import Theme to Style Editor"
    StyleRenamed = 15,       // "Undo Rename Style"
    ThemeApplied = 18        // "Undo Apply Theme to Menu"
};
}

// Key prefix of a style as it was after the step (20 characters).
inline const QString StyleAfterPrefix = QStringLiteral("01234567890123456789");
// Key prefix of a style's copy as it was before the step, in a level's collection.
inline const QString StyleBeforePrefix = QStringLiteral("style:");
// Relations of a re-created subtree to its relative node.
constexpr qint32 RelationAfter = 2;
constexpr qint32 RelationBefore = 3;
constexpr qint32 RelationLastChild = 4;

// UndoLevel and UndoState, the history a project keeps: project/History.h.
UndoState& State();

// Who shows the open project's Undo and Redo commands (nullptr: nobody).  It
// is told of the open project's history whichever project is open, so it is
// kept here rather than in a project's history.
void SetHistoryView(IHistoryView* view);
IHistoryView* HistoryView();

// What applying a level asks of the style editor beside the style store,
// which the history changes itself: each change of the style lists is told
// once made, and the styles to select after it are named.
class IStyleListView {
public:
    virtual ~IStyleListView() = default;
    // A custom style was added to (group: a group style) or deleted from the
    // store and its list, or a custom list entry took a new name.
    virtual void StyleAdded(const QString& name, bool group) = 0;
    virtual void StyleDeleted(const QString& name) = 0;
    virtual void StyleRenamed(const QString& oldName, const QString& newName) = 0;
    // 1 while a group style is selected in the lists, 0 while an item style is.
    virtual int SelectedType() const = 0;
    // The group style or the item style selected last.
    virtual QString SelectedStyle(bool group) const = 0;
    // Selects that style as a click on its list entry does.
    virtual void ClickListItem(const QString& styleName) = 0;
    // Selects an available entry: "G" a group style, else an item style.
    virtual void ClickNextAvailableListItem(const QString& letter) = 0;
};

// ================================================================ level 1 and the counts
// Level accessors with the level number 1 to 10; another number raises error 9.
std::shared_ptr<RecordColl>& UndoObjects(int level);
quint8& UndoKinds(int level);
QString& UndoCaptions(int level);
qint32& UndoRelation(int level);
QString& UndoRelativeKey(int level);
QString& UndoStyleName(int level);
MenuTree& UndoTV(int level);
QString& RedoCaptions(int level);
quint8 UndoCount();
quint8 RedoCount();

// ================================================================ the commands
// Gives the Undo command a new caption.
void SetUndoCaption(const QString& caption);

// ================================================================ recording
// Opens undo level 1.  From a new edit (fromRedo False): shifts the undo
// stack down (the oldest level is lost), empties the redo stack and leaves
// level 1 empty for the caller.  From redo: moves redo level 1 onto undo
// level 1 with its caption; nothing at all while the redo stack is empty.
void PushUndoStep(bool fromRedo);
// Moves undo level 1 onto redo level 1 (after an undo); nothing while the
// undo stack is empty.
void PushRedoStep();

// Opens an element or style step: PushUndoStep(False), the level tree's top
// node ("ROOT" for kinds 9 and 11, "STYLEROOT" for the style kinds), the
// caption on the Undo command and the kind.
void OpenStep(quint8 kind, const QString& caption);
// Opens a structural step on node of the menu tree: PushUndoStep(False), a
// copy of node's subtree as the level tree and, except for the moves (kinds 3
// and 4), copies of its records; the caption and the kind.  The place the
// subtree goes back to is taken from the tree: deletions and cuts (5, 8)
// keep the previous sibling with 2, else the next sibling with 3, else the
// parent with 4; a deleted group (6) and an added group (2) keep their item.
// Added items, pastes and imports (1, 7) keep selectedKey, the node that was
// selected when the step was made.
void OpenTreeStep(quint8 kind, const QString& caption, MenuTreeNode* node, const QString& selectedKey = QString());

// Keeps a copy of the element (ElementColl(key)) under key and adds its node
// as the last child of parentKey's node, or of "ROOT" when parentKey is
// empty.  A key that is not an element's ("I", "S", "M") gets the node only.
// A missing element, parent or a key kept already raises the collection's or
// the tree's error and keeps nothing.
void SaveObjectForUndo(const QString& key, const QString& parentKey = QString());
// Keeps the copy of the element after the edit under "before" + key,
// replacing an earlier one of the same level, and adds its node below
// StyleAfterPrefix + styleName, or below "ROOT" when styleName is empty.
// Reports no error.
void SaveObjectForRedo(const QString& key, const QString& styleName = QString());
// Keeps a copy of the style (MyStylesColl(styleName)) under StyleBeforePrefix + its name: an
// item style for styleType "I", else a group style.  asOwnNode: the node
// (key and text the name) below "STYLEROOT"; otherwise a node "ROOT" whose
// text is the name (style-value and rename steps).
void SaveStyleForUndo(const QString& styleName, const QString& styleType, bool asOwnNode);
// Keeps the copy of the style after the edit under StyleAfterPrefix + name,
// with its node below "STYLEROOT".
void SaveStyleForRedo(const QString& styleName, const QString& styleType);
// Copies node with its whole subtree (key, text, image, tag; expanded) into
// destination: as the only top node when parent is nullptr (the tree is
// cleared first), else below destination's node with parent's key.
void CopyTreeBranch(MenuTree& destination, const MenuTreeNode* node, const MenuTreeNode* parent);
// Gives undo level 1 a new collection holding a copy of the record of every
// element node of its tree.
void SaveTreeObjectsForUndo();

// Enables Undo and Redo by the counts; a disabled Redo is captioned "Redo".
void UpdateUndoRedoMenus();
// Empties both histories: counts 0, captions "Undo" and "Redo", both
// commands disabled.  File New, Open and deleting an image call it.
void ResetUndoRedo();

// ================================================================ undo and redo
// Apply undo (redo) level 1 by its kind to the menu tree, the elements and
// the style store, telling styles of each change of the style lists and
// asking it for the selections after it.  False when the level does not fit
// the model; nothing is changed then.
bool ApplyUndoLevel(quint8 kind, IStyleListView& styles);
bool ApplyRedoLevel(quint8 kind, IStyleListView& styles);
// Re-creates source (a level tree's node) with its subtree in the menu tree,
// placed by relation against the node of relativeKey: 2 right after it, 3
// right before it, 4 as its last child.  Every new node is expanded; tags
// are not carried over.
void RestoreTreeBranch(const MenuTreeNode* source, const QString& relativeKey, qint32 relation);

// The text of a menu-tree node from its element: an item's three texts (one
// when they are equal, else joined by " - "), a group's header text and
// group name.
QString NodeTextOf(const QString& key, const RecordObj& element);

} // namespace UndoFeature
