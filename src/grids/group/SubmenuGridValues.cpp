// The submenu group grid's value texts: a stored value becomes the text its
// cell shows (the "Appears" rows as words, a multiple selection's markers as
// a blank), a text becomes the stored value again.
#include "grids/group/orvSubmenuGrid.h"

#include "grids/GridValueRules.h"

#include <cmath>

using GridValueRules::LooseEquals;

namespace {
const QString Blank = QStringLiteral(" ");
// The value a multiple selection of groups with different values shows blank.
const QString Mixed = QStringLiteral("multipleselectionnullvalue");

bool isNumberMarker(const QVariant& v, std::initializer_list<int> markers) {
    if (!GridValueRules::IsNumber(v)) return false;
    for (int m : markers)
        if (LooseEquals(v, m)) return true;
    return false;
}
} // namespace

void orvSubmenuGrid::FormatValue(PropertyRow& r) {
    const QVariant& V = r.Value;
    QVariant& D = r.DisplayText;
    switch (r.Kind) {
    case 0:
    case 7:
        formatPlain(r);
        break;
    case 1:
        if (isNumberMarker(V, {255}))
            D = Blank;
        else
            formatPlain(r);
        break;
    case 2:
        if (GridValueRules::IsText(V, Mixed))
            D = QStringLiteral("#");
        else
            formatColour(r);
        break;
    case 5:
        D = V.toString().isEmpty() ? QString() : borderText(V);
        break;
    case 6:
        if (GridValueRules::IsText(V, Mixed))
            D = Blank;
        else
            formatImage(r);
        break;
    case 8:
    case 9:
    case 12:
        if (r.Kind == 12 && isNumberMarker(V, {255, 64000}))
            D = Blank;
        else
            formatList(r);
        break;
    case 10:
        formatAppearsHow(r);
        break;
    case 11:
    case 13: {
        const QString v = V.toString();
        if (v.trimmed().isEmpty()) {
            D = QString();
            break;
        }
        // A stored value that names no entry is shown as it is.
        const qsizetype comma = v.indexOf(u',');
        bool ok = false;
        const int index = v.left(comma).trimmed().toInt(&ok);
        D = comma < 0 || !ok || index < 0 || index >= r.ListTexts.size()
                ? v
                : r.ListTexts[index].toString() + QStringLiteral(", ") + v.mid(comma + 1);
        break;
    }
    default:
        break;
    }
}

void orvSubmenuGrid::ParseText(PropertyRow& r, const QString& text) {
    QVariant& V = r.Value;
    switch (r.Kind) {
    case 0:
    case 7:
        V = text;
        break;
    case 1: {
        if (text == Blank) {
            V = text;
            break;
        }
        bool ok = false;
        double n = text.trimmed().toDouble(&ok);
        if (!ok) {
            V = r.NoneValue;
            break;
        }
        n = qBound(double(r.Min), n, double(r.Max));
        // Whole numbers are kept as the model's 16-bit numbers; fractions stay.
        V = n == std::floor(n) ? QVariant::fromValue<qint16>(qint16(n)) : QVariant(n);
        break;
    }
    case 2:
        // The blank marker of a multiple selection changes nothing.
        if (text != QLatin1String("#")) parseColour(r, text);
        break;
    case 5:
        V = text.trimmed();
        break;
    case 6:
        if (text != Blank) parseImage(r, text);
        break;
    case 8:
    case 9:
    case 12:
        if (!(r.Kind == 12 && text == Blank)) parseList(r, text);
        break;
    case 10:
        parseAppearsHow(r, text);
        break;
    case 11:
    case 13: {
        // A caption outside the list, or no offset, keeps the value.
        const qsizetype split = text.indexOf(QStringLiteral(", "));
        if (split < 0) break;
        const qsizetype index = r.ListTexts.indexOf(QVariant(text.left(split)));
        if (index < 0) break;
        V = QString::number(index) + u',' + text.mid(split + 2);
        break;
    }
    default:
        break;
    }
}
