// The group record and the main menu record: defaults, compound texts,
// header and footer items, numbered images and copies for paste.
#include "../core/GroupTestSupport.h"

#include "dialogs/frmHeaderFooter.h"
#include "editor/RecordGridBinding.h"
#include "styles/frmGallery.h"

#include <vector>

namespace {

// bothRecords hands out the two kinds through their common base, so one loop body can check both.
// It also resets shared state: newMenu writes the main menu position in Constants, so a test that
// sets RelativeCorner, MainMenuX or MainMenuY must do so after calling it.
class GroupRecordTest : public GroupTest {
protected:
    // A new group and a new main menu, for what both records do alike.
    static std::vector<std::shared_ptr<GroupRecord>> bothRecords() { return {newGroup(), newMenu()}; }
};

// The item holds its text three times, once per display state. A setter that reached just one of
// them would pass a check of ItemName1 alone.
void expectItemTexts(const ItemObj& item, const QString& text) {
    EXPECT_EQ(item.ItemName1, text);
    EXPECT_EQ(item.ItemName2, text);
    EXPECT_EQ(item.ItemName3, text);
}

// This look belongs to items that newGroup or newMenu has prepared. A bare SubmenuObj fails here,
// since its items have isHeadFoot 2 and a black font.
void expectHeadFootLook(const ItemObj& item) {
    for (const QString* c : {&item.FontColor1, &item.FontColor2, &item.FontColor3}) EXPECT_EQ(*c, "#FFFFFF");
    for (const QString* c : {&item.BGColor1, &item.BGColor2, &item.BGColor3}) EXPECT_EQ(*c, "#0055E5");
    EXPECT_EQ(item.isHeadFoot, 0);
    EXPECT_EQ(RecordGridBinding::GridOf(item), frmHeaderFooter::prctlItem());
}

// Defaults come in two stages. The constructor already gives the group its header text but leaves
// the items at "Item"; newGroup then carries " Submenu " and "Footer" into the items and clears
// isHeadFoot from 2 to 0. The blanks around " Submenu " are part of the value.
TEST_F(GroupRecordTest, GroupDefaultsGiveTheItemsTheGroupLook) {
    SubmenuObj constructed;
    expectItemTexts(constructed.HeaderItem(), "Item");
    EXPECT_EQ(constructed.HeaderItem().isHeadFoot, 2);
    EXPECT_EQ(constructed.FooterItem().isHeadFoot, 2);
    EXPECT_EQ(constructed.HeaderText(), " Submenu ");
    EXPECT_EQ(RecordGridBinding::GridOf(constructed.HeaderItem()), frmHeaderFooter::prctlItem());
    // A group made after another was changed starts from the defaults, with items of its own.
    constructed.HeaderText(QStringLiteral("changed"));
    // The write goes straight into the item object. If two groups shared one default item, next
    // would show #123456 below instead of #000000.
    constructed.FooterItem().FontColor1 = QStringLiteral("#123456");
    constructed.Opacity = 5;
    const SubmenuObj next;
    EXPECT_NE(&next.HeaderItem(), &constructed.HeaderItem());
    EXPECT_NE(&next.FooterItem(), &constructed.FooterItem());
    expectItemTexts(next.HeaderItem(), "Item");
    EXPECT_EQ(next.FooterItem().FontColor1, "#000000");
    EXPECT_EQ(next.HeaderText(), " Submenu ");
    EXPECT_EQ(next.Opacity, 100);

    const auto g = newGroup();
    EXPECT_EQ(g->HeaderText(), " Submenu ");
    expectItemTexts(g->HeaderItem(), " Submenu ");
    expectItemTexts(g->FooterItem(), "Footer");
    expectHeadFootLook(g->HeaderItem());
    expectHeadFootLook(g->FooterItem());
    EXPECT_EQ(g->HeaderShow, 1);
    EXPECT_EQ(g->FooterShow, 0);
    EXPECT_EQ(g->SubmenuHow, 2);
    // The text is made of SubmenuHow and the direction, so "2,0" has to agree with the SubmenuHow
    // of 2 checked above it.
    EXPECT_EQ(g->AppearsHow(), "2,0");
    EXPECT_EQ(g->BorderColor, "#C0C0C0");
    EXPECT_EQ(g->BorderStyle, "outset");
    EXPECT_EQ(g->BorderWidth, 2);
    EXPECT_EQ(g->MenuType, 0);
    EXPECT_EQ(g->Opacity, 100);
    EXPECT_EQ(g->AppearsWhereOffset(), -4);
    EXPECT_EQ(g->Anchor, "0,0,0,0");

    // A reset keeps what belongs to the group's place in the project.
    g->SelectedStyle = "Sub Groups Style";
    g->GroupName = "S1";
    g->EnabledSubBGColor = true;
    // SetDefaultValues runs on a group already in use, so the three values set before it must
    // survive. Losing GroupName here would cut the group off from its name in the project.
    g->SetDefaultValues();
    EXPECT_EQ(g->SelectedStyle, "Sub Groups Style");
    EXPECT_EQ(g->GroupName, "S1");
    EXPECT_TRUE(g->EnabledSubBGColor);
}

TEST_F(GroupRecordTest, MainMenuDefaultsSetTheProgramWidePosition) {
    Constants::RelativeCorner = 3;
    // The values 3 and 99 differ from the defaults 0 and 10, so the checks at the end can pass
    // only if making the menu wrote all three.
    Constants::MainMenuX = Constants::MainMenuY = 99;
    const auto m = newMenu();
    EXPECT_EQ(m->HeaderText(), "Main Menu Group");
    expectItemTexts(m->HeaderItem(), "Main Menu Group");
    expectHeadFootLook(m->FooterItem());
    EXPECT_EQ(m->ZIndex, 1000);
    EXPECT_EQ(m->AppearsHow(), "0,0");
    // The five parts are RelativeCorner, CornerForPositioning, the horizontal and the vertical
    // distance, and MenuElementRel. MenuPosition is the middle three, which is why "0,0,10,10,0"
    // goes with "0,10,10".
    EXPECT_EQ(m->NewMenuPosition(), "0,0,10,10,0");
    EXPECT_EQ(m->MenuPosition(), "0,10,10");
    EXPECT_EQ(m->Opacity, 100);
    EXPECT_EQ(Constants::RelativeCorner, 0);
    EXPECT_EQ(Constants::MainMenuX, 10);
    EXPECT_EQ(Constants::MainMenuY, 10);
}

TEST_F(GroupRecordTest, PositionWritesSkipWhatTheyCannotReadAndSetTheProgramWidePosition) {
    const auto m = newMenu();
    // The word "null" is a switch, not a position: it sets Collapsable to 1 and leaves the five
    // parts alone. The next real position text sets Collapsable back to 0.
    m->NewMenuPosition(QStringLiteral("null"));
    EXPECT_EQ(m->Collapsable, 1);
    EXPECT_EQ(m->NewMenuPosition(), "0,0,10,10,0");
    EXPECT_EQ(m->MenuPosition(), "0,10,10");

    // The text that follows has three parts. MenuElementRel is set to 1 first so that a missing
    // fifth part which reset it to 0 would show; the missing fourth part likewise leaves the
    // vertical distance at 10.
    m->MenuElementRel = 1;
    m->NewMenuPosition(QStringLiteral("1,2,30"));
    EXPECT_EQ(m->NewMenuPosition(), "1,2,30");
    EXPECT_EQ(Constants::RelativeCorner, 1);
    EXPECT_EQ(m->CornerForPositioning, 2);
    EXPECT_EQ(m->HorizontalDistanceFromCorner, 30.0f);
    EXPECT_EQ(m->VerticalDistanceFromCorner, 10.0f);
    EXPECT_EQ(m->MenuElementRel, 1);
    EXPECT_EQ(m->Collapsable, 0);
    EXPECT_EQ(m->MenuPosition(), "2,30,10");
    EXPECT_EQ(Constants::MainMenuX, 30);
    EXPECT_EQ(Constants::MainMenuY, 10);

    struct Case {
        const char* text;
        const char* position;
        int x, y, corner;
    };
    // The rows run in order on one record, and each starts from what the one before left. In the
    // last row "x" and "y" cannot be read, so corner 2 and distance 12345680 remain from the
    // third. Whole-number positions round halves to the even neighbour: 15.5 gives 16, 2.5 gives 2
    // and 3.5 gives 4. The distance itself keeps its fraction, but its text has seven significant
    // digits, so 12345678 reads back as 12345680.
    const Case cases[] = {
        {"3,2,15.5,20,1", "2,15.5,20", 16, 20, 3},
        {"0,4,2.5,3.5,0", "4,2.5,3.5", 2, 4, 0},
        {"2,1,12345678,0.125,0", "1,12345680,0.125", 10, 0, 2},   // x beyond 16 bits is skipped
        {"x,5,y,7,0", "5,12345680,7", 10, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set back for each row so that a skipped write can be seen. Without this the third row
        // would find the 2 left by the second and not the expected 10.
        Constants::MainMenuX = 10;
        m->NewMenuPosition(QString::fromLatin1(c.text));
        EXPECT_EQ(m->MenuPosition(), QLatin1String(c.position));
        EXPECT_EQ(Constants::MainMenuX, c.x);
        EXPECT_EQ(Constants::MainMenuY, c.y);
        EXPECT_EQ(Constants::RelativeCorner, c.corner);
    }
    // A single part is taken as the corner; both distances stay as they were.
    m->MenuPosition(QStringLiteral("5"));
    EXPECT_EQ(m->MenuPosition(), "5,12345680,7");

    // Any main menu record writes the program-wide position, a new one too.
    MenuObj copy;
    // The record m still has a vertical distance of 7, so the 10 comes from constructing the new
    // record. Making even a temporary MenuObj therefore moves the program-wide position.
    EXPECT_EQ(Constants::MainMenuY, 10);
}

TEST_F(GroupRecordTest, TypeTextsGiveTypeAndUniformFlags) {
    struct Case {
        RecordGrid grid;
        const char* text;
        const char* stored;
        int type;
        int uniform;
    };
    const QString bar = QStringLiteral("MenuBar (with Uniform Items)");
    // The grid decides whether the text is rewritten. For Submenu and None, "MenuBar" is stored as
    // "Horizontal" with its suffix kept; for GroupStyle it stays as given, though the type is 1
    // either way. The suffix alone sets both uniform flags.
    const Case cases[] = {
        {RecordGrid::Submenu, "MenuBar (with Uniform Items)", "Horizontal (with Uniform Items)", 1, 1},
        {RecordGrid::None, "MenuBar (with Uniform Items)", "Horizontal (with Uniform Items)", 1, 1},
        {RecordGrid::None, "MenuBar", "Horizontal", 1, 0},
        {RecordGrid::GroupStyle, "MenuBar (with Uniform Items)", "MenuBar (with Uniform Items)", 1, 1},
        {RecordGrid::Submenu, "vertical", "vertical", 0, 0},
        {RecordGrid::Submenu, "Horizontal", "Horizontal", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto g = newGroup(c.grid);
        // Starts from 1 so that "vertical" has to write 0 and cannot pass on a value that was
        // there before.
        g->MenuType = 1;
        g->MenuTypeNew(QString::fromLatin1(c.text));
        EXPECT_EQ(g->MenuTypeNew(), QLatin1String(c.stored));
        EXPECT_EQ(g->MenuType, c.type);
        EXPECT_EQ(g->UniformItemHeights, c.uniform);
        EXPECT_EQ(g->UniformItemWidths, c.uniform);
    }
    // The main menu numbers its types differently: "MenuBar" is 2 and keeps its text, while
    // "Horizontal" is 1. The comparison is case-sensitive, so "horizontal" falls to 0.
    const auto m = newMenu();
    m->MenuTypeNew(QStringLiteral("MenuBar"));
    EXPECT_EQ(m->MenuTypeNew(), "MenuBar");
    EXPECT_EQ(m->MenuType, 2);
    m->MenuTypeNew(QStringLiteral("horizontal"));
    EXPECT_EQ(m->MenuType, 0);
    m->MenuTypeNew(QStringLiteral("Horizontal (with Uniform Items)"));
    EXPECT_EQ(m->MenuType, 1);
    EXPECT_EQ(m->UniformItemWidths, 1);
}

// Both records take the appearance and the border texts apart alike.
TEST_F(GroupRecordTest, AppearanceAndBorderTextsStopWithAnErrorAfterTheirDocumentedEffects) {
    for (const auto& r : bothRecords()) {
        SCOPED_TRACE(r->TypeName().toStdString());
        // With a first part of 0 the direction has no use and is dropped, so "0,3" is stored as
        // "0,0". With 2 in front the same 3 is kept.
        r->AppearsHow(QStringLiteral("0,3"));
        EXPECT_EQ(r->AppearsHow(), "0,0");
        EXPECT_EQ(r->SubmenuHow, 0);
        EXPECT_EQ(r->AppearsDirection(), 0);
        r->AppearsHow(QStringLiteral("2,3"));
        EXPECT_EQ(r->AppearsHow(), "2,3");
        EXPECT_EQ(r->SubmenuHow, 2);
        EXPECT_EQ(r->AppearsDirection(), 3);

        // A missing second part and an unreadable first part both fail before anything is stored,
        // so the text remains "2,3".
        EXPECT_EQ(ErrorOf([&] { r->AppearsHow(QStringLiteral("5")); }), ErrNo::InvalidArgument);
        EXPECT_EQ(ErrorOf([&] { r->AppearsHow(QStringLiteral("x,1")); }), ErrNo::TypeMismatch);
        EXPECT_EQ(r->AppearsHow(), "2,3");
        // The 9 makes the order of the writes visible. "2,300" stores the text and sets SubmenuHow
        // to 2 before the direction overflows, so the caller gets an error with the record half
        // changed and the direction still 3.
        r->SubmenuHow = 9;
        EXPECT_EQ(ErrorOf([&] { r->AppearsHow(QStringLiteral("2,300")); }), ErrNo::Overflow);
        EXPECT_EQ(r->AppearsHow(), "2,300");
        EXPECT_EQ(r->SubmenuHow, 2);
        EXPECT_EQ(r->AppearsDirection(), 3);

        // The lowercase word "none" is a complete border text of its own: it also sets the width
        // to 0 and the colour to black.
        r->MenuBorder(QStringLiteral("none"));
        EXPECT_EQ(r->BorderStyle, "none");
        EXPECT_EQ(r->BorderWidth, 0);
        EXPECT_EQ(r->BorderColor, "#000000");
        r->MenuBorder(QStringLiteral("#FF0000, dashed, 4"));
        EXPECT_EQ(r->BorderColor, "#FF0000");
        EXPECT_EQ(r->BorderStyle, "dashed");
        EXPECT_EQ(r->BorderWidth, 4);

        // Parts take effect from left to right until one fails. Two parts store the text and the
        // colour but leave the style "dashed"; an unreadable third part fails after colour and
        // style are set and leaves the width at 4.
        EXPECT_EQ(ErrorOf([&] { r->MenuBorder(QStringLiteral("#00FF00, solid")); }), ErrNo::InvalidArgument);
        EXPECT_EQ(r->MenuBorder(), "#00FF00, solid");
        EXPECT_EQ(r->BorderColor, "#00FF00");
        EXPECT_EQ(r->BorderStyle, "dashed");
        EXPECT_EQ(ErrorOf([&] { r->MenuBorder(QStringLiteral("#0000FF, groove, x")); }), ErrNo::TypeMismatch);
        EXPECT_EQ(r->BorderColor, "#0000FF");
        EXPECT_EQ(r->BorderStyle, "groove");
        EXPECT_EQ(r->BorderWidth, 4);
        EXPECT_EQ(ErrorOf([&] { r->MenuBorder(QStringLiteral("#0000FF, groove, 256")); }), ErrNo::Overflow);
        // Case matters here too. "None" is not the special word, so it counts as a text with too
        // few parts, and with no comma in it not even the colour changes.
        EXPECT_EQ(ErrorOf([&] { r->MenuBorder(QStringLiteral("None")); }), ErrNo::InvalidArgument);
        EXPECT_EQ(r->BorderColor, "#0000FF");
    }
}

TEST_F(GroupRecordTest, PlacementTextsAreKeptAsGivenAndReadPartByPart) {
    const auto g = newGroup();
    // The text keeps 2.5 while the offset is a whole number with halves going to the even
    // neighbour: 2.5 becomes 2, and 3.5 below becomes 4.
    g->AppearsWhere(QStringLiteral("1,2.5"));
    EXPECT_EQ(g->AppearsWhere(), "1,2.5");
    EXPECT_EQ(g->AppearsWhereSide(), 1);
    EXPECT_EQ(g->AppearsWhereOffset(), 2);
    g->AppearsWhere(QStringLiteral("0,3.5"));
    EXPECT_EQ(g->AppearsWhereSide(), 0);
    EXPECT_EQ(g->AppearsWhereOffset(), 4);
    // Gives side 1 and offset 0 as a known start. The lone "7" that follows is then seen to go to
    // the offset, not to the side.
    g->AppearsWhere(QStringLiteral("1,0"));
    g->AppearsWhere(QStringLiteral("7"));
    EXPECT_EQ(g->AppearsWhere(), "7");
    EXPECT_EQ(g->AppearsWhereSide(), 1);
    EXPECT_EQ(g->AppearsWhereOffset(), 7);
    g->AppearsWhere(QStringLiteral("x,y"));
    EXPECT_EQ(g->AppearsWhere(), "x,y");
    EXPECT_EQ(g->AppearsWhereSide(), 1);
    EXPECT_EQ(g->AppearsWhereOffset(), 7);

    g->AlignsWith(QStringLiteral("2,-9999"));
    EXPECT_EQ(g->AlignsWithChoice(), 2);
    EXPECT_EQ(g->AlignsWithOffset(), -9999);
    // Both numbers are too big for their fields, 40000 being beyond a signed 16-bit value. Unlike
    // AppearsHow this raises no error: the text is stored and the parts keep 2 and -9999, so text
    // and parts may disagree.
    g->AlignsWith(QStringLiteral("300,40000"));
    EXPECT_EQ(g->AlignsWith(), "300,40000");
    EXPECT_EQ(g->AlignsWithChoice(), 2);
    EXPECT_EQ(g->AlignsWithOffset(), -9999);

    // The main menu keeps both texts without taking them apart.
    const auto m = newMenu();
    m->AppearsWhere(QStringLiteral("x"));
    EXPECT_EQ(m->AppearsWhere(), "x");
}

TEST_F(GroupRecordTest, TextAndImageWritesReachTheItemsAndMovableMarksThem) {
    Constants::ProjectImages.Add(Fixture("logo.gif"), false);
    for (const auto& r : bothRecords()) {
        SCOPED_TRACE(r->TypeName().toStdString());
        r->HeaderText(QStringLiteral("Products"));
        r->FooterText(QStringLiteral("More"));
        // The part before the comma is the file name and goes to all three states of the item. The
        // project's images need not hold it: h.gif was not added, and the write still succeeds.
        r->HeaderImage(QStringLiteral("h.gif, Left of Text"));
        r->FooterImage(QStringLiteral("logo.gif, Image only"));
        expectItemTexts(r->HeaderItem(), "Products");
        expectItemTexts(r->FooterItem(), "More");
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(ItemObjPeek::ItemImageFile(r->HeaderItem(), s), "h.gif");
            EXPECT_EQ(ItemObjPeek::ItemImageFile(r->FooterItem(), s), "logo.gif");
        }
        // "Image only" in the footer image text turns the item's name display off.
        EXPECT_EQ(r->FooterItem().DisplayNameAsTitle3, 0);
        EXPECT_EQ(r->HeaderImage(), "h.gif, Left of Text");
    }
    const auto m = newMenu();
    // The main menu has no flag of its own to check here alone: the setter must also mark both
    // items, or header and footer would disagree with the menu.
    m->Movable(1);
    EXPECT_EQ(m->Movable(), 1);
    EXPECT_EQ(m->HeaderItem().isHeadFoot, 1);
    EXPECT_EQ(m->FooterItem().isHeadFoot, 1);
}

TEST_F(GroupRecordTest, ItemsAreNeverMissingAndCanBeReplaced) {
    const auto g = newGroup();
    auto mine = std::make_shared<ItemObj>();
    mine->ItemTooltip = "mine";
    // The group takes over the given object itself and not a copy, so later changes through mine
    // show in the group. GetObject has to lead to the same item.
    g->HeaderItem(mine);
    EXPECT_EQ(&g->HeaderItem(), mine.get());
    EXPECT_EQ(g->GetObject("HeaderItem").get(), mine.get());
    // A null pointer is answered with a fresh default item. HeaderItem and FooterItem return
    // references, so an empty slot would leave callers nothing to refer to.
    g->FooterItem(nullptr);
    EXPECT_EQ(g->FooterItem().ItemName1, "Item");
    // Replacing by name takes only an item record.
    EXPECT_EQ(ErrorOf([&] { g->SetMember("FooterItem", QVariant::fromValue(RecordPtr(newGroup()))); }),
              ErrNo::TypeMismatch);
}

// Each record answers by name for its own members only.
TEST_F(GroupRecordTest, NameTablesHoldEachRecordsMembers) {
    const auto g = newGroup();
    const auto m = newMenu();
    for (const char* name : {"ZIndex", "Movable", "NewMenuPosition", "MenuPosition", "Collapsable"})
        EXPECT_EQ(ErrorOf([&] { g->GetMember(name); }), ErrNo::NotSupported) << name;
    for (const char* name : {"EnabledSubAlignsWith", "EnabledSubSubmenuWhen"})
        EXPECT_EQ(ErrorOf([&] { m->GetMember(name); }), ErrNo::NotSupported) << name;
    // Writing by name runs the same setter as a direct call: "0,5" loses its direction and becomes
    // "0,0", and Movable below still reaches the footer item.
    g->SetMember("AppearsHow", "0,5");
    EXPECT_EQ(g->AppearsHow(), "0,0");
    m->SetMember("Movable", 1);
    EXPECT_EQ(m->FooterItem().isHeadFoot, 1);
    m->SetMember("Opacity", QVariant::fromValue<quint8>(80));
    EXPECT_EQ(m->Opacity, 80.0f);
    // RefObj takes the enum value itself. A grid name given as text is a type mismatch and leaves
    // the earlier value in place.
    m->SetMember("RefObj", QVariant::fromValue(RecordGrid::Submenu));
    EXPECT_EQ(m->RefObj, RecordGrid::Submenu);
    EXPECT_EQ(m->GetMember("RefObj").value<RecordGrid>(), RecordGrid::Submenu);
    EXPECT_EQ(ErrorOf([&] { m->SetMember("RefObj", QStringLiteral("prctlMenu")); }), ErrNo::TypeMismatch);
    EXPECT_EQ(m->RefObj, RecordGrid::Submenu);
}

TEST_F(GroupRecordTest, NumberedImagesLeadToTheGroupAndItsItems) {
    Constants::ProjectImages.Add(Fixture("logo.gif"), false);
    Constants::ProjectImages.Add(Fixture("tile.gif"), false);
    const QString logo = Constants::ProjectImages.item(QStringLiteral("logo.gif"))->Path;
    const QString tile = Constants::ProjectImages.item(QStringLiteral("tile.gif"))->Path;
    for (const auto& r : bothRecords()) {
        SCOPED_TRACE(r->TypeName().toStdString());
        // Valid numbers run from 0 to 26, and "nomoreimages" tells a caller counting upwards to
        // stop. "n" means that the number is valid but no image is set there, so the counting must
        // go on.
        EXPECT_EQ(r->getImage(27, Constants::ProjectImages), "nomoreimages");
        EXPECT_EQ(r->getImage(-1, Constants::ProjectImages), "nomoreimages");
        EXPECT_EQ(r->getImage(1, Constants::ProjectImages), "n");
        r->BGImage = "tile.gif";
        EXPECT_EQ(r->getImage(1, Constants::ProjectImages), tile);
        EXPECT_EQ(r->getImageDims(1), "[No Dims]");
        // A name the project does not hold raises an error, unlike an empty image, which gives
        // "n".
        r->BGImage = "missing.gif";
        EXPECT_EQ(ErrorOf([&] { r->getImage(1, Constants::ProjectImages); }), ErrNo::InvalidArgument);

        r->HeaderImage(QStringLiteral("logo.gif"));
        EXPECT_EQ(r->getImage(0, Constants::ProjectImages), logo);
        EXPECT_EQ(r->getImageDims(0), "[No Dims]");
        // Number 0 is the header image and 1 the group's background. From 2 the header item has
        // four kinds of three states: foreground 2 to 4, background 5 to 7, left 8 to 10 and right
        // 11 to 13. The footer repeats this with its image at 14 and its item from 15, so its
        // first left image is 15 + 6 = 21.
        r->HeaderItem().StyleImageNew1(QStringLiteral("logo.gif, Left of Text"));
        EXPECT_EQ(r->getImage(2, Constants::ProjectImages), logo);
        EXPECT_EQ(r->getImage(3, Constants::ProjectImages), "n");
        r->HeaderItem().BGImage3(QStringLiteral("tile.gif"));
        EXPECT_EQ(r->getImage(7, Constants::ProjectImages), tile);
        r->HeaderItem().LeftImage1(QStringLiteral("l.gif,20,30"));
        EXPECT_EQ(r->getImageDims(8), "20,30");
        r->FooterItem().RightImage3(QStringLiteral("r.gif,7,8"));
        EXPECT_EQ(r->getImageDims(26), "7,8");
        r->FooterItem().LeftImage1(QStringLiteral("f.gif,1,2"));
        EXPECT_EQ(r->getImageDims(21), "1,2");
        EXPECT_EQ(r->getImageDims(15), "[No Dims]");
        r->FooterItem().StyleImageNew3(QStringLiteral("logo.gif"));
        EXPECT_EQ(r->getImage(17, Constants::ProjectImages), logo);

        r->setImageNo(0, 5);
        // This is a copy of the numbers, so it has to be fetched again after later writes. Number
        // 0 fills all three states at once.
        QList<qint16> header = ItemObjPeek::ImageNumbers(r->HeaderItem());
        EXPECT_EQ(header.mid(0, 3), QList<qint16>({5, 5, 5}));
        r->setImageNo(9, 6);
        r->setImageNo(2, 4);
        header = ItemObjPeek::ImageNumbers(r->HeaderItem());
        // The item's own list is ordered differently from the numbers passed in: number 9 lands at
        // index 13, and number 2 at index 9.
        EXPECT_EQ(header[13], 6);   // left image, mouse over
        EXPECT_EQ(header[9], 4);    // foreground image, normal
        r->setImageNo(14, 8);
        r->setImageNo(20, 3);
        const QList<qint16> footer = ItemObjPeek::ImageNumbers(r->FooterItem());
        EXPECT_EQ(footer.mid(0, 3), QList<qint16>({8, 8, 8}));
        EXPECT_EQ(footer[8], 3);    // background tile, mouse click
        r->setImageNo(1, 11);
        EXPECT_EQ(r->BGImageNo(), 11);
        r->setImageNo(27, 1);       // nothing to number
    }
}

TEST_F(GroupRecordTest, GalleryModeTakesTheBackgroundFromTheThemeFolder) {
    const auto g = newGroup();
    g->BGImage = "tile.gif";
    // In gallery mode the path is built from the theme folder and the project's images are not
    // searched. tile.gif was not added to them in this test, which would otherwise raise an error.
    frmGallery::isGallery = true;
    frmGallery::StyleSelected = "Ocean";
    EXPECT_EQ(g->getImage(1, Constants::ProjectImages), GetThemeAssetFolder() + "tile.gif");
    EXPECT_TRUE(g->getImage(1, Constants::ProjectImages).endsWith("Theme Gallery/Ocean-assets/tile.gif"));
    // This flag changes the folder's ending from "-assets" to "-images" for the same style.
    frmGallery::v3 = true;
    const auto m = newMenu();
    m->BGImage = "tile.gif";
    EXPECT_TRUE(m->getImage(1, Constants::ProjectImages).endsWith("Theme Gallery/Ocean-images/tile.gif"));
}

TEST_F(GroupRecordTest, GroupCopyForPasteIsFullAndKeepsTheAnchor) {
    // The group is made for the Submenu grid so that the copy's RefObj can be checked against a
    // chosen value.
    const auto g = newGroup(RecordGrid::Submenu);
    g->HeaderText(QStringLiteral("Tools"));
    g->FooterText(QStringLiteral("End"));
    g->HeaderItem().ItemTooltip = "tip";
    g->HeaderItem().FontSize2 = "20px";
    g->HeaderItem().EnabledFontSize = true;
    g->AppearsWhere(QStringLiteral("1,2.5"));
    g->MenuBorder(QStringLiteral("#FF0000, dashed, 4"));
    g->Opacity = 70;
    g->EnabledSubGroupWidth = true;
    g->EnabledSubFooterShow = true;
    g->SelectedStyle = "Custom";
    // GroupName and StyleID get values of their own so that their absence from the copy proves
    // they were dropped and not merely unset.
    g->GroupName = "S4";
    g->Anchor = "1,0,5,5";
    g->StyleID = 7;

    const auto c = g->clone();
    // The items must be separate objects, or editing the pasted group would change the one it was
    // copied from.
    EXPECT_NE(&c->HeaderItem(), &g->HeaderItem());
    EXPECT_NE(&c->FooterItem(), &g->FooterItem());
    EXPECT_EQ(c->HeaderText(), "Tools");
    expectItemTexts(c->HeaderItem(), "Tools");
    expectItemTexts(c->FooterItem(), "End");
    EXPECT_EQ(c->HeaderItem().ItemTooltip, "tip");
    EXPECT_EQ(c->HeaderItem().FontSize2, "20px");
    EXPECT_TRUE(c->HeaderItem().EnabledFontSize);
    EXPECT_EQ(c->AppearsWhereOffset(), 2);
    EXPECT_EQ(c->BorderStyle, "dashed");
    EXPECT_EQ(c->Opacity, 70);
    EXPECT_TRUE(c->EnabledSubGroupWidth);
    EXPECT_TRUE(c->EnabledSubFooterShow);
    EXPECT_FALSE(c->EnabledSubBGColor);
    EXPECT_EQ(c->SelectedStyle, "Custom");
    EXPECT_EQ(c->RefObj, RecordGrid::Submenu);
    EXPECT_EQ(c->Anchor, "1,0,5,5");
    EXPECT_EQ(c->HeaderItem().isHeadFoot, 0);
    EXPECT_EQ(c->FooterItem().isHeadFoot, 0);
    EXPECT_TRUE(c->GroupName.isEmpty());
    EXPECT_EQ(c->StyleID, 0);

    // The tree editor copies by name, through the record base.
    const RecordPtr any = static_cast<const RecordObj&>(*g).clone();
    EXPECT_EQ(any->TypeName(), "SubmenuObj");
}

TEST_F(GroupRecordTest, MainMenuCopyKeepsContentAndPositionButNotTheItemsLooks) {
    const auto m = newMenu();
    m->HeaderText(QStringLiteral("Home"));
    m->HeaderImage(QStringLiteral("h.gif"));
    m->HeaderItem().ItemTooltip = "top";
    m->FooterItem().ItemTooltip = "bottom";
    m->Movable(1);
    m->NewMenuPosition(QStringLiteral("1,2,30,40,1"));
    // This must come after the real position, which would set Collapsable back to 0. The pair
    // leaves "1,2,30,40,1" together with Collapsable 1, and the copy has to carry both.
    m->NewMenuPosition(QStringLiteral("null"));
    m->ZIndex = 50;
    m->EnabledSubBGImage = true;
    m->SelectedStyle = "Main Group Style";
    m->AlignsWith(QStringLiteral("1,1"));

    const auto c = m->clone();
    EXPECT_EQ(c->Collapsable, 1);
    EXPECT_EQ(c->NewMenuPosition(), "1,2,30,40,1");
    EXPECT_EQ(c->MenuElementRel, 1);
    EXPECT_EQ(c->ZIndex, 50);
    EXPECT_TRUE(c->EnabledSubBGImage);
    expectItemTexts(c->HeaderItem(), "Home");
    EXPECT_EQ(c->HeaderItem().ItemImageNew2(), "h.gif");
    EXPECT_EQ(c->HeaderItem().ItemTooltip, "top");
    EXPECT_EQ(c->FooterItem().ItemTooltip, "bottom");
    EXPECT_EQ(c->HeaderItem().isHeadFoot, 1);
    // The items have the plain item colours.
    EXPECT_EQ(c->HeaderItem().FontColor1, "#000000");
    // The source items had #0055E5 here and white text. The group's copy, by contrast, brings
    // along looks such as FontSize2 and also keeps SelectedStyle, which is emptied here.
    EXPECT_EQ(c->HeaderItem().BGColor2, "#7A96DF");
    EXPECT_TRUE(c->SelectedStyle.isEmpty());
    EXPECT_EQ(c->AlignsWith(), "0,0");
}

TEST_F(GroupRecordTest, HeaderFooterGridIsOneHiddenItemGridWithTheGridsBounds) {
    IItemGrid* grid = frmHeaderFooter::prctlItem();
    // The grid has to be asked for first, as above; the second call must then return the same
    // object and not build another.
    EXPECT_TRUE(frmHeaderFooter::IsLoaded());
    EXPECT_EQ(grid, frmHeaderFooter::prctlItem());
    EXPECT_EQ(grid->Name(), "prctlItem");
    // Row 25 and property 5 are the highest indexes that work. One step further in either
    // direction, row 26 or property 6, is a subscript error.
    grid->SetProperty(25, 5, QStringLiteral("x"));
    EXPECT_EQ(grid->GetProperty(25, 5).toString(), "x");
    grid->SetEnabled(10, true);
    EXPECT_TRUE(grid->GetEnabled(10));
    EXPECT_EQ(ErrorOf([&] { grid->SetProperty(26, 1, 1); }), ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { grid->GetProperty(0, 6); }), ErrNo::SubscriptOutOfRange);

    // A header item shows itself there like any item.
    const auto g = newGroup();
    g->HeaderText(QStringLiteral("Shown"));
    // Put picks the grid from the item, which for a header item is the one checked here. Property
    // 3 of row 0 then shows the item's name.
    RecordGridBinding::Put(g->HeaderItem());
    EXPECT_EQ(grid->GetProperty(0, 3).toString(), "Shown");
}

} // namespace
