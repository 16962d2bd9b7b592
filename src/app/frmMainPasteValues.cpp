// Pasting the values picked last: Edit > Paste Values to many, where they go
// row by row into the elements (menu tab) or styles (style tab) chosen in the
// "Paste Values" window, and the style popup's Paste <Assigned Style> Value
// for the current element; each is one undo step.
#include "base/Constants.h"
#include "editor/RecordGridBinding.h"
#include "toolkit/ModalForms.h"
#include "app/frmMain.h"
#include "editor/PickedValues.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "model/SubmenuObj.h"
#include "editor/IStyleEditor.h"
#include "editor/StyleEditorState.h"
#include "styles/frmApplySpecial.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvTabStrip.h"

namespace {

// Row numbers differ between the two record kinds. The assigned style sits at 9 for an item and at
// 10 for a submenu, and the style-bound rows start right after it.
constexpr qint16 ItemStyleRow = 9;    // the item grid's assigned style
constexpr qint16 GroupStyleRow = 10;  // the submenu grid's assigned style
constexpr qint16 FirstItemStyleBoundRow = 10;
constexpr qint16 FirstGroupStyleBoundRow = 11;

// One element of the menu tree takes the checked rows of the source.
void pasteIntoElement(const QString& key, RecordObj& source, const QList<qint16>& rows, qint16 styleRow) {
    // The undo copy is taken before the first write and the redo copy after the last one. The
    // caller must already have opened the undo step, so that several elements pasted in one go
    // share it.
    UndoFeature::SaveObjectForUndo(key, QString());
    RecordObj& element = *Constants::ElementColl.Item(key);
    // The menu pointer is set only when a submenu record is pasted into an element whose key
    // starts with M. In every other case it stays null, and rows and flags go through unmapped.
    auto* groupSource = dynamic_cast<SubmenuObj*>(&source);
    // The main menu numbers its rows its own way: the source's rows are mapped.
    auto* menu = groupSource && key.startsWith(u'M') ? dynamic_cast<MenuObj*>(&element) : nullptr;
    const bool toMenu = menu != nullptr;
    // The boundary follows the source's kind because the checked rows are numbered as in the
    // source's grid.
    const qint16 firstStyleBound = groupSource ? FirstGroupStyleBoundRow : FirstItemStyleBoundRow;
    const bool styleRowChecked = rows.contains(styleRow);
    auto setFlag = [&](qint16 row, bool flag) {
        if (menu)
            menu->SetEnabledValueFromMenu(row, flag);
        else
            element.SetEnabledValue(row, flag);
    };
    for (qint16 row : rows) {
        // The comparison has to come before the copy further down, since afterwards both values
        // would agree. With an item source, row 9 is the style itself and is copied without
        // touching a flag, while row 12 is compared first and flagged if it differs.
        if (row >= firstStyleBound) {
            // A value that differs from the element's becomes the element's own;
            // with the style pasted too, the source's own marks come along.
            if (toMenu ? groupSource->CompareOldValuesMenu(row, element) : source.CompareOldValues(row, element))
                setFlag(row, true);
            // This overrides the flag set just above, even with false. If rows 9 and 12 are both
            // checked and the source has no mark on 12, the element ends up without one, although
            // its value differed.
            if (styleRowChecked) setFlag(row, source.GetEnabledValue(row));
        }
        if (toMenu)
            groupSource->CopyMenuValueTo(element, row);
        else
            source.CopyValueTo(element, row);
    }
    UndoFeature::SaveObjectForRedo(key, QString());
}

} // namespace

