#include "base/FileReplacement.h"

#include "base/FileHandling.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
    QByteArray Path;
    Handle File;
    bool Keep = false;
    int Error = 0;   // why none could be made
    Beside() = default;
    Beside(Beside&&) = default;
    ~Beside() {
        if (File && !Keep) ::unlink(Path.constData());
    }
};

// A new file named `target` + `infix` + six random characters, opened for
// reading and writing; no file, with the reason, when none could be made.
Beside makeBeside(const QByteArray& target, const char* infix, mode_t mode) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    Beside made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = target + infix;
        for (int i = 0; i < 6; ++i) name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0) {
            made.Path = name;
            made.File = Handle(fd);
            return made;
        }
        made.Error = errno;
        if (errno != EEXIST) break;
    }
    return made;
}

// Writes all the bytes at `at`, which moves past them; false (errno set) when a write failed.
bool writeAt(int fd, off_t& at, QByteArrayView bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
        at += n;
    }
    return true;
}

// Copies the whole of `from` into `to` from its start; the number of bytes
// copied, or -1 (errno set).
off_t copyAll(int from, int to) {
    QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(from, piece.data(), size_t(piece.size()), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) return at;
        off_t written = at;
        if (!writeAt(to, written, QByteArrayView(piece.constData(), n))) return -1;
        at = written;
    }
}

