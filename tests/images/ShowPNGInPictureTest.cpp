/*
 * Paints PNG files into a PictureBox through Module1::ShowPNGInPicture and checks the box's size,
 * its stored picture and its pixels. Qt's own reader supplies the expected image for the good
 * file. The second test paints a good file before each bad one, so that an empty box afterwards
 * proves the old picture was removed.
 */
#include "PngTestSupport.h"
#include "Waits.h"
#include "TestSupport.h"

#include "images/PngPicture.h"
#include "base/OrvError.h"
#include "images/CBitmap.h"
#include "platform/PictureBox.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace PngTest;

TEST(ShowPNGInPicture, PaintsAtNaturalSizeIntoFramedAndPlainBoxes) {
    const QString path = TestSupport::FixturePath(QStringLiteral("png/c2d8_13x17.png"));
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    for (qint16 border : {qint16(1), qint16(0)}) {
        PictureBox box;
        box.SetBorderStyle(border);
        box.resize(200, 150);
        box.show();
        // The box has to be on screen before the paint, because the test later grabs what it
        // shows.
        ASSERT_TRUE(TestSupport::WaitExposed(&box));
        Module1::ShowPNGInPicture(path, &box);
        EXPECT_EQ(QSize(box.ScaleWidth(), box.ScaleHeight()), expected.size());
        // Without a border the box's outer size equals the picture's; with one, the frame adds to
        // the width while the inner scale size still matches the picture.
        if (border == 0) EXPECT_EQ(box.size(), expected.size());
        else EXPECT_GT(box.width(), expected.width());
        EXPECT_TRUE(CBitmap::CurrentBitmap().isNull()) << "the bitmap is released";
        // What the box shows on screen.
        const QImage shown = box.grab(box.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, expected) << "border " << border;
    }
}

TEST(ShowPNGInPicture, EachPaintStartsCleared) {
    PictureBox box;
    box.SetBackColor(0x00FF00); // green
    Module1::ShowPNGInPicture(TestSupport::FixturePath(QStringLiteral("png/c2d8_13x17.png")), &box);
    // The picture must be there first, or the null check after the next paint would prove nothing.
    ASSERT_FALSE(box.Picture().isNull());

    // Not a PNG: the box is left cleared.
    QTemporaryDir dir;
    const QString notPng = dir.filePath(QStringLiteral("not.png"));
    QFile f(notPng);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("GIF89a, not a PNG");
    f.close();
    Module1::ShowPNGInPicture(notPng, &box);
    EXPECT_TRUE(box.Picture().isNull());
    EXPECT_EQ(box.Image().pixel(3, 3), qRgb(0, 255, 0));

    // A damaged PNG: the fault reaches the caller, the box stays cleared.
    Module1::ShowPNGInPicture(TestSupport::FixturePath(QStringLiteral("png/c2d8_13x17.png")), &box);
    // Its data hold one row of four.
    const QByteArray damaged = Png({Ihdr(4, 4, 8, 0), Chunk("IDAT", Zlib(QByteArray(5, '\0'))), Chunk("IEND", {})});
    // A 4 x 4 grey image needs 4 * (1 + 4) = 20 bytes of rows, and this one unpacks to 5, so its
    // header is good but its pixels run out.
    QFile g(dir.filePath(QStringLiteral("damaged.png")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(damaged);
    g.close();
    EXPECT_THROW(Module1::ShowPNGInPicture(g.fileName(), &box), OrvError);
    EXPECT_TRUE(box.Picture().isNull());
    // Pixel (3, 3) lies inside the 13 x 17 picture painted before, so green here means the picture
    // is gone and the back colour is showing.
    EXPECT_EQ(box.Image().pixel(3, 3), qRgb(0, 255, 0));
}
