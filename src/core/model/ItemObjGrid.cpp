// Item grid binding, copying and style customisation.
//
// One row table drives the grid binding, the one-row copies and the
// customised flags: grid row = property ordinal for the style-bound rows 10 to
// 25.  The whole-record and style-part copies walk their own member orders,
// which decide what a failing setter leaves copied.
#include "model/ItemObj.h"
#include "model/RecordColl.h"
#include "model/StyleStore.h"

#include "base/OrvError.h"
#include "grids/item/IItemGrid.h"

#include <QStringList>

namespace {

// How a row's grid value is taken back into the record.
enum class ReadBack {
    Text,        // the value as text (a property's setter runs)
    Byte,        // the value as a Byte
    Decoration,  // as text, but a single blank leaves the state unchanged
    Padding,     // as text, but a single blank is stored as "255"
    Border,      // as text, but an empty value leaves the state unchanged
};

struct ItemRow {
    qint16 Row;
    const char* Member;   // a per-state row's members end in 1, 2, 3
    quint8 Column;        // 0: state columns 1, 3, 5; else the row's one column
    ReadBack Read;
    const char* Flag;     // the customised flag of a style-bound row
};

// Rows 3 ("Advanced...") and 9 ("Item Style") are headings without members.
const ItemRow kRows[] = {
    {0, "ItemName", 0, ReadBack::Text, nullptr},
    {1, "ItemImageNew", 0, ReadBack::Text, nullptr},
    {2, "URL", 5, ReadBack::Text, nullptr},
    {4, "TargetFrame", 5, ReadBack::Text, nullptr},
    {5, "StatusBarText", 3, ReadBack::Text, nullptr},
    {6, "ItemTooltip", 3, ReadBack::Text, nullptr},
    {7, "Separator", 1, ReadBack::Text, nullptr},
    {8, "JavascriptCommand", 0, ReadBack::Text, nullptr},
    {10, "ItemAlignment", 0, ReadBack::Byte, "EnabledItemAlignment"},
    {11, "FontFamily", 0, ReadBack::Text, "EnabledFontFamily"},
    {12, "FontSize", 0, ReadBack::Text, "EnabledFontSize"},
    {13, "TextDecoration", 0, ReadBack::Decoration, "EnabledTextDecoration"},
    {14, "FontColor", 0, ReadBack::Text, "EnabledFontColor"},
    {15, "ItemPadding", 0, ReadBack::Padding, "EnabledItemPadding"},
    {16, "ItemMargin", 0, ReadBack::Text, "EnabledItemMargin"},
    {17, "Border", 0, ReadBack::Border, "EnabledBorder"},
    {18, "BGColor", 0, ReadBack::Text, "EnabledBGColor"},
    {19, "BGImage", 0, ReadBack::Text, "EnabledBGImage"},
    {20, "LeftImage", 0, ReadBack::Text, "EnabledLeftImage"},
    {21, "RightImage", 0, ReadBack::Text, "EnabledRightImage"},
    {22, "minWidthHeight", 1, ReadBack::Text, "EnabledMinWidthHeight"},
    {23, "StyleImageNew", 0, ReadBack::Text, "EnabledStyleImage"},
    {24, "HasSubmenuImageNew", 0, ReadBack::Text, "EnabledHasSubmenuImage"},
    {25, "ItemCursor", 3, ReadBack::Byte, "EnabledItemCursor"},
};

const ItemRow* findRow(qint16 row) {
    for (const ItemRow& r : kRows)
        if (r.Row == row) return &r;
    return nullptr;
}

// The style-bound row of an ordinal, or nullptr for an ordinal without a flag.
const ItemRow* styleRow(qint16 ordinal) {
    const ItemRow* r = findRow(ordinal);
    return r && r->Flag ? r : nullptr;
}

// A row's members with the grid column of each, states in the order 1, 2, 3.
struct Cell {
    QString Member;
    quint8 Column;
};
QList<Cell> cellsOf(const ItemRow& r) {
    const QString base = QLatin1String(r.Member);
    if (r.Column != 0) return {{base, r.Column}};
    return {{base + u'1', 1}, {base + u'2', 3}, {base + u'3', 5}};
}

// Member orders of the copies.  A name followed by '*' stands for its three states.
QStringList expand(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) {
        const QString s = QLatin1String(n);
        if (s.endsWith(u'*')) {
            const QString base = s.chopped(1);
            out << base + u'1' << base + u'2' << base + u'3';
        } else {
            out << s;
        }
    }
    return out;
}

