#pragma once
// What the two group records (SubmenuObj for submenu groups and group styles,
// MenuObj for the main menu) have in common: the header and footer items they
// own, the fields both carry, the compound properties whose writes derive the
// same fields, the numbered images the compiler walks, and the helpers their
// grid bindings and copies share.
//
// Properties are overloaded member functions, as in ItemObj: Name() reads,
// Name(value) writes.
#include "base/OrvError.h"
#include "grids/RecordGrid.h"
#include "model/RecordObj.h"

#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <memory>
#include <span>

class IGroupGrid;
class ItemObj;

// Runs one step of a write whose failing steps are skipped.
template <class F>
void SkipOnError(F&& step) {
    try {
        step();
    } catch (const OrvError&) {
    }
}

class GroupRecord : public RecordObj {
public:
    ~GroupRecord() override;
    GroupRecord& operator=(const GroupRecord&) = delete;

    // ---------------------------------------------------------------- shared fields
    quint8 UniformItemHeights = 0;
    quint8 UniformItemWidths = 0;
    quint8 MenuType = 0;           // 0 vertical, 1 horizontal, 2 menu bar (main menu only)
    QString BorderColor;
    quint8 BorderWidth = 0;
    QString BorderStyle;
    quint8 HeaderShow = 0;
    quint8 FooterShow = 0;
    qint16 StyleID = 0;
    QString ContainerStyleID;
    QString JavascriptOnClose;
    QString JavascriptOnOpen;
    float DistanceBetweenItems = 0;
    qint16 GroupWidth = 0;
    QString BGImage;
    QString BGColor;
    quint8 SubmenuHow = 0;
    quint8 SubmenuWhen = 0;
    QString Anchor;
    // Customised flags both records carry.
    bool EnabledSubMenuTypeNew = false;
    bool EnabledSubHeaderShow = false;
    bool EnabledSubFooterShow = false;
    bool EnabledSubAppearsHow = false;
    bool EnabledSubOpacity = false;
    bool EnabledSubBGColor = false;
    bool EnabledSubBGImage = false;
    bool EnabledSubMenuBorder = false;
    bool EnabledSubDistanceBetweenItems = false;
    bool EnabledSubGroupWidth = false;
    QString SelectedStyle;
    // Which grid shows the record.
    RecordGrid RefObj = RecordGrid::None;
    QString GroupName;

    // ---------------------------------------------------------------- header and footer items
    // Never missing: a record whose item was taken away gets a fresh one on
    // first use.  Replacing an item gives the record the new object.
    ItemObj& HeaderItem() const;
    void HeaderItem(std::shared_ptr<ItemObj> item);
    ItemObj& FooterItem() const;
    void FooterItem(std::shared_ptr<ItemObj> item);
    std::shared_ptr<ItemObj> HeaderItemPtr() const;
    std::shared_ptr<ItemObj> FooterItemPtr() const;

    // ---------------------------------------------------------------- properties
    void HeaderText(const QString& vData);
    QString HeaderText() const { return m_HeaderText; }
    void FooterText(const QString& vData);
    QString FooterText() const { return m_FooterText; }
    // The image of the header's (footer's) three states; the write measures
    // it in the open project's image list, or in the list given.
    void HeaderImage(const QString& vData);
    void HeaderImage(const QString& vData, const ImagesObj& images);
    QString HeaderImage() const { return m_HeaderImage; }
    void FooterImage(const QString& vData);
    void FooterImage(const QString& vData, const ImagesObj& images);
    QString FooterImage() const { return m_FooterImage; }
    virtual void MenuTypeNew(const QString& vData) = 0;
    QString MenuTypeNew() const { return m_MenuTypeNew; }
    void MenuBorder(const QString& vData);
    QString MenuBorder() const { return m_MenuBorder; }
    void AppearsHow(const QString& vData);
    QString AppearsHow() const { return m_AppearsHow; }

