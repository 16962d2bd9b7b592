#pragma once
// The menu trees of the main window and the sample menu of the style
// previews.  The records of a tree's nodes live in a RecordColl under the
// same keys: the menu tree's in ElementColl, the sample menu's in
// StylePreviewColl.
#include "editor/MenuTree.h"

namespace TreeEditor {

// The main window's menu tree: its first node is the main menu "M0".
MenuTree& tvTreeView();
// The hidden tree of the style previews' sample menu.
MenuTree& StyleTvTreeView();

// Builds the style previews' sample menu: StylePreviewColl and
// StyleTvTreeView are emptied, then a new main menu "M0" and the items "I1",
// "I2", "I3" (texts "Item1", "Item2", "Item3") are added to both.
void CreateDefaultMenu();

} // namespace TreeEditor
