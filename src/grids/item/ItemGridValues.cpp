// The item grid's value texts: a stored value becomes the text a cell shows,
// a typed or composed text becomes the stored value again, and colour rows
// get a colour sample at the left of their cells.  The samples are painted
// in memory, straight into the cell.
#include "grids/item/orvItemGrid.h"

#include "base/Conversions.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/FlexGrid.h"
#include "grids/GridValueRules.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// Keeps three forms of a cell in step: the stored Value, the DisplayText and what the grid paints.
// FormatPropertyValue goes from value to display text, RedrawCell from there into the grid, and
// ParsePropertyValue from an entered text back to the value; the row's Kind picks the branch in
// each. The placeholders " " and "#" are shown for values that have no single text, and the
// matching branches of the parser keep the stored value when they get such a placeholder back.
const QString MultipleNull = QStringLiteral("multipleselectionnullvalue");
const QString Blank = QStringLiteral(" ");

bool looseEquals(const QVariant& a, const QVariant& b) { return GridValueRules::LooseEquals(a, b); }
bool is(const QVariant& v, const QString& text) { return GridValueRules::IsText(v, text); }

// The flags stand for bold, italic and underlined in that order, so "1,0,1" is "bold, underlined".
// The texts are compared exactly when parsed, commas and blanks included.
const std::pair<const char*, const char*> Decorations[] = {
    {"0,0,0", "none"},
    {"0,0,1", "underlined"},
    {"0,1,0", "italic"},
    {"0,1,1", "italic, underlined"},
    {"1,0,0", "bold"},
    {"1,0,1", "bold, underlined"},
    {"1,1,0", "bold, italic"},
    {"1,1,1", "bold, italic, underlined"},
};

qint32 colourOf(const QString& text) { return CellSwatch::ColourOf(text); }

} // namespace

// Counted in twips, like the row height it is derived from.
int orvItemGrid::PictBoxSide() const { return grid_->RowHeightMin() + 20; }

// Blanks put before a colour text so that it starts to the right of the sample; the parser trims
// them off again.
QString orvItemGrid::colourPad() const {
    return GridValueRules::SwatchRoom(font(), PictBoxSide());
}

// Mostly reads the value, but for the list kinds it can also replace it, so formatting is not free
// of effects on stored data.
void orvItemGrid::FormatPropertyValue(int row, int col) {
    PropertyRow& r = rowAt(row);
    QVariant& V = r.Value[std::size_t(col)];
    QVariant& D = r.DisplayText[std::size_t(col)];
    switch (r.Kind) {
    case 0:
    case 9:
    case 11:
        if (is(V, MultipleNull)) {
            D = Blank;
        } else {
            D = V;
            // Comes after the plain copy so that the caption wins over the raw value: "n" in the
            // Link row shows as an empty caption, not as the letter.
            if (looseEquals(V, r.NoneValue)) D = r.NoneCaption;
        }
        break;
    case 2:
    case 8:
        D = V.toString().trimmed();
        if (looseEquals(V, r.NoneValue)) D = r.NoneCaption;
        break;
    case 3:
    case 4:
        if (is(V, MultipleNull)) {
            D = QStringLiteral("#");
        } else {
            const QString pad = colourPad();
            // A colour row with nothing chosen still gets the pad, because RedrawCell draws a
            // sample for it as well.
            D = looseEquals(V, r.NoneValue) ? pad + r.NoneCaption.toString() : pad + V.toString().trimmed();
        }
        break;
    case 5:
    case 6:
    case 7: {
        if (V.toString().trimmed().isEmpty()) {
            D = QString();
        } else if (looseEquals(V, 255) || looseEquals(V, 64000)) {
            D = Blank;
        } else if (!r.ListValues.isEmpty()) {
            qsizetype i = 0;
            while (i < r.ListValues.size() && !looseEquals(r.ListValues[i], V)) ++i;
            // A font the machine lacks ("Tahoma, Arial, sans-serif" from a
            // theme made elsewhere) is still the project's value: the cell
            // shows it as stored and keeps it.
            if (i == r.ListValues.size() && r.Kind == 6) {
                D = V.toString();
                break;
            }
            // A value outside any other list becomes the list's last entry.
            if (i == r.ListValues.size()) {
                // For Cursor, a stored 9 matches nothing, so it becomes 6 and the cell shows
                // "wait".
                i = r.ListValues.size() - 1;
                V = r.ListValues[i];
            }
            D = r.ListTexts.value(i);
        }
        break;
    }
    case 10:
        if (is(V, Blank)) {
            D = Blank;
        } else {
            // A value that matches none of the pairs leaves the earlier display text in place.
            for (const auto& [value, text] : Decorations)
                if (is(V, QLatin1String(value))) D = QString::fromLatin1(text);
        }
        break;
    case 14:
        if (is(V, Blank))
            D = Blank;
        else if (is(V, QStringLiteral("none")))
            D = QStringLiteral("none");
        else
            D = colourPad() + V.toString().trimmed();
        break;
    case 15:
        if (is(V, MultipleNull)) {
            D = Blank;
        } else {
            D = V.toString().trimmed();
            if (looseEquals(V, r.NoneValue)) D = r.NoneCaption;
        }
        break;
    case 16:
    case 17:
    case 18:
        D = is(V, Blank) ? QVariant(Blank) : V;
        break;
    default:
        break;
    }
}

