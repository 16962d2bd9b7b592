#pragma once
// A PNG file shown in a picture box, as the image manager's preview shows one.
#include <QString>

class PictureBox;

namespace Module1 {

// Clears the picture box and paints the PNG file into it at its own size
// (the box takes the image's size), opaque.  A file that cannot be decoded
// raises an OrvError after the box was cleared; a file that is not a PNG
// leaves the box cleared.
void ShowPNGInPicture(const QString& path, PictureBox* picture);

} // namespace Module1