    // ---------------------------------------------------------------- grid binding
    // The record's values into the grid given (which the caller takes from
    // RefObj), or one row's value back from it.
    virtual void PutValuesToPropertyControl(IGroupGrid& grid) = 0;
    void PutValuesToPropertyControlNew(IGroupGrid& grid, qint16 Prop);
    virtual void PutImageValuesToPropertyControl(IGroupGrid& grid) = 0;
    virtual void GetValueFromPropertyControl(IGroupGrid& grid, qint16 PropertyOrdinal) = 0;

    // ---------------------------------------------------------------- shared flags
    bool GetEnabledValue(qint16 PropertyOrdinal) override;
    void SetEnabledValue(qint16 PropertyOrdinal, bool flag) override;
    bool EnabledProperties() override;
    void ResetEnabledProperties() override;

    // Values the compiler's script and style texts read.
    quint8 AppearsDirection() const { return m_AppearsDirection; }
    float BGImageNo() const { return m_BGImageNo; }

    // ---------------------------------------------------------------- grid rows
    // One table per record class describes its grid rows; the binding, the
    // copies and the customised flags all walk it.
    // How a row's grid value is shown and read back.
    enum RowKind {
        Plain,         // the member's value as it is
        KeepOnBlank,   // a single blank " " leaves the member as it is
        KeepOnEmpty,   // an empty value leaves the member as it is
        BlankIs255,    // a single blank " " is read as 255
        Position,      // the main menu's position: "null" while collapsable
        Note,          // a fixed note, shown and never read back
    };
    enum RowUse { Shown = 1, Copied = 2 };
    struct Row {
        qint16 Number;           // grid row; the property's ordinal for a style row
        const char* Member;      // member name ("HeaderItem.X": a member of the header item)
        const char* Flag;        // customised flag of a style row, nullptr for content
        qint16 OtherOrdinal;     // the property's number in the other group grid, 0 when none
        RowKind Kind;
        int Item;                // 1 header item, 2 footer item: the row carries the item's looks
        int Uses;                // RowUse bits
    };

    // ---------------------------------------------------------------- numbered images 0 to 26
    QString getImageDims(qint16 i) override;
    QString getImage(qint16 i, const ImagesObj& images) override;
    void setImageNo(qint16 i, qint16 j) override;

protected:
    GroupRecord();
    // A copy of every value; it shares the other's items until OwnItems.
    GroupRecord(const GroupRecord&) = default;
    // Gives the record copies of the items it shares.
    void OwnItems();

    // The look every group gives its header and footer item: white text on
    // "#0055E5", not movable.
    static void PaintHeadFootItem(ItemObj& item);
    // Puts both items back to the plain item defaults.
    void ResetItems();
    // Makes both items shown by the header-and-footer window's item grid.
    void BindItemsToHeaderFooterGrid();

    // Stores a type text and derives the type and the uniform flags; a text
    // holding "MenuBar" gives menuBarType.
    void StoreMenuType(const QString& vData, quint8 menuBarType);

    using RowTable = std::span<const Row>;
    virtual RowTable Rows() const = 0;
    const Row* FindRow(qint16 number) const;
    const Row* FindOther(qint16 ordinal) const;
    ItemObj& RowItem(const Row& r) const;

    // Shows one row (and its flag when flagToo) in the grid.
    void PutRow(IGroupGrid& grid, const Row& r, bool flagToo);
    // Shows the header image in row 2, the footer image and the background
    // image in the rows given, then repaints the image rows.
    void PutImageRows(IGroupGrid& grid, qint16 footerRow, qint16 bgRow);
    // Stores a grid value of a row (by its kind) and takes the row's flag.
    void ReadRow(IGroupGrid& grid, const Row& r, QVariant v);
    // Copies a row's value into a target by name; a header or footer row
    // then merges the items' differing looks.
    void CopyRowValue(RecordObj& target, const Row& r);
    // Pushes a style row's value into a target by name; a header or footer
    // row then gives the target's item this item's style part.
    void CopyStyleRow(RecordObj& target, const Row& r);
    // True when another record's value of a style row differs from this one;
    // with itemLooks a header or footer row also compares the items' looks.
    bool CompareRow(const Row& r, RecordObj& other, bool itemLooks);
    // Takes the flag of every style row from another record, by name.
    void CopyRowFlags(const RecordObj& source);
    // Sets the flag of every style row whose value differs from the style's;
    // with itemLooks an item that has customisations counts as differing.
    void FixRowFlags(RecordObj& style, bool itemLooks);

