// The twips arithmetic of the main window's frame, on the plain layout record.
#include "app/FrameLayout.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A first layout as the window does it: 15 twips per pixel, text under the
// buttons, the preview docked, "Spliter2" at its default.
FrameLayout FirstLayout(long scaleWidth = 13500, long scaleHeight = 9600, long spliter2 = 3750) {
    // OuterWidth is set to the same number as ScaleWidth, so the splitter limits in these tests
    // can be worked out from one width: 13500 gives an upper limit of 13500 - 1500 = 12000. The
    // toolbar gets its height before anything is placed under it, and the splitters come before
    // the areas and the preview pane. Keep that order when adding a step.
    FrameLayout l;
    l.ScaleWidth = scaleWidth;
    l.ScaleHeight = scaleHeight;
    l.OuterWidth = scaleWidth;
    l.PlaceFixedControls();
    l.ApplyToolbarHeightRule(1);
    l.PlaceUnderToolbar();
    l.PlaceInitialSplitters(spliter2);
    l.PlaceInitialAreas();
    l.ArrangePreviewPane();
    return l;
}

// ArrangeMainPanes takes x by reference: it goes in as the wanted splitter position and comes back
// as the one used. In a frame 13500 wide, 100 comes back as 1500.
long Arrange(FrameLayout& l) {
    long x = l.imgSplitter.Left;
    l.ArrangeMainPanes(x);
    return x;
}

} // namespace

// No other layout step is needed first, because the rule sets sizes and not positions. The toolbar
// is 120 higher than its buttons in both states: 945 + 120 = 1065 with text, 570 + 120 = 690
// without.
TEST(FrameLayout, ToolbarHeightFollowsButtonText) {
    FrameLayout l;
    l.ApplyToolbarHeightRule(1);
    EXPECT_EQ(l.ButtonBar[0].Height, 945);
    EXPECT_EQ(l.ButtonBar[16].Height, 945);
    EXPECT_EQ(l.ButtonBar[14].Width, 585);  // widths never change
    EXPECT_EQ(l.newToolBar.Height, 1065);
    // Applied to a record that already has the tall sizes, the rule still gives 570 and 690, so it
    // sets heights outright and does not subtract from the current ones.
    l.ApplyToolbarHeightRule(0);
    EXPECT_EQ(l.ButtonBar[5].Height, 570);
    EXPECT_EQ(l.Image1.Height, 690);
    EXPECT_EQ(l.newToolBar.Height, 690);
}

TEST(FrameLayout, SwitchingButtonTextMovesTabsAndWorkAreasBy375) {
    FrameLayout l = FirstLayout();
    // Copies of the tops from before the switch. The expected 375 is the change in toolbar height,
    // 1065 - 690, and the way back must end on the same top with no drift.
    const long tab = l.TabStrip1.Top, menu = l.MenuStructureFrame.Top, style = l.StyleEditorFrame.Top;
    l.ResizeToolbar(0);
    EXPECT_EQ(tab - l.TabStrip1.Top, 375);
    EXPECT_EQ(menu - l.MenuStructureFrame.Top, 375);
    EXPECT_EQ(style - l.StyleEditorFrame.Top, 375);
    l.ResizeToolbar(1);
    EXPECT_EQ(l.TabStrip1.Top, tab);
}

TEST(FrameLayout, FirstStartPreviewSplitterLiesThreeFifthsDownWithinItsLimits) {
    const struct {
        long scaleHeight, expected;
    } cases[] = {
        {9600, (9600 - 1185 - 60 - 480) * 3 / 5},  // the default window
        {14000, (14000 - 1185 - 60 - 480) * 3 / 5},
        {5000, 2400},  // too low for both limits: the grid's wins
        {7200, 7200 - 1185 - 60 - 480 - 2400 - 105},  // the preview keeps its 2400
    };
    // What is left under the fixed parts is scaleHeight - 1725. For 9600 that is 7875, and three
    // fifths give 4725. For 7200 it is 5475: three fifths would be 3285, but the preview's 2400
    // and the splitter's 105 cap it at 2970. For 5000 the cap is 770, below the grid's 2400, and
    // 2400 is the result.
    for (const auto& c : cases) {
        FrameLayout l;
        l.ScaleHeight = c.scaleHeight;
        l.PlaceFixedControls();
        l.ApplyToolbarHeightRule(1);
        l.PlaceUnderToolbar();
        EXPECT_EQ(l.DefaultPreviewSplitterTop(), c.expected) << c.scaleHeight;
    }
}

