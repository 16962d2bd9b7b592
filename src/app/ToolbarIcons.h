#pragma once
// The toolbar's pictures, which are also the command icons of the menus:
//   0 add image, 1 new, 2 open, 3 save, 4 cut, 5 copy and pick, 6 paste,
//   7 add item, 8 add submenu group, 9 delete and remove, 10 move up,
//   11 move down, 12 undo, 13 redo, 14 refresh preview, 15 compile,
//   16 link to web pages, 17 help contents, 18 remove customisation,
//   19 paste or apply picked values.
// The icon menus draw a disabled command with the picture 19 places further
// on, so pictures 20 to 38 are the greyed forms of 1 to 19.
#include <QList>
#include <QPixmap>

namespace ToolbarIcons {

constexpr int PictureCount = 20;

// The 20 pictures followed by the greyed ones, each side x side pixels.
QList<QPixmap> Pictures(int side = 16);

} // namespace ToolbarIcons
