// What the submenu group record and the main menu record share: header and
// footer items, compound properties, numbered images, by-name helpers.
#include "model/GroupRecord.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/OrvError.h"
#include "grids/group/IGroupGrid.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/GalleryState.h"
#include "model/RecordColl.h"
#include "model/StyleStore.h"

namespace {

// In an image field this text means no image; getImage tests for it before any look-up by name.
const QString kNone = QStringLiteral("n");
const QString kNoDims = QStringLiteral("[No Dims]");

// Where a group's image number leads: the group's own background image, or
// an image slot of its header or footer item.
struct ImageNumber {
    enum Kind { None, Background, ItemImage } kind = None;
    bool footer = false;
    int slot = 0;           // the item's image slot (0 stands for slots 0 to 2)
    bool sized = false;     // the item's fixed images carry a size
};

// Numbers 0 and 2 to 13 are the header item's images, 14 to 26 the footer
// item's in the same order, 1 the group's background tile image.
ImageNumber imageNumber(qint16 i) {
    ImageNumber n;
    if (i == 1) {
        n.kind = ImageNumber::Background;
        return n;
    }
    // Numbers out of range keep kind None, which each caller handles without raising an error.
    if (i < 0 || i > 26) return n;
    n.kind = ImageNumber::ItemImage;
    n.footer = i >= 14;
    // Number 1 has no footer counterpart, so 14 maps to 0 by itself and the rest shift by 13: 15
    // becomes 2 and 26 becomes 13, the same k the header's numbers have.
    const int k = i == 14 ? 0 : (n.footer ? i - 13 : i);
    // The item's slots follow another order than the group's numbers: k 2 to 4 give slots 9 to 11,
    // 5 to 7 give 6 to 8, and 8 to 13 give 12 to 17. Footer number 18 is k 5, thus slot 6.
    if (k == 0) n.slot = 0;
    else if (k <= 4) n.slot = 9 + (k - 2);     // foreground images
    else if (k <= 7) n.slot = 6 + (k - 5);     // background tile images
    else n.slot = 12 + (k - 8);                // left and right fixed images
    n.sized = k >= 8;
    return n;
}

} // namespace

// ---------------------------------------------------------------- creation
GroupRecord::GroupRecord()
    : m_HeaderItem(std::make_shared<ItemObj>()), m_FooterItem(std::make_shared<ItemObj>()) {}

GroupRecord::~GroupRecord() = default;

ItemObj& GroupRecord::HeaderItem() const { return *HeaderItemPtr(); }
ItemObj& GroupRecord::FooterItem() const { return *FooterItemPtr(); }
// A null pointer is accepted: it takes the item away, and the next HeaderItemPtr call makes a new
// one.
void GroupRecord::HeaderItem(std::shared_ptr<ItemObj> item) { m_HeaderItem = std::move(item); }
void GroupRecord::FooterItem(std::shared_ptr<ItemObj> item) { m_FooterItem = std::move(item); }

std::shared_ptr<ItemObj> GroupRecord::HeaderItemPtr() const {
    // The pointer is mutable because even a const read may have to create the item here;
    // HeaderItem() can therefore dereference the result without a test.
    if (!m_HeaderItem) m_HeaderItem = std::make_shared<ItemObj>();
    return m_HeaderItem;
}

std::shared_ptr<ItemObj> GroupRecord::FooterItemPtr() const {
    if (!m_FooterItem) m_FooterItem = std::make_shared<ItemObj>();
    return m_FooterItem;
}

void GroupRecord::PaintHeadFootItem(ItemObj& item) {
    item.FontColor1 = item.FontColor2 = item.FontColor3 = QStringLiteral("#FFFFFF");
    item.BGColor1 = item.BGColor2 = item.BGColor3 = QStringLiteral("#0055E5");
    item.isHeadFoot = 0;
}

void GroupRecord::ResetItems() {
    HeaderItem().SetDefaultValues();
    FooterItem().SetDefaultValues();
}

// Copying a GroupRecord copies only the shared pointers, so until this has run a change to one
// record's item shows in the other as well. An item that is missing stays missing and is made on
// first use.
void GroupRecord::OwnItems() {
    // The item's copy is private to it: a group is the one other owner of item copies.
    if (m_HeaderItem) m_HeaderItem = std::shared_ptr<ItemObj>(new ItemObj(*m_HeaderItem));
    if (m_FooterItem) m_FooterItem = std::shared_ptr<ItemObj>(new ItemObj(*m_FooterItem));
}

