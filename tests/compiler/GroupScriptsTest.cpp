/*
 * Checks the JavaScript text generated for main menus and submenus: the style call, the creation
 * statement with its header line, and a second form made of named properties. Each test takes a
 * record with default values, changes some fields, wraps it in MenuScript or SubmenuScript
 * together with CurrentProject() and compares the text. Arguments() cuts a call at its commas, so
 * single positions, counted from 0, can be checked; values used with it must hold no comma. The
 * CompilerTest fixture resets the project settings around each test.
 */
#include "CompilerTestSupport.h"

#include "compiler/RecordScripts.h"

namespace {

// The record belongs to the test alone and is added neither to ElementColl nor to the tree.
std::shared_ptr<MenuObj> newMenu() {
    auto m = std::make_shared<MenuObj>();
    m->SetDefaultValues();
    return m;
}
std::shared_ptr<SubmenuObj> newGroup() {
    auto g = std::make_shared<SubmenuObj>();
    g->SetDefaultValues();
    return g;
}
QString init(const RecordScript& s, qint16 level) { return s.JavascriptInitString(level); }
QString preview(const RecordScript& s, qint16 level) { return s.JavascriptInitStringNOjs(level, "S1"); }

} // namespace

using GroupScripts = CompilerTest;

TEST_F(GroupScripts, ContainerStyleCall) {
    auto menu = newMenu();
    EXPECT_EQ(MenuScript(*menu, CurrentProject()).ContainerStyleString(), "orvCreateCSS(0,1,0,n,'#FFFFFF',n,n,n,'outset',2,'#C0C0C0',0,0);");
    // Image numbers count from 1 in the record and from 0 in the call: 1 becomes 0 here and the
    // group's 2 becomes 1 below. Without an image the sixth argument is n.
    menu->setImageNo(1, 1);
    // The colour "n" is written bare, while a real colour is put in quotes.
    menu->BGColor = "n";
    menu->BorderColor = "n";
    EXPECT_EQ(MenuScript(*menu, CurrentProject()).ContainerStyleString(), "orvCreateCSS(0,1,0,n,n,0,n,n,'outset',2,n,0,0);");
    auto group = newGroup();
    group->setImageNo(1, 2);
    // The quote inside the value must come out escaped, or it would end the string literal early
    // and the rest would run as script.
    group->BorderStyle = "x');alert(1)//";
    EXPECT_EQ(SubmenuScript(*group, CurrentProject()).ContainerStyleString(),
              "orvCreateCSS(0,1,0,n,'#FFFFFF',1,n,n,'x\\');alert(1)//',2,'#C0C0C0',0,0);");
}

TEST_F(GroupScripts, SubmenuStatements) {
    auto group = newGroup();
    group->ContainerStyleID = "3";
    group->GroupName = "gr4";
    const QString s = init(SubmenuScript(*group, CurrentProject()), 1);
    // Argument 7 is the container style number 3 and argument 15 the 4 taken from "gr4". The level
    // names the variable, s1 here and s2 below. The second line adds the header item.
    EXPECT_TRUE(s.startsWith("var s1=it.addSubmenu(0,0,-4,2,0,0,0,3,0,1,0,n,n,100,0,4,0);\r\nit=s1.addItem(")) << s;
    EXPECT_EQ(s.count("\r\n"), 1);
    EXPECT_TRUE(init(SubmenuScript(*group, CurrentProject()), 2).startsWith("var s2=it.addSubmenu("));

    qint16 zero = 0;
    const QString own = SubmenuScript(*group, CurrentProject()).JavascriptInitStringMimicMenu(zero);
    // As a menu of its own the group has 25 arguments, and the shared ones sit six places later:
    // the style number moves from 7 to 13, the scripts from 11 to 17 and the name number from 15
    // to 21.
    EXPECT_TRUE(own.startsWith("var s0=orvCreateMenu(1,0,-4,2,0,0,0,1,0,0,0,0,0,3,0,1,0,n,n,100,0,4,0,0,0);\r\nit=s0.addItem("))
        << own;

    group->JavascriptOnOpen = "show(\"x\")";
    group->JavascriptOnClose = "hide()";
    // The script stands in a double-quoted literal, so its own double quotes become single ones.
    // The preview form writes n for both scripts.
    EXPECT_EQ(Arguments(init(SubmenuScript(*group, CurrentProject()), 1)).mid(11, 2), (QStringList{"\"show('x')\"", "\"hide()\""}));
    EXPECT_EQ(Arguments(preview(SubmenuScript(*group, CurrentProject()), 1)).mid(11, 2), (QStringList{"n", "n"}));
    EXPECT_EQ(Arguments(SubmenuScript(*group, CurrentProject()).JavascriptInitStringMimicMenu(zero)).mid(17, 2),
              (QStringList{"\"show('x')\"", "\"hide()\""}));
}

