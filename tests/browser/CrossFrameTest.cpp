// A cross-frame menu: the main group in frame "main", its groups built by
// the submenus file in frame "sub" and shown there beside the main item
// that opens them.
#include "MenuTest.h"

using namespace BrowserTest;

class CrossFrameTest : public MenuTest {
protected:
    // The main file of a cross-frame compile: the sample's main group and
    // items only, with the submenus frame named.
    static QString MainBody() {
        QStringList lines;
        for (const QString& line : MenuSite::Body(QStringLiteral("sample.js")).split(QLatin1Char('\n')))
            if (!line.contains(QStringLiteral("s1")))
                lines << (line.startsWith(QStringLiteral("var orvSubmenusFrame=")) ? QStringLiteral("var orvSubmenusFrame='sub';") : line);
        return lines.join(QLatin1Char('\n'));
    }
    // The frame set with the main file in frame "main", the submenus file in "sub".
    void OpenFrames(const QString& mainBody) {
        scope = QStringLiteral("frames['main'].");
        site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), mainBody));
        site.Write(QStringLiteral("menu_sub.js"), MenuSite::ComposeMenu(QStringLiteral("menu_sub"), MenuSite::Body(QStringLiteral("crossframe_sub.js"))));
        site.WritePage(QStringLiteral("left.html"), QStringLiteral("menu.js"));
        site.WritePage(QStringLiteral("right.html"), QStringLiteral("menu_sub.js"));
        const QString frames = site.Write(QStringLiteral("frames.html"),
            "<frameset cols=\"220,*\"><frame name=\"main\" src=\"left.html\"><frame name=\"sub\" src=\"right.html\"></frameset>");
        ASSERT_TRUE(browser->Load(frames));
        ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].orvm&&frames['main'].orvm[0].built&&frames['sub'].orvm&&frames['sub'].orvm[1].built"
                                           "&&document.readyState=='complete'")));
        ASSERT_TRUE(WaitShown(0));
    }
    QString SubGroup(int k) const { return QStringLiteral("frames['sub'].orvmenu_sub_%1.el").arg(k); }
    bool SubShown(int k) {
        return WaitFor(QStringLiteral("(function(e){var s=getComputedStyle(e);return s.display!='none'&&s.visibility=='visible'"
                                      "&&s.clipPath=='none'&&s.transform=='none';})(%1)").arg(SubGroup(k)));
    }
};

TEST_F(CrossFrameTest, MainItemsOpenTheirGroupsInTheSubmenusFrame) {
    OpenFrames(MainBody());
    EXPECT_FALSE(Js(QStringLiteral("!!%1&&getComputedStyle(%1).display!='none'").arg(SubGroup(3))).toBool()) << "hidden until asked for";

    // "Company" is the main group's third element (after the header and "Home").
    ASSERT_TRUE(HoverOn(ItemEl(0, 2)));
    ASSERT_TRUE(SubShown(3));
    const QRect item = browser->Box(ItemEl(0, 2)), group = browser->Box(SubGroup(3));
    const QRect frame = browser->Box(QStringLiteral("frames['sub'].document.documentElement"));
    EXPECT_EQ(group.left(), frame.left()) << "at the edge of the frame that faces the main frame";
    EXPECT_EQ(group.top(), item.top() + 5) << "beside its item, shifted by the frame offset";
    Js(QStringLiteral("frames['sub'].dispatchEvent(new Event('resize'))"));
    EXPECT_EQ(browser->Box(SubGroup(3)), group) << "it keeps its place when its frame changes";
    EXPECT_EQ(Css(QStringLiteral("frames['sub'].orvmenu_sub_3.items[0].el"), QStringLiteral("backgroundColor")),
              QStringLiteral("rgb(255, 255, 255)"));

    // "About" opens the other block, with its own style numbers.
    ASSERT_TRUE(HoverOn(ItemEl(0, 3)));
    ASSERT_TRUE(SubShown(4));
    EXPECT_TRUE(WaitFor(QStringLiteral("getComputedStyle(%1).display=='none'").arg(SubGroup(3))));
    EXPECT_EQ(Css(SubGroup(4), QStringLiteral("backgroundColor")), QStringLiteral("rgb(255, 238, 221)"));
    EXPECT_EQ(Css(QStringLiteral("frames['sub'].orvmenu_sub_4.items[0].el"), QStringLiteral("fontFamily")), QStringLiteral("serif"));

    // Into the group in the other frame it stays; leaving it closes it.
    ASSERT_TRUE(HoverOn(QStringLiteral("frames['sub'].orvmenu_sub_4.items[0].el")));
    browser->PageTime(500);
    EXPECT_EQ(Css(SubGroup(4), QStringLiteral("display")), QStringLiteral("flex"));
    // The main item's leaving can reach it after the pointer has entered the
    // group in the other frame; the group stays open all the same.
    Js(QStringLiteral("(function(e){e.dispatchEvent(new MouseEvent('mouseleave'));e.dispatchEvent(new MouseEvent('mouseenter'));})(%1)")
           .arg(SubGroup(4)));
    Js(Group(0) + QStringLiteral(".all()[3].out()"));
    browser->PageTime(500);
    EXPECT_EQ(Css(SubGroup(4), QStringLiteral("display")), QStringLiteral("flex")) << "a late leave of the main item";
    browser->MouseMove(QPoint(700, 550));
    EXPECT_TRUE(WaitFor(QStringLiteral("getComputedStyle(%1).display=='none'").arg(SubGroup(4))));
    EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
}

// A finger cannot hover: the first tap on a linked main item opens its group
// in the other frame, the second follows the link.
TEST_F(CrossFrameTest, FirstTapOnALinkedMainItemOpensItsGroup) {
    site.Write(QStringLiteral("company.html"), "<html><head><title>company</title></head><body></body></html>");
    OpenFrames(SetArgs(MainBody(), QStringLiteral("\"  Company  \""), {{12, QStringLiteral("\"company.html\"")}}));
    const QPoint company = browser->Center(ItemEl(0, 2));
    browser->Tap(company);
    ASSERT_TRUE(SubShown(3));
    browser->PageTime(500);
    EXPECT_EQ(Js(scope + QStringLiteral("document.title")).toString(), QStringLiteral("page"));
    browser->Tap(company);
    EXPECT_TRUE(WaitFor(scope + QStringLiteral("document.title=='company'")));
}
