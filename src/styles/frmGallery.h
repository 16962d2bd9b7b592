#pragma once
// Theme Gallery state that the rest of the program reads while a theme is
// selected or being loaded.  The gallery window itself builds on this.
#include <QString>

class MenuTree;
class RecordColl;

namespace frmGallery {
// True while the gallery loads a theme into its sample menu: image writes and
// look-ups then take files from the selected theme's image folder.
extern bool isGallery;
// The name of the theme selected in the gallery list, without extension.
extern QString StyleSelected;
// True when the selected theme is an older style file (images in "<name>-images").
extern bool v3;
// The sample menu of the selected theme: its records by node key, and its tree.
extern RecordColl GalleryElementColl;
MenuTree& tvTreeView();
} // namespace frmGallery
