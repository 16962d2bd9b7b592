// The main window's panes on real widgets: layout, resize, splitters, docking.
#include "MainWindowFixture.h"
#include "app/frmMain.h"

#include "app/SplitterBar.h"

namespace {
// Each value is divided on its own and the remainder dropped, so a width of 1380 gives 92 pixels
// wherever the box starts. The fixed 15 is why the first test asserts the scale before it compares
// rectangles.
QRect Pixels(const TwipBox& b) {
    return QRect(static_cast<int>(b.Left / 15), static_cast<int>(b.Top / 15), static_cast<int>(b.Width / 15),
                 static_cast<int>(b.Height / 15));
}
} // namespace

TEST_F(MainWindowTest, WidgetsGetTheLayoutRectangles) {
    ASSERT_EQ(w->L.TwipsPerPixelX, 15);
    ASSERT_EQ(Constants::TwipsPerPixelY, 15);
    // Settings missing: 10100 high, 13500 wide.
    EXPECT_NEAR(w->WindowHeight(), 10100, 15);
    // One pixel of tolerance: 10100 is no multiple of 15, so a window can't have exactly that
    // height, while 13500 is 900 pixels.
    EXPECT_NEAR(w->WindowWidth(), 13500, 15);
    EXPECT_EQ(w->orvBrowser1->geometry(), Pixels(w->L.orvBrowser1));
    EXPECT_EQ(w->prctlMenu->geometry(), Pixels(w->L.prctlMenu));
    // The two grids share one rectangle, since the item grid takes the menu grid's place.
    EXPECT_EQ(w->prctlItem->geometry(), w->prctlMenu->geometry());
    EXPECT_EQ(w->orvHelpTips[0]->geometry(), Pixels(w->L.orvHelpTips[0]));
    EXPECT_EQ(w->imgSplitter2->geometry(), Pixels(w->L.imgSplitter2));
    EXPECT_EQ(w->MenuStructureFrame->geometry(), Pixels(w->L.MenuStructureFrame));
    EXPECT_EQ(w->newToolBar->height(), 1065 / 15);
    // The docked preview ends on the frame's bottom edge and the help pane is 1350 high.
    EXPECT_EQ(w->L.orvBrowser1.Top + w->L.orvBrowser1.Height, w->L.MenuStructureFrame.Height);
    EXPECT_EQ(w->L.orvHelpTips[0].Height, 1350);
    // The window has not been shown yet, so isVisible would be false for every widget. isVisibleTo
    // asks whether the pane would appear once its window does.
    EXPECT_TRUE(w->orvBrowser1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->StyleEditorFrame->isVisibleTo(w.get()));
}

TEST_F(MainWindowTest, ResizeToolbarAfterSwitchingButtonText) {
    const QPoint tab = w->TabStrip1->pos();
    const QPoint menu = w->MenuStructureFrame->pos();
    // The flag alone moves nothing; ResizeToolbar reads it and lays out again. It is static and
    // outlives the window, but the fixture sets it back to 1 before the next test.
    frmMain::ShowButtonText = 0;
    w->ResizeToolbar();
    EXPECT_EQ(w->newToolBar->height(), 690 / 15);
    EXPECT_EQ(w->ButtonBar[3]->height(), 570 / 15);
    EXPECT_EQ(tab.y() - w->TabStrip1->y(), 375 / 15);
    EXPECT_EQ(menu.y() - w->MenuStructureFrame->y(), 375 / 15);
    EXPECT_EQ(w->L.StyleEditorFrame.Top, w->L.MenuStructureFrame.Top);
}

TEST_F(MainWindowTest, TallerWindowGrowsTheGridNotThePreview) {
    Show();
    const long preview = w->L.orvBrowser1.Height;
    const long grid = w->L.prctlMenu.Height;
    w->resize(w->width(), w->height() + 100);
    // A shown window may get its new size some time after resize returns, hence the wait. 100
    // pixels are 1500 twips. The assertion after it repeats the condition so that a failure
    // reports the actual height.
    TestSupport::WaitUntil([&] { return w->L.prctlMenu.Height == grid + 1500; }, QStringLiteral("the grid grown with the window"));
    ASSERT_EQ(w->L.prctlMenu.Height, grid + 1500);
    EXPECT_EQ(w->L.orvBrowser1.Height, preview);
    EXPECT_EQ(w->orvBrowser1->height(), static_cast<int>(preview / 15));
}