// Marks the item objects held at this moment; an item put in later does not get the mark from its
// setter.
void GroupRecord::BindItemsToHeaderFooterGrid() {
    HeaderItem().RefObj = RecordGrid::HeaderFooter;
    FooterItem().RefObj = RecordGrid::HeaderFooter;
}

// ---------------------------------------------------------------- properties
void GroupRecord::HeaderText(const QString& vData) {
    m_HeaderText = vData;
    ItemObj& h = HeaderItem();
    // Overwrites all three state names, so a name set on the item for a single state is lost
    // whenever the group's text is written.
    h.ItemName1 = h.ItemName2 = h.ItemName3 = vData;
}

void GroupRecord::FooterText(const QString& vData) {
    m_FooterText = vData;
    ItemObj& f = FooterItem();
    f.ItemName1 = f.ItemName2 = f.ItemName3 = vData;
}

void GroupRecord::HeaderImage(const QString& vData) { HeaderImage(vData, Constants::ProjectImages); }

void GroupRecord::HeaderImage(const QString& vData, const ImagesObj& images) {
    m_HeaderImage = vData;
    // The states count from 1 in this call, whereas the image slots in setImageNo count from 0.
    for (int s = 1; s <= 3; ++s) HeaderItem().SetItemImageNew(s, vData, images);
}

void GroupRecord::FooterImage(const QString& vData) { FooterImage(vData, Constants::ProjectImages); }

void GroupRecord::FooterImage(const QString& vData, const ImagesObj& images) {
    m_FooterImage = vData;
    for (int s = 1; s <= 3; ++s) FooterItem().SetItemImageNew(s, vData, images);
}

void GroupRecord::StoreMenuType(const QString& vData, quint8 menuBarType) {
    m_MenuTypeNew = vData;
    MenuType = 0;
    if (vData.contains(QLatin1String("Vertical"))) MenuType = 0;
    if (vData.contains(QLatin1String("Horizontal"))) MenuType = 1;
    // The tests run in order and the last match wins: a text with both "Horizontal" and "MenuBar"
    // ends as menuBarType, and a text with none of the words stays 0.
    if (vData.contains(QLatin1String("MenuBar"))) MenuType = menuBarType;
    // One marker in the text drives both uniform flags, so a text without it also clears flags set
    // earlier.
    const quint8 uniform = vData.contains(QLatin1String(" (with")) ? 1 : 0;
    UniformItemHeights = uniform;
    UniformItemWidths = uniform;
}

void GroupRecord::MenuBorder(const QString& vData) {
    // The text is stored before it is taken apart, so it stays written even when a later step
    // raises an error.
    m_MenuBorder = vData;
    if (vData == QLatin1String("none")) {
        BorderStyle = QStringLiteral("none");
        BorderWidth = 0;
        BorderColor = QStringLiteral("#000000");
        return;
    }
    // Colour, style word and width joined by ", ": the character after each
    // comma is skipped unread.
    const int p = vData.indexOf(u',');
    if (p < 0) RaiseError(ErrNo::InvalidArgument);
    BorderColor = vData.left(p);
    const int q = vData.indexOf(u',', p + 1);
    // Catches a missing second comma (q is -1) as well as one right behind the first. There the
    // length below would be -1, which mid() takes as the whole rest of the text.
    if (q < p + 2) RaiseError(ErrNo::InvalidArgument);
    // With "#FF0000, solid, 2", p is 7 and q is 14: the style is the 5 characters from 9, "solid",
    // and the width is read from 16, "2".
    BorderStyle = vData.mid(p + 2, q - p - 2);
    BorderWidth = Conv::CByte(vData.mid(q + 2));
}

void GroupRecord::AppearsHow(const QString& vData) {
    // Only the first comma splits the text; whatever follows it must convert to a number as a
    // whole.
    const int p = vData.indexOf(u',');
    if (p < 0) RaiseError(ErrNo::InvalidArgument);
    const QString effect = vData.left(p);
    QString direction = vData.mid(p + 1);
    // No effect has no direction either.
    if (Conv::CDbl(effect) == 0) direction = QStringLiteral("0");
    // The text is rebuilt from its parts, so it can differ from what was written: "0,4" reads back
    // as "0,0", while "3,2" stays and gives SubmenuHow 3 and direction 2.
    m_AppearsHow = effect + u',' + direction;
    SubmenuHow = Conv::CByte(effect);
    m_AppearsDirection = Conv::CByte(direction);
}

