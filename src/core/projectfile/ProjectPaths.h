#pragma once
// Where a project keeps its images, and how images named by a project file
// are taken into the project's image list.
#include <QString>
#include <QStringList>

class ImagesObj;
struct Project;

namespace ProjectPaths {

// The assets folder beside a project file: the file's path without its last
// four characters (".orv") followed by "-assets".
QString AssetsFolderOf(const QString& projectFilePath);
// The assets folder of a project (its ProjectFolder and ProjectFileName;
// the open project's without one); the empty text while the project has no
// file name.
QString ProjectAssetsFolder();
QString ProjectAssetsFolder(const Project& project);
// A file in an assets folder, by the last component of a name (a name from
// a file never leads out of the folder); the empty text when the folder is
// empty or the name has no file part.
QString FileInAssets(const QString& folder, const QString& name);
// FileInAssets of a project's assets folder (none while the project has no
// file name); the open project's without one.
QString FileInProjectAssets(const QString& name);
QString FileInProjectAssets(const Project& project, const QString& name);

// The image file a project file names: a bare file name (no folder) lies in
// the project's assets folder (the open project's without one), as does every
// name when `inAssets` is set; any other name is the path as it stands.  The
// empty text when the project has no assets folder for it.
QString ImageFileOfName(const QString& name, bool inAssets = false);
QString ImageFileOfName(const Project& project, const QString& name, bool inAssets = false);

// True when the file begins like a PNG, GIF, JPEG, BMP, TIFF or PCX picture.
bool IsImageFile(const QString& path);
// Copies a picture file into a folder under a file name (the last component
// of name), replacing a file there whole (FileHandling::CopyFileOver); a
// missing source, anything but a picture, a name without a file part, or a
// copy onto itself is passed over.  False, with the reason in `error`, when a
// picture could not be copied: the file there before, if any, is left as it was.
bool CopyPicture(const QString& source, const QString& folder, const QString& name, QString* error = nullptr);
// What CopyPictures does with an image whose file is not there.
enum class MissingPictures {
    PassOver,  // the project lists it as missing itself
    Name,      // the copy lacks it: it is named with those that could not be copied
};
// CopyPicture of every image of a list into a folder, each from its own path
// or, when `fromFolder` is given, from the file of its name in that folder.
// Every picture is tried; the result names those that could not be copied
// (and, by `missing`, those not found), one line each with the reason.
QStringList CopyPictures(const ImagesObj& images, const QString& folder, MissingPictures missing,
                         const QString& fromFolder = QString());
// Adds a path to a project's image list (an entry of that file name stays
// as it is).  A path that names an existing file which is not a picture is
// not taken: a project file cannot list just any file; a missing file is
// taken and shows as missing.
void RegisterImage(ImagesObj& images, const QString& path);

} // namespace ProjectPaths
