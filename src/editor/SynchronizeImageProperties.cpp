// The image rows of the grids after the project's images changed: those of
// the selected node, or of the style the style editor shows.
#include "editor/MenuEditor.h"

#include "base/Constants.h"
#include "editor/RecordGridBinding.h"
#include "base/OrvError.h"
#include "editor/StyleEditorState.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"

namespace TreeEditor {

namespace {
// The image rows of a record and, for a group, of its header and footer items.
void putImageValues(const RecordPtr& record) {
    RecordGridBinding::PutImages(*record);
    if (auto* group = dynamic_cast<GroupRecord*>(record.get())) {
        RecordGridBinding::PutImages(group->HeaderItem());
        RecordGridBinding::PutImages(group->FooterItem());
    }
}
} // namespace

void SynchronizeImagePropertiesWithTree() {
    const int tab = Editor().SelectedTab();
    if (tab == 1) {
        Detail::HideGrids();
        MenuTreeNode* selected = tvTreeView().SelectedItem();
        if (!selected) RaiseError(ErrNo::ObjectRequired);
        Constants::CurrentNode = selected->Key();
        putImageValues(Constants::ElementColl.Item(selected->Key()));
        Detail::ShowGridOf(selected->Key());
        return;
    }
    const QString style =
        StyleEditorFrame::SelectedType == 1 ? StyleEditorFrame::SelectedGroup : StyleEditorFrame::SelectedItem;
    putImageValues(StyleEditorFrame::MyStylesColl().Item(style));
}

} // namespace TreeEditor
