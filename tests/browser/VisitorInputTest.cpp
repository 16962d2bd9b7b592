// The menu as visitors reach it without a mouse or with a finger: touch taps,
// the keyboard, the browser's own link handling (Ctrl and middle click), and
// the page coming back with Back.
#include "MenuTest.h"

#include "Waits.h"

#include <QTest>

using namespace BrowserTest;

namespace {

// Home (link), About (no link), Products (link, with the submenu of Tools and Parts).
constexpr int kHome = 0, kAbout = 1, kProducts = 2, kTools = 0;

} // namespace

class VisitorInputTest : public MenuTest {
protected:
    void OpenLinked() {
        for (const char* page : {"home", "products", "tools", "parts"})
            site.Write(QStringLiteral("%1.html").arg(QLatin1String(page)),
                       QStringLiteral("<html><head><title>%1</title></head><body>%1</body></html>").arg(QLatin1String(page)).toUtf8());
        Open(MenuSite::Body(QStringLiteral("linked.js")),
             QStringLiteral("<p style='margin-top:300px'><input id='after'></p>"), {}, true);
        ASSERT_TRUE(WaitShown(0));
        browser->ClearRecords();
    }
    // Taps the element and waits until the page has taken the touch in (a
    // second tap must never be sent for a first that is merely slow).
    bool TapOn(const QString& element) {
        Js(QStringLiteral("(function(e){e.orvTapIn=false;e.addEventListener('click',function(){e.orvTapIn=true;});})(%1)")
               .arg(element));
        browser->Tap(browser->Center(element));
        return WaitFor(element + QStringLiteral(".orvTapIn"));
    }
    QString Title() { return Js(QStringLiteral("document.title")).toString(); }
    QString Focused() { return QStringLiteral("document.activeElement"); }
    bool IsFocused(const QString& element) { return Js(QStringLiteral("document.activeElement===%1").arg(element)).toBool(); }
    QString Expanded() { return Js(ItemEl(0, kProducts) + QStringLiteral(".getAttribute('aria-expanded')")).toString(); }
    QUrl Page(const char* name) const { return QUrl::fromLocalFile(site.Path(QStringLiteral("%1.html").arg(QLatin1String(name)))); }
};

// Items with links are links, the others are not; a submenu's item says so.
TEST_F(VisitorInputTest, ItemsWithLinksAreLinks) {
    OpenLinked();
    EXPECT_EQ(Js(ItemEl(0, kHome) + QStringLiteral(".href")).toString(), Page("home").toString());
    EXPECT_EQ(Js(ItemEl(0, kHome) + QStringLiteral(".tagName")).toString(), QStringLiteral("A"));
    EXPECT_EQ(Js(ItemEl(0, kAbout) + QStringLiteral(".tagName")).toString(), QStringLiteral("DIV"));
    EXPECT_FALSE(Js(ItemEl(0, kAbout) + QStringLiteral(".hasAttribute('href')")).toBool());
    EXPECT_EQ(Js(ItemEl(0, kProducts) + QStringLiteral(".getAttribute('aria-haspopup')")).toString(), QStringLiteral("true"));
    EXPECT_EQ(Expanded(), QStringLiteral("false"));
    EXPECT_FALSE(Js(ItemEl(0, kHome) + QStringLiteral(".hasAttribute('aria-haspopup')")).toBool());
    // The link keeps the item's own colours, not the browser's link colour.
    EXPECT_EQ(Css(ItemEl(0, kHome), QStringLiteral("color")), QStringLiteral("rgb(0, 0, 0)"));
    EXPECT_EQ(Css(ItemEl(0, kHome), QStringLiteral("textDecorationLine")), QStringLiteral("none"));
}

// A finger cannot hover: the first tap on an item with a submenu and a link
// opens the submenu, the second follows the link; a tap elsewhere closes it.
// The mouse follows the link at the first click.
TEST_F(VisitorInputTest, FirstTapOpensTheSubmenuSecondFollowsTheLink) {
    OpenLinked();
    const QString products = ItemEl(0, kProducts);
    ASSERT_TRUE(TapOn(products));
    ASSERT_TRUE(WaitShown(1));
    EXPECT_EQ(Expanded(), QStringLiteral("true"));
    browser->PageTime(500);
    EXPECT_EQ(Title(), QStringLiteral("page"));
    EXPECT_TRUE(browser->Navigations().isEmpty());

    ASSERT_TRUE(TapOn(QStringLiteral("document.getElementById('after')")));
    EXPECT_TRUE(WaitHidden(1));
    EXPECT_EQ(Expanded(), QStringLiteral("false"));

    ASSERT_TRUE(TapOn(products));
    ASSERT_TRUE(WaitShown(1));
    browser->Settle(300);
    browser->Tap(browser->Center(products));
    EXPECT_TRUE(WaitFor(QStringLiteral("document.title=='products'")));

    OpenLinked();
    browser->MouseMove(QPoint(600, 500));
    ASSERT_TRUE(HoverOn(ItemEl(0, kProducts)));
    browser->Click(browser->Center(ItemEl(0, kProducts)));
    EXPECT_TRUE(WaitFor(QStringLiteral("document.title=='products'")));
}

