#pragma once
// The pictures the main window swaps on its toolbar: for each of the Paste,
// Cut, Copy and Delete buttons one pair for items and one for groups.  In
// each pair element 0 is the normal picture and element 1 the disabled one.
// The pictures are made on first use and stay the same objects afterwards.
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
} // namespace frmResource
