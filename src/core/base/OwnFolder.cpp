#include "base/OwnFolder.h"

#include "base/Constants.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OwnFolder {

// A name anyone may take first (in a folder open to all) is trusted only so.
int OpenAt(int dir, const char* name, bool closed) {
    const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        struct stat st {};
        // One that may not even be opened is another user's just the same.
        if (errno == ELOOP || errno == ENOTDIR ||
            (errno == EACCES && ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid != ::geteuid()))
            errno = EPERM;
        return -1;
    }
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
                      (!closed || (st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    if (ours) return fd;
    ::close(fd);
    errno = EPERM;
    return -1;
}

QString DataFolderMark() {
    thread_local QString data, mark;
    if (const QString now = Constants::UserDataFolder(); now != data || mark.isEmpty()) {
        mark = QString::fromLatin1(
            QCryptographicHash::hash(QFile::encodeName(now), QCryptographicHash::Md5).first(6).toHex());
        data = now;
    }
    return mark;
}

QByteArray ChangeStamp(const struct stat& st) {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    const auto ms = [](const timespec& t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; };
    if (ms(now) - std::max(ms(st.st_mtim), ms(st.st_ctim)) < 20) return {};
    QByteArray stamp;
    for (const quint64 n : {quint64(st.st_dev), quint64(st.st_ino), quint64(st.st_mtim.tv_sec), quint64(st.st_mtim.tv_nsec),
                            quint64(st.st_ctim.tv_sec), quint64(st.st_ctim.tv_nsec)})
        stamp += QByteArray::number(n) + ':';
    return stamp;
}

QString Fallback(const QString& kind, bool make) { return Fallback(kind, make, ::geteuid()); }

QString Fallback(const QString& kind, bool make, uid_t user) {
    static const QString Base = QStringLiteral("/var/tmp");
    const QString prefix = QStringLiteral("orvanta-%1-%2-%3-").arg(kind).arg(user).arg(DataFolderMark());
    // Looked for again only once a name in the base may have come or gone
    // since (another run of this user's may make the folder meanwhile): the
    // base's dates of change then differ, or are too recent to tell apart
    // from the next change's.
    struct Found {
        QString Folder;
        QByteArray Base;
    };
    thread_local QHash<QString, Found> found;
    QByteArray base;
    if (struct stat st {}; ::stat(QFile::encodeName(Base).constData(), &st) == 0) base = ChangeStamp(st);
    if (const auto it = found.constFind(prefix);
        it != found.cend() && (!it->Folder.isEmpty() || !make) && !base.isEmpty() && it->Base == base)
        return it->Folder;
    QString folder;
    if (DIR* const dir = ::opendir(QFile::encodeName(Base).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (!name.startsWith(prefix)) continue;
            if (const int fd = Open(QFile::encodeName(Base + u'/' + name)); fd >= 0) {
                ::close(fd);
                folder = Base + u'/' + name;
                break;
            }
        }
        ::closedir(dir);
    }
    if (folder.isEmpty() && make) {
        QByteArray name = QFile::encodeName(Base + u'/' + prefix + QStringLiteral("XXXXXX"));
        if (::mkdtemp(name.data())) folder = QFile::decodeName(name);
    }
    // A folder made here is a change of the base: its date is taken anew.
    if (!folder.isEmpty() && make) base.clear();
    found.insert(prefix, {folder, base});
    return folder;
}

} // namespace OwnFolder
