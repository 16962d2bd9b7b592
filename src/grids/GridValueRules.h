#pragma once
// Rules the property grids share when they turn stored values into cell
// texts and back: the old runtime's loose comparison of values, and the
// room of blanks left before a colour text for its sample.
#include <QFont>
#include <QString>
#include <QVariant>

namespace GridValueRules {

// A variant holding a number (or a Boolean).
bool IsNumber(const QVariant& v);
// Empty equals "" and 0, a number equals a text of the same value.
bool LooseEquals(const QVariant& a, const QVariant& b);
// A stored value that means the same as another: two numbers by value,
// two texts as texts, a number and a text by the loose rule above.  The
// type a value is held in never counts.
bool SameValue(const QVariant& a, const QVariant& b);
// A text value equal to `text` (a number never is).
bool IsText(const QVariant& v, const QString& text);
// Blanks at least `sideTwips` wide in that font.
QString SwatchRoom(const QFont& font, int sideTwips);

} // namespace GridValueRules
