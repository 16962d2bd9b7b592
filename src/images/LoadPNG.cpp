/*
 * Decodes a PNG from a file or a byte array, keeps the result in decoded_ and, if a picture box is
 * set, paints it there. The chunk reader collects header, palette, transparency and compressed
 * data in members; at the end chunk the data are inflated, unfiltered, converted to bitmap rows
 * and handed to CBitmap. The row size helpers work from colorType_, bitDepth_ and
 * sampleSizeOverride_, so the override must change together with the samples. Painting happens
 * inside the open call, so position, background and transparency settings have to be made before
 * it.
 */
#include "images/LoadPNG.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/RegularFile.h"
#include "base/OrvError.h"
#include "images/CBitmap.h"
#include "images/PictureSurface.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {
// Larger files are refused before they are read.
constexpr qint64 MaxFileSize = qint64(512) << 20;
const char Signature[8] = {char(137), 80, 78, 71, 13, 10, 26, 10};

// The first byte is widened to unsigned before the shift, because a value of 128 or more moved up
// 24 bits does not fit a signed int.
quint32 be32(const quint8* p) { return (quint32(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
int be16(const quint8* p) { return (p[0] << 8) | p[1]; }

bool typeIs(const char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }
} // namespace

void LoadPNG::SetToBkgrnd(bool overBackground, qint32 x, qint32 y) {
    overBackground_ = overBackground;
    x_ = x;
    y_ = y;
}

qint32 LoadPNG::OpenPNG(const QString& path) {
    QFile file(path);
    if (!FileHandling::OpenRegularFile(file))
        throw OrvError(file.exists() ? ErrNo::PathFileAccess : ErrNo::FileNotFound);
    // Read in steps, no further than the size the file had when it was opened.
    const qint64 size = file.size();
    if (size > MaxFileSize) PngDecodingFault("the file is too large");
    QByteArray bytes;
    bytes.reserve(qsizetype(size));
    constexpr qint64 Step = qint64(1) << 20;
    while (bytes.size() < size) {
        const QByteArray part = file.read(std::min(Step, size - bytes.size()));
        if (file.error() != QFileDevice::NoError) throw OrvError(ErrNo::PathFileAccess);
        // An empty read without an error means the file became shorter since its size was taken;
        // what was read so far is still decoded.
        if (part.isEmpty()) break;
        bytes.append(part);
    }
    file.close();
    return OpenPNGData(bytes);
}

// The result is 0 whenever nothing is thrown, even for data without a PNG signature, so a caller
// learns from decoded_ whether there is an image. Both exceptions can come from growing a buffer
// and are reported as the same decoding fault.
qint32 LoadPNG::OpenPNGData(const QByteArray& file) {
    try {
        ReadChunks(file);
    } catch (const std::bad_alloc&) {
        PngDecodingFault("there is not enough memory for the image");
    } catch (const std::length_error&) {
        PngDecodingFault("there is not enough memory for the image");
    }
    return 0;
}

void LoadPNG::ReadChunks(const QByteArray& file) {
    // An override left at 8 by an earlier image would give wrong row sizes for this one, and old
    // image data would be put in front of the new.
    hasTrns_ = false;
    sampleSizeOverride_ = 0;
    paletteEntries_ = 0;
    imageData_.clear();
    decoded_ = QImage();

    const qint64 size = file.size();
    if (size < 8 || std::memcmp(file.constData(), Signature, 8) != 0) return;
    const auto* bytes = reinterpret_cast<const quint8*>(file.constData());
    qint64 pos = 8;
    for (;;) {
        // Length and type; bytes past the end of the file read as zeros, so a
        // file without IEND ends at the length check below.
        quint8 head[8] = {};
        for (int k = 0; k < 8; ++k)
            if (pos + k < size) head[k] = bytes[pos + k];
        const qint32 length = qint32(be32(head));
        const char* type = reinterpret_cast<const char*>(head + 4);
        pos += 8;
        // The data must end before the file's last byte (the CRC is not checked).
        if (pos + 1 + length > size) return;
        const quint8* data = bytes + pos;
        // A length with its top bit set is negative here and passes the check above, so it is
        // treated as 0. The position still moves on by 12 bytes for the chunk, which keeps the
        // loop from standing still.
        const qint64 n = std::max<qint32>(length, 0);
        pos += n + 4;

        if (typeIs(type, "IHDR")) {
            if (n < 13) PngDecodingFault("the IHDR chunk is too short");
            width_ = qint32(be32(data));
            height_ = qint32(be32(data + 4));
            bitDepth_ = data[8];
            colorType_ = data[9];
            compression_ = data[10];
            interlacing_ = data[12];
        } else if (typeIs(type, "PLTE")) {
            palette_.assign(data, data + n);
        } else if (typeIs(type, "IDAT")) {
            // The chunks are joined because the compressed stream may be split at any byte between
            // them; it can be inflated only as a whole.
            imageData_.insert(imageData_.end(), data, data + n);
        } else if (typeIs(type, "IEND")) {
            // This is the one way out of the loop that leads to decoding. A file that breaks off
            // earlier returns above and leaves decoded_ null, without an error.
            break;
        } else if (typeIs(type, "bKGD")) {
            bkgd_.assign(data, data + n);
            // The colour is worked out at once from the header and palette read so far, so those
            // chunks must come earlier in the file.
            ReadBackgroundChunk(bkgd_);
        } else if (typeIs(type, "tRNS")) {
            trns_.assign(data, data + n);
            hasTrns_ = true;
        } else if (typeIs(type, "gAMA")) {
            // A damaged gamma note is ancillary: the image shows without it.
            if (n >= 4) gamma_ = qint32(be32(data));
        } else if (typeIs(type, "tEXt")) {
            text_.append(reinterpret_cast<const char*>(data), qsizetype(n));
            text_.append('\0');
        } else if (typeIs(type, "zTXt")) {
            ReadCompressedText(ByteBuffer(data, data + n));
        }
        // Every other chunk is passed over.
    }
    if (!imageData_.empty()) DecodeImage();
}

// Turns the chunk into bkgdColor_, with red in the low byte, then green, then blue. A wrong chunk
// length or a value beyond the depth gives black (0), whereas an unknown depth leaves the colour
// as it was. ReadBackground uses the colour when there is no background picture.
void LoadPNG::ReadBackgroundChunk(const ByteBuffer& data) {
    const int depth = bitDepth_;
    const bool knownDepth = depth >= 1 && depth <= 16;
    switch (colorType_) {
    case 0:
    case 4: { // grey: a level of the depth's grey palette
        if (data.size() != 2) {
            bkgdColor_ = 0;
            return;
        }
        if (!knownDepth) return;
        const int value = be16(data.data());
        if (value > (1 << depth) - 1) {
            bkgdColor_ = 0;
            return;
        }
        const ByteBuffer levels = PngPixels::GreyLevels(depth);
        if (3 * size_t(value) >= levels.size()) return; // depth 16 has only 256 levels
        const qint32 level = levels[3 * size_t(value)];
        bkgdColor_ = level + 256 * level + 65536 * level;
        return;
    }
    case 2:
    case 6: { // RGB, each channel scaled from the depth to 0..255
        if (data.size() != 6) {
            bkgdColor_ = 0;
            return;
        }
        if (!knownDepth) return;
        const int max = (1 << depth) - 1;
        qint32 colour = 0;
        for (int c = 0; c < 3; ++c) {
            const int value = be16(data.data() + 2 * c);
            if (value > max) { // beyond the depth: no colour at all
                bkgdColor_ = 0;
                return;
            }
            // At depth 16 a value of 32768 gives 32768 / 65535 * 255 = 127.502, rounded to 128.
            // The shift puts red at bit 0, green at bit 8 and blue at bit 16.
            colour += qint32(Conv::RoundHalfEven(double(value) / max * 255)) << (8 * c);
        }
        bkgdColor_ = colour;
        return;
    }
    case 3: { // a palette index
        if (data.size() != 1) {
            bkgdColor_ = 0;
            return;
        }
        const qint64 index = data[0];
        if (index > qint64(palette_.size()) - 2) {
            bkgdColor_ = 0;
            return;
        }
        // The whole triple must lie inside the palette. With 6 palette bytes index 1 reads bytes 3
        // to 5; index 2 would begin at byte 6, so the colour stays as it was.
        if (3 * index + 2 < qint64(palette_.size()))
            bkgdColor_ = palette_[3 * index] + 256 * palette_[3 * index + 1] + 65536 * palette_[3 * index + 2];
        return;
    }
    default: return;
    }
}

void LoadPNG::ReadCompressedText(const ByteBuffer& data) {
    // A text that cannot be inflated is dropped: nothing reads these texts,
    // so they never stop the image.
    try {
        const auto nul = std::find(data.begin(), data.end(), quint8(0));
        compressedText_.append(reinterpret_cast<const char*>(data.data()), qsizetype(nul - data.begin()));
        compressedText_.append('\0');
        // NUL, compression method and the 2-byte zlib header come before the deflate data.
        const qint64 start = (nul - data.begin()) + 4;
        const qint64 n = qint64(data.size()) - start;
        // Without a NUL in the chunk the start lies 4 bytes past its end, n is -4 and just the
        // text before it is kept.
        if (n <= 0) return;
        int status = 0;
        // The chunk does not state the inflated length, so 12 times the compressed length less one
        // is passed instead: 101 bytes give 1200.
        const ByteBuffer text = InflateData(data.data() + start, n, 12 * (n - 1), false, status);
        compressedText_.append(reinterpret_cast<const char*>(text.data()), qsizetype(text.size()));
        compressedText_.append('\0');
    } catch (const OrvError&) {
    }
}

// The later steps rely on these pairs. Fewer than 8 bits per pixel occur just for types 0 and 3,
// which have one sample per pixel, and that is what lets DecodeAdam7 expand such rows to one byte
// per pixel.
bool LoadPNG::IsPaintable() const {
    switch (colorType_) {
    case 0: return bitDepth_ == 1 || bitDepth_ == 2 || bitDepth_ == 4 || bitDepth_ == 8 || bitDepth_ == 16;
    case 3: return bitDepth_ == 1 || bitDepth_ == 2 || bitDepth_ == 4 || bitDepth_ == 8;
    case 2:
    case 4:
    case 6: return bitDepth_ == 8 || bitDepth_ == 16;
    default: return false;
    }
}

void LoadPNG::DecodeImage() {
    if (width_ <= 0 || height_ <= 0) PngDecodingFault("the image has no size");
    // The product is formed in 64 bits, since 65536 x 65536 would overflow 32 bits, and it is
    // checked before any buffer is sized from it.
    if (qint64(width_) * height_ > MaxPixels) PngDecodingFault("the image has too many pixels");
    // Colour types and depths that no PNG may have paint nothing.
    if (!IsPaintable()) return;
    if (compression_ != 0) PngDecodingFault("the compression method is unknown");
    if (interlacing_ != 0 && interlacing_ != 1) PngDecodingFault("the interlace method is unknown");
    // The expected size includes one filter byte per row: a plain 10 x 10 RGB image at depth 8 has
    // rows of 31 bytes, 310 in all.
    const qint64 expected = interlacing_ == 0 ? height_ * RowBytes() : Adam7DataSize();
    // The 2-byte zlib header is dropped unread.
    if (imageData_.size() < 2) PngDecodingFault("the image data are too short");
    int status = 0;
    ByteBuffer inflated = InflateData(imageData_.data() + 2, qint64(imageData_.size()) - 2, expected, true, status);
    // Swapping with an empty buffer gives the memory back, which clear() would not, before the
    // rows are converted.
    ByteBuffer().swap(imageData_);
    ConvertAndPaint(interlacing_ == 0 ? UnfilterImage(inflated) : DecodeAdam7(inflated));
}

// ---------------------------------------------------------------- rows

int LoadPNG::BitsPerPixel() const {
    // Once the samples have been brought to 8 bits the override stands in for the file's depth, so
    // the same helpers measure the converted rows.
    const int bits = sampleSizeOverride_ != 0 ? sampleSizeOverride_ : bitDepth_;
    switch (colorType_) {
    case 0:
    case 3: return bits;
    case 2: return bits * 3;
    case 4: return bits * 2;
    case 6: return bits * 4;
    default: return 0;
    }
}

// This is the distance the row filters look back to the pixel on the left: 8 bytes for RGBA at
// depth 16, and 1 where several pixels share a byte.
int LoadPNG::BytesPerPixel() const { return std::max(1, BitsPerPixel() / 8); }

// Bits are rounded up to whole bytes and the filter byte is added: 10 pixels of 1 bit take 2 + 1 =
// 3 bytes.
qint64 LoadPNG::RowBytes() const { return (qint64(width_) * BitsPerPixel() + 7) / 8 + 1; }

qint64 LoadPNG::Adam7DataSize() const {
    qint64 total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const qint64 rowBytes = PngFilters::PassRowBytes(pass, width_, BitsPerPixel());
        // A pass without columns has no filter bytes either. A 1 x 1 grey image at depth 8
        // therefore needs 2 bytes, all from the first pass.
        if (rowBytes > 0) total += PngFilters::PassRows(pass, height_) * (rowBytes + 1);
    }
    return total;
}

ByteBuffer LoadPNG::UnfilterImage(const ByteBuffer& data) const {
    const qint64 rowBytes = RowBytes();
    const qint64 length = rowBytes - 1;
    if (qint64(data.size()) < height_ * rowBytes) PngDecodingFault("the image data end inside a row");
    ByteBuffer out(size_t(height_ * length));
    const ByteBuffer zeros(size_t(length), 0);
    for (qint64 y = 0; y < height_; ++y) {
        const quint8* src = data.data() + y * rowBytes;
        quint8* row = out.data() + y * length;
        std::copy_n(src + 1, length, row);
        // The row above must already be unfiltered, so the rows are done in place from the top
        // down; the first one uses zeros as its upper neighbour.
        PngFilters::UnfilterRow(row, y == 0 ? zeros.data() : row - length, length, BytesPerPixel(), src[0]);
    }
    return out;
}

ByteBuffer LoadPNG::DecodeAdam7(const ByteBuffer& data) const {
    const int bitsPerPixel = BitsPerPixel();
    // Pixels of fewer than 8 bits come out as one byte each, because pixels from different passes
    // could not be copied into shared bytes. ConvertAndPaint sets the override to 8 to match.
    const int pixelBytes = bitsPerPixel >= 8 ? bitsPerPixel / 8 : 1;
    if (qint64(data.size()) < Adam7DataSize()) PngDecodingFault("the image data end inside a row");
    ByteBuffer out(size_t(qint64(width_) * height_ * pixelBytes), 0);
    // The row buffers are sized once, for the widest pass, and never change
    // size: each pass uses as much of them as its rows hold.
    qint64 widest = 0, mostColumns = 0;
    for (int pass = 0; pass < 7; ++pass) {
        widest = std::max(widest, PngFilters::PassRowBytes(pass, width_, bitsPerPixel));
        mostColumns = std::max(mostColumns, PngFilters::PassColumns(pass, width_));
    }
    ByteBuffer rowBuffer(static_cast<size_t>(widest)), previousBuffer(static_cast<size_t>(widest));
    ByteBuffer expanded(bitsPerPixel < 8 ? static_cast<size_t>(mostColumns) : 0);
    quint8* row = rowBuffer.data();
    quint8* previous = previousBuffer.data();
    qint64 pos = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const qint64 columns = PngFilters::PassColumns(pass, width_);
        const qint64 rows = PngFilters::PassRows(pass, height_);
        const qint64 rowBytes = PngFilters::PassRowBytes(pass, width_, bitsPerPixel);
        // An empty pass is skipped without moving pos, in step with Adam7DataSize.
        if (rowBytes == 0 || rows == 0) continue;
        const PngFilters::Adam7Pass& p = PngFilters::Adam7Passes[pass];
        // A pass's first row is unfiltered against a row of zeros.
        std::fill_n(previous, rowBytes, quint8(0));
        for (qint64 r = 0; r < rows; ++r) {
            std::copy_n(data.begin() + pos + 1, rowBytes, row);
            PngFilters::UnfilterRow(row, previous, rowBytes, BytesPerPixel(), data[size_t(pos)]);
            pos += rowBytes + 1;
            const quint8* pixels = row;
            if (bitsPerPixel < 8) {
                PngFilters::ExpandRowSamples(row, columns, bitsPerPixel, expanded.data());
                pixels = expanded.data();
            }
            const qint64 y = p.FirstY + r * p.StepY;
            for (qint64 c = 0; c < columns; ++c) {
                // In the first pass, which steps by 8 from 0, the third pixel of the second row
                // lands at x 16, y 8.
                const qint64 x = p.FirstX + c * p.StepX;
                std::copy_n(pixels + c * pixelBytes, pixelBytes, out.begin() + (y * width_ + x) * pixelBytes);
            }
            // The row just finished becomes the reference for the next one without a copy, and the
            // older buffer is overwritten.
            std::swap(row, previous);
        }
    }
    return out;
}

