// Where groups open beside their items, and when they close.
#include "MenuTest.h"

#include <QElapsedTimer>

using namespace BrowserTest;

class PlacementTest : public MenuTest {
protected:
    QString Sample() { return MenuSite::Body(QStringLiteral("sample.js")); }
    // Hovers "Company" (the main group's third entry) and waits for its group.
    // On a busy machine a late leave of the first move can close the group again
    // right after it opened; hover once more then, as a user would.
    void OpenCompany() {
        ASSERT_TRUE(WaitShown(0));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < TestSupport::kWaitCeilingMs) {
            browser->MouseMove(QPoint(700, 550));
            if (!HoverOn(ItemEl(0, 2))) continue;
            if (!WaitShown(1)) continue;
            browser->PageTime(100);
            if (IsShown(1)) return;
        }
        FAIL() << "the group under Company did not stay open";
    }
};

// Side "Auto" with the offset -4 beside a vertical group: right of it,
// overlapping it by 4 pixels, its top on the item's top; left of it where
// the right edge leaves no room; side 2 always on the left.
TEST_F(PlacementTest, BesideAVerticalGroup) {
    struct Case { const char* name; QString corner; QString side; bool right; QStringList header; };
    for (const Case& c : {Case{"auto", "0", "0", true, {}}, Case{"auto at the right edge", "1", "0", false, {}},
                          Case{"left", "0", "2", false, {}}, Case{"right", "1", "1", true, {}},
                          Case{"auto, right to left", "5", "0", false, {QStringLiteral("orvRTLSupport=1;")}}}) {
        SCOPED_TRACE(c.name);
        QString body = SetArgs(Sample(), QStringLiteral("var s0=orvCreateMenu("), {{9, c.corner}});
        Open(SetArgs(body, QStringLiteral("var s1=it.addSubmenu("), {{7, c.side}}), QString(), c.header);
        OpenCompany();
        const auto main = Rect(GroupEl(0)), sub = Rect(GroupEl(1)), item = Rect(ItemEl(0, 2));
        if (c.right) EXPECT_NEAR(sub[0], main[2] - 4, 0.5);
        else EXPECT_NEAR(sub[2], main[0] + 4, 0.5);
        EXPECT_NEAR(sub[1], item[1], 0.5);
    }
}

TEST_F(PlacementTest, BelowAHorizontalGroup) {
    Open(SetArgs(Sample(), QStringLiteral("var s0=orvCreateMenu("), {{13, "1"}, {16, "0"}, {17, "1"}}));
    OpenCompany();
    const auto main = Rect(GroupEl(0)), sub = Rect(GroupEl(1)), item = Rect(ItemEl(0, 2));
    EXPECT_NEAR(main[1], Rect(ItemEl(0, 3))[1] - 2, 0.5) << "the items lie in a row";
    EXPECT_NEAR(sub[1], main[3] - 4, 0.5);
    EXPECT_NEAR(sub[0], item[0], 0.5);
}

TEST_F(PlacementTest, LeavingClosesGroupsUnlessSticky) {
    for (bool sticky : {false, true}) {
        SCOPED_TRACE(sticky ? "sticky" : "not sticky");
        Open(SetArgs(Sample(), QStringLiteral("var s0=orvCreateMenu("), {{12, sticky ? "1" : "0"}}));
        OpenCompany();
        browser->MouseMove(QPoint(700, 550));
        if (!sticky) {
            EXPECT_TRUE(WaitHidden(1));
            continue;
        }
        browser->PageTime(800);
        EXPECT_TRUE(IsShown(1));
        browser->Click(QPoint(700, 550));
        EXPECT_TRUE(WaitHidden(1));
    }
}
