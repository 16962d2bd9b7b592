#pragma once
// The style editor's style list as the project file reads it: the names and
// records of the group and item styles in the order of the list (the order
// of MyStylesColl), and whether the editor refreshes its grids while styles
// change.  Adding and selecting styles go through IStyleEditor.  The style
// editor's control builds on these names.
#include "model/RecordColl.h"

#include <QStringList>

namespace StyleEditorFrame {

// While False the editor does not refresh its grids as styles change.
extern bool RefreshFlag;

// The group style names / item style names in list order.
QStringList GetGroupColl();
QStringList GetItemColl();
// The group style records (SubmenuObj) / item style records (ItemObj) by name.
RecordColl GetGroupCollObject();
RecordColl GetItemCollObject();

} // namespace StyleEditorFrame
