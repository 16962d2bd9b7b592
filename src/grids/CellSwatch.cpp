/*
 * Paints colour numbers as sample pixmaps and reads "#RRGGBB" texts into such numbers, red in the
 * low byte in both directions, so a number read from a text can go straight into Picture.
 */
#include "grids/CellSwatch.h"

#include "grids/FlexGrid.h"

#include <QBrush>
#include <QPainter>

namespace CellSwatch {

namespace {
int hexPair(const QString& text, int from) {
    const QString part = text.mid(from, 2);
    int value = 0;
    // Reading stops at the first character that is no digit: "1G" gives 1, not 16, and a text too
    // short for the pair gives 0.
    for (QChar c : part) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}
} // namespace

QPixmap Picture(const QVariant& colour, int sideTwips, int fromTwips, int toTwips) {
    const int px = FlexGrid::ToPixels(sideTwips);
    QPixmap picture(qMax(1, px), qMax(1, px));
    // A new pixmap has undefined content, so it is cleared before the sample is drawn.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const int from = FlexGrid::ToPixels(fromTwips);
    const int to = FlexGrid::ToPixels(toTwips);
    const QRect box(from, from, qMax(1, to - from), qMax(1, to - from));
    const bool none = colour.toString() == QLatin1String("null");
    p.fillRect(box, none ? FlexGrid::ToQColor(15000000) : FlexGrid::ToQColor(colour.toInt()));
    p.setPen(Qt::black);
    p.setBrush(none ? QBrush(Qt::black, Qt::FDiagPattern) : QBrush(Qt::NoBrush));
    p.drawRect(box);
    return picture;
}

// "#FF8000" gives 255 + 128 * 256 + 0 = 33023.
qint32 ColourOf(const QString& text) { return hexPair(text, 1) + hexPair(text, 3) * 256 + hexPair(text, 5) * 65536; }

qint32 PickerStart(const QString& text, qint32 otherwise) {
    if (text.size() == 7 && text.startsWith(u'#')) return ColourOf(text);
    return otherwise;
}

} // namespace CellSwatch
