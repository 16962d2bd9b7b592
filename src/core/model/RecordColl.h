#pragma once
// A keyed collection of records in the order they were added: the project's
// elements by tree-node key ("M0", "S3", "I7"), or the styles by style name.
// Keys compare without regard to case.
#include "base/KeyedList.h"
#include "model/RecordObj.h"

#include <QString>
#include <QStringList>

class RecordColl {
public:
    // Adds a record under a key; error 457 when the key is already used.
    void Add(const RecordPtr& item, const QString& key);
    // The record of a key; error 5 when there is none.
    RecordPtr Item(const QString& key) const;
    // The record at a position from 1; error 9 outside the collection.
    RecordPtr Item(int index) const;
    bool Contains(const QString& key) const;
    qint32 Count() const { return static_cast<qint32>(items_.Count()); }
    // Removes the record of a key; error 5 when there is none.
    void Remove(const QString& key);
    void Clear();
    QStringList Keys() const;

    using Entry = KeyedList<RecordPtr>::Entry;
    KeyedList<RecordPtr>::const_iterator begin() const { return items_.begin(); }
    KeyedList<RecordPtr>::const_iterator end() const { return items_.end(); }

private:
    KeyedList<RecordPtr> items_;
};
