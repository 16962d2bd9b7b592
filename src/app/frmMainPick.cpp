// Pick all Property Values: a full copy of the values of the element being
// edited (or of the style selected in the style editor) for the Paste Values
// commands, and what was picked.
#include "base/Constants.h"
#include "editor/PickedValues.h"
#include "app/frmMain.h"
#include "editor/MenuEditor.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "editor/StyleEditorState.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvTabStrip.h"

namespace {

// The holder of a kind, made on first use and then reused.
template <class T>
RecordObj& holder(RecordPtr& slot) {
    if (!slot) slot = std::make_shared<T>();
    return *slot;
}

const QString kSelectedStyle = QStringLiteral("SelectedStyle");

} // namespace

void frmMain::PickAllPropertyValues() {
    using namespace Constants;
    PickedValues::ValuePicked = false;
    if (TabStrip1->SelectedTab() == 1) {
        CommitPropertyEdits();
        const QString key = Constants::CurrentNode;
        if (!ElementColl.Contains(key)) return;
        RecordObj& element = *ElementColl.Item(key);
        auto pick = [&](RecordObj& into) {
            into.CopyValuesFromObject(element, false);
            into.SetMember(kSelectedStyle, element.GetMember(kSelectedStyle));
        };
        if (key.startsWith(u'I')) {
            pick(holder<ItemObj>(TreeEditor::PickedItem));
            PickedValues::ItemCopied = true;
            PickedValues::CopiedItemSource = 0;
            PickedValues::CopiedElementKind = 1;
            TreeEditor::UpdateEditCommands(QStringLiteral("item"));
        } else if (key.startsWith(u'S')) {
            pick(holder<SubmenuObj>(TreeEditor::PickedGroup));
            PickedValues::GroupCopied = true;
            PickedValues::CopiedGroupSource = 1;
            PickedValues::CopiedElementKind = 2;
            TreeEditor::UpdateEditCommands(QStringLiteral("submenu"));
        } else if (key.startsWith(u'M')) {
            pick(holder<MenuObj>(TreeEditor::PickedMenu));
            PickedValues::GroupCopied = true;
            PickedValues::CopiedGroupSource = 0;
            PickedValues::CopiedElementKind = 2;
            TreeEditor::UpdateEditCommands(QStringLiteral("menu"));
        }
        TreeEditor::PickedKey = key;
        return;
    }

    // A style: only its style values, none of them customised, and its own name as its style.
    StyleEditorFrame->LeaveCells();
    const bool itemStyle = StyleEditorFrame::SelectedType != 1;
    const QString name = itemStyle ? StyleEditorFrame::SelectedItem : StyleEditorFrame::SelectedGroup;
    RecordObj& into = itemStyle ? holder<ItemObj>(TreeEditor::PickedItem) : holder<SubmenuObj>(TreeEditor::PickedGroup);
    into.CopyStyleValuesFromObject(*StyleEditorFrame::MyStylesColl().Item(name));
    into.ResetEnabledProperties();
    into.SetMember(kSelectedStyle, name);
    if (itemStyle) {
        PickedValues::ItemCopied = true;
        PickedValues::CopiedItemSource = 1;
        PickedValues::CopiedElementKind = 1;
    } else {
        PickedValues::GroupCopied = true;
        PickedValues::CopiedGroupSource = 2;
        PickedValues::CopiedElementKind = 2;
    }
    StyleEditorFrame->EnableDisableMenuItems();
    TreeEditor::PickedKey.clear();
}
