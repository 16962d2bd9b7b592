#include "PngTestSupport.h"
#include "TestSupport.h"

#include "base/OrvError.h"
#include "images/LoadPNG.h"

#include <gtest/gtest.h>
#include <time.h>

using namespace PngTest;

namespace {
// Decodes the bytes; true when an image came out.
bool paints(const QByteArray& file, LoadPNG& png) {
    EXPECT_EQ(png.OpenPNGData(file), 0);
    return !png.DecodedImage().isNull();
}
bool paints(const QByteArray& file) {
    LoadPNG png;
    return paints(file, png);
}
} // namespace

TEST(LoadPNG, ChunkLoop) {
    const QByteArray good = GreyPng(4, 3);
    EXPECT_TRUE(paints(good));
    QByteArray wrongFirstByte = good;
    wrongFirstByte[0] = 'x';
    EXPECT_FALSE(paints(wrongFirstByte));
    EXPECT_FALSE(paints(Png({Ihdr(4, 3, 8, 0), Chunk("IEND", {})}))) << "no image data";
    EXPECT_FALSE(paints(good.left(good.size() - 12))) << "no IEND";
    // The IEND chunk's data would end on the file's last byte.
    EXPECT_FALSE(paints(good.left(good.size() - 4)));

    // CRCs are not checked; empty and split IDAT chunks make one stream.
    QByteArray raw;
    for (int y = 0; y < 3; ++y) raw += QByteArray(1, '\0') + QByteArray("\x01\x02\x03\x04", 4);
    const QByteArray z = Zlib(raw);
    LoadPNG png;
    ASSERT_TRUE(paints(Png({Ihdr(4, 3, 8, 0, 0), Chunk("tIME", "x", false), Chunk("IDAT", z.left(3), false),
                            Chunk("IDAT", {}), Chunk("IDAT", z.mid(3)), Chunk("IEND", {})}),
                       png));
    EXPECT_EQ(png.DecodedImage().pixel(3, 2), qRgb(4, 4, 4));
    EXPECT_EQ(png.Width(), 4);
    EXPECT_EQ(png.Height(), 3);
    EXPECT_EQ(png.Bitdepht(), 8);

    // The last palette wins.
    LoadPNG pal;
    ASSERT_TRUE(paints(Png({Ihdr(1, 1, 8, 3), Chunk("PLTE", "\x10\x20\x30"), Chunk("PLTE", "\x40\x50\x60"),
                            Chunk("IDAT", Zlib(QByteArray(2, '\0'))), Chunk("IEND", {})}),
                       pal));
    EXPECT_EQ(pal.DecodedImage().pixel(0, 0), qRgb(0x40, 0x50, 0x60));
}

TEST(LoadPNG, BackgroundColour) {
    const auto bkgd = [](const QByteArray& ihdr, std::initializer_list<QByteArray> chunks) {
        LoadPNG png;
        QByteArray file = Signature() + ihdr;
        for (const QByteArray& c : chunks) file += c;
        png.OpenPNGData(file + Chunk("IEND", {}));
        return png.BkgdColor();
    };
    const QByteArray plte = Chunk("PLTE", QByteArray("\x01\x02\x03\x0A\x0B\x0C\x11\x12\x13", 9));
    EXPECT_EQ(bkgd(Ihdr(1, 1, 8, 2), {Chunk("bKGD", QByteArray("\x00\xFF\x00\x00\x00\x00", 6))}), 255);
    EXPECT_EQ(bkgd(Ihdr(1, 1, 16, 2), {Chunk("bKGD", QByteArray("\xFF\xFF\x00\x00\x00\x00", 6))}), 255);
    EXPECT_EQ(bkgd(Ihdr(1, 1, 8, 2), {Chunk("bKGD", QByteArray("\x00\xFF\x00\x00", 4))}), 0) << "wrong length";
    EXPECT_EQ(bkgd(Ihdr(1, 1, 2, 0), {Chunk("bKGD", QByteArray("\x00\x02", 2))}), 170 * 0x010101);
    EXPECT_EQ(bkgd(Ihdr(1, 1, 8, 3), {plte, Chunk("bKGD", "\x01")}), 0x0A + 256 * 0x0B + 65536 * 0x0C);
    EXPECT_EQ(bkgd(Ihdr(1, 1, 8, 3), {plte, Chunk("bKGD", "\x02")}), 0x11 + 256 * 0x12 + 65536 * 0x13);
    EXPECT_EQ(bkgd(Ihdr(1, 1, 8, 3), {plte, Chunk("bKGD", "\x01"), Chunk("bKGD", "\x08")}), 0) << "beyond the palette";
    EXPECT_EQ(bkgd(Ihdr(1, 1, 8, 2), {}), 0);
}