// ---------------------------------------------------------------- numbered images
QString GroupRecord::getImage(qint16 i, const ImagesObj& images) {
    const ImageNumber n = imageNumber(i);
    if (n.kind == ImageNumber::ItemImage) {
        ItemObj& item = n.footer ? FooterItem() : HeaderItem();
        return item.getImage(static_cast<qint16>(n.slot), images);
    }
    // A number outside 0 to 26 is answered with this text instead of an error, so a caller
    // counting upwards can tell where the images stop.
    if (n.kind == ImageNumber::None) return QStringLiteral("nomoreimages");
    // Must come before the look-up, which would raise an error for "n" unless the list held an
    // image of that name.
    if (BGImage == kNone) return kNone;
    // In the gallery the name is resolved in the theme's folder and the project's image list is
    // not consulted; the result is empty when the path leads out of that folder.
    if (GalleryState::isGallery) return ThemeAssetPath(BGImage);
    const ImagesObj::Entry e = images.item(BGImage);
    if (!e)
        RaiseError(ErrNo::InvalidArgument,
                   QStringLiteral("The image \"%1\" is not in the project's image list.").arg(BGImage));
    return e->Path;
}

QString GroupRecord::getImageDims(qint16 i) {
    const ImageNumber n = imageNumber(i);
    // Only 8 to 13 and 21 to 26 pass this test; the background and the other item images give the
    // "[No Dims]" text.
    if (n.kind != ImageNumber::ItemImage || !n.sized) return kNoDims;
    ItemObj& item = n.footer ? FooterItem() : HeaderItem();
    return item.getImageDims(static_cast<qint16>(n.slot));
}

void GroupRecord::setImageNo(qint16 i, qint16 j) {
    const ImageNumber n = imageNumber(i);
    if (n.kind == ImageNumber::Background) {
        m_BGImageNo = j;
        return;
    }
    if (n.kind == ImageNumber::None) return;
    ItemObj& item = n.footer ? FooterItem() : HeaderItem();
    // Slot 0 comes only from numbers 0 and 14; the other item numbers lead to slot 6 or higher and
    // set just that slot.
    if (n.slot == 0) {
        // The group's item image is the same in all three states.
        for (qint16 s = 0; s < 3; ++s) item.setImageNo(s, j);
        return;
    }
    item.setImageNo(static_cast<qint16>(n.slot), j);
}

// ---------------------------------------------------------------- by name
RecordObj& GroupRecord::ItemOf(const RecordObj& record, bool footer) {
    // The object stays alive: its group holds it.
    return *record.GetObject(footer ? QStringLiteral("FooterItem") : QStringLiteral("HeaderItem"));
}

namespace {
// Splits "HeaderItem.ItemTooltip" into the item and the member name.
bool splitItemPath(const QString& path, bool& footer, QString& member) {
    // Without a dot the outputs stay untouched and the path names a member of the record itself.
    // With one, a prefix other than "FooterItem" counts as the header item.
    const int dot = path.indexOf(u'.');
    if (dot < 0) return false;
    footer = path.startsWith(QLatin1String("FooterItem"));
    member = path.mid(dot + 1);
    return true;
}
} // namespace

QVariant GroupRecord::ReadMember(const RecordObj& record, const QString& path) {
    bool footer = false;
    QString member;
    // The split decides whose member table is asked: "HeaderText" is read from the record,
    // "FooterItem.ItemTooltip" from its footer item as "ItemTooltip".
    if (!splitItemPath(path, footer, member)) return record.GetMember(path);
    return ItemOf(record, footer).GetMember(member);
}

void GroupRecord::WriteMember(RecordObj& record, const QString& path, const QVariant& value) {
    bool footer = false;
    QString member;
    if (!splitItemPath(path, footer, member)) return record.SetMember(path, value);
    ItemOf(record, footer).SetMember(member, value);
}

