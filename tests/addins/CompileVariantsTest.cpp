// The server-side and Actinic compiles with a fake add-in component in a
// program folder of the test's own.
#include "AddInsFixture.h"
#include "compiler/AddInComponents.h"
#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "compiler/DynamicMenus.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/GalleryState.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
// An unreadable or absent file gives an empty array, the same as an empty file, so comparing the
// result with expected bytes simply fails when nothing was written.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// True only if the file opened and took every byte. The QFile closes on return, so the code under
// test finds the complete file.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

// The tests and the fake add-in talk through properties of the application object. A test puts in
// the script body, the library bytes and the flags, and the component leaves the list of the calls
// it received.
class CompileVariantsTest : public AddInsTest {
protected:
    void SetUp() override {
        AddInsTest::SetUp();
        // The compile looks for its add-ins and data files in the program folder, so the override
        // must stand before a test compiles anything.
        Constants::SetProgramFolderOverride(program.path());
        // Only these two files are copied, so no add-in is present until Install puts one there. A
        // test can also damage its own orvlib.dat without touching the shared one.
        for (const char* file : {"orvlib.dat", "dot.gif"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_PROGRAM_DIR "/") + QLatin1String(file),
                                    program.path() + u'/' + QLatin1String(file)));
        MainMenu(0);
        // The tree node has the same key as the element MainMenu puts into ElementColl. Tests hang
        // further items below "M0" by that key.
        TreeEditor::tvTreeView().Add(nullptr, TreeRelation::tvwLast, QStringLiteral("M0"), QStringLiteral("Main"));
        Constants::SiteRootFolder = site + u'/';
        Constants::CompiledMenuName = QStringLiteral("Menu");
        // These settings are global and outlive a test. Setting them here lets a test turn on
        // FrontPageSupport or ComboFix without having to put it back.
        Constants::IgnoreThirdState = 1;
        Constants::FrontPageSupport = 0;
        Constants::ComboFix = 0;
        // The application object also lives through all the tests, so the calls and the library of
        // an earlier one are wiped here.
        qApp->setProperty("fakeAddInCalls", QStringList());
        qApp->setProperty("fakeAddInBody", QStringLiteral("BODY();"));
        qApp->setProperty("fakeAddInLibrary", QByteArray());
        qApp->setProperty("fakeAddInLibraryFlag", 0);
        qApp->setProperty("fakeAddInActinicLibrary", QByteArray());
        qApp->setProperty("fakeAddInActinicLibraryFlag", 0);
    }
    void TearDown() override {
        // The folder behind the override is deleted together with the fixture, so the path goes
        // back to the shared program folder first.
        Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
        AddInsTest::TearDown();
    }
    // Copies one prepared build of an add-in to its place below the program folder. The source has
    // the same file name as the target, so the build cases differ only by folder. QFile::copy does
    // not overwrite, so a place can be filled once per test. A failed assertion leaves this
    // helper, not the calling test.
    void Install(const char* buildCase, const char* place) {
        const QString target = program.path() + QLatin1String(place);
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(TestSupport::ProgramDir() + QStringLiteral("/tests/fakeaddins/") +
                                    QLatin1String(buildCase) + u'/' + QFileInfo(target).fileName(),
                                target));
    }
    QStringList Calls() const { return qApp->property("fakeAddInCalls").toStringList(); }
    // The lines after the header's empty line.
    static QStringList Tail(const QByteArray& file) {
        const QString text = QString::fromUtf8(file);
        // The first empty line ends the header, and the 4 skips its two line ends. For
        // "h\r\n\r\na\r\nb\r\n" the position is 1, the text from 5 on is split, and the result is
        // "a", "b" and "". That last empty entry shows that the file ends with a line break.
        // Without an empty line the list is empty.
        const int at = static_cast<int>(text.indexOf(QStringLiteral("\r\n\r\n")));
        return at < 0 ? QStringList() : text.mid(at + 4).split(QStringLiteral("\r\n"));
    }
    QTemporaryDir program;
};

