// Icon menus: owner-drawn popups of one window, given back plain when the menu loop ends.
#include "TestSupport.h"
#include "toolkit/menus/MenuMessages.h"
#include "toolkit/menus/orvMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int IconPixels = 16;

// Hues lie 15 degrees apart, so the 24 images (0 to 23) go once round the circle without
// repeating: image 4 has hue 60 and image 23 has hue 345. One pixel is thus enough to tell which
// image was drawn.
QRgb ImageColour(int i) { return QColor::fromHsv((i * 15) % 360, 255, 200 + i % 50).rgb(); }

// A window with one menu, 24 one-coloured images and the icon menus attached to it. A test adds
// its actions first and then calls Open, since the records and the item sizes it checks are made
// while the menu is open. The menu and the icons are children of the window and go with it.
class IconMenus : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(600, 600);
        menu = new QMenu(&window);
        icons = new orvMenu(&window);
        QList<QPixmap> images;
        for (int i = 0; i < 24; ++i) {
            QPixmap p(IconPixels, IconPixels);
            p.fill(QColor(ImageColour(i)));
            images << p;
        }
        icons->SetImageList(images);
        icons->Attach(&window);
    }
    void Open(QMenu* m) {
        // popup() returns at once, where exec() would hold the test until the menu closed; the
        // events run next let the menu be laid out and recorded.
        m->popup(QPoint(10, 10));
        QApplication::processEvents();
    }
    void CloseAll() {
        // The search goes down through the children of children, so submenus are hidden too.
        for (QMenu* m : window.findChildren<QMenu*>()) m->hide();
        QApplication::processEvents();
        // A second round handles what the first has left for later, so that the menu loop has
        // ended before the test looks at the items.
        QApplication::processEvents();
    }
    // The width of the widest text in the menu's font, with one pixel added to each. Mnemonic
    // marks are measured as they are shown: "Save && Close" counts as "Save & Close". No texts
    // give 0.
    int Widest(const QStringList& texts) const {
        const QFontMetrics fm(menu->font());
        int w = 0;
        for (const QString& t : texts)
            w = std::max(w, fm.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, t).width() + 1);
        return w;
    }
    int RecordsOf(const QMenu* popup) const {
        int n = 0;
        for (const auto& r : icons->Records())
            if (r.Popup == popup) ++n;
        return n;
    }
    // The colour at the middle of the item's icon place.
    QRgb IconPixel(QAction* a) {
        const QRect item = menu->actionGeometry(a);
        const int h = item.height();
        // The icon is centred in the item's height, with one pixel added on each axis. An item 22
        // high puts it at x = 1 + (21 - 16) / 2 = 3 and y = 1 + (22 - 16) / 2 = 4, and the pixel
        // read is 8 further each way, at (11, 12).
        const int x = 1 + ((h - 1) - IconPixels) / 2, y = 1 + (h - IconPixels) / 2;
        return menu->grab().toImage().pixel(item.x() + x + IconPixels / 2, item.y() + y + IconPixels / 2);
    }

    QWidget window;
    QMenu* menu;
    orvMenu* icons;
};

} // namespace

TEST_F(IconMenus, APopupIsItsWidestCaptionPlus34AndSeparatorsAre3High) {
    QAction* open = menu->addAction("&Open Project...");
    QAction* sep = menu->addSeparator();
    menu->addAction("Save && Close");
    Open(menu);
    EXPECT_EQ(menu->actionGeometry(open).width(), Widest({"&Open Project...", "Save && Close"}) + 34);
    EXPECT_EQ(menu->actionGeometry(sep).height(), 3);
    EXPECT_EQ(menu->actionGeometry(open).height(), icons->ItemHeightBase() + 10);
    // With the 10 added above, an item is at least 25 high and the 16 pixel icon fits.
    EXPECT_GE(icons->ItemHeightBase(), IconPixels - 1);
}

