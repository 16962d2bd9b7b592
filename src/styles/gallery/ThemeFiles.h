#pragma once
// The themes of the Theme Gallery and reading one of them.
//
// A theme is a file of the gallery folder: a theme file "<name>.orv" in the
// project file format with its images in "<name>-assets", or an older style
// file "<name>.ozs" (fields of the older text projects) with its images in
// "<name>-images".  The gallery merges the user's gallery folder (where
// exports go) with the program folder's read-only one; a user theme hides a
// program theme of the same name.
//
// The selected theme is read into ThemeRecords(): four permanent styles, the
// custom styles of a theme file, the author texts.  A file that is no theme,
// or a damaged one, is marked invalid with a sentence for the user in
// Problem: it is shown neither applied nor previewed, so that choosing it can
// never cost the project its styles.
#include "model/RecordColl.h"

#include <QList>
#include <QString>
#include <memory>

class ItemObj;
class MenuObj;
class SubmenuObj;

namespace ThemeGallery {

// One entry of the theme list.
struct ThemeEntry {
    QString Text;      // list text: the name, " (v3)" added for an older style file
    QString Name;      // the theme's name: the file name without its extension
    QString Path;      // the theme file itself, its real name kept (".ORV" too)
    bool v3 = false;   // an older style file
    bool BuiltIn = false;  // from the program folder: read-only, never deleted
    // The theme's image folder ("-assets" or "-images" beside the file), with
    // a trailing '/'.
    QString ImageFolder() const;
};

// The program folder's gallery and the user's one.
QString ProgramGalleryFolder();
QString UserGalleryFolder();

// Every theme of the two folders, ordered by list text without regard to case.
QList<ThemeEntry> ScanThemeGallery();
QList<ThemeEntry> ScanThemeGallery(const QString& userFolder, const QString& programFolder);

// The records the selected theme is read into.
struct ThemeRecordSet {
    std::shared_ptr<MenuObj> ThemeMainGroup;
    std::shared_ptr<SubmenuObj> ThemeMainGroupStyle;
    std::shared_ptr<SubmenuObj> ThemeSubGroupsStyle;
    std::shared_ptr<ItemObj> ThemeMainItemsStyle;
    std::shared_ptr<ItemObj> ThemeSubItemsStyle;
    RecordColl ThemeGroupStyles;  // custom group styles by name, in file order
    RecordColl ThemeItemStyles;   // custom item styles by name, in file order
    bool ThemeFileInvalid = false;
    QString AuthorName;
    QString AuthorUrl;
    QString Description;
    // Why the file cannot be used, for the user; empty for a good theme.
    QString Problem;
};
ThemeRecordSet& ThemeRecords();

// Reads the entry into ThemeRecords() and makes it the gallery's selected
// theme (GalleryState: StyleSelected, v3, its image folder).  The records are
// reset first.  False when the file is not a usable theme (ThemeFileInvalid).
bool ReadSelectedTheme(const ThemeEntry& entry);
// Reads a theme file (XML) into ThemeRecords(); records already reset.
bool ReadThemeFile(const QString& path);

// A main-menu record of the gallery writes its position into the program-wide
// position values; the open project keeps its own while one is in scope.
class KeepMenuPosition {
public:
    KeepMenuPosition();
    ~KeepMenuPosition();
    KeepMenuPosition(const KeepMenuPosition&) = delete;
    KeepMenuPosition& operator=(const KeepMenuPosition&) = delete;

private:
    qint16 corner_, x_, y_;
};

// The file name an image value of a theme names: the part after the last
// '/' or '\'; the empty text for a value that names no file ("", ".", "..").
QString ThemeImageName(const QString& value);

} // namespace ThemeGallery
