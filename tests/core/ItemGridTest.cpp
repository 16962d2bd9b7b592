// Showing an item in an item grid and reading edited rows back.
#include "ModelTestSupport.h"

namespace {

// Checks the traffic between an item and its property grid: full, one-row and image-only shows on
// the way out, and edited rows on the way back. The fake grid logs the calls in order and keeps
// values by row and column and flags by row, so tests can compare the exact sequence or plant an
// edited cell. Columns 1, 3 and 5 carry the three states; a row with a single value uses just one
// of them. Read-back tests show the item first so that the cells they don't edit hold valid
// values.
class ItemGrid : public ModelTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the log starts empty and the item
    // starts fresh.
    FakeItemGrid grid;
    ItemObj item;
    void SetUp() override {
        ModelTest::SetUp();
        item.RefObj = RecordGrid::Item;
        item.SelectedStyle = QStringLiteral("Main Items Style");
    }
    // The value columns of a row that SetProperty wrote, in call order.
    QStringList columnsOf(int row) const { return grid.Calls(QStringLiteral("SetProperty %1,").arg(row)); }
};

TEST_F(ItemGrid, FullShowSendsEveryRowFlagAndTheStyleThenRepaintsOnce) {
    item.URL = QStringLiteral("page.html");
    item.ItemCursor = 1;
    item.minWidthHeight = QStringLiteral("100,Auto");
    item.EnabledBorder = true;
    item.PutValuesToPropertyControl(grid);

    EXPECT_EQ(grid.Calls(QStringLiteral("SetProperty")).size(), 58);
    // One flag for each of the style rows 10 to 25.
    EXPECT_EQ(grid.Calls(QStringLiteral("SetEnabled")).size(), 16);
    EXPECT_EQ(grid.Calls(QStringLiteral("SetStyle")).size(), 1);
    EXPECT_EQ(grid.Log.last(), QStringLiteral("Refresh"));
    EXPECT_EQ(grid.Log.count(QStringLiteral("Refresh")), 1);
    EXPECT_EQ(grid.Style, QStringLiteral("Main Items Style"));

    // The column of a single-value row is fixed but not the same for all: 5 for row 2, 3 for rows
    // 5, 6 and 25, 1 for rows 7 and 22. Reading back must use the same one.
    EXPECT_EQ(columnsOf(2), QStringList{QStringLiteral("SetProperty 2,5")});
    for (int row : {5, 6, 25}) EXPECT_EQ(columnsOf(row), QStringList{QStringLiteral("SetProperty %1,3").arg(row)});
    for (int row : {7, 22}) EXPECT_EQ(columnsOf(row), QStringList{QStringLiteral("SetProperty %1,1").arg(row)});
    // Row 9 has no cell value because the style's name goes out through SetStyle.
    for (int row : {3, 9}) EXPECT_TRUE(columnsOf(row).isEmpty());
    EXPECT_EQ(columnsOf(13).size(), 3);
    EXPECT_EQ(grid.Values[2][5].toString(), QStringLiteral("page.html"));
    EXPECT_EQ(grid.Values[22][1].toString(), QStringLiteral("100,Auto"));
    // The cursor travels as an unsigned byte, so the type inside the variant is checked as well as
    // the number.
    EXPECT_EQ(grid.Values[25][3].typeId(), QMetaType::UChar);
    EXPECT_EQ(grid.Values[25][3].toInt(), 1);
    // Value and flag are independent: the border counts as customised while its value is still
    // "none".
    EXPECT_EQ(grid.Values[17][3].toString(), QStringLiteral("none"));
    EXPECT_TRUE(grid.Flags[17]);
    EXPECT_FALSE(grid.Flags[18]);
    // Flags follow every value.
    EXPECT_LT(grid.Log.lastIndexOf(grid.Calls(QStringLiteral("SetProperty")).last()),
              grid.Log.indexOf(QStringLiteral("SetEnabled 10")));
}

TEST_F(ItemGrid, OneRowAndImageShowsTouchOnlyTheirRows) {
    item.EnabledFontSize = true;
    item.PutValuesToPropertyControlNew(grid, 12);
    EXPECT_EQ(grid.Log, (QStringList{"SetProperty 12,1", "SetProperty 12,3", "SetProperty 12,5", "SetEnabled 12",
                                     "RefreshNew 12"}));
    EXPECT_TRUE(grid.Flags[12]);

    grid.Log.clear();
    // Even for the style row, a one-row show only repaints; SetStyle isn't called.
    item.PutValuesToPropertyControlNew(grid, 9);
    item.PutValuesToPropertyControlNew(grid, 3);
    EXPECT_EQ(grid.Log, (QStringList{"RefreshNew 9", "RefreshNew 3"}));

    grid.Log.clear();
    item.PutImageValuesToPropertyControl(grid);
    // The whole log is compared, so the order 1, 24, 19 to 23 is fixed too. No flags are sent, and
    // row 22, the minimum size, goes along with the images.
    EXPECT_EQ(grid.Log, (QStringList{"SetProperty 1,1", "SetProperty 1,3", "SetProperty 1,5", "SetProperty 24,1",
                                     "SetProperty 24,3", "SetProperty 24,5", "SetProperty 19,1", "SetProperty 19,3",
                                     "SetProperty 19,5", "SetProperty 20,1", "SetProperty 20,3", "SetProperty 20,5",
                                     "SetProperty 21,1", "SetProperty 21,3", "SetProperty 21,5", "SetProperty 22,1",
                                     "SetProperty 23,1", "SetProperty 23,3", "SetProperty 23,5", "RefreshImages"}));
}