TEST_F(IconMenus, AcceleratorTextsWidenThePopupBy8More) {
    QAction* save = menu->addAction("&Save\tCtrl+S");
    menu->addAction("E&xit\tAlt+F4");
    menu->addAction("Open a long caption");
    Open(menu);
    // Captions and accelerators are two columns, each as wide as its own widest text even when the
    // two stand in different rows. 42 is the 34 of a plain popup and the 8 between the columns.
    EXPECT_EQ(menu->actionGeometry(save).width(),
              Widest({"&Save", "E&xit", "Open a long caption"}) + Widest({"Ctrl+S", "Alt+F4"}) + 42);
}

TEST_F(IconMenus, IconsByCaptionAndTheDisabledImage19Further) {
    QAction* cut = menu->addAction("Cu&t");
    QAction* copy = menu->addAction("&Copy");
    QAction* plain = menu->addAction("&Plain");
    // Icons are kept by caption, the & included, and not by action, so they can be set without
    // naming the menu.
    icons->SetIconIndex("Cu&t", 4);
    icons->SetIconIndex("&Copy", 4);
    cut->setEnabled(false);
    Open(menu);
    // A disabled item takes the image 19 places on: 4 + 19 = 23, the last of the 24.
    EXPECT_EQ(IconPixel(cut), ImageColour(23));
    EXPECT_EQ(IconPixel(copy), ImageColour(4));
    EXPECT_NE(IconPixel(plain), ImageColour(4));
    // The menu colour stays the system's until set.
    EXPECT_EQ(icons->MenuBackgroundColor(), qint32(0x80000004u));
    icons->SetMenuBackgroundColor(0xF1F1F1);
    EXPECT_EQ(icons->MenuBackgroundColor(), 0xF1F1F1);
}

TEST_F(IconMenus, TheIconColumnIsAGradientOrOnFewColoursADither) {
    QAction* item = menu->addAction("&Item");
    // Each call opens the menu, reads three neighbouring pixels near the item's left edge and
    // closes it again, so the second call draws under the colour depth set in between.
    auto column = [&] {
        Open(menu);
        const QImage img = menu->grab().toImage();
        const QPoint at = menu->actionGeometry(item).topLeft() + QPoint(3, 5);
        const QRgb here = img.pixel(at), right = img.pixel(at + QPoint(1, 0)), below = img.pixel(at + QPoint(0, 1));
        CloseAll();
        return std::make_tuple(here, right, below);
    };
    const auto [g, gRight, gBelow] = column();
    EXPECT_EQ(g, gBelow);  // a left-to-right gradient
    MenuDrawing::SetDisplayDepthOverride(8);
    const auto [d, dRight, dBelow] = column();
    // The override is not part of the fixture and would stay for later tests, so it is taken off
    // right after the drawing, ahead of the checks.
    MenuDrawing::SetDisplayDepthOverride(std::nullopt);
    EXPECT_NE(d, dRight);  // a checkerboard
    EXPECT_NE(d, dBelow);
    EXPECT_NE(d, g);
}

TEST_F(IconMenus, IconEntriesFollowCaptions) {
    icons->SetIconIndex("&Paste", 7);
    icons->IconItemCaptionChanged("&Paste", "&Paste Item");
    EXPECT_EQ(icons->IconIndex("&Paste"), -1);
    EXPECT_EQ(icons->IconIndex("&Paste Item"), 7);
    // Renaming a caption that has no icon must not make an entry for the new one.
    icons->IconItemCaptionChanged("&Unknown", "&Other");
    EXPECT_EQ(icons->IconIndex("&Other"), -1);
    icons->SetIconIndex("&Paste Item", -1);
    EXPECT_EQ(icons->IconIndex("&Paste Item"), -1);
    // Index -1 removes an entry. The line above has removed it already, so a second removal finds
    // nothing and is an error.
    EXPECT_EQ(ErrorOf([&] { icons->SetIconIndex("&Paste Item", -1); }), ErrNo::InvalidArgument);
}

