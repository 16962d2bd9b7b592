/*
 * Each process owns a pair of files named by its process id: the lock tells others that it is
 * alive, the title is what they read. PublishMainWindow creates the single entry of the process,
 * and an event filter on the window then passes title changes to it. OtherInstanceTitles goes the
 * other way, from title files to their locks, and deletes pairs whose lock it can take.
 */
#include "platform/Instances.h"

#include "base/Constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSaveFile>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace Instances {

namespace {
QString ownId() { return QString::number(QCoreApplication::applicationPid()); }

// Null before PublishMainWindow and again once the window is destroyed, so callers test it first.
std::unique_ptr<InstanceEntry>& published() {
    static std::unique_ptr<InstanceEntry> e;
    return e;
}

class TitleFollower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange && published())
            published()->SetTitle(static_cast<QWidget*>(watched)->windowTitle());
        return false;
    }
};

// True when someone holds the lock of the entry.
bool lockIsHeld(const QString& lockPath) {
    // Without O_CREAT a missing lock file counts as free and is not created by the probe.
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // releases the lock when it was ours
    return held;
}
} // namespace

QString Folder() { return Constants::UserDataFolder() + QStringLiteral("/instances"); }

InstanceEntry::InstanceEntry(const QString& folder, const QString& id)
    : lockPath_(folder + u'/' + id + QStringLiteral(".lock")), titlePath_(folder + u'/' + id + QStringLiteral(".title")) {
    QDir().mkpath(folder);
    fd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // An entry that fails to get the lock stays inert: SetTitle and the destructor then leave the
    // holder's files alone.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

InstanceEntry::~InstanceEntry() {
    if (fd_ < 0) return;
    QFile::remove(titlePath_);
    QFile::remove(lockPath_);
    ::close(fd_);
}

void InstanceEntry::SetTitle(const QString& title) {
    // Written only while the lock is held, so a title file always has a live owner or none.
    if (fd_ < 0) return;
    // QSaveFile replaces the old file only on commit, so a reader never meets a half-written
    // title.
    QSaveFile f(titlePath_);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(title.toUtf8());
        f.commit();
    }
}

void PublishMainWindow(QWidget* mainWindow) {
    if (!mainWindow) return;
    // The old entry must go first: it has the same id, and flock through a second descriptor would
    // fail even within one process.
    published().reset();
    published() = std::make_unique<InstanceEntry>(Folder(), ownId());
    published()->SetTitle(mainWindow->windowTitle());
    mainWindow->installEventFilter(new TitleFollower(mainWindow));
    QObject::connect(mainWindow, &QObject::destroyed, [] { published().reset(); });
}

QStringList OtherInstanceTitles() {
    QStringList titles;
    const QDir dir(Folder());
    const QString own = published() ? ownId() : QString();
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.title")}, QDir::Files)) {
        // "4711.title" gives "4711", hence the lock "4711.lock".
        const QString id = fi.completeBaseName();
        if (id == own) continue;
        const QString lockPath = dir.filePath(id + QStringLiteral(".lock"));
        if (!lockIsHeld(lockPath)) {
            // Left behind by an instance that ended.
            QFile::remove(fi.filePath());
            QFile::remove(lockPath);
            continue;
        }
        QFile f(fi.filePath());
        if (f.open(QIODevice::ReadOnly)) titles.append(QString::fromUtf8(f.readAll()));
    }
    return titles;
}

} // namespace Instances
