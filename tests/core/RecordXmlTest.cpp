// Reading and writing the attributes of one record: conversions, missing
// and refused values, the rebuilt main menu position, the style part, and
// the long-name vocabulary.
#include "GroupTestSupport.h"
#include "ProjectStateTestSupport.h"
#include "RecordXmlTestSupport.h"

#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/RecordXml.h"
#include "projectfile/XmlText.h"
#include "projectfile/XmlValues.h"

#include <functional>
#include <sstream>

using namespace RecordXmlTestSupport;

// Runs single records through their XML readers and writers and compares members, attribute names
// or printed text with what is expected. XmlOf gives the reader and writer of a record, and the
// element they work on lives only as long as the case that needs it. ReadXMLFile passes over a
// value it refuses and keeps the member, while ReadXMLStyleFile raises on one. The base fixture
// resets the open project's state before and after each test, so no test builds on what another
// left there.
class RecordXmlTest : public ProjectStateTest {};

// One row of the table: a new record of this kind is read from an element with these attributes,
// then one member is compared. Where Before and After are equal, the row shows that reading left
// the member as it was.
struct ReadCase {
    const char* Kind;
    // Raw markup, so a row can hold what a writer would not produce, such as the same attribute
    // twice.
    const char* Attributes;
    const char* Member;
    QVariant Before;  // set before reading; invalid: the default stays
    QVariant After;
};

