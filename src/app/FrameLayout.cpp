/*
 * Turns the inner window size, the toolbar state and the splitter positions into rectangles for
 * the main window's controls. The first layout goes from the toolbar height through the rows below
 * it and the splitters to the work areas, each step reading what earlier ones stored. Later
 * changes run through ArrangeMainPanes, which ends in ArrangeStylePreviewPane. Both derive their
 * horizontal splitters from pane heights, so a moved splitter must first become a height, as
 * ArrangePreviewPane does for the docked preview. The drag limits at the end repeat the minimums
 * of these methods.
 */
#include "app/FrameLayout.h"

#include "base/Conversions.h"

#include <QtGlobal>

// These sizes are inputs, not just defaults: the arranging methods subtract the splitter and help
// heights and read the heights of orvBrowser1 and WebFrame1 before they assign new ones.
FrameLayout::FrameLayout() {
    // Design facts of the form.
    for (auto& b : ButtonBar) b.Width = b.Height = 570;
    ButtonBar[14].Width = 585;
    ButtonBar[16].Width = 150;
    imgSplitter.Left = 2310;
    imgSplitter.Width = 105;
    imgSplitter2.Height = 105;
    imgSplitter2.Top = 5520;
    picSplitter2.Top = 5520;
    picSplitter2.Height = 105;
    picSplitter.Width = 105;
    picSplitter.Visible = picSplitter2.Visible = false;
    imgStyleSplitter2.Height = 120;
    picStyleSplitter1.Height = 120;
    picStyleSplitter1.Visible = false;
    imgWebSplitter.Width = 105;
    picWebSplitter.Width = 105;
    picWebSplitter.Visible = false;
    lblMenuTitle.Height = 195;
    orvHelpTips[0].Height = 1350;
    orvHelpTips[1].Width = 3000;
    orvHelpTips[1].Visible = false;
    orvBrowser1.Height = 3000;
    StyleEditorFrame.Visible = false;
    WebFrame1.Visible = false;
    imgStyleSplitter2.Visible = false;
    StyleBroswer2.Visible = false;
    WebFrame1.Height = 3000;
}

// Only the value 1 adds the text row. With 15 twips per pixel, a 570 wide button becomes 570 + 375
// = 945 high and the strip 945 + 120 = 1065; otherwise they are 570 and 690.
void FrameLayout::ApplyToolbarHeightRule(int showButtonText) {
    const long w = ButtonBar[0].Width;
    const long p = TwipsPerPixelX;
    const long buttonHeight = showButtonText == 1 ? w + 25 * p : w;
    for (auto& b : ButtonBar) b.SetHeight(buttonHeight);
    Image1.SetHeight(ButtonBar[0].Height + 8 * p);
    newToolBar.SetHeight(Image1.Height);
}

void FrameLayout::PlaceFixedControls() {
    newToolBar.Top = 60;
    newToolBar.Left = 60;
    TabStrip1.Left = 60;
    imgStyleSplitter2.Left = 150;
    MenuStructureFrame.Left = 150;
    WebFrame1.Left = MenuStructureFrame.Left;
    lblMenuTitle.Top = 0;
    prctlMenu.Top = prctlSubmenu.Top = prctlItem.Top = 0;
    StyleBroswer1.Left = StyleBroswer1.Top = 0;
    StyleBroswer2.Left = StyleBroswer2.Top = 0;
    orvHelpTips[1].Top = 0;
}

// Needs the toolbar's height and its fixed position. A 690 high toolbar at 60, 60 puts the tab
// strip at 60 + 690 + 60 = 810 and the frames at 1210.
void FrameLayout::PlaceUnderToolbar() {
    TabStrip1.Top = newToolBar.Top + newToolBar.Height + newToolBar.Left;
    MenuStructureFrame.Top = TabStrip1.Top + 400;
    StyleEditorFrame.Top = MenuStructureFrame.Top;
    StyleEditorFrame.Left = MenuStructureFrame.Left;
}

void FrameLayout::PlaceInitialSplitters(long spliter2) {
    // Two thirds of the room under the menu frame's top, halves to even.
    const long twoThirds = static_cast<long>(Conv::RoundHalfEven(2.0 * (ScaleHeight - MenuStructureFrame.Top))) / 3;
    // The division by 3 cuts off the fraction. With an inner height of 9000 and the frame at 1210,
    // 15580 / 3 gives 5193, so the splitter lands at 1210 + 5193 + 120 = 6523.
    imgStyleSplitter2.Top = MenuStructureFrame.Top + twoThirds + imgStyleSplitter2.Height;
    StyleEditorFrame.SetHeight(imgStyleSplitter2.Top - StyleEditorFrame.Top - TwipsPerPixelY);
    imgSplitter2.Top = spliter2 < 2400 ? 2400 : spliter2;
    prctlMenu.SetHeight(imgSplitter2.Top - orvHelpTips[0].Height - imgSplitter2.Height);
}

