#pragma once
// Files from the user's folders are read only when they are regular files
// (a symbolic link is followed): a FIFO, a device or a socket would make a
// reader wait for ever or read without end.  Inline, so that the small
// programs built from a few readers' sources (the fuzz replays) need nothing more.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileHandling {

// True for a regular file (or a link to one).
inline bool IsRegularFile(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens `file` (its file name set) for reading when it is a regular file,
// without ever waiting on one that is not.  False, with the reason in
// `error`, otherwise.
inline bool OpenRegularFile(QFile& file, QString* error = nullptr) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QString path = file.fileName();
    if (path.isEmpty()) return fail(QStringLiteral("No file name"));
    const QByteArray name = QFile::encodeName(path);
    // Asked before opening, so that no device is opened at all; asked again
    // of the open file, which cannot be swapped under the reader any more.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode)) return fail(QStringLiteral("Not a regular file"));
    // Without O_NONBLOCK the open of a FIFO put there meanwhile would wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("Not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

// The whole of a regular file, at most as many bytes as the file held when
// it was opened.  False, with the reason in `error`, when it is no regular
// file or cannot be read.
inline bool ReadRegularFile(const QString& path, QByteArray& bytes, QString* error = nullptr) {
    QFile file(path);
    if (!OpenRegularFile(file, error)) return false;
    bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace FileHandling
