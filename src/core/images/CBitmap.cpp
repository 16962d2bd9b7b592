/*
 * Turns decoded pixel rows into one current QImage and paints it into a picture surface. The
 * palette setters fill file-wide tables that outlast a single image, so the matching table must be
 * set before an indexed create call, which copies it into the image. The create calls hand their
 * rows to setCurrent, which replaces the current bitmap; DrawBitmapToPicture then paints and
 * releases it.
 */
#include "images/CBitmap.h"

#include "images/PictureSurface.h"

#include <QList>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstring>

namespace CBitmap {

namespace {
const QRgb Black = qRgb(0, 0, 0);
std::array<QRgb, 2> monoTable{Black, Black};
std::array<QRgb, 16> table16{};
std::array<QRgb, 256> table256{};
QImage current;

template <size_t N>
void fillFromPalette(std::array<QRgb, N>& table, const ByteBuffer& palette) {
    // A triplet counts only when its third byte is present: 7 bytes fill entries 0 and 1, and the
    // seventh byte is ignored.
    for (size_t i = 0; i < N; ++i)
        table[i] = 3 * i + 2 < palette.size() ? qRgb(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]) : Black;
}

// The table a bitmap is made with: a colour count below the table's size
// leaves the entries past it black.
template <size_t N>
QList<QRgb> colourTable(const std::array<QRgb, N>& table, qint32 colourCount) {
    QList<QRgb> out(table.begin(), table.end());
    // The list keeps all N entries, so an index past the colour count still finds a colour, black;
    // a count of zero or less clears nothing.
    if (colourCount > 0)
        for (size_t i = size_t(colourCount); i < N; ++i) out[i] = Black;
    return out;
}

QImage newImage(qint32 width, qint32 height, QImage::Format format) {
    QImage img(width, height, format);
    if (img.isNull()) PngDecodingFault("no memory for the bitmap");
    return img;
}

void needRows(const ByteBuffer& rows, qint64 height, qint64 stride) {
    if (qint64(rows.size()) < height * stride) PngDecodingFault("the bitmap rows are shorter than the image");
}

// Copies padded rows into the image, then turns a bottom-up bitmap upright.
void setCurrent(QImage img, const ByteBuffer& rows, qint64 stride, bool topDown) {
    needRows(rows, img.height(), stride);
    // The two strides may pad differently, so only the bytes common to both are copied.
    const qint64 bytes = std::min<qint64>(stride, img.bytesPerLine());
    for (int y = 0; y < img.height(); ++y) std::memcpy(img.scanLine(y), rows.data() + y * stride, size_t(bytes));
    current = topDown ? img : img.mirrored(false, true);
}
} // namespace

void SetMonoPalette(qint16 kind) {
    const QRgb white = qRgb(255, 255, 255);
    if (kind == 0) monoTable = {white, Black};
    else if (kind == 1) monoTable = {Black, white};
    else monoTable = {Black, Black};
}

void SetMonoPaletteFromPLTE(const ByteBuffer& palette) { fillFromPalette(monoTable, palette); }
void Set16ColorPalette(const ByteBuffer& palette) { fillFromPalette(table16, palette); }
void Set256ColorPalette(const ByteBuffer& palette) { fillFromPalette(table256, palette); }

ByteBuffer SetGrayscalePalette(qint16 depth, bool into8Bit) {
    ByteBuffer levels = PngPixels::GreyLevels(depth);
    const auto write = [&](QRgb* table, int count) {
        for (int i = 0; i < count; ++i) table[i] = qRgb(levels[3 * i], levels[3 * i], levels[3 * i]);
    };
    // Only the first entries are overwritten: depth 2 sets 0 to 3 and leaves 4 to 255 as they
    // were. Depth 1 without into8Bit writes no table, so its colours come from the mono setters;
    // depth 16 only returns the levels.
    switch (depth) {
    case 1:
        if (into8Bit) write(table256.data(), 2);
        break;
    case 2: write(table256.data(), 4); break;
    case 4:
        if (into8Bit) write(table256.data(), 16);
        else write(table16.data(), 16);
        break;
    case 8: write(table256.data(), 256); break;
    default: break;
    }
    return levels;
}

