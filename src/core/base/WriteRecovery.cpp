#include "base/WriteRecovery.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/OwnFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <ctime>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <pthread.h>
#include <pwd.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace WriteRecovery {

// One folder for each user: a data folder shared with another user (a
// program run by root with this user's home) holds each one's records apart.
namespace {
QString folderOf(uid_t user) { return Constants::UserDataFolder() + QStringLiteral("/Recovery-%1").arg(user); }
QString memoryFolderOf(uid_t user) {
    return QStringLiteral("/dev/shm/orvanta-recovery-%1-%2").arg(user).arg(OwnFolder::DataFolderMark());
}
} // namespace

QString Folder() { return folderOf(::geteuid()); }

// One for each user and data folder, as the one on the disk.
QString MemoryFolder() { return memoryFolderOf(::geteuid()); }

// Made for telling apart the blocks of a file's old content, its new
// content and what someone else wrote since, not against someone who crafts
// a block to match: 64 bits, a word at a time on two lanes, each step a
// bijection of its lane, so that blocks differing in one word always differ.
QByteArray BlockDigest(QByteArrayView block) {
    constexpr quint64 K1 = 0x9E3779B97F4A7C15ull, K2 = 0xC2B2AE3D27D4EB4Full;
    const char* const bytes = block.data();
    const qsizetype size = block.size();
    quint64 h = quint64(size) * K1, g = ~h;
    const auto word = [bytes](qsizetype at) {
        quint64 w;
        std::memcpy(&w, bytes + at, 8);
        return w;
    };
    qsizetype at = 0;
    for (; at + 16 <= size; at += 16) {
        h = (h ^ word(at)) * K1;
        h ^= h >> 31;
        g = (g ^ word(at + 8)) * K2;
        g ^= g >> 29;
    }
    quint64 tail = 0;
    for (int shift = 0; at < size; ++at, shift += 8) {
        if (shift == 64) {
            h = (h ^ tail) * K1;
            h ^= h >> 31;
            tail = 0;
            shift = 0;
        }
        tail |= quint64(quint8(bytes[at])) << shift;
    }
    h = (h ^ tail) * K1;
    h ^= (g * K2) ^ (h >> 33);
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return QByteArray(reinterpret_cast<const char*>(&h), 8);
}

quint64 BirthOf(int dir, const char* name) {
    struct statx st {};
    const int flags = AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH);
    if (::statx(dir, name, flags, STATX_BTIME, &st) != 0 || !(st.stx_mask & STATX_BTIME)) return 0;
    return quint64(st.stx_btime.tv_sec) * 1000000000u + st.stx_btime.tv_nsec;
}

namespace {
std::atomic<quint64> flushes{0};
} // namespace

bool Flush(int fd, bool dataOnly) {
    flushes.fetch_add(1, std::memory_order_relaxed);
    return (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0;
}

quint64 FlushesSoFar() { return flushes.load(std::memory_order_relaxed); }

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

off_t CopyAll(int from, int to, QByteArray* digests) {
    QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
    // A block a short read cut, finished by the next.
    QByteArray block;
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(from, piece.data(), size_t(piece.size()), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) {
            if (digests && !block.isEmpty()) *digests += BlockDigest(block);
            return at;
        }
        off_t written = at;
        QByteArrayView bytes(piece.constData(), n);
        if (!WriteAt(to, written, bytes)) return -1;
        at = written;
        while (digests && !bytes.isEmpty()) {
            const qsizetype take = std::min(bytes.size(), BlockSize - block.size());
            if (block.isEmpty() && take == BlockSize) {
                *digests += BlockDigest(bytes.first(take));
            } else {
                block += bytes.first(take);
                if (block.size() == BlockSize) {
                    *digests += BlockDigest(block);
                    block.clear();
                }
            }
            bytes = bytes.sliced(take);
        }
    }
}

qint64 InPlaceMarkOf(int fd) {
    char value[32];
    const ssize_t n = ::fgetxattr(fd, InPlaceMark, value, sizeof value - 1);
    if (n <= 0) return -1;
    value[n] = '\0';
    bool ok = false;
    const qint64 user = QByteArray(value).toLongLong(&ok);
    return ok && user >= 0 ? user : -1;
}

QString MarkedRefusal(const QString& file, uid_t writer) {
    if (writer == ::geteuid())
        return QStringLiteral("\"%1\" was left half written by a stopped write; its earlier content is gone (the "
                              "record of that write is lost), or another run of yours is writing it now: nothing is "
                              "written over it. Put the file right, then remove its mark \"%2\".")
            .arg(file, QLatin1String(InPlaceMark));
    passwd entry {};
    passwd* who = nullptr;
    char buffer[4096];
    (void)::getpwuid_r(writer, &entry, buffer, sizeof buffer, &who);
    const QString name = who ? QString::fromLocal8Bit(who->pw_name) : QStringLiteral("user ID %1").arg(writer);
    // That run can put it back only while it keeps the write's record: the
    // way out without it is named too.
    return QStringLiteral("\"%1\" was left half written by a stopped write of %2 (user ID %3), or that user's run is "
                          "writing it now: only that user's next run puts it back. Nothing is written over it. Should "
                          "that user's record of the write be lost, put the file right, then remove its mark \"%4\".")
        .arg(file, name)
        .arg(writer)
        .arg(QLatin1String(InPlaceMark));
}

namespace {

// The recovery folder worked in (the one on the disk, or the one in
// memory), by its name, for the user's texts, and by its open handle, through
// which alone its files are reached.
thread_local QString current;
thread_local int currentFd = -1;
QString here() { return current.isEmpty() ? Folder() : current; }
int hereFd() { return currentFd; }
// Works in `folder` for the rest of its scope.
class In {
public:
    In(const QString& folder, int fd) : before_(std::exchange(current, folder)), beforeFd_(std::exchange(currentFd, fd)) {}
    ~In() {
        current = before_;
        currentFd = beforeFd_;
    }
    In(const In&) = delete;
    In& operator=(const In&) = delete;

private:
    QString before_;
    int beforeFd_;
};

QByteArray nameOf(const QString& name) { return QFile::encodeName(name); }

// This user's own folder, closed to others (base/OwnFolder.h).
int openOwn(const QByteArray& folder) { return OwnFolder::Open(folder); }

// Whether a new file's name in its folder reaches the disk only with a
// flush of the folder: a journalling file system commits it with the file's
// own flush, which commits the journal that holds its making.
bool namesNeedAFlush(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return true;
    switch (fs.f_type) {
    // ext2 shares ext3's and ext4's mark (and ext4 may run without its
    // journal): the folder is flushed there too.
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC: return false;
    default: return true;
    }
}

// 16 letters and digits, from two draws (each holds more than 12 of them):
// one is made for each file written.
QByteArray randomName() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr quint64 Count = sizeof Letters - 1;
    QByteArray id(16, Qt::Uninitialized);
    quint64 draw = 0;
    for (int i = 0; i < 16; ++i) {
        if (i % 8 == 0) draw = QRandomGenerator::global()->generate64();
        id[i] = Letters[draw % Count];
        draw /= Count;
    }
    return id;
}
QString randomId() { return QString::fromLatin1(randomName()); }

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

namespace {
// A record kept between the writes of a Reuse scope, by recovery folder.
struct Idle {
    QString id;
    int dir = -1;   // the recovery folder, opened
    int fd = -1;
    int old = -1;
    qsizetype size = 0;   // of its text; spaces once the write is over
    bool named = false;   // its name is on the disk
    qsizetype flushed = -1;   // its size when it was last flushed
    qint64 disk = -1;
    bool marked = false;
};
thread_local int reuses = 0;
thread_local QHash<QString, Idle> idle;
// The files and folders this thread mended: a writer that mends its file
// again right after its caller did (the caller reads it first) finds nothing
// new, nor does one that mends a file of a folder mended before (a compile's
// library folder), nor the next save of a project or compile into a site.
// This thread's own writes leave nothing there to mend unless one kept its
// record; another program of this user's may, and so they hold only while
// the records in the recovery folders (`mendedWith`) are the same, and none
// was under way at the mend.  Each is kept with the folder that stood under
// its path then (the folder, or the file's): a record tells its file by its
// folder's identity, so another folder moved under that path since (a stopped
// write's, renamed there) has files the mend did not look for.
struct FolderId {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const FolderId&) const = default;
};
thread_local QHash<QString, FolderId> mendedFiles, mendedFolders;
thread_local QSet<QString> mendedWith;
// A mend found a file of its own that it could not mend.
thread_local bool leftUnmended = false;
// The names of the records this thread made, until their removal is seen.
thread_local QSet<QByteArray> ownRecords;
// Notes `name` as one of this thread's own in a recovery folder, until its
// removal is seen.
void ownName(const QByteArray& name) {
    // Names whose removal no watch saw are let go now and then: one taken
    // for another's later costs a listing, no more.
    if (ownRecords.size() >= 1024) ownRecords.clear();
    ownRecords.insert(name);
}
// The files the records left by this user's last mend name (by device and
// inode: the file written in place, or the new file renamed in), each with
// its record, so that a file reached under a name its record does not know
// (its folder moved since, another of its names) is found by one look-up.
struct Named {
    QString Recovery;
    QString Id;
    bool operator==(const Named&) const = default;
};
// Two records may name one device and inode: a file removed since, and
// another given its inode; each is asked.
thread_local QMultiHash<std::pair<quint64, quint64>, Named> named;
} // namespace

