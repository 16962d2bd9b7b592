#include "model/CImageInfo.h"

#include "base/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <array>
#include <cstdlib>
#include <limits>

namespace {

// Thrown inside the header walk when a read would pass the end of the data;
// ReadImageInfo ends quietly on it, keeping what it found so far.
struct EndOfData {};

// Reads single bytes and small numbers of a device at any position through a
// fixed window, so that nothing is ever sized from the file.  Positions 0 to
// size - 1 are the file's bytes; position size reads as 0 (the walk may look
// one byte past the end); anything further ends the walk.
class HeaderReader {
public:
    HeaderReader(QIODevice& device, qint64 size) : device_(device), size_(size) {}

    qint64 Size() const { return size_; }

    quint32 Byte(qint64 pos) {
        if (pos < 0 || pos > size_) throw EndOfData{};
        if (pos == size_) return 0;
        if (pos < start_ || pos >= start_ + length_) Fill(pos);
        return window_[static_cast<size_t>(pos - start_)];
    }
    quint32 U16LE(qint64 p) { return Byte(p) | Byte(p + 1) << 8; }
    quint32 U16BE(qint64 p) { return Byte(p) << 8 | Byte(p + 1); }
    quint32 U32LE(qint64 p) { return U16LE(p) | U16LE(p + 2) << 16; }
    quint32 U32BE(qint64 p) { return U16BE(p) << 16 | U16BE(p + 2); }

private:
    void Fill(qint64 pos) {
        length_ = 0;
        start_ = pos;
        if (!device_.seek(pos)) throw EndOfData{};
        const qint64 want = std::min<qint64>(static_cast<qint64>(window_.size()), size_ - pos);
        const qint64 got = device_.read(reinterpret_cast<char*>(window_.data()), want);
        // A file that shrank or failed to read ends the walk.
        if (got <= 0) throw EndOfData{};
        length_ = got;
    }

    QIODevice& device_;
    qint64 size_;
    qint64 start_ = 0;
    qint64 length_ = 0;
    std::array<quint8, 4096> window_{};
};

constexpr quint32 kMaxSize = static_cast<quint32>(std::numeric_limits<qint32>::max());

// A 32-bit unsigned size field as a pixel count; a value that does not fit is no size.
qint32 sizeField(quint32 v) { return v > kMaxSize ? 0 : static_cast<qint32>(v); }

} // namespace

void CImageInfo::ReadImageInfo(const QString& sFileName) {
    width_ = height_ = fileSize_ = 0;
    // Paths from projects made elsewhere may separate folders with '\'.
    QString path = sFileName;
    path.replace(u'\\', u'/');
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) return;
    QFile file(path);
    if (!FileHandling::OpenRegularFile(file)) return;
    ReadImageInfo(file);
}