// The stored position has a floor but is otherwise taken as it is: 1234 becomes 2400, while 4000
// stays. The grid then gets 4000 - 1350 - 105 = 2545, the 1350 being the help pane's height.
TEST(FrameLayout, StoredPreviewSplitterBelow2400StartsAt2400) {
    EXPECT_EQ(FirstLayout(13500, 9600, 1234).imgSplitter2.Top, 2400);
    FrameLayout l;
    l.ScaleHeight = 9600;
    l.PlaceFixedControls();
    l.ApplyToolbarHeightRule(1);
    l.PlaceUnderToolbar();
    l.PlaceInitialSplitters(4000);
    EXPECT_EQ(l.imgSplitter2.Top, 4000);
    EXPECT_EQ(l.prctlMenu.Height, 4000 - 1350 - 105);
}

TEST(FrameLayout, DockedPreviewSitsOnTheFrameBottomUnderGridAndHelp) {
    FrameLayout l = FirstLayout();
    Arrange(l);
    // The right column is worked out from the frame's bottom upwards. With a preview 2400 high,
    // its top is H - 2400, the splitter's top H - 2585 and the grid's height H - 4040. The help
    // pane then starts at H - 3990 and ends at H - 2640, 55 above the splitter.
    const long H = l.MenuStructureFrame.Height;
    EXPECT_EQ(l.orvBrowser1.Top + l.orvBrowser1.Height, H);
    EXPECT_EQ(l.imgSplitter2.Top, l.orvBrowser1.Top - 105 - 80);
    EXPECT_EQ(l.prctlMenu.Height, l.imgSplitter2.Top - 1350 - 105);
    EXPECT_EQ(l.orvHelpTips[0].Top, l.prctlMenu.Height + 50);
    EXPECT_EQ(l.prctlItem.Height, l.prctlMenu.Height);
    EXPECT_EQ(l.orvBrowser1.Width, l.prctlItem.Width - 45);
    EXPECT_TRUE(l.imgSplitter2.Visible);
    EXPECT_TRUE(l.orvBrowser1.Visible);
}

