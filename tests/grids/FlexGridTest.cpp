#include "grids/FlexGrid.h"

#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// A sheet of 20 rows of 300 twips (20 pixels) and 4 columns of 80 pixels,
// one fixed row and column, 200 pixels high.
struct Sheet {
    FlexGrid grid;
    Sheet() {
        grid.SetCols(4);
        grid.SetRows(20);
        grid.SetRowHeightMin(300);
        for (int c = 0; c < 4; ++c) grid.SetColWidth(c, 1200);
        grid.resize(320, 200);
    }
    QRgb pixel(int x, int y) { return grid.grab().toImage().pixel(x, y); }
};
} // namespace

TEST(FlexGrid, MovingTheCurrentCellRaisesLeaveThenEnterOnceAndTheSameCellNothing) {
    Sheet s;
    s.grid.SetRow(2);
    s.grid.SetCol(1);
    QStringList events;
    QObject::connect(&s.grid, &FlexGrid::LeaveCell, [&] { events << QStringLiteral("leave %1,%2").arg(s.grid.Row()).arg(s.grid.Col()); });
    QObject::connect(&s.grid, &FlexGrid::EnterCell, [&] { events << QStringLiteral("enter %1,%2").arg(s.grid.Row()).arg(s.grid.Col()); });
    s.grid.SetCol(3);
    EXPECT_EQ(events, (QStringList{QStringLiteral("leave 2,1"), QStringLiteral("enter 2,3")}));
    events.clear();
    s.grid.SetCol(3);
    s.grid.SetRow(2);
    s.grid.SetCell(2, 3);
    EXPECT_TRUE(events.isEmpty());
    // Code may make a fixed cell current; a row and column at once is one move.
    s.grid.SetCell(0, 0);
    EXPECT_EQ(events, (QStringList{QStringLiteral("leave 2,3"), QStringLiteral("enter 0,0")}));
}

TEST(FlexGrid, ARowOfHeightZeroIsNotPaintedAndTheRowsBelowMoveUp) {
    Sheet s;
    s.grid.SetCellBackColor(2, 1, 0x0000FF);  // red
    s.grid.SetCellBackColor(3, 1, 0x00FF00);  // green
    const int top2 = s.grid.RowPos(2);
    EXPECT_EQ(s.pixel(110, FlexGrid::ToPixels(top2) + 10), qRgb(255, 0, 0));
    s.grid.SetRowHeight(2, 0);
    EXPECT_EQ(s.grid.RowPos(3), top2);
    EXPECT_FALSE(s.grid.RowIsVisible(2));
    EXPECT_EQ(s.pixel(110, FlexGrid::ToPixels(top2) + 10), qRgb(0, 255, 0));
    // A click there makes the row below current.
    EXPECT_EQ(s.grid.RowAt(FlexGrid::ToPixels(top2) + 10), 3);
}

TEST(FlexGrid, ScrolledRowsLeaveTheFixedRowAndColumnInPlace) {
    Sheet s;
    s.grid.SetCellBackColor(0, 1, 0x8F7466);
    s.grid.SetCellBackColor(6, 0, 0x00FFFF);
    s.grid.SetTopRow(5);
    EXPECT_EQ(s.grid.TopRow(), 5);
    EXPECT_TRUE(s.grid.VerticalBarShown());
    EXPECT_EQ(s.grid.RowPos(0), 0);
    EXPECT_EQ(s.grid.RowPos(5), 300);
    EXPECT_EQ(s.grid.RowPos(2), -1);
    EXPECT_FALSE(s.grid.RowIsVisible(2));
    // The header keeps its colour: &H8F7466 is painted as red 0x66, green 0x74, blue 0x8F.
    EXPECT_EQ(s.pixel(110, 10), qRgb(0x66, 0x74, 0x8F));
    // The fixed column scrolls with its rows: row 6 is second under the header.
    EXPECT_EQ(s.pixel(10, 20 + 20 + 10), qRgb(0xFF, 0xFF, 0));
}

TEST(FlexGrid, WholeRowsScrollAndTheLastPageStaysFull) {
    Sheet s;
    QSignalSpy scrolls(&s.grid, &FlexGrid::Scroll);
    s.grid.SetTopRow(19);
    // 200 pixels hold the header and 9 rows: the top stops at row 11.
    EXPECT_EQ(s.grid.TopRow(), 11);
    EXPECT_EQ(scrolls.count(), 1);
    s.grid.EnsureVisible(3);
    EXPECT_EQ(s.grid.TopRow(), 3);
    s.grid.EnsureVisible(6);
    EXPECT_EQ(s.grid.TopRow(), 3);
}
