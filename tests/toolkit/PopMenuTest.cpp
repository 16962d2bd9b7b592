// The popup-menu extension: items, keys, hierarchy, editing, popups, the
// host's menu bar, measuring, painting and its events.
#include "TestSupport.h"
#include "toolkit/menus/MenuDrawing.h"
#include "toolkit/menus/MenuMessages.h"
#include "toolkit/menus/PopMenu.h"
#include "toolkit/WindowHelpers.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <gtest/gtest.h>

namespace {
// A window with a menu bar and an extension on it, holding File (New, Open) and Edit.
struct Host {
    // Declared before the extension, so that it is destroyed after it: the extension never
    // outlives the window it was made on.
    QMainWindow window;
    std::unique_ptr<PopMenu> menu;
    Host() {
        // A native menu bar would hand the menus to the platform, while these tests look at the
        // widget's own actions.
        window.menuBar()->setNativeMenuBar(false);
        menu = std::make_unique<PopMenu>(&window);
    }
    // The order fixes the indexes used below: File 1, Edit 2, New 3, Open 4. The last argument is
    // the parent's index, so New and Open go under File. Only File gets a key.
    void fileAndEdit() {
        menu->AddItem(QStringLiteral("&File"), QStringLiteral("mnuFile"));
        menu->AddItem(QStringLiteral("&Edit"));
        menu->AddItem(QStringLiteral("&New"), QString(), QString(), 0, 1);
        menu->AddItem(QStringLiteral("&Open"), QString(), QString(), 0, 1);
    }
};
} // namespace

TEST(PopMenu, ItemsGetIdsAndAreFoundByIndexOrKey) {
    Host h;
    EXPECT_EQ(h.menu->AddItem(QStringLiteral("File"), QStringLiteral("mnuFile")), 1);
    EXPECT_EQ(h.menu->AddItem(QStringLiteral("Edit")), 2);
    // The ID is a number apart from the index. In a fresh menu it starts at 8193, so index 2 has
    // 8194.
    EXPECT_EQ(h.menu->IDForIndex(1), 8193);
    EXPECT_EQ(h.menu->IDForIndex(2), 8194);
    // Text that is a number is taken as an index, other text as a key.
    EXPECT_EQ(h.menu->MenuIndex(QStringLiteral("2")), 2);
    EXPECT_EQ(h.menu->MenuIndex(QStringLiteral("mnuFile")), 1);
    // Error 9 is "subscript out of range". An unknown key raises it in the lookups, while
    // MenuExists just answers false.
    EXPECT_EQ(ErrorOf([&] { h.menu->MenuIndex(QStringLiteral("nothing")); }), 9);
    EXPECT_EQ(ErrorOf([&] { h.menu->MenuTag(QStringLiteral("nothing")); }), 9);
    EXPECT_FALSE(h.menu->MenuExists(QStringLiteral("nothing")));
    EXPECT_EQ(h.window.menuBar()->actions().size(), 2);

    // Keys are case-sensitive; blank keys are empty; an item's own key is a duplicate.
    h.menu->SetMenuKey(2, QStringLiteral("MNUFILE"));
    // Item 1 still has "mnuFile" at this point, so the two keys differ in case alone and are both
    // accepted.
    EXPECT_EQ(h.menu->MenuIndex(QStringLiteral("MNUFILE")), 2);
    h.menu->SetMenuKey(1, QStringLiteral("  "));
    EXPECT_EQ(h.menu->MenuKey(1), QString());
    h.menu->SetMenuKey(1, QStringLiteral("a"));
    EXPECT_EQ(ErrorOf([&] { h.menu->SetMenuKey(1, QStringLiteral("a")); }), 457);
    // The refused change leaves the key as it was, and the refused AddItem below leaves the count
    // at 2.
    EXPECT_EQ(h.menu->MenuKey(1), "a");
    EXPECT_EQ(ErrorOf([&] { h.menu->AddItem(QStringLiteral("x"), QStringLiteral("a")); }), 457);
    EXPECT_EQ(h.menu->Count(), 2);
}

