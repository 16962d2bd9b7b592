#pragma once
// Building blocks of the PNG reader that work on plain byte buffers: the
// decoding fault, the scanline filters and the Adam7 pass layout, and the
// pixel reshaping steps that turn decoded rows into bitmap rows.
#include <QtGlobal>
#include <cstdint>
#include <vector>

using ByteBuffer = std::vector<quint8>;

// Ends the decoding of a PNG file: an OrvError whose text says what was wrong.
[[noreturn]] void PngDecodingFault(const char* what);

namespace PngFilters {

int PaethPredictor(int a, int b, int c);
// Reverses a row's filter in place.  `previous` is the reconstructed row above
// (of the same pass), zeros for the first row.  Unknown filter types leave the row.
void UnfilterRow(quint8* row, const quint8* previous, qint64 length, int bytesPerPixel, int filterType);

// One Adam7 pass: first column and row, and the steps between them.
struct Adam7Pass {
    int FirstX, FirstY, StepX, StepY;
};
extern const Adam7Pass Adam7Passes[7];
// Pixels in one row of a pass, and rows in a pass.
qint64 PassColumns(int pass, qint64 width);
qint64 PassRows(int pass, qint64 height);
// Bytes of one filtered row of a pass, filter byte excluded.
qint64 PassRowBytes(int pass, qint64 width, int bitsPerPixel);
// Packed samples of 1, 2 or 4 bits become one byte each, leftmost first.
void ExpandRowSamples(const quint8* row, qint64 pixels, int depth, quint8* out);

} // namespace PngFilters

namespace PngPixels {

// The grey levels of a bit depth as RGB triplets: 2^depth levels (256 for
// depth 16) spread evenly over 0..255.
ByteBuffer GreyLevels(int depth);
// Bytes of one bitmap row, a multiple of 4.
qint64 DIBStride(qint64 width, int bits);
// Keeps the first (high) byte of every 16-bit sample.
ByteBuffer Reduce16To8(const ByteBuffer& rows);
// Swaps the first and third byte of each pixel of `pixelBytes` bytes, in place.
void SwapRedBlue(ByteBuffer& rows, int pixelBytes);
inline void RGBToBGR(ByteBuffer& rows) { SwapRedBlue(rows, 3); }
inline void RGBAToBGRA(ByteBuffer& rows) { SwapRedBlue(rows, 4); }
// Grey, alpha pairs become grey, grey, grey, alpha.
ByteBuffer GrayAlphaToBGRA(const ByteBuffer& rows);
// Copies rows of `rowLength` bytes into rows padded to `stride`.
ByteBuffer AlignRows(const ByteBuffer& rows, qint64 height, qint64 rowLength, qint64 stride);
// Packed 2-bit rows become padded rows of one byte (0-3) per pixel.
ByteBuffer Expand2BitRows(const ByteBuffer& rows, qint64 width, qint64 height, qint64 rowLength);
// The last row first.
ByteBuffer FlipRows(const ByteBuffer& rows, qint64 height, qint64 rowLength);
// Padded index rows (1, 4 or 8 bits) become blue, green, red, alpha rows,
// top row first, from the palette's RGB triplets and one alpha per index
// (255 for indexes beyond the list).  An index beyond the palette is a fault.
ByteBuffer IndexedToBGRA(const ByteBuffer& rows, qint64 width, qint64 height, int bits,
                         const ByteBuffer& palette, const ByteBuffer& alphas);
// Padded BGR rows become BGRA rows: alpha 0 for the transparent colour, else 255.
ByteBuffer RGBTransToBGRA(const ByteBuffer& rows, qint64 width, qint64 height, quint8 red, quint8 green,
                          quint8 blue);
// Padded 24-bit rows filled with a colour number (0x00BBGGRR); a system colour
// (high byte set) leaves them black.
ByteBuffer FillBackgroundColor(qint32 colour, qint64 width, qint64 height);
// BGRA rows over padded 24-bit background rows of the same size and order:
// the result is padded 24-bit rows.
ByteBuffer BlendWithBackground(const ByteBuffer& bgra, const ByteBuffer& background, qint64 width, qint64 height);

} // namespace PngPixels
