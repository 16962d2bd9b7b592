#include "ItemGridTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

using namespace GridTest;

namespace {
const QString MultipleNull = QStringLiteral("multipleselectionnullvalue");

// A grid whose every row can be opened: the customise view and the
// "Advanced..." block open.
std::unique_ptr<orvItemGrid> OpenGrid() {
    auto g = MainGrid();
    g->OpenCustomizeView();
    g->ToggleRowGroup(4);
    return g;
}
} // namespace

TEST(ItemValues, TypedTextsAreStoredByTheRowsRules) {
    struct Case {
        int row, col;
        QVariant before;
        QString typed;
        QVariant stored;
    };
    const QString n = QStringLiteral("n");
    const Case cases[] = {
        // colours
        {14, 1, n, QStringLiteral("ff0"), QStringLiteral("#000FF0")},
        {14, 1, n, QStringLiteral(" #abc "), QStringLiteral("#000ABC")},
        {14, 1, QStringLiteral("#FFFFFF"), QStringLiteral("red"), n},
        {18, 3, QStringLiteral("#FFFFFF"), QStringLiteral("1234567"), n},
        {18, 3, n, QStringLiteral("#12345678"), QStringLiteral("#12345678")},
        {18, 5, n, QStringLiteral("(None)"), n},
        {18, 5, MultipleNull, QStringLiteral("#"), MultipleNull},
        // text decoration: only the exact words
        {13, 1, QStringLiteral("0,0,0"), QStringLiteral("bold, italic"), QStringLiteral("1,1,0")},
        {13, 1, QStringLiteral("0,0,1"), QStringLiteral("Bold, Italic"), QStringLiteral("0,0,1")},
        // lists: a text of the list, else the old value
        {25, 3, 0, QStringLiteral("Auto"), 7},
        {25, 3, 0, QStringLiteral("wait"), 6},
        {25, 3, 2, QStringLiteral("pointer"), 2},
        {10, 1, 0, QStringLiteral("Right"), 2},
        // links, texts and images
        {2, 5, QStringLiteral("a.html"), QString(), n},
        {0, 1, MultipleNull, QStringLiteral(" "), QStringLiteral(" ")},
        {1, 1, QStringLiteral("a.gif"), QStringLiteral("[no image]"), n},
        {1, 3, QStringLiteral("a.gif"), QStringLiteral(" "), QStringLiteral("a.gif")},
        {12, 5, QStringLiteral("10px"), QStringLiteral(" 12px "), QStringLiteral("12px")},
    };
    auto g = OpenGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 col %2 typed '%3'").arg(c.row).arg(c.col).arg(c.typed).toStdString());
        Show(*g, c.row, c.col, c.before);
        Type(*g, c.row, c.col, c.typed);
        EXPECT_EQ(g->GetProperty(qint16(c.row), qint16(c.col)).toString(), c.stored.toString());
    }
}

TEST(ItemValues, StoredValuesAreShownByTheRowsRules) {
    auto g = OpenGrid();
    EXPECT_EQ(Show(*g, 18, 1, MultipleNull), QStringLiteral("#"));
    EXPECT_EQ(Show(*g, 0, 1, MultipleNull), QStringLiteral(" "));
    EXPECT_EQ(Show(*g, 13, 1, QStringLiteral("1,0,1")), QStringLiteral("bold, underlined"));
    EXPECT_EQ(Show(*g, 25, 3, 0), QStringLiteral("browser default (arrow)"));
    EXPECT_EQ(Show(*g, 25, 3, 7), QStringLiteral("Auto"));
    EXPECT_EQ(Show(*g, 2, 5, QStringLiteral("n")), QString());
    EXPECT_EQ(Show(*g, 1, 1, QStringLiteral("n")), QStringLiteral("[no image]"));
    EXPECT_EQ(Show(*g, 19, 1, QStringLiteral("n")), QStringLiteral("[No image: show Background Color]"));
    EXPECT_EQ(Show(*g, 12, 1, QStringLiteral(" 12px ")), QStringLiteral("12px"));
    // A value outside the list shows and becomes the list's last entry.
    EXPECT_EQ(Show(*g, 25, 3, 9), QStringLiteral("wait"));
    EXPECT_EQ(g->GetProperty(25, 3), QVariant(6));
    // A multiple-selection text left as shown stores the blank.
    Show(*g, 0, 3, MultipleNull);
    g->Grid()->SetCell(1, 3);
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(0, 3), QVariant(QStringLiteral(" ")));
}

TEST(ItemValues, ColourRowsShowASampleBeforeTheirText) {
    auto g = OpenGrid();
    const FlexGrid& s = *g->Grid();
    auto centre = [](const QPixmap& p) { return p.toImage().pixel(p.width() / 2, p.height() / 2); };
    auto hasColour = [](const QPixmap& p, QRgb colour) {
        const QImage img = p.toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == colour) return true;
        return false;
    };

    // Background "n": the none caption after a pad, a hatched sample.
    const QString background = Show(*g, 18, 1, QStringLiteral("n"));
    EXPECT_TRUE(background.startsWith(QStringLiteral("  ")));
    EXPECT_EQ(background.trimmed(), QStringLiteral("(None)"));
    const QPixmap hatched = s.CellPicture(19, 1);
    ASSERT_FALSE(hatched.isNull());
    EXPECT_TRUE(hasColour(hatched, qRgb(192, 225, 228)));
    EXPECT_TRUE(hasColour(hatched, qRgb(0, 0, 0)));
    // The pad leaves the sample's room at the left of the text.
    EXPECT_GE(QFontMetrics(g->font()).horizontalAdvance(background.left(background.indexOf(u'('))) * 15,
              g->PictBoxSide());

    // Text colour "n": "#000000" with a black sample.
    EXPECT_EQ(Show(*g, 14, 3, QStringLiteral("n")).trimmed(), QStringLiteral("#000000"));
    EXPECT_EQ(centre(s.CellPicture(15, 3)), qRgb(0, 0, 0));
    EXPECT_EQ(Show(*g, 14, 5, QStringLiteral("#00FF00")).trimmed(), QStringLiteral("#00FF00"));
    EXPECT_EQ(centre(s.CellPicture(15, 5)), qRgb(0, 255, 0));

    // Borders: "none" without a picture, a colour first gives its sample.
    EXPECT_EQ(Show(*g, 17, 1, QStringLiteral("#FF0000, solid, 1px")).trimmed(), QStringLiteral("#FF0000, solid, 1px"));
    EXPECT_EQ(centre(s.CellPicture(18, 1)), qRgb(255, 0, 0));
    EXPECT_EQ(Show(*g, 17, 1, QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_TRUE(s.CellPicture(18, 1).isNull());

    // The samples never pass through a file.
    EXPECT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/test.bmp")));
}
