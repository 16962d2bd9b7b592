#include "base/FileReplacement.h"

#include "base/APIsConstants.h"
#include "base/FileHandling.h"
#include "base/WriteRecovery.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <utility>

namespace FileReplacement {

namespace {

StepHook& stepHook() {
    static StepHook hook;
    return hook;
}

bool step(Step s, const QString& path) { return !stepHook() || stepHook()(s, path); }
// The path is made a text only for a hook: each write passes several steps.
bool step(Step s, const QByteArray& path) { return !stepHook() || stepHook()(s, QFile::decodeName(path)); }

const QString Stopped = QStringLiteral("The write was stopped.");

// The system's reason for an error number, in the user's words where its own are terse.
QString systemReason(int error) {
    const QString text = QString::fromLocal8Bit(std::strerror(error));
    if (error == ENOSPC || error == EDQUOT) return QStringLiteral("The disk is full (%1).").arg(text);
    return text;
}

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// An open file descriptor, closed at the end of its scope.
class Handle {
public:
    explicit Handle(int fd = -1) : fd_(fd) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Handle& operator=(Handle&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }
    ~Handle() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// A file made beside the one replaced; it goes at the end of its scope
// unless it was renamed or is to be kept.
struct Beside {
    QByteArray Path;   // for the record and the user
    int Folder = -1;   // the folder's handle, through which it is made, renamed and removed
    QByteArray Name;
    Handle File;
    bool Keep = false;
    int Error = 0;   // why none could be made
    Beside() = default;
    Beside(Beside&&) = default;
    ~Beside() {
        if (File && !Keep) ::unlinkat(Folder, Name.constData(), 0);
    }
};

QString randomLetters() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name;
    for (int i = 0; i < 6; ++i) name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    return name;
}

// A hidden name (".<name>.XXXXXX") for a new file beside `target`, which
// no web server lists and which names no page.
QByteArray hiddenName(const QByteArray& target) {
    return QFile::encodeName(QStringLiteral(".") + QFileInfo(QFile::decodeName(target)).fileName() + u'.' + randomLetters());
}

// A new file beside `target` (in the open folder `folder`) under a hidden
// name, opened for reading and writing; `chosen` is told each path before
// the file is made under it.  No file, with the reason, when none could be made.
Beside makeBeside(int folder, const QByteArray& target, mode_t mode, const std::function<void(const QByteArray&)>& chosen) {
    const QFileInfo info(QFile::decodeName(target));
    Beside made;
    made.Folder = folder;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = hiddenName(target);
        const QByteArray path = QFile::encodeName(info.absolutePath()) + '/' + name;
        chosen(path);
        const int fd = ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0) {
            made.Path = path;
            made.Name = name;
            made.File = Handle(fd);
            return made;
        }
        made.Error = errno;
        if (errno != EEXIST) break;
    }
    return made;
}

using WriteRecovery::CopyAll;
using WriteRecovery::WriteAt;

// The names of a file's extended attributes (its access control list
// among them); none where the file system keeps none.  False (errno set)
// when they cannot be listed.
template <class List>
bool attributeNames(List list, QList<QByteArray>& names) {
    names.clear();
    QByteArray buffer;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        if (size == 0) return true;
        buffer.resize(size);
        const ssize_t n = list(buffer.data(), size_t(size));
        if (n < 0 && errno == ERANGE) continue;   // grown meanwhile
        if (n < 0) return false;
        for (const QByteArray& name : buffer.first(n).split('\0'))
            if (!name.isEmpty()) names << name;
        return true;
    }
}

// An access list as the system stores it (version 2, then tag, permissions
// and id of each entry), with no rights left but its owner's: the mask (or,
// without one, the group's entry) and the others' entry give nothing.  The
// file's permission bits give them back, as they stand for those entries.
QByteArray ownerOnly(QByteArray list) {
    constexpr quint16 GroupObject = 0x04, Mask = 0x10, Others = 0x20;
    const auto tagAt = [&](qsizetype at) {
        quint16 tag;
        std::memcpy(&tag, list.constData() + at, 2);
        return tag;
    };
    bool masked = false;
    for (qsizetype at = 4; at + 8 <= list.size(); at += 8) masked = masked || tagAt(at) == Mask;
    for (qsizetype at = 4; at + 8 <= list.size(); at += 8) {
        const quint16 tag = tagAt(at);
        if (tag == Mask || tag == Others || (tag == GroupObject && !masked)) std::memset(list.data() + at + 2, 0, 2);
    }
    return list;
}
constexpr const char* AccessListName = "system.posix_acl_access";

