// Where the main group stands on the page: at a window corner, at a page
// element, drifting with the scroll, dragged by its header, or hidden until
// page code shows a group as a popup.
#include "MenuTest.h"

using namespace BrowserTest;

// Main edits the orvCreateMenu call of the sample menu by 1-based argument numbers. View measures
// against the window while the inherited Rect measures against the page, so the two differ by the
// scroll position.
class PositionTest : public MenuTest {
protected:
    QString Main(const QList<QPair<int, QString>>& args) {
        return SetArgs(MenuSite::Body(QStringLiteral("sample.js")), QStringLiteral("var s0=orvCreateMenu("), args);
    }
    // The group's box in the window (viewport) coordinates.
    QList<double> View(const QString& element) {
        QList<double> out;
        for (const QVariant& v : Js(QStringLiteral("(function(r){return [r.left,r.top,r.right,r.bottom];})(%1.getBoundingClientRect())")
                                        .arg(element)).toList())
            out << v.toDouble();
        return out;
    }
    double ClientWidth() { return Js(QStringLiteral("window.innerWidth")).toDouble(); }
    double ClientHeight() { return Js(QStringLiteral("window.innerHeight")).toDouble(); }
};

TEST_F(PositionTest, BottomRightCornerFollowsAResize) {
    Open(Main({{9, "2"}}));
    ASSERT_TRUE(WaitShown(0));
    auto r = View(GroupEl(0));
    // The menu keeps 10 pixels from the right and the bottom edge, the same distance it has from
    // the top left corner in the other tests.
    EXPECT_NEAR(r[2], ClientWidth() - 10, 0.5);
    EXPECT_NEAR(r[3], ClientHeight() - 10, 0.5);
    browser->Resize(QSize(620, 460));
    // The page handles the resize in its own time, so the new bottom edge is awaited before the
    // box is read again.
    EXPECT_TRUE(WaitFor(QStringLiteral("Math.abs(%1.getBoundingClientRect().bottom-(window.innerHeight-10))<0.5").arg(GroupEl(0))));
    r = View(GroupEl(0));
    EXPECT_NEAR(r[2], ClientWidth() - 10, 0.5);
}

// The offsets of this browser (library file 7: "orvSafOffset") move the
// main group; another browser's do not.
TEST_F(PositionTest, OffsetsOfThisBrowserOnly) {
    struct Case { QStringList header; double x, y; };
    // The menu stands at 10, 10 by default: offsets of 7 and -3 give 17 and 7, and the second case
    // must leave it at 10, 10.
    for (const Case& c : {Case{{QStringLiteral("orvSafOffsetX=7;"), QStringLiteral("orvSafOffsetY=-3;")}, 17, 7},
                          Case{{QStringLiteral("orvIEOffsetX=7;"), QStringLiteral("orvNS6OffsetY=9;")}, 10, 10}}) {
        SCOPED_TRACE(c.header.join(QLatin1Char(' ')).toStdString());
        Open(Main({}), QString(), c.header);
        ASSERT_TRUE(WaitShown(0));
        EXPECT_EQ(Rect(GroupEl(0)).mid(0, 2), (QList<double>{c.x, c.y}));
    }
}

// The corner orvRelativeCorner of the group on the chosen corner of the
// element "orvAnchor-menu", which comes later in the page, then the distances.
TEST_F(PositionTest, AtAPageElement) {
    // The last four fields are indexes into Rect's left, top, right, bottom. In the second case 2,
    // 3, 2, 1 compares the group's right and bottom edges with the element's right and top edges.
    struct Case { const char* name; QString elementCorner; QStringList header; int groupX, groupY, elementX, elementY; };
    const QString anchor = QStringLiteral(
        "<div style='height:150px'></div><span id='orvAnchor-menu' "
        "style='display:inline-block;margin-left:300px;width:60px;height:30px'>x</span>");
    for (const Case& c : {Case{"top-left on bottom-left", "3", {}, 0, 1, 0, 3},
                          Case{"bottom-right on top-right", "1", {QStringLiteral("orvRelativeCorner=2;")}, 2, 3, 2, 1}}) {
        SCOPED_TRACE(c.name);
        // The distances 5 and 7 are passed in two pairs of arguments, yet the checks below expect
        // them to count once.
        Open(Main({{9, c.elementCorner}, {10, "5"}, {11, "7"}, {21, "1"}, {23, "5"}, {24, "7"}}), anchor, c.header);
        ASSERT_TRUE(WaitShown(0));
        const auto g = Rect(GroupEl(0)), e = Rect(QStringLiteral("document.getElementById('orvAnchor-menu')"));
        EXPECT_NEAR(g[c.groupX], e[c.elementX] + 5, 0.5);
        EXPECT_NEAR(g[c.groupY], e[c.elementY] + 7, 0.5);
    }
}

