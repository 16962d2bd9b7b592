/*
 * Keeps the style editor's selection in namespace variables and runs the operations on the current
 * project's styles and lists, with or without a control. Operations that look up entries mostly
 * call followStore first, so that the lists match the store; those that change entries end with
 * ListsChanged, which reaches the view if one is set. A click runs from ClickListItem to
 * itemClick, which hands it whole to the view or else calls SelectStyle.
 */
#include "editor/StyleEditorState.h"

#include "base/Constants.h"
#include "editor/RecordGridBinding.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "project/Project.h"
#include "editor/StyleEditorExtras.h"

namespace StyleEditorFrame {

int SelectedType = 0;
QString SelectedGroup = QStringLiteral("Main Group Style");
QString SelectedItem = QStringLiteral("Main Items Style");
QString SelectedGroupStyleName = QStringLiteral("Main Group Style");
QString SelectedItemStyleName = QStringLiteral("Main Items Style");
bool FocusOnItem = false;
int LastItemList = 0;
int LastGroupList = 0;
int LastList = 0;
bool RefreshFlag = false;

namespace {

const QString kMainGroup = QStringLiteral("Main Group Style");
const QString kMainItems = QStringLiteral("Main Items Style");

// Looked up on each call, so a change of the current project is followed.
StyleLists& lists() { return CurrentProject().StyleLists; }

// Returns the pointer by reference so that SetView can assign it. The view is not owned: a control
// that goes away has to be taken out with SetView(nullptr) first.
IStyleEditorView*& view() {
    static IStyleEditorView* v = nullptr;
    return v;
}

// The lists follow the store before the editor reads them; the control is
// told when they had to.
void followStore() {
    if (FollowStore()) ListsChanged();
}

void previewStyles() {
    UndoFeature::PreviewStyles();
}

// The handling of a click on an entry, by the control when there is one.
void itemClick(int listIndex, const QString& name) {
    // With a view the steps below do not run, so its ItemClick has to bring about the selection
    // itself.
    if (view()) return view()->ItemClick(listIndex, name);
    SelectStyle(listIndex, name);
    if (RefreshFlag) previewStyles();
}

void addCustom(const QString& name, bool group) {
    followStore();
    if (group) AddCustomGroupStyle(MyStylesColl(), lists(), name);
    else AddCustomItemStyle(MyStylesColl(), lists(), name);
    ListsChanged();
}

} // namespace

void SetView(IStyleEditorView* v) { view() = v; }
IStyleEditorView* View() { return view(); }

void ListsChanged() {
    if (view()) view()->ListsChanged();
}

// ---------------------------------------------------------------- adding and removing
void AddPermanentStyles() {
    FillPermanentStyles(MyStylesColl(), lists());
    // Either grid may be absent. The records are dereferenced unchecked, which relies on
    // FillPermanentStyles having just stored both main styles.
    if (RecordGridBinding::GroupGrid(RecordGrid::GroupStyle)) RecordGridBinding::Put(*MyStylesColl().Item(kMainGroup));
    if (RecordGridBinding::ItemGrid(RecordGrid::ItemStyle)) RecordGridBinding::Put(*MyStylesColl().Item(kMainItems));
    // The click below selects only the group style, so without these lines the item names could
    // still name a style that is gone.
    SelectedGroup = SelectedGroupStyleName = kMainGroup;
    SelectedItem = SelectedItemStyleName = kMainItems;
    ListsChanged();
    ClickListItem(kMainGroup);
}

void AddCustomGroupStyle(const QString& name) { addCustom(name, true); }
void AddCustomItemStyle(const QString& name) { addCustom(name, false); }

void DeleteStyleDirect(const QString& name) {
    followStore();
    DeleteStyleDirect(MyStylesColl(), lists(), name);
    ListsChanged();
}

void ChangeLViewText(const QString& oldName, const QString& newName) {
    // No followStore here, unlike in the neighbouring operations: renaming in the store is the
    // caller's part, so the two may differ at this moment.
    ChangeLViewText(lists(), oldName, newName);
    ListsChanged();
    if (view()) view()->UpdateStyleTitles();
}

void MoveTo(const QString& name, const QString& position, bool down) {
    followStore();
    MoveTo(lists(), name, position, down);
    ListsChanged();
}

// ---------------------------------------------------------------- selecting
void SelectStyle(int listIndex, const QString& name) {
    // The icon decides the kind, and whatever is not an item counts as a group. An item style
    // clicked in list 1 sets LastItemList and LastList to 1 and SelectedType to 0, while
    // SelectedGroup and LastGroupList stay as they were.
    if (IconOf(name) == ItemIcon) {
        SelectedItem = SelectedItemStyleName = name;
        LastItemList = LastList = listIndex;
        SelectedType = 0;
        CopyMyStylesToStyleElement(name, QStringLiteral("I"));
    } else {
        SelectedGroup = SelectedGroupStyleName = name;
        LastGroupList = LastList = listIndex;
        SelectedType = 1;
        CopyMyStylesToStyleElement(name, QStringLiteral("G"));
    }
}

void ClickListItem(const QString& name) {
    followStore();
    const int list = ListOf(name);
    if (list < 0) return;
    itemClick(list, name);
    SetSelectedEntry(list, name);
    if (view()) view()->FocusList(list);
}

void RestoreStyles(const SavedStyles& saved) {
    // Only the store is replaced here; the lists catch up through followStore in the first
    // ClickListItem, before it looks up its name.
    MyStylesColl() = saved.Styles;
    const bool groupLast = saved.SelectedType == 1;
    // The second click decides the kind: with a saved SelectedType of 1 the item style is clicked
    // first and the group style after it, leaving SelectedType at 1.
    ClickListItem(groupLast ? saved.SelectedItem : saved.SelectedGroup);
    ClickListItem(groupLast ? saved.SelectedGroup : saved.SelectedItem);
    // A kept name that no list holds changes nothing above: the kept
    // selection stands all the same.
    SelectedType = saved.SelectedType;
    SelectedGroup = SelectedGroupStyleName = saved.SelectedGroup;
    SelectedItem = SelectedItemStyleName = saved.SelectedItem;
    // The clicks above have marked entries of their own, so the saved marks go in last.
    for (int list = 0; list < 2; ++list) SetSelectedEntry(list, saved.ListSelection[list]);
}

void ClickNextAvailableListItem(const QString& kind) {
    const int icon = kind == QLatin1String("I") ? ItemIcon : GroupIcon;
    followStore();
    for (const StyleListEntry& e : LView(1)) {
        if (e.SmallIcon != icon) continue;
        // A copy, because the click can change the list that e comes from; the return below ends
        // the loop before it reads that list again.
        const QString name = e.Text;
        ClickListItem(name);
        ClickListItem(name);
        // Called directly, so the preview is rebuilt even while RefreshFlag is False.
        previewStyles();
        return;
    }
    const QString name = icon == ItemIcon ? kMainItems : kMainGroup;
    // The fallback applies only while the main style stands in the permanent list (0).
    if (ListOf(name) != 0) return;
    SetSelectedEntry(0, name);
    itemClick(0, name);
    itemClick(0, name);
    const int tab = TreeEditor::Editor().SelectedTab();
    if (tab == 2 && view()) view()->FocusList(0);
}

void RefreshValuesOfStyleColl() {
    followStore();
    // A copy of the list, so the clicks cannot disturb the loop. Entry 1 comes before entry 0,
    // which leaves entry 0 selected; the size test skips entries a shorter list lacks.
    const QList<StyleListEntry> permanent = LView(0);
    for (int i : {1, 0})
        if (i < permanent.size()) itemClick(0, permanent[i].Text);
}

void LeaveCells() {
    if (view()) view()->LeaveCells();
}

void EnableDisableMenuItems() {
    if (view()) view()->EnableDisableMenuItems();
}

int GetCurrentRow() { return view() ? view()->GetCurrentRow() : 0; }

} // namespace StyleEditorFrame
