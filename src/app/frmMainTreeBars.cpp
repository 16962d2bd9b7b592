// The menu tree's scroll bars and border.  The tree's own scroll bars are
// switched off; the program's bars lie over its right and bottom edges, take
// the tree's ranges and, while the menu editor shows, scroll the tree.
#include "base/Constants.h"
#include "publish/TreeHook.h"
#include "app/frmMain.h"
#include "toolkit/orvScrollBar.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <initializer_list>

namespace {

// The tree's scroll information as the bars expect it: the last position a
// page may start at is maximum − page + 1.
struct ScrollInfo {
    long Min = 0, Max = 0, Page = 0, Pos = 0;
    bool Shown = false;
};

ScrollInfo infoOf(const QScrollBar* own) {
    ScrollInfo i;
    i.Min = own->minimum();
    i.Page = own->pageStep();
    i.Max = own->maximum() + i.Page - 1;
    i.Pos = own->value();
    i.Shown = own->maximum() > own->minimum();
    return i;
}

void fill(orvScrollBar* bar, const ScrollInfo& i, long small, long large) {
    bar->setMin(static_cast<qint32>(i.Min));
    bar->setMax(static_cast<qint32>(i.Max - i.Page + 1));
    // A page smaller than the step (a narrow tree) still pages by one; the
    // bar refuses a step below 1 with a message.
    bar->setLargeChange(static_cast<qint32>(std::clamp<long>(large, 1, 32767)));
    bar->setValue(static_cast<qint32>(i.Pos));
    bar->setSmallChange(static_cast<qint32>(small));
    bar->setPagePercent(static_cast<float>(i.Page) / static_cast<float>(i.Max - i.Min + 1));
}

// Puts the widgets, siblings, in front in this order.  Raising repaints what
// lies below, and the tree's repaint sizes the bars again: widgets already in
// front are left alone, or each repaint would bring the next.
void bringToFront(std::initializer_list<QWidget*> widgets) {
    QWidget* parent = (*widgets.begin())->parentWidget();
    if (!parent) return;
    QList<QWidget*> order;
    for (QObject* child : parent->children())
        if (auto* w = qobject_cast<QWidget*>(child)) order << w;
    const auto n = static_cast<qsizetype>(widgets.size());
    if (order.size() >= n && std::equal(widgets.begin(), widgets.end(), order.cend() - n)) return;
    for (QWidget* w : widgets) w->raise();
}

// Paints the border of one control after its container's own painting.
class BorderPainter : public QObject {
public:
    BorderPainter(QWidget* container, QWidget* control) : QObject(container), control_(control) {
        container->installEventFilter(this);
    }
    // The container's painter, or nullptr.
    static BorderPainter* Of(QWidget* container) {
        for (QObject* child : container->children())
            if (auto* painter = dynamic_cast<BorderPainter*>(child)) return painter;
        return nullptr;
    }
    QWidget* Control() const { return control_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Paint || !control_) return false;
        auto* container = static_cast<QWidget*>(watched);
        QPainter p(container);
        const QRect r = control_->geometry();
        const int x1 = r.x() - 1, y1 = r.y() - 1, x2 = r.x() + r.width(), y2 = r.y() + r.height();
        p.setPen(QColor(0x48, 0x54, 0x6B));
        p.drawLine(x1, y1, x1, y2);
        p.drawLine(x2, y1, x1, y1);
        p.setPen(Qt::white);
        p.drawLine(x1, y2, x2, y2);
        p.drawLine(x2, y2, x2, y1 - 1);
        return false;
    }

private:
    QPointer<QWidget> control_;
};

} // namespace

void frmMain::SizeScrollBars() {
    // The bars follow the tree here; they must not scroll it back meanwhile.
    const bool drives = TreeScrollEnabled;
    TreeScrollEnabled = false;
    const long tx = L.TwipsPerPixelX > 0 ? L.TwipsPerPixelX : 15, ty = L.TwipsPerPixelY > 0 ? L.TwipsPerPixelY : 15;
    const long W = ScrollBarWidth > 0 ? ScrollBarWidth : tx * style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const ScrollInfo v = infoOf(tvTreeView->verticalScrollBar());
    const ScrollInfo h = infoOf(tvTreeView->horizontalScrollBar());
    const bool both = v.Shown && h.Shown;
    const TwipBox& T = L.tvTreeView;
    auto place = [&](QWidget* w, long left, long top, long width, long height) {
        w->setGeometry(static_cast<int>(left / tx), static_cast<int>(top / ty), static_cast<int>(width / tx),
                       static_cast<int>(height / ty));
    };
    place(orvScrollBar1, T.Left + T.Width - W, T.Top, W, T.Height - (both ? W : 0));
    place(orvScrollBar2, T.Left, T.Top + T.Height - W, T.Width - (both ? W : 0), W);
    if (both) place(ScrollPic, T.Left + T.Width - W, T.Top + T.Height - W, W, W);
    ScrollPic->setVisible(both);

    if (v.Shown) fill(orvScrollBar1, v, 1, v.Page - 1);
    if (h.Shown) fill(orvScrollBar2, h, 5, h.Page - 5);
    orvScrollBar1->setVisible(v.Shown);
    orvScrollBar2->setVisible(h.Shown);
    bringToFront({orvScrollBar1, orvScrollBar2, ScrollPic});
    TreeScrollEnabled = drives;
}

void frmMain::DrawTreeBorder() { DrawControlBorder(MenuStructureFrame, tvTreeView, true); }

void frmMain::DrawControlBorder(QWidget* container, QWidget* control, bool clear) {
    if (!container || !control) return;
    // Painting happens in the container's paint event: one painter per
    // container, framing the control asked for last.
    BorderPainter* painter = BorderPainter::Of(container);
    if (!painter || painter->Control() != control) {
        delete painter;
        new BorderPainter(container, control);
    }
    if (clear)
        container->update();
    else
        container->update(control->geometry().adjusted(-1, -1, 1, 1));
}