// Gives the new file `fd` the extended attributes of the open file `from`,
// and no others, its access list opening it to its owner only where
// `closed`; false when one cannot be read, given or taken away.
bool copyAttributes(int from, int fd, bool closed) {
    QList<QByteArray> theirs, mine;
    if (!attributeNames([&](char* b, size_t s) { return ::flistxattr(from, b, s); }, theirs) ||
        !attributeNames([&](char* b, size_t s) { return ::flistxattr(fd, b, s); }, mine))
        return false;
    // A new file may have got the folder's default access list.
    for (const QByteArray& name : mine)
        if (!theirs.contains(name) && ::fremovexattr(fd, name.constData()) != 0) return false;
    QByteArray value;
    for (const QByteArray& name : theirs) {
        // A write stopped right after its rename may have left its facts.
        if (name == WriteRecovery::Landing::Attribute) continue;
        // A file a write in place may have left half written is not made
        // the same: the road in place, which asks whose mark it is, refuses it.
        if (name == WriteRecovery::InPlaceMark) return false;
        ssize_t n;
        do {
            const ssize_t size = ::fgetxattr(from, name.constData(), nullptr, 0);
            if (size < 0) return false;
            value.resize(size);
            n = ::fgetxattr(from, name.constData(), value.data(), size_t(size));
        } while (n < 0 && errno == ERANGE);
        if (n < 0) return false;
        value.truncate(n);
        if (closed && name == AccessListName) value = ownerOnly(value);
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0) return false;
    }
    return true;
}

// Gives the new file beside the old one the old one's owner, group,
// attributes and permission bits (or `mode`): false when it cannot be made
// the same.  The attributes and bits come after the content, whose writing
// may take some of them away.  Until it is renamed over the old file it is
// open to its owner only (`interim`: the bits of the group and of others
// cleared); the rename gives it the rest.
bool giveOwner(int fd, const struct stat& old) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    return (st.st_uid == old.st_uid && st.st_gid == old.st_gid) || ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

bool giveTheRest(int fd, int from, const struct stat& old, mode_t interim, struct stat& st) {
    if (!copyAttributes(from, fd, (interim & 077) == 0) || ::fchmod(fd, interim) != 0) return false;
    // The system may drop a bit it does not let this user set.
    return ::fstat(fd, &st) == 0 && st.st_uid == old.st_uid && st.st_gid == old.st_gid &&
           (st.st_mode & 07777) == interim;
}

constexpr mode_t OwnerOnly = 07700;

// Whether what is written into `fd` outlives the system only once flushed:
// a memory file system loses it all when the system goes down.
bool lastsOnlyFlushed(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) != 0 || (fs.f_type != TMPFS_MAGIC && fs.f_type != RAMFS_MAGIC);
}
bool flush(int fd, bool needed) { return !needed || WriteRecovery::Flush(fd); }

QString number(quint64 n) { return QString::number(n); }
QString pathText(const QByteArray& path) { return QString::fromLatin1(path.toBase64()); }

enum class Outcome { Done, Failed, InPlace, Unsupported };

