// The item record: defaults, compound text properties, members by name, clone.
#include "ModelTestSupport.h"

#include <functional>

namespace {

// Checks how ItemObj relates its compound texts to the fields derived from them, by writing
// through setters, by name or by clone and then reading both sides. ItemObjPeek gives the derived
// values that are private. ErrorOf yields the number of a raised error, so accepted and refused
// writes are compared alike. ModelTest resets the shared image list, gallery flags and styles
// around each test, so the tests need no order among themselves.
class ItemRecord : public ModelTest {};

TEST_F(ItemRecord, NewRecordHasDefaultsAndResetKeepsFlagsStyleAndGrid) {
    ItemObj item;
    EXPECT_EQ(item.isHeadFoot, 2);
    EXPECT_EQ(item.SepMargin, 3);
    EXPECT_EQ(item.SepWidth, 0);
    EXPECT_EQ(item.Separator(), QStringLiteral("No"));
    EXPECT_EQ(item.BorderStyle1, QStringLiteral("none"));
    EXPECT_EQ(item.BorderColor1, QStringLiteral("#000000"));
    EXPECT_EQ(item.GoogleFreq, QStringLiteral("<default>"));
    EXPECT_EQ(item.Google(), QStringLiteral("<default>, <default>, <default>"));
    EXPECT_EQ(item.StyleImage1, QStringLiteral("n"));
    EXPECT_EQ(item.HasSubmenuImage1, QStringLiteral("n"));
    EXPECT_EQ(item.BGColor1, QStringLiteral("#FFFFFF"));
    EXPECT_EQ(item.BGColor2, QStringLiteral("#7A96DF"));
    EXPECT_EQ(item.FontColor1, QStringLiteral("#000000"));
    EXPECT_EQ(item.FontColor3, QStringLiteral("#FFFFFF"));
    EXPECT_EQ(item.StatusBarText, QStringLiteral("%Link%"));
    EXPECT_EQ(item.URL, QStringLiteral("n"));
    EXPECT_EQ(ItemObjPeek::TextBold(item, 1), 0);
    EXPECT_FALSE(item.EnabledProperties());

    // These four survive SetDefaultValues below, while the name, the border and isHeadFoot set
    // after them are put back.
    item.EnabledBorder = true;
    item.EnabledRightImage = true;
    item.SelectedStyle = QStringLiteral("Sub Items Style");
    item.RefObj = RecordGrid::ItemStyle;
    item.ItemName2 = QStringLiteral("changed");
    item.Border2(QStringLiteral("#FF0000, solid, 2"));
    item.isHeadFoot = 0;
    // A record made after another was changed starts from the defaults all the same.
    const ItemObj next;
    EXPECT_EQ(next.ItemName2, QStringLiteral("Item"));
    EXPECT_EQ(next.Border2(), QStringLiteral("none"));
    EXPECT_EQ(next.BorderWidth2, 0);
    EXPECT_EQ(next.isHeadFoot, 2);
    EXPECT_FALSE(next.EnabledBorder);
    EXPECT_TRUE(next.SelectedStyle.isEmpty());
    EXPECT_EQ(next.RefObj, RecordGrid::None);
    // The reset reaches derived fields too: the Border2 setter had made BorderWidth2 2, and it
    // must read 0 again.
    item.SetDefaultValues();
    EXPECT_EQ(item.ItemName2, QStringLiteral("Item"));
    EXPECT_EQ(item.BorderWidth2, 0);
    EXPECT_EQ(item.isHeadFoot, 2);
    EXPECT_TRUE(item.EnabledBorder);
    EXPECT_TRUE(item.EnabledRightImage);
    EXPECT_EQ(item.SelectedStyle, QStringLiteral("Sub Items Style"));
    EXPECT_EQ(item.RefObj, RecordGrid::ItemStyle);
}

// Each row writes one compound property of a fresh record, expects an error
// number (0: none) and checks what the write left behind.
TEST_F(ItemRecord, CompoundPropertiesDeriveTheirFieldsOrStopWithAnError) {
    // write and check get the same record, and check runs after a refused write too, because a
    // setter that raises still leaves part of its work in the fields.
    struct Row {
        const char* what;
        std::function<void(ItemObj&)> write;
        int error;
        std::function<void(const ItemObj&)> check;
    };
    const Row rows[] = {
        {"decoration of one state", [](ItemObj& i) { i.TextDecoration2(QStringLiteral("1,0,1")); }, 0,
         [](const ItemObj& i) {
             // The parts stand for bold, italic and underline in that order, so "1,0,1" gives 1,
             // 0, 1 in state 2 and leaves the other states at 0.
             EXPECT_EQ(ItemObjPeek::TextBold(i, 2), 1);
             EXPECT_EQ(ItemObjPeek::TextItalic(i, 2), 0);
             EXPECT_EQ(ItemObjPeek::TextUnderline(i, 2), 1);
             EXPECT_EQ(ItemObjPeek::TextBold(i, 1), 0);
             EXPECT_EQ(ItemObjPeek::TextUnderline(i, 3), 0);
         }},
        {"decoration not a digit", [](ItemObj& i) { i.TextDecoration1(QStringLiteral("1,x,1")); }, ErrNo::TypeMismatch,
         [](const ItemObj& i) {
             // The text is stored and the parts are taken from left to right: bold gets 1, "x"
             // does not convert, and underline is never reached, so it keeps 0 although its part
             // is 1.
             EXPECT_EQ(i.TextDecoration1(), QStringLiteral("1,x,1"));
             EXPECT_EQ(ItemObjPeek::TextBold(i, 1), 1);
             EXPECT_EQ(ItemObjPeek::TextUnderline(i, 1), 0);
         }},
        {"border", [](ItemObj& i) { i.Border1(QStringLiteral("#FF0000, solid, 2")); }, 0,
         [](const ItemObj& i) {
             EXPECT_EQ(i.BorderColor1, QStringLiteral("#FF0000"));
             EXPECT_EQ(i.BorderStyle1, QStringLiteral("solid"));
             EXPECT_EQ(i.BorderWidth1, 2);
         }},
        {"border 'None' is not 'none'",
         [](ItemObj& i) {
             i.Border1(QStringLiteral("#FF0000, solid, 2"));
             i.Border1(QStringLiteral("None"));
         },
         ErrNo::InvalidArgument,
         [](const ItemObj& i) {
             // Only the text is replaced; the fields still describe the border written before, so
             // the two disagree after this error.
             EXPECT_EQ(i.Border1(), QStringLiteral("None"));
             EXPECT_EQ(i.BorderColor1, QStringLiteral("#FF0000"));
             EXPECT_EQ(i.BorderStyle1, QStringLiteral("solid"));
         }},
        {"border width above 255", [](ItemObj& i) { i.Border1(QStringLiteral("#00FF00, dotted, 300")); }, ErrNo::Overflow,
         [](const ItemObj& i) {
             // Colour and style are already set when the width fails: 300 does not fit a byte, so
             // BorderWidth1 keeps its 0.
             EXPECT_EQ(i.BorderColor1, QStringLiteral("#00FF00"));
             EXPECT_EQ(i.BorderStyle1, QStringLiteral("dotted"));
             EXPECT_EQ(i.BorderWidth1, 0);
         }},
        {"border without blanks", [](ItemObj& i) { i.Border3(QStringLiteral("#FF0000,solid,2")); }, ErrNo::TypeMismatch,
         [](const ItemObj& i) {
             // The setter counts on a blank after the comma and drops that character unread. With
             // ",solid" the s is lost and "olid" remains, and the width's only digit goes the same
             // way, leaving no number to convert.
             EXPECT_EQ(i.BorderColor3, QStringLiteral("#FF0000"));
             EXPECT_EQ(i.BorderStyle3, QStringLiteral("olid"));
         }},
        {"separator without margin", [](ItemObj& i) { i.Separator(QStringLiteral("Yes, 2, #000000")); }, 0,
         [](const ItemObj& i) {
             // The text reads back with all five parts: the absent shadow colour is empty and the
             // margin shows the default 3, which SepMargin also keeps.
             EXPECT_EQ(i.Separator(), QStringLiteral("Yes, 2, #000000, , 3"));
             EXPECT_EQ(i.SepWidth, 2);
             EXPECT_EQ(i.SepColor, QStringLiteral("#000000"));
             EXPECT_EQ(i.SepShadowColor, QString());
             EXPECT_EQ(i.SepMargin, 3);
         }},
        {"separator's first word unread", [](ItemObj& i) { i.Separator(QStringLiteral("No, 2, #000000, #FFFFFF, 4")); },
         0,
         [](const ItemObj& i) {
             // The leading "No" does not stop the rest from being read, so a SepWidth of 2 alone
             // does not mean that the separator is on.
             EXPECT_EQ(i.SepWidth, 2);
             EXPECT_EQ(i.SepShadowColor, QStringLiteral("#FFFFFF"));
             EXPECT_EQ(i.SepMargin, 4);
         }},
        {"separator of two parts", [](ItemObj& i) { i.Separator(QStringLiteral("Yes, 2")); }, ErrNo::SubscriptOutOfRange,
         [](const ItemObj& i) {
             EXPECT_EQ(i.Separator(), QStringLiteral("Yes, 2"));
             EXPECT_EQ(i.SepWidth, 2);
         }},
        {"empty site-map settings", [](ItemObj& i) { i.Google(QString()); }, 0,
         [](const ItemObj& i) {
             EXPECT_EQ(i.Google(), QStringLiteral("<default>, <default>, <default>"));
             EXPECT_EQ(i.GoogleDate, QStringLiteral("<default>"));
         }},
        {"site-map settings", [](ItemObj& i) { i.Google(QStringLiteral("2024-05-01, weekly, 0.8")); }, 0,
         [](const ItemObj& i) {
             EXPECT_EQ(i.GoogleDate, QStringLiteral("2024-05-01"));
             EXPECT_EQ(i.GoogleFreq, QStringLiteral("weekly"));
             EXPECT_EQ(i.GooglePrio, QStringLiteral("0.8"));
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ItemObj item;
        EXPECT_EQ(ErrorOf([&] { r.write(item); }), r.error);
        r.check(item);
    }
}

TEST_F(ItemRecord, MembersByNameRunSettersAndConvertValues) {
    ItemObj item;
    // The name is matched without regard to case and the write goes through the Border2 setter, so
    // the width 3 is derived as with a direct call.
    item.SetMember(QStringLiteral("border2"), QStringLiteral("#123456, ridge, 3"));
    EXPECT_EQ(item.BorderWidth2, 3);
    EXPECT_EQ(item.GetMember(QStringLiteral("Border2")).toString(), QStringLiteral("#123456, ridge, 3"));
    EXPECT_EQ(item.GetMember(QStringLiteral("ItemCursor")).typeId(), QMetaType::UChar);
    // The value is converted to the member's type, a byte, so the text "2.5" is accepted and ends
    // as 2.
    item.SetMember(QStringLiteral("ItemCursor"), QStringLiteral("2.5"));
    EXPECT_EQ(item.ItemCursor, 2);
    item.SetMember(QStringLiteral("HasSubmenu"), 1);
    EXPECT_EQ(item.HasSubmenu, 1.0f);

    // None of these failing calls may change ItemCursor; the last line of the test finds the 2 set
    // above.
    EXPECT_EQ(ErrorOf([&] { item.SetMember(QStringLiteral("ItemCursor"), QStringLiteral("x")); }),
              ErrNo::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { item.SetMember(QStringLiteral("ItemCursor"), 300); }), ErrNo::Overflow);
    EXPECT_EQ(ErrorOf([&] { item.SetMember(QStringLiteral("HeaderText"), QStringLiteral("x")); }),
              ErrNo::NotSupported);
    // An item holds its image alignment privately, where ItemObjPeek reads it, and the lookup by
    // name refuses it.
    EXPECT_EQ(ErrorOf([&] { item.GetMember(QStringLiteral("ImageAlignment2")); }), ErrNo::NotSupported);
    EXPECT_EQ(ErrorOf([&] { item.GetObject(QStringLiteral("URL")); }), ErrNo::ObjectRequired);
    EXPECT_EQ(item.ItemCursor, 2);
}

TEST_F(ItemRecord, CloneCarriesFlagsSiteMapSettingsAndStatesAndSharesTheGrid) {
    ItemObj item;
    item.RefObj = RecordGrid::Item;
    item.SelectedStyle = QStringLiteral("Main Items Style");
    item.FontFamily1 = QStringLiteral("Arial");
    item.FontFamily2 = QStringLiteral("Verdana");
    item.FontFamily3 = QStringLiteral("Tahoma");
    item.Google(QStringLiteral("2024-05-01, daily, 0.3"));
    item.Border3(QStringLiteral("#00FF00, dashed, 4"));
    item.Separator(QStringLiteral("Yes, 1, #C0C0C0, #FFFFFF, 5"));
    item.HasSubmenu = 1;
    // Flags are set by ordinal here; the two named ones checked on the copy show that the ordinals
    // reach the real fields.
    for (qint16 ordinal = 10; ordinal <= 25; ++ordinal) item.SetEnabledValue(ordinal, true);

    const std::shared_ptr<ItemObj> copy = item.clone();
    for (qint16 ordinal = 10; ordinal <= 25; ++ordinal) EXPECT_TRUE(copy->GetEnabledValue(ordinal)) << ordinal;
    EXPECT_TRUE(copy->EnabledLeftImage);
    EXPECT_TRUE(copy->EnabledRightImage);
    EXPECT_EQ(copy->Google(), item.Google());
    EXPECT_EQ(copy->GoogleFreq, QStringLiteral("daily"));
    EXPECT_EQ(copy->FontFamily1, QStringLiteral("Arial"));
    EXPECT_EQ(copy->FontFamily2, QStringLiteral("Verdana"));
    EXPECT_EQ(copy->FontFamily3, QStringLiteral("Tahoma"));
    EXPECT_EQ(copy->BorderWidth3, 4);
    EXPECT_EQ(copy->SepMargin, 5);
    EXPECT_EQ(copy->HasSubmenu, 1.0f);
    EXPECT_EQ(copy->SelectedStyle, item.SelectedStyle);
    EXPECT_EQ(copy->RefObj, RecordGrid::Item);
    EXPECT_EQ(copy->isHeadFoot, 2);

    // Through the base, clone gives a record of the same kind.
    const RecordPtr generic = static_cast<const RecordObj&>(item).clone();
    // The cast picks the clone of RecordObj, which returns a RecordPtr; the type name shows that
    // the copy is still an ItemObj.
    EXPECT_EQ(generic->TypeName(), QStringLiteral("ItemObj"));
}

TEST(RecordValues, CompareTextsExactlyAndNumbersByValue) {
    using RecordValue::Equal;
    EXPECT_TRUE(Equal(QVariant::fromValue(100.0f), QVariant::fromValue<quint8>(100)));
    EXPECT_TRUE(Equal(QVariant::fromValue<qint16>(7), QStringLiteral("7")));
    EXPECT_FALSE(Equal(QStringLiteral("Arial"), QStringLiteral("arial")));
    // A text that is no number is unequal to 0, instead of being read as 0 or raising an error.
    EXPECT_FALSE(Equal(QStringLiteral("x"), QVariant::fromValue<quint8>(0)));
    EXPECT_TRUE(Equal(QString(), QString()));
}

} // namespace
