// The colour models, the preset colours, the renderers' pixels and the
// custom colours and user palette of the colour module.
#include "base/Constants.h"
#include "colour/ColorDialogModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using namespace ColorModule;

namespace {
// Checks the colour module without a dialog: conversions between colour models, preset cells,
// drawing into an in-memory image, custom slots and the palette file. The two helpers turn output
// parameters into tuples, so one comparison covers all three channels. The drawing functions take
// their position and snapping from module globals, which the Renderers fixture sets before each
// test. The palette tests pass data between the UserColors array and a single file, whose folder
// is removed before and after each of them.
std::tuple<int, int, int> rgb(qint32 c) {
    qint16 r, g, b;
    ColorToRGB(c, r, g, b);
    return {r, g, b};
}
std::tuple<int, int, int> hsbToRgb(float h, float s, float b) {
    qint16 r, g, bl;
    HSBToRGB({h, s, b}, r, g, bl);
    return {r, g, bl};
}
} // namespace

TEST(ColorModels, ConversionsTable) {
    EXPECT_EQ(rgb(0x01FFFFFF), std::make_tuple(255, 255, 255));
    // Negative input gives the results of C++ division, which truncates towards zero, not those of
    // a byte mask: -1 % 256 is -1 and -1 / 256 is 0, hence (-1, 0, 0).
    EXPECT_EQ(rgb(-1), std::make_tuple(-1, 0, 0));
    EXPECT_EQ(rgb(qint32(0x8000000F)), std::make_tuple(-241, -255, -255));

    // Hue is in degrees, the other two in percent. For 0x336699 the channels are 153, 102 and 51:
    // brightness 153/255 = 60, saturation 102/153 = 66.67, hue 60 * 51/102 = 30. Greys and black
    // have no hue or saturation and must give 0. The floats are compared exactly.
    const struct { qint32 color; float h, s, b; } hsb[] = {
        {0, 0, 0, 0},           {0xFFFFFF, 0, 0, 100},   {0x0000FF, 0, 100, 100},   {0x00FF00, 120, 100, 100},
        {0xFF0000, 240, 100, 100}, {0x00FFFF, 60, 100, 100}, {0x336699, 30, 66.666664f, 60},
        {0x808080, 0, 0, 50.196079f}};
    for (const auto& c : hsb) {
        const HSBColor out = RGBToHSB(c.color);
        EXPECT_EQ(out.Hue, c.h) << std::hex << c.color;
        EXPECT_EQ(out.Saturation, c.s) << std::hex << c.color;
        EXPECT_EQ(out.Brightness, c.b) << std::hex << c.color;
    }
    // At saturation 0 the hue must not matter. Halves round to the even number: 50% of 255 is
    // 127.5 and gives 128, 30% is 76.5 and gives 76.
    for (float hue : {0.0f, 90.0f, 300.0f}) {
        EXPECT_EQ(hsbToRgb(hue, 0, 50), std::make_tuple(128, 128, 128));
        EXPECT_EQ(hsbToRgb(hue, 0, 30), std::make_tuple(76, 76, 76));
    }
    EXPECT_EQ(hsbToRgb(360, 100, 100), std::make_tuple(255, 0, 0));
    EXPECT_EQ(hsbToRgb(0, 100, 100), std::make_tuple(255, 0, 0));
    EXPECT_EQ(hsbToRgb(300, 100, 100), std::make_tuple(255, 0, 255));
    // One degree short of the full circle leaves 255/60 = 4.25 of blue, rounded to 4.
    EXPECT_EQ(hsbToRgb(359, 100, 100), std::make_tuple(255, 0, 4));
    EXPECT_EQ(hsbToRgb(180, 50, 50), std::make_tuple(64, 128, 128));
}

TEST(ColorModels, EveryColourRoundTrips) {
    int failures = 0;
    // Goes through all 16777216 colours, as a rounding slip may hit just a few of them; it stops
    // after five failures to keep the output short.
    for (qint32 c = 0; c <= 0xFFFFFF && failures < 5; ++c) {
        qint16 r, g, b;
        HSBToRGB(RGBToHSB(c), r, g, b);
        if (RGBColor(r, g, b) != c) {
            ADD_FAILURE() << "colour " << std::hex << c;
            ++failures;
        }
    }
}