// ---------------------------------------------------------------- pixels and painting

void LoadPNG::ConvertAndPaint(ByteBuffer rows) {
    using namespace PngPixels;
    const qint64 w = width_;
    const qint64 h = height_;
    const int depth = bitDepth_;
    const bool interlaced = interlacing_ == 1;
    // Adam7 rows hold one byte per sample already.
    if (interlaced && depth < 8) sampleSizeOverride_ = 8;
    // The length is worked out at each call, so it follows the override: 10 RGB pixels at depth 16
    // take 60 bytes before reduce16 and 30 after it. Calling it too early would misplace the rows.
    const auto rowLength = [this] { return RowBytes() - 1; };
    const auto reduce16 = [&] {
        if (depth == 16) {
            rows = Reduce16To8(rows);
            sampleSizeOverride_ = 8;
        }
    };
    int bits = 0;      // bits per pixel of the bitmap
    bool topDown = true;

    switch (colorType_) {
    case 0:
        if (depth == 16) {
            reduce16();
            CBitmap::SetGrayscalePalette(8, false);
            bits = 8;
            rows = AlignRows(rows, h, rowLength(), DIBStride(w, bits));
        } else if (depth == 2 && !interlaced) {
            // The bitmaps built below have 1, 4, 8, 24 or 32 bits, so 2-bit samples are widened to
            // 8.
            CBitmap::SetGrayscalePalette(2, false);
            rows = Expand2BitRows(rows, w, h, rowLength());
            sampleSizeOverride_ = 8;
            bits = 8;
        } else {
            CBitmap::SetGrayscalePalette(qint16(depth), interlaced);
            bits = interlaced ? 8 : depth;
            rows = AlignRows(rows, h, rowLength(), DIBStride(w, bits));
        }
        break;
    case 2:
        reduce16();
        RGBToBGR(rows);
        bits = 24;
        rows = AlignRows(rows, h, rowLength(), DIBStride(w, bits));
        break;
    case 3:
        if (depth == 2 && !interlaced) {
            rows = Expand2BitRows(rows, w, h, rowLength());
            sampleSizeOverride_ = 8;
            bits = 8;
        } else {
            bits = interlaced ? 8 : depth;
            rows = AlignRows(rows, h, rowLength(), DIBStride(w, bits));
        }
        break;
    case 4:
    case 6:
        reduce16();
        if (colorType_ == 4) rows = GrayAlphaToBGRA(rows);
        else RGBAToBGRA(rows);
        // Rows of 4 bytes per pixel need no padding. They are turned bottom first here because
        // ReadBackground delivers its rows in that order, and blending pairs the two row by row.
        rows = FlipRows(rows, h, 4 * w);
        bits = 32;
        topDown = false;
        break;
    default: return;
    }

    // Transparency and alpha: blended over the background into 24-bit rows,
    // bottom row first.
    const bool trans = hasTrns_ && setTrans_;
    if (trans && (colorType_ == 0 || colorType_ == 3)) {
        ByteBuffer palette = palette_;
        ByteBuffer alphas = trns_;
        if (colorType_ == 0) {
            palette = CBitmap::SetGrayscalePalette(qint16(depth), false);
            if (trns_.size() < 2) PngDecodingFault("the tRNS chunk is too short");
            // The transparent grey, cut to 8 bits as the samples were.
            const size_t transparent = depth == 16 ? trns_[0] : trns_[1];
            // A grey image names a single transparent level, so the alpha table is opaque except
            // for that entry; a level outside the table makes nothing transparent.
            alphas.assign(palette.size() / 3, 255);
            if (transparent < alphas.size()) alphas[transparent] = 0;
        }
        paletteEntries_ = qint32(palette.size() / 3);
        rows = FlipRows(IndexedToBGRA(rows, w, h, bits, palette, alphas), h, 4 * w);
        rows = BlendWithBackground(rows, ReadBackground(w, h), w, h);
        bits = 24;
        topDown = false;
    } else if (trans && colorType_ == 2) {
        if (trns_.size() < 6) PngDecodingFault("the tRNS chunk is too short");
        // At depth 8 the transparent colour is taken from bytes 1, 3 and 5, at depth 16 from bytes
        // 0, 2 and 4.
        const int low = depth == 16 ? 0 : 1; // the byte that stands for the 16-bit value
        rows = FlipRows(RGBTransToBGRA(rows, w, h, trns_[low], trns_[2 + low], trns_[4 + low]), h, 4 * w);
        rows = BlendWithBackground(rows, ReadBackground(w, h), w, h);
        bits = 24;
        topDown = false;
    } else if (setAlpha_ && (colorType_ == 4 || colorType_ == 6)) {
        // The rows were flipped in the switch above, so they are blended as they are. With
        // setAlpha_ off they go on as a 32-bit bitmap.
        rows = BlendWithBackground(rows, ReadBackground(w, h), w, h);
        bits = 24;
        topDown = false;
    }

    if (colorType_ == 3 && bits <= 8 && palette_.empty()) PngDecodingFault("the palette image has no palette");
    switch (bits) {
    case 1:
        if (colorType_ == 3) CBitmap::SetMonoPaletteFromPLTE(palette_);
        else CBitmap::SetMonoPalette(1);
        CBitmap::CreateBitmap1bpp(rows, width_, height_, true, paletteEntries_);
        break;
    case 4:
        if (colorType_ != 0) CBitmap::Set16ColorPalette(palette_);
        CBitmap::CreateBitmap4bpp(rows, width_, height_, true, paletteEntries_);
        break;
    case 8:
        if (colorType_ != 0 && colorType_ != 4) CBitmap::Set256ColorPalette(palette_);
        CBitmap::CreateBitmap8bpp(rows, width_, height_, true, paletteEntries_);
        break;
    case 24: CBitmap::CreateBitmapTrueColor(rows, width_, height_, topDown, 1); break;
    case 32: CBitmap::CreateBitmapTrueColor(rows, width_, height_, false, 0); break;
    default: return;
    }
    // The image is taken before the bitmap is drawn or deleted, so decoded_ is set with or without
    // a picture box.
    decoded_ = CBitmap::CurrentBitmap();
    if (picBox_) CBitmap::DrawBitmapToPicture(width_, height_, picBox_, x_, y_, overBackground_);
    else CBitmap::DeleteCurrentBitmap();
}