namespace PickedValues {

// Gives the picked group values in submenu form. A CopiedGroupSource of 0 means the picked main
// menu is the source, so the submenu record is created if missing and refilled from the menu on
// each call. Otherwise PickedGroup is returned as it stands, which is null when no group was
// picked, so callers test the result.
std::shared_ptr<SubmenuObj> GroupValues() {
    auto menu = std::dynamic_pointer_cast<MenuObj>(TreeEditor::PickedMenu);
    if (menu && PickedValues::CopiedGroupSource == 0 && !TreeEditor::PickedGroup)
        TreeEditor::PickedGroup = std::make_shared<SubmenuObj>();
    auto group = std::dynamic_pointer_cast<SubmenuObj>(TreeEditor::PickedGroup);
    if (group && menu && PickedValues::CopiedGroupSource == 0) {
        group->CopyValuesFromMenuObject(*menu);
        group->SelectedStyle = menu->SelectedStyle;
    }
    return group;
}

// The reverse of GroupValues: for a nonzero CopiedGroupSource the submenu record is the source,
// and the menu record is created if needed and refilled from it. The result can be null.
std::shared_ptr<MenuObj> MenuValues() {
    auto group = std::dynamic_pointer_cast<SubmenuObj>(TreeEditor::PickedGroup);
    if (group && PickedValues::CopiedGroupSource != 0) {
        if (!TreeEditor::PickedMenu) TreeEditor::PickedMenu = std::make_shared<MenuObj>();
        TreeEditor::PickedMenu->CopyValuesFromObject(*group, false);
    }
    return std::dynamic_pointer_cast<MenuObj>(TreeEditor::PickedMenu);
}

// A record of neither kind gives an empty name.
QString SelectedStyleOf(const RecordObj& record) {
    if (const auto* item = dynamic_cast<const ItemObj*>(&record)) return item->SelectedStyle;
    if (const auto* group = dynamic_cast<const GroupRecord*>(&record)) return group->SelectedStyle;
    return QString();
}

// Carries changed style rows to the tree elements that use the style. The giver supplies the
// values, and rows an element has marked as its own are left alone. The caller opens the undo
// step.
void PropagateStyleRows(const QString& styleName, bool groupStyle, RecordObj& giver, const QList<qint16>& rows,
                        bool saveAll, const QString& skipKey) {
    namespace U = UndoFeature;
    auto* groupGiver = dynamic_cast<SubmenuObj*>(&giver);
    for (const MenuTreeNode* node : TreeEditor::tvTreeView().Nodes()) {
        const QString key = node->Key();
        // Item keys start with I, so the test drops items when a group style is passed and
        // everything else when an item style is.
        if (key == skipKey || key.startsWith(u'I') == groupStyle) continue;
        const RecordPtr element = Constants::ElementColl.Item(key);
        if (SelectedStyleOf(*element) != styleName) continue;
        auto* menu = dynamic_cast<MenuObj*>(element.get());
        QList<qint16> taken;
        // A main menu is asked through its own accessor because the rows are numbered as in the
        // submenu grid. If rows 11 and 12 are given and the element owns 12, only 11 is taken.
        for (qint16 row : rows)
            if (!(menu ? menu->GetEnabledValueFromMenu(row) : element->GetEnabledValue(row))) taken << row;
        // With saveAll set, an element that takes no row is still recorded in the undo step.
        if (!saveAll && taken.isEmpty()) continue;
        U::SaveObjectForUndo(key, styleName);
        for (qint16 row : taken) {
            if (menu && groupGiver)
                groupGiver->CopyMenuValueTo(*element, row);
            else
                giver.CopyValueTo(*element, row);
        }
        U::SaveObjectForRedo(key, styleName);
    }
}

} // namespace PickedValues

// Copies the assigned-style row alone and, unlike pasteIntoElement, sets no flags. If nothing
// suitable was picked, the element keeps its style.
void frmMain::mnuPasteStyle_Click() {
    namespace U = UndoFeature;
    const QString key = Constants::CurrentNode;
    U::OpenStep(U::Kind::ElementValues, QStringLiteral("Undo Paste Value"));
    U::SaveObjectForUndo(key, QString());
    const RecordPtr element = Constants::ElementColl.Item(key);
    if (key.startsWith(u'I')) {
        if (TreeEditor::PickedItem) TreeEditor::PickedItem->CopyValueTo(*element, ItemStyleRow);
    } else if (key.startsWith(u'S') || key.startsWith(u'M')) {
        if (const auto group = PickedValues::GroupValues()) {
            if (key.startsWith(u'M'))
                group->CopyMenuValueTo(*element, GroupStyleRow);
            else
                group->CopyValueTo(*element, GroupStyleRow);
        }
    }
    RecordGridBinding::Put(*element);
    U::SaveObjectForRedo(key, QString());
    SetIsDirty();
}

