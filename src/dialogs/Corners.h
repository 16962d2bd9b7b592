#pragma once
// The nine corners by which groups and page elements meet, in the order of
// their stored numbers, and where a corner lies on a rectangle.  An index
// outside 0-8 counts as "Top-Left".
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

} // namespace Corners
