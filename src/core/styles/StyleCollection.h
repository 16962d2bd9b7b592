#pragma once
// The project's styles: group styles (SubmenuObj) and item styles (ItemObj)
// in one store keyed by style name, and the style editor's two lists that
// hold their names, kinds and order.  The style editor (styles/
// StyleEditorState.h, the control orvStyleEditor) shows them and keeps what
// is selected; the records and the project files reach the styles through
// these names alone.
//
// The lists:
//   LView(0)  the permanent list: "Main Group Style", "Main Items Style",
//             "Sub Groups Style", "Sub Items Style", always in this order
//   LView(1)  the custom list: every other style in the order of addition
//             (its position column "00001", "00002" ... keeps that order)
// An entry's small icon tells the kind: 1 an item style, 2 a group style.
#include "model/RecordColl.h"
#include "project/StyleLists.h"

#include <QList>
#include <QString>

namespace StyleEditorFrame {

// ---------------------------------------------------------------- the store
// Item(name) raises error 5 for a name that is not in the collection; keys
// ignore letter case, so two names differing only in case cannot both be kept.
RecordColl& MyStylesColl();

// True while a style editor shows the store: style records made meanwhile
// name its grids (RecordGrid::GroupStyle, RecordGrid::ItemStyle), others
// none.  A style the style editor shows is saved without its customised
// flags, so this decides what a save writes.  The style editor sets it.
extern bool StylesShown;

// ---------------------------------------------------------------- the lists
// (the entries' kinds ItemIcon and GroupIcon, StyleListEntry and StyleLists
// are in project/StyleLists.h)
// The entries of list 0 (permanent) or 1 (custom) in list order.
const QList<StyleListEntry>& LView(int index);
// The name of the entry selected in a list ("" when none is).
QString SelectedEntry(int index);
void SetSelectedEntry(int index, const QString& name);
// The list (0 or 1) whose entry names the style exactly; -1 when none does.
int ListOf(const QString& name);
// The small icon of the style's list entry (ItemIcon, GroupIcon); 0 unlisted.
int IconOf(const QString& name);
// Makes the lists follow the store after a caller put a whole store back:
// entries of styles that left go, styles the lists lack are added.  True
// when the lists changed.
bool FollowStore();
// The decimal text of n left-padded with "0" to five characters.
QString PadPosition(int n);

// The names of a store's styles of one kind (ItemIcon or GroupIcon) in list
// order, as those lists hold them once they follow the store; the lists
// themselves do not change.
QStringList StyleNamesInOrder(const RecordColl& store, const StyleLists& lists, int icon);

// ---------------------------------------------------------------- operations
// The four permanent styles with their default values, alone in that store
// and its lists ("Main Group Style" appears without effect); nothing is
// selected or shown.
void FillPermanentStyles(RecordColl& store, StyleLists& lists);
// Adds a custom style of default values under name, last in the custom list
// of that store; selects nothing.  A name that some style holds in any
// letter case raises error 457 and changes nothing.
void AddCustomGroupStyle(RecordColl& store, StyleLists& lists, const QString& name);
void AddCustomItemStyle(RecordColl& store, StyleLists& lists, const QString& name);
// Removes a custom style from the custom list and the store; the elements
// naming it keep the name.  Another name raises error 5, changing nothing.
void DeleteStyleDirect(RecordColl& store, StyleLists& lists, const QString& name);
// Gives the custom-list entry oldName the text and key newName; the store is
// the caller's.  Another name raises error 5.
void ChangeLViewText(StyleLists& lists, const QString& oldName, const QString& newName);
// Moves the custom style one place at a time (down: towards the end) until
// its position is position.  Another name raises error 5; a position that
// single steps cannot reach raises error 9 at the list's end.
void MoveTo(StyleLists& lists, const QString& name, const QString& position, bool down);
// A style record of default values bound to its style grid.
RecordPtr NewStyleRecord(bool group);

} // namespace StyleEditorFrame