void CreateBitmap1bpp(const ByteBuffer& rows, qint32 width, qint32 height, bool topDown, qint32 colourCount) {
    QImage img = newImage(width, height, QImage::Format_Mono);
    img.setColorTable(colourTable(monoTable, colourCount));
    setCurrent(img, rows, PngPixels::DIBStride(width, 1), topDown);
}

void CreateBitmap4bpp(const ByteBuffer& rows, qint32 width, qint32 height, bool topDown, qint32 colourCount) {
    // Held as one index per byte.
    const qint64 stride = PngPixels::DIBStride(width, 4);
    // Checked here because the expansion reads rows through raw pointers; the check in setCurrent
    // sees only the expanded buffer.
    needRows(rows, height, stride);
    const qint64 stride8 = PngPixels::DIBStride(width, 8);
    ByteBuffer expanded(size_t(height * stride8));
    for (qint64 y = 0; y < height; ++y)
        PngFilters::ExpandRowSamples(rows.data() + y * stride, width, 4, expanded.data() + y * stride8);
    QImage img = newImage(width, height, QImage::Format_Indexed8);
    img.setColorTable(colourTable(table16, colourCount));
    setCurrent(img, expanded, stride8, topDown);
}

void CreateBitmap8bpp(const ByteBuffer& rows, qint32 width, qint32 height, bool topDown, qint32 colourCount) {
    QImage img = newImage(width, height, QImage::Format_Indexed8);
    img.setColorTable(colourTable(table256, colourCount));
    setCurrent(img, rows, PngPixels::DIBStride(width, 8), topDown);
}

void CreateBitmapTrueColor(const ByteBuffer& rows, qint32 width, qint32 height, bool topDown, qint16 kind) {
    // Cleared first, so a kind other than 0 or 1 leaves no bitmap from an earlier call.
    current = QImage();
    if (kind == 0) {
        setCurrent(newImage(width, height, QImage::Format_RGB32), rows, PngPixels::DIBStride(width, 32), topDown);
        // The fourth byte is not used: the picture is opaque.
        for (int y = 0; y < current.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(current.scanLine(y));
            for (int x = 0; x < current.width(); ++x) line[x] |= 0xFF000000u;
        }
    } else if (kind == 1) {
        setCurrent(newImage(width, height, QImage::Format_BGR888), rows, PngPixels::DIBStride(width, 24), topDown);
    }
}

// The reference is to the shared image itself, so the next create or delete call changes what it
// shows.
const QImage& CurrentBitmap() { return current; }

void DeleteCurrentBitmap() { current = QImage(); }

void DrawBitmapToPicture(qint32 width, qint32 height, PictureSurface* target, qint32 x, qint32 y, bool overBackground) {
    if (!target) {
        DeleteCurrentBitmap();
        return;
    }
    target->Cls();
    if (!overBackground) {
        // The target takes the image's size; a border is added around it.
        const int borderX = target->SurfaceWidth() - target->ScaleWidth();
        // With a surface 104 wide and a scale width of 100 the border is 4, so an image 50 wide
        // gives a surface of 54.
        const int borderY = target->SurfaceHeight() - target->ScaleHeight();
        target->ResizeSurface(width + borderX, height + borderY);
    }
    // Without a bitmap the target is still cleared, resized and given its picture. The block ends
    // the painter before SetPicture reads the image.
    if (!current.isNull()) {
        QPainter p(&target->Image());
        p.drawImage(x, y, current);
    }
    DeleteCurrentBitmap();
    // What was painted becomes the target's picture.
    target->SetPicture(target->Image());
}

} // namespace CBitmap