TEST(PopMenu, CaptionsSplitIntoCaptionMnemonicShortcutAndMarkers) {
    Host h;
    // A tab divides caption from shortcut, and the letter after "&" becomes the mnemonic in upper
    // case. One "|" at the end or a "^" sets a column break and is dropped from the caption. A
    // doubled "||" stays as text, and an "&" with nothing after it gives no mnemonic.
    const struct { const char* text; const char* caption; const char* mnemonic; const char* shortcut; bool line, brk; } cases[] = {
        {"Cu&t\tCtrl+X", "Cu&t", "T", "Ctrl+X", false, false},
        {"Word|", "Word", "", "", true, false},
        {"Two^Words", "TwoWords", "", "", false, true},
        {"Both||", "Both||", "", "", false, false},
        {"End&", "End&", "", "", false, false},
    };
    for (const auto& c : cases) {
        const int i = h.menu->AddItem(QString::fromLatin1(c.text));
        const PopMenuItem& item = h.menu->Item(i);
        EXPECT_EQ(item.Caption, QLatin1String(c.caption)) << c.text;
        EXPECT_EQ(item.Mnemonic, QLatin1String(c.mnemonic)) << c.text;
        EXPECT_EQ(item.ShortcutText, QLatin1String(c.shortcut)) << c.text;
        EXPECT_EQ(item.ColumnBreakLine, c.line) << c.text;
        EXPECT_EQ(item.ColumnBreak, c.brk) << c.text;
    }
}

TEST(PopMenu, HierarchyFollowsParentsAndPositions) {
    Host h;
    h.fileAndEdit();
    const int file = 1, edit = 2, newItem = 3, open = 4;
    // Indexes start at 1, so 0 means there is no such item, here and for siblings.
    EXPECT_EQ(h.menu->FirstChild(file), newItem);
    EXPECT_EQ(h.menu->FirstChild(edit), 0);
    EXPECT_TRUE(h.menu->HasChildren(file));
    EXPECT_EQ(h.menu->NextSibling(newItem), open);
    EXPECT_EQ(h.menu->NextSibling(open), 0);
    // The item itself is counted: New and Open make 2.
    EXPECT_EQ(h.menu->SiblingCount(open), 2);
    EXPECT_EQ(h.menu->UltimateParent(open), file);
    EXPECT_EQ(h.menu->UltimateParent(file), file);
    // The second argument is the level at which the path starts. From 1 it is the whole path, from
    // 2 just "&Open", from 3, below the item, it is empty. Levels start at 1, so 0 is an error.
    EXPECT_EQ(h.menu->HierarchyPath(open, 1, QStringLiteral("/")), "&File/&Open");
    EXPECT_EQ(h.menu->HierarchyPath(open, 2, QStringLiteral("/")), "&Open");
    EXPECT_EQ(h.menu->HierarchyPath(open, 3, QStringLiteral("/")), "");
    EXPECT_EQ(ErrorOf([&] { h.menu->HierarchyPath(open, 0, QStringLiteral("/")); }), 9);
    // Each number is a position within its level: the first top-level item, then its second child,
    // which is Open. File has two children, so {1, 3} finds nothing and gives 0.
    EXPECT_EQ(h.menu->IndexForMenuHierarchyParamArray({1, 2}), open);
    EXPECT_EQ(h.menu->IndexForMenuHierarchyParamArray({2}), edit);
    EXPECT_EQ(h.menu->IndexForMenuHierarchyParamArray({1, 3}), 0);
    QList<int> positions;
    // The reverse of the lookup above: from index 4 back to the positions {1, 2}.
    h.menu->GetHierarchyForIndexPosition(open, positions);
    EXPECT_EQ(positions, (QList<int>{1, 2}));
    ASSERT_TRUE(h.menu->hPopupMenu(file));
    EXPECT_EQ(h.menu->hPopupMenu(file)->actions().size(), 2);
    EXPECT_EQ(h.menu->PositionInMenu(open), 0);
}