// How each pane state shapes the right column, one case per row.
TEST(FrameLayout, PaneStatesTable) {
    // `before` changes a finished first layout, then the panes are arranged once more, and `check`
    // reads the result. A new pane state needs just one more row.
    struct Case {
        const char* name;
        std::function<void(FrameLayout&)> before;
        std::function<void(const FrameLayout&)> check;
    };
    const Case cases[] = {
        {"docked preview 1000 high grows to 2400",
         [](FrameLayout& l) { l.orvBrowser1.Height = 1000; },
         [](const FrameLayout& l) {
             // The minimum of 2400 is enforced upwards: the bottom edge stays on the frame and the
             // top moves.
             EXPECT_EQ(l.orvBrowser1.Height, 2400);
             EXPECT_EQ(l.orvBrowser1.Top, l.MenuStructureFrame.Height - 2400);
         }},
        {"preview of height 0 is hidden and the grid grows by 270",
         [](FrameLayout& l) { l.orvBrowser1.HideWithZeroHeight(); },
         [](const FrameLayout& l) {
             // A hidden preview counts as 0 high, so the splitter's formula still holds with the
             // preview's top at H. The grid comes to H - 185 - 1455 + 270 = H - 1370.
             EXPECT_FALSE(l.orvBrowser1.Visible);
             EXPECT_FALSE(l.imgSplitter2.Visible);
             EXPECT_EQ(l.imgSplitter2.Top, l.MenuStructureFrame.Height - 105 - 80);
             EXPECT_EQ(l.prctlMenu.Height, l.imgSplitter2.Top - 1350 - 105 + 270);
         }},
        {"preview minimised to its title keeps that height, splitter hidden",
         [](FrameLayout& l) { l.orvBrowser1.Height = l.BrowserTitleHeight; },
         [](const FrameLayout& l) {
             // The title's height is exempt from the minimum that turns 1000 into 2400. Without
             // the exemption a minimised preview would spring open at the next layout.
             EXPECT_EQ(l.orvBrowser1.Height, l.BrowserTitleHeight);
             EXPECT_TRUE(l.orvBrowser1.Visible);
             EXPECT_FALSE(l.imgSplitter2.Visible);
         }},
        {"hidden help pane gives the grid 90 more",
         [](FrameLayout& l) { l.orvHelpTips[0].HideWithZeroHeight(); },
         [](const FrameLayout& l) { EXPECT_EQ(l.prctlMenu.Height, l.imgSplitter2.Top - 0 - 105 + 90); }},
        {"preview not docked: preview and splitter hidden, grid down to the tree's bottom less help and 30",
         [](FrameLayout& l) { l.PreviewDocked = false; },
         [](const FrameLayout& l) {
             // With no docked preview the grid is measured from the tree's bottom edge and no
             // longer from the splitter, whose position then has no say in it.
             EXPECT_FALSE(l.orvBrowser1.Visible);
             EXPECT_FALSE(l.imgSplitter2.Visible);
             EXPECT_EQ(l.prctlMenu.Height, l.tvTreeView.Top + l.tvTreeView.Height - 1350 - 30);
         }},
        {"not docked, help hidden: the grid ends 60 below the tree's bottom",
         [](FrameLayout& l) {
             l.PreviewDocked = false;
             l.orvHelpTips[0].HideWithZeroHeight();
         },
         [](const FrameLayout& l) {
             EXPECT_EQ(l.prctlMenu.Top + l.prctlMenu.Height, l.tvTreeView.Top + l.tvTreeView.Height + 60);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh layout for each row, so that one row's hidden or resized panes can't leak into
        // the next.
        FrameLayout l = FirstLayout();
        c.before(l);
        Arrange(l);
        c.check(l);
    }
}

TEST(FrameLayout, VerticalSplitterClamps) {
    struct Case {
        long outer, x, expected;
    };
    // The lower limit of 1500 is applied first and the upper limit, outer - 1500, after it. In a
    // frame 2800 wide the upper limit is 1300, so 100 goes to 1500 and then to 1300: when the two
    // cross, the upper one wins.
    const Case cases[] = {{13500, 2310, 2310}, {13500, 100, 1500}, {13500, 13000, 12000},
                          {2800, 100, 1300},   {2800, 2310, 1300}};
    for (const Case& c : cases) {
        // Both numbers in one trace value, as in 1350002310 for 13500 and 2310. The product has to
        // fit a long, which is 32 bits wide on some platforms, so an outer width above 21474 would
        // overflow there.
        SCOPED_TRACE(c.outer * 100000 + c.x);
        FrameLayout l = FirstLayout(c.outer);
        l.imgSplitter.Left = c.x;
        EXPECT_EQ(Arrange(l), c.expected);
        // The limited position goes into the record as well as back to the caller, so the two
        // can't disagree.
        EXPECT_EQ(l.imgSplitter.Left, c.expected);
    }
}

TEST(FrameLayout, NegativeSizesAreSkipped) {
    // Too small on purpose: 1200 - 1185 - 60 - 480 is -525, and the splitter's upper limit is 1500
    // - 1500 = 0. A size that comes out negative is not stored, and the box keeps the one it had.
    FrameLayout l = FirstLayout(1500, 1200);
    const long gridWidth = l.prctlMenu.Width;
    Arrange(l);
    EXPECT_GE(l.prctlMenu.Width, 0);
    EXPECT_GE(l.MenuStructureFrame.Height, 0);
    EXPECT_GE(l.tvTreeView.Height, 0);
    EXPECT_EQ(l.prctlMenu.Width, gridWidth);  // a negative width leaves the previous one
}

TEST(FrameLayout, DragLimits) {
    FrameLayout l = FirstLayout();
    // The preview's upper drag limit is taken from the menu frame's height, so the panes are
    // arranged before the limits are asked for.
    Arrange(l);
    EXPECT_EQ(l.ClampDrag(Splitter::Vertical, -300), 1500);
    EXPECT_EQ(l.ClampDrag(Splitter::Vertical, 99999), 13500 - 1500);
    EXPECT_EQ(l.ClampDrag(Splitter::Preview, 0), 2400);
    EXPECT_EQ(l.ClampDrag(Splitter::Preview, 99999), l.MenuStructureFrame.Height - 2400 - 105);
    // Narrower than 3000: left of 1500 goes to 1500, everything else to the upper limit.
    l.OuterWidth = 2800;
    // Dragging treats a narrow window differently from arranging: at 2800 wide, 1000 is answered
    // with 1500 here, where ArrangeMainPanes would end at 1300.
    EXPECT_EQ(l.ClampDrag(Splitter::Vertical, 1000), 1500);
    EXPECT_EQ(l.ClampDrag(Splitter::Vertical, 1600), 1300);
}

namespace {
// The style tab after a first layout, with the lower frame's panes as given.
FrameLayout StyleTab(bool browser, bool help, long scaleHeight = 9600) {
    FrameLayout l = FirstLayout(13500, scaleHeight);
    l.StyleEditorFrame.Visible = true;
    l.WebFrame1.Visible = true;
    l.StyleBroswer1.Visible = browser;
    l.StyleBroswer2.Visible = false;
    l.orvHelpTips[1].Visible = help;
    l.imgWebSplitter.Left = 6000;
    // The user gave the lower frame room to give back.
    l.WebFrame1.Top = 5000;
    // For the default 9600 this is 4480. The 120 left over is the margin of 8 pixels that the
    // arranged frame keeps to the window's bottom.
    l.WebFrame1.SetHeight(scaleHeight - 5000 - 120);
    l.ArrangeStylePreviewPane();
    return l;
}
} // namespace

TEST(FrameLayout, StylePaneKeepsTheLowerFrameAndTheSplitterLimits) {
    // The splitter lies in a gap of 16 pixels, 4 of them between the editor and its top. A lower
    // frame starting at 5000 means an editor ending at 4760 and a splitter at 4820.
    FrameLayout l = StyleTab(true, true);
    const long py = l.TwipsPerPixelY;
    const long lower = l.WebFrame1.Height;
    EXPECT_TRUE(l.imgStyleSplitter2.Visible);
    EXPECT_EQ(l.StyleEditorFrame.Height, l.imgStyleSplitter2.Top - l.StyleEditorFrame.Top - 4 * py);
    EXPECT_EQ(l.WebFrame1.Top, l.StyleEditorFrame.Top + l.StyleEditorFrame.Height + 16 * py);
    EXPECT_EQ(l.WebFrame1.Top + l.WebFrame1.Height, l.ScaleHeight - 8 * py);
    EXPECT_EQ(l.StyleEditorFrame.Width, l.MenuStructureFrame.Width);
    EXPECT_EQ(l.imgStyleSplitter2.Width, l.StyleEditorFrame.Width - 4 * l.TwipsPerPixelX);

    // A taller window gives the extra height to the style editor.
    const long editor = l.StyleEditorFrame.Height;
    l.ScaleHeight += 300;
    l.ArrangeStylePreviewPane();
    EXPECT_EQ(l.WebFrame1.Height, lower);
    EXPECT_EQ(l.StyleEditorFrame.Height, editor + 300);
    // StyleBroswer2 is hidden in this setup and still follows the height, so it fits as soon as it
    // is brought to the front.
    for (TwipBox* b : {&l.StyleBroswer1, &l.StyleBroswer2, &l.orvHelpTips[1], &l.imgWebSplitter})
        EXPECT_EQ(b->Height, l.WebFrame1.Height);

    // A window too low for both keeps the splitter at 3000.
    l.ScaleHeight = 4000;
    l.ArrangeStylePreviewPane();
    EXPECT_EQ(l.imgStyleSplitter2.Top, 3000);
}

TEST(FrameLayout, StylePaneWithoutPreviewsOrHelpHidesTheSplitter) {
    FrameLayout l = StyleTab(false, false);
    const long py = l.TwipsPerPixelY;
    EXPECT_FALSE(l.imgStyleSplitter2.Visible);
    // 9600 - 90 = 9510 for the hidden splitter and 9600 - 150 = 9450 for the editor's bottom: the
    // usual 4 pixels stay between them although nothing is shown below.
    EXPECT_EQ(l.imgStyleSplitter2.Top, l.ScaleHeight - 6 * py);
    EXPECT_EQ(l.StyleEditorFrame.Top + l.StyleEditorFrame.Height, l.ScaleHeight - 10 * py);

    // On the menu tab the splitter's visibility is the tab switch's to decide.
    FrameLayout menu = FirstLayout();
    // The same hidden panes, but with the style editor's frame not shown. The splitter must then
    // keep its place too, which the last check proves by ruling out 9510.
    menu.StyleBroswer1.Visible = menu.StyleBroswer2.Visible = menu.orvHelpTips[1].Visible = false;
    menu.imgStyleSplitter2.Visible = false;
    menu.ArrangeStylePreviewPane();
    EXPECT_FALSE(menu.imgStyleSplitter2.Visible);
    EXPECT_NE(menu.imgStyleSplitter2.Top, menu.ScaleHeight - 6 * py);
}

TEST(FrameLayout, StylePreviewsAndHelpShareTheLowerFrame) {
    const long px = 15;
    // With the splitter at 6000 the previews are 5940 wide and the help pane starts at 6160.
    FrameLayout both = StyleTab(true, true);
    EXPECT_EQ(both.StyleBroswer1.Width, both.imgWebSplitter.Left - 4 * px);
    EXPECT_EQ(both.StyleBroswer2.Width, both.StyleBroswer1.Width);
    EXPECT_EQ(both.orvHelpTips[1].Left, both.imgWebSplitter.Left + 4 * px + 100);
    EXPECT_EQ(both.orvHelpTips[1].Width, both.WebFrame1.Width - both.orvHelpTips[1].Left - 3 * px);

    FrameLayout noHelp = StyleTab(true, false);
    EXPECT_EQ(noHelp.StyleBroswer1.Width, noHelp.StyleEditorFrame.Width);
    // A hidden help pane is parked 100 beyond the frame's right edge, and the preview gets the
    // editor's full width.
    EXPECT_EQ(noHelp.orvHelpTips[1].Left, noHelp.WebFrame1.Width + 100);

    FrameLayout noBrowser = StyleTab(false, true);
    EXPECT_EQ(noBrowser.orvHelpTips[1].Left, 0);
    EXPECT_EQ(noBrowser.orvHelpTips[1].Width, noBrowser.WebFrame1.Width - 3 * px);
}

TEST(FrameLayout, WebSplitterStays2500FromTheFrameSides) {
    const struct {
        long left, frame, expected;
    } cases[] = {{1000, 6000, 2500}, {5000, 6000, 3500}, {3000, 6000, 3000}, {3000, 4000, 1500}};
    for (const auto& c : cases) {
        FrameLayout l = StyleTab(true, true);
        // The lower frame takes its width from the menu frame, so that is the one to change, and
        // the panes must be arranged again since StyleTab did so at the old width. In a frame 4000
        // wide the right limit is 4000 - 2500 = 1500, which wins over the left limit of 2500.
        l.MenuStructureFrame.Width = c.frame;
        l.imgWebSplitter.Left = c.left;
        l.ArrangeStylePreviewPane();
        EXPECT_EQ(l.WebFrame1.Width, c.frame);
        EXPECT_EQ(l.imgWebSplitter.Left, c.expected) << c.left << " in " << c.frame;
    }
}
