// The main menu record's grid binding, copies and customised flags, driven
// by the main menu grid's row table.
#include "model/MenuObj.h"

#include "base/OrvError.h"
#include "grids/group/IGroupGrid.h"
#include "model/ItemObj.h"
#include "model/SubmenuObj.h"

namespace {

using R = GroupRecord;
constexpr int kShownCopied = R::Shown | R::Copied;

// Rows of the main menu grid; the other ordinal is the group grid's row of
// the property.  The menu-wide rows are shown but never copied into another
// record; the style row is copied but shown by the grid's style button.
constexpr R::Row kRows[] = {
    {1, "HeaderText", nullptr, 0, R::Plain, 0, kShownCopied},
    {2, "HeaderImage", nullptr, 0, R::Plain, 0, kShownCopied},
    {3, "NewMenuPosition", nullptr, 0, R::Position, 0, R::Shown},
    {4, "Movable", nullptr, 0, R::Plain, 0, R::Shown},
    {5, "Drifty", nullptr, 0, R::Plain, 0, R::Shown},
    {6, "StickySubmenus", nullptr, 0, R::Plain, 0, R::Shown},
    {8, "HeaderItem.ItemTooltip", nullptr, 0, R::Plain, 0, kShownCopied},
    {9, "FooterText", nullptr, 0, R::Plain, 0, kShownCopied},
    {10, "FooterImage", nullptr, 0, R::Plain, 0, kShownCopied},
    {11, "FooterItem.ItemTooltip", nullptr, 0, R::Plain, 0, kShownCopied},
    {12, "ZIndex", nullptr, 0, R::Plain, 0, R::Shown},
    {13, "", nullptr, 0, R::Note, 0, R::Shown},
    {14, "JavascriptOnOpen", nullptr, 0, R::Plain, 0, kShownCopied},
    {15, "JavascriptOnClose", nullptr, 0, R::Plain, 0, kShownCopied},
    {16, "SelectedStyle", nullptr, 0, R::Plain, 0, R::Copied},
    {17, "MenuTypeNew", "EnabledSubMenuTypeNew", 11, R::KeepOnBlank, 0, kShownCopied},
    {18, "HeaderShow", "EnabledSubHeaderShow", 12, R::Plain, 1, kShownCopied},
    {19, "FooterShow", "EnabledSubFooterShow", 13, R::Plain, 2, kShownCopied},
    {20, "AppearsHow", "EnabledSubAppearsHow", 16, R::Plain, 0, kShownCopied},
    {21, "Opacity", "EnabledSubOpacity", 18, R::Plain, 0, kShownCopied},
    {22, "BGColor", "EnabledSubBGColor", 19, R::Plain, 0, kShownCopied},
    {23, "BGImage", "EnabledSubBGImage", 20, R::Plain, 0, kShownCopied},
    {24, "MenuBorder", "EnabledSubMenuBorder", 21, R::KeepOnBlank, 0, kShownCopied},
    {25, "DistanceBetweenItems", "EnabledSubDistanceBetweenItems", 22, R::Plain, 0, kShownCopied},
    {26, "GroupWidth", "EnabledSubGroupWidth", 23, R::Plain, 0, kShownCopied},
};

} // namespace

GroupRecord::RowTable MenuObj::Rows() const { return kRows; }

// ---------------------------------------------------------------- grid binding
void MenuObj::PutValuesToPropertyControl(IGroupGrid& grid) {
    // Rows marked only Copied are left out here: row 16, SelectedStyle, reaches the grid through
    // SetStyle below instead.
    for (const Row& r : kRows)
        if (r.Uses & Shown) PutRow(grid, r, false);
    // A second pass, over rows 17 to 26 only, as the others name no flag. Each takes its enabled
    // state from the flag member, so row 21 (Opacity) is enabled when EnabledSubOpacity is true.
    for (const Row& r : kRows)
        if (r.Flag) grid.SetEnabled(r.Number, GetMember(QString::fromLatin1(r.Flag)).toBool());
    grid.SetStyle(SelectedStyle);
    // Refreshed last, once values, enabled states and style have all been handed over.
    grid.RefreshPropertyValues();
}

void MenuObj::PutImageValuesToPropertyControl(IGroupGrid& menuGrid) { PutImageRows(menuGrid, 10, 23); }