long FrameLayout::DefaultPreviewSplitterTop() const {
    // The frame's height as PlaceInitialAreas gives it.
    const long frame = ScaleHeight - TabStrip1.Top - newToolBar.Left - 480;
    // For a frame height of 7650 this is 4590, below the highest position of 5145, so it stands.
    // In a low window the highest position can fall under 2400; qMax then lifts it, because qBound
    // needs a maximum no smaller than its minimum.
    const long top = frame * 3 / 5;
    const long highest = frame - 2400 - imgSplitter2.Height;
    return qBound(LowerLimit(Splitter::Preview), top, qMax(highest, LowerLimit(Splitter::Preview)));
}

// Runs after the splitters are placed, since the lower style frame and the preview hang from their
// tops. The web splitter starts near the right edge, and ArrangeStylePreviewPane later pulls it
// back within its limit.
void FrameLayout::PlaceInitialAreas() {
    WebFrame1.Top = imgStyleSplitter2.Top + imgStyleSplitter2.Height + TwipsPerPixelY;
    WebFrame1.SetHeight(ScaleHeight - WebFrame1.Top - 120);
    TabStrip1.SetHeight(ScaleHeight - TabStrip1.Top - newToolBar.Left);
    MenuStructureFrame.SetHeight(TabStrip1.Height - 480);
    orvBrowser1.Top = imgSplitter2.Top + imgSplitter2.Height + 80;
    orvBrowser1.SetHeight(MenuStructureFrame.Height - orvBrowser1.Top);
    imgWebSplitter.Top = 0;
    imgWebSplitter.Left = ScaleWidth - 100;
}

// The splitters keep their tops here; the rows above and the frame heights are what move with the
// toolbar.
void FrameLayout::ResizeToolbar(int showButtonText) {
    ApplyToolbarHeightRule(showButtonText);
    PlaceUnderToolbar();
    prctlMenu.SetHeight(imgSplitter2.Top - orvHelpTips[0].Height - imgSplitter2.Height);
    WebFrame1.Top = imgStyleSplitter2.Height + imgStyleSplitter2.Top + TwipsPerPixelY;
    WebFrame1.SetHeight(ScaleHeight - WebFrame1.Top - 120);
    TabStrip1.SetHeight(ScaleHeight - TabStrip1.Top - newToolBar.Left);
    MenuStructureFrame.SetHeight(TabStrip1.Height - 480);
    imgWebSplitter.Top = 0;
}