TEST_F(CompileVariantsTest, MissingOrWrongAddInStopsBeforeAnyQuestionOrWrite) {
    // The empty name installs nothing and has to come first, because the second pass leaves a file
    // in the add-in's place.
    for (const char* buildCase : {"", "ss_wrong_iid"}) {
        if (*buildCase) Install(buildCase, AddIns::ServerSideMenusPath);
        // The recorded boxes add up over both passes, so each pass counts from where it began.
        const qsizetype before = boxes.Requests().size();
        qint16 content = 0;
        DynamicMenus::CompileServerSideMenu(content);
        ASSERT_EQ(boxes.Requests().size() - before, 1);
        const auto& box = boxes.Requests().back();
        EXPECT_EQ(box.Title, QStringLiteral("Corrupted or missing installation of Add-in"));
        EXPECT_EQ(box.Prompt, QStringLiteral("The installation of Server-Side Menus Add-in is missing or corrupted."
                                             "\r\nPlease install Add-in and try again."));
        EXPECT_EQ(box.Style, 16);
        // Not even the library folder may have been made, since the add-in is checked before the
        // site is touched.
        EXPECT_TRUE(QDir(site).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        EXPECT_TRUE(shown.isEmpty());
    }
}

TEST_F(CompileVariantsTest, ServerSideMenuFileAndLibrary) {
    Install("ss_123", AddIns::ServerSideMenusPath);
    // The pattern runs through all 256 byte values, as 7 is odd and the product wraps: i = 37
    // gives 259, stored as 3. It includes zero bytes and line-break characters, so a copy that
    // stopped at a null or converted line ends would differ.
    QByteArray library(40000, '\0');
    for (int i = 0; i < library.size(); ++i) library[i] = char(i * 7);
    qApp->setProperty("fakeAddInLibrary", library);
    qApp->setProperty("fakeAddInLibraryFlag", 1);
    // An empty library path and "orvdata" must lead to the same folder.
    for (const char* lp : {"", "orvdata"}) {
        Constants::LibraryPathURL = QLatin1String(lp);
        // With both files gone, the second pass has to write the library anew and has no existing
        // menu file to ask about.
        QFile::remove(site + QStringLiteral("/orvdata/orvserversidemenu.js"));
        QFile::remove(site + QStringLiteral("/Menu.js"));
        qApp->setProperty("fakeAddInCalls", QStringList());
        qint16 content = 2;
        DynamicMenus::CompileServerSideMenu(content);
        // The order is part of the contract: the elements and styles are handed over before the
        // script is built. The content value arrives as the menu option, and the name "Menu"
        // arrives in lower case.
        EXPECT_EQ(Calls(), (QStringList{"PrepareCompile", "SetMenuElements", "SetMenuStyles", "GetLibraryFile",
                                        "SetMenuOption:2", "SetMenuName:menu", "BuildMenuScript"}));
        EXPECT_EQ(ReadAll(site + QStringLiteral("/orvdata/orvserversidemenu.js")), library) << lp;
    }
    const QByteArray file = ReadAll(site + QStringLiteral("/Menu.js"));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.startsWith("//----------DHTML Server-Side Menu"));
    const QByteArray loader = DynamicMenus::LoaderLine(QStringLiteral("orvserversidemenu.js")).toLatin1();
    EXPECT_EQ(loader, QByteArray("document.write(\"<SCRIPT SRC='\"+orvMenuPath+orvLibraryPath+"
                                 "\"/orvserversidemenu.js'><\\/SCRIPT>\");"));
    // Equal counts mean that each place where the menu script starts has the loader line directly
    // before it, so the library is requested before the code that needs it.
    EXPECT_EQ(file.count("var n=null;"), file.count(loader + "\r\nvar n=null;"));
    // BODY(); is what the fake add-in returned as its script. The compile wraps it in orvBuildMenu
    // and puts the settings in front of the function.
    EXPECT_EQ(Tail(file), (QStringList{"var orvSubmenusFrame='';", "var orvSubmenusFrameOffset;", "var orvOptimize=1;",
                                       "function orvBuildMenu(){", "BODY();", "}", ""}));
    EXPECT_EQ(shown, (QStringList{"frmCompileCompleted", "frmCompileCompleted"}));

    // FrontPage support adds its line; a zero flag keeps the older library.
    Constants::FrontPageSupport = 1;
    // The bytes on offer change while the flag says not to write them, so the last check can tell
    // the old library from the new one.
    qApp->setProperty("fakeAddInLibrary", QByteArray("new"));
    qApp->setProperty("fakeAddInLibraryFlag", 0);
    // Menu.js is still there from the loop, so this compile asks whether to replace it and takes
    // the queued answer.
    boxes.QueueAnswer(APIsConstants::vbYes);
    qint16 content = 0;
    DynamicMenus::CompileServerSideMenu(content);
    // Index 3 follows the three variable lines, the place where the function began without
    // FrontPage support.
    EXPECT_EQ(Tail(ReadAll(site + QStringLiteral("/Menu.js")))[3], QStringLiteral("document.write('</table>');"));
    EXPECT_EQ(ReadAll(site + QStringLiteral("/orvdata/orvserversidemenu.js")), library);
}