bool syncFolderOf(const QByteArray& path) {
    const Handle folder(::open(QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder && ::fsync(folder.fd()) == 0;
}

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

// Gives the new file `fd` the extended attributes of the file at `from`,
// and no others; false when one cannot be read, given or taken away.
bool copyAttributes(const QByteArray& from, int fd) {
    QList<QByteArray> theirs, mine;
    if (!attributeNames([&](char* b, size_t s) { return ::listxattr(from.constData(), b, s); }, theirs) ||
        !attributeNames([&](char* b, size_t s) { return ::flistxattr(fd, b, s); }, mine))
        return false;
    // A new file may have got the folder's default access list.
    for (const QByteArray& name : mine)
        if (!theirs.contains(name) && ::fremovexattr(fd, name.constData()) != 0) return false;
    QByteArray value;
    for (const QByteArray& name : theirs) {
        ssize_t n;
        do {
            const ssize_t size = ::getxattr(from.constData(), name.constData(), nullptr, 0);
            if (size < 0) return false;
            value.resize(size);
            n = ::getxattr(from.constData(), name.constData(), value.data(), size_t(size));
        } while (n < 0 && errno == ERANGE);
        if (n < 0 || ::fsetxattr(fd, name.constData(), value.constData(), size_t(n), 0) != 0) return false;
    }
    return true;
}

// Gives the new file beside the old one the old one's owner, group,
// attributes and permission bits (or `mode`): false when it cannot be made
// the same.  The attributes and bits come after the content, whose writing
// may take some of them away.
bool giveOwner(int fd, const struct stat& old) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    return (st.st_uid == old.st_uid && st.st_gid == old.st_gid) || ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

bool giveTheRest(int fd, const QByteArray& from, const struct stat& old, mode_t mode) {
    if (!copyAttributes(from, fd) || ::fchmod(fd, mode) != 0) return false;
    // The system may drop a bit it does not let this user set.
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_uid == old.st_uid && st.st_gid == old.st_gid && (st.st_mode & 07777) == mode;
}

enum class Outcome { Done, Failed, InPlace };

Outcome failed(QString* error, const QString& why) {
    fail(error, why);
    return Outcome::Failed;
}

Outcome byRenaming(const QByteArray& target, const struct stat* old, const Content& content, const Options& options,
                   QString* error) {
    const mode_t mode = options.Mode ? mode_t(*options.Mode) : old ? old->st_mode & 07777 : 0;
    // A new file gets the folder's usual permissions, as any program's would.
    Beside beside = makeBeside(target, ".", old || options.Mode ? 0600 : 0666);
    if (!beside.File) return failed(error, systemReason(beside.Error));
    const int fd = beside.File.fd();
    if (old && !giveOwner(fd, *old)) return Outcome::InPlace;
    off_t at = 0;
    int writeError = 0;
    QString why;
    const Put put = [&](QByteArrayView piece) {
        if (writeAt(fd, at, piece)) return true;
        writeError = errno;
        return false;
    };
    if (!content(put, why)) return failed(error, why.isEmpty() ? systemReason(writeError) : why);
    if (old) {
        if (!giveTheRest(fd, target, *old, mode)) return Outcome::InPlace;
    } else if (options.Mode && ::fchmod(fd, mode) != 0) {
        return failed(error, systemReason(errno));
    }
    if (::fsync(fd) != 0) return failed(error, systemReason(errno));
    if (!step(Step::Ready, QFile::decodeName(target))) return failed(error, Stopped);
    if (options.BeforeReplace) options.BeforeReplace(fd);
    if (::rename(beside.Path.constData(), target.constData()) != 0)
        return failed(error, systemReason(errno));
    beside.Keep = true;
    return Outcome::Done;
}

// Writes the backup's content back over the file and flushes it.
bool restore(int file, int backup, mode_t mode) {
    const off_t size = copyAll(backup, file);
    if (size < 0 || ::ftruncate(file, size) != 0) return false;
    ::fchmod(file, mode);
    return ::fsync(file) == 0;
}

bool inPlace(const QByteArray& target, const Content& content, const Options& options, QString* error) {
    const QString path = QFile::decodeName(target);
    const Handle file(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    struct stat old {};
    if (!file || ::fstat(file.fd(), &old) != 0) return fail(error, systemReason(errno));
    // The copy of the old content is open to no one the file is not.
    Beside backup = makeBeside(target, ".old-", 0600);
    if (!backup.File) return fail(error, systemReason(backup.Error));
    // It has the file's group where this user may give it, and the file's
    // read and write bits for its owner and group.
    (void)!::fchown(backup.File.fd(), uid_t(-1), old.st_gid);
    ::fchmod(backup.File.fd(), old.st_mode & 0660);
    if (copyAll(file.fd(), backup.File.fd()) < 0 || ::fsync(backup.File.fd()) != 0 || !syncFolderOf(backup.Path))
        return fail(error, systemReason(errno));
    if (!step(Step::Ready, path)) return fail(error, Stopped);
    if (options.BeforeReplace) options.BeforeReplace(backup.File.fd());

    // From here on the file changes: a failure gives it its old content back.
    const mode_t mode = options.Mode ? mode_t(*options.Mode) : old.st_mode & 07777;
    QString why;
    const auto stop = [&](const QString& reason) {
        why = reason;
        return false;
    };
    const auto writeNew = [&] {
        off_t at = 0;
        bool half = false;
        const Put put = [&](QByteArrayView piece) {
            if (!half && !piece.isEmpty()) {
                half = true;
                const qsizetype first = piece.size() / 2;
                if (!writeAt(file.fd(), at, piece.first(first))) return stop(systemReason(errno));
                if (!step(Step::HalfWritten, path)) return stop(Stopped);
                piece = piece.sliced(first);
            }
            return writeAt(file.fd(), at, piece) || stop(systemReason(errno));
        };
        QString contentWhy;
        if (!content(put, contentWhy)) return why.isEmpty() ? stop(contentWhy) : false;
        if (!half && !step(Step::HalfWritten, path)) return stop(Stopped);
        if (!step(Step::Written, path)) return stop(Stopped);
        if (::ftruncate(file.fd(), at) != 0) return stop(systemReason(errno));
        if (!step(Step::Cut, path)) return stop(Stopped);
        // A write takes the set-user-ID bits away; the owner gets them back.
        struct stat now {};
        if (::fstat(file.fd(), &now) == 0 && (now.st_mode & 07777) != mode) ::fchmod(file.fd(), mode);
        if (::fsync(file.fd()) != 0) return stop(systemReason(errno));
        return step(Step::OnDisk, path) || stop(Stopped);
    };
    bool written = false;
    try {
        written = writeNew();
    } catch (...) {
        if (!restore(file.fd(), backup.File.fd(), old.st_mode & 07777)) backup.Keep = true;
        throw;
    }
    if (written) return true;
    if (restore(file.fd(), backup.File.fd(), old.st_mode & 07777)) return fail(error, why);
    backup.Keep = true;
    return fail(error, (why.endsWith(u'.') ? why : why + u'.') +
                           QStringLiteral(" Its earlier content is kept in \"%1\".").arg(QFile::decodeName(backup.Path)));
}

} // namespace

void SetStepHook(StepHook hook) { stepHook() = std::move(hook); }

bool Replace(const QString& path, const Content& content, QString* error, const Options& options) {
    QString target = path;
    if (QFileInfo(path).isSymLink()) {
        target = FileHandling::ReachedPath(QFileInfo(path).absoluteFilePath());
        if (target.isEmpty()) return fail(error, systemReason(ELOOP));
    }
    const QByteArray name = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(name.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return fail(error, systemReason(errno));
    const bool regular = exists && S_ISREG(old.st_mode);
    // A file the user made read-only is not replaced behind that mark.
    if (exists && ::access(name.constData(), W_OK) != 0)
        return fail(error, QStringLiteral("Existing file %1 is not writable").arg(path));
    // Another name of the file would keep the old content after a rename.
    if (regular && old.st_nlink > 1) return inPlace(name, content, options, error);
    switch (byRenaming(name, regular ? &old : nullptr, content, options, error)) {
    case Outcome::Done: return true;
    case Outcome::Failed: return false;
    case Outcome::InPlace: break;
    }
    return inPlace(name, content, options, error);
}

bool Replace(const QString& path, QByteArrayView bytes, QString* error, const Options& options) {
    return Replace(path, [bytes](const Put& put, QString&) { return put(bytes); }, error, options);
}

} // namespace FileReplacement
