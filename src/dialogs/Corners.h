#pragma once
// The nine corners by which groups and page elements meet, in the order of
// their stored numbers, and where a corner lies on a rectangle.  An index
// outside 0-8 counts as "Top-Left".
#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

namespace Corners {

// "Top-Left", "Top-Right", "Bottom-Right", "Bottom-Left", "Center-Left",
// "Top-Center", "Center-Right", "Bottom-Center", "Center-Center".
const QStringList& Names();
// The corner's place across and down a rectangle: 0 at the left or top,
// 0.5 in the middle, 1 at the right or bottom.
double Across(int corner);
double Down(int corner);
// The corner's point on a rectangle of that size.
inline QPointF On(int corner, QSizeF size) { return {Across(corner) * size.width(), Down(corner) * size.height()}; }

// The anchor dialog's live example, in twips inside its page picture: the
// sample element (1110, 1110, 870 × 675), the marker centred on the element
// corner, the group picture placed so that its group corner meets it.
struct AnchorExample {
    QPointF Marker;  // the marker's top-left corner
    QPointF Group;   // the group picture's top-left corner
};
AnchorExample PlaceAnchorExample(int elementCorner, int groupCorner, QSizeF markerHalf, QSizeF group);

// The positioning dialog's example, in twips inside its illustration: in
// element mode the element (1230, 1320, 900 × 675) and the menu's group
// corner; in window mode the window (8 and 32 pixels in, 2700 × 2100) and
// the menu's corner matching the window corner.  The marker is centred on
// the attachment point.
struct MenuExample {
    QPointF Point;   // the attachment point
    QPointF Marker;  // the marker's top-left corner
    QPointF Menu;    // the menu picture's top-left corner
};
MenuExample PlaceMenuExample(bool element, int corner, int groupCorner, QSizeF marker, QSizeF menu);

// A plain framed box, the pieces of the example pictures (marker, group, menu).
QPixmap FramedBox(QSize size, const QColor& fill, const QColor& edge);

} // namespace Corners