TEST_F(GroupScripts, MainMenuStatement) {
    auto menu = newMenu();
    menu->ContainerStyleID = "0";
    menu->GroupName = "gr1";
    QStringList a = Arguments(init(MenuScript(*menu, CurrentProject()), 0));
    ASSERT_EQ(a.size(), 25);
    // Argument 13 is the container style number 0 and argument 21 the 1 from "gr1".
    EXPECT_EQ(a.join(','), "0,0,0,0,1,0,0,0,0,10,10,0,0,0,0,1,0,n,n,100,0,1,10,10,0");
    EXPECT_TRUE(init(MenuScript(*menu, CurrentProject()), 0).startsWith("var s0=orvCreateMenu("));

    menu->AppearsHow("2,2");
    menu->NewMenuPosition("null");  // collapsable
    menu->Drifty = 1;
    menu->MenuTypeNew("Horizontal");
    menu->UniformItemWidths = 0;
    a = Arguments(init(MenuScript(*menu, CurrentProject()), 0));
    // With the settings above, argument 0 goes from 0 to 1, argument 4 from 1 to 2, and the pair
    // at 15 from 1,0 to 0,1. The preview puts argument 0 back to 0.
    EXPECT_EQ(a[0], "1");
    EXPECT_EQ(a[4], "2");
    EXPECT_EQ(a[7], "0");
    EXPECT_EQ(a.mid(15, 2), (QStringList{"0", "1"}));
    a = Arguments(preview(MenuScript(*menu, CurrentProject()), 0));
    EXPECT_EQ(a[0], "0");
    EXPECT_EQ(a[7], "0");
}

TEST_F(GroupScripts, NameNumbersAndEmptyStyleNumber) {
    // The name must be a lower-case "gr" followed by ASCII digits. Nine digits pass and ten do
    // not; leading zeros are dropped, so "gr007" gives 7. One line break at the end is tolerated,
    // two are not. For other names n holds the place, so the later arguments do not shift.
    const struct {
        const char* name;
        const char* number;
    } cases[] = {{"gr7", "7"},     {"", "n"},          {"gr", "n"},           {"g", "n"},
                 {"grx", "n"},     {"gr12);alert(1", "n"}, {"gr007", "7"},     {"gr123456789", "123456789"},
                 {"gr1234567890", "n"}, {"Gr7", "n"}, {"gr\u0661", "n"}, {"gr5\n", "5"}, {"gr5\n\n", "n"},
                 {" gr5", "n"}};
    for (const auto& c : cases) {
        auto group = newGroup();
        group->GroupName = c.name;
        EXPECT_EQ(Arguments(init(SubmenuScript(*group, CurrentProject()), 1))[15], c.number) << c.name;
    }
    auto group = newGroup();
    EXPECT_EQ(Arguments(init(SubmenuScript(*group, CurrentProject()), 1))[7], "n");  // no style number yet
}

TEST_F(GroupScripts, HeaderLine) {
    auto group = newGroup();
    group->HeaderText("");
    EXPECT_FALSE(init(SubmenuScript(*group, CurrentProject()), 1).contains("\r\n"));
    // An image alone is enough to bring the header line back while its text is empty.
    group->HeaderItem().StyleImageNew2("fg.gif, Right of Text");
    EXPECT_TRUE(init(SubmenuScript(*group, CurrentProject()), 1).contains("\r\nit=s1."));
    group->HeaderText("Shown");
    // Switching the header off wins over both its text and its image.
    group->HeaderShow = 0;
    EXPECT_FALSE(init(SubmenuScript(*group, CurrentProject()), 1).contains("\r\n"));
}

TEST_F(GroupScripts, SecondVocabulary) {
    auto a = newGroup(), b = newGroup();
    a->StyleID = 3;
    b->StyleID = 1;
    // The uniform size flags add no line to the difference, as the count of 0 below shows.
    a->UniformItemHeights = 1;
    b->UniformItemWidths = 1;
    EXPECT_EQ(SubmenuScript(*a, CurrentProject()).GroupStyleDiffString(*b), "grs3=CopyGroupStyle(grs1,\"menu_groupstyle3\");");
    EXPECT_EQ(SubmenuScript(*a, CurrentProject()).GroupStyleDiffCount(*b), 0);
    a->BGColor = "#000000";
    a->GroupWidth = 120;
    EXPECT_EQ(SubmenuScript(*a, CurrentProject()).GroupStyleDiffString(*b),
              "grs3=CopyGroupStyle(grs1,\"menu_groupstyle3\");\r\ngrs3.bgcolor=\"#000000\";\r\ngrs3.groupwidth=\"120\";");
    // The count covers the two property lines, not the copy line that comes first.
    EXPECT_EQ(SubmenuScript(*a, CurrentProject()).GroupStyleDiffCount(*b), 2);

    auto plain = newGroup();
    // Without a border the style text has no border entries left.
    plain->MenuBorder("none");
    EXPECT_EQ(SubmenuScript(*plain, CurrentProject()).GroupStyleStringDyn(), "bgcolor=#FFFFFF;how=2");

    auto menu = newMenu();
    // The negative distance is left out of the descriptor, while the 10 is written as offsety.
    menu->HorizontalDistanceFromCorner = -5;
    menu->VerticalDistanceFromCorner = 10;
    const QString d = MenuScript(*menu, CurrentProject()).DynamicJS();
    EXPECT_TRUE(d.startsWith("new Menu(\"style=menu_groupstyle0;text=Main Menu Group;headerstyle=menu_itemstyle0"))
        << d;
    EXPECT_TRUE(d.contains(";offsety=10")) << d;
    EXPECT_FALSE(d.contains(";offsetx=")) << d;
    EXPECT_TRUE(d.endsWith("\");"));
}