TEST_F(MainWindowTest, MinimisedWindowKeepsItsPanesAndRestoringLaysOutOnce) {
    const long grid = w->L.prctlMenu.Height;
    const QRect gridRect = w->prctlMenu->geometry();
    w->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(w->isMinimized());
    w->resize(w->width(), w->height() + 100);  // the window changes size while on the task bar
    // Called by hand so that the test doesn't depend on a resize event arriving. While minimised
    // it must leave both the record and the widgets alone.
    w->Form_Resize();
    EXPECT_EQ(w->L.prctlMenu.Height, grid);
    EXPECT_EQ(w->prctlMenu->geometry(), gridRect);
    // No Form_Resize here: the change of state has to bring the layout by itself, and it picks up
    // the 100 pixels added in the meantime, 1500 twips.
    w->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(w->L.prctlMenu.Height, grid + 1500);
}

TEST_F(MainWindowTest, DraggingTheVerticalSplitterFarLeftStopsAt1500AndStoresIt) {
    Show();
    // Mouse positions are relative to the bar. As the bar stays put until the release, -500 keeps
    // meaning the same spot during the whole drag.
    const QPoint start(2, 40);
    QTest::mousePress(w->imgSplitter, Qt::LeftButton, {}, start);
    EXPECT_TRUE(w->SplitterDragging);
    EXPECT_TRUE(w->picSplitter->isVisible());
    const long before = w->L.imgSplitter.Left;
    // 500 pixels are 7500 twips, far past the limit. The marker picSplitter stops at 1500 twips,
    // which is 100 pixels.
    QTest::mouseMove(w->imgSplitter, QPoint(-500, 40));
    EXPECT_EQ(w->L.picSplitter.Left, 1500);
    EXPECT_EQ(w->picSplitter->x(), 100);
    EXPECT_EQ(w->L.imgSplitter.Left, before);  // the bar itself waits for the release
    QTest::mouseRelease(w->imgSplitter, Qt::LeftButton, {}, QPoint(-500, 40));
    EXPECT_FALSE(w->SplitterDragging);
    EXPECT_FALSE(w->picSplitter->isVisible());
    EXPECT_EQ(w->L.imgSplitter.Left, 1500);
    // The tree ends 120 short of the splitter, so the release has laid out the panes and not just
    // moved the bar.
    EXPECT_EQ(w->L.tvTreeView.Width, 1500 - 120);
    EXPECT_EQ(Settings::Get(QStringLiteral("SpLft")), QStringLiteral("1500"));
}

TEST_F(MainWindowTest, PreviewSplitterDragLimits) {
    Show();
    // The height has to be read before the drag, as both the lower stop and the final position are
    // measured from it. At the lower stop of H - 2505 the bar would leave 2320 for the preview,
    // given the 185 between the two tops. The layout raises that to 2400, which puts the bar at H
    // - 2585 after the release.
    const long H = w->L.MenuStructureFrame.Height;
    QTest::mousePress(w->imgSplitter2, Qt::LeftButton, {}, QPoint(20, 2));
    QTest::mouseMove(w->imgSplitter2, QPoint(20, -1000));
    EXPECT_EQ(w->L.picSplitter2.Top, 2400);
    QTest::mouseMove(w->imgSplitter2, QPoint(20, 2000));
    EXPECT_EQ(w->L.picSplitter2.Top, H - 2400 - 105);
    QTest::mouseRelease(w->imgSplitter2, Qt::LeftButton, {}, QPoint(20, 2000));
    // The preview keeps at least 2400; the splitter sits 80 above it.
    EXPECT_EQ(w->L.orvBrowser1.Height, 2400);
    EXPECT_EQ(w->L.imgSplitter2.Top, H - 2400 - 105 - 80);
    EXPECT_EQ(w->L.orvBrowser1.Top + w->L.orvBrowser1.Height, H);
}

