/*
 * Builds small menu projects in memory, runs the menu generator on them and compares the script
 * text it returns, down to single lines and arguments. Tests add records and tree nodes with the
 * shared helpers, set project options through the static Constants, then call build or one of the
 * Generate functions. Each build also leaves its results in StyleTable, ImageTable and
 * InitCodeTable and writes style and separator numbers back into the records, so those are read
 * after a build and hold the latest one. Project state is global, which is why every test begins
 * by adding its own menu and the fixture puts back what a test redirected.
 */
#include "CompilerTestSupport.h"
#include "TestSupport.h"

#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "compiler/RecordScripts.h"

#include "editor/UndoFeature.h"
#include "projectfile/ProjectFile.h"
#include "toolkit/ProjectFileHost.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

using namespace CreateMenuRoutines;

namespace {

// Splitting on CRLF keeps a last empty entry when the text ends with a line break, which is how
// the header test sees that break at index 26.
QStringList lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

// The lines of the menu file after the header (the header ends with "}").
QStringList body(const QString& text) {
    // The first line that is exactly "}" ends the header; a line such as "}}" does not match.
    // Without such a line indexOf gives -1, so the slice starts at 0 and the whole text comes
    // back.
    const QStringList all = lines(text);
    return all.mid(all.indexOf(QStringLiteral("}")) + 1);
}

} // namespace

// Gives each test a temporary folder of its own, which takes both the source images and the
// generated output.
class MenuBuilder : public CompilerTest {
protected:
    // The base fixture is set up first and torn down last, so it encloses what is added here. The
    // path is taken only once the temporary folder is known to exist.
    void SetUp() override {
        CompilerTest::SetUp();
        ASSERT_TRUE(root.isValid());
        rootFolder = root.path();
    }
    // The program folder override outlives a test, and one test points it at a temporary folder
    // that is deleted when its body ends. Putting it back here also works when an assertion has
    // left that test early.
    void TearDown() override {
        Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
        CompilerTest::TearDown();
    }

    QString build(quint8 mode, bool includeSubmenus = true, QStringList* failures = nullptr) {
        return GenerateMenuCode(CurrentProject(), mode, rootFolder, "/orvdata", "/orvdata", "menu", includeSubmenus, mode != ModeCompile,
                                failures);
    }
    QString header() { return GenerateMenuHeader(CurrentProject(), "menu", "/orvdata", "/orvdata"); }
    // Writes a real GIF of the given size and adds it to the project's image list. It lies in src,
    // apart from the orvdata output folder, so a test can tell a copied image from its source.
    QString image(const QString& name, int w, int h) {
        const QString path = root.path() + "/src/" + name;
        QDir().mkpath(root.path() + "/src");
        WriteGif(path, w, h);
        Constants::ProjectImages.Add(path, false);
        return path;
    }

    // The folder and its content are deleted with the fixture object, and GoogleTest makes a new
    // one for each test.
    QTemporaryDir root;
    QString rootFolder;
};

// ---------------------------------------------------------------- depth

// A menu 10,000 submenus deep is compiled, saved and copied for undo on a
// thread with a 1 MB stack: no walk over the tree costs stack per level.
TEST_F(MenuBuilder, ADeepMenuCompilesSavesAndCopiesOnASmallStack) {
    constexpr int Levels = 10000;
    AddMainMenu();
    QString group = QStringLiteral("M0");
    int key = 1;
    // Every level uses two keys: level 0 hangs item I1 under M0 and group S2 under I1, level 1
    // adds I3 and S4, and so on. After the loop the group is S20000 and the next key is 20001,
    // which goes to the one item inside the innermost submenu.
    for (int level = 0; level < Levels; ++level) {
        const QString item = QStringLiteral("I%1").arg(key++);
        AddItem(group, item);
        group = QStringLiteral("S%1").arg(key++);
        AddGroup(item, group, QStringLiteral("gr%1").arg(level));
    }
    AddItem(group, QStringLiteral("I%1").arg(key));
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/orvdata")));

    QString text;
    QStringList failures;
    qsizetype saved = 0, copied = 0;
    const QString projectPath = root.path() + QStringLiteral("/deep.orv");
    // The worker only fills variables captured by reference; they are checked after wait() has
    // returned, when the thread is done with them. The test thread touches none of the project's
    // global state in the meantime.
    QThread* worker = QThread::create([&] {
        text = build(ModeCompile, true, &failures);
        ProjectFile::WriteProjectFile(CurrentProject(), projectPath);
        saved = QFileInfo(projectPath).size();
        MenuTree copy;
        UndoFeature::CopyTreeBranch(copy, TreeEditor::tvTreeView().First(), nullptr);
        copied = copy.Count();
    });
    // The size counts only if set before start(). 1 << 20 is 1,048,576 bytes, about 104 bytes for
    // each of the 10,000 levels, so a walk that recursed per level would run out.
    worker->setStackSize(1 << 20);
    worker->start();
    ASSERT_TRUE(worker->wait());
    delete worker;

    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n');
    EXPECT_EQ(text.count(QStringLiteral(".addSubmenu(")), Levels);
    // A floor, not an exact size: at 20 bytes a level the file must exceed 200,000 bytes, which
    // shows that saving did not stop part of the way down.
    EXPECT_GT(saved, Levels * 20);
    EXPECT_EQ(copied, TreeEditor::tvTreeView().Count());
}