    // ---- by-name access shared by the bindings and copies
    // A member of a record by name; "HeaderItem.X" and "FooterItem.X" reach
    // a member of the record's header or footer item.
    static QVariant ReadMember(const RecordObj& record, const QString& path);
    static void WriteMember(RecordObj& record, const QString& path, const QVariant& value);
    // Copies members one by one, in the order given, from source to target.
    static void CopyMembers(const RecordObj& source, RecordObj& target, std::initializer_list<const char*> names);
    // Copies the ten customised flags both records carry, by name.
    static void CopySharedFlags(const RecordObj& source, RecordObj& target);
    // Copies the content part (texts, images, tool tips, scripts, group name).
    static void CopyContent(const RecordObj& source, RecordObj& target);
    // Copies the named style members, then the style parts of the header
    // and footer items.
    static void CopyStylePart(const RecordObj& source, RecordObj& target, std::initializer_list<const char*> names);
    // The same, measuring the images of the items' style parts in the list given.
    static void CopyStylePart(const RecordObj& source, RecordObj& target, std::initializer_list<const char*> names,
                              const ImagesObj& images);
    // The header or footer item of any group record, by name.
    static RecordObj& ItemOf(const RecordObj& record, bool footer);
    // Gives the target item every look of this item that differs and that the
    // target has not customised, and marks each such look customised.
    static void MergeItemLooks(ItemObj& from, RecordObj& to);
    // True when other's item differs from this record's item in any look.
    static bool ItemLooksDiffer(RecordObj& otherItem, ItemObj& mine);
    // The style record of a name from the open project's style store.  Looked
    // up before anything is changed: an unknown name raises error 5.
    static RecordPtr StyleRecord(const QString& name);

    QString m_HeaderText;
    QString m_FooterText;
    QString m_HeaderImage;
    QString m_FooterImage;
    QString m_MenuTypeNew;
    QString m_MenuBorder;
    QString m_AppearsHow;
    quint8 m_AppearsDirection = 0;
    float m_BGImageNo = 0;

private:
    mutable std::shared_ptr<ItemObj> m_HeaderItem;
    mutable std::shared_ptr<ItemObj> m_FooterItem;
};

// Fills a member table with fields and properties of a record class or of a
// base it derives from (the class is taken from the member).
namespace GroupTable {
template <class C, class V>
void Field(MemberTable& t, const char* name, V C::*field) {
    MemberTableBuilder<C>(t).Field(QString::fromLatin1(name), field);
}
// A property whose getter and setter may be declared in different classes of
// the hierarchy (a base's getter, a derived class's override of the setter).
template <class CG, class CS, class V>
void Property(MemberTable& t, const char* name, V (CG::*get)() const, void (CS::*set)(const V&)) {
    t.Add(
        QString::fromLatin1(name),
        [get](const RecordObj& r) { return QVariant::fromValue((static_cast<const CG&>(r).*get)()); },
        [set](RecordObj& r, const QVariant& v) { (static_cast<CS&>(r).*set)(RecordValue::From<V>(v)); });
}
template <class CG, class CS, class V>
void Property(MemberTable& t, const char* name, V (CG::*get)() const, void (CS::*set)(V)) {
    t.Add(
        QString::fromLatin1(name),
        [get](const RecordObj& r) { return QVariant::fromValue((static_cast<const CG&>(r).*get)()); },
        [set](RecordObj& r, const QVariant& v) { (static_cast<CS&>(r).*set)(RecordValue::From<V>(v)); });
}
// The grid kind, readable and writable by name.
void RefObj(MemberTable& t);
// The header and footer items, readable by name and replaceable.
void Items(MemberTable& t, bool footer);
// The measured writes of HeaderImage and FooterImage (added before).
void MeasuredImages(MemberTable& t);
} // namespace GroupTable
