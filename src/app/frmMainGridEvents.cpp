// The property grids' events in the main window: a changed value or a
// switched customisation becomes an edit of the current element with one
// undo step and a fresh node text; moving to a cell feeds both help panes and
// sets the row popup's value commands for that row.
#include "app/frmMain.h"
#include "editor/PickedValues.h"
#include "base/CommandBoundary.h"
#include "editor/RecordGridBinding.h"
#include "base/Constants.h"
#include "editor/EditCommands.h"
#include "editor/GridEvents.h"
#include "editor/MenuEditor.h"
#include "editor/UndoFeature.h"
#include "model/ItemObj.h"
#include "model/RecordColl.h"
#include "model/SubmenuObj.h"
#include "publish/frmHelpTips.h"
#include "publish/orvHelpTips.h"
#include "editor/StyleEditorState.h"

#include <QAction>

namespace {

namespace U = UndoFeature;

const QString kSelectedStyle = QStringLiteral("SelectedStyle");

// Looks the record up by the key current at the time of the call. The callers use the result
// without a null test, so a grid event must come while CurrentNode names an element.
RecordPtr currentElement() { return Constants::ElementColl.Item(Constants::CurrentNode); }

// The element holds its style by name, not by pointer, so the lookup runs afresh for each request.
RecordPtr styleOf(const RecordObj& element) {
    return StyleEditorFrame::MyStylesColl().Item(element.GetMember(kSelectedStyle).toString());
}

// A value step of the current element: one undo level of kind 11 with the
// element as it was.
void openValueStep(const QString& caption) {
    // Has to run before the grid's value is read into the record. The snapshot is taken from the
    // record, so it still holds the old value although the grid already shows the new one.
    U::OpenStep(U::Kind::ElementValue, caption);
    U::SaveObjectForUndo(Constants::CurrentNode);
}

// What differs between the three grids' handlers.
struct GridKind {
    // An open-ended caption: gridChange adds the property name and "> Value", so a property named
    // Width gives "Undo Item <Width> Value".
    const char* ChangeCaption;   // "Undo Item <", "Undo Group <", "Undo <"
    const char* RemoveCaption;   // "... from Item <", "... from Group <", "... from <"
    const char* StyleCaption;    // assigned-style step
    // Item text sits in row 0, while both group grids have it in row 1.
    qint16 TextRow;              // the row that renews the node text
    qint16 HasHeaderRow;         // 0: none
    qint16 HasFooterRow;
    // Set for the main menu grid, whose rows are numbered differently from a group's. It selects
    // the SubmenuObj copies that translate from a group style to a main menu.
    bool MainMenu;
};

constexpr GridKind kItemGrid{"Undo Item <", "Undo Remove Customization from Item <", "Undo Item <Assigned Style> Value",
                             0, 0, 0, false};
constexpr GridKind kMenuGrid{"Undo Group <", "Undo Remove Customization from Group <",
                             "Undo Group <Assigned Style> Value", 1, 18, 19, true};
constexpr GridKind kSubmenuGrid{"Undo <", "Undo Remove Customization from <", "Undo <Assigned Style> Value",
                                1, 12, 13, false};

} // namespace