// The text is passed by reference and colour rows change it: the caller gets it back trimmed and,
// when it was read as a colour, in capitals, without "#" and padded.
void orvItemGrid::ParsePropertyValue(int row, int col, QString& text) {
    PropertyRow& r = rowAt(row);
    QVariant& V = r.Value[std::size_t(col)];
    if (r.Kind == 12 || r.Kind == 13) return;
    // Stands before the switch, so an emptied cell goes back to NoneValue for each kind that holds
    // a value.
    if (text.isEmpty()) {
        V = r.NoneValue;
        return;
    }
    switch (r.Kind) {
    case 0:
    case 9:
    case 11:
    case 16:
    case 17:
    case 18:
        V = text;
        break;
    case 2:
    case 8:
        V = text.trimmed();
        if (looseEquals(V, r.NoneCaption)) V = r.NoneValue;
        break;
    case 15:
        if (text == Blank) break;
        V = text.trimmed();
        if (looseEquals(V, r.NoneCaption)) V = r.NoneValue;
        break;
    case 3:
    case 4: {
        if (text == QLatin1String("#")) break;
        text = text.trimmed();
        // Seven or more characters without a leading "#" cannot be six hex digits, so the row
        // returns to its none value.
        if (text.size() >= 7 && !text.startsWith(u'#')) {
            V = r.NoneValue;
            break;
        }
        // An entry of "#ff" loses its sign, becomes "FF", is padded to "0000FF" and is stored as
        // "#0000FF".
        if (text.startsWith(u'#')) text.remove(0, 1);
        text = text.toUpper();
        while (text.size() < 6) text.prepend(u'0');
        V = QStringLiteral("#") + text;
        // Undoes the assignment above if a character is no hex digit. The caption "(None)" has six
        // characters, so it gets this far and is turned into NoneValue by its bracket.
        for (QChar c : text)
            if (c < u'0' || c > u'F' || (c > u'9' && c < u'A')) {
                V = r.NoneValue;
                break;
            }
        break;
    }
    case 5:
    case 6:
    case 7:
        // Only a text of the list is taken; anything else keeps the value.
        if (text == Blank) break;
        for (qsizetype i = 0; i < r.ListTexts.size(); ++i)
            if (r.ListTexts[i].toString() == text) {
                V = r.ListValues.value(i);
                break;
            }
        break;
    case 10:
        if (text == Blank) {
            V = Blank;
            break;
        }
        for (const auto& [value, words] : Decorations)
            if (text == QLatin1String(words)) V = QString::fromLatin1(value);
        break;
    case 14:
        V = text == Blank ? text : text.trimmed();
        break;
    default:
        break;
    }
}

// The arguments choose the value, but text and picture go to the grid's current cell, so the
// caller must have moved there first.
void orvItemGrid::RedrawCell(int row, int col) {
    const PropertyRow& r = rowAt(row);
    const QVariant& V = r.Value[std::size_t(col)];
    const int gridRow = grid_->Row();
    const int gridCol = grid_->Col();
    grid_->SetTextMatrix(gridRow, gridCol, r.DisplayText[std::size_t(col)].toString());
    switch (r.Kind) {
    case 3:
        // Text Color without a choice gets a sample of colour 0, in line with its caption
        // "#000000"; the background row below passes "null" instead of a colour.
        DrawCellSwatch(looseEquals(V, r.NoneValue) ? QVariant(0) : QVariant(colourOf(V.toString())));
        break;
    case 4:
        DrawCellSwatch(looseEquals(V, r.NoneValue) ? QVariant(QStringLiteral("null"))
                                                   : QVariant(colourOf(V.toString())));
        break;
    case 14:
        // Takes the old picture away, since a border changed to "none" would otherwise keep its
        // former sample.
        if (is(V, QStringLiteral("none")) || V.toString().isEmpty())
            grid_->SetCellPicture(gridRow, gridCol, QPixmap());
        else
            DrawCellSwatch(colourOf(V.toString()));
        break;
    default:
        break;
    }
}

void orvItemGrid::DrawCellSwatch(const QVariant& colour) {
    grid_->SetCellPicture(grid_->Row(), grid_->Col(), CellSwatch::Picture(colour, PictBoxSide(), 20, grid_->RowHeightMin() - 30));
}

// Draws on the overlay's label and leaves the grid's cells alone.
void orvItemGrid::DrawHoverSwatch(const QVariant& colour) {
    ed_->PictBox2->setPixmap(CellSwatch::Picture(colour, PictBoxSide(), 0, grid_->RowHeightMin() - 60));
}