// Whether `name` in the open folder `folder` still names the file `old`
// describes (or, with none, names nothing), looked at without following a link.
bool stillThere(int folder, const QByteArray& name, const struct stat* old) {
    struct stat now {};
    if (::fstatat(folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) return !old && errno == ENOENT;
    return old && now.st_dev == old->st_dev && now.st_ino == old->st_ino;
}

QString movedMeanwhile(const QByteArray& target) {
    return QStringLiteral("\"%1\" was replaced by another file or a symbolic link while it was written: that is left "
                          "as it is, and the new content has not been written. Try again.")
        .arg(QFile::decodeName(target));
}

Outcome failed(QString* error, const QString& why) {
    fail(error, why);
    return Outcome::Failed;
}

// Why no file can be made beside `target`: a folder the user may not write
// to is named as such, the file itself being writable (or, new, not there).
QString besideRefused(const QByteArray& target, int error, bool replacing) {
    if (error != EACCES && error != EPERM) return systemReason(error);
    const QFileInfo info(QFile::decodeName(target));
    return QStringLiteral("the folder \"%1\" may not be written to (%2), so \"%3\" cannot be %4 in it")
        .arg(info.absolutePath(), systemReason(error), info.fileName(),
             replacing ? QStringLiteral("replaced") : QStringLiteral("created"));
}

// A write by renaming goes on without a record, and the user is told so
// (once in a run for each reason): stopped on the way, its hidden file
// beside may stay, or the file stay open to its owner only, unmended.
void tellUnrecorded(const QByteArray& target, const QString& why, const Options& options) {
    thread_local QSet<QString> told;
    if (told.contains(why)) return;
    told.insert(why);
    const QString text = QStringLiteral("No record of the write of \"%1\" can be kept (%2): should it be stopped on the way, "
                                        "its new file may be left beside it under a hidden name, or the file open to "
                                        "its owner only, and no later run will mend it.")
                             .arg(QFile::decodeName(target), why);
    if (options.Notices)
        *options.Notices << text;
    else
        APIsConstants::ShowMessageBox(text, APIsConstants::vbOKOnly | APIsConstants::vbExclamation,
                                      QStringLiteral("Write without a record"));
}

// Gives the new file `fd` the old one's owner (`old`, open as `oldFile`;
// none for a new file), then its content, attributes and bits (`bits`):
// Done (`st` then what it is), or InPlace where the file cannot be made the same.
Outcome fill(int fd, int oldFile, const struct stat* old, mode_t bits, const Content& content, const Options& options,
             QString* error, struct stat& st) {
    if (old && !giveOwner(fd, *old)) return Outcome::InPlace;
    off_t at = 0;
    int writeError = 0;
    QString why;
    const Put put = [&](QByteArrayView piece) {
        if (WriteAt(fd, at, piece)) return true;
        writeError = errno;
        return false;
    };
    if (!content(put, why)) return failed(error, why.isEmpty() ? systemReason(writeError) : why);
    if (old) {
        if (!giveTheRest(fd, oldFile, *old, bits, st)) return Outcome::InPlace;
        return Outcome::Done;
    }
    if ((options.Mode && ::fchmod(fd, bits) != 0) || ::fstat(fd, &st) != 0) return failed(error, systemReason(errno));
    return Outcome::Done;
}

// A file that may be read beside its own (`mode` is its final one) is first
// made with no name: given its content, owner, attributes and bits and
// flushed, it is named in this user's recovery folder on its file system
// (WriteRecovery::Landing), never beside the old file, and at once renamed
// over it.  A program stopped before that leaves nothing behind, and one
// stopped in between leaves it where only a later mend looks.  Where there
// is no such folder, it is named beside the old file: the record names the
// hidden name before the file is flushed, and is written out to the disk
// with that flush (not flushed itself): a power cut that keeps the name keeps
// the record too, and a later run removes the file.  Unsupported where the
// file system makes no unnamed file, or it cannot be named.
Outcome unnamed(int folder, const QByteArray& target, const QByteArray& name, int oldFile, const struct stat* old, mode_t mode,
                bool given, const WriteRecovery::Landing::Write& landed,
                const std::function<WriteRecovery::Facts()>& factsOf, const Content& content,
                const Options& options, QString* error) {
    thread_local bool unnamable = false;
    if (unnamable) return Outcome::Unsupported;
    Handle file(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, given ? 0600 : 0666));
    if (!file) return Outcome::Unsupported;
    const int fd = file.fd();
    if (!step(Step::Begun, target)) return failed(error, Stopped);
    const bool lasting = lastsOnlyFlushed(fd);
    struct stat st {};
    if (const Outcome filled = fill(fd, oldFile, old, mode, content, options, error, st); filled != Outcome::Done)
        return filled;
    // Renamed over the old file only while its name still stands for the
    // file that was replaced (or for none, where there was none).
    const auto renameOver = [&](int from, const QByteArray& hidden, const std::function<void()>& going = {}) {
        if (!step(Step::Ready, target)) return failed(error, Stopped);
        if (options.BeforeReplace) options.BeforeReplace(fd);
        if (!stillThere(folder, name, old)) return failed(error, movedMeanwhile(target));
        if (going) going();
        if (::renameat(from, hidden.constData(), folder, name.constData()) != 0) return failed(error, systemReason(errno));
        return Outcome::Done;
    };
    WriteRecovery::Landing landing;
    if (landing.Ready(fd, st.st_dev, !lasting, landed)) {
        if (!flush(fd, lasting)) return failed(error, systemReason(errno));
        // Else (another mount of the file system) named beside, as below.
        if (landing.Name(fd)) {
            const Outcome renamed = renameOver(landing.Folder(), landing.Name());
            if (renamed != Outcome::Done) return renamed;
            landing.Renamed(fd);
            (void)step(Step::Renamed, target);
            return Outcome::Done;
        }
    }
    // Made here: where this road gives way to the named one, that one's
    // record names none of this one's file.
    WriteRecovery::Facts facts = factsOf();
    facts.Set("tempDev", number(st.st_dev))
        .Set("tempIno", number(st.st_ino))
        .Set("tempBirth", number(WriteRecovery::BirthOf(fd)))
        .Set("size", number(quint64(st.st_size)))
        .Set("mtime", number(quint64(st.st_mtim.tv_sec) * 1000000000u + quint64(st.st_mtim.tv_nsec)));
    WriteRecovery::Record record;
    QString unrecorded;
    const bool recording = record.Begin(unrecorded);
    const QByteArray folderPath = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    // Each name is recorded, and the record written out, before it is given.
    const auto recorded = [&](const QByteArray& hidden) {
        facts.Set("temp", pathText(folderPath + '/' + hidden));
        if (recording) (void)record.Write(facts, false, lasting ? fd : -1);
        return hidden;
    };
    QByteArray hidden = recorded(hiddenName(target));
    if (!flush(fd, lasting)) return failed(error, systemReason(errno));
    for (int attempt = 1; !WriteRecovery::NameUnnamed(fd, folder, hidden); ++attempt) {
        if (errno == EEXIST && attempt < 100) {
            hidden = recorded(hiddenName(target));
            continue;
        }
        if (errno != EEXIST && errno != ENOSPC && errno != EDQUOT && errno != EMLINK) unnamable = true;
        return unnamable ? Outcome::Unsupported : failed(error, besideRefused(target, errno, old != nullptr));
    }
    // Named, it goes again unless it is renamed.
    Beside beside;
    beside.Folder = folder;
    beside.Name = hidden;
    beside.File = std::move(file);
    // Told only of a write that goes on (not of one refused).
    const Outcome renamed = renameOver(folder, hidden, [&] {
        if (!recording) tellUnrecorded(target, unrecorded, options);
    });
    if (renamed != Outcome::Done) return renamed;
    beside.Keep = true;
    WriteRecovery::Landing::Landed(fd);
    (void)step(Step::Renamed, target);
    return Outcome::Done;
}

