#include "base/WriteRecovery.h"

#include "base/Constants.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WriteRecovery {

QString Folder() { return Constants::UserDataFolder() + QStringLiteral("/Recovery"); }

QByteArray BlockDigest(QByteArrayView block) {
    return QCryptographicHash::hash(block, QCryptographicHash::Sha256).first(16);
}

bool WriteAt(int fd, off_t& at, QByteArrayView bytes) {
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

off_t CopyAll(int from, int to) {
    QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(from, piece.data(), size_t(piece.size()), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) return at;
        off_t written = at;
        if (!WriteAt(to, written, QByteArrayView(piece.constData(), n))) return -1;
        at = written;
    }
}

namespace {

QByteArray folderBytes() { return QFile::encodeName(Folder()); }
QByteArray pathIn(const QString& name) { return QFile::encodeName(Folder() + u'/' + name); }

bool syncFolder() {
    const int fd = ::open(folderBytes().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool done = ::fsync(fd) == 0;
    ::close(fd);
    return done;
}

QString randomId() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    for (int i = 0; i < 16; ++i) id += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    return id;
}

// Reads exactly `size` bytes at `at` (fewer only at the file's end).
QByteArray readAt(int fd, off_t at, qint64 size) {
    QByteArray bytes(std::max<qint64>(size, 0), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace

Record::~Record() {
    if (!keep_) Finish();
    if (old_ >= 0) ::close(old_);
    if (fd_ >= 0) ::close(fd_);
}

bool Record::Begin(QString& why) {
    const QString folder = Folder();
    if (!QDir().mkpath(folder) || ::chmod(folderBytes().constData(), 0700) != 0) {
        why = QStringLiteral("the folder \"%1\" cannot be made").arg(folder);
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        id_ = randomId();
        const QByteArray name = pathIn(id_ + QStringLiteral(".record"));
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        // A program mending the folder may have taken the empty record for
        // one left by a write that never began, and removed it.
        struct stat st {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        return true;
    }
    why = QStringLiteral("no record can be made in \"%1\": %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

int Record::OldCopy() {
    if (old_ < 0)
        old_ = ::open(pathIn(id_ + QStringLiteral(".old")).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                      0600);
    return old_;
}

QString Record::OldCopyPath() const { return Folder() + u'/' + id_ + QStringLiteral(".old"); }

bool Record::Write(const QJsonObject& record, bool flush) {
    const QByteArray text = QJsonDocument(record).toJson(QJsonDocument::Compact);
    off_t at = 0;
    if (!WriteAt(fd_, at, text) || ::ftruncate(fd_, at) != 0) return false;
    if (!flush) return true;
    return (old_ < 0 || ::fsync(old_) == 0) && ::fsync(fd_) == 0 && syncFolder();
}

void Record::Finish() {
    if (fd_ < 0) return;
    ::unlink(pathIn(id_ + QStringLiteral(".record")).constData());
    if (old_ >= 0) {
        ::unlink(QFile::encodeName(OldCopyPath()).constData());
        ::close(old_);
        old_ = -1;
    }
    ::close(fd_);
    fd_ = -1;
}

// ---------------------------------------------------------------- mending
namespace {

QByteArray bytesOf(const QJsonObject& r, const char* key) {
    return QByteArray::fromBase64(r.value(QLatin1String(key)).toString().toLatin1());
}
quint64 numberOf(const QJsonObject& r, const char* key) { return r.value(QLatin1String(key)).toString().toULongLong(); }

// Whether `path` is `fileOrFolder` or a file in it.
bool concerns(const QByteArray& path, const QString& fileOrFolder, bool folder) {
    const QFileInfo target(QFile::decodeName(path));
    const QFileInfo where(fileOrFolder);
    const QString canonicalWhere = where.canonicalFilePath();
    if (folder) {
        const QString dir = QFileInfo(target.absolutePath()).canonicalFilePath();
        return !dir.isEmpty() && dir == canonicalWhere;
    }
    const QString canonicalTarget = target.canonicalFilePath();
    if (!canonicalTarget.isEmpty() && !canonicalWhere.isEmpty()) return canonicalTarget == canonicalWhere;
    return target.absoluteFilePath() == where.absoluteFilePath();
}

QString quoted(const QString& path) { return u'"' + path + u'"'; }

QString untouched(const QString& file) {
    return QStringLiteral("A write of %1 was stopped before it changed the file, which is left as it is.").arg(quoted(file));
}
QString changedSince(const QString& file) {
    return QStringLiteral("A write of %1 was stopped, and the file has been changed since: it is left as it is")
        .arg(quoted(file));
}
QString whole(const QString& file) {
    return QStringLiteral("A write of %1 was stopped once the file was written whole: it holds its new content.")
        .arg(quoted(file));
}

enum class State { Untouched, New, Mixed, Changed };

// How far a write in place got, from the file as it is and the record.
State inPlaceState(int file, int old, const QJsonObject& r) {
    struct stat st {};
    if (::fstat(file, &st) != 0 || quint64(st.st_dev) != numberOf(r, "dev") || quint64(st.st_ino) != numberOf(r, "ino"))
        return State::Changed;
    const qint64 oldSize = qint64(numberOf(r, "oldSize")), newSize = qint64(numberOf(r, "newSize"));
    const QByteArray digests = bytesOf(r, "digests");
    const qint64 size = st.st_size;
    // Written from its start and cut at the end: the file is as long as the
    // old content, or longer by what of the new went past it, or cut to the new.
    if (size != newSize && (size < oldSize || size > std::max(oldSize, newSize))) return State::Changed;
    bool allOld = size == oldSize, allNew = size == newSize;
    for (qint64 low = 0; low < size; low += BlockSize) {
        const qint64 high = std::min(low + BlockSize, size);
        const QByteArray now = readAt(file, low, high - low);
        const QByteArray before = readAt(old, low, std::min(high, oldSize) - low);
        if (now.size() != high - low) return State::Changed;
        const bool isOld = high <= oldSize && now == before;
        bool isNew = false;
        // A block at the new content's end: the new bytes, then the old
        // ones until the file is cut.
        if (const qint64 newEnd = std::min(high, newSize); newEnd > low) {
            const qsizetype d = digests.size() / std::max<qsizetype>(1, (newSize + BlockSize - 1) / BlockSize);
            isNew = digests.mid(low / BlockSize * d, d) == BlockDigest(QByteArrayView(now).first(newEnd - low)) &&
                    (high <= newSize ||
                     (before.size() == now.size() && now.sliced(newEnd - low) == before.sliced(newEnd - low)));
        }
        if (!isOld && !isNew) return State::Changed;
        allOld = allOld && isOld;
        allNew = allNew && isNew;
    }
    return allNew ? State::New : allOld ? State::Untouched : State::Mixed;
}

bool putBack(int file, int old, qint64 oldSize, mode_t mode) {
    if (CopyAll(old, file) != oldSize || ::ftruncate(file, oldSize) != 0) return false;
    struct stat st {};
    if (::fstat(file, &st) == 0 && (st.st_mode & 07777) != mode) (void)::fchmod(file, mode);
    return ::fsync(file) == 0;
}

// Keeps the old content of a write whose file is not to be touched (someone
// changed it since) in the recovery folder, under the file's name.
QString keep(const QString& id, const QString& file) {
    const QString kept = Folder() + u'/' + QFileInfo(file).fileName() + QStringLiteral(".before-") + id;
    if (::rename(pathIn(id + QStringLiteral(".old")).constData(), QFile::encodeName(kept).constData()) != 0)
        return Folder() + u'/' + id + QStringLiteral(".old");
    return kept;
}

// Mends what a write in place left; true when the record has served.
bool mendInPlace(const QString& id, const QJsonObject& r, QStringList& notices) {
    const QByteArray target = bytesOf(r, "path");
    const QString file = QFile::decodeName(target);
    const int old = ::open(pathIn(id + QStringLiteral(".old")).constData(), O_RDONLY | O_CLOEXEC);
    if (old < 0) return true;   // gone: nothing of the file can be mended from it
    int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    const int writeError = fd < 0 ? errno : 0;
    if (fd < 0) fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    const State state = fd < 0 ? State::Changed : inPlaceState(fd, old, r);
    bool served = true;
    switch (state) {
    case State::Untouched: notices << untouched(file); break;
    case State::New: {
        // The bits a write took away, given back as the write would have.
        struct stat st {};
        const mode_t mode = mode_t(numberOf(r, "mode"));
        if (writeError == 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 07777) != mode) (void)::fchmod(fd, mode);
        notices << whole(file);
        break;
    }
    case State::Mixed:
        if (writeError == 0 && putBack(fd, old, qint64(numberOf(r, "oldSize")), mode_t(numberOf(r, "oldMode")))) {
            notices << QStringLiteral("A write of %1 was stopped with the file half written: its earlier content has "
                                      "been put back.")
                           .arg(quoted(file));
        } else {
            notices << QStringLiteral("A write of %1 was stopped with the file half written, and its earlier content "
                                      "cannot be put back (%2): it is kept in %3.")
                           .arg(quoted(file), QString::fromLocal8Bit(std::strerror(writeError ? writeError : errno)),
                                quoted(Folder() + u'/' + id + QStringLiteral(".old")));
            served = false;
        }
        break;
    case State::Changed:
        notices << changedSince(file) +
                       QStringLiteral(", and its content from before that write is kept in %1.").arg(quoted(keep(id, file)));
        break;
    }
    if (fd >= 0) ::close(fd);
    ::close(old);
    return served;
}

// Mends what a replacement by renaming left: the new file beside goes, or,
// renamed already, the file gets its permission bits.
void mendRenaming(const QJsonObject& r, QStringList& notices) {
    const QByteArray target = bytesOf(r, "path");
    const QByteArray temp = bytesOf(r, "temp");
    const QString file = QFile::decodeName(target);
    const bool hadOld = r.value(QLatin1String("hadOld")).toBool();
    const quint64 tempInode = numberOf(r, "tempIno");
    struct stat st {};
    // The name beside was chosen for this write alone and made after the
    // record: a file under it is this write's.
    if (::lstat(temp.constData(), &st) == 0 && S_ISREG(st.st_mode) && (tempInode == 0 || quint64(st.st_ino) == tempInode)) {
        ::unlink(temp.constData());
        if (hadOld) notices << untouched(file);
        return;
    }
    if (::stat(target.constData(), &st) != 0) return;
    if (hadOld && quint64(st.st_ino) == numberOf(r, "oldIno")) {
        notices << untouched(file);
        return;
    }
    if (tempInode != 0 && quint64(st.st_ino) != tempInode) {
        notices << changedSince(file) + u'.';
        return;
    }
    // Renamed there by this write: its group and others get their bits,
    // whoever wrote into it since.
    const mode_t mode = mode_t(numberOf(r, "mode")), interim = mode_t(numberOf(r, "interim"));
    if ((st.st_mode & 07777) == interim && interim != mode) (void)::chmod(target.constData(), mode);
    const quint64 mtime = quint64(st.st_mtim.tv_sec) * 1000000000u + quint64(st.st_mtim.tv_nsec);
    if (r.contains(QLatin1String("mtime")) && (mtime != numberOf(r, "mtime") || quint64(st.st_size) != numberOf(r, "size"))) {
        notices << changedSince(file) + u'.';
        return;
    }
    notices << whole(file);
}

// Copies that an earlier version of the program kept of a file's old
// content beside it while writing it in place ("<name>.old-XXXXXX"): moved
// out of the folder into the recovery folder, and named.
void moveOldCopies(const QString& folder, QStringList& notices) {
    static const QRegularExpression copyName(QStringLiteral("^(.+)\\.old-[A-Za-z0-9]{6}$"));
    const QDir dir(QFileInfo(folder).absoluteFilePath());
    for (const QString& name : dir.entryList({QStringLiteral("*.old-??????")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = copyName.match(name);
        if (!m.hasMatch() || !QFileInfo(dir.filePath(m.captured(1))).isFile()) continue;
        if (!QDir().mkpath(Folder())) return;
        ::chmod(folderBytes().constData(), 0700);
        QString moved = Folder() + u'/' + name;
        while (QFileInfo::exists(moved)) moved = Folder() + u'/' + name + u'-' + randomId();
        const QByteArray from = QFile::encodeName(dir.filePath(name));
        bool done = ::rename(from.constData(), QFile::encodeName(moved).constData()) == 0;
        if (!done && errno == EXDEV && QFile::copy(dir.filePath(name), moved)) {
            ::chmod(QFile::encodeName(moved).constData(), 0600);
            done = ::unlink(from.constData()) == 0;
            if (!done) QFile::remove(moved);
        }
        if (!done) continue;
        notices << QStringLiteral("%1, the earlier content of %2 that an earlier version kept beside it while writing it, "
                                  "was left there by a write that was stopped; it has been moved out of the folder to %3: "
                                  "compare the file with it.")
                       .arg(quoted(dir.filePath(name)), quoted(dir.filePath(m.captured(1))), quoted(moved));
    }
}

} // namespace

QStringList Mend(const QString& fileOrFolder) {
    QStringList notices;
    const bool folder = QFileInfo(fileOrFolder).isDir();
    if (folder) moveOldCopies(fileOrFolder, notices);
    // Looked at before every write: read as plainly as the system gives it.
    QStringList records, work;
    if (DIR* const dir = ::opendir(folderBytes().constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name.endsWith(QLatin1String(".record"))) records << name;
            else if (name.endsWith(QLatin1String(".old"))) work << name;
        }
        ::closedir(dir);
    }
    if (records.isEmpty() && work.isEmpty()) return notices;
    records.sort();
    const QDir recovery(Folder());
    for (const QString& name : std::as_const(records)) {
        const QString id = name.chopped(int(sizeof ".record") - 1);
        const QByteArray path = pathIn(name);
        const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st {};
        // A write still running holds its record locked.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        const QJsonObject r = QJsonDocument::fromJson(readAt(fd, 0, st.st_size)).object();
        bool served = true;
        if (!r.isEmpty()) {
            if (!concerns(bytesOf(r, "path"), fileOrFolder, folder)) {
                ::close(fd);
                continue;
            }
            if (r.value(QLatin1String("road")).toString() == QLatin1String("in place"))
                served = mendInPlace(id, r, notices);
            else
                mendRenaming(r, notices);
        }
        // A record not whole was made before its file was touched.
        if (served) {
            ::unlink(path.constData());
            ::unlink(pathIn(id + QStringLiteral(".old")).constData());
        }
        ::close(fd);
    }
    // The old content of a write whose record went first, at its end.
    static const QRegularExpression workName(QStringLiteral("^[a-z0-9]{16}\\.old$"));
    for (const QString& name : std::as_const(work))
        if (workName.match(name).hasMatch() && !recovery.exists(name.chopped(4) + QStringLiteral(".record")))
            ::unlink(pathIn(name).constData());
    return notices;
}

} // namespace WriteRecovery
