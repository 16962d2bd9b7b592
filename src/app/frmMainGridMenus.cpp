// The main window's row menu of the property grids and its style menu, and
// the commands they run: copying one row's value and pasting it, removing a
// row's customisation or passing it to the assigned style, copying the
// assigned style and switching an element between the two permanent styles
// of its kind.
#include "app/frmMain.h"
#include "base/CommandBoundary.h"
#include "editor/RecordGridBinding.h"
#include "base/Constants.h"
#include "editor/GridEvents.h"
#include "editor/PickedValues.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "model/SubmenuObj.h"
#include "editor/IStyleEditor.h"
#include "editor/StyleEditorState.h"
#include "editor/StyleEditorExtras.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QMenu>

namespace {
namespace U = UndoFeature;

const QString kSelectedStyle = QStringLiteral("SelectedStyle");
// The assigned-style row in each numbering: 9 for items, 10 for groups. Main menu elements use 10
// too, as picked rows are kept in group numbering.
constexpr qint16 kItemStyleRow = 9;
constexpr qint16 kGroupStyleRow = 10;

// Returns null when no node is current or its key is not in the collection; callers test for that
// before they open an undo step or change anything.
RecordPtr currentElement() {
    const QString key = Constants::CurrentNode;
    if (key.isEmpty() || !Constants::ElementColl.Contains(key)) return nullptr;
    return Constants::ElementColl.Item(key);
}

// Tab 1 has the menu tree with its element grids. Elsewhere the commands work on the style
// editor's selection, or do nothing.
bool menuTreeTab(const frmMain& w) { return w.TabStrip1->SelectedTab() == 1; }

// The grid that shows an element of that key, or nullptr.
GridEventSource* gridOf(const frmMain& w, const QString& key) {
    // The first letter of the key decides the grid. The member itself may be null too, so callers
    // have to test the result in either case.
    if (key.startsWith(u'I')) return w.ItemGridEvents;
    if (key.startsWith(u'S')) return w.SubmenuGridEvents;
    if (key.startsWith(u'M')) return w.MenuGridEvents;
    return nullptr;
}
} // namespace

// Needs mnuStylePopup and mnuPasteStyle to exist already, because the two style commands are
// inserted into that menu.
void frmMain::CreateGridMenus() {
    auto named = [](QAction* a, const char* name) {
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnuApplyPopup = new QMenu(this);
    mnuApplyPopup->setObjectName(QStringLiteral("mnuApplyPopup"));
    // The captions here are placeholders: moving to a titled grid cell replaces them with the name
    // of that row's property.
    mnuApplyPopupPick = named(mnuApplyPopup->addAction(QStringLiteral("Pick <Header Text> Value")), "mnuApplyPopupPick");
    mnuApplyPopupValue =
        named(mnuApplyPopup->addAction(QStringLiteral("Apply Picked <Header Text> Value")), "mnuApplyPopupValue");
    mnuApplyPopup0 = named(mnuApplyPopup->addSeparator(), "mnuApplyPopup0");
    mnuApplyPopupRemove = named(mnuApplyPopup->addAction(QStringLiteral("Remove Customization of Assigned Style")),
                                "mnuApplyPopupRemove");
    mnuApplyPopupApplyCustom = named(mnuApplyPopup->addAction(QStringLiteral("Pass Customization to Assigned Style ")),
                                     "mnuApplyPopupApplyCustom");
    // Nothing is picked yet: the grids' cell changes set these before the menu shows.
    mnuApplyPopupValue->setEnabled(false);
    connect(mnuApplyPopupPick, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuApplyPopupPick_Click));
    connect(mnuApplyPopupValue, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuApplyPopupValue_Click));
    connect(mnuApplyPopupRemove, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuApplyPopupRemove_Click));
    connect(mnuApplyPopupApplyCustom, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuApplyPopupApplyCustom_Click));

    mnuChangeStyle = named(new QAction(QStringLiteral("Change to \"Sub Items Style\""), mnuStylePopup), "mnuChangeStyle");
    // Both actions are inserted before Paste, so the order becomes Change, Copy, Paste. Reversing
    // the two inserts would put Copy first.
    mnuStylePopup->insertAction(mnuPasteStyle, mnuChangeStyle);
    mnuCopyStyle = named(new QAction(QStringLiteral("Copy <Assigned Style> Value"), mnuStylePopup), "mnuCopyStyle");
    mnuStylePopup->insertAction(mnuPasteStyle, mnuCopyStyle);
    connect(mnuChangeStyle, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuChangeStyle_Click));
    connect(mnuCopyStyle, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuCopyStyle_Click));
}

// ---------------------------------------------------------------- copying one value