// May be called again with other sources or with null. Dropping the old connections first keeps a
// source that is passed twice from running its handlers twice.
void frmMain::SetGridEvents(GridEventSource* item, GridEventSource* menu, GridEventSource* submenu) {
    // Reads the members before they are overwritten below. The disconnect covers all signals from
    // the old source to this window, not just the four wired here.
    for (GridEventSource* old : {ItemGridEvents, MenuGridEvents, SubmenuGridEvents})
        if (old) disconnect(old, nullptr, this, nullptr);
    ItemGridEvents = item;
    MenuGridEvents = menu;
    SubmenuGridEvents = submenu;
    auto wire = [this](GridEventSource* g, void (frmMain::*change)(qint16), void (frmMain::*enabled)(qint16),
                       void (frmMain::*style)(const QString&), void (frmMain::*help)()) {
        // A null source is skipped and its member stays null, so code that goes through the member
        // must test it or run from that source's own signal.
        if (!g) return;
        connect(g, &GridEventSource::Change, this, Command::Guard(this, change));
        connect(g, &GridEventSource::ChangeEnabled, this, Command::Guard(this, enabled));
        connect(g, &GridEventSource::ChangeStyle, this, Command::Guard(this, style));
        connect(g, &GridEventSource::HelpPaneInfoChange, this, Command::Guard(this, help));
    };
    wire(item, &frmMain::prctlItem_Change, &frmMain::prctlItem_ChangeEnabled, &frmMain::prctlItem_ChangeStyle,
         &frmMain::prctlItem_HelpPaneInfoChange);
    wire(menu, &frmMain::prctlMenu_Change, &frmMain::prctlMenu_ChangeEnabled, &frmMain::prctlMenu_ChangeStyle,
         &frmMain::prctlMenu_HelpPaneInfoChange);
    wire(submenu, &frmMain::prctlSubmenu_Change, &frmMain::prctlSubmenu_ChangeEnabled,
         &frmMain::prctlSubmenu_ChangeStyle, &frmMain::prctlSubmenu_HelpPaneInfoChange);
}

// ---------------------------------------------------------------- Change, ChangeEnabled, ChangeStyle

namespace {

// Saves the old record, reads the changed row from the grid into it and saves the result, so that
// undo and redo hold the two sides of one edit.
void gridChange(frmMain& w, const GridKind& kind, GridEventSource& grid, qint16 row) {
    const QString key = Constants::CurrentNode;
    openValueStep(QLatin1String(kind.ChangeCaption) + grid.GetPropertyName().trimmed() + QStringLiteral("> Value"));
    const RecordPtr element = currentElement();
    // Get moves a row from grid to record; Put and PutNew go the other way. Swapping them here
    // would overwrite what the user typed.
    RecordGridBinding::Get(*element, row);
    U::SaveObjectForRedo(key);
    if (row == kind.TextRow)
        if (MenuTreeNode* node = TreeEditor::CurrentNode()) node->SetText(U::NodeTextOf(key, *element));
    w.SetIsDirty();
}

// Handles both directions of the switch. With the record's flag on, a step is opened, the flag is
// cleared and the style's value comes back; with it off, the flag is set and the method ends at
// the second test.
void gridChangeEnabled(frmMain& w, const GridKind& kind, GridEventSource& grid, qint16 row) {
    const QString key = Constants::CurrentNode;
    const RecordPtr element = currentElement();
    // At this point the record still has the flag from before the click and the grid has the new
    // one, so a set flag means the user is switching it off.
    if (element->GetEnabledValue(row)) {
        // The customisation is being removed: a step of its own.
        openValueStep(QLatin1String(kind.RemoveCaption) + grid.GetPropertyName() + u'>');
        RecordGridBinding::Get(*element, row);
    } else {
        // Switched on: the value shown stays; the newest step keeps the element as it is now.
        RecordGridBinding::Get(*element, row);
        U::SaveObjectForRedo(key);
    }
    // The same test again, now on the flag just read from the grid. A row that is still customised
    // keeps its own value and must not reach the style copy below.
    if (element->GetEnabledValue(row)) return;
    // Uncustomised: the row takes the assigned style's value again.
    const RecordPtr style = styleOf(*element);
    // The cast relies on group styles being stored as SubmenuObj. The row is a main menu row,
    // which the plain CopyValue family would take for a group row.
    if (kind.MainMenu)
        static_cast<SubmenuObj&>(*style).CopyStyleValueToMenu(*element, row);
    else
        style->CopyStyleValueTo(*element, row);
    if (row == kind.HasHeaderRow || row == kind.HasFooterRow) {
        // The header or footer item takes the style's look and loses its own.
        const bool footer = row == kind.HasFooterRow;
        // For a group the rows are 12 for the header and 13 for the footer, for the main menu 18
        // and 19. The nested item is changed in place, so the redo snapshot below includes it.
        auto& group = dynamic_cast<GroupRecord&>(*element);
        auto& styleGroup = dynamic_cast<GroupRecord&>(*style);
        ItemObj& mine = footer ? group.FooterItem() : group.HeaderItem();
        (footer ? styleGroup.FooterItem() : styleGroup.HeaderItem()).CopyStyleValuesToObject(mine);
        mine.ResetEnabledProperties();
    }
    // The record now has the style's value while the grid still shows the customised one, so the
    // row is written back before the redo state is saved.
    RecordGridBinding::PutNew(*element, row);
    U::SaveObjectForRedo(key);
    w.SetIsDirty();
}

// Assigns another style and refreshes the rows that are not customised; customised rows keep their
// values.
void gridChangeStyle(frmMain& w, const GridKind& kind, const QString& styleName) {
    const QString key = Constants::CurrentNode;
    const RecordPtr element = currentElement();
    // Choosing the style already assigned ends here, before a step is opened, so it leaves no
    // empty undo level.
    if (element->GetMember(kSelectedStyle).toString() == styleName) return;
    openValueStep(QLatin1String(kind.StyleCaption));
    element->SetMember(kSelectedStyle, styleName);
    const RecordPtr style = StyleEditorFrame::MyStylesColl().Item(styleName);
    if (kind.MainMenu)
        static_cast<SubmenuObj&>(*style).CopyStyleValuesToNonEnabledMenu(*element);
    else
        style->CopyStyleValuesToNonEnabled(*element);
    TreeEditor::SynchronizePropertyControlWithTree();
    // Taken last, so that redo restores the new style name together with the values copied from
    // that style.
    U::SaveObjectForRedo(key);
    w.SetIsDirty();
}

} // namespace

