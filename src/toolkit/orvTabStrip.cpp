/*
 * Paints a strip of tabs and the page area beside it into the retained image surface_, and turns
 * presses and arrow keys into tab selection. A property setter stores its value, reports the key
 * through mark and calls DrawTabs, which redraws the whole image; paintEvent then copies that
 * image. DrawTabs also records one rectangle per tab in tabRects_, so hit testing follows the last
 * drawing. captions_ has to hold an entry for each of the tabs_ tabs before DrawTabs runs, because
 * it indexes the list without a check.
 */
#include "toolkit/orvTabStrip.h"

#include "base/Conversions.h"
#include "base/OrvError.h"
#include "toolkit/menus/MenuDrawing.h"
#include "toolkit/WindowHelpers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Property colours pass through TranslateColor before they become a QColor. DrawGradient does not
// come this way and takes its colour numbers apart itself.
QColor rgb(qint32 color) { return MenuDrawing::ColorOfNumber(MenuDrawing::TranslateColor(color)); }

// Edge sides.
constexpr int BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15;
constexpr qint32 Highlight = 0xFFFFFF, Shadow = 0x808080;

// A fill of {left, top, right, bottom}, right and bottom excluded.
void fill(QPainter& painter, int l, int t, int r, int b, const QColor& c) {
    // QRect takes a width and a height, so excluded edges subtract directly: l = 0 and r = 71
    // cover columns 0 to 70.
    painter.fillRect(QRect(l, t, r - l, b - t), c);
}

// A raised inner edge on the given sides of {l, t, r, b} (right and bottom excluded).
void raisedInner(QPainter& painter, int l, int t, int r, int b, int sides) {
    // The order decides the corners: right and bottom come last, so the top right and bottom left
    // pixels end up in Shadow when all sides are drawn.
    if (sides & BF_LEFT) {
        painter.setPen(rgb(Highlight));
        painter.drawLine(l, t, l, b - 1);
    }
    if (sides & BF_TOP) {
        painter.setPen(rgb(Highlight));
        painter.drawLine(l, t, r - 1, t);
    }
    if (sides & BF_RIGHT) {
        painter.setPen(rgb(Shadow));
        painter.drawLine(r - 1, t, r - 1, b - 1);
    }
    if (sides & BF_BOTTOM) {
        painter.setPen(rgb(Shadow));
        painter.drawLine(l, b - 1, r - 1, b - 1);
    }
}
} // namespace

// Mouse tracking is needed because mouseMoveEvent changes the cursor with no button held. The
// opaque attribute fits paintEvent, which covers the widget with surface_. The active font flips
// the bold flag, so it still differs when the widget's own font is already bold. Nothing is drawn
// here; the first resize or paint does that.
orvTabStrip::orvTabStrip(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    captions_ = {QStringLiteral("Tab 1"), QStringLiteral("Tab 2")};
    tabFont_ = font();
    tabFontActive_ = font();
    tabFontActive_.setBold(!tabFontActive_.bold());
}

// The setters call this before DrawTabs, so a directly connected slot sees the new property value
// but the old image. The key is the name under which the value is stored.
void orvTabStrip::mark(const QString& key) {
    changed_.insert(key);
    emit PropertyChanged(key);
}

// ---------------------------------------------------------------- properties

void orvTabStrip::setTextColor(qint32 color) { textColor_ = color; mark(QStringLiteral("TEXTCOLOR")); DrawTabs(); }
void orvTabStrip::setTextColorActive(qint32 color) { textColorActive_ = color; mark(QStringLiteral("TEXTCOLORACTIVE")); DrawTabs(); }
void orvTabStrip::setTabColor(qint32 color) { tabColor_ = color; mark(QStringLiteral("TABCOLOR")); DrawTabs(); }
void orvTabStrip::setTabColorActive(qint32 color) { tabColorActive_ = color; mark(QStringLiteral("TABCOLORACTIVE")); DrawTabs(); }
void orvTabStrip::setTabFont(const QFont& f) { tabFont_ = f; mark(QStringLiteral("TABFONT")); DrawTabs(); }
void orvTabStrip::setTabFontActive(const QFont& f) { tabFontActive_ = f; mark(QStringLiteral("TABFONTACTIVE")); DrawTabs(); }
// For styles 4 to 7 this width is also the space the page leaves free at its side, so a change
// moves the page as well as the tabs.
void orvTabStrip::setTabsWidth(qint32 pixels) { tabsWidth_ = pixels; mark(QStringLiteral("TABWIDE")); DrawTabs(); }
void orvTabStrip::setTabsHeight(qint32 pixels) { tabsHeight_ = pixels; mark(QStringLiteral("TABHIGH")); DrawTabs(); }
void orvTabStrip::setUseFocusRect(bool on) { useFocusRect_ = on; mark(QStringLiteral("FOCUSRECT")); DrawTabs(); }