TEST_F(MainWindowTest, ClickOnASplitterWithoutMovingChangesNothing) {
    Show();
    // A full copy of the record, so later changes to w->L don't reach it. Record and widget are
    // both compared, because either could be changed without the other.
    const FrameLayout before = w->L;
    const QRect preview = w->orvBrowser1->geometry();
    for (SplitterBar* bar : {w->imgSplitter, w->imgSplitter2}) {
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(1, 1));
    }
    EXPECT_EQ(w->L.imgSplitter.Left, before.imgSplitter.Left);
    EXPECT_EQ(w->L.imgSplitter2.Top, before.imgSplitter2.Top);
    EXPECT_EQ(w->L.prctlMenu.Height, before.prctlMenu.Height);
    EXPECT_EQ(w->orvBrowser1->geometry(), preview);
}

TEST_F(MainWindowTest, DetachMovesThePreviewToItsWindowAndTheGridTakesTheRoom) {
    w->SetWindowHeight(12000);  // room for the design position of the splitter
    w->Form_Resize();
    // Taken while docked. Once the preview floats, the grid's height is measured from this edge:
    // less 1350 for the help pane and 30 more.
    const long treeBottom = w->L.tvTreeView.Top + w->L.tvTreeView.Height;
    w->orvBrowser1_OnDetach();
    EXPECT_FALSE(w->PreviewDocked);
    ASSERT_TRUE(frmBrowserNew::IsLoaded());
    EXPECT_TRUE(frmBrowserNew::Instance()->isVisible());
    EXPECT_FALSE(w->orvBrowser1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->imgSplitter2->isVisibleTo(w.get()));
    EXPECT_EQ(w->L.prctlMenu.Height, treeBottom - 1350 - 30);
    EXPECT_EQ(frmBrowserNew::Instance()->orvBrowser1->LoadedPage(), PreviewPage());
    EXPECT_TRUE(PreviewBuilt());

    // Docking again: the splitter at its design top, 5520, before any drag.
    w->AttachPreview();
    EXPECT_TRUE(w->PreviewDocked);
    EXPECT_FALSE(frmBrowserNew::Instance()->isVisible());
    EXPECT_EQ(w->L.imgSplitter2.Top, 5520);
    EXPECT_TRUE(w->orvBrowser1->isVisibleTo(w.get()));
}

TEST_F(MainWindowTest, DockedAgainAtTheLastDraggedSplitterPosition) {
    Show();
    QTest::mousePress(w->imgSplitter2, Qt::LeftButton, {}, QPoint(20, 2));
    QTest::mouseMove(w->imgSplitter2, QPoint(20, -60));
    QTest::mouseRelease(w->imgSplitter2, Qt::LeftButton, {}, QPoint(20, -60));
    // Read after the release, when the layout has settled the bar. The assertion below makes sure
    // that the remembered position can be told from the design top.
    const long dragged = w->L.imgSplitter2.Top;
    ASSERT_NE(dragged, 5520);
    w->orvBrowser1_OnDetach();
    // Overwriting the record shows that docking uses the position remembered from the drag and not
    // whatever the record holds.
    w->L.imgSplitter2.Top = 4000;  // wherever the splitter was while floating
    w->AttachPreview();
    EXPECT_EQ(w->L.imgSplitter2.Top, dragged);
}

TEST_F(MainWindowTest, DockingWithTheStyleTabOpenPutsTheMenuPreviewInFront) {
    w->orvBrowser1_OnDetach();
    // Tab 2 is opened while the preview floats, so that docking meets a visible style tab. The
    // click then toggles the menu entry off, and docking has to check it again.
    w->TabStrip1->setSelectedTab(2);
    w->mnuViewPreviewStyle_Click();  // Style Editor Preview unchecked while floating
    ASSERT_FALSE(w->mnuViewPreviewStyle->isChecked());
    w->AttachPreview();
    EXPECT_TRUE(w->mnuViewPreviewStyle->isChecked());
    EXPECT_TRUE(w->StyleBroswer2->isVisibleTo(w.get()));
    EXPECT_FALSE(w->StyleBroswer1->isVisibleTo(w.get()));
    EXPECT_TRUE(w->MenuPreviewInFront);
    // The choice is written to the settings as well as to the member, so it can be read back at a
    // later start.
    EXPECT_EQ(Settings::Get(QStringLiteral("MenuPreviewFront")), QStringLiteral("1"));
}
