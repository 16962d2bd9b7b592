#pragma once
// The colour samples of the property grids' colour and border cells: a small
// square painted into the cell at its left, and the enlarged floating sample
// shown while the mouse is over it.  "null" paints the hatched no-colour
// sample.  Colour texts are "#RRGGBB"; colour numbers have red in the low byte.
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace CellSwatch {

// A picture sideTwips square with the sample drawn from fromTwips to toTwips
// (both from the top left); the rest is transparent.
QPixmap Picture(const QVariant& colour, int sideTwips, int fromTwips, int toTwips);

// The colour number of "#RRGGBB": the digit pairs 2-3, 4-5 and 6-7 as red,
// green and blue; only the leading hexadecimal digits of a pair count.
qint32 ColourOf(const QString& text);

// Where the colour picker starts for an editor text: the text's colour when it
// is exactly "#" and six characters, else `otherwise`.
qint32 PickerStart(const QString& text, qint32 otherwise);

} // namespace CellSwatch
