// The style editor's grid and list events: a style value edited in a style
// grid reaches every element that follows the style (one undo step), a
// custom style is renamed, and the help panes and value popup follow the
// style grids' current row.
#include "styles/orvStyleEditor.h"
#include "editor/PickedValues.h"

#include "base/APIsConstants.h"
#include "editor/RecordGridBinding.h"
#include "base/Constants.h"
#include "editor/EditCommands.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "grids/item/orvItemGrid.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "publish/frmHelpTips.h"
#include "publish/orvHelpTips.h"
#include "editor/StyleEditorExtras.h"
#include "editor/StyleEditorState.h"
#include "styles/StyleGridAccess.h"
#include "styles/StyleList.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"

#include <QAction>

namespace {

const QString kSelectedStyle = QStringLiteral("SelectedStyle");
constexpr int kMaxStyleName = 16;

void previewStyles() {
    UndoFeature::PreviewStyles();
}

// The second sample item shows its submenu image although it opens no group.
void showSubmenuImageAlways(ItemObj& sample) {
    // The three image values are handled one by one: "n" is skipped, and ", When Submenu Exists"
    // is replaced by ", Always", so "x, When Submenu Exists" is stored as "x, Always". Other texts
    // are stored back unchanged.
    for (int s = 1; s <= 3; ++s) {
        QString image = sample.HasSubmenuImageNew(s);
        if (image == QLatin1String("n")) continue;
        sample.SetHasSubmenuImageNew(s, image.replace(QStringLiteral(", When Submenu Exists"), QStringLiteral(", Always")));
    }
}

} // namespace

// ---------------------------------------------------------------- editing style values
void orvStyleEditor::prctlGroupStyle_Change(qint16 row) { styleValueChanged(false, row); }
void orvStyleEditor::prctlItemStyle_Change(qint16 row) { styleValueChanged(true, row); }

// Takes one edited grid row into the selected style's record, then copies the value to the
// elements that follow the style and to the preview samples. The style and each element changed
// are saved before and after the change, inside the one undo step opened first; the samples are
// changed without such saves.
void orvStyleEditor::styleValueChanged(bool itemGrid, qint16 row) {
    namespace U = UndoFeature;
    const QString name = itemGrid ? StyleEditorFrame::SelectedItemStyleName : StyleEditorFrame::SelectedGroupStyleName;
    const QString kind = itemGrid ? QStringLiteral("I") : QStringLiteral("G");
    const IStyleGridAccess& grid = itemGrid ? ItemGrid() : GroupGrid();
    U::OpenStep(U::Kind::StyleValue, (itemGrid ? QStringLiteral("Undo Item <") : QStringLiteral("Undo Group <")) +
                                         grid.GetPropertyName() + QStringLiteral("> Style Value"));
    U::SaveStyleForUndo(name, kind, false);
    const RecordPtr style = StyleEditorFrame::MyStylesColl().Item(name);
    RecordGridBinding::Get(*style, row);
    U::SaveStyleForRedo(name, kind);

    // Elements of the style's kind that follow it (same name, letter case
    // counting) and have not customised the row take the value.
    for (const MenuTreeNode* node : TreeEditor::tvTreeView().Nodes()) {
        const QString key = node->Key();
        const QChar first = key.isEmpty() ? QChar() : key.front();
        // The item grid reaches keys starting with I, the group grid those starting with M or S.
        // An empty key gives a null QChar, which passes neither test, so the node is skipped.
        if (itemGrid ? first != u'I' : first != u'M' && first != u'S') continue;
        const RecordPtr element = Constants::ElementColl.Item(key);
        // A key starting with M must name a MenuObj record, because the cast is unchecked; for
        // other keys the record itself is asked.
        const bool customised = first == u'M' ? static_cast<MenuObj&>(*element).GetEnabledValueFromMenu(row)
                                              : element->GetEnabledValue(row);
        if (customised || element->GetMember(kSelectedStyle).toString() != name) continue;
        U::SaveObjectForUndo(key);
        style->CopyStyleValueTo(*element, row);
        U::SaveObjectForRedo(key);
    }

    // The samples take the value without a test for customised rows or for the style they follow,
    // so the preview shows the style just edited.
    RecordColl& sample = Constants::StylePreviewColl;
    if (itemGrid) {
        for (const char* key : {"I1", "I2", "I3"})
            if (sample.Contains(QLatin1String(key))) style->CopyStyleValueTo(*sample.Item(QLatin1String(key)), row);
        // The copy above can bring back an image text with "When Submenu Exists", so the second
        // sample is adjusted again after each copy.
        if (sample.Contains(QStringLiteral("I2")))
            showSubmenuImageAlways(static_cast<ItemObj&>(*sample.Item(QStringLiteral("I2"))));
    } else if (sample.Contains(QStringLiteral("M0"))) {
        style->CopyStyleValueTo(*sample.Item(QStringLiteral("M0")), row);
    }

    if (TreeEditor::tvTreeView().SelectedItem()) SkipOnError([] { TreeEditor::SynchronizePropertyControlWithTree(); });
    TreeEditor::SetIsDirty();
    if (StyleEditorFrame::RefreshFlag) previewStyles();
}

