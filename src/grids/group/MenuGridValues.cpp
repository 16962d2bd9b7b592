// The main-menu grid's value texts: a stored value becomes the text its
// cell shows (positioning and appearance as words), a text becomes the
// stored value again, and colour and border rows get a sample.
#include "grids/group/orvMenuGrid.h"

#include "base/Conversions.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/FlexGrid.h"
#include "grids/GridValueRules.h"

#include <QLabel>

using GridValueRules::IsText;
using GridValueRules::LooseEquals;

namespace {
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

int orvMenuGrid::PictBoxSide() const { return grid_->RowHeightMin() + 20; }

QString orvMenuGrid::swatchRoom() const { return GridValueRules::SwatchRoom(grid_->font(), PictBoxSide()); }

void orvMenuGrid::FormatPropertyValue(int row) {
    MenuPropertyRow& r = rowAt(row);
    QVariant& V = r.Value;
    QVariant& D = r.DisplayText;
    switch (r.Kind) {
    case 0:
    case 1:
    case 8:
    case 13:
        D = V;
        if (LooseEquals(V, r.NoneValue)) D = r.NoneCaption;
        break;
    case 7:
        D = V.toString().trimmed();
        if (LooseEquals(V, r.NoneValue)) D = r.NoneCaption;
        break;
    case 2:
        D = swatchRoom() + (LooseEquals(V, r.NoneValue) ? r.NoneCaption.toString() : V.toString().trimmed());
        break;
    case 6:
        if (IsText(V, Blank))
            D = Blank;
        else
            D = (IsText(V, QStringLiteral("none")) ? QString() : swatchRoom()) + V.toString().trimmed();
        break;
    case 3:
    case 9:
    case 10: {
        if (V.toString().trimmed().isEmpty()) {
            D = QString();
            break;
        }
        qsizetype i = 0;
        while (i < r.ListValues.size() && !LooseEquals(r.ListValues[i], V)) ++i;
        // A value outside the list becomes the list's last entry.
        if (i == r.ListValues.size()) {
            i = r.ListValues.size() - 1;
            V = r.ListValues.value(i);
        }
        D = r.ListTexts.value(i);
        break;
    }
    case 11: {
        if (V.toString().isEmpty()) {
            D = QString();
            break;
        }
        const QStringList parts = V.toString().split(u',');
        D = effectNames_.value(int(Conv::Val(parts.value(0)))) + QStringLiteral(", ") +
            directionNames_.value(int(Conv::Val(parts.value(1))));
        break;
    }
    case 12: {
        if (V.toString().isEmpty()) {
            D = QString();
            break;
        }
        const QStringList parts = V.toString().split(u',');
        if (parts.size() < 2) {
            D = QStringLiteral("Manually triggers Groups");
            break;
        }
        auto corner = [&r](const QString& n) { return r.ListTexts.value(int(Conv::Val(n))).toString(); };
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

void orvMenuGrid::ParsePropertyValue(int row, const QString& text) {
    MenuPropertyRow& r = rowAt(row);
    QVariant& V = r.Value;
    if (text.isEmpty()) {
        V = r.NoneValue;
        return;
    }
    switch (r.Kind) {
    case 0:
    case 8:
    case 13:
        V = text;
        break;
    case 1: {
        bool whole = false;
        double n = leadingNumber(text, whole);
        if (!whole) n = r.NoneValue.toDouble();
        if (n < r.Min) n = r.Min;
        if (n > r.Max) n = r.Max;
        V = QVariant::fromValue<qint16>(qint16(Conv::CInt(n)));
        break;
    }
    case 2: {
        QString t = text.trimmed();
        if (!t.startsWith(u'#') || t.size() > 7) {
            V = r.NoneValue;
            break;
        }
        t = t.mid(1).toUpper();
        while (t.size() < 6) t.prepend(u'0');
        V = QStringLiteral("#") + t;
        for (QChar c : t)
            if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) {
                V = r.NoneValue;
                break;
            }
        break;
    }
    case 3:
    case 9:
    case 10:
        // Only a text of the list is taken; anything else keeps the value.
        for (qsizetype i = 0; i < r.ListTexts.size(); ++i)
            if (r.ListTexts[i].toString() == text) {
                V = r.ListValues.value(i);
                break;
            }
        break;
    case 6:
        V = text == Blank ? text : text.trimmed();
        break;
    case 7:
        V = text.trimmed();
        if (LooseEquals(V, r.NoneCaption)) V = r.NoneValue;
        break;
    case 11: {
        const QStringList parts = text.split(QStringLiteral(", "));
        const qsizetype effect = effectNames_.indexOf(parts.value(0));
        const qsizetype direction = directionNames_.indexOf(parts.value(1));
        // A text of neither list keeps the value.
        if (effect < 0 || direction < 0) break;
        V = QStringLiteral("%1,%2").arg(effect).arg(direction);
        break;
    }
    case 12: {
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

QString orvMenuGrid::FormatFor(int row, const QVariant& value) {
    MenuPropertyRow& r = rowAt(row);
    const QVariant keep = r.Value;
    const QVariant keepText = r.DisplayText;
    r.Value = value;
    FormatPropertyValue(row);
    const QString shown = r.DisplayText.toString();
    r.Value = keep;
    r.DisplayText = keepText;
    return shown;
}

QVariant orvMenuGrid::ParseFor(int row, const QString& text) {
    MenuPropertyRow& r = rowAt(row);
    const QVariant keep = r.Value;
    ParsePropertyValue(row, text);
    const QVariant parsed = r.Value;
    r.Value = keep;
    return parsed;
}

void orvMenuGrid::RedrawCell(int row) {
    const MenuPropertyRow& r = rowAt(row);
    grid_->SetTextMatrix(grid_->Row(), grid_->Col(), r.DisplayText.toString());
    if (r.Kind == 2) {
        DrawCellSwatch(LooseEquals(r.Value, r.NoneValue) ? QVariant(QStringLiteral("null"))
                                                         : QVariant(CellSwatch::ColourOf(r.Value.toString())));
    } else if (r.Kind == 6) {
        const QString v = r.Value.toString();
        if (v == QLatin1String("none") || v.isEmpty())
            grid_->SetCellPicture(grid_->Row(), grid_->Col(), QPixmap());
        else
            DrawCellSwatch(CellSwatch::ColourOf(v));
    }
}

void orvMenuGrid::DrawCellSwatch(const QVariant& colour) {
    grid_->SetCellPicture(grid_->Row(), grid_->Col(),
                          CellSwatch::Picture(colour, PictBoxSide(), 20, grid_->RowHeightMin() - 30));
}

void orvMenuGrid::DrawHoverSwatch(const QVariant& colour) {
    ed_->PictBox2->setPixmap(CellSwatch::Picture(colour, PictBoxSide(), 0, grid_->RowHeightMin() - 60));
}
