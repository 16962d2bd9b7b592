/*
 * Draws small square pictures on demand from a list of painting functions instead of keeping
 * finished bitmaps. A picture request fills a fresh pixmap with the background colour in force at
 * that moment and then lets one function paint over it, so a changed colour shows only in pictures
 * fetched afterwards. The helpers return closures that receive the side when they run, and the
 * factory at the end puts them in the order that gives each picture its number.
 */
#include "grids/orvImageList.h"

#include "grids/FlexGrid.h"

#include <QPainter>

orvImageList::orvImageList(std::vector<Drawing> drawings, int side) : drawings_(std::move(drawings)), side_(side) {}

QPixmap orvImageList::ListImages(int index) const {
    // Callers count from 1, so 0 and numbers past the count give a null pixmap, while 1 reads
    // drawings_[0].
    if (index < 1 || index > Count()) return QPixmap();
    QPixmap picture(side_, side_);
    picture.fill(FlexGrid::ToQColor(backColor_));
    QPainter p(&picture);
    drawings_[std::size_t(index - 1)](p, side_);
    return picture;
}

namespace {

// A square edge: light and dark sides swapped between outset and inset.
orvImageList::Drawing edge(bool outset) {
    return [outset](QPainter& p, int s) {
        const QColor light(0xF0, 0xF0, 0xF0), dark(0x40, 0x40, 0x40);
        p.fillRect(2, 2, s - 4, s - 4, QColor(0xC0, 0xC0, 0xC0));
        p.setPen(outset ? light : dark);
        p.drawLine(2, 2, s - 3, 2);
        p.drawLine(2, 2, 2, s - 3);
        p.setPen(outset ? dark : light);
        p.drawLine(2, s - 3, s - 3, s - 3);
        p.drawLine(s - 3, 2, s - 3, s - 3);
    };
}

// Three text lines of different lengths, placed left, centred or right.
orvImageList::Drawing lines(int placement) {
    return [placement](QPainter& p, int s) {
        p.setPen(Qt::black);
        const int lengths[] = {s - 4, s - 8, s - 6};
        for (int i = 0; i < 3; ++i) {
            const int len = lengths[i];
            // With a side of 16 the lengths are 12, 8 and 10: centred lines start at 2, 4 and 3,
            // right-placed ones at 2, 6 and 4.
            const int left = placement == 0 ? 2 : placement == 1 ? (s - len) / 2 : s - 2 - len;
            p.drawLine(left, 4 + 4 * i, left + len - 1, 4 + 4 * i);
        }
    };
}

// A pointer arrow; with rays when it clicks.
orvImageList::Drawing pointer(bool click) {
    return [click](QPainter& p, int s) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        // The points are given in sixteenths of the side, so a side of 32 doubles the arrow.
        const qreal u = s / 16.0;
        p.drawPolygon(QPolygonF({QPointF(5 * u, 3 * u), QPointF(5 * u, 14 * u), QPointF(8 * u, 11 * u),
                                 QPointF(10 * u, 15 * u), QPointF(12 * u, 14 * u), QPointF(10 * u, 10 * u),
                                 QPointF(13 * u, 10 * u)}));
        if (click) {
            p.drawLine(QPointF(2 * u, 2 * u), QPointF(3.5 * u, 3.5 * u));
            p.drawLine(QPointF(5 * u, 0.5 * u), QPointF(5 * u, 1.8 * u));
            p.drawLine(QPointF(0.5 * u, 5 * u), QPointF(1.8 * u, 5 * u));
        }
    };
}

} // namespace

orvImageList orvImageList::BorderStyles() {
    return orvImageList({
        [](QPainter& p, int s) {
            QPen pen(QColor(0x80, 0x80, 0x80));
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            // A one-pixel outline reaches one pixel past the given width, so s - 5 ends at s - 3,
            // level with the bevelled edges.
            p.drawRect(2, 2, s - 5, s - 5);
        },
        [](QPainter& p, int s) {
            p.setPen(Qt::black);
            p.drawRect(2, 2, s - 5, s - 5);
        },
        edge(true),
        edge(false),
        lines(0),
        lines(1),
        lines(2),
        pointer(false),
        pointer(true),
    });
}
