// The main window's own controls, tried as a user would: the toolbar, the
// editor tabs and the tree's scroll bars.
#include "../mainwin/MainWindowFixture.h"
#include "toolkit/menus/PopMenu.h"
#include "toolkit/orvScrollBar.h"

#include <QMenuBar>

#include <QMouseEvent>
#include <QScrollBar>

namespace {
void mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

TEST_F(MainWindowTest, ToolbarTabsAndTreeBarsAreTheProgramsOwnControls) {
    Show();
    for (QWidget* b : w->ButtonBar) EXPECT_TRUE(qobject_cast<orvButton*>(b));
    // The menu bar is the extension's: one record per top-level menu.
    ASSERT_TRUE(w->ctlPopMenu);
    EXPECT_EQ(w->ctlPopMenu->Count(), w->menuBar()->actions().size());
    EXPECT_EQ(w->ctlPopMenu->MenuKey(1), "mnuFile");

    // "Style Editor" switches to the style editor, "Menu Editor" back.
    ASSERT_EQ(w->TabStrip1->Caption(2), "Style Editor");
    const QRect styleTab = w->TabStrip1->TabRects()[1];
    QTest::mousePress(w->TabStrip1, Qt::LeftButton, {}, styleTab.center());
    EXPECT_EQ(w->TabStrip1->SelectedTab(), 2);
    EXPECT_TRUE(w->StyleEditorFrame->isVisible());
    EXPECT_FALSE(w->MenuStructureFrame->isVisible());
    QTest::mousePress(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->TabRects()[0].center());
    EXPECT_TRUE(w->MenuStructureFrame->isVisible());

    // A long tree: dragging the vertical thumb scrolls it.
    for (int i = 0; i < 300; ++i) new QTreeWidgetItem(w->tvTreeView, {QStringLiteral("row %1").arg(i)});
    QApplication::processEvents();
    w->SizeScrollBars();
    orvScrollBar* bar = w->orvScrollBar1;
    ASSERT_TRUE(bar->isVisible());
    QScrollBar* own = w->tvTreeView->verticalScrollBar();
    ASSERT_GT(own->maximum(), 0);
    const orvScrollBar::Part& thumb = bar->part(orvScrollBar::picTHUMB);
    const QPoint grab(int((thumb.Left + thumb.Width / 2) / 15), int((thumb.Top + thumb.Height / 2) / 15));
    mouse(bar, QEvent::MouseButtonPress, grab);
    mouse(bar, QEvent::MouseMove, grab + QPoint(0, bar->height() / 2));
    EXPECT_GT(own->value(), 0);
    EXPECT_EQ(own->value(), bar->Value());
    mouse(bar, QEvent::MouseButtonRelease, grab + QPoint(0, bar->height() / 2));
    EXPECT_EQ(own->value(), bar->Value());
}