TEST(ColorModels, PresetCellsAndCodes) {
    // Up to cell 216 the channels move in steps of 51: green fastest, over 6 cells, then red over
    // 3 steps, then blue every 18 cells. Cell 109 starts the second half, where red goes on from
    // 153. Cell 229 lies past the last preset cell and gives black.
    const struct { int cell; int r, g, b; } cells[] = {
        {1, 0, 0, 0},     {6, 0, 255, 0},       {7, 51, 0, 0},       {19, 0, 0, 51},   {109, 153, 0, 0},
        {216, 255, 255, 255}, {217, 0, 0, 0},   {222, 255, 255, 255}, {226, 255, 255, 0}, {229, 0, 0, 0}};
    for (const auto& c : cells) {
        // Starting from 9 shows that a black cell really writes its zeros.
        qint16 r = 9, g = 9, b = 9;
        QString code;
        const qint32 color = SafeColorOfCell(qint16(c.cell), r, g, b, code);
        EXPECT_EQ(std::make_tuple(int(r), int(g), int(b)), std::make_tuple(c.r, c.g, c.b)) << c.cell;
        EXPECT_EQ(color, RGBColor(c.r, c.g, c.b)) << c.cell;
        EXPECT_EQ(code, HexOf(c.r, c.g, c.b)) << c.cell;
    }
    qint16 r = 1, g = 2, b = 3;
    QString code;
    // Cell 0 returns 0 but leaves the outputs as they were, unlike cell 229, which sets them to
    // black.
    EXPECT_EQ(SafeColorOfCell(0, r, g, b, code), 0);
    EXPECT_EQ(std::make_tuple(int(r), int(g), int(b)), std::make_tuple(1, 2, 3));
    EXPECT_EQ(HexOf(0, 0, 0), QStringLiteral("000000"));
    EXPECT_EQ(HexOf(255, 0, 15), QStringLiteral("FF000F"));
    EXPECT_EQ(HexOf(10, 11, 12), QStringLiteral("0A0B0C"));
}

// ---------------------------------------------------------------- renderers
class Renderers : public ::testing::Test {
protected:
    void SetUp() override {
        surface = QImage(376, 376, QImage::Format_RGB32);
        ClearSurface(surface);
        // The field includes both its edges, 256 by 256 pixels. The strip's colours end at column
        // 291; column 292 already holds its highlight edge.
        FieldRect = {10, 50, 265, 305};
        StripRect = {277, 50, 292, 305};
        UseWebColors = false;
    }
    // The flag is global, so it is cleared here to keep snapping out of later tests.
    void TearDown() override { UseWebColors = false; }
    std::tuple<int, int, int> at(int x, int y) const { return rgb(GetPixel(surface, x, y)); }
    std::tuple<int, int, int> field(int c, int r) const { return at(10 + c, 50 + r); }
    QImage surface;
};

TEST_F(Renderers, FieldsReadBack) {
    DrawRedField(surface, 200);
    // Red is fixed, green falls from top to bottom and blue rises from left to right: column 37,
    // row 120 gives (200, 135, 37).
    for (auto [c, r] : {std::pair{0, 0}, {255, 255}, {37, 120}})
        EXPECT_EQ(field(c, r), std::make_tuple(200, 255 - r, c));
    // With snapping on, each channel goes to the nearest multiple of 51: 200 becomes 204, column
    // 25 gives 0, column 26 gives 51 and column 77 gives 102.
    UseWebColors = true;
    DrawRedField(surface, 200);
    EXPECT_EQ(field(25, 0), std::make_tuple(204, 255, 0));
    EXPECT_EQ(field(26, 0), std::make_tuple(204, 255, 51));
    EXPECT_EQ(field(77, 0), std::make_tuple(204, 255, 102));
    UseWebColors = false;

    DrawHueField(surface, 255, 0, 0);
    // The left column has no saturation and runs from white to black; the right column is the full
    // hue darkened by the row, so row 100 leaves 255 - 100 = 155.
    for (int r : {0, 100, 255}) EXPECT_EQ(field(0, r), std::make_tuple(255 - r, 255 - r, 255 - r));
    EXPECT_EQ(field(255, 100), std::make_tuple(155, 0, 0));
    for (int c : {0, 128, 255}) EXPECT_EQ(field(c, 255), std::make_tuple(0, 0, 0));

    // The brightness is a fraction from 0 to 1. Saturation drops to nothing in the bottom row,
    // which is white at 1, while at 0 the field is black.
    DrawBrightnessField(surface, 1);
    EXPECT_EQ(field(255, 0), std::make_tuple(255, 0, 0));
    for (int c : {0, 90, 255}) EXPECT_EQ(field(c, 255), std::make_tuple(255, 255, 255));
    DrawBrightnessField(surface, 0);
    for (auto [c, r] : {std::pair{0, 0}, {255, 0}, {128, 128}}) EXPECT_EQ(field(c, r), std::make_tuple(0, 0, 0));

    DrawSaturationField(surface, 0);
    // Without saturation the column makes no difference, and row 40 is the grey 255 - 40 = 215.
    for (int c : {0, 128, 255}) EXPECT_EQ(field(c, 40), std::make_tuple(215, 215, 215));
}

