// The room the main window gives the property grid: the first start's
// layout, the style bar, and splitter positions that outlive a restart.
#include "MainWindowFixture.h"

#include "grids/FlexGrid.h"
#include "grids/StyleBar.h"

namespace {

// A press at the bar's top left corner, a move by `by` pixels and the release there.
void Drag(SplitterBar* bar, QPoint by) {
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(0, 0));
    QTest::mouseMove(bar, by);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, by);
}

} // namespace

class GridRoomTest : public MainWindowTest {
protected:
    // A new main window after the last one closed, as at the next start.
    void Restart() {
        w.reset();
        w = std::make_unique<frmMain>();
        w->Load();
        w->Form_Activate();
        Show();
    }
};

TEST_F(GridRoomTest, FirstStartShowsTenGridRowsWithTheAdvancedBlockOpenAndTheWholeStyleBar) {
    Show();
    FlexGrid* grid = w->prctlMenu->Grid();
    ASSERT_TRUE(grid->isVisible());
    // The style bar lies whole inside the grid.
    const StyleBar* bar = w->prctlMenu->Bar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->height(), bar->BarHeight());
    EXPECT_LE(bar->geometry().bottom(), grid->geometry().bottom());

    // Open "Advanced ..." with a double click on its name, as the user does.
    const int advanced = 7;
    ASSERT_EQ(grid->TextMatrix(advanced, 1).trimmed(), QStringLiteral("Advanced ..."));
    const QPoint name(FlexGrid::ToPixels(grid->ColPos(1)) + 40,
                      FlexGrid::ToPixels(grid->RowPos(advanced) + grid->RowHeight(advanced) / 2));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, name);
    ASSERT_GT(grid->RowHeight(advanced + 1), 0) << "the block did not open";
    EXPECT_GE(RowsOnView(grid), 10);
    // Pushed below the grid's edge, the bar hides rather than showing cut.
    EXPECT_TRUE(!bar->isVisible() || bar->geometry().bottom() <= grid->geometry().bottom());
}

TEST_F(GridRoomTest, DraggedSplittersComeBackAfterARestart) {
    Show();
    const int treeBefore = w->tvTreeView->width(), gridBefore = w->prctlMenu->height();
    Drag(w->imgSplitter, QPoint(60, 0));
    Drag(w->imgSplitter2, QPoint(0, -45));
    const long left = w->L.imgSplitter.Left, top = w->L.imgSplitter2.Top;
    ASSERT_EQ(w->tvTreeView->width(), treeBefore + 60);
    ASSERT_EQ(w->prctlMenu->height(), gridBefore - 45);
    const QRect tree = w->tvTreeView->geometry(), gridRect = w->prctlMenu->geometry(),
                preview = w->orvBrowser1->geometry();
    const QRect frame = w->frameGeometry();
    ASSERT_TRUE(w->close());
    Restart();
    // The window comes back as large as it was, not larger by its frame.
    EXPECT_EQ(w->frameGeometry(), frame);
    EXPECT_EQ(w->L.imgSplitter.Left, left);
    EXPECT_EQ(w->L.imgSplitter2.Top, top);
    EXPECT_EQ(w->tvTreeView->geometry(), tree);
    EXPECT_EQ(w->prctlMenu->geometry(), gridRect);
    EXPECT_EQ(w->orvBrowser1->geometry(), preview);
}

TEST_F(GridRoomTest, TheTreeKeepsItsShareOfTheWidthMaximisedAndAfterARestart) {
    Show();
    const int normalTree = w->tvTreeView->width();
    const int normalWidth = w->width();
    const double share = double(w->L.imgSplitter.Left) / double(w->L.ScaleWidth);
    w->showMaximized();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->width() > normalWidth + 100; }, QStringLiteral("the window maximised")));
    // The tree widens with the window, and narrows back exactly.
    EXPECT_GT(w->tvTreeView->width(), normalTree + 30);
    EXPECT_NEAR(double(w->L.imgSplitter.Left) / double(w->L.ScaleWidth), share, 0.001);
    w->showNormal();
    TestSupport::WaitUntil([&] { return w->width() == normalWidth; }, QStringLiteral("the window back at its normal width"));
    ASSERT_EQ(w->width(), normalWidth);
    EXPECT_EQ(w->tvTreeView->width(), normalTree);

    // Dragged while maximised: the next start, maximised again, shows the tree as it was left.
    w->showMaximized();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->width() > normalWidth + 100; }, QStringLiteral("the window maximised")));
    Drag(w->imgSplitter, QPoint(90, 0));
    const int draggedTree = w->tvTreeView->width();
    ASSERT_TRUE(w->close());
    Restart();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->isMaximized(); }, QStringLiteral("the window maximised")));
    EXPECT_NEAR(w->tvTreeView->width(), draggedTree, 1);
}
