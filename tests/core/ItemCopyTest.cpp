// Copying item values, style pushes and the customised flags.
#include "ModelTestSupport.h"

namespace {

// Checks how item records pass values to one another: style pushes that respect the customised
// flags, copies of one ordinal or one grid row, and copies of a whole record. makeStyle builds the
// giver for most of the tests, with values unlike those of a fresh ItemObj, so that
// CompareOldValues can tell for each ordinal whether a copy arrived. PartialRecord serves as the
// receiver or source that isn't a full item and brings out the errors. Row 9 copies also depend on
// the style collection behind StyleEditorFrame::MyStylesColl(), where the style must be added
// first.
class ItemCopy : public ModelTest {
protected:
    // An item style whose every style-bound value differs from the defaults.
    static std::shared_ptr<ItemObj> makeStyle() {
        auto s = std::make_shared<ItemObj>();
        // Many properties get only one or two of their three states here. That is enough, because
        // a single differing state makes the whole ordinal compare as changed.
        s->ItemAlignment1 = 0;
        s->ItemAlignment2 = 2;
        s->FontFamily1 = s->FontFamily2 = s->FontFamily3 = QStringLiteral("Georgia");
        s->FontSize2 = QStringLiteral("18px");
        s->TextDecoration3(QStringLiteral("1,1,0"));
        s->FontColor1 = s->FontColor2 = s->FontColor3 = QStringLiteral("#123456");
        s->ItemPadding1 = QStringLiteral("1,2,3,4");
        s->ItemMargin3 = QStringLiteral("5,5");
        s->Border2(QStringLiteral("#FF0000, solid, 2"));
        s->BGColor1 = QStringLiteral("#00FF00");
        s->BGImage1(QStringLiteral("bg.gif"));
        s->LeftImage1(QStringLiteral("l.gif,3,4"));
        s->RightImage3(QStringLiteral("r.gif,5,6"));
        s->minWidthHeight = QStringLiteral("120,Auto");
        s->StyleImageNew2(QStringLiteral("fg.gif, Left of Text"));
        s->HasSubmenuImageNew1(QStringLiteral("arrow.gif, Always"));
        // A fresh item has cursor 7, so 1 makes ordinal 25 differ.
        s->ItemCursor = 1;
        return s;
    }
};

// A record that has only some of the item's members, reached by name.
class PartialRecord : public RecordObj {
public:
    // The third font size is left out on purpose: a copy of ordinal 12 can store into these two
    // and then fails on FontSize3.
    QString FontSize1, FontSize2;
    QString TypeName() const override { return QStringLiteral("PartialRecord"); }
    const MemberTable& Members() const override {
        // Built on the first call and then shared by all instances. The entries hold pointers to
        // members, not addresses inside one record, so sharing is possible.
        static const MemberTable table = [] {
            MemberTable t;
            MemberTableBuilder<PartialRecord> b(t);
            b.Field(QStringLiteral("FontSize1"), &PartialRecord::FontSize1);
            b.Field(QStringLiteral("FontSize2"), &PartialRecord::FontSize2);
            return t;
        }();
        return table;
    }
};

TEST_F(ItemCopy, StylePushSkipsCustomisedPropertiesAndOneOrdinalCopiesOnlyItsMembers) {
    const auto style = makeStyle();
    ItemObj item;
    // Only the flag is set; the colours stay at their defaults. If the push ignored the flag, they
    // would turn into the style's #123456.
    item.EnabledFontColor = true;
    item.ItemName1 = QStringLiteral("Home");
    style->CopyStyleValuesToNonEnabled(item);
    EXPECT_EQ(item.FontColor1, QStringLiteral("#000000"));
    EXPECT_EQ(item.FontColor2, QStringLiteral("#FFFFFF"));
    // CompareOldValues answers true where the two records differ, so false means the value
    // arrived. Ordinal 14, the font colour, is left out because the flag held it back.
    for (qint16 ordinal = 10; ordinal <= 25; ++ordinal)
        if (ordinal != 14) {
            EXPECT_FALSE(style->CompareOldValues(ordinal, item)) << ordinal;
        }
    EXPECT_EQ(item.BorderWidth2, 2);
    EXPECT_EQ(item.ItemName1, QStringLiteral("Home"));
    EXPECT_TRUE(item.EnabledFontColor);
    EXPECT_FALSE(item.EnabledBorder);

    ItemObj other;
    style->CopyStyleValueTo(other, 22);
    EXPECT_EQ(other.minWidthHeight, QStringLiteral("120,Auto"));
    // The reverse check: the other ordinals must still differ. This works only while makeStyle
    // changes something in each ordinal from 10 to 25, so a new style-bound value has to be set
    // there too.
    for (qint16 ordinal = 10; ordinal <= 25; ++ordinal)
        if (ordinal != 22) {
            EXPECT_TRUE(style->CompareOldValues(ordinal, other)) << ordinal;
        }
    // 9 and 26 lie just outside the style ordinals. Both calls do nothing and raise no error, so
    // the cursor stays 7 instead of the style's 1.
    style->CopyStyleValueTo(other, 9);
    style->CopyStyleValueTo(other, 26);
    EXPECT_EQ(other.ItemCursor, 7);

    // By member name: a receiver without a member fails there, earlier stores stay.
    PartialRecord partial;
    EXPECT_EQ(ErrorOf([&] { style->CopyStyleValueTo(partial, 12); }), ErrNo::NotSupported);
    EXPECT_EQ(partial.FontSize2, QStringLiteral("18px"));
}

TEST_F(ItemCopy, StylePartCopyEndsWithTheGiversTitleFlags) {
    ItemObj giver;
    giver.StyleImageNew1(QStringLiteral("fg.gif, Image only"));
    giver.DisplayNameAsTitle1 = 1;   // not what the image setters would derive
    giver.DisplayNameAsTitle2 = 0;
    ItemObj taker;
    taker.CopyStyleValuesFromObject(giver);
    EXPECT_EQ(taker.StyleImage1, QStringLiteral("fg.gif"));
    // "Image only" would by itself give title flag 0. The 1 shows that the giver's flags have the
    // last word over what the image text implies.
    EXPECT_EQ(taker.DisplayNameAsTitle1, 1);
    EXPECT_EQ(taker.DisplayNameAsTitle2, 0);
    EXPECT_EQ(taker.DisplayNameAsTitle3, 1);

    ItemObj other;
    giver.CopyStyleValuesToObject(other);
    EXPECT_EQ(other.DisplayNameAsTitle1, 1);
    EXPECT_EQ(other.DisplayNameAsTitle2, 0);
}

TEST_F(ItemCopy, WholeRecordCopyTakesReferencesOnlyWhenAsked) {
    const auto src = makeStyle();
    src->ItemName2 = QStringLiteral("Products");
    src->URL = QStringLiteral("products.html");
    src->Separator(QStringLiteral("Yes, 2, #000000, , 3"));
    src->RefObj = RecordGrid::ItemStyle;
    src->SelectedStyle = QStringLiteral("Sub Items Style");
    src->EnabledLeftImage = true;
    // Filled in so that the defaults found after both copies prove that these settings are left
    // out, whatever the reference argument says.
    src->Google(QStringLiteral("2024-01-01, never, 0.1"));

    ItemObj item;
    // Both references start out different from the source's, so a kept one and a copied one can be
    // told apart.
    item.RefObj = RecordGrid::Item;
    item.SelectedStyle = QStringLiteral("Main Items Style");
    item.CopyValuesFromObject(*src, false);
    EXPECT_EQ(item.ItemName2, QStringLiteral("Products"));
    EXPECT_EQ(item.URL, QStringLiteral("products.html"));
    EXPECT_EQ(item.SepWidth, 2);
    EXPECT_EQ(item.FontFamily3, QStringLiteral("Georgia"));
    // Unlike a style push, a whole record copy carries the customised flags along.
    EXPECT_TRUE(item.EnabledLeftImage);
    EXPECT_EQ(item.RefObj, RecordGrid::Item);
    EXPECT_EQ(item.SelectedStyle, QStringLiteral("Main Items Style"));
    EXPECT_EQ(item.GoogleFreq, QStringLiteral("<default>"));

    item.CopyValuesFromObject(*src, true);
    EXPECT_EQ(item.RefObj, RecordGrid::ItemStyle);
    EXPECT_EQ(item.SelectedStyle, QStringLiteral("Sub Items Style"));
    EXPECT_EQ(item.Google(), QStringLiteral("<default>, <default>, <default>"));

    // An item copy takes only another item.
    PartialRecord partial;
    EXPECT_EQ(ErrorOf([&] { item.CopyValuesFromObject(partial, false); }), ErrNo::TypeMismatch);
}

TEST_F(ItemCopy, FlagsByOrdinalAndFlagsDerivedFromAStyle) {
    ItemObj item;
    // Ordinals 5 and 26 have no flag of their own: they read as true, and setting 5 is dropped, so
    // EnabledProperties still finds nothing customised.
    EXPECT_TRUE(item.GetEnabledValue(5));
    EXPECT_TRUE(item.GetEnabledValue(26));
    item.SetEnabledValue(5, true);
    EXPECT_FALSE(item.EnabledProperties());
    item.SetEnabledValue(22, true);
    EXPECT_TRUE(item.EnabledMinWidthHeight);
    EXPECT_TRUE(item.EnabledProperties());
    item.ResetEnabledProperties();
    EXPECT_FALSE(item.EnabledProperties());

    const auto style = makeStyle();
    ItemObj same;
    style->CopyStyleValuesToObject(same);
    same.FixEnabledProperties(*style);
    EXPECT_FALSE(same.EnabledProperties());

    same.BGColor2 = QStringLiteral("#ABCDEF");
    // The cursor still equals the style's, yet its flag must survive. FixEnabledProperties raises
    // flags where values differ, here 18 for BGColor2, but doesn't clear one that is already set.
    same.EnabledItemCursor = true;
    same.FixEnabledProperties(*style);
    for (qint16 ordinal = 10; ordinal <= 25; ++ordinal)
        EXPECT_EQ(same.GetEnabledValue(ordinal), ordinal == 18 || ordinal == 25) << ordinal;

    ItemObj font;
    style->CopyStyleValuesToObject(font);
    // Differs from the style's "Georgia" only in case, which already counts as customised.
    font.FontFamily2 = QStringLiteral("georgia");
    font.FixEnabledProperties(*style);
    EXPECT_TRUE(font.EnabledFontFamily);

    ItemObj decoration;
    style->CopyStyleValuesToObject(decoration);
    // The style has "1,1,0" here, so one part of one state is the whole difference. Ordinal 13
    // must notice it and its neighbour 12 must not.
    decoration.TextDecoration3(QStringLiteral("1,1,1"));
    EXPECT_TRUE(style->CompareOldValues(13, decoration));
    EXPECT_FALSE(style->CompareOldValues(12, decoration));
    EXPECT_FALSE(style->CompareOldValues(9, decoration));
}

TEST_F(ItemCopy, RowCopiesAndTheStyleRowLookUpTheStyleFirst) {
    const auto style = makeStyle();
    StyleEditorFrame::MyStylesColl().Add(style, QStringLiteral("Blue Items"));

    ItemObj src;
    src.ItemName1 = src.ItemName2 = src.ItemName3 = QStringLiteral("About");
    src.StatusBarText = QStringLiteral("About us");
    src.FontSize1 = QStringLiteral("9px");
    ItemObj target;
    target.EnabledFontSize = false;
    // Row 0 copies all three names at once, and row 12 copies the font sizes without touching the
    // flag. Row 3 must simply pass without an error.
    src.CopyValueTo(target, 0);
    src.CopyValueTo(target, 5);
    src.CopyValueTo(target, 12);
    src.CopyValueTo(target, 3);
    EXPECT_EQ(target.ItemName3, QStringLiteral("About"));
    EXPECT_EQ(target.StatusBarText, QStringLiteral("About us"));
    EXPECT_EQ(target.FontSize1, QStringLiteral("9px"));
    EXPECT_FALSE(target.EnabledFontSize);

    // The style row names the style and pushes what the target has not customised.
    src.SelectedStyle = QStringLiteral("Blue Items");
    // Keeps the target's border at "none" although the style brings a solid one of width 2.
    target.EnabledBorder = true;
    src.CopyValueTo(target, 9);
    EXPECT_EQ(target.SelectedStyle, QStringLiteral("Blue Items"));
    EXPECT_EQ(target.FontFamily1, QStringLiteral("Georgia"));
    EXPECT_EQ(target.Border2(), QStringLiteral("none"));
    EXPECT_EQ(target.ItemName1, QStringLiteral("About"));
    EXPECT_TRUE(target.EnabledBorder);
    EXPECT_FALSE(target.EnabledFontFamily);

    // An unknown style changes nothing and reports the error.
    src.SelectedStyle = QStringLiteral("No Such Style");
    ItemObj untouched;
    untouched.SelectedStyle = QStringLiteral("Main Items Style");
    // The lookup has to come before the style name is stored; otherwise the target would be left
    // naming a style that doesn't exist.
    EXPECT_EQ(ErrorOf([&] { src.CopyValueTo(untouched, 9); }), ErrNo::InvalidArgument);
    EXPECT_EQ(untouched.SelectedStyle, QStringLiteral("Main Items Style"));
    EXPECT_EQ(untouched.FontFamily1, QStringLiteral("sans-serif"));
}

} // namespace
