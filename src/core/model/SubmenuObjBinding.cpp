// The group record's grid binding, copies and customised flags.  One row
// table drives them all; each operation walks its members in its own order.
#include "model/SubmenuObj.h"

#include "base/OrvError.h"
#include "grids/group/IGroupGrid.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"

namespace {

using R = GroupRecord;
// Each row below carries both flags.
constexpr int kShownCopied = R::Shown | R::Copied;

// Rows of the group grid; the other ordinal is the main menu's number of the
// property (the main menu has no when, where or aligned-with).
constexpr R::Row kRows[] = {
    {1, "HeaderText", nullptr, 0, R::Plain, 0, kShownCopied},
    {2, "HeaderImage", nullptr, 0, R::Plain, 0, kShownCopied},
    {4, "HeaderItem.ItemTooltip", nullptr, 0, R::Plain, 0, kShownCopied},
    {5, "FooterText", nullptr, 0, R::Plain, 0, kShownCopied},
    {6, "FooterImage", nullptr, 0, R::Plain, 0, kShownCopied},
    {7, "FooterItem.ItemTooltip", nullptr, 0, R::Plain, 0, kShownCopied},
    {8, "JavascriptOnOpen", nullptr, 0, R::Plain, 0, kShownCopied},
    {9, "JavascriptOnClose", nullptr, 0, R::Plain, 0, kShownCopied},
    {11, "MenuTypeNew", "EnabledSubMenuTypeNew", 17, R::KeepOnBlank, 0, kShownCopied},
    {12, "HeaderShow", "EnabledSubHeaderShow", 18, R::Plain, 1, kShownCopied},
    {13, "FooterShow", "EnabledSubFooterShow", 19, R::Plain, 2, kShownCopied},
    {14, "SubmenuWhen", "EnabledSubSubmenuWhen", 0, R::Plain, 0, kShownCopied},
    {15, "AppearsWhere", "EnabledSubAppearsWhere", 0, R::Plain, 0, kShownCopied},
    {16, "AppearsHow", "EnabledSubAppearsHow", 20, R::Plain, 0, kShownCopied},
    {17, "AlignsWith", "EnabledSubAlignsWith", 0, R::Plain, 0, kShownCopied},
    {18, "Opacity", "EnabledSubOpacity", 21, R::BlankIs255, 0, kShownCopied},
    {19, "BGColor", "EnabledSubBGColor", 22, R::Plain, 0, kShownCopied},
    {20, "BGImage", "EnabledSubBGImage", 23, R::Plain, 0, kShownCopied},
    {21, "MenuBorder", "EnabledSubMenuBorder", 24, R::KeepOnEmpty, 0, kShownCopied},
    {22, "DistanceBetweenItems", "EnabledSubDistanceBetweenItems", 25, R::BlankIs255, 0, kShownCopied},
    {23, "GroupWidth", "EnabledSubGroupWidth", 26, R::BlankIs255, 0, kShownCopied},
};

} // namespace

// The shared GroupRecord code reaches this class's rows through here. The table has static
// storage, so it outlives every record.
GroupRecord::RowTable SubmenuObj::Rows() const { return kRows; }

// ---------------------------------------------------------------- grid binding
void SubmenuObj::PutValuesToPropertyControl(IGroupGrid& grid) {
    for (const Row& r : kRows) PutRow(grid, r, true);
    // The selected style has no row in kRows, so it is handed over separately; the refresh comes
    // last, once the rows and the style are in the grid.
    grid.SetStyle(SelectedStyle);
    grid.RefreshPropertyValues();
}

// In kRows, 6 and 20 are the numbers of FooterImage and BGImage, so renumbering those rows means
// changing this call too.
void SubmenuObj::PutImageValuesToPropertyControl(IGroupGrid& grid) { PutImageRows(grid, 6, 20); }

void SubmenuObj::GetValueFromPropertyControl(IGroupGrid& grid, qint16 PropertyOrdinal) {
    const Row* r = FindRow(PropertyOrdinal);
    // An ordinal without a row, such as 3 or 10, changes nothing.
    if (!r) return;
    ReadRow(grid, *r, grid.GetProperty(r->Number));
}

