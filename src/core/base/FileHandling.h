#pragma once
// Path, URL and file helpers.  Paths join with '/'; a path that comes from a
// project made on another system may use '\', which every reader here accepts
// as a separator too.
#include <QByteArray>
#include <QString>

#include <functional>

namespace pugi {
class xml_document;
}

namespace FileHandling {

// ---------------------------------------------------------------- paths
// Last component of a path ('c:\dir\file.txt' and '/dir/file.txt' give 'file.txt').
QString GetFileNameFromPath(const QString& path);
// The path without its last component; a root keeps its separator.
QString GetFolderFromPath(const QString& path);
// GetFolderFromPath with every '\' turned into '/'.
QString GetFolderURLFromPath(const QString& path);
// The path with either separator turned into '/'.
QString ToLocalSeparators(const QString& path);
// The text up to its first NUL character.
QString StripNullChars(const QString& text);
// The path with a separator ('/') appended unless it already ends in '/' or '\'.
QString AddBackslash(const QString& path);

// The path of `to` relative to the folder of `from`, both taken as files:
// "./" for a path at or below that folder, one "../" per level up.  When the
// two share no root (two drives, an absolute and a relative path, an empty
// path) the result is `to` unchanged (cut at a NUL).
QString GetRelativePath(const QString& from, const QString& to);
// GetRelativePath with every '\' turned into '/'.
QString GetRelativeURL(const QString& from, const QString& to);

// Canonical form of a URL or local path: "." and ".." segments resolved, the
// scheme in lower case; a local path becomes a "file://" URL.  Flags:
inline constexpr qint32 URL_FILE_USE_PATHURL = 0x10000;   // a local path keeps its form: "file://" + path
inline constexpr qint32 URL_UNESCAPE = 0x10000000;        // %XX sequences decoded (not %3F and %23)
inline constexpr qint32 URL_ESCAPE_UNSAFE = 0x20000000;   // blanks, controls, non-ASCII and "<>{}|^` escaped
// The empty text for an empty input.
QString CanonicalizeURL(const QString& urlOrPath, qint32 flags);
// A local path in its clean form: CanonicalizeURL with the path-URL flag, with
// "file://" removed and without a trailing separator.
QString CanonicalFolderPath(const QString& path);

// ---------------------------------------------------------------- files and folders
// The path a file operation on the absolute `path` reaches: every symbolic
// link on the way replaced by its target as the system follows it, a dangling
// link (whose target a write would create) included.  The empty text when
// the links go round in a loop.
QString ReachedPath(const QString& absolute);
// The same, asking `mayFollow` of each symbolic link on the way (the link's
// path, its owner, the folder it stands in and its target): an empty answer
// follows it, any other ends the walk with the empty text and that answer in
// `refusal` (where a loop ends it too, with its reason).
using LinkCheck = std::function<QString(const QString& link, unsigned owner, const QString& folder, const QString& target)>;
QString ReachedPath(const QString& absolute, const LinkCheck& mayFollow, QString* refusal);
// True when what `path` reaches, its links followed as the system follows
// them (a dangling one included), lies in what `folder` reaches: a file found
// in a folder the program scans, or named by a file from elsewhere, is used
// only when it leads nowhere outside the folder it belongs to.
bool ReachesInto(const QString& path, const QString& folder);
// True for the program folder itself and every path below it (after "." and
// ".." and symbolic links are resolved).  The program folder is read-only for
// the program: shipped examples and themes are opened from it, never written.
bool IsInProgramFolder(const QString& path);
// The same for a path with no link, "." or ".." left on it (as
// FileReplacement::Reached and WithNoLink give one), by its text alone.
bool IsRealPathInProgramFolder(const QString& real);
// The message that refuses writing `path` because it lies in the program folder.
QString ProgramFolderRefusal(const QString& path);
bool FileExists(const QString& path);
bool FolderExists(const QString& path);
// The roots of the file system, each followed by a NUL and the last by two: "/" here.
QString GetDriveList();
// Creates every missing folder along an absolute path ('/' or '\' separators).
// Errors are ignored; callers test the result with FolderExists.  A relative
// path is not created (it would land in whatever the current folder is), nor
// is anything in the program folder.
void CreateFolderPath(const QString& path);
// The same, telling why the folder does not stand after it: true when it
// does, else false with the system's reason for the first folder along the
// path that could not be made ("Permission denied"), or the empty text for
// a path that is not created.
bool CreateFolderPath(const QString& path, QString& why);

// The writers below refuse a path in the program folder (false, with
// ProgramFolderRefusal in `error`).
// Writes a file the user keeps (a project, a compiled menu, a library file)
// as base/FileReplacement.h replaces one: the old file is replaced only when
// the whole write reached the disk, and it keeps its owner, group,
// permissions, access list, extended attributes and hard links.  False, with
// the reason in `error`, when it failed; the old file is then as it was.
// `beside`: whether whoever may read the file may read the new content
// beside it before it takes the file's place (FileReplacement::Options::
// OpenBeside): so for any file but a server page, which is the default.
enum class Beside { OwnerOnly, Open };
bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr, Beside beside = Beside::OwnerOnly);
// Replaces `target` with a copy of the regular file `source`, its bytes and
// permission bits, as ReplaceFile replaces a file (an image copied into a site),
// a piece at a time, so that a picture of any size costs little memory.
// A target that already is such a copy is left alone; a link in place of the
// target goes, rather than the file it leads to being written.  False, with
// the reason in `error`, when the source cannot be read or the write failed.
bool CopyFileOver(const QString& source, const QString& target, QString* error = nullptr);
// ReplaceFile for files that are mostly rewritten with the same bytes (the
// library files, written at every compile): a file that already holds exactly
// these bytes is left alone, which spares the wait for the disk.
bool ReplaceFileIfChanged(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                          Beside beside = Beside::OwnerOnly);
// For tests that stop the program between its writes: when set, called with
// the path each time ReplaceFile, ReplaceFileIfChanged or CopyFileOver is
// about to put a new file in place (its bytes complete beside the old file,
// or, for a file written in place, the copy of its old content on the disk).
// The steps of a write in place: FileReplacement::SetStepHook.
// A hook that returns false makes that write fail, the old file kept.
using WriteHook = std::function<bool(const QString& path)>;
void SetReplaceHook(WriteHook hook);
// Writes a scratch file the program rewrites at every edit (the preview
// pages, temporary theme files): in place and without waiting for the disk,
// as nothing is lost when one is cut short.  False, with the reason in
// `error`, when it failed.
bool WriteScratchFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The whole of a file, read once while it stays as it was: files a build
// reads each time and that seldom change (the library data file, the program's
// images) are kept after a read and read again when their size, inode or
// times differ.  False, with the reason in `error`, when it cannot be read.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* error = nullptr);
// Reading files of the user's folders safely: base/RegularFile.h.
// Equal bytes, told at once when they are shared copies (as the bytes that
// ReadWholeFile keeps are).
bool SameBytes(const QByteArray& a, const QByteArray& b);

// True when the compiled menu of the open project (SiteRootFolder,
// MenuSubfolder, CompiledMenuName) exists and its first line, before the first
// comma, names the add-in variant: kind 0 the server-side menu, any other kind
// the Actinic menu.
bool IsAddInMenuFile(int kind);

// ---------------------------------------------------------------- texts
// The UTF-8 bytes of a text and their number; an empty text leaves `bytes` as it is.
int StringToUTF8Bytes(const QString& text, QByteArray& bytes);
// A text whose characters are the UTF-8 bytes of the input, one Latin-1
// character each: written out one byte per character it gives UTF-8.
QString EncodeUTF8(const QString& text);
// Puts a line break (CR LF) between every two adjacent tags of the document
// and reloads it.  Save it raw (pugi::format_raw) to keep exactly those breaks.
void IndentXMLNode(pugi::xml_document& doc);

} // namespace FileHandling

using namespace FileHandling;
