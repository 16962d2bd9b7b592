// A compiled menu's looks, by computed style, and how they follow the real pointer.
#include "MenuTest.h"

using namespace BrowserTest;

class LookTest : public MenuTest {};

TEST_F(LookTest, SampleShowsItsLooksInBothModes) {
    for (bool standards : {false, true}) {
        SCOPED_TRACE(standards ? "standards mode" : "quirks mode");
        browser = std::make_unique<Harness>();
        Open(MenuSite::Body(QStringLiteral("sample.js")), QString(), {}, standards);
        EXPECT_EQ(Js(QStringLiteral("document.compatMode")).toString(),
                  standards ? QStringLiteral("CSS1Compat") : QStringLiteral("BackCompat"));
        ASSERT_TRUE(WaitShown(0));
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
        EXPECT_GT(Js(home + QStringLiteral(".querySelector('span').offsetWidth")).toInt(),
                  Js(QStringLiteral("(function(){var s=document.createElement('span');s.style.font='14px sans-serif';"
                                    "s.textContent='Home';document.body.appendChild(s);var w=s.offsetWidth;s.remove();return w;})()"))
                      .toInt());
        EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
    }
}
