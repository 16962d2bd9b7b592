/*
 * Filters the permanent list, then the custom one, by entry icon at each call, so a returned list
 * doesn't follow later additions or deletions.
 */
#include "styles/StyleList.h"

#include "styles/StyleCollection.h"

namespace StyleEditorFrame {

namespace {

QStringList namesWithIcon(int icon) {
    QStringList out;
    for (int list : {0, 1})
        for (const StyleListEntry& e : LView(list))
            if (e.SmallIcon == icon) out << e.Text;
    return out;
}

RecordColl recordsWithIcon(int icon) {
    RecordColl out;
    // Item raises error 5 for an absent name, so each listed style must be in the store.
    for (const QString& name : namesWithIcon(icon)) out.Add(MyStylesColl().Item(name), name);
    return out;
}

} // namespace

QStringList GetGroupColl() { return namesWithIcon(GroupIcon); }
QStringList GetItemColl() { return namesWithIcon(ItemIcon); }
RecordColl GetGroupCollObject() { return recordsWithIcon(GroupIcon); }
RecordColl GetItemCollObject() { return recordsWithIcon(ItemIcon); }

} // namespace StyleEditorFrame
