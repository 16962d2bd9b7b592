/*
 * Holds the project's images in the order they were added and finds them by name, ignoring case,
 * or by 1-based position. Add takes the name from the path, so two files of the same name in
 * different folders clash. A lookup that finds nothing gives null, while Remove raises an error.
 */
#include "model/ImagesObj.h"

#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "model/CImageInfo.h"

// The program's one project image list.
ImagesObj Constants::ProjectImages;

qsizetype ImagesObj::indexOf(const QString& name) const {
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i]->Name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool ImagesObj::ImageInList(const QString& imageName) const { return indexOf(imageName) >= 0; }

ImagesObj::Entry ImagesObj::Add(const QString& Path, bool DeletePrevious) {
    const QString name = FileHandling::GetFileNameFromPath(Path);
    // With DeletePrevious the old entry goes and the new one joins at the end, which shifts
    // positions.
    if (DeletePrevious && ImageInList(name)) Remove(name);
    if (ImageInList(name)) return nullptr;
    CImageInfo info;
    info.ReadImageInfo(Path);
    auto e = std::make_shared<ImageObj>();
    e->Path = Path;
    e->Name = name;
    e->Width = info.Width();
    e->Height = info.Height();
    entries_.append(e);
    return e;
}

ImagesObj::Entry ImagesObj::item(const QString& key) const {
    const qsizetype i = indexOf(key);
    return i < 0 ? nullptr : entries_[i];
}

ImagesObj::Entry ImagesObj::item(int position) const {
    return position >= 1 && position <= entries_.size() ? entries_[position - 1] : nullptr;
}

// A string is a name even when it holds digits: "2" looks for an image named 2, the number 2 gives
// the second entry.
ImagesObj::Entry ImagesObj::item(const QVariant& key) const {
    return key.typeId() == QMetaType::QString ? item(key.toString()) : item(key.toInt());
}

void ImagesObj::Remove(const QString& key) {
    const qsizetype i = indexOf(key);
    if (i < 0) RaiseError(ErrNo::InvalidArgument);
    entries_.removeAt(i);
}

void ImagesObj::Remove(int position) {
    if (position < 1 || position > entries_.size()) RaiseError(ErrNo::InvalidArgument);
    entries_.removeAt(position - 1);
}

void ImagesObj::Remove(const QVariant& vntIndexKey) {
    if (vntIndexKey.typeId() == QMetaType::QString) Remove(vntIndexKey.toString());
    else Remove(vntIndexKey.toInt());
}
