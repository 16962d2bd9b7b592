// libFuzzer entry point for the image file header reader: any bytes must be
// read without a fault, and the results must stay within what a header can
// say.
#include "model/CImageInfo.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CImageInfo info;
    info.ReadImageInfo(buffer);
    if (info.FileSize() != static_cast<qint32>(size) || info.Width() < 0 || info.Height() < 0) __builtin_trap();
    return 0;
}
