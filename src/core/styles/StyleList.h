#pragma once
// The style editor's style lists as the rest of the program reads them: the
// names and records of the group and item styles in list order (permanent
// styles first, then the custom ones in order of addition).
#include "model/RecordColl.h"

#include <QStringList>

namespace StyleEditorFrame {

// The group style names / item style names in list order.
QStringList GetGroupColl();
QStringList GetItemColl();
// The group style records (SubmenuObj) / item style records (ItemObj) in the
// same order, keyed by name: the stored records themselves.
RecordColl GetGroupCollObject();
RecordColl GetItemCollObject();

} // namespace StyleEditorFrame
