#pragma once
// One entry of the project's image list: a plain record.
#include <QString>
#include <QtGlobal>

class ImageObj {
public:
    QString Path;        // the path as it was given to ImagesObj::Add
    QString Name;        // the file name part of Path; the entry's key
    qint32 Width = 0;    // pixel size from the image file's header
    qint32 Height = 0;
};
