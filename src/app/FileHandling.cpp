/*
 * Splits paths written with either separator and tests whether files or folders exist. The
 * splitting is pure text work; only the two tests ask the file system.
 */
#include "app/FileHandling.h"

#include <QFileInfo>

namespace FileHandling {

namespace {
int lastSeparator(const QString& path) { return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')); }
} // namespace

QString ToLocalSeparators(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString GetFileNameFromPath(const QString& path) {
    // The path ends at its first null character, if any.
    QString p = path.left(path.indexOf(QChar(0)) >= 0 ? path.indexOf(QChar(0)) : path.size());
    // A path ending in a separator names its last folder, separator included.
    int end = p.size();
    if (end > 0 && (p[end - 1] == u'/' || p[end - 1] == u'\\')) --end;
    // The search starts before a trailing separator: "c:\docs\" gives "docs\".
    const int sep = std::max(p.lastIndexOf(u'/', end - 1), p.lastIndexOf(u'\\', end - 1));
    return end > 0 ? p.mid(sep + 1) : p;
}

// "c:\docs\a.txt" gives "c:\docs", but "c:\a.txt" gives "c:\"; a path without a separator gives
// empty text.
QString GetFolderFromPath(const QString& path) {
    QString p = path.left(path.indexOf(QChar(0)) >= 0 ? path.indexOf(QChar(0)) : path.size());
    const int sep = lastSeparator(p);
    if (sep < 0) return QString();
    // Keep the separator of a root: '/', 'c:\'.
    if (sep == 0 || (sep == 2 && p.size() > 1 && p[1] == u':')) return p.left(sep + 1);
    return p.left(sep);
}

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(ToLocalSeparators(path));
    // A folder does not count as a file here.
    return fi.exists() && !fi.isDir();
}

bool FolderExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(ToLocalSeparators(path));
    return fi.exists() && fi.isDir();
}

} // namespace FileHandling