TEST_F(Renderers, HueStripAndItsEdge) {
    DrawHueStrip(surface);
    // Going down, the hue runs backwards from red through magenta, blue, cyan, green and yellow to
    // red again. Each sixth takes 42.5 rows, so a channel changes by 6 per row: row 42 has blue
    // 252, and in row 43 red has started to fall, also to 252.
    const struct { int row, r, g, b; } rows[] = {{0, 255, 0, 0},     {42, 255, 0, 252}, {43, 252, 0, 255},
                                                 {85, 0, 0, 255},    {127, 0, 252, 255}, {128, 0, 255, 252},
                                                 {170, 0, 255, 0},   {212, 252, 255, 0}, {255, 255, 0, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(at(277, 50 + r.row), std::make_tuple(r.r, r.g, r.b)) << r.row;
        EXPECT_EQ(at(291, 50 + r.row), std::make_tuple(r.r, r.g, r.b)) << r.row;
    }
    const auto shadow = rgb(EdgeShadow), highlight = rgb(EdgeHighlight), back = rgb(SurfaceBackColor);
    EXPECT_EQ(at(276, 100), shadow);
    EXPECT_EQ(at(284, 49), shadow);
    EXPECT_EQ(at(292, 100), highlight);
    EXPECT_EQ(at(284, 307), highlight);
    EXPECT_EQ(at(284, 306), back);
    // A value halfway between two steps goes to the even multiple of 51: 76.5 is 1.5 steps and
    // 127.5 is 2.5 steps, and both give 102.
    EXPECT_EQ(SnapToWebSafe(25.5), 0);
    EXPECT_EQ(SnapToWebSafe(76.5), 102);
    EXPECT_EQ(SnapToWebSafe(127.5), 102);
    EXPECT_EQ(SnapToWebSafe(200), 204);

    DrawRedStrip(surface, 10, 20, 30);
    // The red passed in, 10, does not show: the strip runs through every red from 255 down to 0
    // and keeps just green and blue.
    EXPECT_EQ(at(280, 50), std::make_tuple(255, 20, 30));
    EXPECT_EQ(at(280, 305), std::make_tuple(0, 20, 30));
}

TEST_F(Renderers, InvertedFiguresRestoreWhenDrawnTwice) {
    DrawHueField(surface, 0, 255, 0);
    DrawHueStrip(surface);
    const QImage before = surface.copy();
    DrawSliderArrows(surface, 120);
    int changed = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                // The arrows must stay in the five columns on either side, clear of the strip and
                // its edges at 276 and 292.
                EXPECT_TRUE((x >= 271 && x <= 275) || (x >= 293 && x <= 297)) << x << "," << y;
            }
    EXPECT_EQ(changed, 42);
    // Inverting twice restores the pixels, so a figure is erased by drawing it again at the same
    // place, before anything beneath it is repainted.
    DrawSliderArrows(surface, 120);
    EXPECT_EQ(surface, before);

    InvertCircle(surface, 100, 100, 5);
    EXPECT_NE(surface, before);
    // Just the outline is inverted; the centre keeps its colour.
    EXPECT_EQ(surface.pixel(100, 100), before.pixel(100, 100));
    InvertCircle(surface, 100, 100, 5);
    EXPECT_EQ(surface, before);
}

