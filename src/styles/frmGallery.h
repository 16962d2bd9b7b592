#pragma once
// Theme Gallery state that the rest of the program reads while a theme is
// selected or being loaded.  The gallery window itself builds on this.
#include <QString>

namespace frmGallery {
// True while the gallery loads a theme into its sample menu: image writes and
// look-ups then take files from the selected theme's image folder.
extern bool isGallery;
// The name of the theme selected in the gallery list, without extension.
extern QString StyleSelected;
// True when the selected theme is an older style file (images in "<name>-images").
extern bool v3;
} // namespace frmGallery
