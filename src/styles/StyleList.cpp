/*
 * Filters the shared style collection by record class into group styles and item styles, as names
 * or as records.
 */
#include "styles/StyleList.h"

#include "model/ItemObj.h"
#include "model/SubmenuObj.h"
#include "styles/StyleCollection.h"

namespace StyleEditorFrame {

bool RefreshFlag = true;

namespace {

bool isGroupStyle(const RecordPtr& r) { return dynamic_cast<const SubmenuObj*>(r.get()) != nullptr; }
bool isItemStyle(const RecordPtr& r) { return dynamic_cast<const ItemObj*>(r.get()) != nullptr; }

// Each call builds a new collection in the order of MyStylesColl, so adding to or removing from
// the result leaves the style list itself alone.
template <class Pred>
RecordColl stylesWhere(Pred pred) {
    RecordColl out;
    for (const RecordColl::Entry& e : MyStylesColl())
        if (pred(e.Item)) out.Add(e.Item, e.Key);
    return out;
}

} // namespace

QStringList GetGroupColl() { return GetGroupCollObject().Keys(); }
QStringList GetItemColl() { return GetItemCollObject().Keys(); }
RecordColl GetGroupCollObject() { return stylesWhere(isGroupStyle); }
RecordColl GetItemCollObject() { return stylesWhere(isItemStyle); }

} // namespace StyleEditorFrame
