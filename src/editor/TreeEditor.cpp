#include "editor/TreeEditor.h"

#include "app/Constants.h"
#include "model/RecordColl.h"

RecordColl Constants::StylePreviewColl;

namespace TreeEditor {

MenuTree& tvTreeView() {
    static MenuTree tree;
    return tree;
}

MenuTree& StyleTvTreeView() {
    static MenuTree tree;
    return tree;
}

} // namespace TreeEditor
