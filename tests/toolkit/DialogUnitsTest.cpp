// Twips become pixels by the window font's average character against the
// dialog font's (5 x 13 pixels), never by the screen alone.
#include "toolkit/DialogUnits.h"

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <gtest/gtest.h>

TEST(DialogUnits, WindowsGrowWithTheirFontAndTouchingRectanglesKeepTouching) {
    QFont normal = QApplication::font();
    QFont larger = normal;
    larger.setPointSizeF(normal.pointSizeF() * 2);
    const QSizeF a = DialogUnits::AverageCharSize(normal), b = DialogUnits::AverageCharSize(larger);
    ASSERT_GT(a.width(), 0);
    // 1500 twips are 100 design pixels: as many characters' worth of room in either font.
    const double charsNormal = DialogUnits::ToPixelsX(1500, normal) / a.width();
    const double charsLarger = DialogUnits::ToPixelsX(1500, larger) / b.width();
    EXPECT_NEAR(charsNormal, 100.0 / DialogUnits::DesignCharWidth, 0.2);
    EXPECT_NEAR(charsLarger, charsNormal, 0.2);
    EXPECT_NEAR(DialogUnits::ToPixelsY(1950, larger) / b.height(), 10.0, 0.1);

    // A widget's measures follow its window's font; back to twips gives the same.
    QWidget window;
    window.setFont(larger);
    QWidget child(&window);
    EXPECT_EQ(DialogUnits::ToPixelsX(3000, &child), DialogUnits::ToPixelsX(3000, larger));
    EXPECT_NEAR(DialogUnits::ToTwipsX(DialogUnits::ToPixelsX(3000, &child), &child), 3000, 15);
    // Side by side in twips, side by side in pixels: no gap, no overlap.
    for (int left = 0; left < 3000; left += 97) {
        const QRect one = DialogUnits::ToPixels(left, 0, 433, 300, &child);
        const QRect next = DialogUnits::ToPixels(left + 433, 0, 433, 300, &child);
        EXPECT_EQ(one.right() + 1, next.left()) << left;
    }
}