// Entering one grid commits the open cell of the other, so an edit there is not left pending.
void orvStyleEditor::prctlGroupStyle_GotFocus() { ItemGrid().LeaveCell(); }
void orvStyleEditor::prctlItemStyle_GotFocus() { GroupGrid().LeaveCell(); }

// ---------------------------------------------------------------- renaming
void orvStyleEditor::LView_AfterLabelEdit(int /*index*/, bool& cancel, QString& newString) {
    using namespace StyleEditorFrame;
    namespace U = UndoFeature;
    const QString oldName = SelectedEntry(1);
    // A name the store cannot take in any letter case, unless it is the
    // style's own name written otherwise.
    const auto taken = [&oldName](const QString& name) {
        return CheckExistingStyles(name) ||
               (StyleEditorFrame::MyStylesColl().Contains(name) && name.compare(oldName, Qt::CaseInsensitive) != 0);
    };
    const auto refuse = [] {
        APIsConstants::ShowMessageBox(QStringLiteral("The Style Name you provided already exists.\r\nPlease use another "
                                                     "Style Name."),
                                      APIsConstants::vbCritical, QStringLiteral("Style Name already exists"));
    };
    // The edit counts as refused until the very end, so each early return keeps the old name.
    cancel = true;
    if (newString.trimmed().isEmpty() || oldName.isEmpty() || ListOf(oldName) != 1) return;
    if (taken(newString)) return refuse();
    // A name over 16 characters is cut to its first 16 and tested again, since the cut can produce
    // a name already in use: a 20-character name loses its last 4 and may then equal an existing
    // one. newString is a reference, so the caller sees the cut text.
    if (newString.size() > kMaxStyleName) {
        newString = newString.left(kMaxStyleName);
        if (CheckExistingStyles(newString)) return;
        if (taken(newString)) return refuse();
    }

    const bool group = IconOf(oldName) == GroupIcon;
    U::OpenStep(U::Kind::StyleRenamed, QStringLiteral("Undo Rename Style"));
    U::UndoStyleName(1) = newString;
    U::SaveStyleForUndo(oldName, group ? QStringLiteral("G") : QStringLiteral("I"), false);
    // The style gets a new record of the same kind, filled from the old one, so a pointer still
    // held to the old record does not follow the rename.
    const RecordPtr renamed = NewStyleRecord(group);
    renamed->CopyStyleValuesFromObject(*MyStylesColl().Item(oldName));
    // The old key goes first: a new name differing only in letter case is the same key.
    MyStylesColl().Remove(oldName);
    MyStylesColl().Add(renamed, newString);
    if (group)
        SelectedGroup = StyleEditorFrame::SelectedGroupStyleName = newString;
    else
        SelectedItem = StyleEditorFrame::SelectedItemStyleName = newString;
    // Elements refer to their style by name, so those carrying the old name must be rewritten too,
    // or they would name a style that is no longer stored. The match counts letter case.
    for (const MenuTreeNode* node : TreeEditor::tvTreeView().Nodes()) {
        const RecordPtr element = Constants::ElementColl.Item(node->Key());
        if (element->GetMember(kSelectedStyle).toString() == oldName) element->SetMember(kSelectedStyle, newString);
    }
    cancel = false;
    ChangeLViewText(oldName, newString);
    LView_ItemClick(1, newString);
    UpdateStyleTitles();
    previewStyles();
    TreeEditor::SetIsDirty();
}