TEST(PopMenu, RemovingAnItemTakesItsDescendantsAndRenumbers) {
    Host h;
    h.fileAndEdit();
    // A QPointer turns null when its object is destroyed, which shows whether the popup went with
    // its item.
    QPointer<QMenu> sub = h.menu->hPopupMenu(1);
    h.menu->RemoveItem(QStringLiteral("mnuFile"));
    // File takes New and Open with it, so one of four is left and Edit moves from index 2 to 1.
    // Indexes kept from before a removal are no longer valid.
    EXPECT_EQ(h.menu->Count(), 1);
    EXPECT_EQ(h.menu->Item(1).Caption, "&Edit");
    EXPECT_TRUE(sub.isNull());
    EXPECT_EQ(h.window.menuBar()->actions().size(), 1);
    h.menu->RemoveItem(1);
    EXPECT_EQ(h.menu->Count(), 0);
    h.menu->AddItem(QStringLiteral("Again"));
    // Once the list has been emptied the next ID is 1, not 8193, so an ID has to be asked for and
    // not worked out from the index.
    EXPECT_EQ(h.menu->IDForIndex(1), 1);

    // Clearing a submenu leaves it attached and empty.
    Host g;
    g.fileAndEdit();
    QPointer<QMenu> fileMenu = g.menu->hPopupMenu(1);
    EXPECT_EQ(g.menu->ClearSubMenusOfItem(1), 1);
    EXPECT_EQ(g.menu->Count(), 2);
    ASSERT_FALSE(fileMenu.isNull());
    EXPECT_TRUE(fileMenu->actions().isEmpty());
    // The popup is the same object as before, so pointers to it stay good after clearing.
    EXPECT_EQ(g.menu->hPopupMenu(1), fileMenu.data());
}

TEST(PopMenu, APopupOpensAtTheTwipPointAndReportsTheChoice) {
    Host h;
    h.fileAndEdit();
    QWidget target;
    target.resize(300, 200);
    target.show();
    QSignalSpy click(h.menu.get(), &PopMenu::Click);
    QPoint shownAt;
    QAction* answer = nullptr;
    PopMenu::ExecMenu() = [&](QMenu*, QPoint at) {
        shownAt = at;
        return answer;
    };
    answer = h.menu->hPopupMenu(1)->actions().at(1);
    // Points are in twips, 15 to a pixel, so 1500 and 750 become 100 and 50. The key names the
    // item whose submenu opens.
    EXPECT_EQ(h.menu->ShowPopupMenu(&target, QStringLiteral("mnuFile"), 1500, 750), 0);
    EXPECT_EQ(shownAt, target.mapToGlobal(QPoint(100, 50)));
    ASSERT_EQ(click.count(), 1);
    // Click carries the index of the chosen item, here Open.
    EXPECT_EQ(click[0][0].toInt(), 4);
    answer = nullptr;  // cancelled
    h.menu->ShowPopupMenu(&target, 1, 0, 0);
    // Cleared first, so that a popup opening for Edit would show up as a changed point.
    shownAt = {};
    h.menu->ShowPopupMenu(&target, 2, 0, 0);  // Edit has no submenu: nothing opens
    EXPECT_EQ(shownAt, QPoint());
    // Still the one click from the first popup: neither the cancelled one nor the missing one adds
    // to it.
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(ErrorOf([&] { h.menu->ShowPopupMenu(&target, QStringLiteral("none"), 0, 0); }), 9);

    // A target with a scale of its own (here: half pixels) converts the point itself.
    struct Scaled : QWidget, IScaleTarget {
        // The target says which scale its points are in, 7 here, and is asked to convert from that
        // to 3, pixels. So 40 and 20 become 20 and 10, where the division by 15 would give about 2
        // and 1.
        int ScaleMode() const override { return 7; }
        float ScaleX(float v, int from, int to) const override { return from == 7 && to == 3 ? v / 2 : v; }
        float ScaleY(float v, int from, int to) const override { return from == 7 && to == 3 ? v / 2 : v; }
    } scaled;
    scaled.show();
    h.menu->ShowPopupMenu(&scaled, 1, 40, 20);
    EXPECT_EQ(shownAt, scaled.mapToGlobal(QPoint(20, 10)));
    PopMenu::ExecMenu() = {};
}