// `oldFile` is the file replaced, opened once its name was reached (`old`
// its state); no name is looked up again to learn what it is.  `target` is
// `name` in the open folder `folder`, through which the file beside is made
// and renamed.
Outcome byRenaming(int folder, const QByteArray& target, const QByteArray& name, int oldFile, const struct stat* old,
                   const Content& content, const Options& options, QString* error) {
    // The folder's identity, its birth among it, in one look.
    struct statx place {};
    if (::statx(folder, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &place) != 0)
        return failed(error, systemReason(errno));
    const quint64 dirDev = quint64(makedev(place.stx_dev_major, place.stx_dev_minor)), dirIno = place.stx_ino;
    const quint64 dirBirth = place.stx_mask & STATX_BTIME
                                 ? quint64(place.stx_btime.tv_sec) * 1000000000u + place.stx_btime.tv_nsec
                                 : 0;
    const mode_t mode = options.Mode ? mode_t(*options.Mode) : old ? old->st_mode & 07777 : 0;
    const bool given = old || options.Mode;
    // A file that may be read beside has its bits from the start; not one
    // that may be run (an execute bit: a server may run a page for it).
    const mode_t interim = !given ? 0 : options.OpenBeside && !(mode & 0111) ? mode : mode & OwnerOnly;
    // The record's facts, made only where a record is written: a landed
    // file needs none.
    const auto factsOf = [&] {
        WriteRecovery::Facts facts{{"road", QStringLiteral("rename")}, {"path", pathText(target)}};
        // The folder is named by its path and known by its identity: a later
        // run finds the write's files there under the folder's new name,
        // should it be moved, and nothing in another folder put under its old one.
        facts.Set("dirDev", number(dirDev))
            .Set("dirIno", number(dirIno))
            .Set("dirBirth", number(dirBirth))
            .Set("hadOld", old != nullptr)
            .Set("oldDev", number(old ? old->st_dev : 0))
            .Set("oldIno", number(old ? old->st_ino : 0))
            .Set("mode", number(mode))
            .Set("interim", number(interim))
            .Set("oldBirth", number(old ? WriteRecovery::BirthOf(oldFile) : 0));
        return facts;
    };
    if (options.OpenBeside && interim == mode)
        if (const Outcome done = unnamed(folder, target, name, oldFile, old, mode, given,
                                         WriteRecovery::Landing::Write{target, dirDev, dirIno, dirBirth, old != nullptr},
                                         factsOf, content, options, error);
            done != Outcome::Unsupported)
            return done;
    WriteRecovery::Facts facts = factsOf();
    // The record names the file beside before it exists, so that a later run
    // removes it (or, renamed, gives it its bits) when this one is stopped.
    // Without one the write goes on: its file beside is hidden and its owner's.
    WriteRecovery::Record record;
    QString unrecorded;
    const bool recording = record.Begin(unrecorded);
    // Renamed open to its owner only, it is left so by a stop until a later run.
    if (recording && interim != mode) record.Mark();
    // A new file gets the folder's usual permissions, as any program's would.
    Beside beside = makeBeside(folder, target, given ? 0600 : 0666, [&](const QByteArray& path) {
        facts.Set("temp", pathText(path));
        // Not flushed: a kill or a crash of the program loses nothing the
        // system has, and the rename (flushed no more) is ordered after it.
        if (recording) (void)record.Write(facts, false);
    });
    if (!beside.File) return failed(error, besideRefused(target, beside.Error, old != nullptr));
    const int fd = beside.File.fd();
    // What the new file is, to tell it later from a file someone put under
    // its name or the page's.
    if (struct stat st {}; recording && ::fstat(fd, &st) == 0) {
        facts.Set("tempDev", number(st.st_dev))
            .Set("tempIno", number(st.st_ino))
            .Set("tempBirth", number(WriteRecovery::BirthOf(fd)));
        (void)record.Write(facts, false);
    }
    if (!step(Step::Begun, target)) return failed(error, Stopped);
    const bool lasting = lastsOnlyFlushed(fd);
    struct stat st {};
    if (const Outcome filled = fill(fd, oldFile, old, interim, content, options, error, st); filled != Outcome::Done)
        return filled;
    // What the new file holds once written, to tell it later from a file
    // someone wrote into since.  Where the file is to be opened to its group
    // or others after the rename, the record is on the disk before it: a
    // system going down in between leaves a file a later run opens again.
    // The new file's own flush, next, may be the one that puts it there.
    if (recording) {
        facts.Set("size", number(quint64(st.st_size)))
            .Set("mtime", number(quint64(st.st_mtim.tv_sec) * 1000000000u + quint64(st.st_mtim.tv_nsec)));
        const bool needed = lasting && interim != mode;
        if (!record.Write(facts, needed, lasting ? fd : -1) && needed)
            return failed(error, QStringLiteral("No record of the write can be kept in \"%1\": %2")
                                     .arg(WriteRecovery::Folder(), systemReason(errno)));
    }
    if (!flush(fd, lasting)) return failed(error, systemReason(errno));
    if (!step(Step::Ready, target)) return failed(error, Stopped);
    if (options.BeforeReplace) options.BeforeReplace(fd);
    // The name is renamed over only while it still stands for the file
    // that was replaced (or for none, where there was none): another file,
    // or a link, put there meanwhile is left as it is.
    if (!stillThere(folder, name, old)) return failed(error, movedMeanwhile(target));
    // Told only of a write that goes on (not of one refused, or done in place).
    if (!recording) tellUnrecorded(target, unrecorded, options);
    if (::renameat(folder, beside.Name.constData(), folder, name.constData()) != 0)
        return failed(error, systemReason(errno));
    beside.Keep = true;
    (void)step(Step::Renamed, target);
    // Renamed, the file is the user's as before: its group and the others
    // get their bits (and its access list its entries) back.
    if (interim != mode && ::fchmod(fd, mode) != 0) {
        record.Keep();
        return failed(error, systemReason(errno));
    }
    return Outcome::Done;
}

