/*
 * A frameless window that holds one pane and supplies its own border: it paints the frame, works
 * out which part of it the pointer is over, and lets the user size the window from there. Place
 * and size are stored in twips under keys_; the constructor reads them and SaveGeometry writes
 * them, converting by tppX and tppY. A press on the frame is first offered to the window system;
 * if that declines, the sizing fields carry the drag through the move events until release.
 */
#include "publish/FloatingPaneWindow.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Settings.h"
#include "publish/TitledPane.h"
#include "toolkit/WindowHelpers.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {
// Held to at least 1 because the results are used as divisors.
int tppX() { return qMax<int>(1, Constants::TwipsPerPixelX); }
int tppY() { return qMax<int>(1, Constants::TwipsPerPixelY); }

// A stored number of twips; anything else counts as missing.
bool storedTwips(const QString& key, long& value) {
    bool ok = false;
    const long v = Settings::Get(key).trimmed().toLong(&ok);
    // On failure value stays untouched, so callers load it with their default first and may ignore
    // the result.
    if (ok) value = v;
    return ok;
}

Qt::CursorShape pointerShape(int pointer) {
    switch (pointer) {
    case 9: return Qt::SizeHorCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 6: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

// Takes the frame codes of FrameHitTest; a corner gives two edges, and a code outside 10 to 17
// gives none.
Qt::Edges edgesOf(int code) {
    switch (code) {
    case 10: return Qt::LeftEdge;
    case 11: return Qt::RightEdge;
    case 12: return Qt::TopEdge;
    case 13: return Qt::TopEdge | Qt::LeftEdge;
    case 14: return Qt::TopEdge | Qt::RightEdge;
    case 15: return Qt::BottomEdge;
    case 16: return Qt::BottomEdge | Qt::LeftEdge;
    case 17: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}
} // namespace

// Gives 0 outside the window, 1 inside the frame and 10 to 17 on it. Each side strip is split into
// corner, edge and corner: point (0, 0) gives 13, the top left, and (W - 1, H - 1) gives 17, the
// bottom right.
int FloatingPaneWindow::FrameHitTest(int x, int y, int W, int H) {
    if (x < 0 || y < 0 || x >= W || y >= H) return 0;
    if (x < Frame) return y < Frame ? 13 : y >= H - Frame ? 16 : 10;
    if (x >= W - Frame) return y < Frame ? 14 : y >= H - Frame ? 17 : 11;
    return y < Frame ? 12 : y >= H - Frame ? 15 : 1;
}

FloatingPaneWindow::FloatingPaneWindow(QWidget* owner, Qt::WindowFlags kind, GeometryKeys keys, QSize designSize,
                                       bool centreMissing)
    : QWidget(owner, kind | Qt::FramelessWindowHint), keys_(std::move(keys)) {
    // Without tracking, moves arrive only while a button is held, and the pointer shape would not
    // change on hovering.
    setMouseTracking(true);
    setMinimumSize(int(MinWidthTwips / tppX()), int(MinHeightTwips / tppY()));
    placeFromSettings(designSize, centreMissing);
}

void FloatingPaneWindow::placeFromSettings(QSize designSize, bool centreMissing) {
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    long width = long(designSize.width()) * tppX(), height = long(designSize.height()) * tppY();
    // At 15 twips per pixel, a screen 1000 pixels wide is 15000 twips; a width of 6000 leaves
    // 9000, so left is 4500 twips, or 300 pixels.
    long left = (long(screen.width()) * tppX() - width) / 2, top = (long(screen.height()) * tppY() - height) / 2;
    // Here each stored value stands alone: a missing one keeps its default, and the size is read
    // first because the centred place depends on it.
    if (centreMissing) {
        storedTwips(keys_.Width, width);
        storedTwips(keys_.Height, height);
        // The centred place is that of the window's final size.
        left = (long(screen.width()) * tppX() - width) / 2;
        top = (long(screen.height()) * tppY() - height) / 2;
        storedTwips(keys_.Left, left);
        storedTwips(keys_.Top, top);
    } else if (storedTwips(keys_.Height, height)) {
        // In this mode the stored height decides: without it the other three are not even read,
        // and the design size stays centred.
        storedTwips(keys_.Left, left);
        storedTwips(keys_.Top, top);
        storedTwips(keys_.Width, width);
    }
    setGeometry(int(left / tppX()), int(top / tppY()), int(width / tppX()), int(height / tppY()));
}

void FloatingPaneWindow::Host(TitledPane* pane) {
    pane_ = pane;
    // Reparenting hides a widget in Qt, so the pane needs showing afterwards. The window, as
    // parent, now also deletes it.
    pane->setParent(this);
    pane->move(Frame, Frame);
    pane->Movable = true;
    pane->HideMinMaxButtons();
    pane->ChangeAttachTooltip();
    pane->resize(qMax(0, width() - 2 * Frame), qMax(0, height() - 2 * Frame));
}

void FloatingPaneWindow::SaveGeometry() {
    // A minimized window leaves the settings as last saved.
    if (isMinimized()) return;
    Settings::Save(keys_.Left, QString::number(long(x()) * tppX()));
    Settings::Save(keys_.Top, QString::number(long(y()) * tppY()));
    Settings::Save(keys_.Width, QString::number(long(width()) * tppX()));
    Settings::Save(keys_.Height, QString::number(long(height()) * tppY()));
}

void FloatingPaneWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const QSize least(int(MinWidthTwips / tppX()), int(MinHeightTwips / tppY()));
    if (width() < least.width() || height() < least.height()) {
        // This resize brings a further resize event, which lays out the pane at the corrected
        // size, so the current one stops here.
        resize(qMax(width(), least.width()), qMax(height(), least.height()));
        return;
    }
    // There is no pane until Host has been called, and the constructor already sets a geometry
    // before that.
    if (pane_) pane_->setGeometry(Frame, Frame, qMax(0, width() - 2 * Frame), qMax(0, height() - 2 * Frame));
    update();
}

void FloatingPaneWindow::paintEvent(QPaintEvent*) {
    static const QColor colours[] = {QColor(8, 8, 12), QColor(72, 84, 106), QColor(177, 186, 203), QColor(255, 255, 255)};
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int W = width(), H = height();
    // Outlines drawn one over the other: a light outer line top and left, a
    // dark one right and bottom, and a white inner line top and left.
    struct Outline {
        // The last number is an index into colours.
        int x1, y1, x2, y2, colour;
    };
    // Order matters, as later outlines cover earlier ones. The last starts at -1, so its top and
    // left lines fall outside the window and only its right and bottom lines show, over those of
    // the outline before it.
    const Outline outlines[] = {{3, 3, W - 4, H - 4, 2}, {2, 2, W - 4, H - 4, 2}, {2, 2, W - 3, H - 3, 2},
                                {1, 1, W - 2, H - 2, 3}, {0, 0, W - 2, H - 2, 1}, {0, 0, W - 1, H - 1, 2},
                                {-1, -1, W - 1, H - 1, 0}};
    for (const Outline& o : outlines) {
        p.setPen(colours[o.colour]);
        p.drawLine(o.x1, o.y1, o.x2, o.y1);
        p.drawLine(o.x2, o.y1, o.x2, o.y2);
        p.drawLine(o.x2, o.y2, o.x1, o.y2);
        p.drawLine(o.x1, o.y2, o.x1, o.y1);
    }
}

void FloatingPaneWindow::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (sizingCode_ != 0 && (e->buttons() & Qt::LeftButton)) {
        // Sizing by hand: the held edges follow the pointer, down to the least size.
        const QPoint d = e->globalPosition().toPoint() - sizingFrom_;
        // Each move starts again from the geometry at the press plus the whole distance since, so
        // limited steps do not add up to a drift.
        QRect r = sizingStart_;
        const Qt::Edges edges = edgesOf(sizingCode_);
        // Limited here because setGeometry would enforce the minimum by pushing out the right
        // edge. With right at 299 and a minimum width of 100, left stops at 200, which is exactly
        // 100 pixels.
        if (edges & Qt::LeftEdge) r.setLeft(qMin(r.left() + d.x(), r.right() - minimumWidth() + 1));
        // No limit is needed here: setGeometry keeps the minimum size and the left edge stays put.
        if (edges & Qt::RightEdge) r.setRight(r.right() + d.x());
        if (edges & Qt::TopEdge) r.setTop(qMin(r.top() + d.y(), r.bottom() - minimumHeight() + 1));
        if (edges & Qt::BottomEdge) r.setBottom(r.bottom() + d.y());
        setGeometry(r);
        return;
    }
    const int code = FrameHitTest(at.x(), at.y(), width(), height());
    if (code >= 10 && code <= 17)
        setCursor(pointerShape(APIsConstants::HitTestToMousePointer(code)));
    else
        unsetCursor();
}

void FloatingPaneWindow::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    const int code = FrameHitTest(at.x(), at.y(), width(), height());
    if (e->button() != Qt::LeftButton || code < 10 || code > 17) return QWidget::mousePressEvent(e);
    // The window system sizes the window from that edge when it can.
    QWindow* handle = windowHandle();
    // Once the window system takes over, sizingCode_ stays 0 and mouseMoveEvent does no sizing of
    // its own.
    if (handle && handle->startSystemResize(edgesOf(code))) return;
    sizingCode_ = code;
    sizingFrom_ = e->globalPosition().toPoint();
    sizingStart_ = geometry();
}

void FloatingPaneWindow::mouseReleaseEvent(QMouseEvent* e) {
    sizingCode_ = 0;
    QWidget::mouseReleaseEvent(e);
}

void FloatingPaneWindow::leaveEvent(QEvent* e) {
    // During a drag by hand the pointer may leave the window, and the sizing shape has to stay.
    if (sizingCode_ == 0) unsetCursor();
    QWidget::leaveEvent(e);
}