const QStringList& contentMembers() {
    static const QStringList names = expand({"ItemName*", "ItemImageNew*", "URL", "TargetFrame", "ItemTooltip",
                                             "Separator", "StatusBarText", "JavascriptCommand*"});
    return names;
}

const QStringList& styleMembers() {
    // DisplayNameAsTitle goes last and directly, so that it ends equal to the
    // giver's whatever the image setters derived on the way.
    static const QStringList names = expand(
        {"ItemAlignment*", "FontFamily*", "FontSize*", "TextDecoration*", "FontColor*", "ItemPadding*",
         "ItemMargin*", "Border*", "BGColor*", "BGImage*", "minWidthHeight", "HasSubmenuImageNew*",
         "StyleImageNew*", "ItemCursor", "LeftImage*", "RightImage*", "DisplayNameAsTitle*"});
    return names;
}

void copyMembers(const QStringList& names, const RecordObj& from, RecordObj& to) {
    for (const QString& n : names) to.SetMember(n, from.GetMember(n));
}

void copyMembers(const QStringList& names, const RecordObj& from, RecordObj& to, const ImagesObj& images) {
    for (const QString& n : names) to.SetMember(n, from.GetMember(n), images);
}

bool isSingleBlank(const QVariant& v) { return RecordValue::ToText(v) == QLatin1String(" "); }

} // namespace

// ---------------------------------------------------------------- grid binding
namespace {
void putRow(const RecordObj& record, IItemGrid& grid, const ItemRow& r) {
    for (const Cell& c : cellsOf(r)) grid.SetProperty(r.Row, c.Column, record.GetMember(c.Member));
}
} // namespace

void ItemObj::PutValuesToPropertyControl(IItemGrid& grid) {
    for (const ItemRow& r : kRows) putRow(*this, grid, r);
    for (const ItemRow& r : kRows)
        if (r.Flag) grid.SetEnabled(r.Row, GetMember(QLatin1String(r.Flag)).toBool());
    grid.SetStyle(SelectedStyle);
    grid.RefreshPropertyValues();
}

void ItemObj::PutValuesToPropertyControlNew(IItemGrid& grid, qint16 Prop) {
    if (const ItemRow* r = findRow(Prop)) {
        putRow(*this, grid, *r);
        if (r->Flag) grid.SetEnabled(r->Row, GetMember(QLatin1String(r->Flag)).toBool());
    }
    grid.RefreshPropertyValuesNew(Prop);
}

void ItemObj::PutImageValuesToPropertyControl(IItemGrid& grid) {
    for (qint16 row : {1, 24, 19, 20, 21, 22, 23}) putRow(*this, grid, *findRow(row));
    grid.RefreshImagePropertyValues();
}

void ItemObj::GetValueFromPropertyControl(IItemGrid& grid, qint16 PropertyOrdinal) {
    const ItemRow* r = findRow(PropertyOrdinal);
    if (!r) return;
    for (const Cell& c : cellsOf(*r)) {
        const QVariant v = grid.GetProperty(r->Row, c.Column);
        switch (r->Read) {
        case ReadBack::Text: SetMember(c.Member, RecordValue::ToText(v)); break;
        case ReadBack::Byte: SetMember(c.Member, QVariant::fromValue(RecordValue::ToByte(v))); break;
        case ReadBack::Decoration:
            if (!isSingleBlank(v)) SetMember(c.Member, RecordValue::ToText(v));
            break;
        case ReadBack::Padding:
            SetMember(c.Member, isSingleBlank(v) ? QStringLiteral("255") : RecordValue::ToText(v));
            break;
        case ReadBack::Border:
            if (!RecordValue::ToText(v).isEmpty()) SetMember(c.Member, RecordValue::ToText(v));
            break;
        }
    }
    if (r->Flag) SetMember(QLatin1String(r->Flag), grid.GetEnabled(r->Row));
}

