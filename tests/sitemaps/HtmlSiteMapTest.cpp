// The generic HTML site map: what each option writes, the class attributes a
// style sheet gives, escaping, links seen from the page's folder, and a
// failure that must not cost the old page.
#include "SiteMapFixture.h"

#include "KeptFileConditions.h"

#include "publish/sitemaps/HtmlSiteMap.h"

using namespace HtmlSiteMap;

namespace {
// The rule bodies are empty because only the class names matter: an element gets its class
// attribute when the sheet names that class.
const QByteArray AllClasses = ".BodySt {} .MainMenu {} .Item {} .Submenu {}";
}

// Each test starts with a sheet that names all four classes and a page path where this fixture has
// written nothing. Tests may rewrite the sheet or point the page elsewhere before they export.
class HtmlSiteMapTest : public SiteMapTest {
protected:
    QString sheet;
    QString page;
    void SetUp() override {
        SiteMapTest::SetUp();
        sheet = Path(QStringLiteral("styles/all.css"));
        page = Path(QStringLiteral("map.html"));
        WriteFile(sheet, AllClasses);
    }
    // An empty string from ExportStructure means success; any text is the failure. The check is an
    // EXPECT because a helper that returns a value cannot use ASSERT, so after a failure the lines
    // come from whatever is on disk. The defaults copy the sheet into the page and leave links as
    // stored.
    QStringList Export(const Options& o, const QString& menuFolder = QString(), bool link = false) {
        EXPECT_EQ(ExportStructure(page, sheet, link, o, tree, Constants::ElementColl, menuFolder), QString());
        return Lines(page);
    }
};

TEST_F(HtmlSiteMapTest, EachOptionWritesItsLines) {
    struct Case {
        const char* name;
        Options options;
        QList<QStringList> runs;     // each found as consecutive lines
        QStringList absent;          // lines that must not appear
    };
    // The class is part of this prefix only because the sheet names Item; with another sheet these
    // runs would not match.
    const QString li = QStringLiteral("<li class='Item' type='disc'><nobr>");
    // The fixture's menu covers the edge cases. I2 has the link "n", which counts as no link, so
    // "Shop" stays bare text even where items are links. I4 has an empty link, which still gives
    // an anchor with an empty href, and its blank text becomes "[Unnamed Item]". With items only,
    // the header "Goods" goes but the list nested under "Shop" stays.
    const Case cases[] = {
        {"items as links",
         {ExportWhat::All, LinksInfo::ItemsAsLinks, false},
         {{li, "<a href='index.html'>", "Home</a>", "</nobr>"},
          {li, "<a href=''>", "[Unnamed Item]</a>", "</nobr>"},
          {li, "Shop", "</nobr>", "<ul><nobr><font class='Submenu'>", "Goods</font></nobr>"}},
         {}},
        {"links only",
         {ExportWhat::All, LinksInfo::LinksOnly, false},
         {{li, "&nbsp;", "<a href='index.html'>index.html</a>", "</nobr>"}},
         {"Shop", "Home"}},
        {"items and links",
         {ExportWhat::All, LinksInfo::ItemsAndLinks, false},
         {{li, "Home", "&nbsp;", "(", "<a href='index.html'>index.html</a>", ")", "</nobr>"},
          {li, "Shop", "</nobr>"}},
         {}},
        {"export items only",
         {ExportWhat::ItemsOnly, LinksInfo::ItemsOnly, false},
         {{li, "Shop", "</nobr>", "<ul>", li, "[Unnamed Item]", "</nobr>", "</ul>"}},
         {"<ul><nobr><font class='Submenu'>", "Goods</font></nobr>"}},
        {"submenus only",
         {ExportWhat::SubmenusOnly, LinksInfo::ItemsOnly, false},
         {{"<nobr><font class='MainMenu'>Main</font></nobr>", "<ul><nobr><font class='Submenu'>",
           "Goods</font></nobr>", "</ul>", "</ul>", "</body>", "</html>"}},
         {li, "Home", "Shop"}},
    };
    // Every case exports over the same page, so a line left from the case before would show up in
    // the absent list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = Export(c.options);
        for (const QStringList& run : c.runs) EXPECT_TRUE(HasRun(lines, run)) << run.join(u'|').toStdString();
        for (const QString& line : c.absent) EXPECT_FALSE(lines.contains(line)) << line.toStdString();
    }
    // The copied sheet, and the page written as UTF-8 lines ended by CR LF.
    EXPECT_TRUE(HasRun(Lines(page), {"<style type=\"text/css\">", QString::fromUtf8(AllClasses), "</style>"}));
    // The raw bytes are checked because Lines splits at CR LF only; a lone LF would merely sit
    // unnoticed inside one of its lines.
    EXPECT_TRUE(OnlyCrLf(Bytes(page)));
}

