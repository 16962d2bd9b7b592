/*
 * Checks the folder-backed web host and the border block builder, with much weight on refusals
 * that must leave the files on disk as they were. A test opens the standard web, which the fixture
 * writes into a scratch folder, works with the returned web, files and page windows, then reads
 * the bytes back to see what was stored. Host errors are thrown and compared by number. The block
 * tests use no folder and compare whole strings, because the line breaks around the block count.
 * The link and FIFO tests use real file system entries.
 */
#include "HostWebFixture.h"
#include "TestSupport.h"
#include "publish/frontpage/BorderSnippet.h"

#include <functional>
#include <sys/stat.h>
#include <vector>

using namespace HostWeb;

class FolderHostTest : public ::testing::Test {
protected:
    void SetUp() override { web.WriteStandardWeb(); }
    WebFolder web;
    FolderWebHost::HostApplication host;
};

TEST_F(FolderHostTest, NamesFromOutsideStayInsideTheWeb) {
    const WebPtr w = host.OpenWeb(web.Path());
    // A link inside the web that leads out of it.
    QTemporaryDir outside;
    // This gives "out/x.htm" its case: the name has no ".." and looks plain, so a check of the
    // text alone would pass it; the link has to be resolved.
    ASSERT_TRUE(QFile::link(outside.path(), web.File(QStringLiteral("out"))));
    // "sub/../../x.htm" steps down once and up twice, so it ends one level above the web although
    // it starts inside. The backslash forms must count as paths too, even where the platform takes
    // a backslash for a plain character.
    for (const char* name : {"../secret.htm", "sub/../../x.htm", "/etc/passwd", "C:\\web\\x.htm", "..\\x.htm",
                             "out/x.htm"})
        EXPECT_EQ(ErrorOf([&] { w->LocateFile(QLatin1String(name)); }), ErrNo::BadFileNameOrNumber) << name;
    EXPECT_EQ(ErrorOf([&] { w->RootFolder()->AddFolder(QStringLiteral("../made")); }), ErrNo::BadFileNameOrNumber);
    EXPECT_FALSE(QFileInfo::exists(web.Path() + QStringLiteral("/../made")));
    // Plain names inside resolve.
    EXPECT_NE(w->LocateFile(QStringLiteral("sub/a2.htm")), nullptr);
    EXPECT_NE(w->LocateFile(QStringLiteral("sub\\a2.htm")), nullptr);

    // A navigation file naming a page outside is refused as a whole.
    web.Write(QStringLiteral("_nav.xml"), "<nav><page file=\"ok.htm\" label=\"x\"/><page file=\"../../etc/hosts\" label=\"y\"/></nav>");
    EXPECT_EQ(ErrorOf([&] { w->NavigationRoot(); }), ErrNo::BadFileNameOrNumber);
    // A damaged file is refused whole, also where a lenient parser would read a part of it.
    for (const char* damaged : {"<nav><page file=", "<nav><page file=\"ok.htm\" label=\"x\"/></nav>x",
                                "<nav><page file=\"ok.htm\" label=\"x\"/></nav>&",
                                "<nav><!-- a -- b --><page file=\"ok.htm\" label=\"x\"/></nav>"}) {
        // The texts break off early, carry text or a bare "&" after the closing tag, or hold "--"
        // inside a comment, which XML forbids. In the last three the page element itself is
        // complete. The web stays open through the loop, so NavigationRoot must read the file
        // again after a failure.
        web.Write(QStringLiteral("_nav.xml"), damaged);
        EXPECT_EQ(ErrorOf([&] { w->NavigationRoot(); }), ErrNo::PathFileAccess) << damaged;
    }
}