// ---------------------------------------------------------------- copying
void ItemObj::CopyValuesFromObject(RecordObj& copyItem, bool AllOtherValues) {
    ItemObj& src = As<ItemObj>(copyItem);
    copyMembers(contentMembers(), src, *this);
    if (AllOtherValues) {
        RefObj = src.RefObj;
        SelectedStyle = src.SelectedStyle;
    }
    CopyStyleValuesFromObject(src);
    CopyEnabledValuesFromObject(src);
}

void ItemObj::CopyStyleValuesFromObject(RecordObj& copyItem) {
    copyMembers(styleMembers(), As<ItemObj>(copyItem), *this);
}

void ItemObj::CopyStyleValuesFromObject(RecordObj& copyItem, const ImagesObj& images) {
    copyMembers(styleMembers(), As<ItemObj>(copyItem), *this, images);
}

void ItemObj::CopyEnabledValuesFromObject(RecordObj& copyItem) {
    ItemObj& src = As<ItemObj>(copyItem);
    for (const ItemRow& r : kRows)
        if (r.Flag) SetMember(QLatin1String(r.Flag), src.GetMember(QLatin1String(r.Flag)));
}

void ItemObj::CopyStyleValuesToObject(RecordObj& copyItem) { copyMembers(styleMembers(), *this, copyItem); }

void ItemObj::CopyStyleValuesToNonEnabled(RecordObj& copyItem) {
    ItemObj& target = As<ItemObj>(copyItem);
    for (qint16 ordinal = 1; ordinal <= 30; ++ordinal)
        if (!target.GetEnabledValue(ordinal)) CopyStyleValueTo(target, ordinal);
}

void ItemObj::CopyStyleValueTo(RecordObj& copyItem, qint16 Prop) {
    const ItemRow* r = styleRow(Prop);
    if (!r) return;
    for (const Cell& c : cellsOf(*r)) copyItem.SetMember(c.Member, GetMember(c.Member));
}

void ItemObj::CopyValueTo(RecordObj& copyItem, qint16 Prop) {
    ItemObj& target = As<ItemObj>(copyItem);
    if (Prop == 9) {
        // Find the style before naming it, so that an unknown name changes nothing.
        const RecordPtr style = OpenStyleStore().Item(SelectedStyle);
        target.SelectedStyle = SelectedStyle;
        style->CopyStyleValuesToNonEnabled(target);
        return;
    }
    if (Prop >= 10 && Prop <= 25) {
        CopyStyleValueTo(target, Prop);
        return;
    }
    if (const ItemRow* r = findRow(Prop))
        for (const Cell& c : cellsOf(*r)) target.SetMember(c.Member, GetMember(c.Member));
}

// ---------------------------------------------------------------- customised flags
bool ItemObj::GetEnabledValue(qint16 PropertyOrdinal) {
    const ItemRow* r = styleRow(PropertyOrdinal);
    return r ? GetMember(QLatin1String(r->Flag)).toBool() : true;
}

void ItemObj::SetEnabledValue(qint16 PropertyOrdinal, bool flag) {
    if (const ItemRow* r = styleRow(PropertyOrdinal)) SetMember(QLatin1String(r->Flag), flag);
}

bool ItemObj::EnabledProperties() {
    for (qint16 ordinal = 10; ordinal <= 25; ++ordinal)
        if (GetEnabledValue(ordinal)) return true;
    return false;
}

void ItemObj::ResetEnabledProperties() {
    for (const ItemRow& r : kRows)
        if (r.Flag) SetMember(QLatin1String(r.Flag), false);
}

bool ItemObj::CompareOldValues(qint16 Prop, RecordObj& tmpItem) {
    const ItemRow* r = styleRow(Prop);
    if (!r) return false;
    for (const Cell& c : cellsOf(*r))
        if (!RecordValue::Equal(tmpItem.GetMember(c.Member), GetMember(c.Member))) return true;
    return false;
}

void ItemObj::FixEnabledProperties(RecordObj& SrcObj) {
    ItemObj& style = As<ItemObj>(SrcObj);
    for (qint16 ordinal = 10; ordinal <= 25; ++ordinal)
        if (style.CompareOldValues(ordinal, *this)) SetEnabledValue(ordinal, true);
}