void GroupRecord::CopyMembers(const RecordObj& source, RecordObj& target,
                              std::initializer_list<const char*> names) {
    // Each value is written by name, so a name bound to a property setter derives its dependent
    // fields in the target too. The order of names matters when one setter writes what another
    // name also covers.
    for (const char* name : names) {
        const QString n = QString::fromLatin1(name);
        WriteMember(target, n, ReadMember(source, n));
    }
}

void GroupRecord::CopySharedFlags(const RecordObj& source, RecordObj& target) {
    CopyMembers(source, target,
                {"EnabledSubMenuTypeNew", "EnabledSubHeaderShow", "EnabledSubFooterShow", "EnabledSubAppearsHow",
                 "EnabledSubOpacity", "EnabledSubBGColor", "EnabledSubBGImage", "EnabledSubMenuBorder",
                 "EnabledSubDistanceBetweenItems", "EnabledSubGroupWidth"});
}

void GroupRecord::CopyContent(const RecordObj& source, RecordObj& target) {
    CopyMembers(source, target,
                {"HeaderText", "HeaderImage", "HeaderItem.ItemTooltip", "FooterText", "FooterImage",
                 "FooterItem.ItemTooltip", "JavascriptOnOpen", "JavascriptOnClose", "GroupName"});
}

void GroupRecord::CopyStylePart(const RecordObj& source, RecordObj& target,
                                std::initializer_list<const char*> names) {
    CopyMembers(source, target, names);
    // The style values go into the items the target already has; the source's item objects are not
    // handed over, so the two records do not come to share them here.
    ItemOf(target, false).CopyStyleValuesFromObject(ItemOf(source, false));
    ItemOf(target, true).CopyStyleValuesFromObject(ItemOf(source, true));
}

void GroupRecord::CopyStylePart(const RecordObj& source, RecordObj& target, std::initializer_list<const char*> names,
                                const ImagesObj& images) {
    CopyMembers(source, target, names);
    // The version that takes an image list is called on ItemObj, hence the cast: the target's
    // items must be ItemObj objects, while the source's may be reached as plain records.
    for (const bool footer : {false, true})
        static_cast<ItemObj&>(ItemOf(target, footer)).CopyStyleValuesFromObject(ItemOf(source, footer), images);
}

void GroupRecord::MergeItemLooks(ItemObj& from, RecordObj& to) {
    for (qint16 i = 1; i <= 30; ++i) {
        if (!to.GetEnabledValue(i) && from.CompareOldValues(i, to)) {
            // Setting the flag also shields the copied look: a second merge, even from an item
            // with other values, passes it over.
            to.SetEnabledValue(i, true);
            from.CopyValueTo(to, i);
        }
    }
}

bool GroupRecord::ItemLooksDiffer(RecordObj& otherItem, ItemObj& mine) {
    // Walks the same looks 1 to 30 as MergeItemLooks; the two ranges have to change together, or a
    // difference could be reported that a merge never settles.
    for (qint16 i = 1; i <= 30; ++i)
        if (otherItem.CompareOldValues(i, mine)) return true;
    return false;
}

RecordPtr GroupRecord::StyleRecord(const QString& name) {
    return OpenStyleStore().Item(name);
}

// ---------------------------------------------------------------- member tables
void GroupTable::RefObj(MemberTable& t) {
    t.Add(
        QStringLiteral("RefObj"),
        [](const RecordObj& r) { return QVariant::fromValue(static_cast<const GroupRecord&>(r).RefObj); },
        [](RecordObj& r, const QVariant& v) {
            // An invalid variant is allowed and resets the field to None; a valid one must hold
            // exactly a RecordGrid, so a plain number raises an error.
            if (v.isValid() && v.metaType() != QMetaType::fromType<RecordGrid>()) RaiseError(ErrNo::TypeMismatch);
            static_cast<GroupRecord&>(r).RefObj = v.isValid() ? v.value<RecordGrid>() : RecordGrid::None;
        });
}

void GroupTable::MeasuredImages(MemberTable& t) {
    // Lets a write by name measure the image in a list the caller chooses, where the ordinary
    // setter takes Constants::ProjectImages. The cast is unchecked, so the table must belong to a
    // class derived from GroupRecord.
    t.SetMeasured(u"HeaderImage", [](RecordObj& r, const QString& v, const ImagesObj& images) {
        static_cast<GroupRecord&>(r).HeaderImage(v, images);
    });
    t.SetMeasured(u"FooterImage", [](RecordObj& r, const QString& v, const ImagesObj& images) {
        static_cast<GroupRecord&>(r).FooterImage(v, images);
    });
}