// Writes the backup's content back over the file and flushes it.
bool restore(int file, int backup, mode_t mode) {
    const off_t size = CopyAll(backup, file);
    if (size < 0 || ::ftruncate(file, size) != 0) return false;
    ::fchmod(file, mode);
    return WriteRecovery::Flush(file);
}

// The new content's size and the digest of each of its blocks.
struct NewContent {
    qint64 Size = 0;
    QByteArray Digests;
};

bool measure(const Content& content, NewContent& measured, QString& why) {
    QByteArray block;
    const Put put = [&](QByteArrayView piece) {
        measured.Size += piece.size();
        while (!piece.isEmpty()) {
            const qsizetype n = std::min(piece.size(), WriteRecovery::BlockSize - block.size());
            if (block.isEmpty() && n == WriteRecovery::BlockSize) {
                measured.Digests += WriteRecovery::BlockDigest(piece.first(n));
            } else {
                block += piece.first(n);
                if (block.size() == WriteRecovery::BlockSize) {
                    measured.Digests += WriteRecovery::BlockDigest(block);
                    block.clear();
                }
            }
            piece = piece.sliced(n);
        }
        return true;
    };
    if (!content(put, why)) return false;
    if (!block.isEmpty()) measured.Digests += WriteRecovery::BlockDigest(block);
    return true;
}

