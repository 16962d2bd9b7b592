/*
 * Works out where a project's pictures live and moves them there. The assets folder comes from the
 * project's folder and file name, and picture names are cut to their file name before being joined
 * to it. Copying and registering both test a file's leading bytes, not its extension, to tell
 * whether it is a picture.
 */
#include "projectfile/ProjectPaths.h"

#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/RegularFile.h"
#include "model/ImagesObj.h"
#include "project/Project.h"

#include <QFile>
#include <QFileInfo>

namespace ProjectPaths {

// Drops the last four characters, whatever they are: "/p/menu.orv" gives "/p/menu-assets".
QString AssetsFolderOf(const QString& projectFilePath) {
    return projectFilePath.left(std::max<qsizetype>(0, projectFilePath.size() - 4)) + QStringLiteral("-assets");
}

QString ProjectAssetsFolder() { return ProjectAssetsFolder(CurrentProject()); }

QString ProjectAssetsFolder(const Project& project) {
    const Project::SettingValues& s = project.Settings;
    // Four characters or fewer leave no name before the extension, so there is no assets folder.
    if (s.ProjectFileName.size() <= 4) return QString();
    const QString folder = s.ProjectFolder.isEmpty() ? QString() : AddBackslash(s.ProjectFolder);
    return AssetsFolderOf(folder + s.ProjectFileName);
}

QString FileInProjectAssets(const QString& name) { return FileInProjectAssets(CurrentProject(), name); }

QString FileInProjectAssets(const Project& project, const QString& name) {
    return FileInAssets(ProjectAssetsFolder(project), name);
}

QString FileInAssets(const QString& folder, const QString& name) {
    const QString file = GetFileNameFromPath(name);
    // "." and ".." would name the folder itself or its parent, not a file in it.
    if (folder.isEmpty() || file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
        return QString();
    return folder + u'/' + file;
}

QString ImageFileOfName(const QString& name, bool inAssets) { return ImageFileOfName(CurrentProject(), name, inAssets); }

QString ImageFileOfName(const Project& project, const QString& name, bool inAssets) {
    const bool bare = !name.contains(u'/') && !name.contains(u'\\');
    // A name with a path is returned unchanged unless inAssets is set, which keeps only its file
    // name.
    return inAssets || bare ? FileInProjectAssets(project, name) : name;
}

bool IsImageFile(const QString& path) {
    QFile f(ToLocalSeparators(path));
    if (!OpenRegularFile(f)) return false;
    const QByteArray h = f.read(8);
    // QByteArrayLiteral keeps the zero bytes inside a signature; a plain literal would end at the
    // first one and match too much. The size test guards h[2] when the file is very short.
    return h.startsWith("\x89PNG") || h.startsWith("GIF8") || h.startsWith("\xFF\xD8\xFF") ||
           h.startsWith("BM") || h.startsWith(QByteArrayLiteral("II*\0")) ||
           h.startsWith(QByteArrayLiteral("MM\0*")) || (h.size() >= 4 && h[0] == '\x0A' && h[2] == '\x01');
}

bool CopyPicture(const QString& source, const QString& folder, const QString& name, QString* error) {
    const QString file = GetFileNameFromPath(name);
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String("..")) return true;
    const QString from = ToLocalSeparators(source);
    const QString to = ToLocalSeparators(folder) + u'/' + file;
    // A missing picture is listed as missing in the project itself.
    if (!IsRegularFile(from)) return true;
    QFile picture(from);
    // Opened before the picture test, because IsImageFile also gives false for an unreadable file,
    // which would then pass as skipped without an error.
    if (!OpenRegularFile(picture, error)) return false;
    if (!IsImageFile(from)) return true;
    // Source and target may be the same file. A target that does not exist has an empty canonical
    // path, so it never matches here.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
    return CopyFileOver(from, to, error);
}

QStringList CopyPictures(const ImagesObj& images, const QString& folder, MissingPictures missing,
                         const QString& fromFolder) {
    QStringList failures;
    for (const ImagesObj::Entry& image : images) {
        const QString source = fromFolder.isEmpty() ? image->Path : fromFolder + u'/' + GetFileNameFromPath(image->Name);
        // In the other mode a missing picture goes on to CopyPicture, which counts it as success.
        if (missing == MissingPictures::Name && !IsRegularFile(ToLocalSeparators(source))) {
            failures << GetFileNameFromPath(image->Name) +
                            QStringLiteral(": the picture \"%1\" was not found").arg(ToLocalSeparators(source));
            continue;
        }
        QString error;
        if (!CopyPicture(source, folder, image->Name, &error))
            failures << GetFileNameFromPath(image->Name) + QStringLiteral(": ") + error;
    }
    return failures;
}

// Entries are told apart by file name alone: after "/a/x.png", registering "/b/x.png" changes
// nothing.
void RegisterImage(ImagesObj& images, const QString& path) {
    if (path.isEmpty()) return;
    // A name the list has already is not added again: its file need not be looked at.
    if (images.ImageInList(GetFileNameFromPath(path))) return;
    // A file that is no picture is left out; one that is missing, or no
    // regular file (a FIFO, a device), is listed and counts as missing.
    if (IsRegularFile(path) && !IsImageFile(path)) return;
    images.Add(path, false);
}

} // namespace ProjectPaths
