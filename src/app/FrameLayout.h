#pragma once
// Where every pane of the main window goes, in twips.  The layout code works
// on this plain record of the frame's controls (position, size, shown) and the
// window applies it to its widgets afterwards, converting at the edge.  A
// control rejects a negative width or height and keeps its previous size, so
// a window too small for the fixed margins degrades without failing.
#include <array>

struct TwipBox {
    long Left = 0;
    long Top = 0;
    long Width = 0;
    long Height = 0;
    bool Visible = true;

    void SetWidth(long w) {
        if (w >= 0) Width = w;
    }
    void SetHeight(long h) {
        if (h >= 0) Height = h;
    }
    // Shown with a height of its own, or hidden with height 0.
    void ShowWithHeight(long h) {
        SetHeight(h);
        Visible = true;
    }
    void HideWithZeroHeight() {
        Height = 0;
        Visible = false;
    }
};

struct TwipLine {
    long X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The four splitter bars.
enum class Splitter { Vertical, Preview, Style, Web };

struct FrameLayout {
    FrameLayout();

    // ---- the window
    long TwipsPerPixelX = 15;
    long TwipsPerPixelY = 15;
    long ScaleWidth = 0;   // inner width
    long ScaleHeight = 0;  // inner height (below the menu bar)
    long OuterWidth = 0;   // outer width of the window
    bool PreviewDocked = true;
    long BrowserTitleHeight = 285;  // orvBrowser1.TitleHeight

    // ---- the controls
    TwipBox newToolBar, Image1;
    std::array<TwipBox, 17> ButtonBar;
    TwipBox TabStrip1;
    TwipBox MenuStructureFrame, lblMenuTitle, tvTreeView, imgSplitter;
    TwipLine LineTree;
    TwipBox prctlMenu, prctlSubmenu, prctlItem;
    std::array<TwipBox, 2> orvHelpTips;
    TwipBox imgSplitter2, orvBrowser1, picSplitter, picSplitter2;
    TwipBox StyleEditorFrame, imgStyleSplitter2, picStyleSplitter1;
    TwipBox WebFrame1, StyleBroswer1, StyleBroswer2, imgWebSplitter, picWebSplitter;

    // ---- first layout and toolbar
    // Button heights, the strip picture's and the strip's height from ButtonBar(0)'s width.
    void ApplyToolbarHeightRule(int showButtonText);
    // Fixed positions of the first layout and the rows under the toolbar.
    void PlaceFixedControls();
    void PlaceUnderToolbar();
    // The style splitter at two thirds, the preview splitter from "Spliter2".
    void PlaceInitialSplitters(long spliter2);
    // Where the preview splitter goes before the user ever placed it: three
    // fifths down the menu-editor frame of the present inner height, so the
    // grid shows its rows and the preview keeps a good part of the room;
    // within the splitter's drag limits.
    long DefaultPreviewSplitterTop() const;
    // Lower style frame, tab strip, menu frame and preview from the inner size.
    void PlaceInitialAreas();
    // Toolbar height change: moves the tab strip and both work areas.
    void ResizeToolbar(int showButtonText);

    // ---- the menu-editor frame
    // X is the vertical splitter position; it is clamped in place.
    void ArrangeMainPanes(long& X);
    // The docked preview takes the room below the preview splitter first.
    void ArrangePreviewPane();
    // The style tab: style splitter, style editor, lower frame and its panes,
    // for the inner height and the splitters as they are.  StyleEditorFrame's
    // Visible says whether the style tab shows; the panes' Visible are read only.
    void ArrangeStylePreviewPane();

    // ---- splitters
    TwipBox& Bar(Splitter s);
    TwipBox& FeedbackBar(Splitter s);
    static bool IsVertical(Splitter s) { return s == Splitter::Vertical || s == Splitter::Web; }
    // The limits of a drag, read afresh at every move.
    long LowerLimit(Splitter s) const;
    long UpperLimit(Splitter s) const;
    long ClampDrag(Splitter s, long p) const;
};