ByteBuffer LoadPNG::ReadBackground(qint64 width, qint64 height) {
    if (!backgroundPicture_) return PngPixels::FillBackgroundColor(bkgdColor_, width, height);
    // A background picture narrower or lower than the image grows to it, with
    // 100 twips to spare.
    const int tppX = std::max<int>(1, Constants::TwipsPerPixelX);
    const int tppY = std::max<int>(1, Constants::TwipsPerPixelY);
    int bgWidth = backgroundPicture_->SurfaceWidth();
    int bgHeight = backgroundPicture_->SurfaceHeight();
    // At 15 twips per pixel a width of 300 gives (4500 + 100 + 14) / 15 = 307 pixels. A picture
    // exactly as wide as the image grows as well.
    if (width >= bgWidth) bgWidth = int((width * tppX + 100 + tppX - 1) / tppX);
    if (height >= bgHeight) bgHeight = int((height * tppY + 100 + tppY - 1) / tppY);
    backgroundPicture_->ResizeSurface(bgWidth, bgHeight);
    // What lies behind the image, as 24-bit rows bottom first; outside the
    // picture's drawing it is black.
    QImage area(int(width), int(height), QImage::Format_BGR888);
    if (area.isNull()) PngDecodingFault("there is not enough memory for the image");
    area.fill(Qt::black);
    {
        QPainter p(&area);
        // The negative offset brings the part behind the image to the origin: with x_ = 20, column
        // 20 of the picture becomes column 0 of the area.
        p.drawImage(-x_, -y_, backgroundPicture_->Image());
    }
    // The painter's block has ended by now, so the area is no longer being painted on when it is
    // flipped to bottom-first order.
    area = area.mirrored(false, true);
    const qint64 stride = PngPixels::DIBStride(width, 24);
    ByteBuffer out(size_t(height * stride), 0);
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(out.data() + y * stride, area.constScanLine(y), size_t(std::min<qint64>(stride, area.bytesPerLine())));
    return out;
}