// ---------------------------------------------------------------- header

TEST_F(MenuBuilder, HeaderOfANewProject) {
    AddMainMenu();
    const QStringList h = lines(header());
    EXPECT_EQ(h[0], "//----------DHTML Menu Created using Orvanta PRO ver 4.2-#632---------------");
    EXPECT_EQ(h[1], "var orvMenuName='menu';");
    EXPECT_EQ(h[2], "var orvLibraryBuild=632;");
    EXPECT_EQ(h[3], "var orvLibraryPath='/orvdata';");
    EXPECT_TRUE(h[5].startsWith("var orvSupported=(navigator.appName"));
    EXPECT_EQ(h[7], "if (orvSupported){");
    EXPECT_EQ(h[10], "var mpa=mpi.protocol+\"//\"+mpi.host;");
    // Without the C++ escapes the line searches for /\\/ and replaces "\\", a single backslash in
    // the browser. JavaScript's replace with a string changes only the first match, hence the
    // loop.
    EXPECT_EQ(h[13], "while (mpi.search(/\\\\/)>-1) mpi=mpi.replace(\"\\\\\",\"/\");");
    EXPECT_EQ(h[17], "while (mpi.search(/\\/\\.\\//)>-1) {mpi=mpi.replace(\"/./\",\"/\");}");
    // The library tag is written only while the page is still loading, because document.write on a
    // finished page replaces its content. The slash in the closing tag is escaped so that the HTML
    // parser does not end the surrounding script there.
    EXPECT_EQ(h[21], "if (document.readyState==\"loading\" && !(orvCs && (orvCs.defer || orvCs.async))) "
                     "document.write(\"<SCRIPT SRC='\"+orvLib+\"'><\\/SCRIPT>\");");
    EXPECT_EQ(h[23], "var n=null;");
    EXPECT_EQ(h[24], "orvzindex=1000;");
    EXPECT_EQ(h[25], "}");
    EXPECT_EQ(h[26], "");  // the header ends with a line break

    // The browser tests compose their menu files with this very loader.
    QFile fixture(TestSupport::FixturePath("menus/loader.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // The placeholders take the same name and paths that header() passes. Trimming drops the
    // file's final line break, which the joined lines below don't have.
    const QString loader = QString::fromLatin1(fixture.readAll())
                               .replace("{NAME}", "menu")
                               .replace("{LIB}", "/orvdata")
                               .replace("{IMG}", "/orvdata")
                               .trimmed();
    // Indexes 1 to 25 leave out the banner line and the empty entry after the last line break. A
    // change to the loader therefore has to be made in the fixture as well.
    EXPECT_EQ(h.mid(1, 25).join('\n'), loader);
}

TEST_F(MenuBuilder, HeaderLines) {
    auto menu = AddMainMenu();
    // The path is written into a one-line script comment. Its line break must be dropped, or
    // "alert(1)" would stand on a line of its own and run as a statement.
    Constants::ProjectFolder = "/web/a\r\nalert(1)";
    Constants::ProjectFileName = "m.orv";
    Constants::AdvancedScript = "var custom=1;";
    // The index picks the browser the offset is for: 3 is written as orvOperaOffsetX and 6 as
    // orvKonOffsetY. The six expected lines follow one another directly, so the untouched offsets
    // write nothing between them.
    CurrentProject().Settings.OffsetX[3] = -5;
    CurrentProject().Settings.OffsetY[6] = 7;
    Constants::ProjectRTL = 1;
    // The value is converted on its way out: 1 here becomes orvzindex=2, while the new project
    // above gives 1000.
    menu->ZIndex = 1;
    menu->MenuElementRel = 1;
    Constants::RelativeCorner = 2;
    QStringList h = lines(header());
    EXPECT_EQ(h.mid(1, 6), (QStringList{"///web/aalert(1)/m.orv", "var custom=1;", "orvOperaOffsetX=-5;", "orvKonOffsetY=7;",
                                         "orvRTLSupport=1;", "orvRelativeCorner=2;"}));
    EXPECT_TRUE(h.contains("orvzindex=2;"));

    // Corner 0 writes no line at all, even with MenuElementRel still set.
    Constants::RelativeCorner = 0;
    EXPECT_FALSE(header().contains("orvRelativeCorner"));
    // The leading dot of a relative folder is dropped, so "./img" is written as "/img".
    EXPECT_TRUE(GenerateMenuHeader(CurrentProject(), "menu", "./orvdata", "./img").contains(
        "var orvLibraryPath='/orvdata';\r\nvar orvImagesPath='/img';"));
    EXPECT_TRUE(GenerateMenuHeader(CurrentProject(), "it's", "/orvdata", "/orvdata").contains("var orvMenuName='it\\'s';"));
}

TEST_F(MenuBuilder, OverrideFilesFromTheProgramFolder) {
    AddMainMenu();
    QTemporaryDir program;
    Constants::SetProgramFolderOverride(program.path());
    QFile auc(program.path() + "/auc");
    ASSERT_TRUE(auc.open(QIODevice::WriteOnly));
    auc.write("var orvSupported=1;\r\n// supported");
    // Closing flushes the text to disk before the generator reads the file.
    auc.close();
    const QStringList h = lines(header());
    // Both lines of the auc file stand where the generated orvSupported line would be, and the
    // redirect that depends on that variable follows them.
    EXPECT_EQ(h[5], "var orvSupported=1;");
    EXPECT_EQ(h[6], "// supported");
    EXPECT_EQ(h[7], "if (typeof orvAltUrl!='undefined' && orvAltUrl!='' && !orvSupported) window.location.replace(orvAltUrl);");
    EXPECT_TRUE(h[9].startsWith("var nua=navigator.userAgent"));
}

// ---------------------------------------------------------------- sections

TEST_F(MenuBuilder, SectionsOfAPreview) {
    // With the header hidden, the container gets style 0 and the item's first state style 1; its
    // second and third states look alike and share style 2. These are the 1,2,2 that open the
    // item's statement below.
    AddMainMenu()->HeaderShow = 0;
    AddItem("M0", "I1");
    const QString text = build(ModePreview);
    const QStringList b = body(text);
    EXPECT_EQ(b.mid(0, 9), (QStringList{"", "var orvSubmenusFrame='';", "var orvSubmenusFrameOffset;", "var orvOptimize=0;",
                                        "var orvUseTrs=0;", "var orvSepr=[\"0\",\"\",\"\",\"\"];", "var orvprp=' ';",
                                        "function orvBuildMenu(){", "if (orvSupported){"}));
    // The closing "n","n","n","I1" belongs to the preview form and ends with the item's key. The
    // two braces close the orvSupported test and orvBuildMenu.
    EXPECT_TRUE(text.endsWith("\r\nit=s0.addItem(1,2,2,\"  Item  \",n,n,\"\",\"\",n,n,n,n,n,0,0,2,0,\"n\",\"n\",\"n\",\"I1\");"
                              "\r\ns0.pm.buildMenu();\r\n}}"))
        << text;
    EXPECT_FALSE(text.contains("orvImagesColl"));
}

TEST_F(MenuBuilder, SectionsOfACompile) {
    AddMainMenu();
    AddItem("M0", "I1");
    auto group = AddGroup("I1", "S2", "gr1");
    AddItem("S2", "I3");
    Constants::SubmenusFrameName = "content";
    // Only the preview below writes this folder, as orvprp. The backslashes are doubled for the
    // script literal and the apostrophe becomes &#39; instead of being escaped with a backslash.
    Constants::CompiledMenuFolder = "C:\\site\\it's";
    Constants::IsCompiling = true;
    QStringList b = body(build(ModeCompile));
    EXPECT_EQ(b.mid(1, 5), (QStringList{"var orvSubmenusFrame='content';", "var orvSubmenusFrameOffset;",
                                        "var orvOptimize=0;", "var orvUseTrs=0;", "var orvSepr=[\"0\",\"\",\"\",\"\"];"}));
    // A compiled menu has no orvprp line, so the function follows the separator table directly.
    EXPECT_EQ(b[6], "function orvBuildMenu(){");

    Constants::ComboFix = 1;
    Constants::FrontPageSupport = 1;
    Constants::IgnoreThirdState = 1;
    group->AppearsHow("3,0");
    // In the preview the frame name comes out empty although SubmenusFrameName is still "content".
    Constants::IsCompiling = false;
    b = body(build(ModePreview));
    EXPECT_EQ(b.mid(1, 8), (QStringList{"var orvSubmenusFrame='';", "var orvSubmenusFrameOffset;", "var orvOptimize=1;",
                                        "var orvComboFix=1;", "var orvUseTrs=1;", "document.write('</table>');",
                                        "var orvSepr=[\"0\",\"\",\"\",\"\"];", "var orvprp='C:\\\\site\\\\it&#39;s';"}));
}

TEST_F(MenuBuilder, ItemStylePreviewShowsTheMenuAndItsSecondItem) {
    TreeEditor::CreateDefaultMenu();
    ASSERT_EQ(Constants::StylePreviewColl.Count(), 4);
    const QString text = build(ModeItemStylePreview);
    // The table still holds four statements; the choice of what to show is made when the text is
    // put together from it.
    EXPECT_EQ(InitCodeTable().size(), 4);
    EXPECT_TRUE(text.contains(InitCodeTable()[0]));
    EXPECT_FALSE(text.contains("\"Item1\""));
    EXPECT_TRUE(text.contains("\"  Item2  \""));
    EXPECT_FALSE(text.contains("\"Item3\""));
    EXPECT_TRUE(build(ModeGroupStylePreview).contains("\"  Item3  \""));
}

// ---------------------------------------------------------------- style table

TEST_F(MenuBuilder, StyleTableOrderAndSharing) {
    auto menu = AddMainMenu();
    menu->FooterShow = 1;
    auto a = AddItem("M0", "I1");
    auto b = AddItem("M0", "I2");
    build(ModePreview);
    // Header and footer share their looks, so do the two items.
    EXPECT_EQ(StyleTable().size(), 5);
    // An ID is an index into StyleTable, kept as text. Numbers are given in the order header,
    // container, items: the header's first state is 0 and its other two share 1, the footer reuses
    // 0, the container is 2, and the items use 3 for the first state and 4 for the others.
    EXPECT_EQ((QStringList{menu->HeaderItem().ItemStyleID1, menu->HeaderItem().ItemStyleID2,
                           menu->HeaderItem().ItemStyleID3, menu->FooterItem().ItemStyleID1, menu->ContainerStyleID,
                           a->ItemStyleID1, a->ItemStyleID2, b->ItemStyleID3}),
              (QStringList{"0", "1", "1", "0", "2", "3", "4", "4"}));

    // The third state is not asked for when the menu ignores it.
    Constants::IgnoreThirdState = 1;
    // The "x" is a marker that numbering the third state would overwrite. The new colour would
    // also add a sixth style if that state were looked at.
    a->ItemStyleID3 = "x";
    a->FontColor3 = "#123456";
    build(ModePreview);
    EXPECT_EQ(a->ItemStyleID3, "x");
    EXPECT_EQ(StyleTable().size(), 5);
}

// Items that look alike share a call that is made once; a change to any part
// of an item's look between two builds gives it its own call again, also a
// text changed in place.
TEST_F(MenuBuilder, StyleCallFollowsEachChangeBetweenBuilds) {
    using Change = std::function<void(ItemObj&)>;
    // Each change touches something that goes into the style call of the first state, cursor and
    // link included. The link change switches between "n" and a page, so it makes a difference
    // whichever of them the item starts with.
    const std::pair<const char*, Change> changes[] = {
        {"alignment", [](ItemObj& i) { i.ItemAlignment1 = 2; }},
        {"font colour", [](ItemObj& i) { i.FontColor1 = "#010203"; }},
        {"font colour in place", [](ItemObj& i) { i.FontColor1[1] = u'9'; }},
        {"background", [](ItemObj& i) { i.BGColor1 = "#0A0B0C"; }},
        {"font size", [](ItemObj& i) { i.FontSize1 = "17px"; }},
        {"font family", [](ItemObj& i) { i.FontFamily1 = "serif"; }},
        {"border style", [](ItemObj& i) { i.BorderStyle1 = "dotted"; }},
        {"border width", [](ItemObj& i) { i.BorderWidth1 = 3; }},
        {"border colour", [](ItemObj& i) { i.BorderColor1 = "#ABCDEF"; }},
        {"padding", [](ItemObj& i) { i.ItemPadding1 = "5,6"; }},
        {"cursor", [](ItemObj& i) { i.ItemCursor = 3; }},
        {"link", [](ItemObj& i) { i.URL = i.URL == "n" ? QStringLiteral("a.html") : QStringLiteral("n"); }},
    };
    for (const auto& [what, change] : changes) {
        // Every change starts from a fresh project, so no earlier one can be the cause of a
        // difference.
        ResetProject();
        AddMainMenu()->HeaderShow = 0;
        auto a = AddItem("M0", "I1");
        auto b = AddItem("M0", "I2");
        // A colour of b's own, so that a change in place has a text to change.
        a->FontColor1 = QStringLiteral("#112233");
        // A plain assignment would share one buffer between the two strings, and writing a
        // character would first make a copy. With its own buffer, "#112233" turns into "#912233"
        // at the same address and length, so comparing only those would miss the change.
        b->FontColor1 = QString(a->FontColor1.constData(), a->FontColor1.size());
        build(ModePreview);
        ASSERT_EQ(a->ItemStyleID1, b->ItemStyleID1) << what;
        change(*b);
        build(ModePreview);
        EXPECT_NE(a->ItemStyleID1, b->ItemStyleID1) << what;
        // The range check comes before the lookup. The entry is then compared with a freshly made
        // style call, because a new number alone could still point to outdated text.
        const qsizetype id = b->ItemStyleID1.toLongLong();
        ASSERT_LT(id, StyleTable().size()) << what;
        EXPECT_EQ(StyleTable()[id], ItemScript(*b, CurrentProject()).ItemStyleString1()) << what;
        EXPECT_EQ(StyleTable()[a->ItemStyleID1.toLongLong()], ItemScript(*a, CurrentProject()).ItemStyleString1()) << what;
    }
}

TEST_F(MenuBuilder, MovableMenuHeaderUsesTheMoveCursor) {
    auto menu = AddMainMenu();
    // Making the menu movable sets the header's cursor to 7, which the style call writes as 4. The
    // record must keep its 7 after the build. Another cursor, such as 3, is written as it is. The
    // header is numbered first, so its call is entry 0.
    menu->Movable(1);
    ASSERT_EQ(menu->HeaderItem().ItemCursor, 7);
    build(ModePreview);
    EXPECT_TRUE(StyleTable()[0].endsWith(",4);")) << StyleTable()[0];
    EXPECT_EQ(menu->HeaderItem().ItemCursor, 7);

    menu->HeaderItem().ItemCursor = 3;
    build(ModePreview);
    EXPECT_TRUE(StyleTable()[0].endsWith(",3);"));
}

// A build numbers the styles and makes the statements in one walk where the
// tree allows it; its tables are those of the passes run one by one, whatever
// the tree's shape.
TEST_F(MenuBuilder, BuildTablesAreThoseOfThePassesOneByOne) {
    // The items that set a colour use a different one each, so they get styles of their own. With
    // shared styles, a wrong numbering order could go unnoticed.
    const std::pair<const char*, std::function<void()>> shapes[] = {
        {"a later item's look before the submenu's",
         [] {
             auto menu = AddMainMenu();
             menu->Movable(1);
             AddItem("M0", "I1")->FontColor1 = "#000001";
             AddGroup("I1", "S2", "gr1")->FooterShow = 1;
             AddItem("S2", "I3")->FontColor1 = "#000003";
             AddItem("M0", "I4")->FontColor1 = "#000004";
         }},
        {"a group right under a group",
         [] {
             AddMainMenu();
             AddItem("M0", "I1");
             AddGroup("I1", "S2", "gr1");
             AddGroup("S2", "S3", "gr2");
             AddItem("S3", "I4")->FontColor1 = "#000004";
             AddItem("S2", "I5")->FontColor1 = "#000005";
         }},
        {"an item with two submenus",
         [] {
             AddMainMenu();
             AddItem("M0", "I1");
             AddGroup("I1", "S2", "gr1");
             AddItem("S2", "I3")->FontColor1 = "#000003";
             AddGroup("I1", "S4", "gr2");
             AddItem("S4", "I5")->FontColor1 = "#000005";
         }},
        {"a header item shared with the movable main menu",
         [] {
             auto menu = AddMainMenu();
             menu->Movable(1);
             AddItem("M0", "I1");
             auto group = AddGroup("I1", "S2", "gr1");
             group->HeaderShow = 1;
             // Both menus now point to one and the same header record, so the style IDs written
             // for one are also those of the other, although only the main menu is movable.
             group->HeaderItem(menu->HeaderItemPtr());
             AddItem("S2", "I3");
         }},
    };
    for (const auto& [what, make] : shapes) {
        ResetProject();
        make();
        Constants::IsCompiling = true;
        QStringList failures;
        build(ModeCompile, true, &failures);
        // Copies are needed because the separate passes below clear and refill the same tables.
        const QStringList styles = StyleTable(), statements = InitCodeTable();

        ClearTables();
        UseProjectTree(CurrentProject());
        MenuTreeNode* const first = TreeEditor::tvTreeView().First();
        // The order matters: images and styles are numbered first, since the statements made last
        // carry those numbers.
        CollectMenuImages(first, rootFolder + "/orvdata", true);
        AssignStyleIDs(first, true);
        qint16 level = 0;
        AppendInitStrings(first, level, true);
        EXPECT_EQ(StyleTable(), styles) << what;
        EXPECT_EQ(InitCodeTable(), statements) << what;
    }
}

TEST_F(MenuBuilder, WithoutSubmenusOnlyTheMainMenuIsNumbered) {
    AddMainMenu()->HeaderShow = 0;
    AddItem("M0", "I1");
    auto group = AddGroup("I1", "S2", "gr1");
    auto inner = AddItem("S2", "I3");
    // The marker shows whether the numbering reached the submenu's item. Without submenus it
    // stays, and the table holds just the main menu and I1; a full build replaces it.
    inner->ItemStyleID1 = "old";
    build(ModeCompile, false);
    EXPECT_EQ(inner->ItemStyleID1, "old");
    EXPECT_EQ(InitCodeTable().size(), 2);
    build(ModeCompile, true);
    EXPECT_NE(inner->ItemStyleID1, "old");
}

// ---------------------------------------------------------------- image table

TEST_F(MenuBuilder, ImageTableAndNumbers) {
    const QString arrow = image("arrow.gif", 12, 10);
    AddMainMenu()->HeaderShow = 0;
    auto always = AddItem("M0", "I1");
    auto whenExists = AddItem("M0", "I2");
    auto opener = AddItem("M0", "I3");
    AddGroup("I3", "S4", "gr1");
    AddItem("S4", "I5");
    // The three items name the same file without a size, so they share one table entry with the
    // file's own 12 by 10.
    always->HasSubmenuImageNew1("arrow.gif, Always");
    whenExists->HasSubmenuImageNew1("arrow.gif, When Submenu Exists");
    opener->HasSubmenuImageNew1("arrow.gif, When Submenu Exists");
    const QString text = build(ModePreview);
    EXPECT_TRUE(text.contains("\r\norvImagesColl=[\"arrow.gif\",12,10];\r\n")) << text;
    EXPECT_EQ(ImageTable().size(), 1);
    // The arrow is numbered where it is asked "Always" or the item opens a submenu.
    auto arrowArgument = [](const QString& s) { return Arguments(s)[13]; };
    qint16 zero = 0;
    EXPECT_EQ(arrowArgument(ItemScript(*always, CurrentProject()).JavascriptInitString(zero)), "0");
    // Having an arrow set is enough for the form with images, even though this item opens no
    // submenu and its arrow argument is therefore "n".
    EXPECT_TRUE(ItemScript(*whenExists, CurrentProject()).JavascriptInitString(zero).startsWith("it=s0.addItemWithImages("));
    EXPECT_EQ(arrowArgument(ItemScript(*whenExists, CurrentProject()).JavascriptInitString(zero)), "n");
    EXPECT_EQ(arrowArgument(ItemScript(*opener, CurrentProject()).JavascriptInitString(zero)), "0");
    // The image is copied into the images folder.
    EXPECT_TRUE(QFileInfo::exists(rootFolder + "/orvdata/arrow.gif"));
}

TEST_F(MenuBuilder, ImagesThatAreMissingOrNoImages) {
    image("arrow.gif", 12, 10);
    const QString fake = root.path() + "/src/fake.gif";
    {
        // The inner scope closes the file, so its bytes are on disk before the build tries to read
        // it as an image.
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    Constants::ProjectImages.Add(fake, false);
    AddMainMenu()->HeaderShow = 0;
    auto a = AddItem("M0", "I1");
    a->LeftImage1("fake.gif");
    a->LeftImage2("arrow.gif, 30, 20");  // a size of its own makes an entry of its own
    a->RightImage1("arrow.gif");
    a->LeftImage3("gone.gif");           // not in the project's image list
    QStringList failures;
    GenerateMenuCode(CurrentProject(), ModeCompile, rootFolder, "/orvdata", "/orvdata", "menu", true, false, &failures);
    // Left images are entered before right ones, so the 30 by 20 arrow is number 0 and the plain
    // one number 1. The two failing images take no number, and their arguments become "n".
    EXPECT_EQ(ImageTable(), (QStringList{"\"arrow.gif\",30,20", "\"arrow.gif\",12,10"}));
    EXPECT_FALSE(QFileInfo::exists(rootFolder + "/orvdata/fake.gif"));
    EXPECT_TRUE(failures.join('\n').contains("not an image")) << failures.join('\n');
    EXPECT_TRUE(failures.join('\n').contains("gone.gif")) << failures.join('\n');
    qint16 zero = 0;
    const QStringList args = Arguments(ItemScript(*a, CurrentProject()).JavascriptInitString(zero));
    // Left images of states 1-3, then right images of states 1-3.
    EXPECT_EQ(args.mid(args.size() - 10, 6), (QStringList{"n", "0", "n", "1", "n", "n"}));
}

// ---------------------------------------------------------------- separator table

TEST_F(MenuBuilder, SeparatorsFollowTheOrderOfAdding) {
    AddMainMenu();
    auto first = AddItem("M0", "I1");
    // Shown before I1, but added after it.
    auto second = std::make_shared<ItemObj>();
    Constants::ElementColl.Add(second, "I2");
    // Puts I2 in front of I1 in the tree, so the order shown is I2, I1 while the order of adding
    // is I1, I2.
    TreeEditor::tvTreeView().Add("I1", TreeRelation::tvwPrevious, "I2", "Item");
    auto third = AddItem("M0", "I3");
    auto none = AddItem("M0", "I4");
    // Entry 0 stands for no separator, and each entry takes four strings in the table. I1 gets 1,
    // I2 gets 2, and I3 has the same settings as I1 and shares 1. Numbering by the order shown
    // would give I2 the 1.
    first->Separator("Yes, 2, #FF0000, #000000, 3");
    second->Separator("Yes, 1, #00FF00, #000000, 3");
    third->Separator("Yes, 2, #FF0000, #000000, 3");
    none->Separator("Yes, 5, #0000FF, #000000, 3");
    // Switching the separator off gives number 0, and the settings made just before leave no entry
    // in the table.
    none->Separator("No");
    const QString text = build(ModePreview);
    EXPECT_TRUE(text.contains(
        "\r\nvar orvSepr=[\"0\",\"\",\"\",\"\",\"2\",\"#FF0000\",\"#000000\",\"3\",\"1\",\"#00FF00\",\"#000000\",\"3\"];\r\n"))
        << text;
    EXPECT_EQ((QList<qint16>{first->SepNo, second->SepNo, third->SepNo, none->SepNo}), (QList<qint16>{1, 2, 1, 0}));
}

// ---------------------------------------------------------------- object code

TEST_F(MenuBuilder, ObjectOrder) {
    auto menu = AddMainMenu();
    menu->FooterShow = 1;
    AddItem("M0", "I1", "A");
    auto group = AddGroup("I1", "S2", "gr1");
    group->FooterShow = 1;
    AddItem("S2", "I3", "C");
    AddItem("M0", "I4", "B");
    Constants::IsCompiling = true;
    build(ModeCompile);
    QStringList starts;
    // Cuts each statement at its first bracket, leaving the call. A submenu and its footer follow
    // the item that opens it, before the main menu's next item; the main menu's footer comes last.
    // Headers have no entry of their own, because they are part of their menu's entry.
    for (const QString& e : InitCodeTable()) starts << e.left(e.indexOf(u'('));
    EXPECT_EQ(starts, (QStringList{"var s0=orvCreateMenu", "it=s0.addItem", "var s1=it.addSubmenu", "it=s1.addItem",
                                   "it=s1.addItem", "it=s0.addItem", "it=s0.addItem"}));
    EXPECT_TRUE(InitCodeTable()[3].contains("\"  C  \""));
    EXPECT_TRUE(InitCodeTable()[4].contains("\"  Footer  \"")) << InitCodeTable()[4];
    EXPECT_TRUE(InitCodeTable()[5].contains("\"  B  \""));

    // Previews ask for the preview forms; footers keep the compiled one.
    Constants::IsCompiling = false;
    build(ModePreview);
    EXPECT_TRUE(InitCodeTable()[1].endsWith(",\"I1\");"));
    EXPECT_FALSE(InitCodeTable()[6].contains("\"n\",\"n\",\"n\""));

    // A shown footer with nothing in it adds nothing until a state has a style image.
    group->FooterText("");
    build(ModePreview);
    EXPECT_EQ(InitCodeTable().size(), 6);
    // The setting alone brings the footer back, from 6 statements to 7: bg.gif was never added to
    // the project's images, and the image is set for the second state only.
    group->FooterItem().StyleImageNew2("bg.gif, Left of Text");
    build(ModePreview);
    EXPECT_EQ(InitCodeTable().size(), 7);
}

TEST_F(MenuBuilder, AFailingRecordIsReportedAndTheBuildGoesOn) {
    AddMainMenu();
    AddItem("M0", "I1", "A");
    // Adds a tree node without an element record, placed between two good items so that the text
    // shows the build carrying on after it.
    TreeEditor::tvTreeView().Add("M0", TreeRelation::tvwChild, "I2", "no record");
    AddItem("M0", "I3", "B");
    QStringList failures;
    const QString text = GenerateMenuCode(CurrentProject(), ModePreview, rootFolder, "/orvdata", "/orvdata", "menu", true, true, &failures);
    EXPECT_TRUE(text.endsWith("s0.pm.buildMenu();\r\n}}"));
    EXPECT_TRUE(text.contains("\"  A  \"") && text.contains("\"  B  \""));
    EXPECT_FALSE(failures.isEmpty());
    EXPECT_TRUE(failures.join('\n').contains("I2")) << failures.join('\n');
}

// ---------------------------------------------------------------- cross-frame submenus file

TEST_F(MenuBuilder, SubmenusFileBlocks) {
    auto menu = AddMainMenu();
    menu->HeaderShow = 0;
    AddItem("M0", "I1", "A");
    AddGroup("I1", "S2", "gr1");
    AddItem("S2", "I3", "A1");
    AddItem("M0", "I4", "B");
    AddItem("M0", "I5", "C");
    AddGroup("I5", "S6", "gr2");
    AddItem("S6", "I7", "C1");
    Constants::SubmenusFrameName = "content";
    Constants::SubmenusFrameOffset = 12;
    Constants::IsCompiling = true;
    const QString main = build(ModeCompile, false);
    EXPECT_FALSE(main.contains("A1"));
    QString text = GenerateSubmenusCode(CurrentProject(), rootFolder, "menu_sub", "/orvdata", "/orvdata");
    const QStringList b = body(text);
    // The frame name is empty in this file although it is set, while the offset is kept. The
    // variables are numbered by the opening item's place in the main menu: I1 is first and I5
    // third, and I4 opens nothing, so there is no 2.
    EXPECT_EQ(b.mid(0, 7), (QStringList{"", "var orvSubmenusFrame='';", "var orvSubmenusFrameOffset=12;",
                                        "var orvOptimize=0;", "var orvUseTrs=0;", "var orvSepr=[\"0\",\"\",\"\",\"\"];",
                                        "var orvmenu_sub_1,orvmenu_sub_3;"}));
    EXPECT_EQ(b[7], "function orvBuildMenu(){if(orvSupported){");
    EXPECT_EQ(b[8], "orvMenuName='menu_sub_1';");
    EXPECT_TRUE(b[9].startsWith("orvCreateCSS("));
    // Each block builds its menu in s0 again, so the group has to be kept under its own name
    // before the next block reuses the variable.
    const qsizetype own = b.indexOf("orvmenu_sub_1=s0;");
    ASSERT_GT(own, 0);
    // The group's own statement with its header's, then the name, then its items.
    EXPECT_TRUE(b[own - 2].startsWith("var s0=orvCreateMenu(1,"));
    EXPECT_TRUE(b[own - 1].startsWith("it=s0.addItem("));
    EXPECT_TRUE(b[own + 1].startsWith("it=s0.addItem("));
    EXPECT_TRUE(text.contains("\r\ns0.pm.buildMenu();\r\norvMenuName='menu_sub_3';")) << text;
    EXPECT_TRUE(text.endsWith("\r\ns0.pm.buildMenu();}}"));
    EXPECT_TRUE(text.contains("var orvMenuName='menu_sub';"));

    // A shown header counts as the first item, which moves the numbers from 1 and 3 to 2 and 4.
    menu->HeaderShow = 1;
    text = GenerateSubmenusCode(CurrentProject(), rootFolder, "menu_sub", "/orvdata", "/orvdata");
    EXPECT_TRUE(text.contains("\r\nvar orvmenu_sub_2,orvmenu_sub_4;\r\n"));

    // Unlike the menu's own preview, this file leaves orvOptimize and orvUseTrs at 0 and closes
    // the table after the function, at the very end.
    Constants::ComboFix = 1;
    Constants::FrontPageSupport = 1;
    text = GenerateSubmenusCode(CurrentProject(), rootFolder, "menu_sub", "/orvdata", "/orvdata");
    EXPECT_TRUE(text.contains("\r\nvar orvOptimize=0;\r\nvar orvComboFix=1\r\nvar orvUseTrs=0;\r\n"));
    EXPECT_TRUE(text.endsWith("}}\r\nif (document.layers) document.write('</table>');"));
}

TEST_F(MenuBuilder, SubmenusFileOfAMenuWithoutSubmenusIsEmpty) {
    AddMainMenu();
    AddItem("M0", "I1");
    // Not even the header is written when there is no submenu to build.
    EXPECT_EQ(GenerateSubmenusCode(CurrentProject(), rootFolder, "menu_sub", "/orvdata", "/orvdata"), QString());
}
