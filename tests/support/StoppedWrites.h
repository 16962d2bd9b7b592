#pragma once
// Commands stopped between their writes: a command runs in a child process
// that ends on the spot, with no clean-up, when its Nth file is about to be
// put in place, or has that write fail; the files it leaves are compared
// with those before and after a whole run.
#include "base/FileHandling.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace StoppedWrites {

struct File {
    QByteArray Bytes;
    QFile::Permissions Mode;
    bool operator==(const File&) const = default;
};
using State = QMap<QString, File>;

// Every file below a folder (hidden ones too) with its bytes and permissions,
// by its path below the folder; none for a folder that is not there.
inline State StateOf(const QString& folder) {
    State files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files.insert(path.mid(folder.size() + 1),
                     File{f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), QFile::permissions(path)});
    }
    return files;
}

// Each file of `now` holds the bytes and permissions it had `before` or has
// `after` the command, every file there before is still there, and there is
// no other file but, when `inProgress` is given, the new file beside it
// (hidden: ".<name>.XXXXXX").
inline void ExpectOldOrNew(const State& now, const State& before, const State& after, const QString& inProgress) {
    const QFileInfo progress(inProgress);
    const QString folder = progress.path() == QLatin1String(".") ? QString() : progress.path() + u'/';
    const QString besideName = folder + u'.' + progress.fileName() + u'.';
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_TRUE(now.contains(it.key())) << "missing: " << it.key().toStdString();
    int beside = 0;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const QString& name = it.key();
        const auto is = [&](const State& state) { return state.contains(name) && state[name] == *it; };
        if (before.contains(name) || after.contains(name)) {
            EXPECT_TRUE(is(before) || is(after)) << "neither old nor new: " << name.toStdString() << " ("
                                                 << it->Bytes.size() << " bytes)";
        } else {
            EXPECT_TRUE(!inProgress.isEmpty() && name.startsWith(besideName) && ++beside == 1)
                << "stray file: " << name.toStdString();
        }
    }
}

enum Mode { Whole, Stop, Fail };
// How a stopped child ends.
inline constexpr int Stopped = 42;

// Runs `command` in a child process whose Nth write (`at`, from 1) ends the
// child (Stop) or fails (Fail); Whole lets every write through.  The child
// ends with what `command` returns.  Gives the paths the child was about to
// put in place, in order, cleaned; `status` is its wait status.
inline QStringList RunChild(Mode mode, int at, const std::function<int()>& command, int& status) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        int count = 0;
        FileHandling::SetReplaceHook([&](const QString& path) {
            const QByteArray line = path.toUtf8() + '\n';
            (void)!::write(ends[1], line.constData(), size_t(line.size()));
            if (mode == Whole || ++count != at) return true;
            if (mode == Stop) _exit(Stopped);
            return false;
        });
        _exit(command());
    }
    ::close(ends[1]);
    QByteArray said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(ends[0]);
    EXPECT_EQ(waitpid(child, &status, 0), child);
    QStringList written = QString::fromUtf8(said).split(u'\n', Qt::SkipEmptyParts);
    for (QString& path : written) path = QDir::cleanPath(path);
    return written;
}

} // namespace StoppedWrites
