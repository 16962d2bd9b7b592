// Replays files through the PNG reader's fuzz entry point: every file below
// the given folders, whole and cut at every byte, and for a file with an IDAT
// chunk also its image data cut at every byte inside an otherwise whole file
// (a cut file alone stops at the chunk-length check, before any decoding).
// Used by ctest (under the sanitizers where the compiler has them); any crash
// or sanitizer report fails it.
#include "ReplayFiles.h"

#include <QtEndian>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
void run(const QByteArray& bytes, qsizetype size) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(size));
}

QByteArray bigEndian(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}
} // namespace

int main(int argc, char** argv) {
    const QByteArray iend("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    const int files = ForEachFileBelow(argc, argv, [&](const QByteArray& bytes) {
        for (qsizetype n = 0; n <= bytes.size(); ++n) run(bytes, n);

        const qsizetype type = bytes.indexOf("IDAT");
        if (type >= 4) {
            const quint32 length = qFromBigEndian<quint32>(bytes.constData() + type - 4);
            for (quint32 n = 0; n < length && type + 4 + qsizetype(n) <= bytes.size(); ++n) {
                const QByteArray cut = bytes.left(type - 4) + bigEndian(n) + bytes.mid(type, 4 + n) +
                                       QByteArray(4, '\0') + iend;
                run(cut, cut.size());
            }
        }
    });
    if (files < 0) return 1;
    std::printf("%d files replayed, cut at every byte\n", files);
    return files > 0 ? 0 : 1;
}
