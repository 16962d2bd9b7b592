#pragma once
// Path, URL and file helpers.  Paths join with '/'; a path that comes from a
// project made on another system may use '\', which every reader here accepts
// as a separator too.
#include <QString>

namespace FileHandling {

// Last component of a path ('c:\dir\file.txt' and '/dir/file.txt' give 'file.txt').
QString GetFileNameFromPath(const QString& path);
// The path without its last component; a root keeps its separator.
QString GetFolderFromPath(const QString& path);
bool FileExists(const QString& path);
bool FolderExists(const QString& path);
// The path with either separator turned into '/'.
QString ToLocalSeparators(const QString& path);

} // namespace FileHandling