TEST_F(HtmlSiteMapTest, NormalStateTextAndUnnamedSubmenu) {
    // The record's second text and the node's text now differ from the plain "Home", so the two
    // exports below can tell which source was used: the node's text by default, the record's
    // normal text when the third option is true.
    Record<ItemObj>(QStringLiteral("I1"))->ItemName2 = QStringLiteral("Home!");
    Node(QStringLiteral("I1"))->SetText(QStringLiteral("Home - Home! - Home"));
    // A header of three blanks is not an empty string, yet it must count as unnamed.
    Record<GroupRecord>(QStringLiteral("S3"))->HeaderText(QStringLiteral("   "));
    EXPECT_TRUE(Export({}).contains(QStringLiteral("Home - Home! - Home")));
    const QStringList normal = Export({ExportWhat::All, LinksInfo::ItemsOnly, true});
    EXPECT_TRUE(normal.contains(QStringLiteral("Home")));
    EXPECT_TRUE(normal.contains(QStringLiteral("[Unnamed Submenu]</font></nobr>")));
}

TEST_F(HtmlSiteMapTest, MainMenuWithoutItemsAndTheSheetsClasses) {
    // Removing I2 takes S3 and I4 with it, so the body expected below holds the main menu's header
    // and nothing else.
    tree.Remove(QStringLiteral("I1"));
    tree.Remove(QStringLiteral("I2"));
    Constants::CurrentNode = QStringLiteral("M0");
    // This sheet names none of the four classes, so the font tag is still written but without a
    // class attribute.
    WriteFile(sheet, "ul { margin: 0 }");
    const QStringList lines = Export({});
    const qsizetype body = lines.indexOf(QStringLiteral("<body>"));
    ASSERT_GE(body, 0);
    // Comparing everything from the body tag to the end also catches extra lines, which a search
    // for single lines would miss.
    EXPECT_EQ(lines.mid(body), (QStringList{"<body>", "<ul>", "<nobr><font>Main</font></nobr>", "</ul>", "</body>",
                                            "</html>"}));
    EXPECT_FALSE(Bytes(page).contains("class="));

    // A longer class name still counts, in any letter case.
    WriteFile(sheet, ".itemLARGE { color: red }");
    // The menu is empty at this point, so the helper puts the item directly below M0.
    AddItem(QStringLiteral("Home"), QStringLiteral("n"));
    const QStringList withItem = Export({});
    EXPECT_TRUE(withItem.contains(QStringLiteral("<li class='Item' type='disc'><nobr>")));
    // The sheet has no class beginning with BodySt, so the body tag stays bare although the item
    // has its class.
    EXPECT_TRUE(withItem.contains(QStringLiteral("<body>")));
}

TEST_F(HtmlSiteMapTest, TextsAndLinksAreEscapedAndTheSheetLinkedByItsPath) {
    // The quotes in the link matter most: href values stand in single quotes, so an unescaped one
    // would end the attribute after "x=".
    SetItem(QStringLiteral("I1"), QStringLiteral("Fish & <Chips>"), QStringLiteral("a.html?x='1'&y=2"));
    Record<GroupRecord>(QStringLiteral("M0"))->HeaderText(QStringLiteral("<b>Main</b>"));
    const QStringList lines = Export({ExportWhat::All, LinksInfo::ItemsAsLinks, false}, QString(), true);
    EXPECT_TRUE(lines.contains(QStringLiteral("<a href='a.html?x=&#39;1&#39;&amp;y=2'>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Fish &amp; &lt;Chips&gt;</a>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<nobr><font class='MainMenu'>&lt;b&gt;Main&lt;/b&gt;</font></nobr>")));
    // A linked sheet is named by its path and its rules are not copied, so no closing style tag
    // may appear.
    EXPECT_TRUE(lines.contains(QStringLiteral("<Link rel='stylesheet' href='") + sheet + QStringLiteral("'>")));
    EXPECT_FALSE(lines.contains(QStringLiteral("</style>")));
}

