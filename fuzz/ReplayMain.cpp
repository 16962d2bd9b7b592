// Replays files through the fuzz entry point: each file whole and every
// prefix of it, so that a truncated header at any byte is read too.  The
// whole file is also read from disk, which must agree with the in-memory
// read.  Used by ctest (under the sanitizers where the compiler has them).
#include "model/CImageInfo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo arg(QString::fromLocal8Bit(argv[i]));
        if (arg.isDir()) {
            for (const QFileInfo& f : QDir(arg.filePath()).entryInfoList(QDir::Files, QDir::Name))
                files.append(f.filePath());
        } else {
            files.append(arg.filePath());
        }
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: %s file-or-folder...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        const QByteArray bytes = f.readAll();
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
        for (qsizetype n = 0; n <= bytes.size(); ++n) LLVMFuzzerTestOneInput(data, static_cast<size_t>(n));

        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        CImageInfo fromMemory, fromDisk;
        fromMemory.ReadImageInfo(buffer);
        fromDisk.ReadImageInfo(path);
        if (fromMemory.Width() != fromDisk.Width() || fromMemory.Height() != fromDisk.Height() ||
            fromMemory.FileSize() != fromDisk.FileSize()) {
            std::fprintf(stderr, "%s: disk and memory reads differ\n", qPrintable(path));
            ++failures;
        }
        std::printf("%s: %d x %d, %d bytes\n", qPrintable(QFileInfo(path).fileName()), fromDisk.Width(),
                    fromDisk.Height(), fromDisk.FileSize());
    }
    return failures ? 1 : 0;
}
