#include "PngTestSupport.h"
#include "TestSupport.h"

#include "images/CBitmap.h"
#include "images/LoadPNG.h"
#include "images/PngCodec.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace PngTest;

TEST(PngPixels, EveryColourTypeDepthAndInterlaceShowsItsPixels) {
    // Every colour type at every depth, plain and Adam7, at sizes with partial
    // bytes, rows and blocks; a tall 1-bit interlaced image; a 1-bit image with
    // a one-entry palette.  Expected pixels come from the script that made them.
    const QList<ExpectedImage> images = ExpectedImages();
    ASSERT_GE(images.size(), 86);
    for (const ExpectedImage& e : images) {
        const QByteArray file = ReadFixture(e.Name);
        LoadPNG png;
        png.OpenPNGData(file);
        const QImage& img = png.DecodedImage();
        ASSERT_FALSE(img.isNull()) << e.Name.toStdString();
        EXPECT_EQ(img.size(), QSize(e.Width, e.Height)) << e.Name.toStdString();
        EXPECT_EQ(RgbBytes(img).toHex(), e.Rgb.toHex()) << e.Name.toStdString();
        // Below 16 bits the platform's own reader agrees (it rounds 16-bit samples).
        if (!e.Name.contains(QStringLiteral("d16"))) {
            EXPECT_EQ(RgbBytes(QImage::fromData(file)).toHex(), e.Rgb.toHex()) << "reference " << e.Name.toStdString();
        }
    }
}

TEST(PngPixels, PaethAndUnknownFilter) {
    struct { int a, b, c, predicted; } cases[] = {
        {7, 7, 7, 7},   // pa = pb = pc
        {6, 12, 10, 6}, // pa = pc < pb: a
        {12, 6, 10, 6}, // pb = pc < pa: b
        {10, 20, 30, 10},
        {100, 50, 90, 50},
        {120, 0, 60, 60}, // c wins
    };
    for (const auto& t : cases)
        EXPECT_EQ(PngFilters::PaethPredictor(t.a, t.b, t.c), t.predicted) << t.a << ' ' << t.b << ' ' << t.c;

    quint8 row[4] = {1, 2, 3, 4};
    const quint8 above[4] = {9, 9, 9, 9};
    PngFilters::UnfilterRow(row, above, 4, 1, 5);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(row), 4), QByteArray("\x01\x02\x03\x04", 4));
}

TEST(PngPixels, AlphaBlendsOverTheBackground) {
    // Blue, green, red, alpha over a black background.
    const ByteBuffer pixels = {0, 0, 255, 128, 0, 0, 255, 0, 0, 0, 255, 255};
    const ByteBuffer black = PngPixels::FillBackgroundColor(0, 3, 1);
    const ByteBuffer out = PngPixels::BlendWithBackground(pixels, black, 3, 1);
    EXPECT_EQ(out[2], 128);
    EXPECT_EQ(out[5], 0);
    EXPECT_EQ(out[8], 255);
    // The background colour number is red in the low byte.
    EXPECT_EQ(PngPixels::FillBackgroundColor(0x0000FF, 1, 1), (ByteBuffer{0, 0, 255, 0}));
}
