/*
 * Empties a picture box, then points a LoadPNG at it and sets the background and transparency
 * options before OpenPNG reads the file.
 */
#include "images/PngPicture.h"

#include "images/LoadPNG.h"
#include "platform/PictureBox.h"

#include <QImage>

namespace Module1 {

void ShowPNGInPicture(const QString& path, PictureBox* picture) {
    picture->SetPicture(QImage());
    picture->Cls();
    LoadPNG png;
    png.PicBox(picture);
    png.SetToBkgrnd(false, 0, 0);
    png.BackgroundPicture(picture);
    png.SetAlpha(false);
    png.SetTrans(false);
    png.OpenPNG(path);
}

} // namespace Module1