TEST(PopMenu, SubClassMenuRecordsTheBarWithTheFormsNamesAndFollowsChanges) {
    QMainWindow window;
    window.menuBar()->setNativeMenuBar(false);
    // These menus are made by Qt and not by AddItem. SubClassMenu has to record them, with the
    // object name as the key and the "Tag" property as the tag.
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->setProperty("Tag", QStringLiteral("editing"));
    PopMenu menu(&window);
    menu.SubClassMenu(&window);
    ASSERT_EQ(menu.Count(), 2);
    EXPECT_EQ(menu.MenuKey(1), "mnuFile");
    EXPECT_EQ(menu.MenuKey(2), "mnuEdit");
    EXPECT_EQ(menu.MenuTag(2), "editing");
    EXPECT_EQ(menu.Item(1).Mnemonic, "F");
    // Recording also marks the action for drawing by the extension; a number above 0 is that mark.
    EXPECT_GT(MenuMessages::OwnerDrawRecord(file->menuAction()), 0);

    PopMenu plain(&window);
    // The first extension's mark has to go first, or the check below would find it and not what
    // this one did. With the second argument true the items are recorded but not marked.
    file->menuAction()->setProperty(MenuMessages::OwnerDrawMark, QVariant());
    plain.SubClassMenu(&window, true);
    EXPECT_EQ(plain.Count(), 2);
    EXPECT_EQ(MenuMessages::OwnerDrawRecord(file->menuAction()), 0);

    // New items are asked about and recorded; removed ones go.
    QObject::connect(&menu, &PopMenu::RequestNewMenuDetails,
                     [](QString& caption, QString& key, int&, int&, QString&, QString& tag) {
                         // The handler fills in key and tag through the references. "Cut" is given
                         // a key that will be in use by then, to bring about the clash at the end.
                         key = caption == QLatin1String("Cut") ? QStringLiteral("mnuEdit") : QStringLiteral("k") + caption;
                         tag = QStringLiteral("new");
                     });
    file->addAction(QStringLiteral("Open"));
    // An action added by the host has no record until this call, which asks for its details and
    // appends it as item 3 under File.
    menu.CheckForNewItems();
    ASSERT_EQ(menu.Count(), 3);
    EXPECT_EQ(menu.MenuKey(3), "kOpen");
    EXPECT_EQ(menu.MenuTag(3), "new");
    EXPECT_EQ(menu.UltimateParent(3), 1);
    // Destroying the menu takes its action off the bar; the next check then drops the record, and
    // 3 items become 2.
    delete edit;
    menu.CheckForNewItems();
    EXPECT_EQ(menu.Count(), 2);
    EXPECT_FALSE(menu.MenuExists(QStringLiteral("mnuEdit")));
    file->addAction(QStringLiteral("Cut"));
    // The key was freed when Edit went, so File can have it. Cut then asks for the same key and
    // the check fails with 457, as AddItem does.
    menu.SetMenuKey(1, QStringLiteral("mnuEdit"));
    EXPECT_EQ(ErrorOf([&] { menu.CheckForNewItems(); }), 457);
}

