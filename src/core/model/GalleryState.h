#pragma once
// Theme Gallery state that the rest of the program reads while a theme is
// selected or being loaded: the records, the file code and the menu text
// builder read it here; the gallery window builds on it.
#include <QString>

class MenuTree;
class RecordColl;

namespace GalleryState {
// True while the gallery loads a theme into its sample menu: image writes and
// look-ups then take files from the selected theme's image folder.
extern bool isGallery;
// The name of the theme selected in the gallery list, without extension.
extern QString StyleSelected;
// True when the selected theme is an older style file (images in "<name>-images").
extern bool v3;
// The selected theme's image folder with a trailing '/', when the gallery
// knows the theme's file (its list merges two folders); empty otherwise.
extern QString ThemeImageFolder;
// The sample menu of the selected theme: its records by node key, and its tree.
extern RecordColl GalleryElementColl;
MenuTree& tvTreeView();
} // namespace GalleryState

namespace APIsConstants {
// The image folder of the theme selected in the theme gallery, with a
// trailing '/': "Theme Gallery/<theme>-images/" for an older style theme,
// "-assets/" otherwise; the user's copy of the folder wins over the program's.
// The folder beside the selected theme's file when the gallery has set it.
QString GetThemeAssetFolder();
// The path of an image file of the selected theme, in its image folder; the
// empty text when it leads out of the folder that holds the theme (the image
// folder or the file a symbolic link to somewhere else): a theme comes from
// others, and nothing of it may read or publish a file beside it.
QString ThemeAssetPath(const QString& fileName);
} // namespace APIsConstants