QString orvTabStrip::Caption(int n) const {
    // Tabs count from 1 and the list from 0: tab 1 is captions_[0].
    if (n < 1 || n > tabs_) RaiseError(ErrNo::SubscriptOutOfRange);
    return captions_[n - 1];
}

void orvTabStrip::setCaption(int n, const QString& caption) {
    if (n < 1 || n > tabs_) RaiseError(ErrNo::SubscriptOutOfRange);
    captions_[n - 1] = caption;
    mark(QStringLiteral("TABCAPTION%1").arg(n));
    DrawTabs();
}

void orvTabStrip::SetStyle(qint32 style) {
    // The switches in DrawTabs have cases for 0 to 7 and no default. A rejected number changes
    // nothing and reports nothing.
    if (style < 0 || style > 7) return;
    style_ = qint16(style);
    mark(QStringLiteral("TABSTYLE"));
    DrawTabs();
}

// The number is row * 3 + column: 4 is the middle of both, 5 is middle row and right column.
void orvTabStrip::setCaptionAlignment(qint32 alignment) {
    if (alignment < 0 || alignment > 8) return;
    captionAlignment_ = qint16(alignment);
    mark(QStringLiteral("CAPTIONSTYLE"));
    DrawTabs();
}

void orvTabStrip::setTabs(qint16 count) {
    // At least one tab must remain for a selection to exist. The captions are then fitted to the
    // new count before DrawTabs reads them.
    if (count <= 0) return;
    tabs_ = count;
    while (captions_.size() < count) captions_.append(QString());
    while (captions_.size() > count) captions_.removeLast();
    int previous = selectedTab_;
    // The selection is corrected before the first signal goes out, so no slot sees a selected tab
    // beyond the count. With tab 5 selected and a count of 3, tab 3 becomes selected and TabClick
    // carries 5 and 3.
    const bool cut = count < selectedTab_;
    if (cut) selectedTab_ = count;
    mark(QStringLiteral("TABCOUNT"));
    DrawTabs();
    if (cut) {
        mark(QStringLiteral("TABSELECTED"));
        int selected = selectedTab_;
        emit TabClick(previous, selected);
    }
}

void orvTabStrip::setSelectedTab(int tab) {
    int previous = selectedTab_;
    // Clamping lets callers step past either end: with 3 tabs, a request for 4 selects 3. TabClick
    // is raised even when the selection stays the same.
    selectedTab_ = qint16(qBound(1, tab, int(tabs_)));
    mark(QStringLiteral("TABSELECTED"));
    DrawTabs();
    // The tab actually selected, never one that does not exist.
    int selected = selectedTab_;
    emit TabClick(previous, selected);
}

// ---------------------------------------------------------------- stored set