// Writes the open file `file` itself (opened for reading and writing once
// its name was reached; `old` its state).
bool inPlace(int folder, const QByteArray& target, const Handle& file, const struct stat& old, const Content& content,
             const Options& options, QString* error) {
    const QString path = QFile::decodeName(target);
    // Another run's write of it, in place, stopped on the way or under way
    // (this user's own was mended before): what the file holds is not known.
    if (const qint64 writer = WriteRecovery::InPlaceMarkOf(file.fd()); writer >= 0)
        return fail(error, WriteRecovery::MarkedRefusal(path, uid_t(writer)));
    const mode_t mode = options.Mode ? mode_t(*options.Mode) : old.st_mode & 07777;
    NewContent measured;
    if (QString why; !measure(content, measured, why)) return fail(error, why.isEmpty() ? Stopped : why);
    // The old content is kept in the user's recovery folder, open to no one
    // else and outside the file's folder, where no web server sends it.
    // Where the file itself is lost when the system goes down, so is the
    // need of its old content: nothing is flushed for it, and it is kept in
    // memory too.
    const bool lasting = lastsOnlyFlushed(file.fd());
    WriteRecovery::Record record;
    if (QString why; !record.Begin(why, !lasting))
        return fail(error, QStringLiteral("The earlier content of \"%1\" cannot be kept while it is written: %2.").arg(path, why));
    const int backup = record.OldCopy();
    // The old blocks' digests tell a later run the file's old blocks where
    // the copy is gone or cut short by then.
    QByteArray oldDigests;
    const off_t oldSize = backup < 0 ? -1 : CopyAll(file.fd(), backup, &oldDigests);
    const auto notKept = [&] {
        return fail(error, QStringLiteral("The earlier content of \"%1\" cannot be kept in \"%2\" while it is written: %3")
                               .arg(path, QFileInfo(record.OldCopyPath()).path(), systemReason(errno)));
    };
    if (oldSize < 0) return notKept();
    struct stat place {};
    if (::fstat(folder, &place) != 0) return fail(error, systemReason(errno));
    if (!record.Write({{"road", QStringLiteral("in place")},
                       {"path", pathText(target)},
                       {"dirDev", number(place.st_dev)},
                       {"dirIno", number(place.st_ino)},
                       {"dirBirth", number(WriteRecovery::BirthOf(folder))},
                       {"dev", number(old.st_dev)},
                       {"ino", number(old.st_ino)},
                       {"birth", number(WriteRecovery::BirthOf(file.fd()))},
                       {"oldSize", number(quint64(oldSize))},
                       {"newSize", number(quint64(measured.Size))},
                       {"oldMode", number(old.st_mode & 07777)},
                       {"mode", number(mode)},
                       {"digests", QString::fromLatin1(measured.Digests.toBase64())},
                       {"oldDigests", QString::fromLatin1(oldDigests.toBase64())}},
                      lasting))
        return notKept();
    // Marked before it changes, for the runs of users who may not read the
    // record; the mark goes with the record.  A file system that keeps no
    // such attribute, or a file this user may not give one, goes unmarked.
    const uid_t me = ::geteuid();
    const QByteArray writer = QByteArray::number(me);
    const bool marked = ::fsetxattr(file.fd(), WriteRecovery::InPlaceMark, writer.constData(), size_t(writer.size()), 0) == 0;
    const auto unmark = [&] {
        if (marked) (void)::fremovexattr(file.fd(), WriteRecovery::InPlaceMark);
    };
    if (!step(Step::Ready, path)) {
        unmark();
        return fail(error, Stopped);
    }
    if (options.BeforeReplace) {
        try {
            options.BeforeReplace(backup);
        } catch (...) {
            unmark();
            throw;
        }
    }

    // From here on the file changes: a failure gives it its old content back.
    QString why;
    const auto stop = [&](const QString& reason) {
        why = reason;
        return false;
    };
    const auto writeNew = [&] {
        // Written in whole blocks, so that each block of a file stopped on
        // the way is the old one's or the new one's, which a later run can tell.
        const off_t half = off_t(measured.Size / 2 / WriteRecovery::BlockSize * WriteRecovery::BlockSize);
        off_t at = 0;
        bool halfDone = false;
        QByteArray block;
        const auto reachHalf = [&] {
            if (halfDone || at < half) return true;
            halfDone = true;
            return step(Step::HalfWritten, path) || stop(Stopped);
        };
        const auto send = [&](QByteArrayView bytes) {
            while (!bytes.isEmpty()) {
                if (!reachHalf()) return false;
                qsizetype n = bytes.size();
                if (!halfDone) n = std::min<qsizetype>(n, half - at);
                if (!WriteAt(file.fd(), at, bytes.first(n))) return stop(systemReason(errno));
                bytes = bytes.sliced(n);
            }
            return reachHalf();
        };
        const Put put = [&](QByteArrayView piece) {
            if (!block.isEmpty()) {
                const qsizetype n = std::min(piece.size(), WriteRecovery::BlockSize - block.size());
                block += piece.first(n);
                piece = piece.sliced(n);
                if (block.size() < WriteRecovery::BlockSize) return true;
                if (!send(block)) return false;
                block.clear();
            }
            const qsizetype whole = piece.size() / WriteRecovery::BlockSize * WriteRecovery::BlockSize;
            if (!send(piece.first(whole))) return false;
            block = piece.sliced(whole).toByteArray();
            return true;
        };
        QString contentWhy;
        if (!content(put, contentWhy)) return why.isEmpty() ? stop(contentWhy) : false;
        if (!send(block) || !reachHalf()) return false;
        if (!step(Step::Written, path)) return stop(Stopped);
        if (::ftruncate(file.fd(), at) != 0) return stop(systemReason(errno));
        if (!step(Step::Cut, path)) return stop(Stopped);
        // A write takes the set-user-ID bits away; the owner gets them back.
        struct stat now {};
        if (::fstat(file.fd(), &now) == 0 && (now.st_mode & 07777) != mode) ::fchmod(file.fd(), mode);
        if (!flush(file.fd(), lasting)) return stop(systemReason(errno));
        return step(Step::OnDisk, path) || stop(Stopped);
    };
    bool written = false;
    try {
        written = writeNew();
    } catch (...) {
        if (restore(file.fd(), backup, old.st_mode & 07777)) unmark();
        else record.Keep();
        throw;
    }
    if (written) {
        unmark();
        return true;
    }
    if (restore(file.fd(), backup, old.st_mode & 07777)) {
        unmark();
        return fail(error, why);
    }
    record.Keep();
    return fail(error, (why.endsWith(u'.') ? why : why + u'.') +
                           QStringLiteral(" Its earlier content is kept in \"%1\".").arg(record.OldCopyPath()));
}

} // namespace

void SetStepHook(StepHook hook) { stepHook() = std::move(hook); }