void frmMain::PasteValuesToMany() {
    using namespace Constants;
    namespace U = UndoFeature;
    // The flag is static and outlives the dialog, so a confirmation left from an earlier run must
    // not pass the check below.
    frmApplySpecial::ApplyConfirmed = false;
    const bool menuTab = TabStrip1->SelectedTab() == 1;
    const QString current = CurrentNode;
    {
        // The dialog lives only in this block; the chosen keys and rows are read afterwards from
        // its static members.
        frmApplySpecial dialog(this);
        if (menuTab) {
            // Edits still open in the grid are committed first, so that they are in the element
            // before values are pasted over it.
            CommitPropertyEdits();
            dialog.isItem = current.startsWith(u'I');
            dialog.isStyle = false;
            dialog.LastSelect = current == TreeEditor::PickedKey;
            dialog.Initialize();
            ModalForms::ShowModal(dialog);
        } else {
            dialog.isItem = ::StyleEditorFrame::SelectedType == 0;
            dialog.isStyle = true;
            dialog.Initialize();
            ModalForms::ShowModal(dialog);
            StyleEditorFrame->LeaveCells();
        }
    }
    if (!frmApplySpecial::ApplyConfirmed) return;

    if (menuTab) {
        U::OpenStep(U::Kind::ElementValues, QStringLiteral("Undo Apply"));
        const auto isGroupKey = [](const QString& key) { return key.startsWith(u'S') || key.startsWith(u'M'); };
        // Values only go to their own kind: items take a picked item (kind 1), submenus and the
        // main menu a picked group (kind 2). The keys are filtered again by first letter.
        if (current.startsWith(u'I')) {
            if (PickedValues::CopiedElementKind == 1 && TreeEditor::PickedItem)
                for (const QString& key : frmApplySpecial::ApplyItemKeys)
                    if (key.startsWith(u'I')) pasteIntoElement(key, *TreeEditor::PickedItem, frmApplySpecial::ApplyItemRows, ItemStyleRow);
        } else if (isGroupKey(current) && PickedValues::CopiedElementKind == 2) {
            if (const auto group = PickedValues::GroupValues())
                for (const QString& key : frmApplySpecial::ApplyGroupKeys)
                    if (isGroupKey(key)) pasteIntoElement(key, *group, frmApplySpecial::ApplyGroupRows, GroupStyleRow);
        }
        RecordGridBinding::Put(*ElementColl.Item(current));
        SetIsDirty();
        return;
    }

    U::OpenStep(U::Kind::StylesAndElements, QStringLiteral("Undo Apply Values"));
    const bool groupStyles = ::StyleEditorFrame::SelectedType == 1;
    const QString kind = groupStyles ? QStringLiteral("G") : QStringLiteral("I");
    const QList<qint16>& rows = groupStyles ? frmApplySpecial::ApplyGroupRows : frmApplySpecial::ApplyItemRows;
    // Either branch can give null, which the loop checks before it touches a style.
    const RecordPtr source = groupStyles ? RecordPtr(PickedValues::GroupValues()) : TreeEditor::PickedItem;
    for (const QString& name : frmApplySpecial::ApplyStyleKeys) {
        if (!source) continue;
        // The style is saved before its rows are overwritten, and its elements follow within the
        // same step, so one undo covers both.
        U::SaveStyleForUndo(name, kind, true);
        RecordObj& style = *::StyleEditorFrame::MyStylesColl().Item(name);
        for (qint16 row : rows) source->CopyValueTo(style, row);
        U::SaveStyleForRedo(name, kind);
        // Every element of that style follows it, except in the rows it made its own.
        PickedValues::PropagateStyleRows(name, groupStyles, *source, rows, true);
        UndoFeature::StyleEditor().ClickListItem(groupStyles ? StyleEditorFrame::SelectedGroupStyleName : StyleEditorFrame::SelectedItemStyleName);
    }
    CreateStylePreviewFile();
    SetIsDirty();
}