void CImageInfo::ReadImageInfo(QIODevice& device) {
    width_ = height_ = fileSize_ = 0;
    if (!device.isOpen() || device.isSequential()) return;
    const qint64 size = device.size();
    fileSize_ = static_cast<qint32>(std::min<qint64>(size, std::numeric_limits<qint32>::max()));
    HeaderReader r(device, size);
    bool recognised = false;
    try {
        const quint32 b0 = r.Byte(0), b1 = r.Byte(1), b2 = r.Byte(2);

        // PNG: the image header's full 32-bit width and height.
        if (b0 == 0x89 && b1 == 0x50 && b2 == 0x4E) {
            const quint32 colourType = r.Byte(25);
            if (colourType == 0 || colourType == 2 || colourType == 3 || colourType == 4 || colourType == 6) {
                recognised = true;
                width_ = sizeField(r.U32BE(16));
                height_ = sizeField(r.U32BE(20));
            }
        }
        // GIF: the logical screen's unsigned 16-bit width and height.
        if (b0 == 0x47 && b1 == 0x49 && b2 == 0x46) {
            recognised = true;
            width_ = static_cast<qint32>(r.U16LE(6));
            height_ = static_cast<qint32>(r.U16LE(8));
        }
        // BMP: 16-bit fields in the oldest header, signed 32-bit ones in every
        // later header, where a negative height marks a top-down picture.
        if (b0 == 0x42 && b1 == 0x4D) {
            recognised = true;
            if (r.U32LE(14) == 12) {
                width_ = static_cast<qint32>(r.U16LE(18));
                height_ = static_cast<qint32>(r.U16LE(20));
            } else {
                const qint32 w = static_cast<qint32>(r.U32LE(18));
                const qint32 h = static_cast<qint32>(r.U32LE(22));
                if (w >= 0 && h != std::numeric_limits<qint32>::min()) {
                    width_ = w;
                    height_ = std::abs(h);
                }
            }
        }
        // PCX: the window's corners, both inclusive.
        if (b0 == 0x0A) {
            recognised = true;
            const qint32 w = static_cast<qint32>(r.U16LE(8)) - static_cast<qint32>(r.U16LE(4)) + 1;
            const qint32 h = static_cast<qint32>(r.U16LE(10)) - static_cast<qint32>(r.U16LE(6)) + 1;
            if (w > 0 && h > 0) {
                width_ = w;
                height_ = h;
            }
        }
        // TIFF in either byte order: the first directory's width, length and
        // bits per sample; all three must be found.
        const bool tiffLE = b0 == 0x49 && b1 == 0x49 && b2 == 0x2A;
        const bool tiffBE = b0 == 0x4D && b1 == 0x4D && r.Byte(3) == 0x2A;
        if (tiffLE || tiffBE) {
            auto u16 = [&](qint64 p) { return tiffLE ? r.U16LE(p) : r.U16BE(p); };
            auto u32 = [&](qint64 p) { return tiffLE ? r.U32LE(p) : r.U32BE(p); };
            const qint64 dir = u32(4);
            const quint32 entries = u16(dir);
            quint32 bitsPerSample = 0;
            for (quint32 i = 0; i < entries; ++i) {
                const qint64 e = dir + 2 + 12 * static_cast<qint64>(i);
                const quint32 tag = u16(e);
                const quint32 type = u16(e + 2);
                quint32 value = 0;
                if (type == 1) value = r.Byte(e + 8);
                else if (type == 3) value = u16(e + 8);
                else if (type == 4) value = u32(e + 8);
                if (tag == 256) width_ = sizeField(value);
                else if (tag == 257) height_ = sizeField(value);
                else if (tag == 258) {
                    // Bits per sample above 255 is not a picture this reader knows: stop here.
                    if (value > 255) return;
                    bitsPerSample = value;
                }
            }
            if (bitsPerSample > 0 && width_ > 0 && height_ > 0) {
                recognised = true;
            } else {
                width_ = height_ = 0;
            }
        }
        // JPEG: find the start of image, then walk the segments by their
        // (unsigned) lengths to the first frame header.  Every step moves
        // forward, and the walk ends within 10 bytes of the end.
        if (!recognised) {
            const qint64 limit = size - 10;
            qint64 pos = 0;
            while (pos < limit && !(r.Byte(pos) == 0xFF && r.Byte(pos + 1) == 0xD8 && r.Byte(pos + 2) == 0xFF)) ++pos;
            pos += 2;
            while (pos < limit) {
                if (r.Byte(pos) == 0xFF && r.Byte(pos + 1) != 0xFF) {
                    ++pos;
                    const quint32 code = r.Byte(pos);
                    if (code >= 0xC0 && code <= 0xC3) {
                        height_ = static_cast<qint32>(r.U16BE(pos + 4));
                        width_ = static_cast<qint32>(r.U16BE(pos + 6));
                        return;
                    }
                    pos += r.U16BE(pos + 1);
                } else {
                    ++pos;
                }
            }
        }
    } catch (const EndOfData&) {
        // A truncated or damaged header: keep what was found before.
    }
}