// ---------------------------------------------------------------- help panes and the value popup
void orvStyleEditor::prctlGroupStyle_HelpPaneInfoChange() { helpPaneInfoChange(false); }
void orvStyleEditor::prctlItemStyle_HelpPaneInfoChange() { helpPaneInfoChange(true); }

// Sends the current row's help facts to the main window, the help window and the grid widget's
// help id, then sets up the value popup. Paste starts out disabled and is enabled only if the
// copied value suits this row.
void orvStyleEditor::helpPaneInfoChange(bool itemGrid) {
    using namespace Constants;
    const IStyleGridAccess& grid = itemGrid ? ItemGrid() : GroupGrid();
    EditorPanes::HelpInfo info;
    info.HelpID = grid.GetHelpID();
    info.ExampleFileName = grid.GetExampleFileName();
    info.PropertyName = grid.GetPropertyName();
    info.Label1 = grid.GetHelpLabel1();
    info.Label2 = grid.GetHelpLabel2();
    if (MainHost()) MainHost()->ShowStyleHelp(info);
    frmHelpTips::Instance()->HelpPane->ShowHelp(info.HelpID, info.ExampleFileName, info.PropertyName, info.Label1,
                                                info.Label2);
    (itemGrid ? static_cast<QWidget*>(prctlItemStyle) : prctlGroupStyle)
        ->setProperty("HelpContextID", grid.GetHelpID());
    QAction* pasteValue = MainActions::Find(QStringLiteral("mnuApplyPopupValue"));
    QAction* pickValue = MainActions::Find(QStringLiteral("mnuApplyPopupPick"));
    if (!pasteValue) return;
    pasteValue->setEnabled(false);
    pickValue->setEnabled(true);
    // A row without a help title stops here with paste disabled, copy enabled, and the captions
    // and the other two actions as they were.
    if (grid.GetHelpLabel1().trimmed().isEmpty()) return;

    const QString kind = itemGrid ? QStringLiteral("Item") : QStringLiteral("Group");
    const QString plural = itemGrid ? QStringLiteral("> Values") : QStringLiteral("> Value");
    const QString name = grid.GetPropertyName();
    if (!PickedValues::ValuePicked) ChangeCaption(pasteValue, QStringLiteral("Paste <") + kind + u' ' + name + plural);
    ChangeCaption(pickValue, QStringLiteral("Copy <") + kind + u' ' + name.trimmed() + plural);

    const qint16 row = grid.GetCurrentRow();
    bool paste = false;
    // Item values go only to the item grid and group values only to the group grid. A single
    // picked value fits its own row alone: one picked from row 12 can be pasted while row 12 is
    // current and nowhere else. A whole copied item fits style rows, or any row when
    // CopiedItemSource is 0.
    if (itemGrid && PickedValues::CopiedElementKind == 1 && PickedValues::ItemCopied) {
        paste = PickedValues::ValuePicked ? PickedValues::PickedRow == row : grid.GetIsStyle(row) || PickedValues::CopiedItemSource == 0;
    } else if (!itemGrid && PickedValues::CopiedElementKind == 2 && PickedValues::GroupCopied) {
        // Group values from source 1 fit any row, those from source 2 fit style rows. Source 0
        // fits all but the three "Appears" rows, which are compared by trimmed name because
        // GetPropertyName does not trim.
        const QString trimmed = name.trimmed();
        if (PickedValues::ValuePicked)
            paste = PickedValues::PickedRow == row;
        else if (PickedValues::CopiedGroupSource == 1)
            paste = true;
        else if (PickedValues::CopiedGroupSource == 2)
            paste = grid.GetIsStyle(row);
        else if (PickedValues::CopiedGroupSource == 0)
            paste = trimmed != QLatin1String("Appears - Where") && trimmed != QLatin1String("Appears - When") &&
                    trimmed != QLatin1String("Appears - Aligned with");
    }
    pasteValue->setEnabled(paste);
    const bool customised = grid.GetEnabled(row);
    MainActions::Find(QStringLiteral("mnuApplyPopupRemove"))->setEnabled(customised);
    MainActions::Find(QStringLiteral("mnuApplyPopupApplyCustom"))->setEnabled(customised);
    if (paste) StyleEditorFrame::FocusOnItem = itemGrid;
}