// ---------------------------------------------------------------- copies with a main menu record
void SubmenuObj::CopyStyleValuesToNonEnabledMenu(RecordObj& copyItem) {
    // The index is the main menu's numbering, so the menu is asked about its own flags. The range
    // is wider than the 17 to 26 in use; starting at 1 keeps out the rows whose other ordinal is
    // 0.
    for (qint16 i = 1; i <= 30; ++i)
        if (!copyItem.GetEnabledValue(i)) CopyStyleValueToMenu(copyItem, i);
}

void SubmenuObj::CopyStyleValueToMenu(RecordObj& copyItem, qint16 Prop) {
    // Prop is the main menu's number, not the group's: 17 means MenuTypeNew here, but AlignsWith
    // in CopyStyleValueTo.
    if (const Row* r = FindOther(Prop)) CopyStyleRow(copyItem, *r);
}

void SubmenuObj::CopyEnabledValuesFromMenuObject(RecordObj& copyItem) {
    // The source comes first and the target second, as in the style copies below. A record that is
    // not a MenuObj raises error 13 before any flag changes.
    CopySharedFlags(As<MenuObj>(copyItem), *this);
}

// When, where and aligned with what a group opens: the main menu has none.
#define ORV_MENU_STYLE_MEMBERS                                                                                  \
    {"BGColor", "BGImage", "DistanceBetweenItems", "GroupWidth", "Opacity", "MenuBorder", "MenuTypeNew",        \
     "AppearsHow", "HeaderShow", "FooterShow"}

void SubmenuObj::CopyStyleValuesFromMenuObject(RecordObj& copyItem) {
    // SubmenuWhen, AppearsWhere and AlignsWith are not in the list, so this group keeps its own
    // values for them.
    CopyStylePart(As<MenuObj>(copyItem), *this, ORV_MENU_STYLE_MEMBERS);
}

void SubmenuObj::CopyStyleValuesFromMenuObject(RecordObj& copyItem, const ImagesObj& images) {
    CopyStylePart(As<MenuObj>(copyItem), *this, ORV_MENU_STYLE_MEMBERS, images);
}
#undef ORV_MENU_STYLE_MEMBERS

void SubmenuObj::CopyValuesFromMenuObject(RecordObj& copyItem) {
    // The cast comes first so that a wrong kind of record fails before the content copy has
    // changed anything.
    MenuObj& menu = As<MenuObj>(copyItem);
    CopyContent(menu, *this);
    CopyStyleValuesFromMenuObject(menu);
    CopyEnabledValuesFromMenuObject(menu);
}

// ---------------------------------------------------------------- copies between groups
void SubmenuObj::CopyValuesFromObject(RecordObj& copyItem, bool AllOtherValues) {
    SubmenuObj& src = As<SubmenuObj>(copyItem);
    CopyContent(src, *this);
    // RefObj is assigned only further down, so MenuTypeNew is judged by the grid this record
    // already belongs to. A "MenuBar" type stays if that is the group style grid; otherwise it
    // becomes "Horizontal".
    CopyStyleValuesFromObject(src);
    CopyEnabledValuesFromObject(src);
    // Without AllOtherValues this record keeps its own grid and selected style, and its header and
    // footer items do not get the full copy below.
    if (!AllOtherValues) return;
    RefObj = src.RefObj;
    SelectedStyle = src.SelectedStyle;
    HeaderItem().CopyValuesFromObject(src.HeaderItem(), true);
    FooterItem().CopyValuesFromObject(src.FooterItem(), true);
}

void SubmenuObj::CopyEnabledValuesFromObject(RecordObj& copyItem) { CopyRowFlags(As<SubmenuObj>(copyItem)); }

// The group's style part in the order the style copies walk it.
#define ORV_GROUP_STYLE_MEMBERS                                                                               \
    {"MenuTypeNew", "SubmenuWhen", "AppearsWhere", "AppearsHow", "AlignsWith", "BGColor", "BGImage",          \
     "DistanceBetweenItems", "GroupWidth", "Opacity", "MenuBorder", "HeaderShow", "FooterShow"}

void SubmenuObj::CopyStyleValuesFromObject(RecordObj& copyItem) {
    // The list names the same thirteen members as the flagged rows 11 to 23. A new flagged row
    // must be added to it as well, or whole-style copies will pass it by.
    CopyStylePart(As<SubmenuObj>(copyItem), *this, ORV_GROUP_STYLE_MEMBERS);
}

