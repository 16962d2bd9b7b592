/*
 * Keeps image records in a keyed list under their bare file names. Adding a file reads its pixel
 * size before the record is inserted; lookups and removals take a name or a position, and the
 * QVariant overloads only choose between those two. Lookups answer nullptr for a miss, while
 * removals raise an error.
 */
#include "model/ImagesObj.h"

#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "model/CImageInfo.h"

bool ImagesObj::ImageInList(const QString& imageName) const { return entries_.Contains(imageName); }

ImagesObj::Entry ImagesObj::Add(const QString& Path, bool DeletePrevious) {
    const QString name = FileHandling::GetFileNameFromPath(Path);
    if (DeletePrevious && ImageInList(name)) Remove(name);
    if (ImageInList(name)) return nullptr;
    CImageInfo info;
    info.ReadImageInfo(Path);
    auto e = std::make_shared<ImageObj>();
    e->Path = Path;
    e->Name = name;
    e->Width = info.Width();
    e->Height = info.Height();
    entries_.Insert(name, e);
    return e;
}

ImagesObj::Entry ImagesObj::item(const QString& key) const {
    const Entry* e = entries_.Find(key);
    return e ? *e : nullptr;
}

ImagesObj::Entry ImagesObj::item(int position) const {
    // Positions count from 1, so position 1 reads index 0; position 0 gives nullptr.
    return position >= 1 && position <= entries_.Count() ? entries_.At(position - 1).Item : nullptr;
}

ImagesObj::Entry ImagesObj::item(const QVariant& key) const {
    // Text is a name even when it holds digits: "3" never means position 3.
    return key.typeId() == QMetaType::QString ? item(key.toString()) : item(key.toInt());
}

void ImagesObj::Remove(const QString& key) {
    if (!entries_.Remove(key)) RaiseError(ErrNo::InvalidArgument);
}

void ImagesObj::Remove(int position) {
    if (position < 1 || position > entries_.Count()) RaiseError(ErrNo::InvalidArgument);
    entries_.RemoveAt(position - 1);
}

void ImagesObj::Remove(const QVariant& vntIndexKey) {
    if (vntIndexKey.typeId() == QMetaType::QString) Remove(vntIndexKey.toString());
    else Remove(vntIndexKey.toInt());
}
