/*
 * Turns unfiltered rows into the layouts a bitmap needs: byte order, padding, row order, expanded
 * samples and alpha. The functions keep no state and, apart from SwapRedBlue, return a new buffer,
 * so they can be chained. What matters between them is the row layout: some take tightly packed
 * rows, others rows padded to DIBStride, and BGRA rows need no padding because four bytes a pixel
 * is already a multiple of 4. Functions given the image's size check the length of their input
 * rows first and raise a decoding fault when data are missing.
 */
#include "images/PngCodec.h"

#include "base/Conversions.h"

#include <algorithm>

namespace PngPixels {

namespace {
// Only the total is checked, so a caller must make sure that the row length itself suits the
// width.
void need(const ByteBuffer& rows, qint64 bytes) {
    if (bytes < 0 || qint64(rows.size()) < bytes) PngDecodingFault("the pixel rows are shorter than the image");
}
} // namespace

ByteBuffer GreyLevels(int depth) {
    if (depth < 1 || depth > 16) PngDecodingFault("no grey levels for this bit depth");
    const int n = depth == 16 ? 256 : 1 << depth;
    // For 1, 2, 4 and 8 bits the steps are 255, 85, 17 and 1, all exact, so the last level is 255.
    const int step = int(Conv::RoundHalfEven(255.0 / (n - 1)));
    ByteBuffer levels(size_t(n) * 3);
    for (int i = 0; i < n; ++i)
        levels[3 * i] = levels[3 * i + 1] = levels[3 * i + 2] = quint8(std::min(255, i * step));
    return levels;
}

// Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units, so
// 16 bytes for 15 of data.
qint64 DIBStride(qint64 width, int bits) { return ((bits * width + 31) / 32) * 4; }

// Takes the buffer as one run of samples, whatever the number of channels, so the rows must not be
// padded yet.
ByteBuffer Reduce16To8(const ByteBuffer& rows) {
    ByteBuffer out(rows.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = rows[2 * i];
    return out;
}

// Knows nothing of rows, so 3-byte pixels must be swapped before AlignRows: padding between rows
// could shift the pixel grid. A cut-off pixel at the end is left alone.
void SwapRedBlue(ByteBuffer& rows, int pixelBytes) {
    for (size_t i = 0; i + pixelBytes <= rows.size(); i += pixelBytes) std::swap(rows[i], rows[i + 2]);
}

ByteBuffer GrayAlphaToBGRA(const ByteBuffer& rows) {
    // Dividing before multiplying drops an unpaired last byte: 5 bytes in make 8 out.
    ByteBuffer out(rows.size() / 2 * 4);
    for (size_t i = 0, o = 0; o < out.size(); i += 2, o += 4) {
        out[o] = out[o + 1] = out[o + 2] = rows[i];
        out[o + 3] = rows[i + 1];
    }
    return out;
}

// The stride must be at least rowLength, or rows would overlap. The padding bytes are zero because
// the vector starts zeroed.
ByteBuffer AlignRows(const ByteBuffer& rows, qint64 height, qint64 rowLength, qint64 stride) {
    need(rows, height * rowLength);
    ByteBuffer out(size_t(height * stride));
    for (qint64 y = 0; y < height; ++y)
        std::copy_n(rows.begin() + y * rowLength, rowLength, out.begin() + y * stride);
    return out;
}

ByteBuffer Expand2BitRows(const ByteBuffer& rows, qint64 width, qint64 height, qint64 rowLength) {
    // The total alone would not show rows that are too short for their width. 5 pixels need (10 +
    // 7) / 8 = 2 bytes.
    if (rowLength < (width * 2 + 7) / 8) PngDecodingFault("the pixel rows are shorter than the image");
    need(rows, height * rowLength);
    const qint64 stride = DIBStride(width, 8);
    ByteBuffer out(size_t(height * stride));
    for (qint64 y = 0; y < height; ++y)
        PngFilters::ExpandRowSamples(rows.data() + y * rowLength, width, 2, out.data() + y * stride);
    return out;
}

// A padded row is moved whole when rowLength is its stride.
ByteBuffer FlipRows(const ByteBuffer& rows, qint64 height, qint64 rowLength) {
    need(rows, height * rowLength);
    ByteBuffer out(size_t(height * rowLength));
    for (qint64 y = 0; y < height; ++y)
        std::copy_n(rows.begin() + (height - 1 - y) * rowLength, rowLength, out.begin() + y * rowLength);
    return out;
}

// Takes no 2-bit rows; those have to go through Expand2BitRows first and come in as 8-bit ones.
ByteBuffer IndexedToBGRA(const ByteBuffer& rows, qint64 width, qint64 height, int bits, const ByteBuffer& palette,
                         const ByteBuffer& alphas) {
    if (bits != 1 && bits != 4 && bits != 8) PngDecodingFault("unexpected index size");
    const qint64 stride = DIBStride(width, bits);
    need(rows, height * stride);
    ByteBuffer out(size_t(width * height * 4));
    size_t o = 0;
    for (qint64 y = 0; y < height; ++y) {
        const quint8* row = rows.data() + y * stride;
        for (qint64 x = 0; x < width; ++x, o += 4) {
            // The leftmost pixel sits in the highest bits. At 1 bit, x = 10 is in byte 1, shifted
            // right by 7 - 2 = 5.
            size_t index;
            if (bits == 8) index = row[x];
            else if (bits == 4) index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
            else index = (row[x / 8] >> (7 - x % 8)) & 1;
            // All three bytes of the entry must exist: index 2 needs bytes 6 to 8, so a 6-byte
            // palette faults.
            if (3 * index + 2 >= palette.size()) PngDecodingFault("a pixel names a colour beyond the palette");
            out[o] = palette[3 * index + 2];
            out[o + 1] = palette[3 * index + 1];
            out[o + 2] = palette[3 * index];
            out[o + 3] = index < alphas.size() ? alphas[index] : 255;
        }
    }
    return out;
}

// The rows must already be in blue, green, red order, as the comparison and the copy both take the
// first byte for blue. All three channels have to match exactly for a pixel to become transparent.
ByteBuffer RGBTransToBGRA(const ByteBuffer& rows, qint64 width, qint64 height, quint8 red, quint8 green,
                          quint8 blue) {
    const qint64 stride = DIBStride(width, 24);
    need(rows, height * stride);
    ByteBuffer out(size_t(width * height * 4));
    size_t o = 0;
    for (qint64 y = 0; y < height; ++y) {
        const quint8* p = rows.data() + y * stride;
        for (qint64 x = 0; x < width; ++x, p += 3, o += 4) {
            out[o] = p[0];
            out[o + 1] = p[1];
            out[o + 2] = p[2];
            out[o + 3] = (p[0] == blue && p[1] == green && p[2] == red) ? 0 : 255;
        }
    }
    return out;
}

ByteBuffer FillBackgroundColor(qint32 colour, qint64 width, qint64 height) {
    const qint64 stride = DIBStride(width, 24);
    ByteBuffer out(size_t(height * stride), 0);
    if ((quint32(colour) >> 24) != 0) return out; // a system colour: black
    for (qint64 y = 0; y < height; ++y) {
        quint8* p = out.data() + y * stride;
        for (qint64 x = 0; x < width; ++x, p += 3) {
            // The number holds blue highest and the casts keep one byte each: 0x00102030 is
            // written as 0x10, 0x20, 0x30.
            p[0] = quint8(colour >> 16);
            p[1] = quint8(colour >> 8);
            p[2] = quint8(colour);
        }
    }
    return out;
}

// The foreground is read as one tight run while background and result start each row at the
// stride, which is why s simply carries on and b and o are set anew for each row.
ByteBuffer BlendWithBackground(const ByteBuffer& bgra, const ByteBuffer& background, qint64 width, qint64 height) {
    const qint64 stride = DIBStride(width, 24);
    need(bgra, width * height * 4);
    need(background, height * stride);
    ByteBuffer out(size_t(height * stride), 0);
    const quint8* s = bgra.data();
    for (qint64 y = 0; y < height; ++y) {
        const quint8* b = background.data() + y * stride;
        quint8* o = out.data() + y * stride;
        for (qint64 x = 0; x < width; ++x, s += 4, b += 3, o += 3) {
            const int a = s[3];
            for (int c = 0; c < 3; ++c) {
                // The two shortcuts give what the formula would. In between, 200 at alpha 128 over
                // 100 is (25600 + 12700 + 255) / 256 = 150. The added 255 lets white over white
                // stay 255, and the result never exceeds a byte.
                if (a == 255) o[c] = s[c];
                else if (a == 0) o[c] = b[c];
                else o[c] = quint8((s[c] * a + b[c] * (255 - a) + 255) / 256);
            }
        }
    }
    return out;
}

} // namespace PngPixels
