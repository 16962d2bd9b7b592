// The older text projects' field reading and their three record kinds, each
// read from a fixture holding one record followed by the next record's first
// field ("NEXT"), so that a reader taking one field too many or too few shows.
#include "ProjectStateTestSupport.h"

#include "base/Constants.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/FieldReader.h"
#include "projectfile/OlderRecords.h"
#include "project/Project.h"

#include <QBuffer>
#include <QFile>

namespace {

// Feeds recorded bytes, some of them altered, to the three OlderRecords readers and compares the
// resulting item, menu and group. readRecord wraps the bytes in a FieldReader, runs one reader and
// returns the field after the record, which tells whether the right number of fields was taken.
// The readers also touch program-wide state: images are registered in Constants::ProjectImages,
// and read11 on a main menu leaves submenu settings in Constants that read11 on a group takes up.
QByteArray fixture(const QString& name) {
    QFile f(TestSupport::FixturePath(QStringLiteral("oldprojects/") + name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Runs read over the bytes and gives the field that follows the record.
template <class R, class Read>
QString readRecord(const QByteArray& bytes, R& record, Read read, const QString& folder = QStringLiteral("F")) {
    // QBuffer takes new data only while it is closed, so setData comes before open; the buffer
    // also has to live as long as the reader that draws on it.
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    FieldReader in(b);
    read(record, in, folder);
    return in.NextField();
}

// Generic lambdas let one name serve items, menus and groups alike, which a bare name of an
// overloaded function could not do as an argument of readRecord.
auto read11 = [](auto& r, FieldReader& in, const QString& f) { OlderRecords::ReadPropertiesFromFile11(r, in, f, CurrentProject()); };
auto read12 = [](auto& r, FieldReader& in, const QString& f) { OlderRecords::ReadPropertiesFromFile12(r, in, f, CurrentProject()); };
auto read20 = [](auto& r, FieldReader& in, const QString& f) { OlderRecords::ReadPropertiesFromFile20(r, in, f, CurrentProject()); };

QStringList imagePaths() {
    QStringList out;
    for (const auto& i : Constants::ProjectImages) out << i->Path;
    return out;
}

} // namespace

class OlderRecordsTest : public ProjectStateTest {};

TEST(OlderFieldReaderTest, FieldsByTheRulesOfTheOlderFiles) {
    const struct {
        QByteArray Text;
        QStringList Fields;
    } cases[] = {
        {"\"a, b\",c", {"a, b", "c"}},                // a quoted comma
        {"a\r\n\r\nb", {"a", "", "b"}},               // a blank line is one empty field
        {"   a,  b", {"a", "b"}},                     // leading blanks
        {"a\rb", {"a", "b"}},                         // CR
        {"a\nb", {"a", "b"}},                         // LF
        {"a\r\nb\r\n", {"a", "b"}},                   // CR LF
        {"\x80\x93x\x94,\xB3", {QString::fromUtf8("€“x”"), QString::fromUtf8("³")}},  // Windows-1252
    };
    for (const auto& c : cases) {
        QBuffer b;
        b.setData(c.Text);
        b.open(QIODevice::ReadOnly);
        FieldReader r(b);
        QStringList got;
        while (!r.AtEnd()) got << r.Field();
        // A line end after the last field adds no empty field, so the CR LF case yields two
        // fields, and one more read raises an error instead of giving an empty text.
        EXPECT_EQ(got, c.Fields) << c.Text.constData();
        EXPECT_EQ(ErrorOf([&] { r.Field(); }), FieldReader::InputPastEndOfFile);
    }
}

TEST_F(OlderRecordsTest, ItemRecordsOfEachVersion) {
    ItemObj v11;
    ASSERT_EQ(readRecord(fixture("item11.txt"), v11, read11), "NEXT");  // 55 fields
    EXPECT_EQ(v11.ItemName1, "Ho,me");
    EXPECT_EQ(v11.StatusBarText, "Go,there");
    // Each state has a different style set, so a reader that mixed up the states or the three
    // digits would fail here.
    EXPECT_EQ(QStringList({v11.TextDecoration1(), v11.TextDecoration2(), v11.TextDecoration3()}),
              QStringList({"1,0,0", "0,1,0", "0,0,1"}));
    EXPECT_EQ(QStringList({v11.FontSize1, v11.FontSize2, v11.FontSize3}), QStringList({"small", "medium", "xx-small"}));
    EXPECT_EQ(v11.Border1(), "none");  // solid, width 0, colour n
    EXPECT_EQ(v11.BorderColor1, "#000000");
    EXPECT_EQ(v11.Border2(), "#FF0000, solid, 1");
    EXPECT_EQ(v11.Border3(), "none");  // style none: colour and width go
    EXPECT_EQ(v11.BorderWidth3, 0);
    EXPECT_EQ(v11.TargetFrame, "_blank");
    EXPECT_EQ(v11.HasSubmenu, -1.0f);
    // A state with an arrow image gets the condition added to its file name; one without stays
    // "n".
    EXPECT_EQ(v11.HasSubmenuImageNew1(), "a.gif, When Submenu Exists");
    EXPECT_EQ(v11.HasSubmenuImageNew2(), "n");
    EXPECT_EQ(v11.ItemMargin1, "0,0");
    EXPECT_EQ(v11.JavascriptCommand3, "n");

    ItemObj v12;
    ASSERT_EQ(readRecord(fixture("item12.txt"), v12, read12), "NEXT");  // 56 fields
    EXPECT_EQ(v12.TargetFrame, "New");
    EXPECT_EQ(v12.HasSubmenu, 0.0f);
    EXPECT_EQ(v12.JavascriptCommand3, "alert(2)");
    EXPECT_EQ(v12.JavascriptCommand1, "n");

    ItemObj v20;
    ASSERT_EQ(readRecord(fixture("item20.txt"), v20, read20), "NEXT");  // up to its marker
    EXPECT_EQ(QStringList({v20.ItemMargin1, v20.ItemMargin2, v20.ItemMargin3}), QStringList({"3,3", "4,4", "5,5"}));
    EXPECT_EQ(v20.ItemTooltip, "Tip,s");
    EXPECT_EQ(v20.ItemPadding2, "2,2,2,2");
    EXPECT_EQ(v20.FontSize1, "12px");
    EXPECT_EQ(QStringList({v20.JavascriptCommand1, v20.JavascriptCommand2, v20.JavascriptCommand3}),
              QStringList({"n", "n", "alert(1)"}));
    EXPECT_EQ(v20.URL, "n");  // three blanks
    EXPECT_EQ(v20.TargetFrame, "_top");
}

TEST_F(OlderRecordsTest, ItemImageValuesFromFlagPathAndPlacement) {
    // Fields 4 (text with image), 7 (image path) and 10 (placement) of the normal state.
    const struct {
        const char* Flag;
        const char* Path;
        const char* Code;
        const char* Image;
        bool Registered;
    } cases[] = {
        {"1", "n", "3", "n", false},
        {"1", "*\\images\\logo.gif", "3", "logo.gif, Left of Text", true},
        {"1", "*\\images\\logo.gif", "0", "logo.gif, Above Text", true},
        {"0", "*\\images\\logo.gif", "1", "logo.gif, Image only", true},
        {"1", "*\\images\\logo.gif", "4", "n", false},
    };
    for (const auto& c : cases) {
        // Images registered by the case before would otherwise still be listed and hide a missing
        // registration.
        Constants::ProjectImages = ImagesObj();
        // The split also cuts at commas inside quotes, so a piece's index equals its field number
        // less one only ahead of the first quoted comma. Fields 4, 7 and 10 must lie there.
        // Joining with commas restores the quoted texts unchanged.
        QList<QByteArray> fields = fixture("item11.txt").split(',');
        fields[3] = c.Flag;
        fields[6] = c.Path;
        fields[9] = c.Code;
        ItemObj item;
        // The leading * of a path is replaced by the folder and the backslashes become slashes:
        // "*\images\logo.gif" read with /web is registered as /web/images/logo.gif.
        ASSERT_EQ(readRecord(fields.join(','), item, read11, QStringLiteral("/web")), "NEXT");
        EXPECT_EQ(item.ItemImageNew1(), c.Image) << c.Flag << c.Path << c.Code;
        // Placement 4 gives neither a value nor a registration, although its flag and path are the
        // same as in accepted cases.
        EXPECT_EQ(imagePaths().contains("/web/images/logo.gif"), c.Registered) << c.Code;
    }
}

TEST_F(OlderRecordsTest, MainMenuRecords) {
    MenuObj v11;
    v11.SetDefaultValues();
    ASSERT_EQ(readRecord(fixture("menu11.txt"), v11, read11), "NEXT");  // 32 fields
    EXPECT_EQ(v11.HeaderText(), "Main Menu");
    EXPECT_EQ(v11.NewMenuPosition(), "0,2,10,20,0");
    EXPECT_EQ(v11.HeaderShow, 0);  // header kind 0 and no image
    // The submenu settings of this record go to Constants, from where groups read after it take
    // them.
    EXPECT_EQ(Constants::LegacySubmenuWhen, 0);  // open code 1
    EXPECT_EQ(Constants::LegacySubmenuOffset, 7);
    EXPECT_EQ(Constants::LegacySubmenuHow, 5);
    EXPECT_EQ(v11.MenuTypeNew(), "Vertical (with Uniform Items)");
    EXPECT_EQ(v11.HeaderItem().FontSize2, "x-small");
    EXPECT_EQ(v11.HeaderItem().TextDecoration3(), "1,0,1");
    EXPECT_EQ(v11.HeaderItem().Border2(), "#C0C0C0, outset, 2");
    EXPECT_EQ(v11.MenuBorder(), "#000000, solid, 1");

    MenuObj v20;
    v20.SetDefaultValues();
    ASSERT_EQ(readRecord(fixture("menu20.txt"), v20, read20), "NEXT");
    // A menu keeps the fraction of its opacity, whereas a group given 99.5 holds 100.
    EXPECT_EQ(v20.Opacity, 99.5f);
    EXPECT_EQ(v20.MenuElementRel, 0);
    EXPECT_EQ(v20.AppearsHow(), "2,1");
    EXPECT_EQ(v20.MenuTypeNew(), "Horizontal");
    EXPECT_EQ(v20.HeaderItem().FontSize1, "12px");
}

TEST_F(OlderRecordsTest, GroupRecords) {
    // A 1.1 group takes the file's submenu settings, its offset included.
    Constants::LegacySubmenuWhen = 0;
    // Set by hand here, as reading a main menu record would leave them; the values reappear below
    // as SubmenuHow 5 and the offset 7.
    Constants::LegacySubmenuHow = 5;
    Constants::LegacySubmenuOffset = 7;
    SubmenuObj v11;
    v11.SetDefaultValues();
    ASSERT_EQ(readRecord(fixture("group11.txt"), v11, read11, QStringLiteral("/web")), "NEXT");  // 22 fields
    EXPECT_EQ(v11.SubmenuWhen, 0);
    EXPECT_EQ(v11.SubmenuHow, 5);
    EXPECT_EQ(v11.AppearsHow(), "5,0");
    EXPECT_EQ(v11.AppearsWhere(), "0,7");
    EXPECT_EQ(v11.AppearsWhereOffset(), 7);
    EXPECT_EQ(v11.HeaderImage(), "logo.gif, Left of Text");
    EXPECT_EQ(v11.HeaderItem().ItemImageNew2(), "logo.gif, Left of Text");
    // The header image and the header item's image name the same file, and it is registered once.
    EXPECT_EQ(imagePaths(), QStringList({"/web/images/logo.gif"}));
    EXPECT_EQ(v11.MenuTypeNew(), "Vertical");

    SubmenuObj v20;
    v20.SetDefaultValues();
    ASSERT_EQ(readRecord(fixture("group20.txt"), v20, read20), "NEXT");
    EXPECT_EQ(v20.SubmenuWhen, 1);
    EXPECT_EQ(v20.AppearsHow(), "2,3");
    EXPECT_EQ(v20.AppearsWhere(), "1,-4");
    EXPECT_EQ(v20.AlignsWith(), "1,0");
    EXPECT_EQ(v20.Opacity, 100);  // 99.5 rounded
}

TEST_F(OlderRecordsTest, AFieldThatDoesNotConvertOrEndsTheFileStopsTheRecord) {
    QList<QByteArray> fields = fixture("item11.txt").split(',');
    fields[3] = "300";  // a byte
    ItemObj item;
    EXPECT_EQ(ErrorOf([&] { readRecord(fields.join(','), item, read11); }), ErrNo::Overflow);
    // Only the first 60 bytes are kept, so the data ends before all 55 fields of the record are
    // read.
    EXPECT_EQ(ErrorOf([&] { readRecord(fixture("item11.txt").left(60), item, read11); }),
              FieldReader::InputPastEndOfFile);
    // The extra field in front shifts every later one by a place, so values meet members that
    // cannot take them.
    EXPECT_EQ(ErrorOf([&] { readRecord("x," + fixture("item11.txt"), item, read11); }), ErrNo::InvalidArgument);
}

TEST_F(OlderRecordsTest, WhileTheGalleryLoadsOnlyTheArrowsAreRebuiltEachFromItsOwnPath) {
    ItemObj item;
    item.HasSubmenuImage1 = "theme\\a.gif";
    item.HasSubmenuImage2 = "n";
    item.HasSubmenuImage3 = "other/b.gif";
    item.SetBGImage(1, "C:\\x\\bg.gif");
    // FixOlderVersionImages depends on this flag, so it is on only around the call.
    GalleryState::isGallery = true;
    OlderRecords::FixOlderVersionImages(item);
    GalleryState::isGallery = false;
    EXPECT_EQ(QStringList({item.HasSubmenuImageNew1(), item.HasSubmenuImageNew2(), item.HasSubmenuImageNew3()}),
              QStringList({"a.gif, When Submenu Exists", "n", "b.gif, When Submenu Exists"}));
    // The background image keeps its full path and nothing is registered, while the arrows above
    // lose their folders.
    EXPECT_EQ(item.BGImage1(), "C:\\x\\bg.gif");
    EXPECT_EQ(Constants::ProjectImages.Count(), 0);
}
