// Value texts both group grids' kinds share (plain texts, colours, borders,
// images, lists and the appearance), the value cell's text and sample, and
// the formatting of a value or text for a row without keeping it.
#include "grids/group/GroupGridBase.h"

#include "base/Conversions.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/FlexGrid.h"
#include "grids/GridValueRules.h"

#include <QLabel>

using GridValueRules::LooseEquals;

// The side of the square sample, 20 twips more than the row: 260 for a row height of 240. Cell
// text, cell sample and hover sample share it, so they change together.
int GroupGridBase::PictBoxSide() const { return grid_->RowHeightMin() + 20; }

// Lead text that keeps a value's words clear of the sample drawn in the same cell; it depends on
// the grid's font.
QString GroupGridBase::swatchRoom() const { return GridValueRules::SwatchRoom(grid_->font(), PictBoxSide()); }

void GroupGridBase::formatPlain(PropertyRow& r) {
    r.DisplayText = LooseEquals(r.Value, r.NoneValue) ? r.NoneCaption : r.Value;
}

// The room is added for the none caption too, because RedrawCell draws a "null" swatch in that
// case.
void GroupGridBase::formatColour(PropertyRow& r) {
    r.DisplayText = swatchRoom() + (LooseEquals(r.Value, r.NoneValue) ? r.NoneCaption.toString()
                                                                       : r.Value.toString().trimmed());
}

// A "none" border gets no sample in RedrawCell, so it gets no room either.
QString GroupGridBase::borderText(const QVariant& v) {
    return (GridValueRules::IsText(v, QStringLiteral("none")) ? QString() : swatchRoom()) + v.toString().trimmed();
}

void GroupGridBase::formatImage(PropertyRow& r) {
    r.DisplayText = LooseEquals(r.Value, r.NoneValue) ? r.NoneCaption.toString() : r.Value.toString().trimmed();
}

// Shows the text at the value's position in the list. Formatting may write the value: with values
// 0 and 1, a stored 5 becomes 1 and shows the second text. With an empty list the index is -1, and
// both value and text become invalid variants.
void GroupGridBase::formatList(PropertyRow& r) {
    if (r.Value.toString().trimmed().isEmpty()) {
        r.DisplayText = QString();
        return;
    }
    qsizetype i = 0;
    while (i < r.ListValues.size() && !LooseEquals(r.ListValues[i], r.Value)) ++i;
    // A value outside the list becomes the list's last entry.
    if (i == r.ListValues.size()) {
        i = r.ListValues.size() - 1;
        r.Value = r.ListValues.value(i);
    }
    r.DisplayText = r.ListTexts.value(i);
}

// The value holds two list positions joined by a comma: "2,1" shows effect name 2 and direction
// name 1. A position outside its list gives an empty name.
void GroupGridBase::formatAppearsHow(PropertyRow& r) {
    if (r.Value.toString().trimmed().isEmpty()) {
        r.DisplayText = QString();
        return;
    }
    const QStringList parts = r.Value.toString().split(u',');
    r.DisplayText = effectNames_.value(int(Conv::Val(parts.value(0)))) + QStringLiteral(", ") +
                    directionNames_.value(int(Conv::Val(parts.value(1))));
}

// Takes "#" with up to six hex digits, pads with zeros on the left and stores capitals: "#ff"
// becomes "#0000FF". Anything else, including more than seven characters, sets the none value
// instead of keeping the old one.
void GroupGridBase::parseColour(PropertyRow& r, const QString& text) {
    QString t = text.trimmed();
    if (!t.startsWith(u'#') || t.size() > 7) {
        r.Value = r.NoneValue;
        return;
    }
    t = t.mid(1).toUpper();
    while (t.size() < 6) t.prepend(u'0');
    for (QChar c : t)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) {
            r.Value = r.NoneValue;
            return;
        }
    r.Value = QStringLiteral("#") + t;
}

// The caption is what the cell shows for no image, so getting it back unchanged must mean none and
// not a file of that name.
void GroupGridBase::parseImage(PropertyRow& r, const QString& text) {
    r.Value = text.trimmed();
    if (LooseEquals(r.Value, r.NoneCaption)) r.Value = r.NoneValue;
}

