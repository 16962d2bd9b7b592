#pragma once
// The style editor's own state beside the project's style store
// (styles/StyleCollection.h): the style selected in its lists, the lists in
// which a style was selected last, and the operations that change the store
// or the selection and tell the editor's control (orvStyleEditor) while one
// is placed.  Callers that run without the control (tests, the plug-in's
// tasks) get the same selection and the same store.
#include "styles/StyleCollection.h"

#include <QString>

namespace StyleEditorFrame {

// The style selected in the lists: SelectedType is 1 while a group style is
// selected, 0 while an item style is; SelectedGroup and SelectedItem name the
// group style and the item style selected last (SelectedGroupStyleName and
// SelectedItemStyleName always equal them; the style-grid recorders and undo
// of style steps read those).
extern int SelectedType;
extern QString SelectedGroup;
extern QString SelectedItem;
extern QString SelectedGroupStyleName;
extern QString SelectedItemStyleName;
// Which style grid last accepted picked values in its value popup: True the
// item-style grid, False the group-style grid.
extern bool FocusOnItem;
// The list (0 permanent, 1 custom) in which an item style, a group style and
// any style was selected last.
extern int LastItemList;
extern int LastGroupList;
extern int LastList;
// While True, selecting a style in the lists rebuilds the style preview;
// callers that set up many styles clear it first and set it when done.
extern bool RefreshFlag;

// ---------------------------------------------------------------- operations
// Resets the store and the lists to the four permanent styles
// (FillPermanentStyles), shows the two main styles in the grids and selects
// "Main Group Style".
void AddPermanentStyles();
// Adds a custom style of default values under name, last in the custom list;
// selects nothing.  A name that some style holds in any letter case raises
// error 457 and changes nothing.
void AddCustomGroupStyle(const QString& name);
void AddCustomItemStyle(const QString& name);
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
// What the style editor's state asks of its control while one is placed.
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
// Tells the control that the lists changed.
void ListsChanged();

} // namespace StyleEditorFrame
