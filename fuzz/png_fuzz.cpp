// Fuzz entry point of the PNG reader (libFuzzer target and ctest replay):
// every input goes through the buffer entry point twice, once as the
// program paints PNGs (opaque) and once with transparency and alpha blending
// on.  A decoding fault is a fine outcome; a crash, a sanitizer report, a hang
// or a huge allocation is not.
#include "base/OrvError.h"
#include "images/LoadPNG.h"

#include <QByteArray>
#include <QtEndian>
#include <cstddef>
#include <cstdint>

namespace {
// Headers claiming a large image within the reader's cap make the fuzzer spend
// its time and memory on one legitimately large picture (the blending pass
// alone turns a 1-bit image into 4 bytes a pixel); such inputs are passed over.
// Claims beyond the cap still run: the reader refuses them at once.
bool claimsLargeImage(const QByteArray& file) {
    for (qsizetype at = file.indexOf("IHDR"); at >= 0 && at + 12 <= file.size(); at = file.indexOf("IHDR", at + 1)) {
        const qint64 width = qint32(qFromBigEndian<quint32>(file.constData() + at + 4));
        const qint64 height = qint32(qFromBigEndian<quint32>(file.constData() + at + 8));
        const qint64 pixels = width * height;
        if (width > 0 && height > 0 && pixels > (qint64(1) << 22) && pixels <= LoadPNG::MaxPixels) return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (claimsLargeImage(file)) return 0;
    for (bool blend : {false, true}) {
        LoadPNG png;
        png.SetTrans(blend);
        png.SetAlpha(blend);
        try {
            png.OpenPNGData(file);
        } catch (const OrvError&) {
        }
    }
    return 0;
}