void orvTabStrip::ReadProperties(const PropertyBag& bag) {
    // Values go straight into the fields rather than through the setters, so loading raises no
    // signals and draws once, at the end.
    auto read = [&bag](const QString& key, const QVariant& fallback) { return bag.ReadProperty(key, fallback); };
    tabsWidth_ = read(QStringLiteral("TABWIDE"), 70).toInt();
    tabsHeight_ = read(QStringLiteral("TABHIGH"), 20).toInt();
    // The count has to be known before the captions, since it decides how many caption keys are
    // read. For a negative count the qMax below ends the shrinking at an empty list.
    tabs_ = qint16(read(QStringLiteral("TABCOUNT"), 2).toInt());
    selectedTab_ = qint16(read(QStringLiteral("TABSELECTED"), 1).toInt());
    style_ = qint16(read(QStringLiteral("TABSTYLE"), 0).toInt());
    captionAlignment_ = qint16(read(QStringLiteral("CAPTIONSTYLE"), 4).toInt());
    useFocusRect_ = read(QStringLiteral("FOCUSRECT"), false).toBool();
    while (captions_.size() < tabs_) captions_.append(QString());
    while (captions_.size() > qMax<int>(0, tabs_)) captions_.removeLast();
    for (int n = 1; n <= tabs_; ++n) captions_[n - 1] = read(QStringLiteral("TABCAPTION%1").arg(n), QString()).toString();
    tabFont_ = read(QStringLiteral("TABFONT"), font()).value<QFont>();
    // Without a stored active font the widget's plain font is used, not the flipped bold of the
    // constructor.
    tabFontActive_ = read(QStringLiteral("TABFONTACTIVE"), font()).value<QFont>();
    tabColor_ = read(QStringLiteral("TABCOLOR"), qint32(0x80000010)).toInt();
    tabColorActive_ = read(QStringLiteral("TABCOLORACTIVE"), qint32(0x8000000F)).toInt();
    textColor_ = read(QStringLiteral("TEXTCOLOR"), qint32(0x80000014)).toInt();
    textColorActive_ = read(QStringLiteral("TEXTCOLORACTIVE"), qint32(0x80000012)).toInt();
    // A freshly loaded set counts as unchanged.
    changed_.clear();
    DrawTabs();
}

void orvTabStrip::WriteProperties(PropertyBag& bag) const {
    // Every value is stored, whatever its default, but an empty caption.
    auto write = [&bag](const QString& key, const QVariant& value) { bag.WriteProperty(key, value, QVariant()); };
    // Keys here must match those in ReadProperties, or a stored value is replaced by its fallback
    // on loading.
    write(QStringLiteral("TABWIDE"), tabsWidth_);
    write(QStringLiteral("TABHIGH"), tabsHeight_);
    write(QStringLiteral("TABCOUNT"), int(tabs_));
    write(QStringLiteral("TABSELECTED"), int(selectedTab_));
    write(QStringLiteral("TABSTYLE"), int(style_));
    write(QStringLiteral("CAPTIONSTYLE"), int(captionAlignment_));
    write(QStringLiteral("FOCUSRECT"), useFocusRect_);
    // An empty caption may be left out because ReadProperties falls back to an empty string for a
    // missing key.
    for (int n = 1; n <= tabs_; ++n)
        bag.WriteProperty(QStringLiteral("TABCAPTION%1").arg(n), captions_[n - 1], QString());
    write(QStringLiteral("TABFONT"), tabFont_);
    write(QStringLiteral("TABFONTACTIVE"), tabFontActive_);
    write(QStringLiteral("TABCOLOR"), tabColor_);
    write(QStringLiteral("TABCOLORACTIVE"), tabColorActive_);
    write(QStringLiteral("TEXTCOLOR"), textColor_);
    write(QStringLiteral("TEXTCOLORACTIVE"), textColorActive_);
}

// ---------------------------------------------------------------- painting

void orvTabStrip::DrawGradient(QPainter& surface, QRect rect, qint32 firstColor, qint32 secondColor, bool vertical) {
    const int left = rect.left(), top = rect.top();
    const int right = left + rect.width(), bottom = top + rect.height();  // excluded
    const int extent = vertical ? bottom - top : right - left;
    if (extent <= 0) return;
    // Bands are at least 3 pixels thick and grow with the extent: 30 gives 3, 2550 gives 10.
    const int band = qMax(3, extent / 255);
    // The low byte is red: 0xCBBAB1 gives red 0xB1, green 0xBA and blue 0xCB.
    const int second[3] = {secondColor & 0xFF, (secondColor >> 8) & 0xFF, (secondColor >> 16) & 0xFF};
    const int first[3] = {firstColor & 0xFF, (firstColor >> 8) & 0xFF, (firstColor >> 16) & 0xFF};
    int current[3] = {second[0], second[1], second[2]};
    int wl = left, wt = top, wr = right, wb = bottom;
    // Bands run from the bottom or right edge back to the start, beginning with secondColor. The
    // colour worked out after a fill serves the next band, so with extent 30 the first two bands
    // are pure secondColor and the last one is 0.8 of the way to firstColor.
    for (int i = extent; i >= 0; i -= band) {
        if (vertical) wt = wb - band;
        else wl = wr - band;
        // The last band may reach past the start edge when the extent is not a multiple of the
        // band, so it is cut there.
        if (wt < top) wt = top;
        if (wl < left) wl = left;
        fill(surface, wl, wt, wr, wb, QColor(current[0], current[1], current[2]));
        const double fraction = double(extent - i) / extent;
        if (vertical) wb = wt;
        else wr = wl;
        for (int c = 0; c < 3; ++c)
            current[c] = int(Conv::RoundHalfEven(second[c] + fraction * (first[c] - second[c])));
    }
}

