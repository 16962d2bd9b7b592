/*
 * Undoes the PNG row filters, works out the size and layout of the Adam7 passes and unpacks small
 * samples, keeping no state between calls. Rows have to be unfiltered from the top down, because a
 * filter can refer to the reconstructed row above, and before their samples are expanded, because
 * the filters work on packed bytes. PngDecodingFault throws, so code after a call to it never
 * runs.
 */
#include "images/PngCodec.h"

#include "base/OrvError.h"

#include <cstdlib>

void PngDecodingFault(const char* what) {
    throw OrvError(ErrNo::InvalidArgument,
                   QStringLiteral("The PNG image cannot be decoded: %1.").arg(QLatin1String(what)));
}

namespace PngFilters {

// Ties go to a, then b, then c, and that order must stay or rows decode differently. With a = 10,
// b = 20, c = 15, p is 15, the differences are 5, 5 and 0, and c is returned.
int PaethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    if (pb <= pc) return b;
    return c;
}

void UnfilterRow(quint8* row, const quint8* previous, qint64 length, int bytesPerPixel, int filterType) {
    const qint64 bpp = bytesPerPixel;
    switch (filterType) {
    case 1: // Sub
        // The first pixel has no left neighbour and stays. Going forward matters: row[i - bpp]
        // must already be reconstructed. Sums wrap modulo 256.
        for (qint64 i = bpp; i < length; ++i) row[i] = quint8(row[i] + row[i - bpp]);
        break;
    case 2: // Up
        for (qint64 i = 0; i < length; ++i) row[i] = quint8(row[i] + previous[i]);
        break;
    case 3: // Average
        for (qint64 i = 0; i < length; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            // The sum is taken as int, so 200 + 100 halves to 150 without losing the carry.
            row[i] = quint8(row[i] + ((a + previous[i]) >> 1));
        }
        break;
    case 4: // Paeth
        for (qint64 i = 0; i < length; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int c = i >= bpp ? previous[i - bpp] : 0;
            row[i] = quint8(row[i] + PaethPredictor(a, previous[i], c));
        }
        break;
    default: // None, and filter types no encoder writes: the row stays as it is
        break;
    }
}

const Adam7Pass Adam7Passes[7] = {
    {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2},
};

// Rounds up, so a partly covered step still counts. For pass 1, which starts at column 4, a width
// of 5 gives (5 - 4 + 7) / 8 = 1 column and a width of 4 gives none.
qint64 PassColumns(int pass, qint64 width) {
    const Adam7Pass& p = Adam7Passes[pass];
    return width > p.FirstX ? (width - p.FirstX + p.StepX - 1) / p.StepX : 0;
}

qint64 PassRows(int pass, qint64 height) {
    const Adam7Pass& p = Adam7Passes[pass];
    return height > p.FirstY ? (height - p.FirstY + p.StepY - 1) / p.StepY : 0;
}

qint64 PassRowBytes(int pass, qint64 width, int bitsPerPixel) {
    return (PassColumns(pass, width) * bitsPerPixel + 7) / 8;
}

void ExpandRowSamples(const quint8* row, qint64 pixels, int depth, quint8* out) {
    const int perByte = 8 / depth;
    const int mask = (1 << depth) - 1;
    for (qint64 x = 0; x < pixels; ++x) {
        // At depth 2 the pixel x = 1 gets shift 8 - 2 * 2 = 4, the second pair of bits from the
        // top.
        const int shift = 8 - depth * (int(x % perByte) + 1);
        out[x] = quint8((row[x / perByte] >> shift) & mask);
    }
}

} // namespace PngFilters