void SubmenuObj::CopyStyleValuesFromObject(RecordObj& copyItem, const ImagesObj& images) {
    CopyStylePart(As<SubmenuObj>(copyItem), *this, ORV_GROUP_STYLE_MEMBERS, images);
}

// Here this record is the source, and the target is not narrowed to SubmenuObj.
void SubmenuObj::CopyStyleValuesToObject(RecordObj& copyItem) { CopyStylePart(*this, copyItem, ORV_GROUP_STYLE_MEMBERS); }
#undef ORV_GROUP_STYLE_MEMBERS

void SubmenuObj::CopyValueTo(RecordObj& copyItem, qint16 Prop) { CopyRowTo(copyItem, Prop, false); }

void SubmenuObj::CopyMenuValueTo(RecordObj& copyItem, qint16 Prop) { CopyRowTo(copyItem, Prop, true); }

// Prop is the group's row number even when the target is a main menu; toMenu only decides which
// rows apply and how a style is spread.
void SubmenuObj::CopyRowTo(RecordObj& copyItem, qint16 Prop, bool toMenu) {
    // Number 10 has no row in kRows; it stands for the selected style, which brings a whole set of
    // values with it.
    if (Prop == 10) {
        // The style is looked up first: a name the collection lacks leaves
        // the target as it was and reports the error.
        const RecordPtr style = StyleRecord(SelectedStyle);
        // The copy into a menu is not virtual in RecordObj, so the style must be narrowed to
        // SubmenuObj to call it. The pointer stays valid because style holds the record until the
        // function ends.
        SubmenuObj* groupStyle = toMenu ? dynamic_cast<SubmenuObj*>(style.get()) : nullptr;
        if (toMenu && !groupStyle) RaiseError(ErrNo::NotSupported);
        // The name is stored first, then the style's values fill the properties that the target
        // has not customised.
        copyItem.SetMember(QStringLiteral("SelectedStyle"), SelectedStyle);
        if (toMenu) groupStyle->CopyStyleValuesToNonEnabledMenu(copyItem);
        else style->CopyStyleValuesToNonEnabled(copyItem);
        return;
    }
    // With toMenu, row 15 (AppearsWhere) is skipped because it has a flag but no menu number. Row
    // 1 (HeaderText) also has no menu number, but it has no flag either, so it is still copied.
    const Row* r = FindRow(Prop);
    // When, where and aligned with what a group opens do not apply to the main menu.
    if (!r || (toMenu && r->Flag && r->OtherOrdinal == 0)) return;
    CopyRowValue(copyItem, *r);
}

void SubmenuObj::CopyStyleValueTo(RecordObj& copyItem, qint16 Prop) {
    const Row* r = FindRow(Prop);
    // Only rows with a customised flag belong to a style, so content such as HeaderText (1) is
    // ignored.
    if (r && r->Flag) CopyStyleRow(copyItem, *r);
}

void SubmenuObj::CopyStyleValuesToNonEnabled(RecordObj& copyItem) {
    SubmenuObj& target = As<SubmenuObj>(copyItem);
    // Numbers without a flagged row fall through CopyStyleValueTo unchanged, so the range need not
    // match the table. If the target has customised only BGColor (19), it keeps that colour and
    // takes the other twelve style values.
    for (qint16 i = 1; i <= 30; ++i)
        if (!target.GetEnabledValue(i)) CopyStyleValueTo(target, i);
}

// ---------------------------------------------------------------- customised flags
void SubmenuObj::FixEnabledProperties(RecordObj& SrcObj) { FixRowFlags(As<SubmenuObj>(SrcObj), true); }

bool SubmenuObj::CompareOldValues(qint16 Prop, RecordObj& tmpItem) {
    const Row* r = FindRow(Prop);
    // Content rows and unknown numbers report false without a comparison.
    return r && r->Flag && CompareRow(*r, tmpItem, true);
}

bool SubmenuObj::CompareOldValuesMenu(qint16 Prop, RecordObj& tmpItem) {
    const Row* r = FindRow(Prop);
    // Prop is the group's number here too. Rows 14, 15 and 17 have no counterpart in the main menu
    // and so report false.
    return r && r->Flag && r->OtherOrdinal != 0 && CompareRow(*r, tmpItem, true);
}
