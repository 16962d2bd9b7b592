/*
 * Compares values that may be numbers or text, and builds a run of spaces of a wanted width.
 * IsNumber sorts the values, and the comparisons choose their method by its answer.
 */
#include "grids/GridValueRules.h"

#include "base/Conversions.h"
#include "grids/FlexGrid.h"

#include <QFontMetrics>

namespace GridValueRules {

bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool LooseEquals(const QVariant& a, const QVariant& b) {
    if (IsNumber(a) && IsNumber(b)) return a.toDouble() == b.toDouble();
    if (IsNumber(a)) return Conv::LooseEquals(b.toString(), a.toDouble());
    if (IsNumber(b)) return Conv::LooseEquals(a.toString(), b.toDouble());
    return Conv::LooseEquals(a.toString(), b.toString());
}

// Two texts must match exactly here, so "1" and "1.0" differ; a number against a text goes to the
// loose comparison.
bool SameValue(const QVariant& a, const QVariant& b) {
    if (IsNumber(a) != IsNumber(b)) return LooseEquals(a, b);
    if (IsNumber(a)) return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

bool IsText(const QVariant& v, const QString& text) { return !IsNumber(v) && v.toString() == text; }

QString SwatchRoom(const QFont& font, int sideTwips) {
    const QFontMetrics metrics(font);
    // With spaces 4 pixels (60 twips) wide, a side of 195 takes four: three give 180, four give
    // 240.
    QString room = QStringLiteral(" ");
    while (FlexGrid::ToTwips(metrics.horizontalAdvance(room)) < sideTwips) room += u' ';
    return room;
}

} // namespace GridValueRules