void GroupGridBase::parseList(PropertyRow& r, const QString& text) {
    // Only a text of the list is taken; anything else keeps the value.
    for (qsizetype i = 0; i < r.ListTexts.size(); ++i)
        if (r.ListTexts[i].toString() == text) {
            r.Value = r.ListValues.value(i);
            return;
        }
}

// Reverses formatAppearsHow: the names at 2 and 1 give "2,1". The text is cut at the first ", ",
// so an effect name must not contain that pair itself.
void GroupGridBase::parseAppearsHow(PropertyRow& r, const QString& text) {
    const qsizetype split = text.indexOf(QStringLiteral(", "));
    const qsizetype effect = effectNames_.indexOf(text.left(split));
    const qsizetype direction = split < 0 ? -1 : directionNames_.indexOf(text.mid(split + 2));
    // A text of neither list keeps the value.
    if (effect < 0 || direction < 0) return;
    r.Value = QStringLiteral("%1,%2").arg(effect).arg(direction);
}

void GroupGridBase::FormatPropertyValue(int row) { FormatValue(rowAt(row)); }

// An empty text means the none value for every kind, so ParseText is not called with one.
void GroupGridBase::ParsePropertyValue(int row, const QString& text) {
    PropertyRow& r = rowAt(row);
    if (text.isEmpty())
        r.Value = r.NoneValue;
    else
        ParseText(r, text);
}

// Borrows the row to format a value it does not hold. Both fields are put back because the
// formatters write DisplayText and formatList may also replace Value.
QString GroupGridBase::FormatFor(int row, const QVariant& value) {
    PropertyRow& r = rowAt(row);
    const QVariant keep = r.Value;
    const QVariant keepText = r.DisplayText;
    r.Value = value;
    FormatPropertyValue(row);
    const QString shown = r.DisplayText.toString();
    r.Value = keep;
    r.DisplayText = keepText;
    return shown;
}

// Parsing starts from the row's current value, so a list text that is not recognised returns that
// value. The row itself is unchanged afterwards.
QVariant GroupGridBase::ParseFor(int row, const QString& text) {
    PropertyRow& r = rowAt(row);
    const QVariant keep = r.Value;
    ParsePropertyValue(row, text);
    const QVariant parsed = r.Value;
    r.Value = keep;
    return parsed;
}

// The row argument supplies the data, but text and picture go to the grid's current cell. Callers
// must therefore make the row's value cell current first, as the refills do.
void GroupGridBase::RedrawCell(int row) {
    const PropertyRow& r = rowAt(row);
    grid_->SetTextMatrix(grid_->Row(), grid_->Col(), r.DisplayText.toString());
    const Role role = RoleOf(r.Kind);
    if (role == Role::Colour) {
        DrawCellSwatch(LooseEquals(r.Value, r.NoneValue) ? QVariant(QStringLiteral("null"))
                                                         : QVariant(CellSwatch::ColourOf(r.Value.toString())));
    } else if (role == Role::Border) {
        const QString v = r.Value.toString();
        // The picture is cleared so that the sample of an earlier border does not stay in the
        // cell.
        if (v == QLatin1String("none") || v.isEmpty())
            grid_->SetCellPicture(grid_->Row(), grid_->Col(), QPixmap());
        else
            DrawCellSwatch(CellSwatch::ColourOf(v));
    }
}

// The samples are painted in memory and handed to the cell as a picture.
void GroupGridBase::DrawCellSwatch(const QVariant& colour) {
    // For a row height of 240 the three sizes passed are 260, 20 and 210.
    grid_->SetCellPicture(grid_->Row(), grid_->Col(),
                          CellSwatch::Picture(colour, PictBoxSide(), 20, grid_->RowHeightMin() - 30));
}

// Only sets the picture; showHoverSample then has the overlay place and show it. For a row height
// of 240 the sizes are 260, 0 and 180.
void GroupGridBase::DrawHoverSwatch(const QVariant& colour) {
    ed_->PictBox2->setPixmap(CellSwatch::Picture(colour, PictBoxSide(), 0, grid_->RowHeightMin() - 60));
}
