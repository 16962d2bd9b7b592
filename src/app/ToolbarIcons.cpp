/*
 * Paints the icons in code: each entry of kDrawings is a function that draws on a grid of 16 by 16
 * units, directly or through the shape helpers above the table. Pictures runs the entries in order
 * through draw, which supplies a transparent pixmap and a scaled painter, and then appends grey
 * copies. An entry's place in the table is its picture's number, so the order must stay. Except
 * for turningArrow, the helpers leave the painter's pen changed, so a drawing sets its own again
 * after calling one.
 */
#include "app/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>

namespace ToolbarIcons {

namespace {

// Drawn on a 16 x 16 grid and scaled to the side asked for.
using Drawing = std::function<void(QPainter&)>;

const QColor Outline(0x3C, 0x46, 0x5A);
const QColor Paper(0xFF, 0xFF, 0xFF);
const QColor Folder(0xF2, 0xC1, 0x4E);
const QColor Blue(0x2F, 0x6D, 0xC8);
const QColor Green(0x2E, 0x9A, 0x45);
const QColor Red(0xC8, 0x2A, 0x2A);

// The outline cuts the top right corner 3 units in and down, and two lines add the fold.
// Coordinates ending in .5 keep the edges sharp at side 16: a pen 1 wide at x 1.5 covers 1 to 2,
// exactly one pixel column.
void page(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
    QPolygonF sheet{{x, y}, {x + w - 3, y}, {x + w, y + 3}, {x + w, y + h}, {x, y + h}};
    p.setPen(QPen(Outline, 1));
    p.setBrush(Paper);
    p.drawPolygon(sheet);
    p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
    p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

// The strokes lie 2 units apart: y 9 with count 3 draws at 9, 11 and 13.
void lines(QPainter& p, qreal x, qreal y, qreal w, int count) {
    p.setPen(QPen(QColor(0x9A, 0xA4, 0xB4), 1));
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(x, y + 2 * i), QPointF(x + w, y + 2 * i));
}

void plus(QPainter& p, qreal cx, qreal cy) {
    p.setPen(QPen(Green, 2));
    p.drawLine(QPointF(cx - 3, cy), QPointF(cx + 3, cy));
    p.drawLine(QPointF(cx, cy - 3), QPointF(cx, cy + 3));
}

void bar(QPainter& p, qreal x, qreal y, qreal w, const QColor& fill) {
    p.setPen(QPen(Outline, 1));
    p.setBrush(fill);
    p.drawRect(QRectF(x, y, w, 3));
}

// The two outlines mirror each other about y = 8: the tip at 2 becomes 14 and the shaft's end at
// 14 becomes 2.
void arrow(QPainter& p, bool up) {
    const QPolygonF head = up ? QPolygonF{{8, 2}, {14, 8}, {10.5, 8}, {10.5, 14}, {5.5, 14}, {5.5, 8}, {2, 8}}
                              : QPolygonF{{8, 14}, {14, 8}, {10.5, 8}, {10.5, 2}, {5.5, 2}, {5.5, 8}, {2, 8}};
    p.setPen(QPen(Outline, 1));
    p.setBrush(Blue);
    p.drawPolygon(head);
}

// A half circle ending in an arrow head, to the left (undo) or right (redo).
void turningArrow(QPainter& p, bool right) {
    // The mirroring for redo must not reach later drawing on the same painter, so the state is
    // saved here and restored at the end.
    p.save();
    if (right) {
        // Together these turn x into 16 - x: the head's tip at 1 lands at 15. Scaling alone would
        // put the shape at negative x, outside the grid.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(Blue, 2));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, counted from 3 o'clock and counter-clockwise when
    // positive. This one starts at 12 o'clock and runs 200 degrees clockwise, to 20 degrees past 6
    // o'clock.
    p.drawArc(QRectF(4, 4, 9, 8), 90 * 16, -200 * 16);
    p.setBrush(Blue);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF{{1, 5}, {7, 1.5}, {7, 8.5}});
    p.restore();
}

void clipboard(QPainter& p) {
    p.setPen(QPen(Outline, 1));
    p.setBrush(QColor(0xB5, 0x8A, 0x55));
    p.drawRoundedRect(QRectF(2.5, 2.5, 10, 12), 1, 1);
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    p.drawRect(QRectF(5.5, 1.5, 4, 2));
}

void scissors(QPainter& p) {
    p.setPen(QPen(Outline, 1.2));
    p.drawLine(QPointF(4, 1.5), QPointF(10, 10));
    p.drawLine(QPointF(12, 1.5), QPointF(6, 10));
    p.setPen(QPen(Red, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(11, 12), 2.5, 2.5);
}

void cross(QPainter& p) {
    p.setPen(QPen(Red, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

// PictureCount fixes the length. Too many entries do not compile, but too few leave empty
// functions at the end, which throw when draw calls them.
const Drawing kDrawings[PictureCount] = {
    // 0 add image: a framed landscape with a plus
    [](QPainter& p) {
        p.setPen(QPen(Outline, 1));
        p.setBrush(QColor(0xCF, 0xE6, 0xFA));
        p.drawRect(QRectF(1.5, 3.5, 11, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        p.drawPolygon(QPolygonF{{2, 12}, {6, 7}, {9, 10}, {12, 8}, {12, 12}});
        plus(p, 12.5, 12.5);
    },
    // 1 new
    [](QPainter& p) { page(p, 3.5, 1.5, 9, 13); },
    // 2 open
    [](QPainter& p) {
        p.setPen(QPen(Outline, 1));
        p.setBrush(Folder.darker(115));
        p.drawPolygon(QPolygonF{{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}});
        // The lighter front must come after the darker back, whose lower part it covers.
        p.setBrush(Folder);
        p.drawPolygon(QPolygonF{{1.5, 13.5}, {4, 7.5}, {15, 7.5}, {13.5, 13.5}});
    },
    // 3 save
    [](QPainter& p) {
        p.setPen(QPen(Outline, 1));
        p.setBrush(Blue);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Paper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xD0, 0xD0, 0xD0));
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
    },
    // 4 cut
    scissors,
    // 5 copy and pick
    [](QPainter& p) {
        page(p, 1.5, 1.5, 8, 10);
        // This page is filled with the paper colour, so it hides the part of the first page that
        // it overlaps.
        page(p, 6.5, 4.5, 8, 10);
        lines(p, 8.5, 9, 4, 3);
    },
    // 6 paste
    [](QPainter& p) {
        clipboard(p);
        page(p, 6.5, 6.5, 8, 8);
    },
    // 7 add item
    [](QPainter& p) {
        bar(p, 1.5, 2.5, 10, QColor(0xDD, 0xE4, 0xEE));
        bar(p, 1.5, 6.5, 10, QColor(0xDD, 0xE4, 0xEE));
        plus(p, 12, 12);
    },
    // 8 add submenu group
    [](QPainter& p) {
        bar(p, 1.5, 1.5, 7, QColor(0xDD, 0xE4, 0xEE));
        bar(p, 5.5, 5.5, 8, Folder);
        bar(p, 5.5, 9.5, 8, Folder);
        plus(p, 3.5, 11.5);
    },
    // 9 delete and remove
    cross,
    // 10 move up
    [](QPainter& p) { arrow(p, true); },
    // 11 move down
    [](QPainter& p) { arrow(p, false); },
    // 12 undo
    [](QPainter& p) { turningArrow(p, false); },
    // 13 redo
    [](QPainter& p) { turningArrow(p, true); },
    // 14 refresh preview: a circling arrow
    [](QPainter& p) {
        p.setPen(QPen(Green, 2));
        p.setBrush(Qt::NoBrush);
        // From 30 degrees the arc runs 280 counter-clockwise to 310. The gap of 80 degrees is on
        // the right, with the arrow head at its upper end.
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        p.drawPolygon(QPolygonF{{15, 2}, {15, 8}, {9.5, 5}});
    },
    // 15 compile: a page with a gear-like wheel
    [](QPainter& p) {
        page(p, 1.5, 1.5, 9, 13);
        p.setPen(QPen(Outline, 1));
        p.setBrush(QColor(0xE0, 0x8A, 0x1E));
        p.drawEllipse(QPointF(11, 11), 4, 4);
        p.setBrush(Paper);
        p.drawEllipse(QPointF(11, 11), 1.5, 1.5);
    },
    // 16 link to web pages: two chain links
    [](QPainter& p) {
        p.setPen(QPen(Blue, 2));
        p.setBrush(Qt::NoBrush);
        p.save();
        // Moving the origin to the middle of the grid makes the rotation turn about that point.
        // The links then span -7 to 1 and -1 to 7, so they overlap by 2 units.
        p.translate(8, 8);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-7, -2.5, 8, 5), 2.5, 2.5);
        p.drawRoundedRect(QRectF(-1, -2.5, 8, 5), 2.5, 2.5);
        p.restore();
    },
    // 17 help contents: a book with a question mark
    [](QPainter& p) {
        p.setPen(QPen(Outline, 1));
        p.setBrush(Blue);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(Paper, 1.6));
        QFont f = p.font();
        // The size is in grid units, because the painter is scaled: at side 32 the font is 20
        // pixels high.
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(2.5, 1.5, 11, 13), Qt::AlignCenter, QStringLiteral("?"));
    },
    // 18 remove customisation: an eraser
    [](QPainter& p) {
        p.setPen(QPen(Outline, 1));
        p.setBrush(QColor(0xE8, 0x7A, 0x9A));
        p.drawPolygon(QPolygonF{{1.5, 10.5}, {8.5, 3.5}, {14.5, 9.5}, {10.5, 13.5}, {4.5, 13.5}});
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF{{1.5, 10.5}, {5, 7}, {10.5, 12.5}, {9.5, 13.5}, {4.5, 13.5}});
    },
    // 19 paste or apply picked values: a clipboard with a brush stroke
    [](QPainter& p) {
        clipboard(p);
        p.setPen(QPen(QColor(0x8A, 0x3C, 0xB4), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 11), QPointF(11, 6));
    },
};

QPixmap draw(const Drawing& drawing, int side) {
    QPixmap picture(side, side);
    // A new pixmap holds undefined pixels, so it is cleared before anything is painted on it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 16.0, side / 16.0);
    drawing(p);
    return picture;
}

QPixmap greyed(const QPixmap& picture) {
    // This format has 32 bits per pixel, as the QRgb access below needs, and does not multiply
    // colour by alpha, so each can be changed without adjusting the other.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Lifts all tones into a pale range and halves the opacity: black becomes 128 and
            // white 213, and alpha 255 becomes 127.
            const int grey = 128 + qGray(line[x]) / 3;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QList<QPixmap> Pictures(int side) {
    QList<QPixmap> pictures;
    for (const Drawing& d : kDrawings) pictures.append(draw(d, side));
    // Starts at 1, as picture 0 has no grey form, so picture i gets its copy at i + 19: 1 at 20
    // and 19 at 38. The bound is the constant because the list grows inside the loop.
    for (int i = 1; i < PictureCount; ++i) pictures.append(greyed(pictures[i]));
    return pictures;
}

} // namespace ToolbarIcons
