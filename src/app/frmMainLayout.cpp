// The main window's layout: first layout, toolbar height, resize, the panes
// of the menu-editor frame, the splitters and the docking of the preview.
#include "base/APIsConstants.h"
#include "publish/TreeHook.h"
#include "base/Constants.h"
#include "base/Settings.h"
#include "app/frmMain.h"
#include "publish/frmBrowserNew.h"
#include "publish/orvBrowser.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvTabStrip.h"
#include "toolkit/WindowHelpers.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cmath>

void frmMain::InitMainWindowLayout() {
    Constants::HelpFile = Constants::ProgramFolder() + QStringLiteral("/orvhelp.chm");
    InitialLayoutPending = true;
    TreeScrollEnabled = true;
    StyleNames::NewGroupStyleCount = 0;
    StyleNames::NewItemStyleCount = 0;
    Constants::TwipsPerPixelX = static_cast<qint16>(L.TwipsPerPixelX);
    Constants::TwipsPerPixelY = static_cast<qint16>(L.TwipsPerPixelY);
    Constants::IsDirty = false;
    OlderProjectOpened = false;
    FirstActivation = true;
    FPStylesPending = true;

    L.PlaceFixedControls();
    L.ApplyToolbarHeightRule(frmMain::ShowButtonText);
    L.PlaceUnderToolbar();
    // The stored normal place, brought onto the screen's work area: a screen
    // since made smaller, or another one gone, must not leave the window
    // (or its lower edge) out of reach.
    const long tx = qMax(1L, L.TwipsPerPixelX), ty = qMax(1L, L.TwipsPerPixelY);
    const QRect stored(int(long(Settings::GetMainLeft()) / tx), int(long(Settings::GetMainTop()) / ty),
                       int(qMax(1L, long(Settings::GetMainWidth()) / tx)), int(qMax(1L, long(Settings::GetMainHeight()) / ty)));
    const QScreen* screen = QGuiApplication::screenAt(stored.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect place = screen ? APIsConstants::FitRectOntoArea(screen->availableGeometry(), stored) : stored;
    SetWindowHeight(long(place.height()) * ty);
    const long spliter2 = StoredPreviewSplitterTop();
    RefreshWindowSize();
    L.PlaceInitialSplitters(spliter2);
    SetWindowLeftTopWidth(long(place.x()) * tx, long(place.y()) * ty, long(place.width()) * tx);
    normalScaleWidth_ = ScaleWidth();
    startMaximised_ = Settings::GetBoolOnlyOne(QStringLiteral("MainMaximized"));
    pendingOuterSize_ = place.size();
    // A frame never reported leaves the window as it was placed.
    QTimer::singleShot(3000, this, [this] { pendingOuterSize_ = QSize(); });
    RefreshWindowSize();
    L.PlaceInitialAreas();
    ApplyLayout();
}

long frmMain::StoredPreviewSplitterTop() {
    if (!Settings::Get(QStringLiteral("Spliter2")).isEmpty()) return Settings::GetSpliter2();
    RefreshWindowSize();
    return L.DefaultPreviewSplitterTop();
}

void frmMain::KeepTreeShare(long splitterLeft, long scaleWidth) {
    if (scaleWidth <= 0) return;
    treeShare_ = double(splitterLeft) / double(scaleWidth);
    treeShareWidth_ = scaleWidth;
}

void frmMain::ResizeToolbar() {
    RefreshWindowSize();
    L.ResizeToolbar(frmMain::ShowButtonText);
    ApplyLayout();
    newToolBar->update();
    Form_Resize();
}

void frmMain::Form_Resize() {
    if (!InitialLayoutPending && !isMinimized()) {
        RefreshWindowSize();
        L.imgWebSplitter.Visible = L.orvHelpTips[1].Visible;
        long X = L.imgSplitter.Left;
        ArrangeMainPanes(X);
    }
    ApplyLayout();
}

void frmMain::ArrangeMainPanes(long& X) {
    RefreshWindowSize();
    L.ArrangeMainPanes(X);
    ApplyLayout();
}

void frmMain::ArrangePreviewPane() {
    RefreshWindowSize();
    L.ArrangePreviewPane();
    ApplyLayout();
}

void frmMain::ArrangeStylePreviewPane() {
    RefreshWindowSize();
    L.ArrangeStylePreviewPane();
    ApplyLayout();  // places the tree's scroll bars too
    DrawTreeBorder();
}

// ---------------------------------------------------------------- splitters

void frmMain::SplitterMouseDown(Splitter s) {
    const TwipBox& bar = L.Bar(s);
    TwipBox& feedback = L.FeedbackBar(s);
    feedback.Left = bar.Left;
    feedback.Top = bar.Top;
    feedback.Width = bar.Width;
    feedback.Height = bar.Height;
    feedback.Visible = true;
    SplitterDragging = true;
    ApplyLayout();
}

void frmMain::SplitterMouseMove(Splitter s, long offset) {
    if (!SplitterDragging) return;
    RefreshWindowSize();
    const TwipBox& bar = L.Bar(s);
    TwipBox& feedback = L.FeedbackBar(s);
    // Only the feedback bar moves during a drag.
    if (FrameLayout::IsVertical(s))
        feedback.Left = L.ClampDrag(s, bar.Left + offset);
    else
        feedback.Top = L.ClampDrag(s, bar.Top + offset);
    ApplyLayout();
}

void frmMain::SplitterMouseUp(Splitter s) {
    // A release always applies the feedback bar's position.
    switch (s) {
    case Splitter::Vertical: {
        long X = L.picSplitter.Left;
        ArrangeMainPanes(X);
        L.picSplitter.Visible = false;
        SplitterDragging = false;
        KeepTreeShare(L.imgSplitter.Left, L.ScaleWidth);
        // Stored for the window's normal place, where the next start lays it
        // out first: that start's inner width is the outer width stored now.
        long normalWidth = L.ScaleWidth;
        if ((isMaximized() || isFullScreen()) && normalGeometry().isValid())
            normalWidth = long(normalGeometry().width() + frameGeometry().width() - width()) * L.TwipsPerPixelX;
        Settings::Save(QStringLiteral("SpLft"), QString::number(std::lround(treeShare_ * double(normalWidth))));
        break;
    }
    case Splitter::Preview:
        L.imgSplitter2.Top = L.picSplitter2.Top;
        ArrangePreviewPane();
        L.picSplitter2.Visible = false;
        SplitterDragging = false;
        break;
    case Splitter::Style:
        RefreshWindowSize();
        L.imgStyleSplitter2.Top = L.picStyleSplitter1.Top;
        L.picStyleSplitter1.Visible = false;
        L.WebFrame1.Top = L.imgStyleSplitter2.Top + L.imgStyleSplitter2.Height + L.TwipsPerPixelY;
        // The height the layout keeps the lower frame at, so the splitter stays where it was dropped.
        L.WebFrame1.SetHeight(L.ScaleHeight - L.imgStyleSplitter2.Top - 20 * L.TwipsPerPixelY);
        ArrangeStylePreviewPane();
        SplitterDragging = false;
        break;
    case Splitter::Web:
        L.imgWebSplitter.Left = L.picWebSplitter.Left;
        ArrangeStylePreviewPane();
        L.picWebSplitter.Visible = false;
        SplitterDragging = false;
        break;
    }
    ApplyLayout();
}

// ---------------------------------------------------------------- docking of the menu preview

void frmMain::TogglePreviewDocking() {
    PreviewDocked = !PreviewDocked;
    frmBrowserNew::Instance()->hide();
    Form_Resize();
    frmBrowserNew::Instance()->show();
    CreatePreviewFile();
    frmBrowserNew::Instance()->RefreshPreview();
}

void frmMain::AttachPreview() {
    if (frmBrowserNew::IsLoaded()) frmBrowserNew::Instance()->hide();
    // The splitter returns to where the user last dragged it.
    L.imgSplitter2.Top = L.picSplitter2.Top;
    PreviewDocked = !PreviewDocked;
    if (TabStrip1->SelectedTab() == 2) {
        if (!mnuViewPreviewStyle->isChecked()) mnuViewPreviewStyle_Click();
        StyleBroswer1_OnSwitch();
    }
    ArrangePreviewPane();
    Form_Resize();
    CreatePreviewFile();
}
