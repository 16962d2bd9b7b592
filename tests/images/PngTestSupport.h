#pragma once
// Helpers of the PNG reader's tests: PNG files put together chunk by chunk,
// deflate streams written bit by bit, and the fixtures' expected pixels.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <initializer_list>
#include <vector>

namespace PngTest {

QByteArray Signature();
QByteArray Chunk(const char* type, const QByteArray& data, bool goodCrc = true);
QByteArray Ihdr(quint32 width, quint32 height, int depth, int colorType, int interlace = 0);
// Signature, then the chunks.
QByteArray Png(std::initializer_list<QByteArray> chunks);
// zlib stream (header, deflate data, Adler-32) made by zlib.
QByteArray Zlib(const QByteArray& raw, int level = 9, int strategy = 0);
// A w x h 8-bit grey image whose pixel (x, y) is x + 16 * y, as IHDR, IDAT, IEND.
QByteArray GreyPng(int width, int height, std::initializer_list<QByteArray> extraChunks = {});

QByteArray ReadFixture(const QString& name);
struct ExpectedImage {
    QString Name;
    int Width = 0;
    int Height = 0;
    QByteArray Rgb;
};
QList<ExpectedImage> ExpectedImages();
// The image's pixels as RGB bytes, top row first, no padding.
QByteArray RgbBytes(const QImage& image);

// A final dynamic block whose code-length code is over-subscribed (19 codes of one bit).
QByteArray OverSubscribedBlock();

// Writes deflate bits: plain values least significant bit first, Huffman codes
// most significant bit first.
class BitWriter {
public:
    void Bits(quint32 value, int count);
    void Code(quint32 code, int length);
    void BlockHeader(bool last, int type) {
        Bits(last ? 1 : 0, 1);
        Bits(quint32(type), 2);
    }
    // Symbols of the fixed code (also of a dynamic block written by DynamicHeader).
    void Literal(int symbol);
    void FixedDistance(int code) { Code(quint32(code), 5); }
    // A dynamic block's tables: the literal/length code has the fixed code's
    // lengths, the distance code the given lengths.
    void DynamicHeader(const std::vector<int>& distanceLengths);
    void AlignToByte();
    void Bytes(const QByteArray& bytes);
    QByteArray Finish();

private:
    QByteArray bytes_;
    quint32 acc_ = 0;
    int used_ = 0;
};

} // namespace PngTest
