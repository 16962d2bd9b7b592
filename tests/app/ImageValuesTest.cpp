/*
 * Checks two groups of text helpers against tables of inputs and expected results. The first
 * splits an image setting such as "a.gif, Left of Text" into names, placement and dimensions,
 * feeding one value to six getters that cut it differently. The second normalises HTML colours and
 * converts between colour numbers and hex text, including text that is no colour.
 */
#include "base/APIsConstants.h"
#include "base/OrvError.h"

#include <gtest/gtest.h>

TEST(ImageValues, ResultsOnEachForm) {
    struct Row { const char* value; const char* item; const char* sub; const char* place; const char* bg;
                 const char* file; const char* dims; };
    // The item, submenu and background getters each cut only their own endings: ", Always" goes
    // from the submenu name but stays in the item name. The file name ends at the first comma, the
    // dimensions are all that follows it, and the placement starts two characters past the last
    // comma.
    const Row rows[] = {
        {"n", "n", "n", "", "n", "n", "[No Dims]"},
        {"N", "N", "N", "", "N", "N", "[No Dims]"},
        {"", "", "", "", "", "", "[No Dims]"},
        {"a.gif", "a.gif", "a.gif", "", "a.gif", "a.gif", "[No Dims]"},
        {"a.gif, Left of Text", "a.gif", "a.gif, Left of Text", "Left of Text", "a.gif, Left of Text", "a.gif",
         " Left of Text"},
        {"a.gif, Always", "a.gif, Always", "a.gif", "Always", "a.gif, Always", "a.gif", " Always"},
        {"a.gif, when submenu exists", "a.gif, when submenu exists", "a.gif", "when submenu exists",
         "a.gif, when submenu exists", "a.gif", " when submenu exists"},
        {"a.gif,20,30", "a.gif,20,30", "a.gif,20,30", "0", "a.gif,20,30", "a.gif", "20,30"},
        {"a.gif, Between BG Fixed Images", "a.gif, Between BG Fixed Images", "a.gif, Between BG Fixed Images",
         "Between BG Fixed Images", "a.gif", "a.gif", " Between BG Fixed Images"},
        {"a.gif,Left of Text", "a.gif,Left of Text", "a.gif,Left of Text", "eft of Text", "a.gif,Left of Text",
         "a.gif", "Left of Text"},
        {"my, file.gif, Image only", "my, file.gif", "my, file.gif, Image only", "Image only",
         "my, file.gif, Image only", "my", " file.gif, Image only"},
    };
    for (const Row& r : rows) {
        const QString v = QString::fromLatin1(r.value);
        SCOPED_TRACE(r.value);
        EXPECT_EQ(GetItemImageName(v), QLatin1String(r.item));
        EXPECT_EQ(GetSubmenuImageName(v), QLatin1String(r.sub));
        EXPECT_EQ(GetImagePlacement(v), QLatin1String(r.place));
        EXPECT_EQ(GetBackgroundImageName(v), QLatin1String(r.bg));
        EXPECT_EQ(GetImageFileName(v), QLatin1String(r.file));
        EXPECT_EQ(GetImageDimensions(v), QLatin1String(r.dims));
    }
}

TEST(ColourTexts, NormaliseAndConvert) {
    // Up to six hex digits are padded with zeros on the left; a wrong digit or a seventh one turns
    // the whole text into black.
    const std::pair<const char*, const char*> norm[] = {
        {"ff00aa", "#FF00AA"}, {"#ffff", "#00FFFF"}, {"#ABC", "#000ABC"}, {"#12345G", "#000000"},
        {"1234567", "#000000"}, {"#1234567", "#000000"}, {"", "#000000"}, {"#0a0B0c", "#0A0B0C"},
    };
    for (const auto& [in, out] : norm) {
        QString s = QString::fromLatin1(in);
        NormalizeHtmlColor(s);
        EXPECT_EQ(s, QLatin1String(out)) << in;
    }
    // Colour numbers keep red in the lowest byte, while the text puts red first, so the byte order
    // flips: 0x0080FF becomes "FF8000".
    EXPECT_EQ(ColorToHtml(255), QStringLiteral("#FF0000"));
    EXPECT_EQ(ColorToHtml(0xFF0000), QStringLiteral("#0000FF"));
    EXPECT_EQ(ColorToHex(0x0080FF), QStringLiteral("FF8000"));
    EXPECT_EQ(HexToColor(QStringLiteral("FF8000")), 0x0080FF);
    EXPECT_EQ(HexToColor(QStringLiteral("0000FF")), 0xFF0000);
    EXPECT_EQ(HexToColor(QStringLiteral("FF")), 0xFF);
    try {
        HexToColor(QStringLiteral("GG0000"));
        ADD_FAILURE() << "no error";
    } catch (const OrvError& e) {
        EXPECT_EQ(e.Number, ErrNo::TypeMismatch);
    }
}