// ---------------------------------------------------------------- custom colours and user palette
TEST(CustomColours, FreeSlotSearch) {
    ResetCustomColors();
    CurrentCustomSlot = 28;
    // Slots count from 1 to 30, and any value other than EmptyCustomColor marks a slot as taken.
    for (int i = 1; i <= 30; ++i) CustomColors[std::size_t(i)] = i;
    CustomColors[5] = EmptyCustomColor;
    CustomColors[29] = EmptyCustomColor;
    // The search goes upwards from the current slot, 28, so it meets 29 before 5; once 29 is taken
    // it wraps round to 5.
    EXPECT_EQ(GetFreeCustomColorSlot(), 29);
    CustomColors[29] = 1;
    EXPECT_EQ(GetFreeCustomColorSlot(), 5);
    CustomColors[5] = 1;
    for (qint16 from : {1, 15, 30}) {
        CurrentCustomSlot = from;
        // With no free slot the answer is 30 wherever the search starts, so a result of 30 does
        // not prove that the slot is empty.
        EXPECT_EQ(GetFreeCustomColorSlot(), 30);
    }
    ResetCustomColors();
    EXPECT_EQ(CurrentCustomSlot, 30);
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(CustomColors[std::size_t(i)], EmptyCustomColor);
}

class UserPalette : public ::testing::Test {
protected:
    // A palette file left by an earlier run would be read where the test expects none.
    void SetUp() override { QDir(Constants::UserDataFolder()).removeRecursively(); }
    void TearDown() override { QDir(Constants::UserDataFolder()).removeRecursively(); }
    QString path() const { return Constants::UserDataFolder() + QStringLiteral("/usercolors.cps"); }
    void write(const QByteArray& bytes) {
        // The folder has to be made first, since SetUp removed it and QFile does not create
        // folders. The file is closed when f goes out of scope, so the bytes are on disk before
        // the caller reads them.
        QDir().mkpath(Constants::UserDataFolder());
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(UserPalette, LinesReadAsNumbers) {
    ReadUserColors();
    for (qint32 v : UserColors) EXPECT_EQ(v, 0);   // no file, no seed: all black

    // Reading stops at the first character that is not part of a number, so "12abc" is 12 and
    // "abc" is 0. "&HFF" is hexadecimal, halves round to even (3.5 to 4, 2.5 to 2), and an empty
    // line or a number too large for 32 bits gives 0.
    QByteArray lines = " 65280 \r\n&HFF\r\n12abc\r\nabc\r\n3.5\r\n2.5\r\n\r\n99999999999\r\n-5 \r\n";
    // Fills entries 9 to 224 with their own index, so the last entry must read 224 and not the
    // 7777 that follows.
    for (int i = 9; i < 225; ++i) lines += QByteArray::number(i) + "\r\n";
    lines += "7777\r\n";   // line 226: ignored
    write(lines);
    ReadUserColors();
    const qint32 expected[] = {65280, 255, 12, 0, 4, 2, 0, 0, -5};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(UserColors[std::size_t(i)], expected[i]) << i;
    EXPECT_EQ(UserColors[224], 224);

    write("255\r\n16711680\r\n");   // a short file repeats its last line
    ReadUserColors();
    EXPECT_EQ(UserColors[0], 255);
    EXPECT_EQ(UserColors[1], 0xFF0000);
    EXPECT_EQ(UserColors[224], 0xFF0000);
}

TEST_F(UserPalette, SavedFileReadsBackTheSame) {
    // The largest value is 224 * 70001 - 5 = 15680219, which still fits in 24 bits. The first two
    // entries are then replaced to give a known start of the file.
    for (int i = 0; i < 225; ++i) UserColors[std::size_t(i)] = i * 70001 - 5;
    UserColors[0] = 255;
    UserColors[1] = -5;
    ASSERT_TRUE(WriteUserColors());
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A number that is not negative has a space where the minus sign would be, and each number is
    // followed by a space before the line end.
    EXPECT_TRUE(bytes.startsWith(" 255 \r\n-5 \r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 225);
    const auto saved = UserColors;
    // Overwrites the array, so the comparison can pass only with values read from the file.
    UserColors.fill(1);
    ReadUserColors();
    EXPECT_EQ(UserColors, saved);
}

TEST_F(UserPalette, AFailedSaveReportsFailure) {
    // A folder where the file should be: nothing can be written there.
    QDir().mkpath(path());
    UserColors.fill(7);
    EXPECT_FALSE(WriteUserColors());
    // The failed save must not remove or replace what stands at the path.
    EXPECT_TRUE(QFileInfo(path()).isDir());
}