void GroupTable::Items(MemberTable& t, bool footer) {
    t.Add(
        footer ? QStringLiteral("FooterItem") : QStringLiteral("HeaderItem"),
        [footer](const RecordObj& r) {
            const auto& g = static_cast<const GroupRecord&>(r);
            // Hands out the record's own item, not a copy. ItemOf depends on this: writes through
            // its reference must reach the group.
            return QVariant::fromValue(RecordPtr(footer ? g.FooterItemPtr() : g.HeaderItemPtr()));
        },
        [footer](RecordObj& r, const QVariant& v) {
            // The cast gives null for an empty pointer as well as for another kind of record, so
            // an item cannot be taken away by name as it can through the direct setter.
            auto item = std::dynamic_pointer_cast<ItemObj>(v.value<RecordPtr>());
            if (!item) RaiseError(ErrNo::TypeMismatch);
            auto& g = static_cast<GroupRecord&>(r);
            footer ? g.FooterItem(item) : g.HeaderItem(item);
        });
}

// ---------------------------------------------------------------- rows
const GroupRecord::Row* GroupRecord::FindRow(qint16 number) const {
    // Gives null for a number without a row; callers must test the result before using it.
    for (const Row& r : Rows())
        if (r.Number == number) return &r;
    return nullptr;
}

const GroupRecord::Row* GroupRecord::FindOther(qint16 ordinal) const {
    // 0 stands for "no counterpart", so without the first test a search for 0 would find the first
    // row that has none.
    for (const Row& r : Rows())
        if (r.OtherOrdinal != 0 && r.OtherOrdinal == ordinal) return &r;
    return nullptr;
}

// A row with Item 0 would also end up at the header item, so the methods here test r.Item before
// calling this.
ItemObj& GroupRecord::RowItem(const Row& r) const { return r.Item == 2 ? FooterItem() : HeaderItem(); }

namespace {
const QString kPopupNote =
    QStringLiteral("[In order to modify the <Popup> property please use the <Positioning> property]");

bool isBlankCell(const QVariant& v) {
    // Matches exactly one space held as a string; an empty text, two spaces or a number is an
    // ordinary value.
    return v.typeId() == QMetaType::QString && v.toString() == QLatin1String(" ");
}
} // namespace

void GroupRecord::PutImageRows(IGroupGrid& grid, qint16 footerRow, qint16 bgRow) {
    grid.SetProperty(2, HeaderImage());
    grid.SetProperty(footerRow, FooterImage());
    grid.SetProperty(bgRow, BGImage);
    grid.RefreshImagePropertyValues();
}

void GroupRecord::PutRow(IGroupGrid& grid, const Row& r, bool flagToo) {
    QVariant v;
    // A Note row is settled before its Member is looked at, and "Collapsable" is asked for only on
    // a Position row, so other records need no such member.
    if (r.Kind == Note) v = kPopupNote;
    else if (r.Kind == Position && GetMember(QStringLiteral("Collapsable")).toInt() != 0) v = QStringLiteral("null");
    else v = ReadMember(*this, QString::fromLatin1(r.Member));
    grid.SetProperty(r.Number, v);
    if (flagToo && r.Flag) grid.SetEnabled(r.Number, GetMember(QString::fromLatin1(r.Flag)).toBool());
}

void GroupRecord::ReadRow(IGroupGrid& grid, const Row& r, QVariant v) {
    bool store = true;
    switch (r.Kind) {
    case KeepOnBlank: store = !isBlankCell(v); break;
    // Both an invalid variant and an empty string count as empty; a number 0 is stored.
    case KeepOnEmpty: store = v.isValid() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()); break;
    case BlankIs255:
        if (isBlankCell(v)) v = 255;
        break;
    // Leaves the method altogether, so neither the value nor a flag is taken from the grid.
    case Note: return;
    case Plain:
    case Position: break;
    }
    if (store) WriteMember(*this, QString::fromLatin1(r.Member), v);
    // Runs even when the value was not stored: a blank cell can keep the old value and still
    // change the row's customised flag.
    if (r.Flag) SetMember(QString::fromLatin1(r.Flag), grid.GetEnabled(r.Number));
}