void orvTabStrip::DrawTabs() {
    const QColor tabBrush = rgb(tabColor_), activeBrush = rgb(tabColorActive_);
    const int W = width(), H = height();
    // A QImage with a zero side is null and cannot be painted on, hence at least one pixel.
    surface_ = QImage(qMax(1, W), qMax(1, H), QImage::Format_RGB32);
    surface_.fill(parentWidget() ? parentWidget()->palette().color(QPalette::Window) : palette().color(QPalette::Window));
    const int TW = tabsWidth_, TH = tabsHeight_;

    QPainter painter(&surface_);
    QRect page(0, 0, W, H);
    int sides = 0;
    // The page gives up one strip for the tabs, and sides omits the edge where the selected tab
    // meets the page. QRect edges are inclusive: with H = 200 and TH = 20, style 2 gives page rows
    // 0 to 179, and the tabs start at row 179, overlapping by one.
    switch (style_) {
    case 0: case 1: page.setTop(TH); sides = BF_LEFT | BF_TOP | BF_RIGHT; break;
    case 2: case 3: page.setBottom(H - TH - 1); sides = BF_LEFT | BF_RIGHT | BF_BOTTOM; break;
    case 4: case 6: page.setLeft(TW); sides = BF_LEFT | BF_TOP | BF_BOTTOM; break;
    case 5: case 7: page.setRight(W - TW - 1); sides = BF_TOP | BF_RIGHT | BF_BOTTOM; break;
    }
    fill(painter, page.left(), page.top(), page.right() + 1, page.bottom() + 1, tabBrush);
    raisedInner(painter, page.left(), page.top(), page.right() + 1, page.bottom() + 1, BF_RECT);

    tabRects_.assign(std::size_t(qMax<int>(0, tabs_)), QRect());
    for (int i = 1; i <= tabs_; ++i) {
        int L = 0, T = 0;
        switch (style_) {
        case 0: L = (i - 1) * TW; break;
        // Styles 1 and 3 pack the tabs against the right edge: W = 300, TW = 70 and two tabs give
        // L = 159 and 229, and the last R is 300. Styles 6 and 7 do the same towards the bottom.
        case 1: L = W - tabs_ * TW + (i - 1) * TW - 1; break;
        case 2: L = (i - 1) * TW; T = H - TH - 1; break;
        case 3: L = W - tabs_ * TW + (i - 1) * TW - 1; T = H - TH - 1; break;
        case 4: T = (i - 1) * TH; break;
        case 5: L = W - TW - 1; T = (i - 1) * TH; break;
        case 6: T = H - tabs_ * TH + (i - 1) * TH - 1; break;
        case 7: L = W - TW - 1; T = H - tabs_ * TH + (i - 1) * TH - 1; break;
        }
        // The extra pixel makes neighbours share a column or row: at width 70, tab 1 covers
        // columns 0 to 70 and tab 2 starts at 70.
        const int R = L + TW + 1, B = T + TH + 1;
        if (i == selectedTab_) {
            fill(painter, L, T, R, B, activeBrush);
            raisedInner(painter, L, T, R, B, sides);
            // The gradient runs 10 rows past B. In style 0 this covers the page's top edge under
            // the selected tab, so the two join without a line.
            DrawGradient(painter, QRect(L + 1, T + 1, R - 1 - (L + 1), B + 10 - (T + 1)), 0xEFE5DF, 0xCBBAB1, true);
            tabRects_[std::size_t(i - 1)] = QRect(QPoint(L, T), QPoint(R, B));
            if (useFocusRect_ && focus_) {
                painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
                painter.setBrush(Qt::NoBrush);
                // drawRect outlines one pixel more than the given width and height, hence the
                // final - 1.
                painter.drawRect(L + 2, T + 2, R - 2 - (L + 2) - 1, B - 2 - (T + 2) - 1);
            }
            painter.setFont(tabFontActive_);
            painter.setPen(rgb(textColorActive_));
        } else {
            // Unselected tabs are inset by one pixel on each side, which makes the selected one
            // look larger.
            fill(painter, L + 1, T + 1, R - 1, B - 1, tabBrush);
            raisedInner(painter, L + 1, T + 1, R - 1, B - 1, BF_RECT);
            // This second fill wipes the bottom edge and, except on the first tab, the left edge.
            // The top and right edges stay, so the right edge separates neighbours.
            fill(painter, i == 1 ? L + 3 : L + 1, T + 2, R - 2, B - 1, tabBrush);
            tabRects_[std::size_t(i - 1)] = QRect(QPoint(L + 1, T - 2), QPoint(R + 2, B - 1));
            painter.setFont(tabFont_);
            painter.setPen(rgb(textColor_));
        }
        const QFontMetrics metrics = painter.fontMetrics();
        const QString& caption = captions_[i - 1];
        const double w = metrics.horizontalAdvance(caption), h = metrics.height();
        double x = L + 3, y = T + 2;
        // The remainder picks the column and the quotient below picks the row; column 0 and row 0
        // keep the starting x and y. Centred, L = 0, R = 71 and a caption 30 wide give x = 19.5.
        switch (captionAlignment_ % 3) {
        case 1: x = (R - L) / 2.0 + L - w / 2 - 1; break;
        case 2: x = R - w - 4; break;
        }
        switch (captionAlignment_ / 3) {
        case 1: y = (B - T) / 2.0 + T - h / 2 + 1; break;
        case 2: y = B - h - 2; break;
        }
        // drawText places the baseline, so the ascent is added to the top of the text.
        painter.drawText(QPointF(x, y + metrics.ascent()), caption);
    }
    update();
}