// Tab reaches the first item from the page, goes into a submenu after its
// item, and leaves the menu after the submenu's last item, closing it;
// Enter follows the focused item's link.
TEST_F(VisitorInputTest, TabGoesThroughTheMenuAndEnterFollowsTheLink) {
    OpenLinked();
    browser->Click(QPoint(600, 500));   // the page has the focus
    browser->Key(Qt::Key_Tab);
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(0, kHome)));
    EXPECT_FALSE(IsShown(1));
    browser->Key(Qt::Key_Tab);   // About has no link: Products is next
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(0, kProducts)));
    ASSERT_TRUE(WaitShown(1));
    EXPECT_EQ(Expanded(), QStringLiteral("true"));
    browser->Key(Qt::Key_Tab);
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(1, kTools)));
    browser->Key(Qt::Key_Tab);
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(1, 1)));
    browser->Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(1, kTools)));
    // The focus leaving the menu otherwise (page code here) closes it as well.
    Js(QStringLiteral("document.getElementById('after').focus()"));
    EXPECT_TRUE(WaitHidden(1));
    browser->Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(0, kProducts)));
    browser->Key(Qt::Key_Tab);
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(1, kTools)));
    browser->Key(Qt::Key_Tab);
    browser->Key(Qt::Key_Tab);   // past the last item: the page's field, the submenu closed
    EXPECT_TRUE(WaitFor(Focused() + QStringLiteral(".id=='after'")));
    EXPECT_TRUE(WaitHidden(1));
    EXPECT_EQ(Expanded(), QStringLiteral("false"));

    browser->Key(Qt::Key_Tab, Qt::ShiftModifier);   // back into the menu at its last main item
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(0, kProducts)));
    ASSERT_TRUE(WaitShown(1));
    browser->Key(Qt::Key_Tab, Qt::ShiftModifier);   // to Home: the submenu closes
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(0, kHome)));
    EXPECT_TRUE(WaitHidden(1));
    browser->Key(Qt::Key_Tab);
    browser->Key(Qt::Key_Tab);
    ASSERT_TRUE(WaitFor(Focused() + QStringLiteral("===") + ItemEl(1, kTools)));
    browser->Key(Qt::Key_Return);
    EXPECT_TRUE(WaitFor(QStringLiteral("document.title=='tools'")));
    EXPECT_EQ(browser->Page()->url(), Page("tools"));
}

// Ctrl+click and a middle click leave the link to the browser: a new window,
// this page stays; the groups close.
TEST_F(VisitorInputTest, CtrlAndMiddleClickOpenTheLinkInANewWindow) {
    OpenLinked();
    browser->MouseMove(QPoint(600, 500));
    ASSERT_TRUE(HoverOn(ItemEl(0, kProducts)));
    ASSERT_TRUE(WaitShown(1));
    ASSERT_TRUE(HoverOn(ItemEl(1, kTools)));
    browser->Click(browser->Center(ItemEl(1, kTools)), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return browser->NewWindows().size() == 1; }, QStringLiteral("a new window")));
    EXPECT_EQ(browser->NewWindows()[0].Url, Page("tools"));
    EXPECT_TRUE(WaitHidden(1));

    browser->Click(browser->Center(ItemEl(0, kHome)), Qt::MiddleButton);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return browser->NewWindows().size() == 2; }, QStringLiteral("a second new window")));
    EXPECT_EQ(browser->NewWindows()[1].Url, Page("home"));
    browser->PageTime(300);
    EXPECT_EQ(Title(), QStringLiteral("page"));
}

// A followed link closes the groups, so that a page kept in the back-forward
// cache comes back closed; a page the cache gives back with a group open
// (from a hover) closes it. This engine keeps no pages in that cache: Back
// reloads the page, and the return from the cache is its "pageshow" event.
TEST_F(VisitorInputTest, BackShowsThePageWithEveryGroupClosed) {
    OpenLinked();
    // What the cache would keep: the groups open when the page is left.
    Js(QStringLiteral("addEventListener('pagehide',function(){sessionStorage.setItem('open',orvm[0].open.length);})"));
    browser->MouseMove(QPoint(600, 500));
    ASSERT_TRUE(HoverOn(ItemEl(0, kProducts)));
    ASSERT_TRUE(WaitShown(1));
    ASSERT_TRUE(HoverOn(ItemEl(1, kTools)));
    browser->Click(browser->Center(ItemEl(1, kTools)));
    ASSERT_TRUE(WaitFor(QStringLiteral("document.title=='tools'")));
    EXPECT_EQ(Js(QStringLiteral("sessionStorage.getItem('open')")).toString(), QStringLiteral("1"));
    browser->Page()->triggerAction(QWebEnginePage::Back);
    ASSERT_TRUE(WaitFor(QStringLiteral("document.title=='page'&&window.orvm&&orvm[0].built")));
    browser->PageTime(300);
    EXPECT_FALSE(IsShown(1));

    ASSERT_TRUE(WaitShown(0));
    browser->MouseMove(QPoint(600, 500));
    ASSERT_TRUE(HoverOn(ItemEl(0, kProducts)));
    ASSERT_TRUE(WaitShown(1));
    Js(QStringLiteral("dispatchEvent(new PageTransitionEvent('pageshow',{persisted:true}))"));
    EXPECT_TRUE(WaitHidden(1));
    EXPECT_EQ(Js(QStringLiteral("orvm[0].open.length")).toInt(), 1);
    EXPECT_EQ(Css(ItemEl(0, kProducts), QStringLiteral("color")), QStringLiteral("rgb(0, 0, 0)"));   // the normal look
}
