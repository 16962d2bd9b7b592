#pragma once
// The project's styles: group styles (SubmenuObj) and item styles (ItemObj)
// in one store keyed by style name, and the style editor's two lists that
// hold their names, kinds and order.  The style editor's control
// (orvStyleEditor) shows them; every other part of the program reaches the
// styles through these names, with or without the control (the records,
// project files and tests run without one).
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

class IGroupGrid;
class IItemGrid;

namespace StyleEditorFrame {

// ---------------------------------------------------------------- the store
// Item(name) raises error 5 for a name that is not in the collection; keys
// ignore letter case, so two names differing only in case cannot both be kept.
RecordColl& MyStylesColl();

// The style selected in the lists: SelectedType is 1 while a group style is
// selected, 0 while an item style is; SelectedGroup and SelectedItem name the
// group style and the item style selected last (Constants::SelectedGroupStyleName
// and SelectedItemStyleName always equal them).
extern int SelectedType;
extern QString SelectedGroup;
extern QString SelectedItem;
// Which style grid last accepted picked values in its value popup: True the
// item-style grid, False the group-style grid.
extern bool FocusOnItem;

// The style editor's group-style and item-style grids, which its style
// records fill; nullptr until the style editor has placed its grids.
extern IGroupGrid* GroupRefObj;
extern IItemGrid* ItemRefObj;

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
// Resets the store and the lists to the four permanent styles
// (FillPermanentStyles), shows the two
// main styles in the grids and selects "Main Group Style".
void AddPermanentStyles();
// Adds a custom style of default values under name, last in the custom list;
// selects nothing.  A name that some style holds in any letter case raises
// error 457 and changes nothing.
void AddCustomGroupStyle(const QString& name);
void AddCustomItemStyle(const QString& name);
// The same in that store and its lists (a project being read), telling no
// style editor.
void AddCustomGroupStyle(RecordColl& store, StyleLists& lists, const QString& name);
void AddCustomItemStyle(RecordColl& store, StyleLists& lists, const QString& name);
// Removes a custom style from the custom list and the store; the elements
// naming it keep the name.  Another name raises error 5, changing nothing.
void DeleteStyleDirect(const QString& name);
// Gives the custom-list entry oldName the text and key newName; the store is
// the caller's.  Another name raises error 5.
void ChangeLViewText(const QString& oldName, const QString& newName);
// Moves the custom style one place at a time (down: towards the end) until
// its position is position.  Another name raises error 5; a position that
// single steps cannot reach raises error 9 at the list's end.
void MoveTo(const QString& name, const QString& position, bool down);

// Selects the style of that name (exact letter case) as a click on its list
// entry does; any other name changes nothing.
void ClickListItem(const QString& name);
// Selects the first custom style of that kind ("I" item, else group) and
// rebuilds the style preview; without one the kind's main style.
void ClickNextAvailableListItem(const QString& kind);
// Selects "Main Items Style", then "Main Group Style".
void RefreshValuesOfStyleColl();
// Commits the open cell edits of both style grids.
void LeaveCells();
// Sets the main window's commands for the selected style's kind.
void EnableDisableMenuItems();
// The current row of the grid of the selected style's kind (0 without grids).
int GetCurrentRow();

// The data part of a click on a list entry: the selection, the names the
// title strips and the preview show, the grid and the preview's sample menu.
void SelectStyle(int listIndex, const QString& name);

// The styles and what the editor has selected of them, kept by a caller that
// may have to put them back (a project file that could not be read, an
// import of the plug-in that failed).
struct SavedStyles {
    RecordColl Styles = MyStylesColl();
    int SelectedType = StyleEditorFrame::SelectedType;
    QString SelectedGroup = StyleEditorFrame::SelectedGroup;
    QString SelectedItem = StyleEditorFrame::SelectedItem;
    QString ListSelection[2] = {SelectedEntry(0), SelectedEntry(1)};
};
// Puts the kept styles back and selects the kept group and item styles again,
// the kind selected last last, so that the lists, the grids and the style
// names on show are those of the kept styles again.
void RestoreStyles(const SavedStyles& saved);

// ---------------------------------------------------------------- the control
// What the store asks of the style editor's control while one is placed.
class IStyleEditorView {
public:
    virtual ~IStyleEditorView() = default;
    // The lists' entries changed: show them again.
    virtual void ListsChanged() = 0;
    // The whole handling of a click on the entry of that list.
    virtual void ItemClick(int listIndex, const QString& name) = 0;
    // Gives that list the keyboard focus (a hidden list is skipped).
    virtual void FocusList(int listIndex) = 0;
    virtual void LeaveCells() = 0;
    virtual void EnableDisableMenuItems() = 0;
    virtual int GetCurrentRow() = 0;
    // Writes the two current style names into the grids' title strips.
    virtual void UpdateStyleTitles() = 0;
};
void SetView(IStyleEditorView* view);
IStyleEditorView* View();

} // namespace StyleEditorFrame
