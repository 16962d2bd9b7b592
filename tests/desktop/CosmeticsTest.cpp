// What the main window paints on a desktop with a window manager, read back
// from the widgets' own pixels: a submenu item of an owner-drawn menu shows
// its whole caption left of its arrow, the item grid marks one row's
// caption only after an image was chosen for a cell, and the keyboard's
// right click on the tree puts the node's popup on the screen at its row.
#include "../mainwin/MainWindowFixture.h"
#include "PrivateDesktop.h"
#include "Waits.h"

#include "base/APIsConstants.h"

#include "editor/TreeViewAdapter.h"

#include "editor/MenuEditor.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "images/frmImageManager.h"
#include "platform/CommonDialog.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>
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
        ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
        ASSERT_TRUE(TestSupport::WaitFramed(w.get()));
    }
    // The screen once the area shows something new against `before` that is
    // not one colour: the X server shows a window's pixels in its own time.
    static QImage ScreenWithNewPixels(const QImage& before, const QRect& area) {
        QImage screen;
        TestSupport::WaitUntil(
            [&] {
                screen = ScreenGrab::GrabScreen();
                return screen.copy(area) != before.copy(area) && ScreenGrab::LargestColourShare(screen, area) < 0.98;
            },
            QStringLiteral("new pixels on the screen"));
        return screen;
    }
};

// The Add-ins menu with its server-side submenu: the caption ends left of
// the arrow, with room between them.
TEST_F(CosmeticsTest, ASubmenuCaptionEndsLeftOfItsArrow) {
    w->mnuAddInsActinicMenusAction->setVisible(true);
    QMenu* menu = w->mnuAddIns;
    menu->popup(w->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(TestSupport::WaitExposed(menu));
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
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return grid->TextMatrix(imageRow, 1).contains(QLatin1String("logo")); },
                                       QStringLiteral("the chosen picture in the Image cell")))
        << qPrintable(grid->TextMatrix(imageRow, 1));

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
    TestSupport::WaitUntil([&] { return darkCaptions(QStringLiteral("item-grid-after-image-text")) == QStringList{QStringLiteral("Text")}; },
                           QStringLiteral("the Text row marked as the entered one"));
    dark = darkCaptions(QStringLiteral("item-grid-after-image-text"));
    EXPECT_EQ(dark, QStringList{QStringLiteral("Text")});
    CommonDialog::SetHandler({});
    frmImageManager::Unload();
}

// Shift+F10 and the Menu key on the tree: the current node's popup is
// mapped on the screen just under the node's row, painted there, and Esc
// gives the keys back to the tree.
TEST_F(CosmeticsTest, TheTreesPopupKeysPutTheNodesPopupOnScreen) {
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
        ASSERT_TRUE(TestSupport::WaitKeysTo(w->tvTreeView)) << what;
        // The window's paints sent to the X server before its screen is read.
        QCoreApplication::sendPostedEvents();
        const QImage before = ScreenGrab::GrabScreen();
        ASSERT_FALSE(before.isNull());
        QTest::keyClick(w->tvTreeView, c.key, c.mods);
        ASSERT_TRUE(TestSupport::WaitExposed(c.popup)) << what;
        const QRect row = w->tvTreeView->visualItemRect(w->TreeAdapter->ItemOf(TreeEditor::tvTreeView().Find(c.node)));
        const QRect rowOnScreen(w->tvTreeView->viewport()->mapToGlobal(row.topLeft()), row.size());
        const QRect menu = c.popup->geometry();
        EXPECT_LE(qAbs(menu.top() - rowOnScreen.bottom()), row.height()) << what;
        EXPECT_TRUE(menu.left() >= rowOnScreen.left() && menu.left() <= rowOnScreen.right()) << what;
        const QImage after = ScreenWithNewPixels(before, menu);
        KeepShot(after.copy(menu), QStringLiteral("tree-popup-") + c.node);
        EXPECT_NE(after.copy(menu), before.copy(menu)) << what << ": nothing new on the screen where the popup is";
        EXPECT_LT(ScreenGrab::LargestColourShare(after, menu), 0.98) << what << ": the popup shows no captions";
        QTest::keyClick(c.popup, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!c.popup->isVisible(), TestSupport::kWaitCeilingMs);
        EXPECT_EQ(QApplication::focusWidget(), w->tvTreeView) << what;
    }
}

