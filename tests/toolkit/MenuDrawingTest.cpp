// The menus' drawing helpers: dither frames, the growing surface, fonts and colours.
#include "TestSupport.h"
#include "toolkit/menus/MenuDrawing.h"
#include "toolkit/WindowHelpers.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

TEST(MenuDrawing, AFrameLeavesItsOuterCornerUnpaintedAndGivesTheColoursBack) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::green);
    orvDBr brush;
    brush.Create();
    // The frame starts at (2, 3), is 6 wide and 5 high, and its bands are 1 thick. The right band
    // is therefore at x = 2 + 6 = 8 and the bottom one at y = 3 + 5 = 8, and neither covers (8,
    // 8). Colour numbers hold red in the lowest byte, so 0x0000FF is red.
    brush.RectangleNew(p, 2, 3, 6, 5, 1, MenuDrawing::PATCOPY, false, 0x000000, 0x0000FF);
    EXPECT_EQ(p.pen().color(), QColor(Qt::green));
    p.end();
    // White is neither of the brush's colours, so a pixel that is not white was drawn by the
    // frame.
    auto painted = [&](int x, int y) { return image.pixelColor(x, y) != QColor(Qt::white); };
    EXPECT_TRUE(painted(2, 3));   // top left
    EXPECT_TRUE(painted(8, 3));   // the right band lies at x + width
    EXPECT_TRUE(painted(2, 8));   // the bottom band at y + height
    EXPECT_FALSE(painted(8, 8));  // the corner square is left out
    EXPECT_FALSE(painted(5, 5));  // a frame, not a fill
    // The checker: neighbours differ, in the two colours given.
    EXPECT_NE(image.pixelColor(3, 3), image.pixelColor(4, 3));
    // Either colour may come first; what counts is that the two neighbours are this pair.
    for (const QColor c : {image.pixelColor(3, 3), image.pixelColor(4, 3)})
        EXPECT_TRUE(c == QColor(255, 0, 0) || c == QColor(0, 0, 0)) << c.name().toStdString();
}

TEST(MenuDrawing, AFillKeepsTheColoursItSet) {
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter p(&image);
    orvDBr brush;
    // With the fill flag true the painter keeps the red pen and white background, whereas the
    // frame above gave the green pen back. Code that draws after a fill must set its own colours.
    brush.RectangleNew(p, 0, 0, 4, 4, 1, MenuDrawing::PATCOPY, true, 0xFFFFFF, 0x0000FF);
    EXPECT_EQ(p.pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(p.background().color(), QColor(255, 255, 255));
}

TEST(MenuDrawing, TheSurfaceOnlyGrows) {
    orvMDC surface;
    EXPECT_EQ(surface.Width(), 0);
    surface.SetWidth(100);
    surface.SetHeight(24);
    // Smaller sizes are ignored for each side on its own, so the surface stays 100 by 24. A later
    // height of 30 grows that side and leaves the width at 100.
    surface.SetWidth(50);
    surface.SetHeight(10);
    EXPECT_EQ(surface.Width(), 100);
    EXPECT_EQ(surface.Height(), 24);
    EXPECT_EQ(surface.hDC().size(), QSize(100, 24));
    surface.SetHeight(30);
    EXPECT_EQ(surface.hDC().size(), QSize(100, 30));
}

TEST(MenuDrawing, FontsOfTheSystem) {
    orvNCM metrics;
    QFont heavy = QApplication::font();
    heavy.setWeight(QFont::ExtraBold);  // 800
    metrics.SetFontRecord(4, heavy);
    // Bold adds 300 to the weight but stops at 900: 400 becomes 700, while 800 would reach 1100
    // and is held at 900.
    EXPECT_EQ(metrics.BoldenedFontHandle(4).weight(), 900);
    QFont normal = QApplication::font();
    normal.setWeight(QFont::Normal);
    metrics.SetFontRecord(2, normal);
    EXPECT_EQ(metrics.BoldenedFontHandle(2).weight(), 700);
    // Asking for the bold font leaves the stored record at its own weight.
    EXPECT_EQ(metrics.FontHandle(2).weight(), 400);
    EXPECT_EQ(ErrorOf([&] { metrics.FontHandle(7); }), ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { metrics.FontHandle(0); }), ErrNo::SubscriptOutOfRange);
    QFont pixels = QApplication::font();
    pixels.setPixelSize(12);
    metrics.SetFontRecord(4, pixels);
    // A font sized in pixels is turned into points by the given resolution: 12 * 72 / 96 = 9.
    EXPECT_DOUBLE_EQ(metrics.Font(96).pointSizeF(), 9.0);
}

TEST(MenuDrawing, TranslateColorGivesMinusOneForWhatNamesNoColour) {
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The high bit marks a system colour, with its index in the low byte. The result is packed
    // with red lowest, then green, then blue.
    EXPECT_EQ(MenuDrawing::TranslateColor(qint32(0x8000000Fu)), face.red() | face.green() << 8 | face.blue() << 16);
    EXPECT_EQ(MenuDrawing::TranslateColor(0xCBBAB1), 0xCBBAB1);
    EXPECT_EQ(MenuDrawing::TranslateColor(0), 0);
    // Index 255 names no system colour. The answer is -1 because 0 is already black, as the line
    // for 0 shows.
    EXPECT_EQ(MenuDrawing::TranslateColor(qint32(0x800000FFu)), -1);
    EXPECT_EQ(MenuDrawing::TranslateColor(0x05000000), -1);
    // The foundation's translation keeps its 0 for its callers.
    EXPECT_EQ(TranslateColor(qint32(0x800000FFu)), 0);
}

TEST(MenuDrawing, DisplayDepthCanBeSetForTheDitherPath) {
    MenuDrawing::SetDisplayDepthOverride(8);
    EXPECT_FALSE(MenuDrawing::HighColourDisplay());
    MenuDrawing::SetDisplayDepthOverride(24);
    EXPECT_TRUE(MenuDrawing::HighColourDisplay());
    // The override outlives this test, so it is taken off for those that follow.
    MenuDrawing::SetDisplayDepthOverride(std::nullopt);
}
