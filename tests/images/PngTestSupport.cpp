/*
 * Builds PNG data in memory for tests, from whole files down to single deflate bits, and loads the
 * fixtures with their expected pixels. Chunk frames data with length, type and checksum; Ihdr, Png
 * and GreyPng put such chunks together, with Zlib compressing the pixel rows. BitWriter instead
 * gathers bits in an accumulator and moves each full byte to its buffer, so streams that zlib
 * would not produce can be written; Finish must come last to flush a partly filled byte.
 */
#include "PngTestSupport.h"

#include "TestSupport.h"

#include <QFile>
#include <QTextStream>
#include <zlib.h>

namespace PngTest {

QByteArray Signature() { return QByteArray("\x89PNG\r\n\x1a\n", 8); }

namespace {
// Most significant byte first, as PNG stores its numbers: 258 becomes 00 00 01 02.
QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char(v >> (24 - 8 * i));
    return b;
}
} // namespace

// The checksum covers the type and the data but not the length. Without goodCrc all its bits are
// flipped, so the stored value is sure to differ from the right one. The type must have at least
// four characters.
QByteArray Chunk(const char* type, const QByteArray& data, bool goodCrc) {
    const QByteArray body = QByteArray(type, 4) + data;
    quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    if (!goodCrc) crc ^= 0xFFFFFFFFu;
    return be32(quint32(data.size())) + body + be32(crc);
}

QByteArray Ihdr(quint32 width, quint32 height, int depth, int colorType, int interlace) {
    QByteArray d = be32(width) + be32(height);
    d += char(depth);
    d += char(colorType);
    d += char(0);
    d += char(0);
    d += char(interlace);
    return Chunk("IHDR", d);
}

QByteArray Png(std::initializer_list<QByteArray> chunks) {
    QByteArray out = Signature();
    for (const QByteArray& c : chunks) out += c;
    return out;
}

QByteArray Zlib(const QByteArray& raw, int level, int strategy) {
    z_stream s{};
    deflateInit2(&s, level, Z_DEFLATED, 15, 8, strategy);
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
    // the stream; the buffer is then cut to the bytes written.
    QByteArray out(int(deflateBound(&s, uLong(raw.size()))), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    s.avail_in = uInt(raw.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

QByteArray GreyPng(int width, int height, std::initializer_list<QByteArray> extraChunks) {
    QByteArray raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with filter byte 0, meaning unfiltered. Pixel (3, 2) is 3 + 32 = 35;
        // values above 255 keep their low byte only.
        raw += char(0);
        for (int x = 0; x < width; ++x) raw += char(x + 16 * y);
    }
    QByteArray out = Signature() + Ihdr(quint32(width), quint32(height), 8, 0);
    for (const QByteArray& c : extraChunks) out += c;
    return out + Chunk("IDAT", Zlib(raw)) + Chunk("IEND", {});
}

QByteArray ReadFixture(const QString& name) {
    QFile f(TestSupport::FixturePath(QStringLiteral("png/") + name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QList<ExpectedImage> ExpectedImages() {
    QList<ExpectedImage> out;
    QFile f(TestSupport::FixturePath(QStringLiteral("png/expected.txt")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (parts.size() != 4) continue;
        out.append({parts[0], parts[1].toInt(), parts[2].toInt(), QByteArray::fromHex(parts[3].toLatin1())});
    }
    return out;
}

QByteArray RgbBytes(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    // QImage pads its rows to four bytes: 13 pixels take 39 bytes of a 40-byte row, so just the
    // first width * 3 bytes of each row are copied.
    for (int y = 0; y < rgb.height(); ++y)
        out += QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return out;
}

QByteArray OverSubscribedBlock() {
    BitWriter w;
    w.BlockHeader(true, 2);
    w.Bits(0, 5);
    w.Bits(0, 5);
    // 15 + 4 announces all 19 code lengths. Each is then set to 1, though only two one-bit codes
    // can exist.
    w.Bits(15, 4);
    for (int i = 0; i < 19; ++i) w.Bits(1, 3);
    return w.Finish();
}

void BitWriter::Bits(quint32 value, int count) {
    for (int i = 0; i < count; ++i) {
        acc_ |= ((value >> i) & 1u) << used_;
        if (++used_ == 8) {
            bytes_ += char(acc_);
            acc_ = 0;
            used_ = 0;
        }
    }
}

void BitWriter::Code(quint32 code, int length) {
    for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
}

// The fixed code's four ranges: 'A' (65) is 0x30 + 65 = 0x71 in 8 bits, and the end-of-block
// symbol 256 is seven zero bits.
void BitWriter::Literal(int symbol) {
    if (symbol < 144) Code(quint32(0x30 + symbol), 8);
    else if (symbol < 256) Code(quint32(0x190 + symbol - 144), 9);
    else if (symbol < 280) Code(quint32(symbol - 256), 7);
    else Code(quint32(0xC0 + symbol - 280), 8);
}

// The distance lengths must not be empty, since their count is written less one, and each must lie
// in 0..15 to fit its four-bit code.
void BitWriter::DynamicHeader(const std::vector<int>& distanceLengths) {
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    Bits(288 - 257, 5);
    Bits(quint32(distanceLengths.size() - 1), 5);
    Bits(19 - 4, 4);
    // Code-length code: lengths 0..15 with 4 bits each, so each length is its own code.
    for (int symbol : order) Bits(symbol < 16 ? 4 : 0, 3);
    for (int s = 0; s < 288; ++s) Code(s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8, 4);
    for (int l : distanceLengths) Code(quint32(l), 4);
}

void BitWriter::AlignToByte() {
    if (used_ > 0) Bits(0, 8 - used_);
}

void BitWriter::Bytes(const QByteArray& bytes) {
    AlignToByte();
    bytes_ += bytes;
}

QByteArray BitWriter::Finish() {
    AlignToByte();
    return bytes_;
}

} // namespace PngTest