TEST(PopMenu, ItemsAreMeasuredByTheirCaptions) {
    Host h;
    h.fileAndEdit();
    const int sep = h.menu->AddItem(QStringLiteral("-"), QString(), QString(), 0, 1);
    const int longest = h.menu->AddItem(QStringLiteral("iiiiiiiiii"), QString(), QString(), 0, 1);
    const int blank = h.menu->AddItem(QStringLiteral(" "));
    const QFontMetrics m(h.menu->Font());
    int w = 0, ht = 0;
    // Measuring goes by ID, not by index. The 20 is the height for an item on the bar, and it
    // comes back as the height.
    ASSERT_TRUE(h.menu->MeasureMenuItem(h.menu->IDForIndex(1), w, ht, 20));
    // The "&" is not measured. A bar item is its text plus 4, and an icon, even number 0, adds 18.
    EXPECT_EQ(w, m.horizontalAdvance(QStringLiteral("File")) + 4);
    EXPECT_EQ(ht, 20);
    h.menu->SetItemIcon(1, 0);
    h.menu->MeasureMenuItem(h.menu->IDForIndex(1), w, ht, 20);
    EXPECT_EQ(w, m.horizontalAdvance(QStringLiteral("File")) + 4 + 18);
    h.menu->MeasureMenuItem(h.menu->IDForIndex(blank), w, ht, 20);
    // A caption of blanks counts as no text, so just the 4 remain.
    EXPECT_EQ(w, 4);
    h.menu->MeasureMenuItem(h.menu->IDForIndex(sep), w, ht);
    // A separator has a fixed size, whatever its neighbours need.
    EXPECT_EQ(QSize(w, ht), QSize(32, 3));
    // The caption with the most characters sets the width of the whole popup,
    // though "&Open" is wider in pixels than ten narrow letters.
    int openWidth = 0, longWidth = 0;
    h.menu->MeasureMenuItem(h.menu->IDForIndex(4), openWidth, ht);
    h.menu->MeasureMenuItem(h.menu->IDForIndex(longest), longWidth, ht);
    EXPECT_EQ(openWidth, longWidth);
    // Both items report the width of the ten letters, with 32 before the text and 8 after it.
    EXPECT_EQ(openWidth, 32 + m.horizontalAdvance(QStringLiteral("iiiiiiiiii")) + 8);
    EXPECT_EQ(ht, h.menu->ItemHeight() + 2);
    // 1 is the index of File but not an ID in this menu, so nothing is measured.
    EXPECT_FALSE(h.menu->MeasureMenuItem(1, w, ht));
}

TEST(PopMenu, PaintingUsesTheBarColourHighlightAndIconImages) {
    Host h;
    h.fileAndEdit();
    QList<QPixmap> images;
    for (int i = 0; i < 22; ++i) {
        QPixmap p(16, 16);
        // Each image has a colour of its own, so one pixel tells which was drawn: image 2 is (20,
        // 235, 100) and image 21 is (210, 45, 100). 22 images are the fewest that reach index 21.
        p.fill(QColor(10 * i, 255 - 10 * i, 100));
        images << p;
    }
    h.menu->SetImageList(images);
    const QImage bar = h.menu->PaintMenuItem(1, QSize(40, 20), 0);
    EXPECT_EQ(bar.pixelColor(1, 1), QColor(177, 186, 203));
    const QImage hot = h.menu->PaintMenuItem(1, QSize(40, 20), 0x40);
    const QColor highlight = MenuDrawing::ColorOfNumber(MenuDrawing::TranslateColor(qint32(0x8000000D)));
    // The state 0x40 draws the item highlighted: its border has the plain highlight colour, while
    // the inside, read at (36, 3), is that colour blended with white.
    EXPECT_EQ(hot.pixelColor(2, 1), highlight);
    EXPECT_EQ(hot.pixelColor(36, 3),
              MenuDrawing::ColorOfNumber(MenuDrawing::BlendColor(qint32(0x8000000D), 0xFFFFFF, 80)));

    // On an 8-bit display the selection is the checkerboard of white and the
    // button highlight, not the blended colour.
    MenuDrawing::SetDisplayDepthOverride(8);
    MenuDrawing::HighColourDisplay(true);
    const QImage dithered = h.menu->PaintMenuItem(1, QSize(40, 20), 0x40);
    const QColor light = MenuDrawing::ColorOfNumber(MenuDrawing::TranslateColor(qint32(0x80000014)));
    // Either colour is accepted at both points, as the place where the pattern starts is not fixed
    // here.
    for (const QPoint& at : {QPoint(36, 3), QPoint(37, 3)})
        EXPECT_TRUE(dithered.pixelColor(at) == QColor(Qt::white) || dithered.pixelColor(at) == light);
    // Back to the real display before the icons are drawn, and for the tests that follow.
    MenuDrawing::SetDisplayDepthOverride(std::nullopt);
    MenuDrawing::HighColourDisplay(true);

    // A disabled, unchecked item with icon 2 shows image 21; checked, image 2 greyed.
    h.menu->SetItemIcon(3, 2);
    h.menu->SetEnabled(3, false);
    const int hgt = 22;
    const QImage off = h.menu->PaintMenuItem(3, QSize(120, hgt), 0);
    // The icon's corner, with whole-number division: x = 1 + (21 - 16) / 2 + 2 = 5 and y = 1 + (22
    // - 16) / 2 = 4. Adding 8 to each lands in the middle of the 16 by 16 image.
    const int x = 1 + ((hgt - 2 + 1) - 16) / 2 + 2, y = 1 + ((hgt - 1 + 1) - 16) / 2;
    EXPECT_EQ(off.pixelColor(x + 8, y + 8), images[21].toImage().pixelColor(0, 0));
    h.menu->SetChecked(3, true);
    const QImage checked = h.menu->PaintMenuItem(3, QSize(120, hgt), 0);
    const QColor centre = checked.pixelColor(x + 6, y + 8);
    EXPECT_NE(centre, images[2].toImage().pixelColor(0, 0));
    EXPECT_NE(centre, images[21].toImage().pixelColor(0, 0));
    // Image 2 has red 20 and green 235, so equal values mean it was really turned grey.
    EXPECT_EQ(centre.red(), centre.green());  // grey
}

