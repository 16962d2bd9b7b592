#include "base/FileHandling.h"

#include "base/Constants.h"
#include "base/FileReplacement.h"
#include "base/RegularFile.h"
#include "base/TagLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

namespace FileHandling {

namespace {
int lastSeparator(const QString& path) { return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')); }

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// 'c:' followed by a separator or nothing.
bool isDrivePath(const QString& p) {
    return p.size() >= 2 && p[0].isLetter() && p[0].unicode() < 128 && p[1] == u':' &&
           (p.size() == 2 || isSeparator(p[2]));
}

// A path split into its root and its components, "." and ".." resolved.
struct SplitPath {
    QString Root;        // "" relative, "/" absolute, "c:" a drive, "//server/share" a network share
    QStringList Parts;
    bool IgnoreCase = false;  // drive and share paths come from a system that ignores case
};

SplitPath splitPath(const QString& path) {
    SplitPath s;
    QString p = ToLocalSeparators(path);
    if (isDrivePath(p)) {
        s.Root = p.left(2).toLower();
        p = p.mid(2);
        s.IgnoreCase = true;
    } else if (p.startsWith(QLatin1String("//"))) {
        const QStringList head = p.mid(2).split(u'/');
        s.Root = QStringLiteral("//") + head.value(0).toLower() + u'/' + head.value(1).toLower();
        p = head.mid(2).join(u'/');
        s.IgnoreCase = true;
    } else if (p.startsWith(u'/')) {
        s.Root = QStringLiteral("/");
    }
    for (const QString& part : p.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..") && !s.Parts.isEmpty() && s.Parts.last() != QLatin1String("..")) {
            s.Parts.removeLast();
            continue;
        }
        if (part == QLatin1String("..") && !s.Root.isEmpty()) continue;  // above a root is the root
        s.Parts.append(part);
    }
    return s;
}

// "." and ".." segments of a path resolved; a leading and a trailing separator kept.
QString resolveDotSegments(const QString& path, QChar sep) {
    const QStringList parts = path.split(sep);
    QStringList out;
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            if (!out.isEmpty()) out.removeLast();
            continue;
        }
        out.append(part);
    }
    const QString last = parts.last();
    const bool trailing = last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..");
    QString r = path.startsWith(sep) ? QString(sep) : QString();
    r += out.join(sep);
    if (trailing && !out.isEmpty()) r += sep;
    return r;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isEscape(const QByteArray& in, qsizetype i) {
    return in[i] == '%' && i + 2 < in.size() && isHexDigit(in[i + 1]) && isHexDigit(in[i + 2]);
}

// %XX decoded, except the escapes of '?' and '#', which would change what the URL means.
QString unescapeUrl(const QString& text) {
    const QByteArray in = text.toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (isEscape(in, i)) {
            const char c = static_cast<char>(in.mid(i + 1, 2).toInt(nullptr, 16));
            if (c != '?' && c != '#') {
                out += c;
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    return QString::fromUtf8(out);
}

QString escapeUnsafe(const QString& text) {
    const QByteArray in = text.toUtf8();
    QString out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>{}|^`", c) || (c == '%' && !isEscape(in, i)))
            out += u'%' + QString::number(c, 16).toUpper().rightJustified(2, u'0');
        else
            out += QChar(c);
    }
    return out;
}

// Scheme of a URL ("http", "file", ...): two or more characters before a colon.
QString urlScheme(const QString& t) {
    const int colon = t.indexOf(u':');
    if (colon < 2) return QString();
    for (int i = 0; i < colon; ++i) {
        const QChar c = t[i];
        const bool ok = (c.isLetter() && c.unicode() < 128) ||
                        (i > 0 && (c.isDigit() || c == u'+' || c == u'-' || c == u'.'));
        if (!ok) return QString();
    }
    return t.left(colon).toLower();
}
} // namespace

// ---------------------------------------------------------------- paths
QString ToLocalSeparators(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString StripNullChars(const QString& text) {
    const int nul = text.indexOf(QChar(0));
    return nul >= 0 ? text.left(nul) : text;
}

QString GetFileNameFromPath(const QString& path) {
    const QString p = StripNullChars(path);
    // A path ending in a separator names its last folder, separator included.
    int end = p.size();
    if (end > 0 && isSeparator(p[end - 1])) --end;
    const int sep = std::max(p.lastIndexOf(u'/', end - 1), p.lastIndexOf(u'\\', end - 1));
    return end > 0 ? p.mid(sep + 1) : p;
}

QString GetFolderFromPath(const QString& path) {
    const QString p = StripNullChars(path);
    const int sep = lastSeparator(p);
    if (sep < 0) return QString();
    // Keep the separator of a root: '/', 'c:\'.
    if (sep == 0 || (sep == 2 && p.size() > 1 && p[1] == u':')) return p.left(sep + 1);
    return p.left(sep);
}

QString GetFolderURLFromPath(const QString& path) { return ToLocalSeparators(GetFolderFromPath(path)); }

QString AddBackslash(const QString& path) {
    if (!path.isEmpty() && isSeparator(path.back())) return path;
    return path + u'/';
}

QString GetRelativePath(const QString& from, const QString& to) {
    const QString target = StripNullChars(to);
    const QString source = StripNullChars(from);
    if (source.isEmpty() || target.isEmpty()) return target;
    // `from` is taken as a file: its folder is what lies before its last separator.
    const int sep = lastSeparator(source);
    const SplitPath f = splitPath(sep >= 0 ? source.left(sep + 1) : QString());
    const SplitPath t = splitPath(target);
    if (f.Root != t.Root || t.Parts.isEmpty()) return target;
    const Qt::CaseSensitivity cs = t.IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // At least the last component of `to` stays: a folder given as `to` is reached from above.
    qsizetype common = 0;
    while (common < f.Parts.size() && common < t.Parts.size() - 1 &&
           f.Parts[common].compare(t.Parts[common], cs) == 0)
        ++common;
    const qsizetype up = f.Parts.size() - common;
    if (f.Parts.mid(common).contains(QStringLiteral(".."))) return target;  // a relative path climbing out
    const QString r = up == 0 ? QStringLiteral("./") : QStringLiteral("../").repeated(up);
    return r + t.Parts.mid(common).join(u'/');
}

QString GetRelativeURL(const QString& from, const QString& to) { return ToLocalSeparators(GetRelativePath(from, to)); }

QString CanonicalizeURL(const QString& urlOrPath, qint32 flags) {
    const QString text = StripNullChars(urlOrPath);
    if (text.isEmpty()) return QString();
    QString result;
    const QString scheme = urlScheme(text);
    if (isDrivePath(text) || text.startsWith(QLatin1String("\\\\"))) {
        // A path of a system with drive letters: kept with its backslashes in the
        // path-URL form, else a "file:///" URL with forward slashes.
        if (flags & URL_FILE_USE_PATHURL) {
            QString p = text;
            p.replace(u'/', u'\\');
            result = QStringLiteral("file://") + p.left(2) + resolveDotSegments(p.mid(2), u'\\');
        } else {
            const QString p = ToLocalSeparators(text);
            result = QStringLiteral("file:///") + p.left(2) + resolveDotSegments(p.mid(2), u'/');
        }
    } else if (text.startsWith(u'/') || text.startsWith(u'\\')) {
        result = QStringLiteral("file://") + resolveDotSegments(ToLocalSeparators(text), u'/');
    } else if (!scheme.isEmpty()) {
        // scheme:[//authority]path[?query][#fragment]: dot segments of the path only.
        QString rest = text.mid(scheme.size() + 1);
        QString head = scheme + u':';
        if (rest.startsWith(QLatin1String("//"))) {
            const int end = rest.indexOf(u'/', 2);
            const int cut = end < 0 ? rest.size() : end;
            head += rest.left(cut);
            rest = rest.mid(cut);
        }
        int tailAt = rest.indexOf(u'?');
        const int hash = rest.indexOf(u'#');
        if (hash >= 0 && (tailAt < 0 || hash < tailAt)) tailAt = hash;
        const QString path = tailAt < 0 ? rest : rest.left(tailAt);
        const QString tail = tailAt < 0 ? QString() : rest.mid(tailAt);
        result = head + resolveDotSegments(path, u'/') + tail;
        if (flags & URL_UNESCAPE) result = unescapeUrl(result);
    } else {
        result = resolveDotSegments(ToLocalSeparators(text), u'/');
        if (flags & URL_UNESCAPE) result = unescapeUrl(result);
    }
    if (flags & URL_ESCAPE_UNSAFE) result = escapeUnsafe(result);
    return result;
}

QString CanonicalFolderPath(const QString& path) {
    QString p = CanonicalizeURL(path, URL_FILE_USE_PATHURL);
    p.remove(QStringLiteral("file://"));
    if (p.size() > 1 && isSeparator(p.back())) p.chop(1);
    return p;
}

// ---------------------------------------------------------------- files and folders
bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(ToLocalSeparators(path));
    return fi.exists() && !fi.isDir();
}

bool FolderExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(ToLocalSeparators(path));
    return fi.exists() && fi.isDir();
}

QString GetDriveList() { return QStringLiteral("/") + QChar(0) + QChar(0); }

namespace {
// The absolute clean form of a path, with symbolic links resolved as far as
// the path exists: the deepest existing folder is made canonical and the
// missing rest appended.
QString resolvedPath(const QString& path) {
    QString p = QDir::cleanPath(QFileInfo(ToLocalSeparators(StripNullChars(path))).absoluteFilePath());
    QString rest;
    while (!p.isEmpty()) {
        const QString canonical = QFileInfo(p).canonicalFilePath();
        if (!canonical.isEmpty()) return QDir::cleanPath(canonical + rest);
        const int cut = p.lastIndexOf(u'/');
        if (cut <= 0) break;
        rest.prepend(p.mid(cut));
        p.truncate(cut);
    }
    return QDir::cleanPath(p + rest);
}

// A file's way, walked once where no symbolic link stands on it (the usual
// case), for the checks and the write that follow: its absolute path, real
// as it stands, and its folder, opened.  The path is empty where a link may
// stand on the way, where the path is not plain (a separator to turn, a null
// character) or its folder is still to be made: each then walks it as before.
struct Way {
    QString Path;
    FileReplacement::Folder Folder;
};

Way wayOf(const QString& path) {
    Way way;
    // A text with a lone surrogate is not the name its bytes give: the
    // program folder is asked about by the name the system resolves.
    if (!path.contains(u'\\') && !path.contains(QChar(0)) && path.isValidUtf16())
        way.Path = FileReplacement::WithNoLink(path, way.Folder);
    return way;
}

// The handle of the way's folder, where it was walked; -1 otherwise.
int folderOf(const Way& way) { return way.Path.isEmpty() ? -1 : way.Folder.Handle(); }

bool refuseProgramFolder(const QString& path, QString* error, const Way* way = nullptr) {
    if (!(way && !way->Path.isEmpty() ? IsRealPathInProgramFolder(way->Path) : IsInProgramFolder(path))) return false;
    if (error) *error = ProgramFolderRefusal(path);
    return true;
}
} // namespace

bool IsRealPathInProgramFolder(const QString& real) {
    // The program folder's real path is found once for each program folder:
    // every file a build writes is asked about.
    thread_local QString programFolder, resolvedProgramFolder;
    if (const QString current = Constants::ProgramFolder(); current != programFolder || resolvedProgramFolder.isNull()) {
        resolvedProgramFolder = resolvedPath(current);
        programFolder = current;
    }
    const QString& folder = resolvedProgramFolder;
    return real == folder || real.startsWith(folder == QLatin1String("/") ? folder : folder + u'/');
}

QString ReachedPath(const QString& absolute) { return ReachedPath(absolute, {}, nullptr); }

QString ReachedPath(const QString& absolute, const LinkCheck& mayFollow, QString* refusal) {
    constexpr int MaxLinks = 40;   // as the system allows in one path
    QStringList pending = absolute.split(u'/', Qt::SkipEmptyParts);
    std::reverse(pending.begin(), pending.end());   // the next part last
    QString reached;                                 // empty: the file system's root
    int links = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeLast();
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            reached.truncate(std::max<qsizetype>(0, reached.lastIndexOf(u'/')));
            continue;
        }
        const QString next = reached + u'/' + part;
        const QByteArray local = QFile::encodeName(next);
        struct stat st {};
        if (::lstat(local.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            reached = next;
            continue;
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t size = ++links > MaxLinks ? (errno = ELOOP, -1)
                                                : ::readlink(local.constData(), target.data(), size_t(target.size()));
        // No longer a link (swapped back meanwhile): what stands there now is walked.
        if (size < 0 && errno == EINVAL && links <= MaxLinks) {
            reached = next;
            continue;
        }
        if (size < 0) {
            if (refusal) *refusal = QString::fromLocal8Bit(std::strerror(errno));
            return QString();
        }
        target.truncate(size);
        if (mayFollow) {
            if (QString why = mayFollow(next, st.st_uid, reached, QFile::decodeName(target)); !why.isEmpty()) {
                if (refusal) *refusal = why;
                return QString();
            }
        }
        if (target.startsWith('/')) reached.clear();
        const QStringList parts = QFile::decodeName(target).split(u'/', Qt::SkipEmptyParts);
        for (auto it = parts.crbegin(); it != parts.crend(); ++it) pending.append(*it);
    }
    return reached.isEmpty() ? QStringLiteral("/") : reached;
}

bool ReachesInto(const QString& path, const QString& folder) {
    const QString base = ReachedPath(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const QString real = ReachedPath(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (base.isEmpty() || real.isEmpty()) return false;
    return real == base || real.startsWith(base == QLatin1String("/") ? base : base + u'/');
}

bool IsInProgramFolder(const QString& path) {
    if (StripNullChars(path).isEmpty()) return false;
    if (IsRealPathInProgramFolder(resolvedPath(path))) return true;
    // Where a write of the path goes: its links followed as the write follows
    // them (one the system cannot resolve yet too), a backslash taken as a
    // letter of a name, and the name ending at a null character.
    QString reached = ReachedPath(QFileInfo(path).absoluteFilePath());
    if (const qsizetype end = reached.indexOf(QChar(0)); end >= 0) reached.truncate(end);
    return !reached.isEmpty() && IsRealPathInProgramFolder(QDir::cleanPath(reached));
}

QString ProgramFolderRefusal(const QString& path) {
    return QStringLiteral("\"%1\" lies in the program folder, which holds the program's own files and is never "
                          "written. Save your copy in another folder, such as your documents folder.")
        .arg(ToLocalSeparators(path));
}

void CreateFolderPath(const QString& path) {
    QString ignored;
    CreateFolderPath(path, ignored);
}

bool CreateFolderPath(const QString& path, QString& why) {
    why.clear();
    const QString p = ToLocalSeparators(StripNullChars(path));
    if (!p.startsWith(u'/') || IsInProgramFolder(p)) return false;
    // Folder by folder from the root, so that the one the system refuses is
    // known, and why.
    const QStringList parts = QDir::cleanPath(p).split(u'/', Qt::SkipEmptyParts);
    QString at;
    for (const QString& part : parts) {
        at += u'/' + part;
        const QByteArray local = QFile::encodeName(at);
        struct stat st {};
        if (::stat(local.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            errno = ENOTDIR;
        } else if (errno == ENOENT && (::mkdir(local.constData(), 0777) == 0 || errno == EEXIST) &&
                   ::stat(local.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            continue;   // made now, or by another meanwhile
        }
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

bool IsAddInMenuFile(int kind) {
    if (Constants::SiteRootFolder.isEmpty()) return false;
    const QString folder = CanonicalFolderPath(AddBackslash(Constants::SiteRootFolder) + Constants::MenuSubfolder);
    QFile file(ToLocalSeparators(folder) + u'/' + Constants::CompiledMenuName + QStringLiteral(".js"));
    if (!FileExists(file.fileName()) || !file.open(QIODevice::ReadOnly)) return false;
    // The first field of the file: its first line up to the first comma.
    QString first = QString::fromLatin1(file.readLine()).remove(u'\r').remove(u'\n');
    const int comma = first.indexOf(u',');
    if (comma >= 0) first.truncate(comma);
    return first.contains(kind == 0 ? QLatin1String("DHTML Server-Side Menu") : QLatin1String("DHTML Actinic Menu"));
}

// ---------------------------------------------------------------- texts
int StringToUTF8Bytes(const QString& text, QByteArray& bytes) {
    if (text.isEmpty()) return 0;
    bytes = text.toUtf8();
    return static_cast<int>(bytes.size());
}

QString EncodeUTF8(const QString& text) {
    QByteArray bytes;
    StringToUTF8Bytes(text, bytes);
    return QString::fromLatin1(bytes);
}

void IndentXMLNode(pugi::xml_document& doc) {
    TagLines out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    const QByteArray utf8 = out.Take();
    // Line breaks and the white space between tags stay as they are; the
    // document is replaced only when the text reads back.
    pugi::xml_document reloaded;
    const unsigned options = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    if (reloaded.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()), options, pugi::encoding_utf8))
        doc.reset(reloaded);
}

namespace {
void forgetKnownFile(const QString& path);
} // namespace

namespace {
// Writes all the bytes.  A write the disk cuts short returns what it wrote
// without an error; the next one, which can write nothing, gives the reason.
bool writeWhole(QFileDevice& file, QByteArrayView bytes) {
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) return false;
        written += n;
    }
    return true;
}

// The reason a write failed, in the user's words where the system's are terse.
QString writeFailure(const QFileDevice& file) {
    // The file device names a full disk (and only that) a resource error.
    if (file.error() == QFileDevice::ResourceError)
        return QStringLiteral("The disk is full (%1).").arg(file.errorString());
    return file.errorString();
}
} // namespace

namespace {
// The one road by which a kept file is replaced (base/FileReplacement.h): a
// program stopped at any moment leaves the old file or the new one, and the
// file stays the user's, with its owner, attributes and every name it has.
// The new file has the given permission bits, or those of the file it
// replaces (a file new to its folder the usual ones).
// `mended`: the absolute path the caller mended right before.
bool replaceWhole(const QString& path, const FileReplacement::Content& content, QString* error,
                  std::optional<unsigned> mode = std::nullopt, Beside beside = Beside::OwnerOnly,
                  const QString& mended = {}, const Way* way = nullptr) {
    forgetKnownFile(path);
    FileReplacement::Options options;
    options.Mode = mode;
    options.OpenBeside = beside == Beside::Open;
    options.Mended = mended;
    if (way && !way->Path.isEmpty()) {
        options.NoLinkFile = way->Path;
        options.NoLinkFolder = way->Folder.Handle();
    }
    return FileReplacement::Replace(path, content, error, options);
}

bool replaceWhole(const QString& path, const QByteArray& bytes, QString* error, Beside beside, const QString& mended = {},
                  const Way* way = nullptr) {
    return replaceWhole(path, [&](const FileReplacement::Put& put, QString&) { return put(bytes); }, error, std::nullopt,
                        beside, mended, way);
}

// Files are copied and compared a piece at a time: a picture may be larger
// than the memory the program can spare for it.
constexpr qint64 CopyPiece = qint64(1) << 20;

// The next piece of an open file, at most `left` bytes: false, with the
// reason in `why`, when it cannot be read.
bool readPiece(QFile& file, QByteArray& piece, qint64 left, QString& why) {
    piece.resize(std::min(left, CopyPiece));
    const qint64 n = file.read(piece.data(), piece.size());
    if (n < 0) {
        why = file.errorString();
        return false;
    }
    piece.resize(n);
    return true;
}

// Gives the first `size` bytes of the open file `from` (fewer when it is
// shorter by now) to `put`, from its start.
bool copyPieces(QFile& from, const FileReplacement::Put& put, qint64 size, QString& why) {
    if (!from.seek(0)) {
        why = from.errorString();
        return false;
    }
    QByteArray piece;
    for (qint64 left = size; left > 0; left -= piece.size()) {
        if (!readPiece(from, piece, left, why)) return false;
        if (piece.isEmpty()) break;
        if (!put(piece)) return false;
    }
    return true;
}

// True when the regular file `path` holds exactly the `size` bytes of the
// open file `from`, which is read from its start and left at its start.
bool holdsSameBytes(QFile& from, const QString& path, qint64 size) {
    QFile other(path);
    if (!OpenRegularFile(other) || other.size() != size) return false;
    QByteArray mine, theirs;
    QString why;
    bool same = from.seek(0);
    for (qint64 left = size; same && left > 0; left -= mine.size()) {
        same = readPiece(from, mine, left, why) && readPiece(other, theirs, left, why) && !mine.isEmpty() &&
               mine == theirs;
    }
    return from.seek(0) && same;
}
} // namespace

void SetReplaceHook(WriteHook hook) {
    if (!hook) return FileReplacement::SetStepHook({});
    FileReplacement::SetStepHook([hook = std::move(hook)](FileReplacement::Step step, const QString& path) {
        return step != FileReplacement::Step::Ready || hook(path);
    });
}

// The write refuses the program folder itself, on the path it reaches.
bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* error, Beside beside) {
    const Way way = wayOf(path);
    return replaceWhole(path, bytes, error, beside, {}, &way);
}

bool CopyFileOver(const QString& source, const QString& target, QString* error) {
    const Way way = wayOf(target);
    if (refuseProgramFolder(target, error, &way)) return false;
    QFile from(source);
    if (!OpenRegularFile(from, error)) return false;
    const qint64 size = from.size();
    const QFile::Permissions permissions = QFile::permissions(source);
    struct stat st {};
    if (::fstat(from.handle(), &st) != 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // A file a stopped write left is put right before it is compared.
    const QString absolute = way.Path.isEmpty() ? QFileInfo(target).absoluteFilePath() : way.Path;
    FileReplacement::MendFileBeforeWriting(absolute, nullptr, folderOf(way));
    const QFileInfo existing(absolute);
    if (existing.isSymLink()) {
        // Writing through the link would change a file elsewhere; another
        // user's link is not taken away either, unless it could be followed.
        if (QString refusal; FileReplacement::Reached(target, &refusal).isEmpty()) {
            if (error) *error = refusal;
            return false;
        }
        QFile link(target);
        if (!link.remove()) {
            if (error) *error = link.errorString();
            return false;
        }
    } else if (existing.isFile() && existing.size() == size && existing.permissions() == permissions &&
               holdsSameBytes(from, absolute, size)) {
        return true;
    }
    const FileReplacement::Content copy = [&](const FileReplacement::Put& put, QString& why) {
        return copyPieces(from, put, size, why);
    };
    return replaceWhole(target, copy, error, unsigned(st.st_mode & 0777), Beside::OwnerOnly, absolute, &way);
}

namespace {
// A regular file as the file system describes it: any write to it changes its
// change time, and a replacement its inode.
struct FileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = -1;
    timespec Modified{}, Changed{};
    bool operator==(const FileStamp& o) const {
        return Device == o.Device && Inode == o.Inode && Size == o.Size && Modified.tv_sec == o.Modified.tv_sec &&
               Modified.tv_nsec == o.Modified.tv_nsec && Changed.tv_sec == o.Changed.tv_sec &&
               Changed.tv_nsec == o.Changed.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The bytes of files the program has read or checked, with the stamp each
// had then, so that a file whose stamp is still the same need not be read
// again.  File times come from a clock that moves in steps of some
// milliseconds, so a change made just after a read can leave the stamp as it
// was: a file is kept only once it has stood unchanged for a while before the
// read (as with any tool that trusts file times).
class KnownFiles {
public:
    static KnownFiles& Instance() {
        static KnownFiles* const known = new KnownFiles;  // never freed: any thread may ask until the end
        return *known;
    }

    // The bytes known of the file, when its stamp is the one they were read with.
    std::optional<QByteArray> Bytes(const QString& path, const FileStamp& stamp) {
        const QMutexLocker locked(&lock_);
        const auto it = files_.constFind(path);
        if (it == files_.cend() || !(it->Stamp == stamp)) return std::nullopt;
        return it->Bytes;
    }

    // Notes that the file holds these bytes now (just read, or just checked).
    void Note(const QString& path, const QByteArray& bytes) {
        const std::optional<FileStamp> stamp = stampOf(path);
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const QMutexLocker locked(&lock_);
        if (!stamp || !settled(*stamp, now)) {
            files_.remove(path);
            return;
        }
        if (files_.size() >= kKept && !files_.contains(path)) files_.erase(files_.begin());
        files_.insert(path, Entry{*stamp, bytes});
    }

    void Forget(const QString& path) {
        const QMutexLocker locked(&lock_);
        files_.remove(path);
    }

private:
    static constexpr qsizetype kKept = 64;
    static constexpr time_t kSettledSeconds = 2;
    static bool settled(const FileStamp& stamp, const timespec& now) {
        const time_t last = std::max(stamp.Modified.tv_sec, stamp.Changed.tv_sec);
        return now.tv_sec - last > kSettledSeconds;
    }
    struct Entry {
        FileStamp Stamp;
        QByteArray Bytes;
    };
    QMutex lock_;
    QHash<QString, Entry> files_;
};

void forgetKnownFile(const QString& path) { KnownFiles::Instance().Forget(path); }

} // namespace

bool SameBytes(const QByteArray& a, const QByteArray& b) {
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

bool ReplaceFileIfChanged(const QString& path, const QByteArray& bytes, QString* error, Beside beside) {
    const Way way = wayOf(path);
    if (refuseProgramFolder(path, error, &way)) return false;
    // A file a stopped write left is put right before it is compared.
    const QString absolute = way.Path.isEmpty() ? QFileInfo(path).absoluteFilePath() : way.Path;
    FileReplacement::MendFileBeforeWriting(absolute, nullptr, folderOf(way));
    KnownFiles& known = KnownFiles::Instance();
    // Compared where it is written: the path as it reads, a ".." after a link too.
    if (const std::optional<FileStamp> stamp = stampOf(absolute); stamp && stamp->Size == bytes.size()) {
        if (const std::optional<QByteArray> kept = known.Bytes(path, *stamp); kept && SameBytes(*kept, bytes))
            return true;
        QFile existing(absolute);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) {
            existing.close();
            known.Note(path, bytes);
            return true;
        }
    }
    return replaceWhole(path, bytes, error, beside, absolute, &way);
}

bool WriteScratchFile(const QString& path, const QByteArray& bytes, QString* error) {
    if (refuseProgramFolder(path, error)) return false;
    // Another user's symbolic link is followed only as a kept file's would be,
    // and the file written is the one the path was checked for.
    QString refusal;
    const QString reached = FileReplacement::Reached(path, &refusal);
    if (reached.isEmpty()) {
        if (error) *error = refusal;
        return false;
    }
    forgetKnownFile(path);
    QFile file(reached);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && writeWhole(file, bytes) && file.flush())
        return true;
    if (error) *error = writeFailure(file);
    return false;
}

bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* error) {
    KnownFiles& known = KnownFiles::Instance();
    if (const std::optional<FileStamp> stamp = stampOf(path))
        if (std::optional<QByteArray> kept = known.Bytes(path, *stamp)) {
            bytes = std::move(*kept);
            return true;
        }
    if (!ReadRegularFile(path, bytes, error)) return false;
    known.Note(path, bytes);
    return true;
}

} // namespace FileHandling
