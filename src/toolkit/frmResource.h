#pragma once
// The pictures the main window swaps on its toolbar: for each of the Paste,
// Cut, Copy and Delete buttons one pair for items and one for groups.  In
// each pair element 0 is the normal picture and element 1 the disabled one.
// The pictures are made on first use and stay the same objects afterwards.
//
// The property grids' pictures: the customised mark (picGreen), the collapsed
// (Pic1(0)) and expanded (Pic1(1)) icons of a row group, 255 twips wide, the
// style button's normal (picB) and flashing (picA) faces, and the copy-arrow
// (Picture1) and refresh (Picture2) faces of the grids' buttons.
#include <QPixmap>
#include <array>

namespace frmResource {
using PictureArray = std::array<QPixmap, 2>;

const PictureArray& pasteItem();
const PictureArray& pasteGroup();
const PictureArray& cutItem();
const PictureArray& cutGroup();
const PictureArray& copyItem();
const PictureArray& copyGroup();
const PictureArray& delItem();
const PictureArray& delGroup();

const QPixmap& picGreen();
const QPixmap& Pic1(int index);
const QPixmap& picA();
const QPixmap& picB();
const QPixmap& Picture1();
const QPixmap& Picture2();
} // namespace frmResource
