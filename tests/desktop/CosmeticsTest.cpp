// What the main window paints on a desktop with a window manager, read back
// from the widgets' own pixels: a submenu item of an owner-drawn menu shows
// its whole caption left of its arrow, the item grid marks one row's
// caption only after an image was chosen for a cell, and the keyboard's
// right click on the tree puts the node's popup on the screen at its row.
#include "../mainwin/MainWindowFixture.h"
#include "PrivateDesktop.h"

#include "editor/TreeViewAdapter.h"

#include "editor/MenuEditor.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "images/frmImageManager.h"
#include "platform/CommonDialog.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

namespace {

// Keeps a picture when ORV_SCREEN_SHOTS names a folder.
void KeepShot(const QImage& image, const QString& name) {
    if (const QString shots = qEnvironmentVariable("ORV_SCREEN_SHOTS"); !shots.isEmpty())
        image.save(shots + u'/' + name + QStringLiteral(".png"));
}

bool Ink(QRgb pixel, QRgb back) {
    return qAbs(qRed(pixel) - qRed(back)) + qAbs(qGreen(pixel) - qGreen(back)) + qAbs(qBlue(pixel) - qBlue(back)) > 90;
}

// The blank columns between the rightmost ink of the row (a submenu's
// arrow) and the ink left of it (the caption's last letter); 0 when they
// touch or nothing is left of the arrow.
int GapLeftOfArrow(const QImage& image, const QRect& row) {
    const QRgb back = image.pixel(row.right() - 1, row.top() + 2);
    const auto inkAt = [&](int x) {
        for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
            if (Ink(image.pixel(x, y), back)) return true;
        return false;
    };
    int x = row.right() - 1;
    while (x > row.left() && !inkAt(x)) --x;  // the margin right of the arrow
    while (x > row.left() && inkAt(x)) --x;   // the arrow
    int gap = 0;
    while (x > row.left() && !inkAt(x)) --x, ++gap;
    return x > row.left() ? gap : 0;
}

} // namespace

class CosmeticsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w->showNormal();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTest::qWait(500);
    }
};

// The Add-ins menu with its server-side submenu: the caption ends left of
// the arrow, with room between them.
TEST_F(CosmeticsTest, ASubmenuCaptionEndsLeftOfItsArrow) {
    w->mnuAddInsActinicMenusAction->setVisible(true);
    QMenu* menu = w->mnuAddIns;
    menu->popup(w->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::qWait(300);
    const QImage shown = menu->grab().toImage();
    KeepShot(shown, QStringLiteral("addins-menu"));
    const QRect row = menu->actionGeometry(w->mnuAddInsActinicMenusAction);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_GE(GapLeftOfArrow(shown, row), 4) << "menu " << menu->width() << " wide, caption needs "
                                             << menu->fontMetrics().horizontalAdvance(
                                                    w->mnuAddInsActinicMenusAction->text());
    menu->close();
}

// An image chosen for an item through the Image cell's "..." button and the
// image manager: at most one row caption of the item grid is marked as the
// entered one, in the grid's pixels as in its cells.
TEST_F(CosmeticsTest, OneRowCaptionIsMarkedAfterAnImageIsChosen) {
    QTemporaryDir folder;
    // Two pictures added to the project, the second chosen.
    QStringList pictures;
    for (const char* name : {"other.png", "logo.png"}) {
        pictures << folder.filePath(QLatin1String(name));
        QImage picture(24, 24, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(pictures.last()));
    }
    CommonDialog::SetHandler([&](const CommonDialog&, CommonDialog::Mode) -> std::optional<QString> {
        return pictures.isEmpty() ? std::nullopt : std::optional<QString>(pictures.takeFirst());
    });
    // The manager shows as for the user; the pictures are added and the
    // second chosen with its buttons once it is on screen.
    ModalForms::SetHandler({});
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        frmImageManager* manager = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmImageManager*>(top); m && m->isVisible()) manager = m;
        if (!manager) return;
        poll.stop();
        QTest::qWait(300);
        QTest::mouseClick(manager->cmdInsert, Qt::LeftButton);
        QTest::mouseClick(manager->cmdInsert, Qt::LeftButton);
        for (int i = 0; i < manager->LView->topLevelItemCount(); ++i)
            if (manager->LView->topLevelItem(i)->text(0) == QLatin1String("logo.png"))
                manager->LView->setCurrentItem(manager->LView->topLevelItem(i));
        QTest::mouseClick(manager->cmdSelect, Qt::LeftButton);
    });
    poll.start();

    // An item of the new menu, its Image cell entered with a click.
    w->SelectNode(QStringLiteral("I1"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->prctlItem->isVisible()) << qPrintable(Constants::CurrentNode);
    FlexGrid* grid = w->prctlItem->Grid();
    int imageRow = -1;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0).trimmed() == QLatin1String("Image")) imageRow = r;
    ASSERT_GT(imageRow, 0);
    const auto cellPoint = [&](int row, int col) {
        return QPoint(FlexGrid::ToPixels(grid->ColPos(col) + grid->ColWidth(col) / 2),
                      FlexGrid::ToPixels(grid->RowPos(row) + grid->RowHeight(row) / 2));
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(imageRow, 1));
    QCoreApplication::processEvents();
    orvButton* dots = w->prctlItem->Editor()->btnButton;
    ASSERT_TRUE(dots->isVisible());
    QTest::mouseClick(dots, Qt::LeftButton);
    QTest::qWait(300);
    ASSERT_TRUE(grid->TextMatrix(imageRow, 1).contains(QLatin1String("logo"))) << qPrintable(grid->TextMatrix(imageRow, 1));

    // The captions painted dark (the entered row's), now and after a click on the Text cell.
    const auto darkCaptions = [&](const QString& shot) {
        const QImage shown = grid->viewport()->grab().toImage();
        KeepShot(shown, shot);
        QStringList dark;
        for (int r = 1; r < grid->Rows(); ++r) {
            if (grid->RowHeight(r) <= 0) continue;
            const QPoint at(3, cellPoint(r, 0).y());
            if (at.y() >= shown.height()) break;
            if (qGray(shown.pixel(at)) < 60) dark << grid->TextMatrix(r, 0).trimmed();
        }
        return dark;
    };
    QStringList dark = darkCaptions(QStringLiteral("item-grid-after-image"));
    EXPECT_LE(dark.size(), 1) << qPrintable(dark.join(u','));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(imageRow - 1, 1));
    QTest::qWait(300);
    dark = darkCaptions(QStringLiteral("item-grid-after-image-text"));
    EXPECT_EQ(dark, QStringList{QStringLiteral("Text")});
    CommonDialog::SetHandler({});
    frmImageManager::Unload();
}