// These slots dereference the members set in SetGridEvents, which must therefore be set before a
// slot is called directly.
void frmMain::prctlItem_Change(qint16 row) { gridChange(*this, kItemGrid, *ItemGridEvents, row); }
void frmMain::prctlMenu_Change(qint16 row) { gridChange(*this, kMenuGrid, *MenuGridEvents, row); }
void frmMain::prctlSubmenu_Change(qint16 row) { gridChange(*this, kSubmenuGrid, *SubmenuGridEvents, row); }

void frmMain::prctlItem_ChangeEnabled(qint16 row) { gridChangeEnabled(*this, kItemGrid, *ItemGridEvents, row); }
void frmMain::prctlMenu_ChangeEnabled(qint16 row) { gridChangeEnabled(*this, kMenuGrid, *MenuGridEvents, row); }
void frmMain::prctlSubmenu_ChangeEnabled(qint16 row) {
    gridChangeEnabled(*this, kSubmenuGrid, *SubmenuGridEvents, row);
}

void frmMain::prctlItem_ChangeStyle(const QString& styleName) { gridChangeStyle(*this, kItemGrid, styleName); }
void frmMain::prctlMenu_ChangeStyle(const QString& styleName) { gridChangeStyle(*this, kMenuGrid, styleName); }
void frmMain::prctlSubmenu_ChangeStyle(const QString& styleName) {
    gridChangeStyle(*this, kSubmenuGrid, styleName);
}

// ---------------------------------------------------------------- help panes and the row popup's states