void FrameLayout::ArrangeMainPanes(long& X) {
    const long px = TwipsPerPixelX;
    const long py = TwipsPerPixelY;
    // Clamp; with a window narrower than 3000 the second clamp wins.
    if (X < 1500) X = 1500;
    // A window 2800 wide, for example, turns an X of 1000 into 1500 and then into 1300.
    if (X > OuterWidth - 1500) X = OuterWidth - 1500;

    // Strips and columns.
    newToolBar.SetWidth(ScaleWidth - 2 * newToolBar.Left);
    TabStrip1.SetWidth(newToolBar.Width);
    MenuStructureFrame.SetWidth(TabStrip1.Width - MenuStructureFrame.Left);
    tvTreeView.SetWidth(X - 120);
    imgSplitter.Left = X;
    prctlMenu.Left = X + imgSplitter.Width + 20;
    // The grid starts at X + 125 and is X + 135 narrower than the frame, so its right edge stays
    // 10 short of the frame's.
    prctlMenu.SetWidth(MenuStructureFrame.Width - imgSplitter.Left - imgSplitter.Width - 30);
    prctlSubmenu.Left = prctlItem.Left = prctlMenu.Left;
    prctlSubmenu.SetWidth(prctlMenu.Width);
    prctlItem.SetWidth(prctlMenu.Width);
    lblMenuTitle.SetWidth(tvTreeView.Width);
    orvBrowser1.SetWidth(prctlItem.Width - 45);
    orvBrowser1.Left = prctlItem.Left + px;
    orvHelpTips[0].SetWidth(prctlMenu.Width - 50);
    orvHelpTips[0].Left = prctlMenu.Left + px;

    // Tree rows.
    tvTreeView.Top = lblMenuTitle.Height + py + 120;
    tvTreeView.Left = px;
    lblMenuTitle.Left = tvTreeView.Left;
    TabStrip1.SetHeight(ScaleHeight - TabStrip1.Top - newToolBar.Left);
    MenuStructureFrame.SetHeight(TabStrip1.Height - 480);
    const long H = MenuStructureFrame.Height;
    const long s = imgSplitter2.Height;
    tvTreeView.SetHeight(H - lblMenuTitle.Height - 150);

    // The splitter follows the preview's height, so a resize changes the grid.
    imgSplitter2.Top = H - orvBrowser1.Height - s - 80;
    // This minimum gives way to the preview's own. With H 4500 and a 3000 high preview, the
    // splitter goes from 1315 to 2400 and the preview shrinks to 1915; the next steps raise it to
    // 2400 and put the splitter at 1915.
    if (imgSplitter2.Top < 2400) imgSplitter2.Top = 2400;

    if (!PreviewDocked) {
        orvBrowser1.Top = prctlMenu.Top + prctlMenu.Height + orvHelpTips[0].Height + s + 130;
        orvBrowser1.Visible = false;
    } else {
        orvBrowser1.Visible = orvBrowser1.Height >= 60;
        orvBrowser1.Top = imgSplitter2.Top + s + 80;
        orvBrowser1.SetHeight(H - orvBrowser1.Top);
    }
    // An open preview is at least 2400 high; one minimised to its title keeps that height.
    if (orvBrowser1.Height < 2400 && orvBrowser1.Height != BrowserTitleHeight && orvBrowser1.Height > 60)
        orvBrowser1.SetHeight(2400);
    // The height may just have been raised to 2400, so the preview is set against the frame's
    // bottom again and the splitter is moved to sit above it.
    if (PreviewDocked) orvBrowser1.Top = H - orvBrowser1.Height;
    imgSplitter2.Top = orvBrowser1.Top - s - 80;

    // The help strip's Height is subtracted even when the strip is not visible, so hiding it frees
    // its full room only if its Height is 0 too.
    prctlMenu.SetHeight(imgSplitter2.Top - orvHelpTips[0].Height - s + (orvHelpTips[0].Visible ? 0 : 90) +
                        (orvBrowser1.Visible ? 0 : 270));

    const long y = lblMenuTitle.Height + py;
    LineTree = {tvTreeView.Left, y, tvTreeView.Left + tvTreeView.Width, y};

    // Undocked, the grid and help strip take the whole column down to the tree's bottom, which
    // replaces the height computed above.
    if (!PreviewDocked) {
        prctlMenu.SetHeight(tvTreeView.Top + tvTreeView.Height - orvHelpTips[0].Height - 30 +
                            (orvHelpTips[0].Visible ? 0 : 90));
        orvBrowser1.Top = prctlMenu.Top + prctlMenu.Height + orvHelpTips[0].Height + s + 130;
        imgSplitter2.Visible = false;
    } else {
        imgSplitter2.Visible = !(orvBrowser1.Height == BrowserTitleHeight || orvBrowser1.Height < 60);
    }

    orvHelpTips[0].Top = prctlMenu.Height + prctlMenu.Top + 50;
    prctlItem.SetHeight(prctlMenu.Height);
    prctlSubmenu.SetHeight(prctlMenu.Height);

    imgSplitter2.SetWidth(orvBrowser1.Width);
    imgSplitter.Top = tvTreeView.Top;
    imgSplitter.SetHeight(tvTreeView.Height - 10);
    imgSplitter2.Left = orvBrowser1.Left - 10;

    if (StyleBroswer1.Visible || StyleBroswer2.Visible) {
        // The help pane's last width fixes the splitter, so a wider frame gives its room to the
        // previews. Half of 105 leaves a fraction: 10000 - 50 - 52.5 - 100 - 3000 = 6797.5 rounds
        // to 6798.
        const double left = MenuStructureFrame.Width - 50 - imgWebSplitter.Width / 2.0 - 100 - orvHelpTips[1].Width;
        imgWebSplitter.Left = static_cast<long>(Conv::RoundHalfEven(left));
    }
    imgStyleSplitter2.Top = ScaleHeight - 3 * py - WebFrame1.Height;
    ArrangeStylePreviewPane();
}

// ArrangeMainPanes places the preview splitter from the preview's height, so the splitter's
// present top is turned into that height first; otherwise its move would be undone.
void FrameLayout::ArrangePreviewPane() {
    if (!PreviewDocked) {
        orvBrowser1.Top = prctlMenu.Top + prctlMenu.Height + orvHelpTips[0].Height + imgSplitter2.Height + 130;
    } else {
        orvBrowser1.Top = imgSplitter2.Top + imgSplitter2.Height + 80;
        orvBrowser1.SetHeight(MenuStructureFrame.Height - orvBrowser1.Top);
    }
    long X = imgSplitter.Left;
    ArrangeMainPanes(X);
}