TEST_F(CompileVariantsTest, QuestionsAnsweredNoWriteNothing) {
    Install("ss_123", AddIns::ServerSideMenusPath);
    // The old content shows whether the file was touched, which a mere check that it exists could
    // not.
    ASSERT_TRUE(WriteAll(site + QStringLiteral("/Menu.js"), "old"));
    boxes.QueueAnswer(APIsConstants::vbNo);
    qint16 content = 0;
    DynamicMenus::CompileServerSideMenu(content);
    ASSERT_EQ(boxes.Requests().size(), 1);
    // The site root is set with a trailing slash, but the prompt shows the cleaned path with a
    // single one.
    EXPECT_EQ(boxes.Requests()[0].Prompt, QDir::cleanPath(site) + QStringLiteral("/Menu.js already exists.\rDo you want to replace it?"));
    EXPECT_EQ(boxes.Requests()[0].Style, 308);
    EXPECT_EQ(ReadAll(site + QStringLiteral("/Menu.js")), QByteArray("old"));
    // The library would go into this folder, so its absence shows that the question comes before
    // any output, not just before the menu file.
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/orvdata")));

    // The second half uses a root that is not on the disk. Its box is the second in the list,
    // because the first question is still recorded.
    Constants::SiteRootFolder = site + QStringLiteral("/missing/");
    boxes.QueueAnswer(APIsConstants::vbNo);
    DynamicMenus::CompileServerSideMenu(content);
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(boxes.Requests()[1].Title, QStringLiteral("Site Root folder does not exist"));
    EXPECT_EQ(boxes.Requests()[1].Style, 307);
    // Answering no here leads to the properties window, where the root can be corrected, and the
    // folder is not created.
    EXPECT_EQ(shown, QStringList{"frmProperties"});
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/missing")));
}

