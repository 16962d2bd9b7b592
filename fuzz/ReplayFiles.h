#pragma once
// The replays' common walk: every file below the folders named on the command
// line, read whole and handed to the caller.  Returns the number of files, or
// -1 when one cannot be read.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <cstdio>
#include <functional>

inline int ForEachFileBelow(int argc, char** argv, const std::function<void(const QByteArray& bytes)>& replay) {
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
                return -1;
            }
            replay(f.readAll());
            ++files;
        }
    }
    return files;
}