void frmMain::mnuApplyPopupPick_Click() {
    using namespace Constants;
    // Picks the whole element first; ValuePicked then narrows the later paste to the one row in
    // PickedRow.
    PickAllPropertyValues();
    PickedValues::ValuePicked = true;
    if (!menuTreeTab(*this)) {
        // The style tab has no current element, so the row comes from the grid of the selected
        // style kind, where 1 means a group style.
        PickedValues::PickedRow = quint8(GridEvents::StyleCurrentRow(StyleEditorFrame::SelectedType == 1));
        return;
    }
    const QString key = CurrentNode;
    GridEventSource* grid = gridOf(*this, key);
    if (!grid) return;
    const qint16 row = grid->GetCurrentRow();
    // A main menu row is kept as the group row of the same property, so that
    // it matches a group's row too.
    PickedValues::PickedRow = quint8(key.startsWith(u'M') ? GridEvents::MapMenuRowToGroupRow(row) : row);
    // The flag is asked for with the grid's own row number, not with the mapped one stored above.
    PickedValues::PickedRowIsStyle = grid->GetIsStyle(row);
}

// Works like picking a value, but with the fixed assigned-style row in place of the current row,
// so it does not matter which cell is selected.
void frmMain::mnuCopyStyle_Click() {
    using namespace Constants;
    PickAllPropertyValues();
    PickedValues::ValuePicked = true;
    const QString key = CurrentNode;
    if (key.startsWith(u'I'))
        PickedValues::PickedRow = kItemStyleRow;
    else if (key.startsWith(u'S') || key.startsWith(u'M'))
        PickedValues::PickedRow = kGroupStyleRow;
}

// ---------------------------------------------------------------- pasting it

void frmMain::mnuApplyPopupValue_Click() {
    using namespace Constants;
    // Finishes any cell edit still open, so that it is not mixed into the undo step opened below.
    CommitPropertyEdits();
    if (menuTreeTab(*this)) {
        const QString key = CurrentNode;
        GridEventSource* grid = gridOf(*this, key);
        const RecordPtr element = currentElement();
        // Tested before the step is opened, so a missing grid or element leaves the undo list
        // alone.
        if (!grid || !element) return;
        U::OpenStep(U::Kind::ElementValues, QStringLiteral("Undo Apply Value"));
        U::SaveObjectForUndo(key);
        const qint16 row = grid->GetCurrentRow();
        if (key.startsWith(u'M')) {
            // The main menu has its own source and its own comparison, since its row numbers
            // differ from a group's.
            if (const auto source = PickedValues::MenuValues()) {
                // The comparison has to come before the copy: afterwards both records would hold
                // the same value and the row could not be marked as customised.
                if (source->CompareOldValuesMenu(row, *element)) element->SetEnabledValue(row, true);
                source->CopyValueTo(*element, row);
            }
        } else {
            // Items take the picked item record, groups the picked group values. Either may be
            // null, in which case no value is copied.
            const RecordPtr source = key.startsWith(u'I') ? TreeEditor::PickedItem : RecordPtr(PickedValues::GroupValues());
            if (source) {
                if (source->CompareOldValues(row, *element)) element->SetEnabledValue(row, true);
                source->CopyValueTo(*element, row);
            }
        }
        // The paste changed the record, so the grid is refilled from it.
        RecordGridBinding::Put(*element);
        U::SaveObjectForRedo(key);
        SetIsDirty();
        return;
    }

    // The style tab: the selected style and every element that uses it.
    const bool itemStyle = GridEvents::FocusOnItem();
    const QString name = itemStyle ? StyleEditorFrame::SelectedItemStyleName : StyleEditorFrame::SelectedGroupStyleName;
    const QString kind = itemStyle ? QStringLiteral("I") : QStringLiteral("G");
    const RecordPtr source = itemStyle ? TreeEditor::PickedItem : RecordPtr(PickedValues::GroupValues());
    const qint16 row = GridEvents::StyleCurrentRow(!itemStyle);
    // A negative row means that no cell is current. All three conditions are checked before the
    // step is opened.
    if (!source || row < 0 || !StyleEditorFrame::MyStylesColl().Contains(name)) return;
    U::OpenStep(U::Kind::StylesAndElements, QStringLiteral("Undo Apply Value"));
    U::SaveStyleForUndo(name, kind, true);
    // The style is changed between its undo and redo snapshots, and the same row is then passed on
    // to the elements that use it, within the same step.
    source->CopyValueTo(*StyleEditorFrame::MyStylesColl().Item(name), row);
    U::SaveStyleForRedo(name, kind);
    PickedValues::PropagateStyleRows(name, !itemStyle, *source, {row}, true);
    U::StyleEditor().ClickListItem(name);
    CreateStylePreviewFile();
    SetIsDirty();
}

// ---------------------------------------------------------------- customisations