namespace {
// Whether the system tells a watch of every change on a file system of
// this type: only of one kept on this machine (a shared one over the network
// changes under another machine's programs unseen).
bool toldOfEveryChange(__fsword_t type) {
    switch (type) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case 0x2fc12fc1:   // ZFS
    case 0xca451a4e:   // bcachefs
        return true;
    default: return false;
    }
}

// Changes in a child process made by fork, which shares its parent's
// system objects (and so the queue of a RecordNames) until it drops them.
std::atomic<quint64> forks{0};

// Whether a record may have been made, removed or renamed in this user's
// recovery folders since it was armed, told by one look at a queue that the
// system fills: each folder there is is watched (names made, removed or
// renamed in it; the folder itself moved or removed), and so is each folder
// on the way to it, for the name that leads on (made, removed or renamed
// there: the path may now stand for another folder, or a folder have come),
// and /var/tmp for the names of this user's folders that stand in for the
// data folder's.  A path with a symbolic link on its way is looked up again
// at each look instead.  The names of this thread's own records are no
// change.
class RecordNames {
public:
    RecordNames() = default;
    RecordNames(const RecordNames&) = delete;
    RecordNames& operator=(const RecordNames&) = delete;
    ~RecordNames() { Close(); }

    // Starts watching `folders` (those of the user `user` and the data
    // folder `data`) from now on; where it cannot, Unchanged says no.  The
    // queue made before serves on while it still watches those very
    // folders: the end of one makes the system wait for its readers.
    void Arm(uid_t user, const QString& data, const QStringList& folders) {
        if (fd_ >= 0 && forks_ == forks && user == user_ && data == data_ && folders == folders_ && (drain(), intact_) &&
            samePlaces(true)) {
            // A name on the way came, went or was renamed (or may have,
            // where the queue lost count): the folders it now leads through
            // are watched from here on (a folder made where the way stopped
            // short is watched for the next name).
            if (!wayChanged_ || walk()) armed_ = true;
            return;
        }
        Close();
        static std::once_flag registered;
        std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, [] { ++forks; }); });
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) return;
        forks_ = forks;
        intact_ = true;
        user_ = user;
        data_ = data;
        folders_ = folders;
        if (walk()) armed_ = true;
    }

    // Whether nothing may have changed since the look that armed it, for
    // the user `user` and the data folder `data`.
    bool Unchanged(uid_t user, const QString& data) {
        if (!armed_ || forks_ != forks || user != user_ || data != data_) return Disarm();
        if (const Drained drained = drain(); !drained.Intact || drained.Named) return Disarm();
        return samePlaces() || Disarm();
    }

    const QStringList& Folders() const { return folders_; }
    // The folders the last look watched, where it was for `user` and the
    // queue stands; null otherwise.
    const QStringList* WatchedFor(uid_t user) const { return armed_ && fd_ >= 0 && user == user_ ? &folders_ : nullptr; }

    // Whether the folder `device` and `inode` stood under `path` at the
    // last look, and no change was told of since that look: the queue is
    // read now (the folder may have been moved since the mend before the
    // write), and any change told makes the next look list again.
    bool Holds(const QString& path, dev_t device, ino_t inode) {
        if (!armed_ || forks_ != forks) return false;
        if (const Drained drained = drain(); !drained.Intact || drained.Named || !samePlaces()) return Disarm();
        for (const Place& place : places_)
            if (place.Path == path) return place.There && place.Device == device && place.Inode == inode;
        return false;
    }

    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        armed_ = intact_ = false;
        places_.clear();
        leads_.clear();
        records_.clear();
        folders_.clear();
        wayChanged_ = false;
    }

private:
    // A name made, removed or renamed in a folder; the folder itself moved or removed.
    static constexpr uint32_t Ways = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                     IN_MOVE_SELF | IN_DONT_FOLLOW | IN_MASK_ADD;

    bool Disarm() { return armed_ = false; }

    // Watches the folders of `folders_` and their ways (again: a folder
    // watched already keeps its watch); false, the queue closed, where it
    // cannot.
    bool walk() {
        places_.clear();
        leads_.clear();
        records_.clear();
        wayChanged_ = false;
        // Another run of this user's may make a folder standing in for the
        // data folder's at any time.
        const int base = ::inotify_add_watch(fd_, "/var/tmp", Ways | IN_ONLYDIR);
        if (base < 0) return Close(), false;
        leads_.push_back({base, QByteArrayLiteral("orvanta-recovery-") + QByteArray::number(user_) + '-', true});
        for (const QString& folder : std::as_const(folders_))
            if (!watch(folder)) return Close(), false;
        return true;
    }

    // Watches `folder` and the folders on its way; false where a watch
    // cannot be made.
    bool watch(const QString& folder) {
        // Walked from the root: a data folder given relative to the working
        // folder is reached through the folders above that one too.
        Place place{folder, QFile::encodeName(folder.isEmpty() ? folder : QFileInfo(folder).absoluteFilePath())};
        if (folder.isEmpty()) {
            places_.push_back(std::move(place));
            return true;
        }
        // Each folder on the way is watched before the next is looked at:
        // one changed after its look is told of.
        QByteArray at = "/", deepest = "/";   // the last folder on the way that stands
        int wd = ::inotify_add_watch(fd_, "/", Ways | IN_ONLYDIR);
        const QList<QByteArray> parts = place.Local.split('/');
        bool onTheWay = wd >= 0;
        for (qsizetype i = 0; onTheWay && i < parts.size(); ++i) {
            if (parts[i].isEmpty()) continue;
            leads_.push_back({wd, parts[i], false});
            at += (at.size() > 1 ? "/" : "") + parts[i];
            if (i + 1 == parts.size()) break;
            struct stat st {};
            if (::lstat(at.constData(), &st) != 0) {
                if (errno != ENOENT) onTheWay = false;
                break;   // its coming is told
            }
            if (!S_ISDIR(st.st_mode)) {
                onTheWay = false;   // a link on the way: looked up at each look
                break;
            }
            wd = ::inotify_add_watch(fd_, at.constData(), Ways | IN_ONLYDIR);
            onTheWay = wd >= 0;
            deepest = at;
        }
        place.Looked = !onTheWay;
        // Another machine's changes on a shared disk are told to none: the
        // folder, or where it is still to be made, the folder it would be in.
        const auto local = [](const QByteArray& path) {
            struct statfs fs {};
            return ::statfs(path.constData(), &fs) == 0 && toldOfEveryChange(fs.f_type);
        };
        struct stat st {}, again {};
        if (::lstat(place.Local.constData(), &st) != 0) {
            if (errno != ENOENT || !local(deepest)) return false;
            places_.push_back(std::move(place));
            return true;
        }
        if (!local(place.Local)) return false;
        constexpr uint32_t Names = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
        const int records = S_ISDIR(st.st_mode) ? ::inotify_add_watch(fd_, place.Local.constData(), Names | IN_ONLYDIR | IN_DONT_FOLLOW) : -1;
        if (records < 0 || ::lstat(place.Local.constData(), &again) != 0 || again.st_dev != st.st_dev || again.st_ino != st.st_ino)
            return false;
        records_.insert(records);
        place.There = true;
        place.Device = st.st_dev;
        place.Inode = st.st_ino;
        places_.push_back(std::move(place));
        return true;
    }

    // Whether each path looked up at each look (`all`: each path) still
    // stands for the folder watched there, or for none where there was none.
    bool samePlaces(bool all = false) const {
        for (const Place& place : places_) {
            if (place.Path.isEmpty() || !(place.Looked || all)) continue;
            struct stat st {};
            const bool there = ::lstat(place.Local.constData(), &st) == 0;
            if (there != place.There || (!there && errno != ENOENT) ||
                (there && (st.st_dev != place.Device || st.st_ino != place.Inode)))
                return false;
        }
        return true;
    }

    // What the queue held: whether every watch still stands, and whether a
    // record's name other than this thread's changed, a path on the way
    // may lead elsewhere, or an event was lost.
    struct Drained {
        bool Intact = true;
        bool Named = false;
    };
    Drained drain() {
        Drained drained;
        alignas(inotify_event) char buffer[4096];
        for (bool more = true; more;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) break;
            if (n <= 0) {
                intact_ = false;
                return {false, true};
            }
            // Room left for the longest event: the queue held no more.
            more = sizeof buffer - size_t(n) < sizeof(inotify_event) + NAME_MAX + 1;
            for (ssize_t at = 0; at < n;) {
                const auto* const event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                // Lost events: the watches stand, yet anything may have
                // changed, a name on the way too.
                if (event->mask & IN_Q_OVERFLOW) {
                    drained.Named = wayChanged_ = true;
                    continue;
                }
                if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                    drained.Intact = intact_ = false;
                    continue;
                }
                const QByteArrayView name(event->name, event->len ? qsizetype(std::strlen(event->name)) : 0);
                if (!records_.contains(event->wd)) {
                    for (const Lead& lead : leads_)
                        if (lead.Wd == event->wd && (lead.Prefix ? name.startsWith(lead.Name) : name == lead.Name))
                            drained.Named = wayChanged_ = true;
                    continue;
                }
                if (!name.endsWith(".record") && !name.endsWith(".new")) continue;
                const QByteArray own = name.toByteArray();
                if (!ownRecords.contains(own)) drained.Named = true;
                // Gone, its name is no longer this thread's to pass over.
                else if (event->mask & (IN_DELETE | IN_MOVED_FROM)) ownRecords.remove(own);
            }
        }
        return drained;
    }

    struct Place {
        QString Path;
        QByteArray Local;
        bool There = false;
        bool Looked = true;   // looked up at each look (a link on its way), not told of
        dev_t Device = 0;
        ino_t Inode = 0;
    };
    // A name in a watched folder that leads on to a recovery folder (or
    // begins the names of the folders standing in for it).
    struct Lead {
        int Wd;
        QByteArray Name;
        bool Prefix;
    };
    int fd_ = -1;
    bool armed_ = false;
    // No watch was dropped since the queue was made.
    bool intact_ = false;
    // A name on the way was told of (or events lost) since the ways were walked.
    bool wayChanged_ = false;
    quint64 forks_ = 0;
    uid_t user_ = 0;
    QString data_;
    QStringList folders_;
    std::vector<Place> places_;
    std::vector<Lead> leads_;
    QSet<int> records_;   // the watches of the recovery folders themselves
};
thread_local RecordNames recordNames;
} // namespace

