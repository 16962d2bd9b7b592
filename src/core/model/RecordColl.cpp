#include "model/RecordColl.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "model/ItemObj.h"

// Every model record of the open project, keyed by tree-node key.
RecordColl Constants::ElementColl;

namespace {
constexpr int KeyAlreadyUsed = 457;
// Most records are items: an item's whole storage is asked for.
constexpr std::size_t kPrefetchedRecordBytes = sizeof(ItemObj);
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
    if (index < 1 || index > items_.Count()) RaiseError(ErrNo::SubscriptOutOfRange);
    return items_.At(index - 1).Item;
}

bool RecordColl::Contains(const QString& key) const { return items_.Contains(key); }

void RecordColl::Remove(const QString& key) {
    if (!items_.Remove(key)) RaiseError(ErrNo::InvalidArgument);
}

void RecordColl::Clear() {
    // A project's records lie far apart and mostly outside the cache when
    // it is closed: each is asked for a few records before its release.
    items_.Clear([](const RecordPtr& record) {
        const char* const bytes = reinterpret_cast<const char*>(record.get());
        if (!bytes) return;
        __builtin_prefetch(bytes - 16);  // the shared owner's counts, just before the record
        for (std::size_t at = 0; at < kPrefetchedRecordBytes; at += 64) __builtin_prefetch(bytes + at);
    });
}

QStringList RecordColl::Keys() const {
    QStringList k;
    k.reserve(items_.Count());
    for (const Entry& e : items_) k.append(e.Key);
    return k;
}