// Each row has a record and an element of its own, and goes through the full reader, not the style
// reader. A missing attribute does not always mean an untouched member: a bare element empties
// GroupName and resets Anchor to "0,0,0,0", but SelectedStyle keeps its value.
TEST_F(RecordXmlTest, ReadsEachAttributeByItsRule) {
    // Without m90 the menu position is put together as 0, three numbers and m99. With
    // m03="3,20,40" and m99="0" that is "0,3,20,40,0"; without m03 the three come from m96, m97
    // and m98, as in "0,2,15,-5,1". When m90 is there it wins over them all. Numbers have a range:
    // i231 takes 255, but 256 leaves the 4 set before.
    const ReadCase cases[] = {
        // A bare main menu element: emptied group name, anchor and the position rebuilt from "m03".
        {"MenuObj", "", "GroupName", "gr5", ""},
        {"MenuObj", "", "Anchor", "1,2,3,4", "0,0,0,0"},
        {"MenuObj", "", "NewMenuPosition", {}, "0,0,10,10,0"},
        {"MenuObj", R"(m03="3,20,40" m99="0")", "NewMenuPosition", {}, "0,3,20,40,0"},
        {"MenuObj", R"(m99="1" m96="2" m97="15" m98="-5")", "NewMenuPosition", {}, "0,2,15,-5,1"},
        {"MenuObj", R"(m90="0,4,7,8,0" m03="1,1,1" m99="1" m96="2")", "NewMenuPosition", {}, "0,4,7,8,0"},
        {"MenuObj", R"(m90="0,4,7,8,0" m11="1")", "Collapsable", {}, 1},
        {"MenuObj", R"(m05="abc" m06="1")", "Drifty", 4, 4},
        {"MenuObj", R"(m05="300" m06="1")", "StickySubmenus", {}, 1},
        {"MenuObj", R"(m05="300")", "Drifty", 4, 4},
        {"MenuObj", R"(m10="12.5")", "ZIndex", {}, 12.5},
        {"MenuObj", R"(e19="-1" e20="true" e21="0")", "EnabledSubBGColor", {}, true},
        {"MenuObj", R"(e20="TRUE")", "EnabledSubBGImage", {}, true},
        {"MenuObj", R"(e19="maybe")", "EnabledSubBGColor", true, true},
        // Groups.
        {"SubmenuObj", R"(s15="300")", "Opacity", 77, 77},
        {"SubmenuObj", R"(s15="-1")", "Opacity", 77, 77},
        {"SubmenuObj", R"(s15="150")", "Opacity", 77, 150},
        {"SubmenuObj", R"(s08="MenuBar")", "MenuTypeNew", {}, "Horizontal"},
        {"SubmenuObj", "", "Anchor", "1,2,3,4", "0,0,0,0"},
        {"SubmenuObj", "", "SelectedStyle", "Sub Groups Style", "Sub Groups Style"},
        // Items.
        {"ItemObj", "", "StyleImageNew1", "x.gif, Above Text", "n"},
        {"ItemObj", "", "HasSubmenuImageNew1", "a.gif, Always", "a.gif, Always"},
        {"ItemObj", R"(i081="left")", "ItemAlignment1", 2, 2},
        {"ItemObj", R"(i081="300")", "ItemAlignment1", 2, 2},
        {"ItemObj", R"(i151="#FF0000, dotted")", "Border1", "#00FF00, solid, 2", "#00FF00, solid, 2"},
        {"ItemObj", R"(i151="#FF0000, dotted")", "BorderColor1", {}, "#000000"},
        {"ItemObj", R"(i151="#FF0000, dotted, 3")", "BorderWidth1", {}, 3},
        {"ItemObj", R"(i241="Yes, 2, #FF0000, #000000")", "Separator", {}, "Yes, 2, #FF0000, #000000, 3"},
        {"ItemObj", R"(e21="1" e22="0")", "EnabledHasSubmenuImage", {}, true},
        {"ItemObj", R"(ss="Bold")", "SelectedStyle", {}, "Bold"},
        // Flags and whole numbers in the written form and beside it.
        {"ItemObj", R"(e08="True")", "EnabledItemAlignment", {}, true},
        {"ItemObj", R"(e08="False")", "EnabledItemAlignment", true, false},
        {"ItemObj", R"(e08="Truex")", "EnabledItemAlignment", true, true},
        {"ItemObj", R"(i231="255")", "ItemCursor", {}, 255},
        {"ItemObj", R"(i231="256")", "ItemCursor", 4, 4},
        {"ItemObj", R"(i231="012")", "ItemCursor", {}, 12},
        {"ItemObj", R"(i231="0")", "ItemCursor", {}, 0},
        {"ItemObj", R"(i231="")", "ItemCursor", 4, 4},
        {"SubmenuObj", R"(s20="9999")", "GroupWidth", {}, 9999},
        {"SubmenuObj", R"(s20="40000")", "GroupWidth", 120, 120},
        // Values of one attribute from record to record: repeated, longer, shorter, long, empty.
        {"ItemObj", R"(i011="Same")", "ItemName1", {}, "Same"},
        {"ItemObj", R"(i011="Same")", "ItemName1", {}, "Same"},
        {"ItemObj", R"(i011="Samer")", "ItemName1", {}, "Samer"},
        {"ItemObj", R"(i011="Sam")", "ItemName1", {}, "Sam"},
        {"ItemObj", R"(i011="A name longer than thirty-two characters")", "ItemName1", {}, "A name longer than thirty-two characters"},
        {"ItemObj", R"(i011="A name longer than thirty-two characters!")", "ItemName1", {}, "A name longer than thirty-two characters!"},
        {"ItemObj", R"(i011="")", "ItemName1", {}, ""},
        {"ItemObj", R"(i011="Sam")", "ItemName1", {}, "Sam"},
        // Values that take turns in one attribute, more of them than a row remembers.
        {"ItemObj", R"(i121="#000000")", "FontColor1", {}, "#000000"},
        {"ItemObj", R"(i121="#FFFFFF")", "FontColor1", {}, "#FFFFFF"},
        {"ItemObj", R"(i121="#000000")", "FontColor1", {}, "#000000"},
        {"ItemObj", R"(i121="#00000")", "FontColor1", {}, "#00000"},
        {"ItemObj", R"(i121="#111111")", "FontColor1", {}, "#111111"},
        {"ItemObj", R"(i121="#222222")", "FontColor1", {}, "#222222"},
        {"ItemObj", R"(i121="#333333")", "FontColor1", {}, "#333333"},
        {"ItemObj", R"(i121="#FFFFFF")", "FontColor1", {}, "#FFFFFF"},
        {"ItemObj", R"(i121="#000000")", "FontColor1", {}, "#000000"},
        // Of attributes of one name, the first counts.
        {"ItemObj", R"(i091="serif" i091="monospace")", "FontFamily1", {}, "serif"},
        {"ItemObj", R"(e08="True" e08="False")", "EnabledItemAlignment", {}, true},
        {"SubmenuObj", R"(s15="50" s15="60")", "Opacity", {}, 50},
        {"MenuObj", R"(ss="First" ss="Second")", "SelectedStyle", {}, "First"},
    };
    // The order of the rows counts where one attribute repeats, as for i011 and i121: those rows
    // check a value against the ones read just before it, so sorting or splitting them would
    // weaken the test.
    for (const ReadCase& c : cases) {
        const RecordPtr r = make(c.Kind);
        // Setting a value other than the expected one first is what tells a member that was reset
        // from one that was never touched.
        if (c.Before.isValid()) r->SetMember(c.Member, c.Before);
        Element e(c.Attributes);
        XmlOf(*r)->ReadXMLFile(e.el);
        // Equality is RecordValue's, not QVariant's own, since the table writes its values as
        // plain numbers, flags and strings.
        EXPECT_TRUE(RecordValue::Equal(r->GetMember(c.Member), c.After))
            << c.Kind << " " << c.Attributes << " " << c.Member << ": " << r->GetMember(c.Member).toString().toStdString();
    }
}

// Reads the same attributes in written and in reverse order into two records, then writes both
// again. The outputs can be compared as text because the writer, not the element that was read,
// decides the order of the attributes.
TEST_F(RecordXmlTest, AttributeOrderDoesNotMatter) {
    const RecordPtr written = make("ItemObj");
    auto& w = dynamic_cast<ItemObj&>(*written);
    w.ItemName2 = "Over";
    w.Border3("#123456, dashed, 4");
    w.EnabledFontSize = true;
    w.SelectedStyle = "Bold";
    Element forward;
    XmlOf(w)->XMLString(forward.el);
    Element backward;
    // Walking from the last attribute while appending gives the exact reverse of the written
    // element.
    for (pugi::xml_attribute a = forward.el.last_attribute(); a; a = a.previous_attribute())
        backward.el.append_attribute(a.name()) = a.value();

    const RecordPtr a = make("ItemObj"), b = make("ItemObj");
    XmlOf(*a)->ReadXMLFile(forward.el);
    XmlOf(*b)->ReadXMLFile(backward.el);
    Element fromA, fromB;
    XmlOf(*a)->XMLString(fromA.el);
    XmlOf(*b)->XMLString(fromB.el);
    std::ostringstream sa, sb;
    fromA.el.print(sa);
    fromB.el.print(sb);
    EXPECT_EQ(sa.str(), sb.str());
    // Equal texts alone would also result if both reads had lost the same value, so one value is
    // checked against what was set at the start.
    EXPECT_EQ(dynamic_cast<ItemObj&>(*b).Border3(), "#123456, dashed, 4");
}

TEST_F(RecordXmlTest, StylePartAloneAndItsFailures) {
    // The style reader takes only the style part.
    ItemObj full;
    // The name, the style name and the flag are set to values a new item does not have, so the
    // checks below can see whether the style reader took them from the element.
    full.ItemName1 = "Text";
    full.FontSize1 = "20px";
    full.SelectedStyle = "Bold";
    full.EnabledFontSize = true;
    Element el;
    XmlOf(full)->XMLString(el.el);
    ItemObj style;
    XmlOf(style)->ReadXMLStyleFile(el.el);
    EXPECT_EQ(style.FontSize1, "20px");
    EXPECT_EQ(style.ItemName1, "Item");
    EXPECT_EQ(style.SelectedStyle, "");
    EXPECT_FALSE(style.EnabledFontSize);

    // A value before "i221" that does not convert stops it; the values before it are kept.
    el.el.attribute("i082") = "300";
    // Assigning to an attribute that is not there does nothing in pugixml, so this relies on the
    // writer having put i081 and i082 on the element.
    el.el.attribute("i081") = "3";
    ItemObj broken;
    // The full reader would skip the 300 and go on; the style reader raises TypeMismatch. i081
    // comes before i082 and is already stored as 3, while the font size is still the default
    // "14px" although the element holds "20px".
    EXPECT_EQ(ErrorOf([&] { XmlOf(broken)->ReadXMLStyleFile(el.el); }), ErrNo::TypeMismatch);
    EXPECT_EQ(broken.ItemAlignment1, 3);
    EXPECT_EQ(broken.FontSize1, "14px");

    // A group style element changes only the thirteen style properties.
    SubmenuObj group;
    group.HeaderText("Own header");
    group.GroupName = "gr9";
    // Style values (s15, s08) are mixed with ones that are not part of the style (s01, s30, e15,
    // ss), and those differ from what the group holds, so a wrongly read one would show.
    Element g(R"(s01="Other" s30="gr1" s15="55" s08="MenuBar" e15="True" ss="X")");
    // The grid decides how the menu type reads back: the table above gets "Horizontal" from the
    // same s08="MenuBar", but a record with GroupStyle here gives "MenuBar".
    group.RefObj = RecordGrid::GroupStyle;
    XmlOf(group)->ReadXMLStyleFile2(g.el);
    EXPECT_EQ(group.Opacity, 55);
    EXPECT_EQ(group.MenuTypeNew(), "MenuBar");  // kept on the style editor's grid
    EXPECT_EQ(group.HeaderText(), "Own header");
    EXPECT_EQ(group.GroupName, "gr9");
    EXPECT_FALSE(group.EnabledSubOpacity);
    // A main menu record has no style part to read, so asking for one raises an error instead of
    // doing nothing.
    EXPECT_EQ(ErrorOf([&] { MenuObj m; XmlOf(m)->ReadXMLStyleFile(g.el); }), ErrNo::NotSupported);
}

TEST_F(RecordXmlTest, LongNamesBesideTheShortCodes) {
    MenuObj menu;
    SubmenuObj group;
    ItemObj item;
    item.SetBGImage(1, "n");
    // The writers are different methods on different records, so each is wrapped in a function.
    // The lambdas hold references to the three records above, which must outlive the loop. The
    // count with the first and last name pins the vocabulary: a property added to a writer changes
    // its row here.
    struct Case {
        std::function<void(pugi::xml_node)> Write;
        int Count;
        const char* First;
        const char* Last;
    } cases[] = {
        {[&](pugi::xml_node e) { XmlOf(menu)->ASPXMLString(e); }, 25, "HeaderText", "SelectedStyle"},
        {[&](pugi::xml_node e) { XmlOf(group)->ASPXMLString(e); }, 21, "HeaderText", "GroupName"},
        {[&](pugi::xml_node e) { XmlOf(group)->ASPXMLStyleString(e); }, 13, "MenuType", "GroupWidth"},
        {[&](pugi::xml_node e) { XmlOf(item)->ASPXMLString(e); }, 59, "ItemName1", "Google"},
        {[&](pugi::xml_node e) { XmlOf(item)->ASPXMLStyleString(e); }, 45, "ItemAlignment1", "Separator"},
    };
    for (const Case& c : cases) {
        Element el;
        c.Write(el.el);
        const QStringList names = attributeNames(el.el);
        EXPECT_EQ(names.size(), c.Count);
        EXPECT_EQ(names.first(), c.First);
        EXPECT_EQ(names.last(), c.Last);
    }
    // Both vocabularies fit on one element; "BGImage1" holds what "i171" holds.
    Element both;
    XmlOf(item)->ASPXMLString(both.el);
    // The second writer adds to the element and does not clear it, hence 59 + 76 = 135 attributes.
    XmlOf(item)->XMLString(both.el);
    EXPECT_EQ(AttributeCount(both.el), 59 + 76);
    EXPECT_STREQ(both.el.attribute("BGImage1").value(), "n");
    EXPECT_STREQ(both.el.attribute("i171").value(), "n");
}

// Records read one after another each keep their own value of an attribute,
// whether it changes every time, comes back, or settles.
TEST_F(RecordXmlTest, ValuesFromRecordToRecord) {
    QStringList values;
    // Eighty different values, so no read can profit from the one before it.
    for (int i = 0; i < 80; ++i) values << QStringLiteral("Item %1").arg(i);
    // Two values taking turns, beginning with "#000000" for i = 0.
    for (int i = 0; i < 40; ++i) values << (i % 2 ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000"));
    // A value first read long before, then repeated ten times in a row.
    for (int i = 0; i < 10; ++i) values << QStringLiteral("Item 3");
    // An empty value between two equal ones must neither be skipped nor replaced by its neighbour.
    // The null string compares equal to the empty one read back.
    values << QString() << QStringLiteral("Item 3");
    // All records stay alive until the last value is read and are checked only then, so a later
    // read that changed an earlier record's text would be noticed.
    std::vector<RecordPtr> read;
    for (const QString& v : values) {
        // The value goes into the markup unescaped, which works only because none of the values
        // holds a quote, an ampersand or a less-than sign.
        Element e(QByteArray("i011=\"" + v.toUtf8() + "\"").constData());
        read.push_back(make("ItemObj"));
        XmlOf(*read.back())->ReadXMLFile(e.el);
    }
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(dynamic_cast<ItemObj&>(*read[i]).ItemName1, values[qsizetype(i)]) << i;
}

// A file is written as text, not through a document: the text of every kind
// of record must be what pugixml prints for the document's element, with
// the values it escapes, the characters XML cannot hold and non-ASCII text.
TEST_F(RecordXmlTest, TextOfAnElementIsWhatTheDocumentPrints) {
    // Besides plain and empty text: markup characters, tab and line breaks, a character that needs
    // a surrogate pair, then a control character, nul, U+FFFE and two unpaired surrogates. The
    // last value already looks escaped, and its ampersands must be escaped once more.
    const QString values[] = {
        "",
        "plain",
        R"(a & b < c > d "e" 'f')",
        "tab\there\r\nnew line",
        QString::fromUtf8("caf\u00e9 \u65e5\u672c \U0001F600"),
        QStringLiteral("bell\x07 and nul") + QChar(0) + QChar(0xFFFE) + QChar(0xD800) + "x" + QChar(0xDC00),
        "&lt;default>, &amp;",
    };
    MenuObj menu;
    SubmenuObj group;
    ItemObj item;
    // Each record comes with a setter for a text member of its own. The item's setter fills two
    // members, so one value is written to two attributes of the same element.
    const std::pair<RecordObj*, std::function<void(const QString&)>> records[] = {
        {&menu, [&](const QString& v) { menu.HeaderText(v); }},
        {&group, [&](const QString& v) { group.GroupName = v; }},
        {&item, [&](const QString& v) { item.ItemName2 = v; item.SelectedStyle = v; }},
    };
    for (const QString& value : values) {
        for (const auto& [record, set] : records) {
            set(value);
            Element document;
            XmlOf(*record)->XMLString(document.el);
            std::ostringstream printed;
            // Raw format leaves out indentation and line breaks, which the text writer does not
            // produce either.
            document.el.print(printed, "", pugi::format_raw);

            // The buffer starts with text in it, to show that XmlText appends to the string it is
            // given and leaves the earlier bytes alone.
            std::string bytes = "<top>";
            XmlText text(bytes);
            text.Open("el");
            XmlOf(*record)->XMLString(text);
            text.Close();
            // A second element right after the first, with one attribute and no record behind it,
            // compares Attribute directly with XmlValues::SetText and shows that closing the first
            // element left the writer ready for a sibling.
            text.Open("empty");
            text.Attribute("nm", value);
            text.Close();
            pugi::xml_document emptyDocument;
            XmlValues::SetText(emptyDocument.append_child("empty"), "nm", value);
            // Printed to the same stream, so the expected text is both elements end to end, as in
            // the buffer.
            emptyDocument.first_child().print(printed, "", pugi::format_raw);
            EXPECT_EQ(bytes, "<top>" + printed.str()) << value.toStdString();
        }
    }
}