TEST_F(FolderHostTest, WebsOpenByFolderAndPagesEditTheirBody) {
    EXPECT_EQ(ErrorOf([&] { host.OpenWeb(web.File(QStringLiteral("index.htm"))); }), NoWeb);
    EXPECT_EQ(ErrorOf([&] { host.OpenWeb(web.Path() + QStringLiteral("/none")); }), NoWeb);
    const WebPtr w = host.OpenWeb(web.Path());
    EXPECT_EQ(host.OpenWeb(web.Path()), w);
    EXPECT_EQ(host.WebCount(), 1);

    const NavigationNodePtr root = w->NavigationRoot();
    ASSERT_EQ(root->ChildCount(), 1);
    // Home is the root's one child, and A and B are below Home, so Child(0)->Child(1) is A's
    // second page, A2.
    const NavigationNodePtr home = root->Child(0);
    ASSERT_EQ(home->ChildCount(), 2);
    EXPECT_EQ(home->Child(0)->Child(1)->Url(), QStringLiteral("sub/a2.htm"));
    EXPECT_EQ(home->Child(1)->PageFile()->SharedBorder(BottomBorder), QStringLiteral("False"));
    // An explicit False and no setting are different answers: b.htm has its own entry, Home has
    // none and gives an empty string.
    EXPECT_TRUE(home->PageFile()->SharedBorder(BottomBorder).isEmpty());

    const PageWindowPtr page = w->OpenPage(QStringLiteral("_borders/bottom.htm"), 0);
    EXPECT_EQ(page->BodyHtml(), QStringLiteral("\r\n<p>Bottom</p>  \r\n"));
    EXPECT_EQ(page->ThemeProperty(ThemeNameProperty), QStringLiteral("Blue"));
    EXPECT_EQ(page->ThemeProperty(ThemeSettingsProperty), QStringLiteral("3"));
    page->SetBodyHtml(QStringLiteral("new"));
    EXPECT_TRUE(w->RootFolder()->FileNamed(QStringLiteral("_borders/bottom.htm"))->IsOpen());
    page->Close(false);
    EXPECT_FALSE(web.Read(QStringLiteral("_borders/bottom.htm")).contains("new"));
    const PageWindowPtr again = w->OpenPage(QStringLiteral("_borders/bottom.htm"), 0);
    again->SetBodyHtml(QStringLiteral("new"));
    again->Save(true);
    EXPECT_EQ(web.Read(QStringLiteral("_borders/bottom.htm")),
              QByteArray("<html><head></head><body bgcolor=\"white\">new</body></html>"));

    w->Close();
    EXPECT_EQ(host.WebCount(), 0);
}

// ---------------------------------------------------------------- the border block

TEST(BorderSnippet, BlockForTheMenuFile) {
    // The name without its extension goes into the markers and orvMenuName, while the script
    // source keeps "menu.js" with "../" in front, as the block is placed in a page one folder
    // below the web root.
    const QString block = PlugInFP::BuildBorderSnippet(QStringLiteral("menu.js"));
    EXPECT_EQ(block,
              QStringLiteral("<!-- ******** BEGIN ORVANTA CODE FOR menu ******** -->\r\n"
                             "<script type=\"text/javascript\">var MenuLinkedBy=\"Orvanta [4]\",orvMenuName=\"menu\","
                             "orvBN=\"632\";orvAltUrl=\"\";</script>"
                             "<script charset=\"UTF-8\" src=\"../menu.js\" type=\"text/javascript\"></script>"
                             "<script type=\"text/javascript\">orvBuildMenu();</script>\r\n"
                             "<!-- ******** END ORVANTA CODE FOR menu ******** -->\r\n"));
}