void frmMain::mnuApplyPopupRemove_Click() {
    if (!menuTreeTab(*this)) return;
    if (GridEventSource* grid = gridOf(*this, Constants::CurrentNode)) grid->RemoveCutomization();
}

// Moves the current row's value from the element into its style, hands it to the style's other
// elements and then drops the element's own customisation.
void frmMain::mnuApplyPopupApplyCustom_Click() {
    using namespace Constants;
    if (!menuTreeTab(*this)) return;
    const RecordPtr element = currentElement();
    if (!element) return;
    const QString key = CurrentNode;
    const QString name = element->GetMember(kSelectedStyle).toString();
    const RecordPtr style = StyleEditorFrame::MyStylesColl().Item(name);
    U::OpenStep(U::Kind::StylesAndElements, QStringLiteral("Undo Apply Customization to Assigned Style"));
    GridEventSource* grid = gridOf(*this, key);
    // Stays -1 without a grid, which the test near the end uses to skip reading the row.
    qint16 row = grid ? grid->GetCurrentRow() : qint16(-1);
    if (grid) {
        const bool mainMenu = key.startsWith(u'M');
        const QString kind = key.startsWith(u'I') ? QStringLiteral("I") : QStringLiteral("G");
        // Saved before the element's value is copied in, so undo gets the style as it was.
        U::SaveStyleForUndo(name, kind, true);
        grid->EnableTimer3();
        element->CopyValueTo(*style, row);
        U::StyleEditor().ClickListItem(StyleEditorFrame::SelectedType == 1 ? StyleEditorFrame::SelectedGroupStyleName
                                                                           : StyleEditorFrame::SelectedItemStyleName);
        StyleEditorFrame::CopyMyStylesToStyleElement(name, kind);
        U::SaveStyleForRedo(name, kind);
        // The style's other elements follow where they have not customised the row.
        const qint16 styleRow = mainMenu ? GridEvents::MapMenuRowToGroupRow(row) : row;
        PickedValues::PropagateStyleRows(name, kind == QLatin1String("G"), *style, {styleRow}, false, key);
        // Must follow the copy into the style. Removing a customisation makes the row take the
        // style's value, so doing it earlier would lose the value being passed.
        grid->RemoveCutomization(true);
    }
    U::SaveObjectForUndo(key, name);
    if (row >= 0) RecordGridBinding::Get(*element, row);
    U::SaveObjectForRedo(key, name);
    SetIsDirty();
    CreateStylePreviewFile();
}

// ---------------------------------------------------------------- the other permanent style

void frmMain::mnuChangeStyle_Click() {
    const RecordPtr element = currentElement();
    if (!element) return;
    CommitPropertyEdits();
    const QString key = Constants::CurrentNode;
    // The menu caption decides the target style: it is compared as text below, so rewording or
    // translating it changes what the command does.
    const QString caption = mnuChangeStyle->text();
    U::OpenStep(U::Kind::ElementValues, QStringLiteral("Undo Assign Style"));
    U::SaveObjectForUndo(key);
    // A record of the target style hands its assigned-style row on: the
    // element takes the style's values wherever it has not customised them.
    auto assign = [&](RecordPtr carrier, const QString& target, qint16 row) {
        // A blank record is filled from the target style, and its style name is set after that, so
        // the copy cannot replace it. Copying its assigned-style row then brings the element both
        // name and values.
        carrier->CopyValuesFromObject(*StyleEditorFrame::MyStylesColl().Item(target), false);
        carrier->SetMember(kSelectedStyle, target);
        if (key.startsWith(u'M'))
            static_cast<SubmenuObj&>(*carrier).CopyMenuValueTo(*element, row);
        else
            carrier->CopyValueTo(*element, row);
    };
    if (key.startsWith(u'I')) {
        // A caption naming "Sub Items Style" selects that style; any other text selects "Main
        // Items Style".
        const QString target = caption.contains(QLatin1String("Sub Items Style")) ? QStringLiteral("Sub Items Style")
                                                                                 : QStringLiteral("Main Items Style");
        assign(std::make_shared<ItemObj>(), target, kItemStyleRow);
    } else if (key.startsWith(u'S') || key.startsWith(u'M')) {
        // Groups and the main menu share the two group styles, so both start from a SubmenuObj and
        // row 10; assign picks the main menu copy by the key.
        const QString target = caption.contains(QLatin1String("Main Group Style")) ? QStringLiteral("Main Group Style")
                                                                                  : QStringLiteral("Sub Groups Style");
        assign(std::make_shared<SubmenuObj>(), target, kGroupStyleRow);
    }
    // Shows the new style and its values in the grid, which still has the old ones.
    RecordGridBinding::Put(*element);
    SetIsDirty();
    U::SaveObjectForRedo(key);
}
