#pragma once
// The project's image list: every image file the project uses, once, keyed by
// its file name alone (compared without regard to case), in the order added.
#include "base/KeyedList.h"
#include "model/ImageObj.h"

#include <QString>
#include <QVariant>
#include <memory>

class ImagesObj {
public:
    using Entry = std::shared_ptr<ImageObj>;

    // True when an entry's Name equals imageName without regard to case.
    bool ImageInList(const QString& imageName) const;
    // Adds the file at Path under its file name, measured from its header.
    // With DeletePrevious an entry of the same name is replaced (the new one
    // goes last); without it a listed name changes nothing and gives nullptr.
    Entry Add(const QString& Path, bool DeletePrevious);
    // The entry of a file name, or of a position from 1; nullptr when none.
    Entry item(const QString& key) const;
    Entry item(int position) const;
    Entry item(const QVariant& key) const;
    qint32 Count() const { return static_cast<qint32>(entries_.Count()); }
    // Removes the entry of a file name or position; error 5 when there is none.
    void Remove(const QString& key);
    void Remove(int position);
    void Remove(const QVariant& vntIndexKey);

    // A loop over all entries visits them in the order they were added.
    KeyedList<Entry>::item_iterator begin() const { return entries_.itemsBegin(); }
    KeyedList<Entry>::item_iterator end() const { return entries_.itemsEnd(); }

private:
    KeyedList<Entry> entries_;
};