TEST_F(IconMenus, ClosedMenusGiveTheirItemsBackAndPopupsAreRecordedOncePerLoop) {
    QAction* first = menu->addAction("&First");
    // Data of the item's own, which the owner drawing must leave as it was.
    first->setData(7);
    QAction* sep = menu->addSeparator();
    QMenu* sub = menu->addMenu("&More");
    sub->addAction("&One");
    sub->addAction("&Two");
    Open(menu);
    EXPECT_GT(MenuMessages::OwnerDrawRecord(first), 0);
    Open(sub);
    sub->hide();
    QApplication::processEvents();
    // The submenu opens twice while the main menu stays open, which is one menu loop. Its two
    // items must give two records, not four, and the popups seen are two: the menu and the
    // submenu.
    Open(sub);
    EXPECT_EQ(RecordsOf(sub), 2);
    EXPECT_EQ(icons->PopupsSeen(), 2);
    CloseAll();
    EXPECT_TRUE(icons->Records().isEmpty());
    EXPECT_EQ(icons->PopupsSeen(), 0);
    // Record 0 means that an item is not owner-drawn; the separator and the submenu's own entry
    // are checked with the rest.
    for (QAction* a : menu->actions() + sub->actions()) EXPECT_EQ(MenuMessages::OwnerDrawRecord(a), 0);
    EXPECT_EQ(first->text(), "&First");
    EXPECT_EQ(first->data(), QVariant(7));
    EXPECT_TRUE(sep->isSeparator());
}

TEST_F(IconMenus, AnItemRenamedWhileOpenIsRecordedAgain) {
    QAction* paste = menu->addAction("&Paste");
    menu->addAction("&Copy");
    Open(menu);
    const QImage before = menu->grab().toImage();
    paste->setText("&Paste a much longer caption");
    QApplication::processEvents();
    const int record = MenuMessages::OwnerDrawRecord(paste);
    // Record numbers start at 1, so the index below is the number less one. The test stops here on
    // 0, which would read before the list's start.
    ASSERT_GT(record, 0);
    EXPECT_EQ(icons->Records()[record - 1].Caption, "&Paste a much longer caption");
    EXPECT_EQ(menu->actionGeometry(paste).width(), Widest({"&Paste a much longer caption"}) + 34);
    EXPECT_NE(menu->grab().toImage(), before);
    CloseAll();
    // Giving the items back must keep the new caption and not bring back the one recorded at
    // opening.
    EXPECT_EQ(paste->text(), "&Paste a much longer caption");
}

TEST_F(IconMenus, AMnemonicRunsTheFirstMatchingItemAndClosesTheMenu) {
    QAction* alpha = menu->addAction("&Alpha");
    QAction* another = menu->addAction("&Another");
    QSignalSpy ranAlpha(alpha, &QAction::triggered), ranAnother(another, &QAction::triggered);
    Open(menu);
    // No item has Z as its mnemonic, so nothing runs and the menu stays open for the next key.
    QTest::keyClick(menu, Qt::Key_Z);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(ranAlpha.size() + ranAnother.size(), 0);
    // Both items answer to A; the one added first runs, and it alone.
    QTest::keyClick(menu, Qt::Key_A);
    EXPECT_EQ(ranAlpha.size(), 1);
    EXPECT_EQ(ranAnother.size(), 0);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(IconMenus, MeasuringAnItemWithoutARecordKeepsItsSize) {
    QAction* a = menu->addAction("&Loose");
    // The menu was never opened, so there are no records and 99 points at none. The measuring must
    // notice this and leave the size it was given, 57 x 19, as it is.
    MenuMessages::SetOwnerDrawRecord(a, 99);
    QStyleOptionMenuItem opt;
    MeasureItemEvent e(menu, a, &opt, QSize(57, 19));
    // The event goes to the window and not to the menu, since the window is what the icon menus
    // are attached to.
    QCoreApplication::sendEvent(&window, &e);
    EXPECT_EQ(e.Size, QSize(57, 19));
    MenuMessages::SetOwnerDrawRecord(a, 0);
}

TEST_F(IconMenus, DetachedTheMenusAreTheBaseStylesAgain) {
    QAction* open = menu->addAction("&Open");
    icons->Detach();
    Open(menu);
    EXPECT_EQ(MenuMessages::OwnerDrawRecord(open), 0);
    // Without the owner drawing, the popup must not have the width that rule gives.
    EXPECT_NE(menu->actionGeometry(open).width(), Widest({"&Open"}) + 34);
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
}