void GroupRecord::CopyRowValue(RecordObj& target, const Row& r) {
    const QString member = QString::fromLatin1(r.Member);
    WriteMember(target, member, ReadMember(*this, member));
    // Comes after the value because writing the member can itself change the target's item, as
    // HeaderText does with its names; the merge then compares against the final state.
    if (r.Item) MergeItemLooks(RowItem(r), ItemOf(target, r.Item == 2));
}

void GroupRecord::CopyStyleRow(RecordObj& target, const Row& r) {
    const QString member = QString::fromLatin1(r.Member);
    WriteMember(target, member, ReadMember(*this, member));
    // Unlike CopyRowValue, this does not merge look by look or set flags here; the target's item
    // takes the style values as a whole.
    if (r.Item) ItemOf(target, r.Item == 2).CopyStyleValuesFromObject(RowItem(r));
}

bool GroupRecord::CompareRow(const Row& r, RecordObj& other, bool itemLooks) {
    const QString member = QString::fromLatin1(r.Member);
    // Reads the member from the record directly, without splitting a path, so a row compared here
    // needs a plain name and not the "HeaderItem.X" form.
    if (!RecordValue::Equal(GetMember(member), other.GetMember(member))) return true;
    return itemLooks && r.Item && ItemLooksDiffer(ItemOf(other, r.Item == 2), RowItem(r));
}

void GroupRecord::CopyRowFlags(const RecordObj& source) {
    // Going by name lets the source be another class of record, as long as it knows the same flag
    // names.
    for (const Row& r : Rows())
        if (r.Flag) SetMember(QString::fromLatin1(r.Flag), source.GetMember(QString::fromLatin1(r.Flag)));
}

void GroupRecord::FixRowFlags(RecordObj& style, bool itemLooks) {
    for (const Row& r : Rows()) {
        if (!r.Flag) continue;
        const QString member = QString::fromLatin1(r.Member);
        bool differs = !RecordValue::Equal(GetMember(member), style.GetMember(member));
        // An item with customisations marks the row even when the values are equal, for example
        // when both header texts are the same but this header's item has a customised look.
        if (itemLooks && r.Item) differs = RowItem(r).EnabledProperties() || differs;
        // Flags are only ever switched on here; one that is already set stays set although the
        // values agree.
        if (differs) SetMember(QString::fromLatin1(r.Flag), true);
    }
}

// ---------------------------------------------------------------- shared binding and flags
void GroupRecord::PutValuesToPropertyControlNew(IGroupGrid& grid, qint16 Prop) {
    const Row* r = FindRow(Prop);
    // A row without the Shown bit, or a number with no row, puts nothing into the grid, yet the
    // refresh below still runs.
    if (r && (r->Uses & Shown)) PutRow(grid, *r, true);
    grid.RefreshPropertyValuesNew(Prop);
}

bool GroupRecord::GetEnabledValue(qint16 PropertyOrdinal) {
    const Row* r = FindRow(PropertyOrdinal);
    // A number with no row and a content row without a flag both count as customised.
    return r && r->Flag ? GetMember(QString::fromLatin1(r->Flag)).toBool() : true;
}

void GroupRecord::SetEnabledValue(qint16 PropertyOrdinal, bool flag) {
    const Row* r = FindRow(PropertyOrdinal);
    if (!r || !r->Flag) return;
    SetMember(QString::fromLatin1(r->Flag), flag);
    // The header and footer rows also stand for their items' customisations.
    if (!flag && r->Item) RowItem(*r).ResetEnabledProperties();
}

bool GroupRecord::EnabledProperties() {
    // Looks at the group's own flags alone and stops at the first one set; the items are not
    // asked.
    for (const Row& r : Rows())
        if (r.Flag && GetMember(QString::fromLatin1(r.Flag)).toBool()) return true;
    return false;
}

void GroupRecord::ResetEnabledProperties() {
    // Writes the flags directly instead of through SetEnabledValue, so the items' own customised
    // flags are not cleared along with them.
    for (const Row& r : Rows())
        if (r.Flag) SetMember(QString::fromLatin1(r.Flag), false);
}
