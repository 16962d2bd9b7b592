// The main-menu grid's value texts: a stored value becomes the text its
// cell shows (positioning and appearance as words), a text becomes the
// stored value again.
#include "grids/group/orvMenuGrid.h"

#include "base/Conversions.h"
#include "grids/GridValueRules.h"

using GridValueRules::IsText;

namespace {
// Converts between a row's stored Value and the text in its cell, choosing the conversion by the
// row's Kind. FormatValue fills DisplayText from Value, and ParseText turns an edited text back
// into Value. The two must stay in step: for positioning, the words, their order and the separator
// written by one are what the other takes apart. Plain, image, colour, list and appearance rows go
// to shared helpers.
const QString Blank = QStringLiteral(" ");
const QString Element = QStringLiteral("Element (Image, Text, Div, etc.)");

// The number a text starts with, and whether the whole text is that number.
double leadingNumber(const QString& text, bool& whole) {
    const QString t = text.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    whole = ok && !t.isEmpty();
    return ok ? v : Conv::Val(text);
}
} // namespace

void orvMenuGrid::FormatValue(PropertyRow& r) {
    QVariant& V = r.Value;
    QVariant& D = r.DisplayText;
    switch (r.Kind) {
    case 0:
    case 1:
    case 8:
    case 13:
        formatPlain(r);
        break;
    case 7:
        formatImage(r);
        break;
    case 2:
        formatColour(r);
        break;
    case 6:
        D = IsText(V, Blank) ? Blank : borderText(V);
        break;
    case 3:
    case 9:
    case 10:
        formatList(r);
        break;
    case 11:
        formatAppearsHow(r);
        break;
    case 12: {
        if (V.toString().isEmpty()) {
            D = QString();
            break;
        }
        // Fewer than two parts means there is no position; this covers the "null" that ParseText
        // stores for manual triggering.
        const QStringList parts = V.toString().split(u',');
        if (parts.size() < 2) {
            D = QStringLiteral("Manually triggers Groups");
            break;
        }
        auto corner = [&r](const QString& n) { return r.ListTexts.value(int(Conv::Val(n))).toString(); };
        // The stored text "0,2,10,20,0" is shown as "Automatically, Top-Left, Bottom-Right, 10,
        // 20, Window". A corner number outside the list gives an empty name.
        D = QStringLiteral("Automatically, ") +
            QStringList{corner(parts.value(0)), corner(parts.value(1)), parts.value(2), parts.value(3),
                        quint8(Conv::Val(parts.value(4))) == 0 ? QStringLiteral("Window") : Element}
                .join(QStringLiteral(", "));
        break;
    }
    default:
        break;
    }
}

void orvMenuGrid::ParseText(PropertyRow& r, const QString& text) {
    QVariant& V = r.Value;
    switch (r.Kind) {
    case 0:
    case 8:
    case 13:
        V = text;
        break;
    case 1: {
        bool whole = false;
        double n = leadingNumber(text, whole);
        // A text that is not a number as a whole, such as "12px", falls back to NoneValue. The
        // limits are applied afterwards, so they bind the fallback too: with a range of -1000 to
        // 1000, 5000 becomes 1000.
        if (!whole) n = r.NoneValue.toDouble();
        if (n < r.Min) n = r.Min;
        if (n > r.Max) n = r.Max;
        V = QVariant::fromValue<qint16>(qint16(Conv::CInt(n)));
        break;
    }
    case 2:
        parseColour(r, text);
        break;
    case 3:
    case 9:
    case 10:
        parseList(r, text);
        break;
    case 6:
        // A single space is kept because FormatValue shows it as a blank; trimming would turn it
        // into an empty value.
        V = text == Blank ? text : text.trimmed();
        break;
    case 7:
        parseImage(r, text);
        break;
    case 11:
        parseAppearsHow(r, text);
        break;
    case 12: {
        // Part 0 is the word "Automatically", so the corners are parts 1 and 2. The Element
        // caption contains separators itself and is cut too, but part 5 is then "Element (Image",
        // which differs from "Window" and is stored as 1.
        const QStringList parts = text.split(QStringLiteral(", "));
        if (parts.size() < 2) {
            V = QStringLiteral("null");
            break;
        }
        auto corner = [&r](const QString& t) {
            for (qsizetype i = 0; i < r.ListTexts.size(); ++i)
                if (r.ListTexts[i].toString() == t) return int(i);
            return -1;
        };
        const int anchor = corner(parts.value(1));
        const int own = corner(parts.value(2));
        // An unknown corner name leaves the stored value as it was.
        if (anchor < 0 || own < 0) break;
        V = QStringList{QString::number(anchor), QString::number(own), parts.value(3), parts.value(4),
                        parts.value(5) == QLatin1String("Window") ? QStringLiteral("0") : QStringLiteral("1")}
                .join(u',');
        break;
    }
    default:
        break;
    }
}