// A message too long for the screen (the Link window's list of pages it left,
// many short lines or fewer long ones that wrap) keeps its whole frame on the
// screen of 900 pixels with its details hidden and, after a click on Show
// Details, open, its OK button there too.
TEST_F(CosmeticsTest, AMessageBoxWithItsDetailsOpenKeepsItsFrameOnTheScreen) {
    const auto pages = [](int count, int repeat) {
        QString prompt = QStringLiteral("The compiled menu has not been linked to these %1 pages:").arg(count);
        for (int i = 1; i <= count; ++i)
            prompt += QStringLiteral("\r\r\"/site/theme/page%1.php\": ").arg(i) +
                      QStringLiteral("its page comes from other files. ").repeated(repeat);
        return prompt;
    };
    const struct {
        const char* what;
        QString prompt;
    } cases[] = {{"200 refused pages", pages(200, 1)},
                 {"13 pages, just past the shown lines", pages(13, 1)},
                 {"60 pages whose lines wrap", pages(60, 6)},
                 {"3,000 lines", QStringLiteral("line\n").repeated(3000)}};
    const QMargins frame = w->windowHandle()->frameMargins();
    ASSERT_GT(frame.top(), 0) << "the window manager's frame is not known";
    APIsConstants::SetMessageBoxHandler({});
    for (const auto& c : cases) {
        bool inspected = false;
        QTimer poll;
        poll.setInterval(100);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            inspected = true;
            const QRect screen = box->screen()->availableGeometry();
            // The box within the window manager's frame: its own once the
            // window manager has framed it, else as thick as the main window's.
            TestSupport::WaitFramed(box);
            const auto framed = [&] {
                const QMargins own = box->windowHandle()->frameMargins();
                return box->geometry().marginsAdded(own.top() > 0 ? own : frame);
            };
            // The window manager places the box when asked in its own time.
            TestSupport::WaitUntil([&] { return screen.contains(framed()); }, QStringLiteral("the box's frame on the screen"));
            EXPECT_TRUE(screen.contains(framed())) << c.what << ": details hidden";
            QAbstractButton* details = nullptr;
            QAbstractButton* ok = nullptr;
            for (QAbstractButton* b : box->buttons())
                (box->buttonRole(b) == QMessageBox::ActionRole ? details : ok) = b;
            if (details && ok) {
                QTest::mouseClick(details, Qt::LeftButton);
                auto* text = box->findChild<QTextEdit*>();
                EXPECT_TRUE(text && text->isVisible()) << c.what;
                // The window manager moves the box when asked in its own time.
                TestSupport::WaitUntil([&] { return screen.contains(framed()); }, QStringLiteral("the box's frame on the screen"));
                const QRect outer = framed();
                EXPECT_TRUE(screen.contains(outer))
                    << c.what << ": details open, the frame " << outer.width() << "x" << outer.height() << " at "
                    << outer.x() << "," << outer.y() << " on a screen of " << screen.width() << "x" << screen.height()
                    << " at " << screen.x() << "," << screen.y();
                EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << c.what;
            } else {
                ADD_FAILURE() << c.what << ": no Show Details button";
            }
            QTest::mouseClick(ok ? ok : box->buttons().first(), Qt::LeftButton);
        });
        poll.start();
        APIsConstants::ShowMessageBox(c.prompt, APIsConstants::vbOKOnly | APIsConstants::vbCritical,
                                      QStringLiteral("Pages not changed"));
        EXPECT_TRUE(inspected) << c.what;
    }
    APIsConstants::SetMessageBoxHandler(TestSupport::DefaultTestAnswerer());
}