Reuse::Reuse() { ++reuses; }

Reuse::~Reuse() {
    if (--reuses > 0) return;
    for (auto it = idle.cbegin(); it != idle.cend(); ++it) {
        const Idle& slot = it.value();
        if (slot.marked) ::unlinkat(slot.dir, nameOf(slot.id + QStringLiteral(".writing")).constData(), AT_REMOVEDIR);
        ::unlinkat(slot.dir, nameOf(slot.id + QStringLiteral(".record")).constData(), 0);
        if (slot.old >= 0) {
            ::unlinkat(slot.dir, nameOf(slot.id + QStringLiteral(".old")).constData(), 0);
            ::close(slot.old);
        }
        ::close(slot.fd);
        ::close(slot.dir);
    }
    idle.clear();
}

Record::~Record() {
    if (!keep_) Finish();
    if (old_ >= 0) ::close(old_);
    if (fd_ >= 0) ::close(fd_);
    if (dir_ >= 0) ::close(dir_);
}

namespace {
// The recovery folder, made where it is missing, opened; -1 (errno set) when
// it cannot be made, or when what stands under its name is not this user's
// own folder (nothing there is followed or changed).
int makeFolder(const QString& path) {
    const QByteArray folder = QFile::encodeName(path);
    if (const int fd = openOwn(folder); fd >= 0 || errno != ENOENT) return fd;
    if (!QDir().mkpath(path.section(u'/', 0, -2))) return -1;
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) return -1;
    return openOwn(folder);
}

// Where the data folder cannot hold this user's own recovery folder (another
// user made it, or the folder under its name): a folder of this user's on the
// disk, under /var/tmp (base/OwnFolder.h).
QString fallbackFolder(bool make) { return OwnFolder::Fallback(QStringLiteral("recovery"), make); }

// Tells the user once in a run that `inData` cannot be this user's own
// folder (`why`) and where the records of this user's writes go instead
// (`elsewhere`; empty: the folder under /var/tmp): a fact of the data
// folder, not of a stopped write, under its own title.
void tellKeptElsewhere(const QString& inData, const QString& why, QString elsewhere = {}) {
    static std::mutex lock;
    static QSet<QString> told;
    {
        const std::lock_guard held(lock);
        if (told.contains(inData)) return;
        told.insert(inData);
    }
    // Named as it is: made now where no write made it yet (its first comes next).
    if (elsewhere.isEmpty()) elsewhere = fallbackFolder(true);
    APIsConstants::ShowMessageBox(
        QStringLiteral("\"%1\" %2: nothing in it is read or trusted, and the records of your writes are kept in %3.")
            .arg(inData, why,
                 elsewhere.isEmpty() ? QStringLiteral("a folder of yours, \"/var/tmp/orvanta-recovery-%1-...\"").arg(::geteuid())
                                     : u'"' + elsewhere + u'"'),
        APIsConstants::vbOKOnly | APIsConstants::vbInformation, QStringLiteral("Records of writes kept elsewhere"));
}