QString Reached(const QString& path, QString* refusal) {
    // A link gives its maker nothing they had not when it is this user's or
    // root's, or its maker owns what it leads to.  Owning the folder it
    // stands in is no reason: that says nothing of whose file it leads to.
    const auto mayFollow = [](const QString& link, unsigned owner, const QString& folder, const QString& target) {
        struct stat st {};
        if (owner == ::geteuid() || owner == 0 ||
            // What the link's text leads to, not what its name leads to
            // now: another file swapped under the name is not asked.
            (::stat(QFile::encodeName(target.startsWith(u'/') ? target : folder + u'/' + target).constData(), &st) == 0 &&
             st.st_uid == owner))
            return QString();
        return QStringLiteral("\"%1\" is a symbolic link to \"%2\" that another user (user ID %3) made, who does not "
                              "own the file it leads to: it is not written through, and left as it is.")
            .arg(link, target)
            .arg(owner);
    };
    QString why;
    const QString reached = FileHandling::ReachedPath(QFileInfo(path).absoluteFilePath(), mayFollow, &why);
    if (reached.isEmpty() && refusal) *refusal = why.contains(u'"') ? why : QStringLiteral("\"%1\" cannot be reached: %2").arg(path, why);
    return reached;
}

QStringList Mend(const QString& fileOrFolder, bool* othersWriting) { return WriteRecovery::Mend(fileOrFolder, othersWriting); }

namespace {
// Tells the user what a mend found: in `notices` where given, else in one message.
void tellFound(const QStringList& found, QStringList* notices) {
    if (found.isEmpty()) return;
    if (notices) {
        *notices += found;
        return;
    }
    APIsConstants::ShowMessageBox(found.join(QStringLiteral("\r\r")), APIsConstants::vbOKOnly | APIsConstants::vbExclamation,
                                  QStringLiteral("Stopped write found"));
}
} // namespace

void MendBeforeWriting(const QString& path, QStringList* notices) { tellFound(WriteRecovery::Mend(path), notices); }

void MendFileBeforeWriting(const QString& file, QStringList* notices, int folder) {
    tellFound(WriteRecovery::MendFile(file, folder), notices);
}