TEST(BorderSnippet, OldBlocksGoAndTheNewOneEndsTheBody) {
    const QString block = PlugInFP::BuildBorderSnippet(QStringLiteral("menu.js"));
    EXPECT_EQ(PlugInFP::BorderBodyWithBlock(QString(), block), QStringLiteral("\r\n\r\n") + block);

    // Older blocks are recognised by the menu path span, in either quote style and letter case,
    // and go together with the scripts that follow it. The rest is trimmed at the end and gets two
    // line breaks before the block. The break after Bottom and the one before middle both stay,
    // which makes the pair in the expected text.
    const QString spans =
        QStringLiteral("<p>Bottom</p>\r\n<span id='xorvMenuPathImg-menu'></span><script>x</script>"
                       "<script>orvBuildMenu();</script>\r\nmiddle\r\n"
                       "<SPAN ID=\"xorvMenuPathImg-menu\"></SPAN><script>orvBuildMenu();</script>  \r\n");
    EXPECT_EQ(PlugInFP::BorderBodyWithBlock(spans, block),
              QStringLiteral("<p>Bottom</p>\r\n\r\nmiddle\r\n\r\n") + block);

    // A body that holds the block already keeps one, at its end.
    const QString once = PlugInFP::BorderBodyWithBlock(QStringLiteral("  <p>Bottom</p>\r\n"), block);
    const QString twice = PlugInFP::BorderBodyWithBlock(once + QStringLiteral("<p>after</p>"), block);
    // Removing the first block leaves its line breaks behind: two that set it off from Bottom and
    // three of its own, after the opening marker, the scripts and the closing marker, hence five
    // before "after".
    EXPECT_EQ(twice, QStringLiteral("<p>Bottom</p>\r\n\r\n\r\n\r\n\r\n<p>after</p>\r\n\r\n") + block);
    EXPECT_EQ(twice.count(QStringLiteral("orvBuildMenu")), 1);

    // The body's own text that names the menu stays, whatever stands around it.
    const QString own = QStringLiteral("<script type=\"text/javascript\">var a=1;</script><!-- orvMenuName=\"menu\" -->\r\n"
                                       "<p>Bottom</p>\r\n<script >var n='orvMenuName=\"menu\"';</script><p>x</p>");
    const QString relinked = PlugInFP::BorderBodyWithBlock(PlugInFP::BorderBodyWithBlock(own, block), block);
    EXPECT_EQ(relinked, own + QStringLiteral("\r\n\r\n") + block);
}

// PutBlockIntoBorder changes the page in more than one step, so a failure halfway must be undone:
// the page's bytes, both theme properties and the open page window. The error still reaches the
// caller with its number.
TEST_F(FolderHostTest, AFailedRewritePutsTheBorderPageBack) {
    const QByteArray before = web.Read(QStringLiteral("_borders/bottom.htm"));
    const WebPtr w = host.OpenWeb(web.Path());
    // The save after the new body fails: the first save (theme removed) went through.
    host.FailOn(QStringLiteral("SetBodyHtml"), 70, QStringLiteral("Permission denied"));
    EXPECT_EQ(ErrorOf([&] { PlugInFP::PutBlockIntoBorder(*w, QStringLiteral("BLOCK")); }), 70);
    EXPECT_EQ(web.Read(QStringLiteral("_borders/bottom.htm")), before);
    EXPECT_EQ(web.Property(QStringLiteral("_borders/bottom.htm"), QStringLiteral("theme")), QStringLiteral("Blue"));
    EXPECT_EQ(web.Property(QStringLiteral("_borders/bottom.htm"), QStringLiteral("themesettings")), QStringLiteral("3"));
    EXPECT_EQ(w->ActiveWebWindow()->PageWindowCount(), 0);

    // Without a failure the theme survives the rewrite too.
    PlugInFP::PutBlockIntoBorder(*w, QStringLiteral("BLOCK"));
    // The failure set above strikes once, so this second call succeeds on the same web. The two
    // spaces and the line break that ended the body are trimmed before the block is added.
    EXPECT_TRUE(web.Read(QStringLiteral("_borders/bottom.htm")).endsWith("<p>Bottom</p>\r\n\r\nBLOCK</body></html>"));
    EXPECT_EQ(web.Property(QStringLiteral("_borders/bottom.htm"), QStringLiteral("theme")), QStringLiteral("Blue"));
}