// Why the recovery folder `path` (the data folder's) cannot be this user's
// own, from the error of its making: another user's folder, a file or a
// link under its name (EPERM), or a data folder this user may not write to.
QString notOwnWhy(int error) {
    if (error == EPERM)
        return QStringLiteral("is not a folder of your own (another user made it, or something else stands under its name)");
    return QStringLiteral("cannot be made in your data folder (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}
} // namespace

bool Record::Begin(QString& why, bool inMemory) {
    // The record the scope's last write in `folder_` left, with the folder's
    // handle, where it is still there.
    const auto reuse = [this] {
        if (reuses == 0 || !idle.contains(folder_)) return false;
        const Idle slot = idle.take(folder_);
        struct stat st {};
        if (::fstat(slot.fd, &st) == 0 && st.st_nlink > 0) {
            id_ = slot.id;
            dir_ = slot.dir;
            fd_ = slot.fd;
            old_ = slot.old;
            reused_ = true;
            size_ = slot.size;
            flushedSize_ = slot.flushed;
            disk_ = slot.disk;
            named_ = slot.named;
            marked_ = slot.marked;
            return true;
        }
        ::close(slot.fd);
        if (slot.old >= 0) ::close(slot.old);
        ::close(slot.dir);
        return false;
    };
    // A file on a memory file system keeps its record in memory too, where
    // it is lost with the file alone; where that folder cannot be this
    // user's own, in the one on the disk.
    if (inMemory) {
        folder_ = MemoryFolder();
        if (reuse()) return true;
        dir_ = makeFolder(folder_);
        if (dir_ >= 0 && begin()) return true;
    }
    folder_ = Folder();
    if (dir_ >= 0) ::close(dir_);
    dir_ = -1;
    if (reuse()) return true;
    dir_ = makeFolder(folder_);
    const int error = errno;
    if (dir_ < 0) {
        // Another user's folder in the data folder (made by a program run
        // as that user with this user's home) never stops this user's writes.
        if (const QString elsewhere = fallbackFolder(true); !elsewhere.isEmpty()) {
            folder_ = elsewhere;
            if (reuse()) return true;
            dir_ = makeFolder(folder_);
            if (dir_ >= 0) tellKeptElsewhere(Folder(), notOwnWhy(error));
        }
    }
    if (dir_ < 0) {
        why = QStringLiteral("the folder \"%1\" cannot be made this user's own (%2)")
                  .arg(Folder(), QString::fromLocal8Bit(std::strerror(error ? error : EPERM)));
        return false;
    }
    if (begin()) return true;
    why = QStringLiteral("no record can be made in \"%1\": %2").arg(folder_, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool Record::begin() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        id_ = randomId();
        const QByteArray name = nameOf(id_ + QStringLiteral(".record"));
        const int fd = ::openat(dir_, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        // A program mending the folder may have taken the empty record for
        // one left by a write that never began, and removed it.
        struct stat st {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        reused_ = reuses > 0;
        ownName(name);
        return true;
    }
    return false;
}

void Record::Mark() {
    if (marked_ || fd_ < 0) return;
    // A folder in the record folder while the record is there: its count of
    // folders tells another user, who may not look inside, that a write of
    // this user's may have been stopped.
    marked_ = ::mkdirat(dir_, nameOf(id_ + QStringLiteral(".writing")).constData(), 0700) == 0 || errno == EEXIST;
}

void Record::Keep() {
    keep_ = true;
    // Its file is to be mended by the next write of it, by this thread too:
    // a reused record kept changes no name there that the watch would tell.
    mendedFiles.clear();
    mendedFolders.clear();
}

int Record::OldCopy() {
    Mark();
    if (old_ < 0) {
        old_ = ::openat(dir_, nameOf(id_ + QStringLiteral(".old")).constData(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        // A new name beside a reused record's: the folder is flushed again.
        named_ = false;
    }
    return old_;
}

QString Record::OldCopyPath() const { return folder_ + u'/' + id_ + QStringLiteral(".old"); }

Facts::Facts(std::initializer_list<std::pair<const char*, QString>> texts) {
    for (const auto& [key, text] : texts) Set(key, text);
}

Facts& Facts::Set(const char* key, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray json;
    json.reserve(utf8.size() + 2);
    json += '"';
    // The bytes between two that need escaping go in at once.
    qsizetype from = 0;
    for (qsizetype at = 0; at < utf8.size(); ++at) {
        const char c = utf8[at];
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
        json += QByteArrayView(utf8).sliced(from, at - from);
        from = at + 1;
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else {
            json += "\\u00";
            json += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        }
    }
    json += QByteArrayView(utf8).sliced(from);
    json += '"';
    return put(key, std::move(json));
}

Facts& Facts::Set(const char* key, bool value) { return put(key, value ? "true" : "false"); }

Facts& Facts::put(const char* key, QByteArray json) {
    for (auto& [named, value] : values_)
        if (std::strcmp(named, key) == 0) {
            value = std::move(json);
            return *this;
        }
    values_.emplace_back(key, std::move(json));
    return *this;
}

QByteArray Facts::Json() const {
    QByteArray text = "{";
    for (const auto& [key, value] : values_) {
        if (text.size() > 1) text += ',';
        text += '"';
        text += key;
        text += "\":";
        text += value;
    }
    return text + '}';
}

// The disk of `fd` where a file system holds it whose every flush of a file
// ends with a flush of the disk's cache, so that a write that reached that
// disk lasts once any of its files is flushed; 0 where it is another.
quint64 flushedWithItsDisk(int fd) {
    struct stat st {};
    struct statfs fs {};
    if (::fstat(fd, &st) != 0 || ::fstatfs(fd, &fs) != 0) return 0;
    return fs.f_type == EXT4_SUPER_MAGIC || fs.f_type == XFS_SUPER_MAGIC ? quint64(st.st_dev) + 1 : 0;
}

bool Record::Write(const Facts& record, bool flush, int flushedNext) {
    QByteArray text = record.Json();
    // Whole blocks, the rest spaces: the next record of a reused one takes
    // the same blocks and leaves its size as it was.
    const qsizetype was = size_;
    if (reused_) {
        const qsizetype blocks = (text.size() + BlockSize - 1) / BlockSize * BlockSize;
        text.append(std::max(size_, blocks) - text.size(), ' ');
    }
    off_t at = 0;
    // Cut only where the text is shorter than the one before it: a longer
    // one's write has set the size already (a record's facts mostly grow).
    const bool written = WriteAt(fd_, at, text);
    size_ = std::max(was, qsizetype(at));
    if (!written || (at < was && ::ftruncate(fd_, at) != 0)) return false;
    size_ = qsizetype(at);
    struct stat next {};
    const auto sameFlush = [&](int ride) {
        return ride >= 0 && ::fstat(ride, &next) == 0 &&
               (disk_ < 0 ? disk_ = qint64(flushedWithItsDisk(fd_)) : disk_) == qint64(next.st_dev) + 1;
    };
    const auto writeOut = [&] {
        return ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) == 0;
    };
    if (!flush) {
        // Not needed on the disk first, yet a hidden file that a power cut
        // leaves beside its file is removed only where its record lasted:
        // written out now, its blocks last with the next file's flush, whose
        // journal commit holds its name and size (where the file system
        // keeps a journal there; else it may be lost, and is told unread).
        if (sameFlush(flushedNext)) (void)writeOut();
        return true;
    }
    // A reused record whose size and names are on the disk needs its blocks
    // alone there: written out now, they last with the disk cache's flush
    // that ends the next flush of a file on its disk: its old content's,
    // flushed here, or else the file the caller flushes next.
    if (const int ride = old_ >= 0 ? old_ : flushedNext;
        reused_ && named_ && size_ == flushedSize_ && sameFlush(ride) && writeOut())
        return old_ < 0 || Flush(old_, true);
    // A flush of the data flushes the size too where it changed.
    if ((old_ >= 0 && !Flush(old_, true)) || !Flush(fd_, true)) return false;
    flushedSize_ = size_;
    if (named_) return true;
    return named_ = !namesNeedAFlush(fd_) || Flush(dir_);
}

void Record::Finish() {
    if (fd_ < 0) return;
    // Kept for the scope's next write, telling of none meanwhile; its mark
    // stays with it, as writes are under way for as long as the scope runs.
    if (reused_ && reuses > 0 && !idle.contains(folder_)) {
        off_t at = 0;
        if (WriteAt(fd_, at, QByteArray(size_, ' ')) && (old_ < 0 || ::ftruncate(old_, 0) == 0)) {
            idle.insert(folder_, Idle{id_, dir_, fd_, old_, size_, named_, flushedSize_, disk_, marked_});
            dir_ = fd_ = old_ = -1;
            return;
        }
    }
    if (marked_) ::unlinkat(dir_, nameOf(id_ + QStringLiteral(".writing")).constData(), AT_REMOVEDIR);
    ::unlinkat(dir_, nameOf(id_ + QStringLiteral(".record")).constData(), 0);
    if (old_ >= 0) {
        ::unlinkat(dir_, nameOf(id_ + QStringLiteral(".old")).constData(), 0);
        ::close(old_);
        old_ = -1;
    }
    ::close(fd_);
    fd_ = -1;
}

bool NameUnnamed(int fd, int folder, const QByteArray& name) {
    if (::linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

Landing::~Landing() {
    if (!name_.isEmpty() && !renamed_) ::unlinkat(dir_, name_.constData(), 0);
    if (ownDir_) ::close(dir_);
}

namespace {
// The recovery folders this thread landed files in, opened, by path: one
// serves while the watch of the recovery folders sees it under its path.
struct LandingFolder {
    int Fd = -1;
    dev_t Device = 0;
    ino_t Inode = 0;
};
// Closed with their thread: a pool's threads come and go.
struct LandingFolders : QHash<QString, LandingFolder> {
    LandingFolders() = default;
    LandingFolders(const LandingFolders&) = delete;
    LandingFolders& operator=(const LandingFolders&) = delete;
    ~LandingFolders() {
        for (const LandingFolder& folder : std::as_const(*this)) ::close(folder.Fd);
    }
};
thread_local LandingFolders landingFolders;
// A landed file's name holds its write's facts where they fit:
// "<id>~<folder's device>~<inode>~<birth>~<1: replaces a file>~<path, base64url>.new".
constexpr qsizetype NameMax = 255;
} // namespace

bool Landing::Ready(int fd, dev_t device, bool inMemory, const Write& write) {
    // The recovery folder the file's records would go to (the one in
    // memory for a file in memory), where it is on the file's file system.
    // The look before the write named them already.
    const QStringList* const looked = recordNames.WatchedFor(::geteuid());
    const QString disk = looked ? looked->value(0) : WriteRecovery::Folder();
    bool ours = true;   // the data folder's recovery folder is this user's own
    const auto on = [&](const QString& path) {
        if (const auto kept = landingFolders.constFind(path);
            kept != landingFolders.cend() && recordNames.Holds(path, kept->Device, kept->Inode)) {
            if (kept->Device != device) return false;
            dir_ = kept->Fd;
            return true;
        }
        const int dir = makeFolder(path);
        if (dir < 0 && errno == EPERM && path == disk) ours = false;
        struct stat st {};
        if (dir < 0 || ::fstat(dir, &st) != 0) {
            if (dir >= 0) ::close(dir);
            return false;
        }
        if (const auto was = landingFolders.constFind(path); was != landingFolders.cend()) ::close(was->Fd);
        landingFolders.insert(path, LandingFolder{dir, st.st_dev, st.st_ino});
        if (st.st_dev != device) return false;
        dir_ = dir;
        return true;
    };
    if (!(inMemory && on(looked ? looked->value(2) : MemoryFolder())) && !on(disk)) {
        // Another user's folder in the data folder: this user's stands in.
        const QString elsewhere = ours ? QString() : fallbackFolder(true);
        if (elsewhere.isEmpty() || !on(elsewhere)) return false;
        tellKeptElsewhere(WriteRecovery::Folder(), notOwnWhy(EPERM));
    }
    facts_ = QByteArray::number(write.DirDev) + '~' + QByteArray::number(write.DirIno) + '~' +
             QByteArray::number(write.DirBirth) + '~' + (write.HadOld ? '1' : '0') + '~' +
             write.Path.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    if (::flock(fd, LOCK_EX) != 0) return false;
    if (16 + 1 + facts_.size() + 4 <= NameMax) return true;
    // Too long for a name: kept on the file instead.
    facts_.clear();
    const QByteArray json = Facts{{"path", QString::fromLatin1(write.Path.toBase64())},
                                  {"dirDev", QString::number(write.DirDev)},
                                  {"dirIno", QString::number(write.DirIno)},
                                  {"dirBirth", QString::number(write.DirBirth)}}
                                .Set("hadOld", write.HadOld)
                                .Json();
    return ::fsetxattr(fd, Landing::Attribute, json.constData(), size_t(json.size()), 0) == 0;
}

bool Landing::Name(int fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = randomName();
        if (!facts_.isEmpty()) name += '~' + facts_;
        name += ".new";
        ownName(name);
        if (NameUnnamed(fd, dir_, name)) {
            name_ = std::move(name);
            return true;
        }
        const int why = errno;
        ownRecords.remove(name);
        errno = why;
        if (why != EEXIST) return false;
    }
    return false;
}

void Landing::Landed(int fd) { (void)::fremovexattr(fd, Landing::Attribute); }

void Landing::Renamed(int fd) {
    renamed_ = true;
    if (facts_.isEmpty()) Landed(fd);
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

// Where a record's write stands, seen from the file or folder mended.
struct Place {
    bool Concerns = false;      // the write was of this file, or of a file in this folder
    bool FolderReplaced = false;  // the folder now under its folder's old name is another one (or there is none)
    QByteArray Path, Temp;      // its file and the file beside, as they are named now
    int Folder = -1;            // their folder, opened and seen to be the write's: they are reached through it alone
    Place() = default;
    Place(Place&& o) noexcept
        : Concerns(o.Concerns), FolderReplaced(o.FolderReplaced), Path(o.Path), Temp(o.Temp), Folder(std::exchange(o.Folder, -1)) {}
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place() {
        if (Folder >= 0) ::close(Folder);
    }
};

QByteArray nameIn(const QByteArray& path) { return path.sliced(path.lastIndexOf('/') + 1); }

// A record names the write's folder by its path and by its identity (device,
// inode and birth): a folder moved since is found under its new name, and
// another folder put under its old name (even one given the same inode) is
// not taken for it.  The folder is opened once and known by that handle.
Place placeOf(const QJsonObject& r, const QString& fileOrFolder, bool folder) {
    Place p;
    const QByteArray path = bytesOf(r, "path"), temp = bytesOf(r, "temp");
    if (!r.contains(QLatin1String("dirIno"))) {
        p.Concerns = concerns(path, fileOrFolder, folder);
        p.Path = path;
        p.Temp = temp;
        return p;
    }
    const QFileInfo where(fileOrFolder);
    const bool sameName = folder || QFile::encodeName(where.fileName()) == nameIn(path);
    const QByteArray base = QFile::encodeName(folder ? where.absoluteFilePath() : where.absolutePath()) + '/';
    const int dir = sameName ? ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    struct stat st {};
    const quint64 born = numberOf(r, "dirBirth");
    if (dir >= 0 && ::fstat(dir, &st) == 0 && quint64(st.st_dev) == numberOf(r, "dirDev") &&
        quint64(st.st_ino) == numberOf(r, "dirIno") && (born == 0 || BirthOf(dir) == born)) {
        p.Concerns = true;
        p.Folder = dir;
        p.Path = base + nameIn(path);
        p.Temp = temp.isEmpty() ? temp : base + nameIn(temp);
        return p;
    }
    if (dir >= 0) ::close(dir);
    p.FolderReplaced = concerns(path, fileOrFolder, folder);
    p.Path = path;
    return p;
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

// Whether `st` (of the file `name` in `dir`) is the file the record names
// under the keys `dev`, `ino` and `birth`.
bool sameFile(const struct stat& st, int dir, const char* name, const QJsonObject& r, const char* dev, const char* ino,
              const char* birth) {
    if (!r.contains(QLatin1String(ino)) || quint64(st.st_ino) != numberOf(r, ino) ||
        (r.contains(QLatin1String(dev)) && quint64(st.st_dev) != numberOf(r, dev)))
        return false;
    const quint64 born = numberOf(r, birth);
    return born == 0 || BirthOf(dir, name) == born;
}

enum class State { Untouched, New, Mixed, Changed };

// How far a write in place got, from the file as it is and the record.
// `old` is the kept copy of the old content, or -1 where it is gone or not
// whole: the file's blocks are then told by the record's digests alone, and
// a file with some of the new blocks and not all of them is Mixed.
State inPlaceState(int file, int old, const QJsonObject& r) {
    struct stat st {};
    if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode) || !sameFile(st, file, "", r, "dev", "ino", "birth"))
        return State::Changed;
    const qint64 oldSize = qint64(numberOf(r, "oldSize")), newSize = qint64(numberOf(r, "newSize"));
    const QByteArray digests = bytesOf(r, "digests"), oldDigests = bytesOf(r, "oldDigests");
    const qint64 size = st.st_size;
    // Written from its start and cut at the end: the file is as long as the
    // old content, or longer by what of the new went past it, or cut to the new.
    if (size != newSize && (size < oldSize || size > std::max(oldSize, newSize))) return State::Changed;
    const bool oldTold = oldDigests.size() == (oldSize + BlockSize - 1) / BlockSize * 8;
    bool allOld = size == oldSize && (old >= 0 || oldTold), allNew = size == newSize, someNew = false;
    for (qint64 low = 0; low < size; low += BlockSize) {
        const qint64 high = std::min(low + BlockSize, size);
        const QByteArray now = readAt(file, low, high - low);
        const QByteArray before = old < 0 ? QByteArray() : readAt(old, low, std::min(high, oldSize) - low);
        if (now.size() != high - low) return State::Changed;
        const bool isOld = high <= oldSize && (old >= 0 ? now == before
                                                        : oldTold && high == std::min(low + BlockSize, oldSize) &&
                                                              oldDigests.mid(low / BlockSize * 8, 8) == BlockDigest(now));
        bool isNew = false, newPart = false;
        // A block at the new content's end: the new bytes, then the old
        // ones until the file is cut.
        if (const qint64 newEnd = std::min(high, newSize); newEnd > low) {
            const qsizetype d = digests.size() / std::max<qsizetype>(1, (newSize + BlockSize - 1) / BlockSize);
            newPart = digests.mid(low / BlockSize * d, d) == BlockDigest(QByteArrayView(now).first(newEnd - low));
            isNew = newPart && (high <= newSize || (before.size() == now.size() &&
                                                    now.sliced(newEnd - low) == before.sliced(newEnd - low)));
        }
        someNew = someNew || newPart;
        // Without the copy, a block that is not the new one's is the old
        // one's only where the old blocks' digests say so; a record made
        // before they were kept cannot tell it from a block changed since.
        if (!isOld && !isNew && (old >= 0 || (!newPart && oldTold))) return State::Changed;
        allOld = allOld && isOld;
        allNew = allNew && isNew;
    }
    if (allNew) return State::New;
    if (allOld) return State::Untouched;
    return old >= 0 || someNew ? State::Mixed : State::Changed;
}

// Whether the kept copy `old` of a write in place is the old content the
// record names: as long, and, where the record holds the old blocks'
// digests, the same blocks.  One cut short or written over since is no
// content from before.
bool keptWhole(int old, const QJsonObject& r) {
    struct stat st {};
    if (::fstat(old, &st) != 0 || !S_ISREG(st.st_mode) || quint64(st.st_size) != numberOf(r, "oldSize")) return false;
    const QByteArray oldDigests = bytesOf(r, "oldDigests");
    if (!r.contains(QLatin1String("oldDigests"))) return true;
    QByteArray digests;
    for (off_t low = 0; low < st.st_size; low += BlockSize) digests += BlockDigest(readAt(old, low, BlockSize));
    return digests == oldDigests;
}

// Whether `now` is a mode the stopped write itself left on its file: the
// file's mode from before it, or the one it was to have, less the set-user-ID
// and set-group-ID bits a write takes away.  Any other mode was given since,
// by someone who meant it, and a mend keeps it.
bool leftByTheWrite(mode_t now, const QJsonObject& r) {
    constexpr mode_t TakenByAWrite = S_ISUID | S_ISGID;
    now &= 07777;
    for (const char* key : {"oldMode", "mode"})
        if (const mode_t m = mode_t(numberOf(r, key)); now == m || now == (m & ~TakenByAWrite)) return true;
    return false;
}

bool putBack(int file, int old, const QJsonObject& r) {
    const qint64 oldSize = qint64(numberOf(r, "oldSize"));
    const mode_t mode = mode_t(numberOf(r, "oldMode"));
    if (CopyAll(old, file) != oldSize || ::ftruncate(file, oldSize) != 0) return false;
    struct stat st {};
    if (::fstat(file, &st) == 0 && (st.st_mode & 07777) != mode && leftByTheWrite(st.st_mode, r)) (void)::fchmod(file, mode);
    return Flush(file);
}

// Keeps the old content of a write whose file is not to be touched (someone
// changed it since) in the recovery folder, under the file's name.
QString keep(const QString& id, const QString& file) {
    const QString kept = here() + u'/' + QFileInfo(file).fileName() + QStringLiteral(".before-") + id;
    if (::renameat(hereFd(), nameOf(id + QStringLiteral(".old")).constData(), hereFd(),
                   nameOf(QFileInfo(kept).fileName()).constData()) != 0)
        return here() + u'/' + id + QStringLiteral(".old");
    return kept;
}

// Takes away the mark this user's write in place left on the open file `fd`.
void unmark(int fd) {
    if (InPlaceMarkOf(fd) == qint64(::geteuid())) (void)::fremovexattr(fd, InPlaceMark);
}

// Mends what a write in place left; true when the record has served.
bool mendInPlace(const QString& id, const QJsonObject& r, const QByteArray& target, int folder, QStringList& notices) {
    const QString file = QFile::decodeName(target);
    // Not waited on: a FIFO in the copy's place would hold the open until a
    // writer came.
    int old = ::openat(hereFd(), nameOf(id + QStringLiteral(".old")).constData(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // A copy removed or cut short since (by a cleaner of old files, or the
    // user), or anything but a file in its place, is no content from before:
    // the file is told by the record alone.
    if (old >= 0 && !keptWhole(old, r)) {
        ::close(old);
        old = -1;
    }
    // Never followed: a link in the file's place is not the file written.
    constexpr int How = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    // In the folder seen to be the write's, where it is known.
    const auto open = [&](int how) {
        return folder >= 0 ? ::openat(folder, nameIn(target).constData(), how) : ::open(target.constData(), how);
    };
    int fd = open(O_RDWR | How);
    const int writeError = fd < 0 ? errno : 0;
    if (fd < 0) fd = open(O_RDONLY | How);
    const State state = fd < 0 ? State::Changed : inPlaceState(fd, old, r);
    bool served = true;
    switch (state) {
    case State::Untouched: notices << untouched(file); break;
    case State::New: {
        // The bits a write took away, given back as the write would have.
        struct stat st {};
        const mode_t mode = mode_t(numberOf(r, "mode"));
        if (writeError == 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 07777) != mode && leftByTheWrite(st.st_mode, r))
            (void)::fchmod(fd, mode);
        notices << whole(file);
        break;
    }
    case State::Mixed:
        if (old < 0) {
            // Never written over nor read as a page: it stays refused, its
            // record kept, until the user puts it right and removes that.
            notices << QStringLiteral("%1 is half written by a stopped write; its earlier content is gone (its copy was "
                                      "removed or cut short since): it is left as it is, and nothing is written over "
                                      "it. Put it right, then remove the record of that write, %2.")
                           .arg(quoted(file), quoted(here() + u'/' + id + QStringLiteral(".record")));
            served = false;
        } else if (writeError == 0 && putBack(fd, old, r)) {
            notices << QStringLiteral("A write of %1 was stopped with the file half written: its earlier content has "
                                      "been put back.")
                           .arg(quoted(file));
        } else {
            notices << QStringLiteral("A write of %1 was stopped with the file half written, and its earlier content "
                                      "cannot be put back (%2): it is kept in %3.")
                           .arg(quoted(file), QString::fromLocal8Bit(std::strerror(writeError ? writeError : errno)),
                                quoted(here() + u'/' + id + QStringLiteral(".old")));
            served = false;
        }
        break;
    case State::Changed:
        notices << changedSince(file) +
                       (old < 0 ? QStringLiteral(", and its content from before that write is gone (its copy was removed "
                                                 "or cut short since).")
                                : QStringLiteral(", and its content from before that write is kept in %1.")
                                      .arg(quoted(keep(id, file))));
        break;
    }
    // The write's mark goes with its record, from the very file it wrote.
    if (struct stat st {}; served && fd >= 0 && ::fstat(fd, &st) == 0 && sameFile(st, fd, "", r, "dev", "ino", "birth"))
        unmark(fd);
    if (fd >= 0) ::close(fd);
    if (old >= 0) ::close(old);
    return served;
}

// The folder of `path`, opened; and the name in it.
struct InFolder {
    int Folder = -1;
    QByteArray Name;
    InFolder(int folder, const QByteArray& name) : Folder(::fcntl(folder, F_DUPFD_CLOEXEC, 0)), Name(name) {}
    explicit InFolder(const QByteArray& path) {
        const qsizetype slash = path.lastIndexOf('/');
        Name = path.sliced(slash + 1);
        Folder = ::open(slash <= 0 ? "/" : path.first(slash).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~InFolder() {
        if (Folder >= 0) ::close(Folder);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    // What stands under the name, never followed.
    bool Look(struct stat& st) const {
        return Folder >= 0 && ::fstatat(Folder, Name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    }
};

QString notOurs(const QString& file, const struct stat& st) {
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("A write of %1 was stopped, and the file has been changed since: it is left as it is, now a "
                              "symbolic link that this write did not make.")
            .arg(quoted(file));
    return changedSince(file) + u'.';
}

// Mends what a replacement by renaming left: the new file beside goes, or,
// renamed already, the file gets its permission bits.  Each is known by what
// the record holds of it (its device and inode), looked at in its folder and
// never followed: whatever else stands under its name now is left as it is.
void mendRenaming(const QJsonObject& r, const QByteArray& target, const QByteArray& temp, int folder, QStringList& notices) {
    const QString file = QFile::decodeName(target);
    const bool hadOld = r.value(QLatin1String("hadOld")).toBool();
    const InFolder beside = folder >= 0 ? InFolder(folder, nameIn(temp)) : InFolder(temp);
    const InFolder page = folder >= 0 ? InFolder(folder, nameIn(target)) : InFolder(target);
    struct stat st {};
    if (!temp.isEmpty() && beside.Look(st) && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
        (sameFile(st, beside.Folder, beside.Name.constData(), r, "tempDev", "tempIno", "tempBirth") ||
         // Made, not yet recorded: this user's empty file, open to no one else.
         (!r.contains(QLatin1String("tempIno")) && st.st_uid == ::geteuid() && st.st_size == 0))) {
        ::unlinkat(beside.Folder, beside.Name.constData(), 0);
        if (hadOld) notices << untouched(file);
        return;
    }
    // Another user's link under the hidden name stays, and is named.
    if (struct stat link {}; !temp.isEmpty() && beside.Look(link) && S_ISLNK(link.st_mode))
        notices << QStringLiteral("A write of %1 was stopped, and a symbolic link this write did not make now stands "
                                  "under the name of its new file, %2: it is left as it is.")
                       .arg(quoted(file), quoted(QFile::decodeName(temp)));
    const mode_t mode = mode_t(numberOf(r, "mode")), interim = mode_t(numberOf(r, "interim"));
    if (!page.Look(st)) {
        // Renamed there, then moved or removed by someone: wherever it is
        // now, its group and others cannot read it, which is told.
        if (r.contains(QLatin1String("tempIno")) && interim != mode && !(!temp.isEmpty() && beside.Look(st)))
            notices << QStringLiteral("A write of %1 was stopped before the file it wrote there was opened to its group "
                                      "and others, and that file has been moved or removed since: wherever it is, "
                                      "only its owner can read it (mode %2, where it was to have %3).")
                           .arg(quoted(file), QString::number(interim, 8), QString::number(mode, 8));
        return;
    }
    if (hadOld && S_ISREG(st.st_mode) && sameFile(st, page.Folder, page.Name.constData(), r, "oldDev", "oldIno", "oldBirth")) {
        notices << untouched(file);
        return;
    }
    if (!S_ISREG(st.st_mode) || !sameFile(st, page.Folder, page.Name.constData(), r, "tempDev", "tempIno", "tempBirth")) {
        notices << notOurs(file, st);
        return;
    }
    // Renamed there by this write: its group and others get their bits,
    // whoever wrote into it since; given on the file itself, opened without
    // following a link and seen to be the very file the write made.
    if ((st.st_mode & 07777) == interim && interim != mode) {
        const int fd = ::openat(page.Folder, page.Name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat now {};
        if (fd >= 0 && ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && sameFile(now, fd, "", r, "tempDev", "tempIno", "tempBirth") &&
            (now.st_mode & 07777) == interim)
            (void)::fchmod(fd, mode);
        if (fd >= 0) ::close(fd);
    }
    const quint64 mtime = quint64(st.st_mtim.tv_sec) * 1000000000u + quint64(st.st_mtim.tv_nsec);
    if (r.contains(QLatin1String("mtime")) && (mtime != numberOf(r, "mtime") || quint64(st.st_size) != numberOf(r, "size"))) {
        notices << changedSince(file) + u'.';
        return;
    }
    notices << whole(file);
}

} // namespace

namespace {
// Other users' recovery folders beside this user's that hold records (writes
// of theirs stopped, or under way): this user's runs neither read nor mend
// them (root's could read them, and leave them too), and the user is told
// so, once in a run for each.
void tellOthers(QStringList& notices) {
    thread_local QSet<QString> told;
    const QString data = Constants::UserDataFolder();
    const QString mine = QFileInfo(Folder()).fileName();
    if (told.contains(data + u'/' + mine)) return;
    told.insert(data + u'/' + mine);
    DIR* const dir = ::opendir(QFile::encodeName(data).constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.startsWith(QLatin1String("Recovery-")) || name == mine) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_nlink <= 2 || st.st_uid == ::geteuid())
            continue;
        notices << QStringLiteral("Another user (user ID %1) has writes that were stopped, or are under way, whose "
                                  "records in %2 only that user's own runs read and mend: a file that user was "
                                  "writing may be left half written until that user runs the program again.")
                       .arg(st.st_uid)
                       .arg(quoted(data + u'/' + name));
    }
    ::closedir(dir);
}
} // namespace

namespace {
void mendIn(const QString& fileOrFolder, bool folder, QStringList& notices, bool* othersWriting);
} // namespace

namespace {
// The records in this user's recovery folders, by path, but those this
// thread keeps between the writes of a Reuse scope; listed, not read.
QStringList recoveryFolders() {
    const uid_t me = ::geteuid();
    return {folderOf(me), OwnFolder::Fallback(QStringLiteral("recovery"), false, me), memoryFolderOf(me)};
}

QSet<QString> recordsNow(const QStringList& folders) {
    QSet<QString> records;
    for (const QString& recovery : folders) {
        if (recovery.isEmpty()) continue;
        const int fd = openOwn(QFile::encodeName(recovery));
        if (fd < 0) continue;
        const auto kept = idle.constFind(recovery);
        const QString keptName = kept == idle.cend() ? QString() : kept->id + QStringLiteral(".record");
        alignas(dirent64) char buffer[16384];
        for (ssize_t n; (n = ::getdents64(fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* const entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                const QString name = QFile::decodeName(entry->d_name);
                if ((name.endsWith(QLatin1String(".record")) && name != keptName) || name.endsWith(QLatin1String(".new")))
                    records.insert(recovery + u'/' + name);
            }
        }
        ::close(fd);
    }
    return records;
}
} // namespace

namespace {
// The folder under `path` now, as a record names its file's: none where no
// folder stands there.  `isFolder`, where given, is told whether `path` is
// one; where it is not, the folder asked for is the one it is in.
std::optional<FolderId> folderAt(const QString& path, bool* isFolder = nullptr) {
    struct stat st {};
    const bool there = ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    if (isFolder) {
        *isFolder = there;
        if (!there) return folderAt(QFileInfo(path).absolutePath());
    }
    if (!there) return std::nullopt;
    return FolderId{st.st_dev, st.st_ino};
}
} // namespace

namespace {
// Mend for `fileOrFolder` (a folder where `folder`; a file known to be one
// where `file`), whose folder is `in` now.
QStringList mendLook(const QString& fileOrFolder, bool folder, bool file, const std::optional<FolderId>& in,
                     bool* othersWriting) {
    if (othersWriting) *othersWriting = false;
    const auto around = [&fileOrFolder] { return QFileInfo(fileOrFolder).absolutePath(); };
    // Another program of this user's may have begun a write, or left one,
    // since this thread mended: what it mended is looked at again.  Listed
    // again only where a record's name may have changed since.
    QSet<QString> before;
    const uid_t me = ::geteuid();
    const QString data = Constants::UserDataFolder();
    QStringList folders;
    if (recordNames.Unchanged(me, data)) {
        before = mendedWith;
        folders = recordNames.Folders();
    } else {
        folders = recoveryFolders();
        recordNames.Arm(me, data, folders);
        before = recordsNow(folders);
    }
    if (before != mendedWith) {
        mendedFiles.clear();
        mendedFolders.clear();
    }
    const auto mendedIn = [&in](const QHash<QString, FolderId>& mended, const QString& path) {
        const auto it = mended.constFind(path);
        return in && it != mended.cend() && *it == *in;
    };
    if (folder ? mendedIn(mendedFolders, fileOrFolder)
               : mendedIn(mendedFiles, fileOrFolder) || mendedIn(mendedFolders, around()))
        return {};
    bool writing = false;
    named.clear();
    leftUnmended = false;
    QStringList notices;
    tellOthers(notices);
    for (const QString& recovery : folders) {
        if (recovery.isEmpty()) continue;
        // Looked at through its handle, each time: only this user's own
        // folder is listed, and what another user put under its name is
        // neither read nor trusted.  The user is told once in a run.
        const int fd = openOwn(QFile::encodeName(recovery));
        if (fd < 0) {
            // The one in memory stands aside for the data folder's.
            if (errno == EPERM) tellKeptElsewhere(recovery, notOwnWhy(EPERM), recovery == folders.value(2) ? Folder() : QString());
            continue;
        }
        {
            const In in(recovery, fd);
            mendIn(fileOrFolder, folder, notices, &writing);
        }
        ::close(fd);
    }
    if (othersWriting) *othersWriting = writing;
    // Held only where no write was under way (it may yet stop) and no
    // record was made meanwhile (its file may not have been looked at), and
    // for the folder that stood there before the look and still does.
    recordNames.Arm(me, data, folders);
    QSet<QString> after = recordsNow(folders);
    if (!writing && !leftUnmended && QSet<QString>(after).subtract(before).isEmpty()) {
        bool stillFolder = false;
        if (in && (file ? folderAt(around()) : folderAt(fileOrFolder, &stillFolder)) == in &&
            (file || stillFolder == folder))
            (folder ? mendedFolders : mendedFiles).insert(fileOrFolder, *in);
        mendedWith = std::move(after);
    } else {
        mendedFiles.clear();
        mendedFolders.clear();
    }
    return notices;
}
} // namespace

QStringList Mend(const QString& fileOrFolder, bool* othersWriting) {
    bool folder = false;
    const std::optional<FolderId> in = folderAt(fileOrFolder, &folder);
    return mendLook(fileOrFolder, folder, false, in, othersWriting);
}

QStringList MendFile(const QString& file, int folder) {
    struct stat st {};
    const std::optional<FolderId> in = folder < 0                 ? folderAt(QFileInfo(file).absolutePath())
                                       : ::fstat(folder, &st) == 0 ? std::optional(FolderId{st.st_dev, st.st_ino})
                                                                   : std::nullopt;
    return mendLook(file, false, true, in, nullptr);
}

namespace {
// A record that has served goes, with what it kept.
void forget(const QString& id) {
    ::unlinkat(hereFd(), nameOf(id + QStringLiteral(".writing")).constData(), AT_REMOVEDIR);
    ::unlinkat(hereFd(), nameOf(id + QStringLiteral(".record")).constData(), 0);
    ::unlinkat(hereFd(), nameOf(id + QStringLiteral(".old")).constData(), 0);
    ::unlinkat(hereFd(), nameOf(id + QStringLiteral(".told")).constData(), 0);
}

// Whether the user was told of the record `id` by an earlier mend; marks it
// told where not.
bool toldBefore(const QString& id) {
    const int fd = ::openat(hereFd(), nameOf(id + QStringLiteral(".told")).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST;
    ::close(fd);
    return false;
}

bool writtenInPlace(const QJsonObject& r) { return r.value(QLatin1String("road")).toString() == QLatin1String("in place"); }

// The file a record names, as Named knows it.
std::pair<quint64, quint64> namedFile(const QJsonObject& r) {
    return writtenInPlace(r) ? std::pair{numberOf(r, "dev"), numberOf(r, "ino")}
                             : std::pair{numberOf(r, "tempDev"), numberOf(r, "tempIno")};
}

void noteNamed(const QJsonObject& r, const QString& id) {
    if (r.contains(QLatin1String(writtenInPlace(r) ? "ino" : "tempIno"))) named.insert(namedFile(r), Named{here(), id});
}

// What a write stopped after it named its new file in the recovery folder
// (Landing), before it renamed it over its own, left: that new file, which
// goes once the file or its folder is mended, the user told where it was to
// replace a file.  One a write under way holds locked is left alone.
// What the mends of one recovery folder removed of writes whose folder is
// gone, told in one text.
struct Gone {
    int Files = 0;
    qint64 Bytes = 0;
};

// Whether the folder a write's facts name is gone from its path: nothing
// stands there now, or another folder.  Its files cannot be there any more.
bool folderGone(const QJsonObject& r) {
    const QByteArray path = bytesOf(r, "path");
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0 || !r.contains(QLatin1String("dirIno"))) return false;
    const int dir = ::open(slash == 0 ? "/" : path.first(slash).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno == ENOENT || errno == ENOTDIR;
    struct stat st {};
    const quint64 born = numberOf(r, "dirBirth");
    const bool same = ::fstat(dir, &st) == 0 && quint64(st.st_dev) == numberOf(r, "dirDev") &&
                      quint64(st.st_ino) == numberOf(r, "dirIno") && (born == 0 || BirthOf(dir) == born);
    ::close(dir);
    return !same;
}

void mendLanded(const QString& name, const QString& fileOrFolder, bool folder, QStringList& notices, bool* othersWriting,
                Gone& gone) {
    const QByteArray local = nameOf(name);
    const int fd = ::openat(hereFd(), local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    // Whatever owner it was given (root writes a member's page as the
    // member's): only this user names files in this folder, closed to others.
    struct stat st {}, now {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (othersWriting && errno == EWOULDBLOCK) *othersWriting = true;
        ::close(fd);
        return;
    }
    // Renamed over its own since it was opened here: the write is done.
    if (::fstatat(hereFd(), local.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != st.st_dev ||
        now.st_ino != st.st_ino) {
        ::close(fd);
        return;
    }
    QJsonObject r;
    if (const QList<QByteArray> facts = local.chopped(4).split('~'); facts.size() == 6) {
        r = {{QStringLiteral("path"), QString::fromLatin1(QByteArray::fromBase64(facts[5], QByteArray::Base64UrlEncoding).toBase64())},
             {QStringLiteral("dirDev"), QString::fromLatin1(facts[1])},
             {QStringLiteral("dirIno"), QString::fromLatin1(facts[2])},
             {QStringLiteral("dirBirth"), QString::fromLatin1(facts[3])},
             {QStringLiteral("hadOld"), facts[4] == "1"}};
    } else if (const ssize_t size = ::fgetxattr(fd, Landing::Attribute, nullptr, 0); size > 0) {
        QByteArray text(size, Qt::Uninitialized);
        text.truncate(std::max<ssize_t>(::fgetxattr(fd, Landing::Attribute, text.data(), size_t(size)), 0));
        r = QJsonDocument::fromJson(text).object();
    }
    // One whose facts cannot be read is of no file: it goes, untold.
    const Place at = r.isEmpty() ? Place() : placeOf(r, fileOrFolder, folder);
    if (r.isEmpty() || at.Concerns || at.FolderReplaced) {
        ::unlinkat(hereFd(), local.constData(), 0);
        if (r.value(QLatin1String("hadOld")).toBool())
            notices << untouched(QFile::decodeName(at.Concerns ? at.Path : bytesOf(r, "path")));
    } else if (folderGone(r) && ::unlinkat(hereFd(), local.constData(), 0) == 0) {
        // No mend of its file's folder would ever come for it: the file it
        // was to replace went with its folder, or is wherever that folder
        // went, as it was.
        ++gone.Files;
        gone.Bytes += st.st_size;
    }
    ::close(fd);
}

void mendIn(const QString& fileOrFolder, bool folder, QStringList& notices, bool* othersWriting) {
    // Looked at before every write: read as plainly as the system gives it.
    // Listed through the handle just opened (its position at the start):
    // no second handle of the folder is opened for the listing.
    QStringList records, work, landed;
    alignas(dirent64) char buffer[16384];
    for (ssize_t n; (n = ::getdents64(hereFd(), buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* const entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const QString name = QFile::decodeName(entry->d_name);
            if (name.endsWith(QLatin1String(".record"))) records << name;
            else if (name.endsWith(QLatin1String(".new"))) landed << name;
            else if (name.endsWith(QLatin1String(".old")) || name.endsWith(QLatin1String(".writing")) ||
                     name.endsWith(QLatin1String(".told")))
                work << name;
        }
    }
    Gone gone;
    for (const QString& name : std::as_const(landed)) mendLanded(name, fileOrFolder, folder, notices, othersWriting, gone);
    if (gone.Files > 0)
        notices << QStringLiteral("Removed from %1: the new files (%2 MB) of %3 stopped before %4 replaced %5 files, in "
                                  "folders that are gone since. The files they were to replace were never changed by them.")
                       .arg(quoted(here()), QString::number(double(gone.Bytes) / (1024 * 1024), 'f', 1),
                            gone.Files == 1 ? QStringLiteral("a write") : QStringLiteral("%1 writes").arg(gone.Files),
                            gone.Files == 1 ? QStringLiteral("it") : QStringLiteral("they"),
                            gone.Files == 1 ? QStringLiteral("its") : QStringLiteral("their"));
    if (records.isEmpty() && work.isEmpty()) return;
    records.sort();
    // This thread's own record between its writes, known without a look.
    const auto kept = idle.constFind(here());
    const QString keptId = kept == idle.cend() ? QString() : kept->id;
    for (const QString& name : std::as_const(records)) {
        const QString id = name.chopped(int(sizeof ".record") - 1);
        if (id == keptId) continue;
        const QByteArray path = nameOf(name);
        const int fd = ::openat(hereFd(), path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st {};
        // Only a record this user made is read; a write still running holds
        // its record locked.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            if (othersWriting && errno == EWOULDBLOCK) *othersWriting = true;
            ::close(fd);
            continue;
        }
        const QByteArray text = readAt(fd, 0, st.st_size);
        const QJsonObject r = QJsonDocument::fromJson(text).object();
        bool served = true;
        if (r.isEmpty() && !text.trimmed().isEmpty()) {
            // Written, yet not whole on the disk: the system went down before
            // it was flushed, which the write does before it renames a file
            // whose group or others are to read it.  Which file it was
            // cannot be told.
            notices << QStringLiteral("A record of a write that was stopped when the system went down cannot be read "
                                      "(%1): the file it was writing cannot be told. A file written then is either "
                                      "as it was before that write or holds its new content; where it is open to its "
                                      "owner only, give its group and others back their permissions. An empty "
                                      "hidden file of yours beside it (\".<its name>.XXXXXX\") may be left from "
                                      "that write: remove it.")
                           .arg(quoted(here() + u'/' + name));
        } else if (!r.isEmpty()) {
            const Place at = placeOf(r, fileOrFolder, folder);
            if (at.FolderReplaced) {
                // Its files are in that folder, wherever it is now (if it
                // still is): nothing here is theirs.  The user is told where
                // to look, and what it kept stays; the record has served.
                const QString file = QFile::decodeName(at.Path);
                QString text = QStringLiteral("A write of %1 was stopped, and its folder has been moved or replaced "
                                              "since: nothing in the folder now under that name is changed.")
                                   .arg(quoted(file));
                if (r.value(QLatin1String("road")).toString() == QLatin1String("in place")) {
                    // The record stays: the file is mended when it is written,
                    // or a page linked, under the folder's new name or any
                    // other name of the file.
                    if (::faccessat(hereFd(), nameOf(id + QStringLiteral(".old")).constData(), F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
                        text += QStringLiteral(" Where that folder is now, its file %1 may be half written: its content "
                                               "from before that write is kept in %2, and is put back when that file "
                                               "is next written or linked.")
                                    .arg(quoted(QFileInfo(file).fileName()), quoted(here() + u'/' + id + QStringLiteral(".old")));
                        served = false;
                        // Told once: the record waits silently, however long
                        // (its file may be gone for good).
                        if (toldBefore(id)) text.clear();
                    }
                } else {
                    text += QStringLiteral(" Where that folder is now, that write may have left its new file under the "
                                           "hidden name %1, or the file %2 open to its owner only (it was to have "
                                           "mode %3).")
                                .arg(quoted(QFileInfo(QFile::decodeName(bytesOf(r, "temp"))).fileName()),
                                     quoted(QFileInfo(file).fileName()), QString::number(numberOf(r, "mode"), 8));
                }
                if (!text.isEmpty()) notices << text;
            } else if (!at.Concerns) {
                served = false;
            } else if (r.value(QLatin1String("road")).toString() == QLatin1String("in place")) {
                served = mendInPlace(id, r, at.Path, at.Folder, notices);
                // Its file is refused by each write until the user puts it
                // right: never taken for mended.
                if (!served) leftUnmended = true;
            } else {
                mendRenaming(r, at.Path, at.Temp, at.Folder, notices);
            }
        }
        // A record not whole was made before its file was touched.
        if (served) forget(id);
        else noteNamed(r, id);
        ::close(fd);
    }
    // The old content of a write whose record went first, at its end.
    static const QRegularExpression workName(QStringLiteral("^[a-z0-9]{16}\\.(old|told)$"));
    static const QRegularExpression markName(QStringLiteral("^[a-z0-9]{16}\\.writing$"));
    for (const QString& name : std::as_const(work)) {
        if (!keptId.isEmpty() && name.section(u'.', 0, 0) == keptId) continue;
        const bool old = workName.match(name).hasMatch(), mark = markName.match(name).hasMatch();
        if ((old || mark) && 
            ::faccessat(hereFd(), nameOf(name.section(u'.', 0, 0) + QStringLiteral(".record")).constData(), F_OK,
                        AT_SYMLINK_NOFOLLOW) != 0)
            (void)::unlinkat(hereFd(), nameOf(name).constData(), old ? 0 : AT_REMOVEDIR);
    }
}
} // namespace

namespace {
// MendReached for one record that may name the open file `file` (`st`);
// `ours` set where it does.
bool mendNamed(const Named& which, int folder, const QString& path, int file, const struct stat& st, bool& ours,
               QStringList& notices) {
    const int dir = openOwn(QFile::encodeName(which.Recovery));
    if (dir < 0) return true;
    const In in(which.Recovery, dir);
    bool mended = true;
    // Read again, locked: another run may have mended it meanwhile, or be
    // writing the file now.
    const QByteArray name = nameOf(which.Id + QStringLiteral(".record"));
    const int fd = ::openat(dir, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat rs {};
    if (fd >= 0 && ::fstat(fd, &rs) == 0 && S_ISREG(rs.st_mode) && rs.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &rs) == 0 && rs.st_nlink > 0) {
        const QJsonObject r = QJsonDocument::fromJson(readAt(fd, 0, rs.st_size)).object();
        const bool inPlace = writtenInPlace(r);
        // The very file the write made or wrote, whatever its name now.
        if (!r.isEmpty() && namedFile(r) == std::pair{quint64(st.st_dev), quint64(st.st_ino)} &&
            sameFile(st, file, "", r, inPlace ? "dev" : "tempDev", inPlace ? "ino" : "tempIno",
                     inPlace ? "birth" : "tempBirth")) {
            ours = true;
            const QByteArray target = QFile::encodeName(path);
            if (inPlace) {
                mended = mendInPlace(which.Id, r, target, folder, notices);
            } else {
                mendRenaming(r, target, bytesOf(r, "temp"), folder, notices);
            }
            if (mended) forget(which.Id);
        }
    }
    if (fd >= 0) ::close(fd);
    ::close(dir);
    return mended;
}
} // namespace

bool MendReached(int folder, const QString& path, int file, QStringList& notices) {
    struct stat st {};
    if (named.isEmpty() || ::fstat(file, &st) != 0) return true;
    const std::pair key{quint64(st.st_dev), quint64(st.st_ino)};
    for (const Named& which : named.values(key)) {
        bool ours = false;
        QStringList found;
        const bool mended = mendNamed(which, folder, path, file, st, ours, found);
        // A record not served is told again by each mend: once is enough here.
        for (const QString& text : std::as_const(found))
            if (!notices.contains(text)) notices << text;
        if (!ours) continue;
        // One not put back is asked again under the file's next name.
        if (mended) named.remove(key, which);
        return mended;
    }
    return true;
}

} // namespace WriteRecovery