TEST(PopMenu, MenuMessagesBecomeEvents) {
    Host h;
    h.fileAndEdit();
    QSignalSpy exit(h.menu.get(), &PopMenu::MenuExit);
    QSignalSpy highlight(h.menu.get(), &PopMenu::ItemHighlight);
    QSignalSpy click(h.menu.get(), &PopMenu::Click);
    QSignalSpy init(h.menu.get(), &PopMenu::InitPopupMenu);
    QMenu* fileMenu = h.menu->hPopupMenu(1);
    QAction* open = fileMenu->actions().at(1);
    // The host's own handler runs before Click.
    QList<QString> order;
    QObject::connect(open, &QAction::triggered, [&] { order << "host"; });
    QObject::connect(h.menu.get(), &PopMenu::Click, [&] { order << "click"; });

    emit fileMenu->aboutToShow();
    // Opening the popup is reported once, with the index of the item that owns it.
    ASSERT_EQ(init.count(), 1);
    EXPECT_EQ(init[0][0].toInt(), 1);
    QAction* opener = h.window.menuBar()->actions().at(0);
    // Selecting the bar item that opens a submenu gives MenuExit and no highlight. The event is
    // sent to the window, since the extension listens there.
    MenuSelectEvent onOpener(fileMenu, opener);
    QApplication::sendEvent(&h.window, &onOpener);
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(highlight.count(), 0);
    h.menu->SetEnabled(4, false);
    emit fileMenu->hovered(open);
    ASSERT_EQ(highlight.count(), 1);
    // The first value is the index and the second says whether the item is enabled: a disabled
    // item still reports being highlighted.
    EXPECT_EQ(highlight[0], (QList<QVariant>{4, false, false}));
    // Qt ignores trigger() on a disabled action, so Open must be enabled again before it can be
    // chosen.
    h.menu->SetEnabled(4, true);
    open->trigger();
    // Click may come in a later event, so the queue is run before it is counted.
    QApplication::processEvents();
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click[0][0].toInt(), 4);
    // The host's handler was connected after the extension had made the item, and yet it comes
    // first. A host can therefore rely on its own work being done when Click arrives.
    EXPECT_EQ(order, (QList<QString>{"host", "click"}));
}
