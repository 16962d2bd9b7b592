#pragma once
// A user without root's rights for tests run as root: folders given to that
// user (or back to root), and the process made that user for a while, as a
// user's own run of the program is.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "TestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace OtherUser {

constexpr uid_t User = 65534;
constexpr gid_t UserGroup = 65534;

// The folder and all it holds given to `owner`, its write bits as `writable` says.
inline void GiveFolder(const QString& folder, uid_t owner, gid_t group, bool writable) {
    QStringList paths{folder};
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        paths << it.next();
    for (const QString& path : paths) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
        (void)!::chown(name.constData(), owner, group);
        ::chmod(name.constData(), writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)));
    }
}

// While one lives, User may pass through the folders above `folder` (a test's
// temporary folders are closed to others).
class PathOpen {
public:
    explicit PathOpen(const QString& folder) {
        for (QString above = QFileInfo(folder).absolutePath(); above != QLatin1String("/");
             above = QFileInfo(above).absolutePath()) {
            const QByteArray name = QFile::encodeName(above);
            struct stat st {};
            // Its group's bits count too: the process keeps root's groups.
            if (::stat(name.constData(), &st) != 0 || (st.st_mode & (S_IXGRP | S_IXOTH)) == (S_IXGRP | S_IXOTH)) continue;
            if (::chmod(name.constData(), st.st_mode | S_IXGRP | S_IXOTH) == 0) changed_.append({name, st.st_mode});
        }
    }
    ~PathOpen() {
        for (const auto& [name, mode] : changed_) ::chmod(name.constData(), mode);
    }
    PathOpen(const PathOpen&) = delete;
    PathOpen& operator=(const PathOpen&) = delete;

private:
    QList<QPair<QByteArray, mode_t>> changed_;
};

// The process runs as User (its effective user ID, in every thread) while
// one lives, and User may pass to the program folder meanwhile (a clone of
// the project may stand in a folder closed to others): what a user's own run
// of the program reads there (the library data file, the preview's pictures)
// is read.
class AsUser {
public:
    AsUser() : program_(TestSupport::ProgramDir() + QStringLiteral("/orvlib.dat")), ok_(::seteuid(User) == 0) {}
    ~AsUser() {
        if (ok_) (void)!::seteuid(0);
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;
    bool Ok() const { return ok_; }

private:
    PathOpen program_;
    bool ok_;
};

// Removes the folders that User's runs made under /var/tmp for the data
// folder `data` in place of its own ("orvanta-<kind>-<user ID>-<mark>-...").
inline void RemoveStandIns(const QString& data) {
    const QByteArray mark = QCryptographicHash::hash(QFile::encodeName(data), QCryptographicHash::Md5).first(6).toHex();
    const QDir tmp(QStringLiteral("/var/tmp"));
    for (const QString& name : tmp.entryList({QStringLiteral("orvanta-*-%1-%2-*").arg(User).arg(QLatin1String(mark))},
                                             QDir::Dirs | QDir::Hidden))
        QDir(tmp.filePath(name)).removeRecursively();
}

} // namespace OtherUser