Folder::Folder(const QString& reachedFolder) {
    const QByteArray path = QFile::encodeName(reachedFolder);
    // Opened in one step that follows no link, where the system can: a path
    // that a link now stands on leads nowhere (ELOOP).
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    fd_ = int(::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how));
    if (fd_ >= 0 || (errno != ENOSYS && errno != EPERM)) return;
    // Else walked a folder at a time, each opened through the one before it
    // and following no link.
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray& part : path.split('/')) {
        if (fd < 0) break;
        if (part.isEmpty() || part == ".") continue;
        const int next = ::openat(fd, part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int why = errno;
        if (struct stat st {}; next < 0 && (why == ENOTDIR || why == ELOOP) &&
                               ::fstatat(fd, part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            why = ELOOP;
        ::close(fd);
        fd = next;
        errno = why;
    }
    fd_ = fd;
}

Folder::Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {
// Whether `path` is absolute with no empty, "." or ".." part (the usual
// case): it is then its own absolute form, with nothing to take apart.
bool plainAbsolute(QStringView path) {
    return path.size() > 1 && path.startsWith(u'/') && !path.endsWith(u'/') && !path.contains(u"//") &&
           !path.contains(u"/./") && !path.contains(u"/../") && !path.endsWith(u"/.") && !path.endsWith(u"/..");
}
} // namespace

QString WithNoLink(const QString& path, Folder& folder) {
    QString absolute = path;
    if (!plainAbsolute(path)) {
        const QStringList parts = QFileInfo(path).absoluteFilePath().split(u'/', Qt::SkipEmptyParts);
        if (parts.isEmpty() || parts.contains(QStringLiteral(".")) || parts.contains(QStringLiteral(".."))) return {};
        absolute = u'/' + parts.join(u'/');
    }
    const qsizetype cut = absolute.lastIndexOf(u'/');
    Folder opened(cut == 0 ? QStringLiteral("/") : absolute.first(cut));
    struct stat st {};
    if (!opened.IsOpen() ||
        (::fstatat(opened.Handle(), QFile::encodeName(absolute.sliced(cut + 1)).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
             ? S_ISLNK(st.st_mode)
             : errno != ENOENT))
        return {};
    folder = std::move(opened);
    return absolute;
}

bool Replace(const QString& path, const Content& content, QString* error, const Options& options) {
    // Absolute: a later run, wherever it started, finds the file its record names.
    // A symbolic link on the way is followed only where that gives its maker nothing.
    const bool reachedBefore = !options.ReachedFile.isEmpty();
    const bool folderGiven = reachedBefore && options.ReachedFolder >= 0;
    const bool noLinkGiven = !reachedBefore && options.NoLinkFolder >= 0 && !options.NoLinkFile.isEmpty();
    QString target = noLinkGiven ? options.NoLinkFile : options.ReachedFile;
    Folder ownFolder;
    if (!folderGiven) {
        QString refusal;
        if (!reachedBefore && !noLinkGiven) target = WithNoLink(path, ownFolder);
        if (target.isEmpty()) target = Reached(path, &refusal);
        // What an earlier write of it stopped on the way left is mended first.
        if (!reachedBefore && (target.isEmpty() || target != options.Mended)) {
            if (ownFolder.IsOpen() || noLinkGiven)
                tellFound(WriteRecovery::MendFile(target, noLinkGiven ? options.NoLinkFolder : ownFolder.Handle()),
                          options.Notices);
            else
                MendBeforeWriting(target.isEmpty() ? QFileInfo(path).absoluteFilePath() : target, options.Notices);
        }
        if (target.isEmpty()) return fail(error, refusal);
    }
    // The program's own files are never written, by any writer (Link, the
    // site maps and backups call this road directly), asked by the name the
    // system takes: its bytes (a lone surrogate is those of U+FFFD), up to a
    // null character.
    if (const QString named = QFile::decodeName(QFile::encodeName(target));
        FileHandling::IsRealPathInProgramFolder(named.left(named.indexOf(QChar(0)))))
        return fail(error, FileHandling::ProgramFolderRefusal(path));
    // A folder on the way swapped for a link since the caller read the file
    // would lead the write elsewhere.
    if (reachedBefore && target != options.ReachedFile)
        return fail(error, QStringLiteral("\"%1\" now leads to \"%2\", not to the file that was read (a folder or a "
                                          "symbolic link on its way was changed since): nothing is written. Try again.")
                               .arg(path, target));
    // From here on the file's folder is known by its handle alone: whatever
    // its path stands for later, the file is opened, made beside and
    // renamed in this folder.
    const QFileInfo reached(target);
    if (!folderGiven && !noLinkGiven && !ownFolder.IsOpen()) {
        ownFolder = Folder(reached.absolutePath());
        // A folder on the way swapped for a link since its links were walked.
        if (!ownFolder.IsOpen() && errno == ELOOP) return fail(error, movedMeanwhile(QFile::encodeName(reached.absolutePath())));
        if (!ownFolder.IsOpen()) return fail(error, systemReason(errno));
    }
    const int folder = folderGiven ? options.ReachedFolder : noLinkGiven ? options.NoLinkFolder : ownFolder.Handle();
    const QByteArray name = QFile::encodeName(target), leaf = QFile::encodeName(reached.fileName());
    // The file is opened once, following no further link (the rule above is
    // decided), and known by that handle from here on.
    constexpr int How = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    Handle file(::openat(folder, leaf.constData(), O_RDWR | How));
    const int openError = file ? 0 : errno;
    // A running program's file is replaced by renaming; a read-only one not at all.
    if (!file && (openError == ETXTBSY || openError == EACCES || openError == EPERM || openError == EROFS))
        file = Handle(::openat(folder, leaf.constData(), O_RDONLY | How));
    if (!file && (openError == ELOOP || errno == ELOOP))
        return fail(error, QStringLiteral("\"%1\" has become a symbolic link that is not followed: it is left as it is.")
                               .arg(target));
    if (!file && openError != ENOENT) return fail(error, systemReason(openError));
    // The file read is gone: nothing new is made in its place.
    if (!file && reachedBefore)
        return fail(error, QStringLiteral("\"%1\" no longer exists: nothing is written in its place.").arg(target));
    struct stat old {};
    if (file && ::fstat(file.fd(), &old) != 0) return fail(error, systemReason(errno));
    const bool exists = bool(file);
    // A pipe, a device or a folder is not a page: nothing is put in its place.
    if (exists && !S_ISREG(old.st_mode))
        return fail(error, QStringLiteral("\"%1\" is not a regular file (%2): it is left as it is, and nothing is written "
                                          "in its place.")
                               .arg(target, S_ISFIFO(old.st_mode)  ? QStringLiteral("a named pipe")
                                            : S_ISDIR(old.st_mode) ? QStringLiteral("a folder")
                                                                   : QStringLiteral("a special file")));
    // A stopped write's record may name the file under another name (its
    // folder's old one, another of its names): it is mended before the file
    // is read or written.
    if (exists && !reachedBefore) {
        QStringList found;
        const bool mended = WriteRecovery::MendReached(folder, target, file.fd(), found);
        tellFound(found, options.Notices);
        if (!mended)
            return fail(error, QStringLiteral("A write of \"%1\" was stopped with the file half written, and its earlier "
                                              "content cannot be put back: nothing is written over it.")
                                   .arg(target));
        if (!found.isEmpty() && ::fstat(file.fd(), &old) != 0) return fail(error, systemReason(errno));
    }
    if (exists && options.Opened) options.Opened(file.fd());
    // A file the user made read-only is not replaced behind that mark.
    if (exists && openError != 0 && openError != ETXTBSY)
        return fail(error, QStringLiteral("Existing file %1 is not writable").arg(path));
    // Another name of the file would keep the old content after a rename.
    const Outcome renamed = exists && old.st_nlink > 1
                                ? Outcome::InPlace
                                : byRenaming(folder, name, leaf, file.fd(), exists ? &old : nullptr, content, options, error);
    if (renamed != Outcome::InPlace) return renamed == Outcome::Done;
    if (openError != 0) return fail(error, systemReason(openError));
    return inPlace(folder, name, file, old, content, options, error);
}

bool Replace(const QString& path, QByteArrayView bytes, QString* error, const Options& options) {
    return Replace(path, [bytes](const Put& put, QString&) { return put(bytes); }, error, options);
}

} // namespace FileReplacement