TEST_F(CompileVariantsTest, UnsafeNameFromTheProjectIsRefused) {
    Install("ss_123", AddIns::ServerSideMenusPath);
    // The menu name becomes a file name below the site root, and this one would climb out of it
    // and land beside the site folder. Both places are checked below.
    Constants::CompiledMenuName = QStringLiteral("../evil");
    qint16 content = 0;
    DynamicMenus::CompileServerSideMenu(content);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_TRUE(boxes.Requests()[0].Prompt.contains(QStringLiteral("cannot be used as a file name")));
    EXPECT_FALSE(QFileInfo::exists(scratch.path() + QStringLiteral("/evil.js")));
    EXPECT_TRUE(QDir(site).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(CompileVariantsTest, ActinicMenuPutsEverythingIntoTheMenuFolder) {
    Install("act_123", AddIns::ActinicMenusPath);
    Constants::CompiledMenuName = QStringLiteral("nav");
    // Turned on so that the orvComboFix line appears among the settings of the file checked at the
    // end.
    Constants::ComboFix = 1;
    Constants::MenuSubfolder = QStringLiteral("shop");
    // Neither path may have an effect here. The script, both libraries and dot.gif all go straight
    // into the "shop" folder.
    Constants::LibraryPathURL = QStringLiteral("lib");
    Constants::ImagesPathURL = QStringLiteral("img");
    Constants::ActinicIncludeMenu = 1;
    qApp->setProperty("fakeAddInLibrary", QByteArray("ss"));
    qApp->setProperty("fakeAddInLibraryFlag", 1);
    // The text "menu_" stands in it three times, and the compile must turn each into the menu's
    // own prefix, "nav_".
    qApp->setProperty("fakeAddInActinicLibrary", QByteArray("var menu_a=1;menu_b(menu_);"));
    qApp->setProperty("fakeAddInActinicLibraryFlag", 1);
    DynamicMenus::CompileActinicMenu();
    const QString folder = site + QStringLiteral("/shop");
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/orvactinic.js")), QByteArray("var nav_a=1;nav_b(nav_);"));
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/orvserversidemenu.js")), QByteArray("ss"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/dot.gif")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/lib")));
    // This differs from the server-side sequence in three ways: a second library is fetched, the
    // tree is handed over after the name, and another build call ends it. The option is the value
    // of ActinicIncludeMenu.
    EXPECT_EQ(Calls(), (QStringList{"PrepareCompile", "SetMenuElements", "SetMenuStyles", "GetLibraryFile",
                                    "GetActinicLibraryFile", "SetMenuOption:1", "SetMenuName:nav", "SetMenuTree",
                                    "BuildActinicMenuScript"}));
    const QByteArray file = ReadAll(folder + QStringLiteral("/nav.js"));
    EXPECT_TRUE(file.startsWith("//----------DHTML Actinic Menu"));
    // The loader of orvactinic.js stands inside orvBuildMenu after the body, so it runs only when
    // the page calls the function.
    EXPECT_EQ(Tail(file), (QStringList{"var orvSubmenusFrame='';", "var orvSubmenusFrameOffset;", "var orvOptimize=1;",
                                       "var orvComboFix=1;", "function orvBuildMenu(){", "BODY();",
                                       DynamicMenus::LoaderLine(QStringLiteral("orvactinic.js")), "}", ""}));
}

TEST_F(CompileVariantsTest, ImagesAreCopiedOnceByExactNameAndOnlyWhenShown) {
    Install("ss_123", AddIns::ServerSideMenusPath);
    const QString pictures = scratch.path() + QStringLiteral("/pictures");
    QDir().mkpath(pictures);
    const QString logo = TestSupport::FixturePath(QStringLiteral("images/logo.gif"));
    for (const char* name : {"a.gif", "h.gif", "hidden.gif"})
        ASSERT_TRUE(QFile::copy(logo, pictures + u'/' + QLatin1String(name)));
    for (const char* name : {"a.gif", "h.gif", "hidden.gif"})
        Constants::ProjectImages.Add(pictures + u'/' + QLatin1String(name), true);
    auto menu = std::dynamic_pointer_cast<MenuObj>(Constants::ElementColl.Item(QStringLiteral("M0")));
    // The setting holds a file name and a position, and only the part before the comma may count
    // as an image.
    menu->HeaderImage(QStringLiteral("h.gif, Above Text"));
    menu->HeaderShow = 0;
    // This image belongs to the header item, which is not shown while HeaderShow is 0, so it must
    // be neither listed nor copied. The menu's own HeaderImage still counts.
    menu->HeaderItem().StyleImage1 = QStringLiteral("hidden.gif");
    // A value of blanks is no image and must not add an empty name to the list.
    menu->BGImage = QStringLiteral("  ");
    auto item = std::make_shared<ItemObj>();
    // Two names that differ only in case are two files to a case-sensitive web server. Both must
    // be written under the spelling the script uses, although the project lists only a.gif. The
    // "n" adds no name.
    item->HasSubmenuImage1 = QStringLiteral("a.gif");
    item->HasSubmenuImage2 = QStringLiteral("A.gif");
    item->HasSubmenuImage3 = QStringLiteral("n");
    item->ItemImageNew1(QStringLiteral("gone.gif"));  // not in the project's image list
    Constants::ElementColl.Add(item, QStringLiteral("I1"));
    TreeEditor::tvTreeView().Add(QStringLiteral("M0"), TreeRelation::tvwChild, QStringLiteral("I1"), QStringLiteral("i"));
    qint16 content = 0;
    DynamicMenus::CompileServerSideMenu(content);
    // The names come in the order they are met, the menu's first and then the item's. A name
    // without a project image stays in the list and does not stop the compile.
    EXPECT_EQ(DynamicMenus::UsedImageNames, (QStringList{"h.gif", "a.gif", "A.gif", "gone.gif"}));
    const QString images = site + QStringLiteral("/orvdata/");
    for (const char* name : {"h.gif", "a.gif", "A.gif"}) EXPECT_TRUE(QFileInfo::exists(images + QLatin1String(name))) << name;
    EXPECT_FALSE(QFileInfo::exists(images + QStringLiteral("hidden.gif")));
    EXPECT_EQ(shown, QStringList{"frmCompileCompleted"});
    // The list is global and holds paths in this test's scratch folder, so it is emptied for the
    // tests that follow.
    Constants::ProjectImages = ImagesObj();
}

TEST_F(CompileVariantsTest, HeaderDescribesTheProjectEvenAfterAGalleryPreview) {
    Install("ss_123", AddIns::ServerSideMenusPath);
    // The gallery's menu has the same key as the project's but another MenuElementRel. If the
    // compile took its header from what the preview left behind, the two would be mixed up
    // unnoticed.
    auto galleryMenu = std::make_shared<MenuObj>();
    galleryMenu->MenuElementRel = 1;
    GalleryState::GalleryElementColl.Clear();
    GalleryState::tvTreeView().Clear();
    GalleryState::GalleryElementColl.Add(galleryMenu, QStringLiteral("M0"));
    GalleryState::tvTreeView().Add(nullptr, TreeRelation::tvwLast, QStringLiteral("M0"), QStringLiteral("Gallery"));
    QString galleryFolder = scratch.path() + QStringLiteral("/gallery");
    QDir().mkpath(galleryFolder);
    // The preview runs the same code generation for the gallery's elements, right before the
    // compile that must not depend on it.
    CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeGalleryPreview, galleryFolder,
                                         QStringLiteral("/orvdata"), QStringLiteral("/orvdata"), QStringLiteral("g"),
                                         true, false);
    const qint16 corner = Constants::RelativeCorner;
    // With a corner other than the default, a header made from the gallery's menu would contain
    // the orvRelativeCorner line. The project's menu, made with MainMenu(0), has no use for it.
    Constants::RelativeCorner = 2;
    qint16 content = 0;
    DynamicMenus::CompileServerSideMenu(content);
    // The globals are put back before the assertions, since a failed ASSERT would leave the test
    // at once.
    Constants::RelativeCorner = corner;
    GalleryState::GalleryElementColl.Clear();
    GalleryState::tvTreeView().Clear();
    const QByteArray file = ReadAll(site + QStringLiteral("/Menu.js"));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_FALSE(file.contains("orvRelativeCorner"));
}

TEST_F(CompileVariantsTest, ADamagedLibraryDataFileStopsTheCompileWithItsNotice) {
    // The add-in is sound here, so only the data file can stop the compile.
    Install("ss_123", AddIns::ServerSideMenusPath);
    // The first record is of another build.
    const QString data = program.path() + QStringLiteral("/orvlib.dat");
    QByteArray bytes = ReadAll(data);
    ASSERT_GE(bytes.size(), 6);
    // Overwrites the first four bytes with a build number one too high, in the byte order of the
    // file. The size check above keeps the write inside the array.
    qToLittleEndian<qint32>(Constants::BuildNumber + 1, bytes.data());
    ASSERT_TRUE(WriteAll(data, bytes));
    qint16 content = 0;
    DynamicMenus::CompileServerSideMenu(content);
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmCorrupted")});
    EXPECT_TRUE(boxes.Requests().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/Menu.js")));
    // The add-in may have been called by then, but not for the script, so there was nothing to
    // write.
    EXPECT_FALSE(Calls().contains(QStringLiteral("BuildMenuScript")));
}
