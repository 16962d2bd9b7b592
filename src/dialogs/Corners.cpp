/*
 * Turns a corner number into fractions of a rectangle's width and height, and places the example
 * pictures with them. Both placements find the meeting point first, then step back by half the
 * marker and by the group or menu picture's own corner offset.
 */
#include "dialogs/Corners.h"

#include <QPainter>

namespace Corners {

const QStringList& Names() {
    static const QStringList names = {
        QStringLiteral("Top-Left"),     QStringLiteral("Top-Right"),    QStringLiteral("Bottom-Right"),
        QStringLiteral("Bottom-Left"),  QStringLiteral("Center-Left"),  QStringLiteral("Top-Center"),
        QStringLiteral("Center-Right"), QStringLiteral("Bottom-Center"), QStringLiteral("Center-Center"),
    };
    return names;
}

// The case numbers here and in Down are positions in Names(), so the three must change together:
// 6, "Center-Right", gives 1 across and 0.5 down.
double Across(int corner) {
    switch (corner) {
    case 1: case 2: case 6: return 1;
    case 5: case 7: case 8: return 0.5;
    default: return 0;
    }
}

double Down(int corner) {
    switch (corner) {
    case 2: case 3: case 7: return 1;
    case 4: case 6: case 8: return 0.5;
    default: return 0;
    }
}

AnchorExample PlaceAnchorExample(int elementCorner, int groupCorner, QSizeF markerHalf, QSizeF group) {
    const QPointF meet = QPointF(1110, 1110) + On(elementCorner, QSizeF(870, 675));
    return {meet - QPointF(markerHalf.width(), markerHalf.height()), meet - On(groupCorner, group)};
}

MenuExample PlaceMenuExample(bool element, int corner, int groupCorner, QSizeF marker, QSizeF menu) {
    constexpr double twipsPerPixel = 15;
    const QPointF half(marker.width() / 2, marker.height() / 2);
    // Window mode adds half the marker, so at corner 0 the marker's top-left corner lies exactly
    // at (120, 480) twips.
    const QPointF point = element ? QPointF(1230, 1320) + On(corner, QSizeF(900, 675))
                                  : QPointF(8 * twipsPerPixel, 32 * twipsPerPixel) + half + On(corner, QSizeF(2700, 2100));
    return {point, point - half, point - On(element ? groupCorner : corner, menu)};
}

QPixmap FramedBox(QSize size, const QColor& fill, const QColor& edge) {
    QPixmap pm(size);
    pm.fill(fill);
    QPainter p(&pm);
    p.setPen(edge);
    // A one-pixel outline reaches one pixel beyond the given width and height; without the -1 the
    // right and bottom edges would be cut off.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return pm;
}

} // namespace Corners