void MenuObj::GetValueFromPropertyControl(IGroupGrid& grid, qint16 PropertyOrdinal) {
    // Every row goes to the grid, which refuses one outside its rows.
    const QVariant v = grid.GetProperty(PropertyOrdinal);
    const Row* r = FindRow(PropertyOrdinal);
    // A row that is in the table but not Shown, such as 16, is read from the grid and then
    // dropped; the record stays as it was.
    if (r && (r->Uses & Shown)) ReadRow(grid, *r, v);
}

// ---------------------------------------------------------------- copies
void MenuObj::CopyValueTo(RecordObj& copyItem, qint16 Prop) {
    const Row* r = FindRow(Prop);
    // Rows without Copied do nothing and raise no error: 21 copies Opacity, while 12 (ZIndex)
    // leaves copyItem untouched.
    if (r && (r->Uses & Copied)) CopyRowValue(copyItem, *r);
}

// The record copied from goes first in the helper calls and the one written to second, so here
// copyItem comes before *this. Swapping the two would overwrite the source.
void MenuObj::CopyValuesFromObject(RecordObj& copyItem, bool AllOtherValues) {
    CopyContent(copyItem, *this);
    CopyStyleValuesFromObject(copyItem);
    CopyEnabledValuesFromObject(copyItem);
    // False ends the copy after content, style and customised flags; the member lists and the full
    // item copies below are then skipped.
    if (!AllOtherValues) return;
    // The menu-wide part: only another main menu record has all of it.
    CopyMembers(copyItem, *this,
                {"RefObj", "SelectedStyle", "ZIndex", "Movable", "Drifty", "StickySubmenus", "NewMenuPosition",
                 "Collapsable"});
    // The second argument of ItemOf picks the item: false for the header, true for the footer.
    HeaderItem().CopyValuesFromObject(ItemOf(copyItem, false), true);
    FooterItem().CopyValuesFromObject(ItemOf(copyItem, true), true);
    CopyMembers(copyItem, *this, {"MenuElementRel"});
}

void MenuObj::CopyEnabledValuesFromObject(RecordObj& copyItem) { CopyRowFlags(copyItem); }

void MenuObj::CopyStyleValuesFromObject(RecordObj& copyItem) {
    CopyStylePart(copyItem, *this,
                  {"BGColor", "BGImage", "DistanceBetweenItems", "GroupWidth", "Opacity", "MenuBorder", "MenuTypeNew",
                   "AppearsHow", "AppearsWhere", "HeaderShow", "FooterShow"});
}

// Not an exact mirror of CopyStyleValuesFromObject: SubmenuWhen and AlignsWith are handed out here
// but not taken in there. A style property added to one list usually has to be weighed for the
// other too.
void MenuObj::CopyStyleValuesToObject(RecordObj& copyItem) {
    CopyStylePart(*this, copyItem,
                  {"MenuTypeNew", "SubmenuWhen", "AppearsWhere", "AppearsHow", "BGColor", "BGImage",
                   "DistanceBetweenItems", "GroupWidth", "Opacity", "MenuBorder", "FooterShow", "HeaderShow"});
    CopyMembers(*this, copyItem, {"AlignsWith"});
}

// ---------------------------------------------------------------- customised flags
bool MenuObj::GetEnabledValueFromMenu(qint16 PropertyOrdinal) {
    // The ordinal is a row of the group grid, not of this one. 18 therefore means Opacity, row 21
    // here, and reads EnabledSubOpacity, although row 18 of this table is HeaderShow. An ordinal
    // without a counterpart counts as enabled.
    const Row* r = FindOther(PropertyOrdinal);
    return r ? GetMember(QString::fromLatin1(r->Flag)).toBool() : true;
}

void MenuObj::SetEnabledValueFromMenu(qint16 PropertyOrdinal, bool flag) {
    // Translated to this grid's own number before the flag is set: 18 becomes 21. An ordinal
    // without a counterpart is ignored.
    if (const Row* r = FindOther(PropertyOrdinal)) SetEnabledValue(r->Number, flag);
}

void MenuObj::FixEnabledProperties(RecordObj& SrcObj) { FixRowFlags(As<SubmenuObj>(SrcObj), false); }

bool MenuObj::CompareOldValuesMenu(qint16 Prop, RecordObj& tmpItem) {
    // The header and footer rows answer False: their items are compared elsewhere.
    const Row* r = FindRow(Prop);
    // Only rows 17 and 20 to 26 get as far as CompareRow: the rows up to 16 have no flag, and 18
    // and 19 carry a nonzero Item.
    return r && r->Flag && !r->Item && CompareRow(*r, tmpItem, false);
}
