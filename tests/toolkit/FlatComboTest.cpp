// Flat-painted combo boxes, as they look when grabbed.
#include "TestSupport.h"
#include "toolkit/DialogLook.h"
#include "toolkit/modSubCombo1.h"
#include "toolkit/WindowHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A combo of 120 x 22 pixels, so its last column is 119 and its last row 21; the pixel positions
// in the tests rest on this size. The window is the combo's parent and deletes it.
struct Form {
    QWidget Window;
    QComboBox* Combo;
    explicit Form(bool editable) {
        Combo = new QComboBox(&Window);
        Combo->setEditable(editable);
        Combo->addItems({"Wide", "Narrow"});
        Combo->setGeometry(0, 0, 120, 22);
        QPalette p = Combo->palette();
        // Blue text on a white ground: a pixel taken from the palette can then be told from one in
        // a system colour.
        p.setColor(QPalette::Text, QColor(0, 0, 255));
        p.setColor(QPalette::Base, QColor(255, 255, 255));
        Combo->setPalette(p);
    }
    QImage Grab() { return Combo->grab().toImage(); }
};

// The system colour numbers have their top bit set, so they are taken unsigned here and cast,
// which spares each caller the cast.
QColor Sys(quint32 n) { return ColorOf(TranslateColor(qint32(n))); }

// Columns from x0 to x1 on row y that are not the colour.
int CountOther(const QImage& img, int y, int x0, int x1, const QColor& c) {
    // Both ends count: columns 2 to 100 are 99 pixels.
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        if (img.pixelColor(x, y) != c) ++n;
    return n;
}

} // namespace

TEST(FlatCombo, ALineBorderAndAThirteenPixelButtonWithArrow) {
    Form f(false);
    // Adding items to an empty combo selects the first one, so the selection has to be taken away
    // for the check of the empty field at the end.
    f.Combo->setCurrentIndex(-1);
    modSubCombo1::SubclassFormCombos(&f.Window, false);
    const QImage img = f.Grab();
    const QColor fore(0, 0, 255), white(255, 255, 255);
    EXPECT_EQ(img.pixelColor(0, 10), fore);
    EXPECT_EQ(img.pixelColor(119, 10), fore);
    EXPECT_EQ(img.pixelColor(60, 0), fore);
    EXPECT_EQ(img.pixelColor(60, 21), fore);
    EXPECT_EQ(img.pixelColor(1, 10), white);
    // The button's outline: its left edge at right - 13, face inside.
    EXPECT_EQ(img.pixelColor(107, 3), fore);
    // 120 - 13 = 107 is the outline's column, so column 106 still belongs to the white field.
    EXPECT_EQ(img.pixelColor(106, 3), white);
    EXPECT_EQ(img.pixelColor(109, 3), Sys(0x8000000F));
    // An arrow in the button's middle, in the text colour.
    EXPECT_EQ(img.pixelColor(113, 10), fore);
    // A list without a selection shows no text.
    EXPECT_EQ(CountOther(img, 10, 2, 100, white), 0);
}

TEST(FlatCombo, AListShowsItsTextFromX4) {
    Form f(false);
    f.Combo->setCurrentIndex(0);
    modSubCombo1::SubclassFormCombos(&f.Window, false);
    const QImage img = f.Grab();
    const QColor white(255, 255, 255);
    // Columns are searched from left to right, inside the border's rows and columns, for the first
    // pixel that is not white. If no text is painted, the value stays -1 and the lower bound below
    // fails.
    int first = -1;
    for (int x = 1; x < 100 && first < 0; ++x)
        for (int y = 2; y < 20; ++y)
            if (img.pixelColor(x, y) != white) {
                first = x;
                break;
            }
    EXPECT_GE(first, 4);
    // A letter may begin a little right of its origin, so up to two columns more are allowed.
    EXPECT_LE(first, 6);
}

TEST(FlatCombo, EdgedBorderSimpleStyleAndDisabledColours) {
    {
        Form f(true);
        modSubCombo1::SubclassFormCombos(&f.Window, true);
        const QImage img = f.Grab();
        const QPalette pal = f.Combo->palette();
        EXPECT_EQ(img.pixel(0, 10), pal.color(QPalette::Dark).rgb());  // sunken: shadow top and left
        EXPECT_EQ(img.pixel(119, 10), pal.color(QPalette::Light).rgb());
        // The button from right - 15 to right - 2: 13 pixels.
        EXPECT_EQ(img.pixel(105, 10), pal.color(QPalette::Light).rgb());
        // 120 - 15 = 105 is the first column and 117 the last, which makes 13. The button is
        // raised, light on the left and dark on the right, the reverse of the sunken border around
        // it.
        EXPECT_EQ(img.pixel(117, 10), pal.color(QPalette::Dark).rgb());
    }
    {
        Form f(true);
        // Style 1 has no button: the columns that held the outline and the arrow in the first test
        // must now be field white.
        f.Combo->setProperty("Style", 1);
        modSubCombo1::SubclassFormCombos(&f.Window, false);
        const QImage img = f.Grab();
        EXPECT_EQ(img.pixelColor(107, 3), QColor(255, 255, 255));
        EXPECT_EQ(img.pixelColor(113, 10), QColor(255, 255, 255));
    }
    {
        Form f(false);
        f.Combo->setEnabled(false);
        modSubCombo1::SubclassFormCombos(&f.Window, false);
        const QImage img = f.Grab();
        // Disabled, the border and the field take system colours in place of the palette's blue
        // and white.
        EXPECT_EQ(img.pixelColor(0, 10), Sys(0x8000000B));
        EXPECT_EQ(img.pixelColor(50, 10), Sys(0x80000013));
    }
}

TEST(FlatCombo, ASecondCallAddsNothingAndItsFlagWins) {
    Form f(false);
    modSubCombo1::SubclassFormCombos(&f.Window, true);
    modSubCombo1::SubclassFormCombos(&f.Window, false);
    // The property holds the flag of the latest call, and the blue line below shows that the
    // painting follows it.
    EXPECT_EQ(f.Combo->property("FixedSingle").toInt(), 0);
    EXPECT_EQ(f.Grab().pixelColor(0, 10), QColor(0, 0, 255));
    // The property is set after the combo was made flat, so it must be looked at again when
    // painting and not only when the form's combos are gathered.
    f.Combo->setProperty("KeepOwnPainting", 1);
    EXPECT_FALSE(modSubCombo1::IsFlat(f.Combo));
    EXPECT_NE(f.Grab().pixelColor(0, 10), QColor(0, 0, 255));
}