TEST_F(PositionTest, DriftingMenuKeepsItsPlaceInTheWindow) {
    // Makes the page tall enough to scroll by 500 pixels.
    const QString tall = QStringLiteral("<div style='height:3000px;width:10px'></div>");
    for (const char* drift : {"1", "4", "0"}) {
        SCOPED_TRACE(drift);
        Open(Main({{8, drift}}), tall);
        ASSERT_TRUE(WaitShown(0));
        Js(QStringLiteral("window.scrollTo(0,500)"));
        if (QString::fromLatin1(drift) == QLatin1String("0")) {
            browser->PageTime(300);
            // The top stood at 10, and after scrolling by 500 it lies at 10 - 500 = -490 in the
            // window. The other drift values must bring it back to 10.
            EXPECT_NEAR(View(GroupEl(0))[1], -490, 0.5) << "a static menu scrolls with the page";
        } else {
            EXPECT_TRUE(WaitFor(QStringLiteral("Math.abs(%1.getBoundingClientRect().top-10)<0.5").arg(GroupEl(0))));
        }
    }
}

TEST_F(PositionTest, DraggingAMovableMenuByItsHeader) {
    QString body = Main({{7, "1"}});
    // The markers include the first argument, 1 here and 0 in the next call, because SetArgs needs
    // a marker that fits a single line.
    body = SetArgs(body, QStringLiteral("orvCreateCSS(1,2,1,'#FFFFFF','#0055E5'"), {{13, "4"}});
    body = SetArgs(body, QStringLiteral("orvCreateCSS(0,2,1,'#FFFFFF','#0055E5'"), {{13, "4"}});
    // This marker is a text inside the call, not its start; SetArgs finds the brackets from the
    // line as a whole.
    Open(SetArgs(body, QStringLiteral("Main Menu Group"), {{16, "1"}}));
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(Css(ItemEl(0, 0), QStringLiteral("cursor")), QStringLiteral("move"));
    const auto before = Rect(GroupEl(0));
    const QPoint from = browser->Center(ItemEl(0, 0));
    // Notes when the page has received the release. Scripts run one at a time, so the expression
    // that finds the flag set runs after the page's other handlers for that event, and the box
    // read next is the final one.
    Js(QStringLiteral("window.orvReleased=false;addEventListener('mouseup',function(){orvReleased=true;},true)"));
    browser->MouseMove(from);
    browser->MousePress(from);
    browser->MouseMoveSteps(from, from + QPoint(60, 40), 6);
    browser->MouseRelease(from + QPoint(60, 40));
    ASSERT_TRUE(WaitFor(QStringLiteral("orvReleased"))) << "the page never took the button's release";
    const auto after = Rect(GroupEl(0));
    EXPECT_NEAR(after[0], before[0] + 60, 0.5);
    EXPECT_NEAR(after[1], before[1] + 40, 0.5);
    // A dragged menu stays where it was put when the window changes size.
    browser->Resize(QSize(700, 500));
    EXPECT_NEAR(Rect(GroupEl(0))[0], before[0] + 60, 0.5);
}

TEST_F(PositionTest, PopupGroupShownByPageCode) {
    QString body = SetArgs(Main({{1, "1"}, {8, "0"}}), QStringLiteral("var s1=it.addSubmenu("), {{16, "2"}});
    Open(body, QStringLiteral("<div id='orvAnchor-menu-gr2' style='position:absolute;left:300px;top:200px;width:80px;height:30px'>x</div>"));
    // Gives a menu that wrongly opens by itself the time to do so before the checks.
    browser->PageTime(300);
    EXPECT_FALSE(IsShown(0));
    EXPECT_FALSE(IsShown(1));
    // Counts direct children of the body that have a width, are displayed and carry no id. The
    // test's own element has an id and so is left out.
    EXPECT_EQ(Js(QStringLiteral("Array.prototype.filter.call(document.body.children,function(e){"
                                "return e.getBoundingClientRect().width&&getComputedStyle(e).display!='none'&&e.id=='';}).length")).toInt(), 0)
        << "nothing of the menu shows";
    Js(QStringLiteral("orvShowGroup('menu-gr2',0,2,0,0)"));
    ASSERT_TRUE(WaitShown(1));
    EXPECT_FALSE(IsShown(0));
    const auto g = Rect(GroupEl(1));
    // The group's top left corner lands on the element's bottom right corner: 300 + 80 = 380 and
    // 200 + 30 = 230.
    EXPECT_NEAR(g[0], 380, 0.5);
    EXPECT_NEAR(g[1], 230, 0.5);
    // dispatchEvent returns only after the resize handlers have run, so the box can be compared at
    // once.
    Js(QStringLiteral("window.dispatchEvent(new Event('resize'))"));
    EXPECT_EQ(Rect(GroupEl(1)), g) << "it keeps its place";
    // Leaving the element closes it.
    browser->MouseMove(QPoint(340, 215));
    // The move before this one put the pointer inside the element, which spans 300 to 380 and 200
    // to 230; without it there would be nothing to leave.
    browser->MouseMove(QPoint(100, 500));
    EXPECT_TRUE(WaitHidden(1));
}