// Shift+F10 and the Menu key on the tree: the current node's popup is
// mapped on the screen just under the node's row, painted there, and Esc
// gives the keys back to the tree.
TEST_F(CosmeticsTest, TheTreesPopupKeysPutTheNodesPopupOnScreen) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const struct {
        QString node;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QMenu* popup;
    } cases[] = {{QStringLiteral("I1"), Qt::Key_Menu, Qt::NoModifier, w->mnuItemPopup},
                 {QStringLiteral("M0"), Qt::Key_F10, Qt::ShiftModifier, w->mnuMenuPopup}};
    for (const auto& c : cases) {
        const std::string what = c.node.toStdString();
        w->SelectNode(c.node);
        w->tvTreeView->setFocus();
        QTest::qWait(200);
        const QImage before = ScreenGrab::GrabScreen();
        ASSERT_FALSE(before.isNull());
        QTest::keyClick(w->tvTreeView, c.key, c.mods);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.popup)) << what;
        QTest::qWait(300);
        const QRect row = w->tvTreeView->visualItemRect(w->TreeAdapter->ItemOf(TreeEditor::tvTreeView().Find(c.node)));
        const QRect rowOnScreen(w->tvTreeView->viewport()->mapToGlobal(row.topLeft()), row.size());
        const QRect menu = c.popup->geometry();
        EXPECT_LE(qAbs(menu.top() - rowOnScreen.bottom()), row.height()) << what;
        EXPECT_TRUE(menu.left() >= rowOnScreen.left() && menu.left() <= rowOnScreen.right()) << what;
        const QImage after = ScreenGrab::GrabScreen();
        KeepShot(after.copy(menu), QStringLiteral("tree-popup-") + c.node);
        EXPECT_NE(after.copy(menu), before.copy(menu)) << what << ": nothing new on the screen where the popup is";
        EXPECT_LT(ScreenGrab::LargestColourShare(after, menu), 0.98) << what << ": the popup shows no captions";
        QTest::keyClick(c.popup, Qt::Key_Escape);
        QTRY_VERIFY(!c.popup->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w->tvTreeView) << what;
    }
}