TEST_F(ItemGrid, ReadBackHonoursBlankCellsAndAlwaysTakesAStyleRowsFlag) {
    item.PutValuesToPropertyControl(grid);
    // Changed after the show, so the record and the grid now disagree. A value that survives a
    // blank cell must therefore come from the record.
    item.TextDecoration2(QStringLiteral("1,1,1"));
    item.Border3(QStringLiteral("#FF0000, solid, 2"));

    grid.Values[13][1] = QStringLiteral("1,0,0");
    grid.Values[13][3] = QStringLiteral(" ");
    grid.Values[13][5] = QStringLiteral("0,0,1");
    item.GetValueFromPropertyControl(grid, 13);
    EXPECT_EQ(item.TextDecoration1(), QStringLiteral("1,0,0"));
    EXPECT_EQ(item.TextDecoration2(), QStringLiteral("1,1,1"));
    EXPECT_EQ(ItemObjPeek::TextUnderline(item, 3), 1);

    // A blank has another meaning for padding: it is stored as "255" instead of keeping the old
    // value.
    grid.Values[15][3] = QStringLiteral(" ");
    item.GetValueFromPropertyControl(grid, 15);
    EXPECT_EQ(item.ItemPadding2, QStringLiteral("255"));
    EXPECT_EQ(item.ItemPadding1, QStringLiteral("0,0,0,0"));

    grid.Values[17][1] = QStringLiteral("#00FF00, dotted, 1");
    // An empty border cell, like a blank decoration cell, leaves that state as it was.
    grid.Values[17][5] = QString();
    item.GetValueFromPropertyControl(grid, 17);
    EXPECT_EQ(item.BorderStyle1, QStringLiteral("dotted"));
    EXPECT_EQ(item.Border3(), QStringLiteral("#FF0000, solid, 2"));

    // The flag is read even though no value changed, and replaces the record's.
    item.EnabledFontFamily = true;
    grid.Flags[11] = false;
    item.GetValueFromPropertyControl(grid, 11);
    EXPECT_FALSE(item.EnabledFontFamily);
    grid.Flags[16] = true;
    item.GetValueFromPropertyControl(grid, 16);
    EXPECT_TRUE(item.EnabledItemMargin);

    grid.Log.clear();
    // Names are taken as they are, so an empty cell really clears the name.
    grid.Values[0][3] = QString();
    item.GetValueFromPropertyControl(grid, 0);
    EXPECT_EQ(item.ItemName2, QString());
    grid.Values[25][3] = QVariant::fromValue<int>(4);
    item.GetValueFromPropertyControl(grid, 25);
    EXPECT_EQ(item.ItemCursor, 4);
    // Rows 9 and 26 read nothing at all, which is why the log below ends with row 25.
    item.GetValueFromPropertyControl(grid, 9);
    item.GetValueFromPropertyControl(grid, 26);
    EXPECT_EQ(grid.Log, (QStringList{"GetProperty 0,1", "GetProperty 0,3", "GetProperty 0,5", "GetProperty 25,3",
                                     "GetEnabled 25"}));
}

TEST_F(ItemGrid, AFailingReadKeepsWhatWasStoredBefore) {
    item.PutValuesToPropertyControl(grid);
    // The cells are read in column order: 2 is stored, "x" then fails as a number, and the flag is
    // never reached because it comes after the values.
    grid.Values[10][1] = QVariant::fromValue<quint8>(2);
    grid.Values[10][3] = QStringLiteral("x");
    grid.Flags[10] = true;
    EXPECT_EQ(ErrorOf([&] { item.GetValueFromPropertyControl(grid, 10); }), ErrNo::TypeMismatch);
    EXPECT_EQ(item.ItemAlignment1, 2);
    EXPECT_EQ(item.ItemAlignment2, 1);
    EXPECT_FALSE(item.EnabledItemAlignment);

    grid.Values[25][3] = QStringLiteral("x");
    EXPECT_EQ(ErrorOf([&] { item.GetValueFromPropertyControl(grid, 25); }), ErrNo::TypeMismatch);
    EXPECT_EQ(item.ItemCursor, 7);
}

} // namespace