TEST(LoadPNG, CompressedTextNeverStopsTheImage) {
    // A text whose last literal falls just past the size guessed from the
    // compressed length (12 bytes per byte, plus 100): 'a', a copy of it that
    // fills the guess exactly, then 'b'.
    QByteArray overflowing;
    for (int length = 195; length <= 226 && overflowing.isEmpty(); ++length) {
        BitWriter w;
        w.BlockHeader(true, 1);
        w.Literal('a');
        w.Literal(283); // lengths 195..226
        w.Bits(quint32(length - 195), 5);
        w.FixedDistance(0);
        w.Literal('b');
        w.Literal(256);
        const QByteArray deflate = w.Finish() + QByteArray(4, '\0'); // and the Adler-32 place
        if (1 + length == 12 * (deflate.size() - 1) + 101) overflowing = QByteArray("\x78\x9C", 2) + deflate;
    }
    ASSERT_FALSE(overflowing.isEmpty());
    const QByteArray texts[] = {
        QByteArray("Comment\0\0", 9) + overflowing,
        QByteArray("Comment\0\0", 9),                              // no compressed data at all
        QByteArray("Comment\0\0", 9) + Zlib(QByteArray(3, '\0')), // zero bytes, inflated completely
    };
    for (const QByteArray& text : texts) {
        LoadPNG png;
        EXPECT_TRUE(paints(GreyPng(2, 2, {Chunk("zTXt", text)}), png));
        EXPECT_TRUE(png.CompressedTextChunks().startsWith(QByteArray("Comment\0", 8)));
    }
    LoadPNG png;
    paints(GreyPng(2, 2, {Chunk("zTXt", texts[2])}), png);
    EXPECT_EQ(png.CompressedTextChunks(), QByteArray("Comment\0\0\0\0\0", 12));
}

TEST(LoadPNG, DecodingFaults) {
    TestSupport::MessageBoxRecorder boxes;
    // A code that cannot be built: the message, a fault, and the compressed
    // bytes are never taken for pixels.
    const QByteArray badTree = QByteArray("\x78\x9C", 2) + OverSubscribedBlock() + QByteArray(300, '\x55');
    LoadPNG png;
    EXPECT_THROW(png.OpenPNGData(Png({Ihdr(4, 4, 8, 0), Chunk("IDAT", badTree), Chunk("IEND", {})})), OrvError);
    EXPECT_TRUE(png.DecodedImage().isNull());
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("Error in tree creation (Static)"));

    // A header promising 10^10 pixels fails at once, before any large buffer:
    // timed by this thread's own processor time, which other programs on a
    // busy machine do not stretch.
    const auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    const qint64 start = cpuMs();
    EXPECT_THROW(paints(Png({Ihdr(100000, 100000, 8, 6), Chunk("IDAT", Zlib(QByteArray(100, '\0'))),
                             Chunk("IEND", {})})),
                 OrvError);
    // Within the cap, the data still have to deliver every row.
    EXPECT_THROW(paints(Png({Ihdr(16000, 16000, 16, 6), Chunk("IDAT", Zlib(QByteArray(100, '\0'))),
                             Chunk("IEND", {})})),
                 OrvError);
    EXPECT_LT(cpuMs() - start, 2000);

    EXPECT_THROW(paints(Png({Chunk("IHDR", "short"), Chunk("IEND", {})})), OrvError);
    EXPECT_THROW(paints(Png({Ihdr(1, 1, 8, 3), Chunk("IDAT", Zlib(QByteArray(2, '\0'))), Chunk("IEND", {})})),
                 OrvError) << "palette image without a palette";
    EXPECT_THROW(LoadPNG().OpenPNG(QStringLiteral("/nonexistent/picture.png")), OrvError);
    // Colour types and depths that no PNG has paint nothing, quietly.
    EXPECT_FALSE(paints(Png({Ihdr(1, 1, 16, 3), Chunk("IDAT", Zlib(QByteArray(3, '\0'))), Chunk("IEND", {})})));
}

TEST(LoadPNG, ADamagedGammaNoteIsPassedOver) {
    // An empty or short gAMA chunk is ancillary: the image shows without it.
    for (const QByteArray& gama : {QByteArray(), QByteArray("\x00\x01", 2)}) {
        const QByteArray good = GreyPng(4, 3);
        QByteArray file = good.left(8 + 25) + Chunk("gAMA", gama) + good.mid(8 + 25);
        EXPECT_TRUE(paints(file)) << gama.size();
    }
}
