#pragma once
// The style editor's own state beside the public store: the lists in which a
// style was selected last, and helpers its control shares with the store.
#include "model/RecordObj.h"

#include <QString>

namespace StyleEditorFrame {

// The list (0 permanent, 1 custom) in which an item style, a group style and
// any style was selected last.
extern int LastItemList;
extern int LastGroupList;
extern int LastList;

// The small icon of the style's list entry (ItemIcon, GroupIcon); 0 unlisted.
int IconOf(const QString& name);
// A style record of default values bound to its style grid.
RecordPtr NewStyleRecord(bool group);

} // namespace StyleEditorFrame