TEST_F(HtmlSiteMapTest, RelativeLinksAreRewrittenForThePagesFolder) {
    struct Case {
        const char* link;
        const char* menuFolder;  // below the site
        const char* pageFolder;  // below the site
        const char* expected;
    };
    // A relative link is first resolved against the menu folder, then expressed from the page's
    // folder. "../b/c.html?q=1#top" in menus means b/c.html below the site, and the query and
    // anchor are carried over. From maps, a.html in the site root becomes "../a.html". A link with
    // a scheme, a leading slash, only an anchor or no text at all stays as it is.
    const Case cases[] = {
        {"a.html", "menus", "", "menus/a.html"},
        {"./a.html", "menus", "", "menus/a.html"},
        {"../b/c.html?q=1#top", "menus", "", "b/c.html?q=1#top"},
        {"a.html", "", "maps", "../a.html"},
        {"sub/", "menus", "", "menus/sub/"},
        {"a.html", "menus", "menus", "a.html"},        // beside the menu: as stored
        {"/a.html", "menus", "", "/a.html"},           // site-rooted
        {"http://x.org/a", "menus", "", "http://x.org/a"},
        {"mailto:me@x.org", "menus", "", "mailto:me@x.org"},
        {"#top", "menus", "", "#top"},
        {"", "menus", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // An empty folder name leaves a path that ends in a slash, so the function must accept
        // folders with and without one.
        EXPECT_EQ(LinkForPage(QLatin1String(c.link), site + u'/' + QLatin1String(c.menuFolder),
                              site + u'/' + QLatin1String(c.pageFolder)),
                  QLatin1String(c.expected));
    }
    // No known menu folder: as stored.
    EXPECT_EQ(LinkForPage(QStringLiteral("a.html"), QString(), site), QStringLiteral("a.html"));

    // The page saved in the site root reaches the menu folder's page.
    page = site + QStringLiteral("/map.html");
    SetItem(QStringLiteral("I1"), QStringLiteral("A"), QStringLiteral("a.html"));
    // The menu folder is passed with a trailing slash. With links only, the rewritten link must
    // appear both as the href and as the visible text.
    const QStringList lines =
        Export({ExportWhat::All, LinksInfo::LinksOnly, false}, site + QStringLiteral("/menus/"));
    EXPECT_TRUE(lines.contains(QStringLiteral("<a href='menus/a.html'>menus/a.html</a>")));
}

TEST_F(HtmlSiteMapTest, AFailedExportKeepsTheOldPage) {
    WriteFile(page, "old page");
    const QString missing = Path(QStringLiteral("styles/missing.css"));
    // The target is writable here, so the unreadable sheet is the only cause of failure, and it
    // must be noticed before the old page is touched.
    EXPECT_FALSE(ExportStructure(page, missing, false, {}, tree, Constants::ElementColl, QString()).isEmpty());
    EXPECT_EQ(Bytes(page), QByteArray("old page"));
    // A target folder that does not exist: reported, nothing written.
    EXPECT_FALSE(ExportStructure(Path(QStringLiteral("no/such/folder/map.html")), sheet, false, {}, tree,
                                 Constants::ElementColl, QString())
                     .isEmpty());
    // An empty sheet path writes nothing and is no failure.
    EXPECT_EQ(ExportStructure(Path(QStringLiteral("none.html")), QString(), false, {}, tree, Constants::ElementColl,
                              QString()),
              QString());
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("none.html"))));
}

// A map written over an earlier one leaves that file its owner, group,
// permission bits, access list, attributes and hard links, and a write in
// place that fails or stops at any step loses nothing.
TEST_F(HtmlSiteMapTest, AMapWrittenOverAnEarlierOneStaysItsOwnersAndLosesNothing) {
    const KeptFiles::SharedScratch root;
    // A sheet that a member of the team may read.
    const QString shared = root.path() + QStringLiteral("/all.css");
    WriteFile(shared, AllClasses);
    // The helpers choose the path and call this as often as they need; it hands back the export's
    // message, empty on success.
    const KeptFiles::Write write = [&](const QString& path) {
        return ExportStructure(path, shared, false, {}, tree, Constants::ElementColl, QString());
    };
    const QStringList skipped = KeptFiles::ExpectEachConditionKept(root.path() + QStringLiteral("/maps"),
                                                                   QStringLiteral("map.html"), "old map", write);
    KeptFiles::StoppedWriteMessages told;
    KeptFiles::ExpectEachStepLosesNothing(root.path() + QStringLiteral("/steps"), QStringLiteral("map.html"),
                                          "old map", write, told.Texts(), true);
    // GTEST_SKIP leaves the test at once, so it comes last; placed earlier it would drop the check
    // of the single steps.
    if (!skipped.isEmpty()) GTEST_SKIP() << "not made here: " << skipped.join(QStringLiteral("; ")).toStdString();
}