void FrameLayout::ArrangeStylePreviewPane() {
    const long px = TwipsPerPixelX, py = TwipsPerPixelY;
    const long H = ScaleHeight;
    TwipBox& split = imgStyleSplitter2;
    TwipBox& help = orvHelpTips[1];
    const bool browsers = StyleBroswer1.Visible || StyleBroswer2.Visible;

    // The lower frame keeps its height when the window grows or shrinks, but
    // leaves the style editor 2500 above its previous bottom and 3000 at least.
    const long previousBottom = WebFrame1.Top + WebFrame1.Height;
    // The 20 pixels are the gaps added below: the frame starts 12 pixels under the splitter and
    // ends 8 above the bottom. With H 9000 and a 3000 high frame, the splitter gets 5700, the
    // frame 5880, and its height comes out as 3000 again.
    split.Top = H - WebFrame1.Height - 20 * py;
    if (previousBottom - 2500 < split.Top) split.Top = previousBottom - 2500;
    // Tested last, so this minimum wins over the limit before it.
    if (split.Top < 3000) split.Top = 3000;
    // The splitter shows only with the style tab, and only when there is a pane under it.
    if (StyleEditorFrame.Visible) {
        if (!browsers && !help.Visible) {
            // The editor now reaches almost to the bottom. The lower frame's top falls below H,
            // its computed height is negative and SetHeight refuses it, so the old height is kept
            // for when a pane returns.
            split.Top = H - 6 * py;
            split.Visible = false;
        } else {
            split.Visible = true;
        }
    }

    StyleEditorFrame.SetWidth(MenuStructureFrame.Width);
    split.SetWidth(StyleEditorFrame.Width - 4 * px);
    WebFrame1.SetWidth(MenuStructureFrame.Width);
    StyleEditorFrame.SetHeight(split.Top - StyleEditorFrame.Top - 4 * py);
    WebFrame1.Top = StyleEditorFrame.Top + StyleEditorFrame.Height + 16 * py;
    WebFrame1.SetHeight(H - WebFrame1.Top - 8 * py);

    // Inside the lower frame: the two previews share one rectangle left of the
    // web splitter, the help pane lies right of it.
    StyleBroswer1.SetHeight(WebFrame1.Height);
    StyleBroswer2.SetHeight(StyleBroswer1.Height);
    help.SetHeight(WebFrame1.Height);
    imgWebSplitter.SetHeight(WebFrame1.Height);
    if (imgWebSplitter.Left < 2500)
        imgWebSplitter.Left = 2500;
    else if (imgWebSplitter.Left > WebFrame1.Width - 2500)
        imgWebSplitter.Left = WebFrame1.Width - 2500;
    if (browsers) {
        StyleBroswer1.SetWidth(help.Visible ? imgWebSplitter.Left - 4 * px : StyleEditorFrame.Width);
        StyleBroswer2.SetWidth(StyleBroswer1.Width);
    }
    if (help.Visible)
        help.Left = browsers ? imgWebSplitter.Left + 4 * px + 100 : 0;
    else
        help.Left = WebFrame1.Width + 100;  // outside the frame
    // With the help pane outside the frame this width is -100 - 3 * px, which SetWidth refuses.
    // The pane thus keeps its last width, which ArrangeMainPanes reads.
    help.SetWidth(WebFrame1.Width - help.Left - 3 * px);
}

TwipBox& FrameLayout::Bar(Splitter s) {
    switch (s) {
    case Splitter::Vertical: return imgSplitter;
    case Splitter::Preview: return imgSplitter2;
    case Splitter::Style: return imgStyleSplitter2;
    case Splitter::Web: break;
    }
    return imgWebSplitter;
}

TwipBox& FrameLayout::FeedbackBar(Splitter s) {
    switch (s) {
    case Splitter::Vertical: return picSplitter;
    case Splitter::Preview: return picSplitter2;
    case Splitter::Style: return picStyleSplitter1;
    case Splitter::Web: break;
    }
    return picWebSplitter;
}

// These values also stand as plain numbers in the arranging methods; change both together, or a
// bar will jump when the layout runs after a drag.
long FrameLayout::LowerLimit(Splitter s) const {
    switch (s) {
    case Splitter::Vertical: return 1500;
    case Splitter::Preview: return 2400;
    case Splitter::Style: return 3000;
    case Splitter::Web: break;
    }
    return 2500;
}

long FrameLayout::UpperLimit(Splitter s) const {
    switch (s) {
    case Splitter::Vertical: return OuterWidth - 1500;
    case Splitter::Preview: return MenuStructureFrame.Height - 2400 - imgSplitter2.Height;
    case Splitter::Style: return WebFrame1.Top + WebFrame1.Height - 2500;
    case Splitter::Web: break;
    }
    return WebFrame1.Width - 2500;
}

// Both limits are allowed positions. With a frame height of 7650, a preview drag to 6000 comes
// back as 5145.
long FrameLayout::ClampDrag(Splitter s, long p) const {
    if (p < LowerLimit(s)) return LowerLimit(s);
    if (p > UpperLimit(s)) return UpperLimit(s);
    return p;
}