void orvTabStrip::paintEvent(QPaintEvent*) {
    if (surface_.size() != size()) DrawTabs();
    QPainter(this).drawImage(0, 0, surface_);
}

void orvTabStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    DrawTabs();
}

void orvTabStrip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The area around the tabs takes the parent's window colour, so a new parent or palette makes
    // the image stale.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) DrawTabs();
}

// ---------------------------------------------------------------- mouse, keys, focus

int orvTabStrip::hitTab(QPoint at) const {
    // Recorded rectangles overlap a little and include their right and bottom edges. The first
    // match wins, so a shared pixel belongs to the lower tab number.
    for (std::size_t i = 0; i < tabRects_.size(); ++i) {
        const QRect& r = tabRects_[i];
        if (at.x() >= r.left() && at.x() <= r.right() && at.y() >= r.top() && at.y() <= r.bottom()) return int(i) + 1;
    }
    return 0;
}

void orvTabStrip::mousePressEvent(QMouseEvent* event) {
    const int tab = hitTab(event->position().toPoint());
    if (tab) setSelectedTab(tab);
}

void orvTabStrip::mouseMoveEvent(QMouseEvent* event) {
    if (hitTab(event->position().toPoint())) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
}

void orvTabStrip::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // The arrows step by tab number whatever the style, and setSelectedTab stops them at both
    // ends.
    case Qt::Key_Left: case Qt::Key_Up: setSelectedTab(selectedTab_ - 1); break;
    case Qt::Key_Right: case Qt::Key_Down: setSelectedTab(selectedTab_ + 1); break;
    default: QWidget::keyPressEvent(event);
    }
}

void orvTabStrip::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The flag is kept even while the focus rectangle is off, so switching it on later draws the
    // right state at once.
    focus_ = true;
    if (useFocusRect_) DrawTabs();
}

void orvTabStrip::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    focus_ = false;
    if (useFocusRect_) DrawTabs();
}
