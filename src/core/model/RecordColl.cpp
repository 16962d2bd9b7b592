/*
 * Wraps a KeyedList so that a duplicate key, a missing key or a bad position, which the list
 * reports by false or null or which is checked beforehand, becomes a numbered error.
 */
#include "model/RecordColl.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "model/ItemObj.h"

namespace {
constexpr int KeyAlreadyUsed = 457;
}

void RecordColl::Add(const RecordPtr& item, const QString& key) {
    if (!items_.Insert(key, item))
        RaiseError(KeyAlreadyUsed, QStringLiteral("This key is already associated with an element of this collection"));
}

RecordPtr RecordColl::Item(const QString& key) const {
    const RecordPtr* item = items_.Find(key);
    if (!item) RaiseError(ErrNo::InvalidArgument);
    return *item;
}

RecordPtr RecordColl::Item(int index) const {
    // Checked before the shift to the list's 0-based positions: with three records, 1 reads At(0),
    // 3 reads At(2), and 0 or 4 raises.
    if (index < 1 || index > items_.Count()) RaiseError(ErrNo::SubscriptOutOfRange);
    return items_.At(index - 1).Item;
}

bool RecordColl::Contains(const QString& key) const { return items_.Contains(key); }

void RecordColl::Remove(const QString& key) {
    if (!items_.Remove(key)) RaiseError(ErrNo::InvalidArgument);
}

void RecordColl::Clear() { items_.Clear(); }

QStringList RecordColl::Keys() const {
    QStringList k;
    k.reserve(items_.Count());
    for (const Entry& e : items_) k.append(e.Key);
    return k;
}
