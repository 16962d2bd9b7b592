/*
 * Keeps records in the order they were added, each under a key that is unique without regard to
 * case. The keyed lookups share one linear search, so their cost grows with the list. Removing an
 * entry moves the later ones down, so a position must not be kept across a Remove.
 */
#include "model/RecordColl.h"

#include "base/Constants.h"
#include "base/OrvError.h"

// Every model record of the open project, keyed by tree-node key.
RecordColl Constants::ElementColl;

namespace {
constexpr int KeyAlreadyUsed = 457;
}

qsizetype RecordColl::indexOf(const QString& key) const {
    for (qsizetype i = 0; i < items_.size(); ++i)
        if (items_[i].Key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void RecordColl::Add(const RecordPtr& item, const QString& key) {
    if (indexOf(key) >= 0)
        RaiseError(KeyAlreadyUsed, QStringLiteral("This key is already associated with an element of this collection"));
    items_.append(Entry{key, item});
}

RecordPtr RecordColl::Item(const QString& key) const {
    const qsizetype i = indexOf(key);
    if (i < 0) RaiseError(ErrNo::InvalidArgument);
    return items_[i].Item;
}

// Positions are 1-based: with three entries, 1 to 3 are valid and 0 or 4 raises an error.
RecordPtr RecordColl::Item(int index) const {
    if (index < 1 || index > items_.size()) RaiseError(ErrNo::SubscriptOutOfRange);
    return items_[index - 1].Item;
}

bool RecordColl::Contains(const QString& key) const { return indexOf(key) >= 0; }

void RecordColl::Remove(const QString& key) {
    const qsizetype i = indexOf(key);
    if (i < 0) RaiseError(ErrNo::InvalidArgument);
    items_.removeAt(i);
}

void RecordColl::Clear() { items_.clear(); }

QStringList RecordColl::Keys() const {
    QStringList k;
    for (const Entry& e : items_) k.append(e.Key);
    return k;
}
