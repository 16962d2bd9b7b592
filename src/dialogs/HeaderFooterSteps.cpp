#include "dialogs/HeaderFooterSteps.h"
#include "editor/StyleEditorState.h"

#include "base/Constants.h"
#include "editor/RecordGridBinding.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "styles/StyleCollection.h"

namespace HeaderFooterSteps {

namespace {

const QString kGroupStyle = QStringLiteral("G");

QString part(bool header) { return header ? QStringLiteral("Header") : QStringLiteral("Footer"); }

quint8& shown(GroupRecord& g, bool header) { return header ? g.HeaderShow : g.FooterShow; }
bool& customised(GroupRecord& g, bool header) { return header ? g.EnabledSubHeaderShow : g.EnabledSubFooterShow; }
ItemObj& itemOf(GroupRecord& g, bool header) { return header ? g.HeaderItem() : g.FooterItem(); }

std::shared_ptr<GroupRecord> groupOf(const RecordPtr& record) {
    auto g = std::dynamic_pointer_cast<GroupRecord>(record);
    if (!g) RaiseError(ErrNo::TypeMismatch);
    return g;
}

// The row of Has Header or Has Footer in the grid of the group of that key.
qint16 showRow(const QString& key, bool header) {
    if (key == QLatin1String("M0")) return header ? MenuHeaderRow : MenuFooterRow;
    return header ? GroupHeaderRow : GroupFooterRow;
}

// Every group of the menu tree (main menu included), in the tree's order,
// that uses the style and has not customised the property; `own` tells
// whether a group customised it.
template <class Customised, class Visit>
void forGroupsFollowing(const QString& style, Customised own, Visit visit) {
    for (const MenuTreeNode* node : TreeEditor::tvTreeView().Nodes()) {
        const QString key = node->Key();
        if (key.startsWith(u'I')) continue;
        const std::shared_ptr<GroupRecord> g = groupOf(Constants::ElementColl.Item(key));
        if (!own(*g) && g->SelectedStyle == style) visit(key, *g);
    }
}

GroupRecord& previewMainGroup() { return *groupOf(Constants::StylePreviewColl.Item(QStringLiteral("M0"))); }

// After-edit copies are kept in the newest undo level; without one there is
// nowhere to keep them.
void keepAfterEdit(const QString& key) {
    if (UndoFeature::UndoCount() > 0) UndoFeature::SaveObjectForRedo(key);
}

} // namespace

bool MenuViewShown() { return TreeEditor::Editor().SelectedTab() == 1; }

void SetIsDirty() { TreeEditor::SetIsDirty(); }

void CreateStylePreviewFile() {
    UndoFeature::PreviewStyles();
}

std::shared_ptr<GroupRecord> CurrentGroup() { return groupOf(Constants::ElementColl.Item(Constants::CurrentNode)); }

std::shared_ptr<GroupRecord> SelectedGroupStyle() {
    return groupOf(StyleEditorFrame::MyStylesColl().Item(StyleEditorFrame::SelectedGroupStyleName));
}

// ---------------------------------------------------------------- Has Header, Has Footer

void ApplyShowInMenu(bool header, quint8 value) {
    const QString key = Constants::CurrentNode;
    const std::shared_ptr<GroupRecord> group = CurrentGroup();
    UndoFeature::OpenStep(UndoFeature::Kind::ElementValue, QStringLiteral("Undo Group <Has %1> Value").arg(part(header)));
    UndoFeature::SaveObjectForUndo(key);
    shown(*group, header) = value;
    // The group's own value now wins over its style's.
    customised(*group, header) = true;
    RecordGridBinding::PutNew(*group, showRow(key, header));
    UndoFeature::SaveObjectForRedo(key);
}

void ApplyShowInStyles(bool header, quint8 value) {
    const QString style = StyleEditorFrame::SelectedGroupStyleName;
    const std::shared_ptr<GroupRecord> record = SelectedGroupStyle();
    UndoFeature::OpenStep(UndoFeature::Kind::StyleValue,
                          QStringLiteral("Undo Group <Has %1> Style Value").arg(part(header)));
    UndoFeature::SaveStyleForUndo(style, kGroupStyle, false);
    shown(*record, header) = value;
    RecordGridBinding::PutNew(*record, header ? GroupHeaderRow : GroupFooterRow);
    UndoFeature::SaveStyleForRedo(style, kGroupStyle);
    shown(previewMainGroup(), header) = value;
    forGroupsFollowing(
        style, [header](GroupRecord& g) { return customised(g, header); },
        [header, value](const QString& key, GroupRecord& g) {
            UndoFeature::SaveObjectForUndo(key);
            shown(g, header) = value;
            UndoFeature::SaveObjectForRedo(key);
        });
}

// ---------------------------------------------------------------- the header or footer item

void ItemChangedInMenu(bool header, ItemObj& edited, qint16 row, const QString& rowCaption) {
    const QString key = Constants::CurrentNode;
    const std::shared_ptr<GroupRecord> group = CurrentGroup();
    UndoFeature::OpenStep(UndoFeature::Kind::ElementValue,
                          QStringLiteral("Undo Item <") + rowCaption.trimmed() + QStringLiteral("> Value"));
    UndoFeature::SaveObjectForUndo(key);
    RecordGridBinding::Get(edited, row);
    SetIsDirty();
    // Editing the item customises the group's Has Header or Has Footer.
    customised(*group, header) = true;
    RecordGridBinding::PutNew(*group, showRow(key, header));
    UndoFeature::SaveObjectForRedo(key);
}

void ItemChangedInStyles(bool header, ItemObj& edited, qint16 row, const QString& rowCaption) {
    const QString style = StyleEditorFrame::SelectedGroupStyleName;
    UndoFeature::OpenStep(UndoFeature::Kind::StyleValue,
                          QStringLiteral("Undo Item <") + rowCaption.trimmed() + QStringLiteral("> Style Value"));
    UndoFeature::SaveStyleForUndo(style, kGroupStyle, false);
    RecordGridBinding::Get(edited, row);
    UndoFeature::SaveStyleForRedo(style, kGroupStyle);
    SetIsDirty();
    edited.CopyStyleValueTo(itemOf(previewMainGroup(), header), row);
    forGroupsFollowing(
        style, [header, row](GroupRecord& g) { return itemOf(g, header).GetEnabledValue(row); },
        [header, row, &edited](const QString& key, GroupRecord& g) {
            UndoFeature::SaveObjectForUndo(key);
            edited.CopyStyleValueTo(itemOf(g, header), row);
            UndoFeature::SaveObjectForRedo(key);
        });
}

void ItemCustomisationChanged(bool header, ItemObj& edited, qint16 row, const QString& rowCaption) {
    const QString key = Constants::CurrentNode;
    if (edited.GetEnabledValue(row)) {
        // The customisation is being removed: a step of its own.
        UndoFeature::OpenStep(UndoFeature::Kind::ElementValue,
                              QStringLiteral("Undo Remove Customization from Item <") + rowCaption +
                                  QStringLiteral("> Value"));
        UndoFeature::SaveObjectForUndo(key);
        RecordGridBinding::Get(edited, row);
    } else {
        // Customised by the value just committed: the step that value opened
        // gets the group as it is now.
        RecordGridBinding::Get(edited, row);
        keepAfterEdit(key);
    }
    if (!edited.GetEnabledValue(row)) {
        // The row follows its style again, and shows the style's value.
        const std::shared_ptr<GroupRecord> style =
            groupOf(StyleEditorFrame::MyStylesColl().Item(CurrentGroup()->SelectedStyle));
        itemOf(*style, header).CopyStyleValueTo(edited, row);
        RecordGridBinding::PutNew(edited, row);
        keepAfterEdit(key);
        SetIsDirty();
    }
    CreateStylePreviewFile();
}

} // namespace HeaderFooterSteps