// ---------------------------------------------------------------- links out of the web

TEST_F(FolderHostTest, NoReadOrWriteFollowsALinkOutOfTheWeb) {
    // Dangling links of the web point into `outside`; the properties link to its file.
    OutsideFolder outside;
    // With a dangling link an existence check reports the name as missing, while a write would
    // follow the link and create the target outside.
    web.Link(QStringLiteral("index.htm"), outside.Path() + QStringLiteral("/made.htm"));            // dangling
    web.Link(QStringLiteral("menu.js"), outside.Path() + QStringLiteral("/menu.js"));               // dangling
    web.Link(QStringLiteral("gone"), outside.Path() + QStringLiteral("/newdir"));                   // dangling folder
    // The target is relative to the link's folder: "../../" climbs from the web over its scratch
    // folder to the common temporary folder, which holds the outside folder under its own name.
    web.Link(QStringLiteral("rel.htm"), QStringLiteral("../../") + QFileInfo(outside.Path()).fileName() + QStringLiteral("/rel.htm"));
    web.Link(QStringLiteral("_pageprops.ini"), outside.Victim());
    web.Link(QStringLiteral("_nav.xml"), outside.Victim());
    web.Link(QStringLiteral("loop1"), QStringLiteral("loop2"));
    web.Link(QStringLiteral("loop2"), QStringLiteral("loop1"));
    // Links that stay inside are followed.
    web.Link(QStringLiteral("alias.htm"), QStringLiteral("a.htm"));
    web.Link(QStringLiteral("subalias"), web.File(QStringLiteral("sub")));

    const WebPtr w = host.OpenWeb(web.Path());
    // "_pageprops.ini" is refused although its target exists, and "gone/x.htm" and "loop2/x.htm"
    // because of a folder on the way; the check covers the folders of a name as well as its last
    // part.
    for (const char* name : {"index.htm", "menu.js", "gone/x.htm", "rel.htm", "_pageprops.ini",
                             "loop1", "loop2/x.htm"})
        EXPECT_EQ(ErrorOf([&] { FolderWebHost::ResolveInWeb(web.Path(), QLatin1String(name)); }),
                  ErrNo::BadFileNameOrNumber)
            << name;
    // "new/page.htm" and "sub/new.htm" do not exist yet; a missing name must still resolve, or no
    // new page could be written.
    for (const char* name : {"alias.htm", "subalias/a2.htm", "new/page.htm", "sub/new.htm"})
        EXPECT_EQ(ErrorOf([&] { FolderWebHost::ResolveInWeb(web.Path(), QLatin1String(name)); }), 0) << name;

    // Saves: the dangling page cannot be opened, a page inside cannot be
    // saved while its properties would go out; border changes and the other
    // writes are refused alike, each with the name that leads out.
    const QByteArray pageBefore = web.Read(QStringLiteral("a.htm"));
    std::string why;
    // Returns the error number and keeps the message in why, cleared on success so that an old
    // text cannot satisfy a later comparison.
    auto refusal = [&](const std::function<void()>& call) {
        try {
            call();
        } catch (const OrvError& e) {
            why = e.Description.toStdString();
            return e.Number;
        }
        why.clear();
        return 0;
    };
    EXPECT_EQ(refusal([&] { w->NavigationRoot(); }), ErrNo::BadFileNameOrNumber);
    EXPECT_EQ(refusal([&] { w->OpenPage(QStringLiteral("index.htm"), 0); }), ErrNo::BadFileNameOrNumber);
    EXPECT_EQ(why, "The name \"index.htm\" leads out of the web.");
    const PageWindowPtr page = w->OpenPage(QStringLiteral("a.htm"), 0);
    page->SetBodyHtml(QStringLiteral("changed"));
    EXPECT_EQ(refusal([&] { page->Save(true); }), ErrNo::BadFileNameOrNumber);
    EXPECT_EQ(why, "The name \"_pageprops.ini\" leads out of the web.");
    // The page itself lies inside the web; its unchanged bytes show that the properties name is
    // checked before the page is written.
    EXPECT_EQ(web.Read(QStringLiteral("a.htm")), pageBefore);
    const FilePtr a = w->LocateFile(QStringLiteral("a.htm"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(refusal([&] { a->SetSharedBorder(BottomBorder, true); }), ErrNo::BadFileNameOrNumber);
    EXPECT_EQ(refusal([&] { a->Rename(QStringLiteral("b2.htm"), false, false); }), ErrNo::BadFileNameOrNumber);
    EXPECT_EQ(refusal([&] { a->Delete(); }), ErrNo::BadFileNameOrNumber);
    EXPECT_TRUE(web.Exists(QStringLiteral("a.htm")));
    EXPECT_FALSE(web.Exists(QStringLiteral("b2.htm")));
    QTemporaryDir local;
    const QString menu = local.path() + QStringLiteral("/menu.js");
    {
        QFile f(menu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("var m;");
    }
    EXPECT_EQ(refusal([&] { w->RootFolder()->AddLocalFile(menu, true); }), ErrNo::BadFileNameOrNumber);
    EXPECT_EQ(refusal([&] { w->RootFolder()->AddFolder(QStringLiteral("gone")); }), ErrNo::BadFileNameOrNumber);

    // A page that becomes a dangling link after it was opened is checked again on Save.
    QFile::remove(web.File(QStringLiteral("_pageprops.ini")));
    const PageWindowPtr later = w->OpenPage(QStringLiteral("b.htm"), 0);
    web.Link(QStringLiteral("b.htm"), outside.Path() + QStringLiteral("/b.htm"));
    EXPECT_EQ(refusal([&] { later->Save(true); }), ErrNo::BadFileNameOrNumber);

    outside.ExpectUntouched();
}

// ---------------------------------------------------------------- special files in the web

// A FIFO in the place of the properties file, the navigation file or a page
// hangs nothing: the properties count as absent, the other two cannot be read
// and say so.  Should a reader wait on the FIFO, the watchdog frees it and
// the test fails.
TEST_F(FolderHostTest, AFifoInTheWebIsNoFileAndHangsNothing) {
    // use returns an error number, or in the properties case 0 when the border setting reads as
    // empty and -1 when b.htm's stored False still shows.
    struct Case {
        const char* name;
        std::function<int(const WebPtr&)> use;   // the error number of the use
    };
    const std::vector<Case> cases = {
        {"_pageprops.ini", [](const WebPtr& w) { return w->LocateFile(QStringLiteral("b.htm"))->SharedBorder(BottomBorder).isEmpty() ? 0 : -1; }},
        {"_nav.xml", [](const WebPtr& w) { return ErrorOf([&] { w->NavigationRoot(); }); }},
        {"a.htm", [](const WebPtr& w) { return ErrorOf([&] { w->OpenPage(QStringLiteral("a.htm"), 0); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolderWebHost::HostApplication fresh;
        const QString fifo = web.File(QLatin1String(c.name));
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Started before the web is touched, because opening a FIFO for reading blocks until a
        // writer comes.
        TestSupport::FifoWatchdog watchdog(fifo);
        int error = -2;
        try {
            error = c.use(fresh.OpenWeb(web.Path()));
        } catch (const OrvError& e) {
            ADD_FAILURE() << e.Description.toStdString();
        }
        EXPECT_TRUE(watchdog.Finish()) << "a reader waited on the FIFO";
        EXPECT_EQ(error, QLatin1String(c.name) == QLatin1String("_pageprops.ini") ? 0 : int(ErrNo::PathFileAccess));
        // The original files are not written back, so the later cases run without them: the page
        // case has neither properties nor navigation.
        QFile::remove(fifo);
    }
}
