// libFuzzer target for the PNG reader: every input goes through the buffer
// entry point twice, once as the program paints PNGs (opaque) and once with
// transparency and alpha blending on.  A decoding fault is a fine outcome;
// a crash, a sanitizer report, a hang or a huge allocation is not.
#include "app/OrvError.h"
#include "images/LoadPNG.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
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
