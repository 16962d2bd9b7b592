#pragma once
// Reads the pixel width and height of a PNG, GIF, BMP, PCX, TIFF or JPEG file
// from its header, and the file's length, without decoding the picture.
//
// The reader never trusts the file: it seeks and reads only the few bytes the
// header walk needs through a small fixed window, every walk step moves
// forward or ends, and a read past the end ends the walk quietly.  Positions
// up to the file's length can be read; the byte at the length reads as 0.
#include <QString>
#include <QtGlobal>

class QIODevice;

class CImageInfo {
public:
    qint32 Width() const { return width_; }
    qint32 Height() const { return height_; }
    qint32 FileSize() const { return fileSize_; }

    // Sets Width, Height and FileSize from the file; 0 for what it cannot
    // find.  Never reports an error.
    void ReadImageInfo(const QString& sFileName);
    // The same on an open, seekable device (FileSize is its size).
    void ReadImageInfo(QIODevice& device);

private:
    qint32 width_ = 0;
    qint32 height_ = 0;
    qint32 fileSize_ = 0;
};
