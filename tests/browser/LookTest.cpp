// A compiled menu's looks, by computed style, and how they follow the real pointer.
#include "MenuTest.h"

using namespace BrowserTest;

class LookTest : public MenuTest {};

TEST_F(LookTest, SampleShowsItsLooksInBothModes) {
    for (bool standards : {false, true}) {
        SCOPED_TRACE(standards ? "standards mode" : "quirks mode");
        // A new Harness for each mode replaces the one SetUp made, so the console errors checked
        // at the end of a pass come from that mode alone.
        browser = std::make_unique<Harness>();
        Open(MenuSite::Body(QStringLiteral("sample.js")), QString(), {}, standards);
        EXPECT_EQ(Js(QStringLiteral("document.compatMode")).toString(),
                  standards ? QStringLiteral("CSS1Compat") : QStringLiteral("BackCompat"));
        // WaitShown also waits until no clip or transform is left on the group; a transform still
        // under way would shift the box that Rect compares exactly below.
        ASSERT_TRUE(WaitShown(0));
        // The entries are counted with the header, so the header is 0 and "Home", the first real
        // item, is 1.
        const QString home = ItemEl(0, 1), header = ItemEl(0, 0), group = GroupEl(0);
        EXPECT_EQ(Css(home, QStringLiteral("color")), QStringLiteral("rgb(0, 0, 0)"));
        EXPECT_EQ(Css(home, QStringLiteral("backgroundColor")), QStringLiteral("rgb(255, 255, 255)"));
        EXPECT_EQ(Css(home, QStringLiteral("fontSize")), QStringLiteral("14px"));
        EXPECT_EQ(Css(home, QStringLiteral("fontFamily")), QStringLiteral("sans-serif"));
        EXPECT_EQ(Css(header, QStringLiteral("color")), QStringLiteral("rgb(255, 255, 255)"));
        EXPECT_EQ(Css(header, QStringLiteral("backgroundColor")), QStringLiteral("rgb(0, 85, 229)"));
        EXPECT_EQ(Css(group, QStringLiteral("borderTopStyle")), QStringLiteral("outset"));
        EXPECT_EQ(Css(group, QStringLiteral("borderLeftWidth")), QStringLiteral("2px"));
        EXPECT_EQ(Css(group, QStringLiteral("borderBottomColor")), QStringLiteral("rgb(192, 192, 192)"));
        EXPECT_EQ(Rect(group).mid(0, 2), (QList<double>{10, 10}));
        // The margin of two spaces stays on both sides of the text.
        EXPECT_EQ(Js(home + QStringLiteral(".textContent")).toString(), QStringLiteral("  Home  "));
        // Compares the item's span with a bare "Home" measured in the same font on the same page:
        // the item must be wider, which shows that the margin spaces take up room and do not
        // collapse. The measuring span is removed before its width is returned.
        EXPECT_GT(Js(home + QStringLiteral(".querySelector('span').offsetWidth")).toInt(),
                  Js(QStringLiteral("(function(){var s=document.createElement('span');s.style.font='14px sans-serif';"
                                    "s.textContent='Home';document.body.appendChild(s);var w=s.offsetWidth;s.remove();return w;})()"))
                      .toInt());
        EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
    }
}

namespace {
// Looks are written as "text colour/background colour" in the browser's computed form, with a
// space after each comma. LookOf and WaitLook compare whole strings, so a different spelling of
// the same colour would not match.
const QString kWhiteOnBlue = QStringLiteral("rgb(255, 255, 255)/rgb(122, 150, 223)");
const QString kBlackOnWhite = QStringLiteral("rgb(0, 0, 0)/rgb(255, 255, 255)");
const QString kClickLook = QStringLiteral("rgb(255, 255, 0)/rgb(32, 48, 96)");
} // namespace

// Reads both colours of an element as one string, so that a half-changed look never passes for
// either the old or the new one.
class PointerLookTest : public MenuTest {
protected:
    QString LookOf(const QString& element) {
        return Css(element, QStringLiteral("color")) + QLatin1Char('/') + Css(element, QStringLiteral("backgroundColor"));
    }
    // Polls in the page, because the look changes some time after the input was sent. LookOf reads
    // it just once and serves for states already settled and for failure messages.
    bool WaitLook(const QString& element, const QString& look) {
        return WaitFor(QStringLiteral("getComputedStyle(%1).color+'/'+getComputedStyle(%1).backgroundColor=='%2'")
                           .arg(element, look));
    }
};

TEST_F(PointerLookTest, OverPressAndLeave) {
    struct Case { const char* name; bool ignoreThirdState; QString pressed; };
    for (const Case& c : {Case{"click look", false, kClickLook}, Case{"third state ignored", true, kWhiteOnBlue}}) {
        SCOPED_TRACE(c.name);
        QString body = MenuSite::Body(QStringLiteral("sample.js"));
        // With both edits a press must leave the Mouse Over look as it is. QString::replace does
        // not report a missing text: if neither string were in sample.js any more, this case would
        // run the same menu as the first and fail at the press.
        if (c.ignoreThirdState)
            body.replace(QStringLiteral("var orvOptimize=0;"), QStringLiteral("var orvOptimize=1;"))
                .replace(QStringLiteral("addItem(3,4,5,"), QStringLiteral("addItem(3,4,n,"));
        Open(body);
        ASSERT_TRUE(WaitShown(0));
        const QString home = ItemEl(0, 1);
        const QPoint at = browser->Center(home);
        // Parks the pointer away from the menu, so the normal look can be read at once and the
        // hover that follows is a real arrival.
        browser->MouseMove(QPoint(600, 500));
        EXPECT_EQ(LookOf(home), kBlackOnWhite);
        ASSERT_TRUE(HoverOn(home));
        EXPECT_TRUE(WaitLook(home, kWhiteOnBlue)) << LookOf(home).toStdString();
        browser->MousePress(at);
        EXPECT_TRUE(WaitLook(home, c.pressed)) << LookOf(home).toStdString();
        // The pointer has not moved since the press, so the item returns to the Mouse Over look;
        // only the move away below brings back the normal one.
        browser->MouseRelease(at);
        EXPECT_TRUE(WaitLook(home, kWhiteOnBlue)) << LookOf(home).toStdString();
        browser->MouseMove(QPoint(600, 500));
        EXPECT_TRUE(WaitLook(home, kBlackOnWhite)) << LookOf(home).toStdString();
    }
}

// "Appears - When": 0 opens the group when the pointer is over its item, 1 only on a click.
TEST_F(PointerLookTest, GroupOpensOnHoverOrOnlyOnClick) {
    for (int when : {0, 1}) {
        SCOPED_TRACE(when);
        Open(SetArgs(MenuSite::Body(QStringLiteral("sample.js")), QStringLiteral("var s1=it.addSubmenu("),
                     {{2, QString::number(when)}}));
        ASSERT_TRUE(WaitShown(0));
        const QPoint company = browser->Center(ItemEl(0, 2));
        browser->MouseMove(QPoint(600, 500));
        ASSERT_TRUE(HoverOn(ItemEl(0, 2)));
        if (when == 0) {
            EXPECT_TRUE(WaitShown(1));
            continue;
        }
        // That nothing opens cannot be waited for, so page time passes first. IsShown looks at
        // display alone, so a group only part way through opening would fail the check too.
        browser->PageTime(400);
        EXPECT_FALSE(IsShown(1));
        browser->Click(company);
        EXPECT_TRUE(WaitShown(1));
    }
}
