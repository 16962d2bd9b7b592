#pragma once
// The program's own PNG reader: reads a PNG file, decodes it (with its own
// inflater, the scanline filters and Adam7) into a bitmap and paints that 1:1
// into a picture box.  Every colour type and bit depth, plain and interlaced.
//
// A file that cannot be decoded raises an OrvError out of OpenPNG and paints
// nothing more; a file that is not a PNG, is cut short, or holds no image data
// paints nothing and reports nothing.  Every size is checked: the image may
// hold at most MaxPixels pixels, and no buffer grows beyond what the file's
// data really decode to.
#include "images/PngCodec.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <vector>

class PictureSurface;

class LoadPNG {
public:
    // Width times height at most.
    static constexpr qint64 MaxPixels = qint64(1) << 28;

    LoadPNG() = default;

    // Reads, decodes and paints the file.  Always 0.
    qint32 OpenPNG(const QString& path);
    // The same for a file's bytes already in memory.
    qint32 OpenPNGData(const QByteArray& file);

    qint32 Width() const { return width_; }
    qint32 Height() const { return height_; }
    qint32 Bitdepht() const { return bitDepth_; }
    qint32 ColorType() const { return colorType_; }
    qint32 Compression() const { return compression_; }
    qint32 Interlacing() const { return interlacing_; }
    // Apply the tRNS chunk when painting.
    void SetTrans(bool on) { setTrans_ = on; }
    // Blend the alpha of grey-alpha and RGBA images over the background.
    void SetAlpha(bool on) { setAlpha_ = on; }
    // The bKGD chunk's colour, 0x00BBGGRR.
    qint32 BkgdColor() const { return bkgdColor_; }
    // The picture whose drawing lies behind transparent pixels.
    void BackgroundPicture(PictureSurface* picture) { backgroundPicture_ = picture; }
    // The picture box that receives the image.
    void PicBox(PictureSurface* picture) { picBox_ = picture; }
    // Over background false: the target takes the image's size and the image is
    // painted at (x, y); true: the target keeps its size and the image goes over
    // what is there.  (x, y) is also the place in the background picture that
    // lies behind the image.
    void SetToBkgrnd(bool overBackground, qint32 x, qint32 y);

    // What the last file decoded to: the bitmap painted (or, without a picture
    // box, that would have been painted); null when there was none.
    const QImage& DecodedImage() const { return decoded_; }
    // The tEXt and zTXt texts: keyword and text, each followed by a NUL.
    const QByteArray& TextChunks() const { return text_; }
    const QByteArray& CompressedTextChunks() const { return compressedText_; }
    qint32 Gamma() const { return gamma_; }

    // Decodes DEFLATE data (the zlib header already dropped) in place.  The
    // output is bounded by the expected size plus 100 bytes.  Returns 0, -1
    // when decoding broke off (the bytes so far are kept) or -2 when a stored
    // block's length check failed.  A code that cannot be built shows "Error in
    // tree creation (Static)" and is a decoding fault.
    int Inflate(QByteArray& buffer, qint64 expectedSize);

private:
    struct HuffmanTable {
        std::vector<quint8> Lengths; // by bit pattern: code length there, 0 = no code
        std::vector<quint16> Symbols;
        int Shortest = 0;
        int Longest = 0;
    };

    // ---- file level
    void ReadChunks(const QByteArray& file);
    void ReadBackgroundChunk(const ByteBuffer& data);
    void ReadCompressedText(const ByteBuffer& data);
    void DecodeImage();
    bool IsPaintable() const;

    // ---- inflate
    ByteBuffer InflateData(const quint8* data, qint64 size, qint64 expectedSize, bool reportTreeFailure,
                           int& status);
    void InitInflate(const quint8* data, qint64 size, qint64 expectedSize);
    bool BuildFixedTrees();
    bool BuildDynamicTrees();
    static int BuildHuffmanTable(const quint8* lengths, int count, HuffmanTable& table);
    static int ReverseBits(int code, int length);
    void NeedBits(int n);
    void DropBits(int n);
    int GetBits(int n);
    int DecodeSymbol(const HuffmanTable& table);
    bool InflateCodes();

    // ---- rows
    int BitsPerPixel() const;
    int BytesPerPixel() const;
    qint64 RowBytes() const;
    qint64 Adam7DataSize() const;
    ByteBuffer UnfilterImage(const ByteBuffer& data) const;
    ByteBuffer DecodeAdam7(const ByteBuffer& data) const;

    // ---- pixels and painting
    void ConvertAndPaint(ByteBuffer rows);
    ByteBuffer ReadBackground(qint64 width, qint64 height);

    // Header
    qint32 width_ = 0;
    qint32 height_ = 0;
    qint32 bitDepth_ = 0;
    qint32 colorType_ = 0;
    qint32 compression_ = 0;
    qint32 interlacing_ = 0;
    // Chunks
    ByteBuffer imageData_;
    ByteBuffer palette_;
    ByteBuffer trns_;
    bool hasTrns_ = false;
    ByteBuffer bkgd_;
    qint32 bkgdColor_ = 0;
    QByteArray text_;
    QByteArray compressedText_;
    qint32 gamma_ = 0;
    // Drawing options
    bool setTrans_ = false;
    bool setAlpha_ = false;
    bool overBackground_ = false;
    qint32 x_ = 0;
    qint32 y_ = 0;
    PictureSurface* backgroundPicture_ = nullptr;
    PictureSurface* picBox_ = nullptr;
    // Sample bits once samples have become single bytes (0: the header's depth).
    qint32 sampleSizeOverride_ = 0;
    // Colour count of the bitmap's table, set by the transparency conversion.
    qint32 paletteEntries_ = 0;
    QImage decoded_;

    // Inflater
    const quint8* in_ = nullptr;
    qint64 inSize_ = 0;
    qint64 inPos_ = 0;
    ByteBuffer out_;
    qint64 outLimit_ = 0;
    quint64 bitBuffer_ = 0;
    int bitCount_ = 0;
    const HuffmanTable* literalTable_ = nullptr; // the current block's codes
    const HuffmanTable* distanceTable_ = nullptr;
    HuffmanTable dynamicLiteralTable_;
    HuffmanTable dynamicDistanceTable_;
    HuffmanTable fixedLiteralTable_;
    HuffmanTable fixedDistanceTable_;
    bool fixedBuilt_ = false;
};