namespace {

enum class Grid { Item, Menu, Submenu };

// Used for the main window's pane and the separate help window, so both show the same text for a
// cell.
void feedPane(orvHelpTips& pane, GridEventSource& g) {
    pane.ShowHelp(g.GetHelpID(), g.GetExampleFileName(), g.GetPropertyName(), g.GetHelpLabel1(), g.GetHelpLabel2());
}

// Whether the values picked last fit row r of that grid.
bool pasteFits(Grid kind, GridEventSource& g, qint16 r) {
    using namespace Constants;
    // Kind 1 stands for copied item values and kind 2 for group values. An item never accepts a
    // group's values, nor a group an item's.
    if (kind == Grid::Item) {
        if (PickedValues::CopiedElementKind != 1 || !PickedValues::ItemCopied) return false;
        // A single picked value fits the same row only. After a whole element was copied, style
        // rows always fit, and other rows fit just when the source is 0.
        if (PickedValues::ValuePicked) return PickedValues::PickedRow == r;
        return g.GetIsStyle(r) || PickedValues::CopiedItemSource == 0;
    }
    if (PickedValues::CopiedElementKind != 2 || !PickedValues::GroupCopied) return false;
    if (PickedValues::ValuePicked) {
        // Row 0 of the group numbering is a heading: a value picked from a
        // main menu row without a group counterpart goes nowhere.
        const qint16 groupRow = kind == Grid::Menu ? GridEvents::MapMenuRowToGroupRow(r) : r;
        // PickedRow is already in group numbering, so a main menu row is mapped before comparing.
        // If it maps to group row 7, it accepts a value picked from row 7 of a group.
        return PickedValues::PickedRow != 0 && PickedValues::PickedRow == groupRow;
    }
    if (kind == Grid::Menu) return PickedValues::CopiedGroupSource == 2 ? g.GetIsStyle(r) : g.GetCanApply(r);
    // Source 1 fits any row, source 2 style rows alone. Other sources fit all but three placement
    // rows, which are recognised by their property names, so renaming those rows changes what can
    // be pasted.
    switch (PickedValues::CopiedGroupSource) {
    case 1:
        return true;
    case 2:
        return g.GetIsStyle(r);
    default: {
        const QString name = g.GetPropertyName().trimmed();
        return name != QLatin1String("Appears - Aligned with") && name != QLatin1String("Appears - Where") &&
               name != QLatin1String("Appears - When");
    }
    }
}

void helpPaneInfoChange(frmMain& w, Grid kind, GridEventSource& g) {
    // The main window's pane may be absent; the help window's pane is fed in either case.
    if (w.orvHelpTips[0]) feedPane(*w.orvHelpTips[0], g);
    if (kind == Grid::Item) g.SetHelpContext(g.GetHelpID());
    feedPane(*frmHelpTips::Instance()->HelpPane, g);

    // Paste starts disabled and is enabled again only when pasteFits agrees, so leaving early for
    // a cell without a title cannot keep the previous row's permission.
    w.mnuApplyPopupValue->setEnabled(false);
    w.mnuApplyPopupPick->setEnabled(kind != Grid::Menu);
    const QString title = g.GetHelpLabel1().trimmed();
    if (title.isEmpty()) return;
    if (kind == Grid::Item) {
        ChangeCaption(w.mnuApplyPopupPick, QStringLiteral("Copy <Item ") + title + QStringLiteral("> Values"));
        ChangeCaption(w.mnuApplyPopupValue, QStringLiteral("Paste <Item ") + title + QStringLiteral("> Values"));
    } else {
        // Group captions use the property name; the help label above served just as the test for
        // an empty title.
        const QString name = g.GetPropertyName().trimmed();
        ChangeCaption(w.mnuApplyPopupPick, QStringLiteral("Copy <Group ") + name + QStringLiteral("> Value"));
        ChangeCaption(w.mnuApplyPopupValue, QStringLiteral("Paste <Group ") + name + QStringLiteral("> Value"));
    }
    const qint16 r = g.GetCurrentRow();
    // Overrides the state set above: a main menu row can be copied only if the grid says it can be
    // applied.
    if (kind == Grid::Menu) w.mnuApplyPopupPick->setEnabled(g.GetCanApply(r));
    if (pasteFits(kind, g, r)) w.mnuApplyPopupValue->setEnabled(true);
    // Removing a customisation or passing it to the style needs a customised row, so both commands
    // follow the row's flag.
    const bool customised = g.GetEnabled(r);
    w.mnuApplyPopupRemove->setEnabled(customised);
    w.mnuApplyPopupApplyCustom->setEnabled(customised);
}

} // namespace

void frmMain::prctlItem_HelpPaneInfoChange() { helpPaneInfoChange(*this, Grid::Item, *ItemGridEvents); }
void frmMain::prctlMenu_HelpPaneInfoChange() { helpPaneInfoChange(*this, Grid::Menu, *MenuGridEvents); }
void frmMain::prctlSubmenu_HelpPaneInfoChange() { helpPaneInfoChange(*this, Grid::Submenu, *SubmenuGridEvents); }
