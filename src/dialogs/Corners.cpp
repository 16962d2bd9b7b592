#include "dialogs/Corners.h"

namespace Corners {

const QStringList& Names() {
    static const QStringList names = {
        QStringLiteral("Top-Left"),     QStringLiteral("Top-Right"),    QStringLiteral("Bottom-Right"),
        QStringLiteral("Bottom-Left"),  QStringLiteral("Center-Left"),  QStringLiteral("Top-Center"),
        QStringLiteral("Center-Right"), QStringLiteral("Bottom-Center"), QStringLiteral("Center-Center"),
    };
    return names;
}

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

} // namespace Corners
