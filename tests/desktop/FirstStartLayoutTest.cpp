// The main window at its first start (no settings yet) on a desktop with a
// window manager: the menu tree shows its first node's whole text, and every
// pane keeps its room when the window is made as small as 800 x 600.
#include "../mainwin/MainWindowFixture.h"
#include "Waits.h"
#include "PrivateDesktop.h"

#include "grids/FlexGrid.h"

#include <QTreeWidget>

namespace {

// Keeps what the window shows when ORV_SCREEN_SHOTS names a folder.
void KeepShot(QWidget* window, const QString& name) {
    if (const QString shots = qEnvironmentVariable("ORV_SCREEN_SHOTS"); !shots.isEmpty())
        window->grab().save(shots + u'/' + name + QStringLiteral(".png"));
}

// The widest node text of the tree with its indentation and picture, in pixels.
int TreeTextNeeds(QTreeWidget* tree) {
    int widest = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QRect row = tree->visualItemRect(*it);
        if (row.isEmpty()) continue;
        const int icon = (*it)->icon(0).isNull() ? 0 : tree->iconSize().width() + 4;
        widest = qMax(widest, row.x() + icon + tree->fontMetrics().horizontalAdvance((*it)->text(0)) + 4);
    }
    return widest;
}

} // namespace

class FirstStartLayoutTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w->showNormal();
        ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
        ASSERT_TRUE(TestSupport::WaitFramed(w.get()));
    }
};

TEST_F(FirstStartLayoutTest, TheTreeShowsTheMainMenuGroupWhole) {
    KeepShot(w.get(), QStringLiteral("first-start"));
    QTreeWidget* tree = w->tvTreeView;
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_LE(TreeTextNeeds(tree), tree->viewport()->width()) << qPrintable(tree->topLevelItem(0)->text(0));

    // "Advanced ..." opened with a double click on its name leaves ten rows on view.
    FlexGrid* grid = w->prctlMenu->Grid();
    const int advanced = 7;
    ASSERT_EQ(grid->TextMatrix(advanced, 1).trimmed(), QStringLiteral("Advanced ..."));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       QPoint(FlexGrid::ToPixels(grid->ColPos(1)) + 40,
                              FlexGrid::ToPixels(grid->RowPos(advanced) + grid->RowHeight(advanced) / 2)));
    ASSERT_GT(grid->RowHeight(advanced + 1), 0) << "the block did not open";
    EXPECT_GE(RowsOnView(grid), 10);
    KeepShot(w.get(), QStringLiteral("first-start-advanced"));
}

// At 800 x 600 every pane keeps some room inside the frame.
TEST_F(FirstStartLayoutTest, EveryPaneFitsAt800x600) {
    w->resize(800, 600);
    // The window manager's answer to the resize comes in its own time.
    TestSupport::WaitUntil([&] { return w->size() == QSize(800, 600); }, QStringLiteral("the window at 800 x 600"));
    KeepShot(w.get(), QStringLiteral("800x600"));
    QTreeWidget* tree = w->tvTreeView;
    const QRect frame = w->MenuStructureFrame->geometry();
    for (QWidget* pane : {static_cast<QWidget*>(tree), static_cast<QWidget*>(w->prctlMenu),
                          static_cast<QWidget*>(w->orvBrowser1)}) {
        const QRect r = pane->geometry();
        EXPECT_GT(r.width(), 100) << qPrintable(pane->objectName());
        EXPECT_GT(r.height(), 60) << qPrintable(pane->objectName());
        EXPECT_LE(r.right(), frame.width()) << qPrintable(pane->objectName());
        EXPECT_LE(r.bottom(), frame.height()) << qPrintable(pane->objectName());
    }
}
