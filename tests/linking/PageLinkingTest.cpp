// The page-linking block: its text, where it goes in a page, the cleaning of
// earlier and older blocks, server-side code, and failing pages.
#include "BodyTagTraps.h"
#include "LinkingCases.h"
#include "LinkingFixture.h"

#include "KeptFileConditions.h"
#include "OtherUser.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "base/WriteRecovery.h"
#include "publish/linking/PageLinking.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <optional>
#include <grp.h>
#include <sys/resource.h>
#include <string>
#include <utility>
#include <vector>

using namespace PlugInFP;

namespace {

const QString CrLf = QStringLiteral("\r\n");

class PageLinkingTest : public LinkingFixture {
protected:
    void SetUp() override {
        LinkingFixture::SetUp();
        linker.MenuDestination = Path(QStringLiteral("menu.js"));
    }
    PageLinker linker;
};

} // namespace

TEST(PlugInFPText, RoutinesCutTheRightRuns) {
    struct Case {
        QString got, want;
    };
    const Case cases[] = {
        {RemoveMarkedSection("a<!--X-->b<!--Y-->c", "<!--x", "y-->", 1), "ac"},
        {RemoveMarkedSection("a<!--X-->b<!--Y-->c", "<!--x", "y-->", 0), "a<!--X-->b<!--Y-->c"},
        {RemoveMarkedSection("a[b", "[", "]", 1), "a[b"},
        {RemoveEnclosingBlock("x<sCRIPT>f();ProduceMenu(m);</sCRIPT>y", "ProduceMenu(m);", "</script>", "<script", 1),
         "xy"},
        // The anchor is found exactly, whatever the comparison.
        {RemoveEnclosingBlock("x<script>PRODUCEMENU(m);</script>y", "ProduceMenu(m);", "</script>", "<script", 1),
         "x<script>PRODUCEMENU(m);</script>y"},
        {RemoveEnclosingBlock("ProduceMenu(m);</script>", "ProduceMenu(m);", "</script>", "<script", 1),
         "ProduceMenu(m);</script>"},
        {ExtractEnclosingBlock("x<script>a;ProduceMenu(m);</script>y", "ProduceMenu(m);", "</script>", "<script", 1),
         "<script>a;ProduceMenu(m);</script>"},
        {ExtractEnclosingBlock("x<script>a;ProduceMenu(m);y", "ProduceMenu(m);", "</script>", "<script", 1), ""},
        {RemoveAllOccurrences("  a<B>\r\nc<b>d  ", "<b>"), "acd"},
        {RemoveAllOccurrences("  a  ", "<b>"), "  a  "},
        // A match that forms where another was removed goes too, with its CR LF.
        {RemoveAllOccurrences("<b<B>>\r\nx", "<b>"), "x"},
        {RemoveAllOccurrences(" <b>a<<b>b>\r\n\r\n ", "<B>"), "a\r\n"},
        {RemoveFirstOccurrence(" a<b>c<b> ", "<B>"), "ac<b>"},
        {RemoveFirstOccurrence(" ac ", "<b>"), " ac "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(PageLinkingTest, TheBlockTakesItsPlaceInEveryKindOfPage) {
    struct Case {
        const char* name;
        QByteArray page;
        QByteArray before;   // what precedes the notice
        QByteArray after;    // what follows the block's last empty line
    };
    const QByteArray block_end = "<!-- ******** END ORVANTA CODE FOR menu ******** -->\r\n\r\n";
    const Case cases[] = {
        {"a.html", "<html><body class=\"x\">\r\n\r\n<p>Hi</p></html>", "<html><body class=\"x\">\r\n",
         "\r\n<p>Hi</p></html>"},
        {"x.htm", "<p>Hi</p>", "<p>Hi</p>\r\n<BODY>\r\n", "\r\n</BODY>\r\n"},
        {"x.lbi", "<p>Hi</p>", "<p>Hi</p>\r\n", "\r\n"},
        {"x.inc", "<p>Hi</p>", "<p>Hi</p>\r\n", "\r\n"},
        {"x.incl", "<p>Hi</p>", "<p>Hi</p>\r\n", "\r\n"},
        {"x.INC", "<p>Hi</p>", "<p>Hi</p>\r\n<BODY>\r\n", "\r\n</BODY>\r\n"},
        {"end.html", "<body>\r\n\r\n", "<body>\r\n", "\r\n"},
    };
    for (const Case& c : cases) {
        const QString page = Write(QString::fromLatin1(c.name), c.page);
        linker.LinkPage(page);
        const QByteArray out = Read(page);
        const QByteArray notice = PageLinker::Notice().toLatin1();
        ASSERT_TRUE(out.startsWith(c.before + notice + "\r\n<!-- ******** BEGIN ORVANTA CODE FOR menu ******** -->\r\n"))
            << c.name << ": " << out.constData();
        EXPECT_TRUE(out.endsWith(block_end + c.after)) << c.name << ": " << out.constData();
    }
}

TEST_F(PageLinkingTest, TheScriptLineNamesTheMenuRelativeToThePage) {
    linker.MenuDestination = Path(QStringLiteral("menus/menu.js"));
    EXPECT_EQ(linker.ScriptPath(Path(QStringLiteral("menus/a.html"))), QStringLiteral("menu.js"));
    EXPECT_EQ(linker.ScriptPath(Path(QStringLiteral("menus/sub/a.html"))), QStringLiteral("../menu.js"));
    EXPECT_EQ(linker.ScriptPath(Path(QStringLiteral("a.html"))), QStringLiteral("menus/menu.js"));

    const QString code = linker.BuildLinkingCode(Path(QStringLiteral("menus/sub/a.html")));
    EXPECT_EQ(code, CrLf +
                        "<script type=\"text/javascript\">var MenuLinkedBy=\"Orvanta [4]\",orvMenuName=\"menu\","
                        "orvBN=\"632\";orvAltUrl=\"\";</script><script charset=\"UTF-8\" src=\"../menu.js\" "
                        "type=\"text/javascript\"></script><script type=\"text/javascript\">orvBuildMenu();</script>" +
                        CrLf);
    EXPECT_FALSE(code.contains(QLatin1String("noscript")));

    linker.AltUrl = QStringLiteral("alt.html");
    EXPECT_TRUE(linker.BuildLinkingCode(Path(QStringLiteral("a.html")))
                    .endsWith("orvAltUrl=\"alt.html\";</script><script charset=\"UTF-8\" src=\"menus/menu.js\" "
                              "type=\"text/javascript\"></script><script type=\"text/javascript\">orvBuildMenu();"
                              "</script><noscript><meta http-equiv=\"refresh\" content=\"1; url=alt.html\"></noscript>" +
                              CrLf));
}

TEST_F(PageLinkingTest, UserTextStaysTextInScriptAndAttribute) {
    linker.AltUrl = QStringLiteral("a\"b\\c<d&e.html");
    const QString code = linker.BuildLinkingCode(Path(QStringLiteral("a.html")));
    EXPECT_TRUE(code.contains(QLatin1String("orvAltUrl=\"a\\\"b\\\\c\\x3Cd&e.html\";")));
    EXPECT_TRUE(code.contains(QLatin1String("url=a&quot;b\\c&lt;d&amp;e.html\"></noscript>")));

    for (const char* bad : {"my--menu.js", "a\"b.js", "x.txt", ".js"})
        EXPECT_FALSE(PageLinker::RefusedMenuName(Path(QString::fromLatin1(bad))).isEmpty()) << bad;
    EXPECT_TRUE(PageLinker::RefusedMenuName(Path(QStringLiteral("menu-2.js"))).isEmpty());
}

namespace {
// A script element of a page's body: its source and its text.
struct Script {
    QString src, text;
    bool operator==(const Script&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Script& s) {
    return os << "src=" << s.src.toStdString() << " text=" << s.text.toStdString();
}

// The scripts as an XML parser reads them; none when the page is not well-formed.
std::vector<Script> xmlScripts(const QByteArray& page) {
    std::vector<Script> out;
    QXmlStreamReader xml(page);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("script")) continue;
        const QString src = xml.attributes().value(QLatin1String("src")).toString();
        out.push_back({src, xml.readElementText()});
    }
    if (xml.hasError()) {
        ADD_FAILURE() << xml.errorString().toStdString() << " at line " << xml.lineNumber() << ":\n" << page.constData();
        return {};
    }
    return out;
}

// The scripts as an HTML parser reads them: the text as it stands (its
// line breaks as LF), the source with its character references read.
std::vector<Script> htmlScripts(const QByteArray& page) {
    std::vector<Script> out;
    const QString text = QString::fromUtf8(page);
    for (qsizetype at = text.indexOf(QLatin1String("<script")); at >= 0; at = text.indexOf(QLatin1String("<script"), at + 1)) {
        const qsizetype close = text.indexOf(u'>', at);
        const qsizetype end = text.indexOf(QLatin1String("</script>"), close);
        const QString tag = text.mid(at, close - at);
        QString src;
        if (const qsizetype s = tag.indexOf(QLatin1String(" src=\"")); s >= 0) {
            src = tag.mid(s + 6, tag.indexOf(u'"', s + 6) - s - 6);
            src.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&lt;"), QLatin1String("<"));
            src.replace(QLatin1String("&amp;"), QLatin1String("&"));
        }
        out.push_back({src, text.mid(close + 1, end - close - 1).replace(QLatin1String("\r\n"), QLatin1String("\n"))});
    }
    return out;
}
} // namespace

// A menu's name, its folder and the alternative URL may hold what XML reads
// as markup ("&", references): in an XML page the block is well-formed and
// its scripts read exactly as the same block's do in an HTML page, naming
// the same file; relinking changes nothing and unlinking finds the block.
TEST_F(PageLinkingTest, NamesHoldingXmlMarkupStayTextInAnXmlPage) {
    const QByteArray xhtml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                             "<head><title>X</title></head>\r\n<body>\r\n<p>x &amp; y</p>\r\n</body></html>\r\n";
    const QByteArray html = "<html><head><title>X</title></head>\r\n<body>\r\n<p>x &amp; y</p>\r\n</body></html>\r\n";
    linker.AltUrl = QStringLiteral("alt.html?a=1&b=<2>&amp;c");
    for (const char* menu : {"nav&footer", "a&amp;b", "q&#34;x", "t&lt;u&gt", "p;q]]", "&", "caf\xc3\xa9&\xe6\x97\xa5"}) {
        for (const bool dynamic : {false, true}) {
            const QString name = QString::fromUtf8(menu);
            SCOPED_TRACE(name.toStdString() + (dynamic ? " server-side" : " static"));
            linker.MenuDestination = Path(QStringLiteral("m&#34;s&amp;/") + name + QStringLiteral(".js"));
            ASSERT_TRUE(PageLinker::RefusedMenuName(linker.MenuDestination).isEmpty());
            linker.isDynMenu = dynamic;
            const QString xmlPage = Write(QStringLiteral("page.xhtml"), xhtml);
            const QString htmlPage = Write(QStringLiteral("page.html"), html);
            linker.LinkPage(xmlPage);
            linker.LinkPage(htmlPage);
            const QByteArray out = Read(xmlPage);
            const std::vector<Script> scripts = xmlScripts(out);
            ASSERT_EQ(scripts.size(), 3u) << out.constData();
            // Only a static menu's build call differs: it waits for the deferred file there.
            std::vector<Script> inHtml = htmlScripts(Read(htmlPage));
            if (!dynamic) inHtml.back().text.prepend(QLatin1String("if (window.orvBuildMenu) "));
            EXPECT_EQ(scripts, inHtml);
            EXPECT_TRUE(scripts[0].text.contains(QStringLiteral("orvMenuName=\"") + name + u'"')) << scripts[0];
            EXPECT_TRUE(scripts[0].text.contains(QLatin1String("orvAltUrl=\"alt.html?a=1&b=\\x3C2>&amp;c\""))) << scripts[0];
            EXPECT_EQ(scripts[1].src, QStringLiteral("m&#34;s&amp;/") + name + QStringLiteral(".js"));
            if (dynamic) {
                EXPECT_TRUE(scripts[2].text.contains(QStringLiteral("ProduceMenu(") + name + QStringLiteral(");"))) << scripts[2];
            }
            for (const QString& page : {xmlPage, htmlPage}) {
                const QByteArray linked = Read(page);
                linker.LinkPage(page);
                const QByteArray relinked = Read(page);
                EXPECT_EQ(relinked, linked);
                EXPECT_EQ(relinked.count(linker.StartMarker().toLatin1()), 1) << relinked.constData();
                EXPECT_EQ(relinked.count("ProduceMenu("), dynamic ? 1 : 0) << relinked.constData();
                linker.UnlinkPage(page);
                EXPECT_EQ(Read(page), page == xmlPage ? xhtml : html);
            }
        }
    }
}

TEST_F(PageLinkingTest, RelinkingLeavesOneBlockAndOtherMenusKeepTheirs) {
    const QString page = Write(QStringLiteral("a.html"), "<html><body>\r\n<p>Text</p>\r\n</body></html>");
    linker.LinkPage(page);
    linker.LinkPage(page);
    QByteArray out = Read(page);
    EXPECT_EQ(out.count("BEGIN ORVANTA CODE FOR menu"), 1);
    EXPECT_EQ(out.count("END ORVANTA CODE FOR menu"), 1);
    EXPECT_EQ(out.count("orvBuildMenu();"), 1);
    EXPECT_EQ(out.count("DO NOT MOVE!"), 1);
    EXPECT_TRUE(out.contains("<p>Text</p>\r\n</body></html>"));

    PageLinker other;
    other.MenuDestination = Path(QStringLiteral("b.js"));
    other.LinkPage(page);
    out = Read(page);
    EXPECT_EQ(out.count("BEGIN ORVANTA CODE FOR menu "), 1);
    EXPECT_EQ(out.count("BEGIN ORVANTA CODE FOR b "), 1);
    EXPECT_EQ(out.count("DO NOT MOVE!"), 1);   // notices carry no name

    linker.UnlinkPage(page);
    out = Read(page);
    EXPECT_FALSE(out.contains("FOR menu "));
    EXPECT_FALSE(out.contains("orvMenuName=\"menu\""));
    EXPECT_TRUE(out.contains("orvMenuName=\"b\""));
}

TEST_F(PageLinkingTest, OlderBlocksAreCleanedOutAndOtherLinesKept) {
    const QByteArray page =
        "<html><head>\r\n<!-0-orv110hstartshere---head stuff orv110hendshere--->\r\n<title>T</title></head>\r\n"
        "<body>\r\n"
        "<!---------- BEGIN ORVANTA CODE ---------->\r\n"
        "<SCRIPT>var MenuCreatedBy='Orvanta 3';orvBuildMenu();</SCRIPT>\r\n"
        "<NOSCRIPT><META HTTP-EQUIV=\"refresh\" CONTENT=\"1; url=x.html\"></NOSCRIPT>\r\n"
        "<IMG NAME='orvMenuPathImg' SRC='orvmenupath.gif' WIDTH=1 HEIGHT=1>\r\n"
        "<!----------- END ORVANTA CODE ----------->\r\n"
        "<!-0-orv110startshere---old body orv110endshere--->\r\n"
        "<p>Keep me</p>\r\n</body></html>";
    const QString path = Write(QStringLiteral("old.html"), page);
    linker.LinkPage(path);
    const QByteArray out = Read(path);
    for (const char* gone : {"orv110", "MenuCreatedBy", "NOSCRIPT", "orvMenuPathImg", "BEGIN ORVANTA CODE -",
                             "END ORVANTA CODE -"})
        EXPECT_FALSE(out.contains(gone)) << gone << "\n" << out.constData();
    for (const char* kept : {"<title>T</title></head>", "<p>Keep me</p>\r\n</body></html>"})
        EXPECT_TRUE(out.contains(kept)) << kept;
    EXPECT_EQ(out.count("orvBuildMenu();"), 1);
}

TEST_F(PageLinkingTest, ServerSideCodeIsAskedAboutKeptOrDropped) {
    // An earlier server-side block of this menu with the user's code after the build call.
    PageLinker dynamic;
    dynamic.MenuDestination = linker.MenuDestination;
    dynamic.isDynMenu = true;
    const QString page = Write(QStringLiteral("s.html"), "<html><body>\r\n<p>x</p></body></html>");
    dynamic.LinkPage(page);
    QByteArray out = Read(page);
    ASSERT_TRUE(out.contains("if (typeof(menu)!=\"undefined\") ProduceMenu(menu);"));
    // The user adds code; a server-side relink keeps it.
    QByteArray edited = out;
    edited.replace("ProduceMenu(menu);", "ProduceMenu(menu);\r\nmenu.extra=1;");
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(edited);
    f.close();
    dynamic.LinkPage(page);
    out = Read(page);
    EXPECT_EQ(out.count("menu.extra=1;"), 1);
    EXPECT_EQ(out.count("ProduceMenu(menu);"), 1);
    EXPECT_EQ(boxes.Requests().size(), 0);

    // A static relink asks; No keeps the code in a script element of its own.
    const QByteArray serverSide = out;
    boxes.QueueAnswer(vbNo);
    linker.LinkPage(page);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Server-Side Menu linking code detected"));
    EXPECT_EQ(boxes.Requests()[0].Style, vbYesNo | vbExclamation);
    out = Read(page);
    EXPECT_TRUE(out.contains("<script type=\"text/javascript\">orvBuildMenu();</script>\r\n<script "
                             "type=\"text/javascript\">"))
        << out.constData();
    EXPECT_EQ(out.count("menu.extra=1;"), 1);

    // Yes drops it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(serverSide);
    f.close();
    boxes.QueueAnswer(vbYes);
    linker.LinkPage(page);
    out = Read(page);
    EXPECT_FALSE(out.contains("ProduceMenu("));
    EXPECT_FALSE(out.contains("menu.extra"));
}

TEST_F(PageLinkingTest, AMenuNamedMenuCallsTheLowerCaseBuild) {
    linker.MenuDestination = Path(QStringLiteral("Menu.js"));
    linker.isDynMenu = true;
    const QString code = linker.BuildLinkingCode(Path(QStringLiteral("a.html")));
    EXPECT_TRUE(code.contains(QLatin1String("orvMenuName=\"Menu\"")));
    EXPECT_TRUE(code.contains(QLatin1String("ProduceMenu(menu);")));
    EXPECT_EQ(linker.StartMarker(), QStringLiteral("<!-- ******** BEGIN ORVANTA CODE FOR Menu ******** -->"));
}

TEST_F(PageLinkingTest, PagesAreKeptByteForByteAndFoundBeyondSixteenBits) {
    // Bytes of any 8-bit page come back unchanged around the block.
    QByteArray body;
    for (int i = 0; i < 256; ++i)
        if (i != '<' && i != '>') body += char(i);
    QByteArray filler(40000, 'x');
    const QByteArray page = filler + "<body id=\"late\">" + body;
    const QString path = Write(QStringLiteral("big.html"), page);
    linker.LinkPage(path);
    const QByteArray out = Read(path);
    ASSERT_TRUE(out.startsWith(filler + "<body id=\"late\">" + PageLinker::Notice().toLatin1()));
    EXPECT_TRUE(out.endsWith("END ORVANTA CODE FOR menu ******** -->\r\n\r\n" + body));
}

TEST_F(PageLinkingTest, APageThatCannotBeWrittenFailsBeforeAnythingChanges) {
    const QString page = Write(QStringLiteral("ro.html"), "<body>x</body>");
    QFile::setPermissions(page, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_NE(ErrorOf([&] { linker.LinkPage(page); }), 0);
    EXPECT_EQ(Read(page), QByteArray("<body>x</body>"));
    EXPECT_NE(ErrorOf([&] { linker.LinkPage(Path(QStringLiteral("missing.html"))); }), 0);

    // A page with "<BODY" and no closing ">" is refused and keeps its earlier block: nothing is saved.
    const QString open = Write(QStringLiteral("open.html"), "<!---------- BEGIN ORVANTA CODE ---------->\r\n<BODY");
    EXPECT_EQ(ErrorOf([&] { linker.LinkPage(open); }), PageLinker::RefusedPageText);
    EXPECT_EQ(Read(open), QByteArray("<!---------- BEGIN ORVANTA CODE ---------->\r\n<BODY"));
}

// ---------------------------------------------------------------- hostile pages

namespace {
// The page without the program's blocks: each from the notice (or the start
// marker when the notice is gone) through the empty line after the end marker.
QByteArray withoutBlocks(QByteArray page, const PageLinker& linker) {
    const QByteArray notice = PageLinker::Notice().toLatin1() + "\r\n";
    const QByteArray start = linker.StartMarker().toLatin1();
    const QByteArray end = linker.EndMarker().toLatin1() + "\r\n\r\n";
    for (qsizetype s = page.indexOf(start); s >= 0; s = page.indexOf(start)) {
        if (s >= notice.size() && page.mid(s - notice.size(), notice.size()) == notice) s -= notice.size();
        const qsizetype e = page.indexOf(end, s);
        if (e < 0) break;
        page.remove(s, e + end.size() - s);
    }
    return page;
}
} // namespace

TEST_F(PageLinkingTest, TheMenuNamedInThePagesOwnTextIsNeverTakenForABlock) {
    // Each page names the menu outside any block (see the fixtures' notes):
    // link, link, unlink.
    const QDir named(QStringLiteral(ORV_FIXTURES_DIR "/linking/named"));
    const QStringList files = named.entryList(QDir::Files);
    ASSERT_GE(files.size(), 5);
    for (const QString& file : files) {
        const QByteArray original = Read(named.filePath(file));
        const QString page = Write(file, original);
        for (int round = 0; round < 2; ++round) {
            linker.LinkPage(page);
            const QByteArray out = Read(page);
            EXPECT_EQ(out.count(linker.StartMarker().toLatin1()), 1) << out.constData();
            EXPECT_EQ(out.count(linker.EndMarker().toLatin1()), 1) << out.constData();
            EXPECT_EQ(out.count("orvBN="), 1) << out.constData();
            EXPECT_EQ(withoutBlocks(out, linker), original) << out.constData();
        }
        linker.UnlinkPage(page);
        EXPECT_EQ(Read(page), original) << file.toStdString();
    }
}

TEST_F(PageLinkingTest, BlocksAtThePagesStartAndRepeatedBlocksAllGo) {
    // A fragment that begins with the block itself, and a page that an older
    // build left holding the same block three times.
    const QString fragment = Write(QStringLiteral("part.inc"), "");
    linker.LinkPage(fragment);
    QByteArray block = Read(fragment);
    block.remove(0, 2);   // the fragment's own (empty) text and its line break
    block.chop(2);
    const QByteArray notice = PageLinker::Notice().toLatin1() + "\r\n";
    ASSERT_TRUE(block.startsWith(notice));
    const QByteArray bare = block.mid(notice.size());   // from the start marker
    for (const QByteArray& text : {bare + "<p>after</p>", block + "<p>after</p>"}) {
        const QString page = Write(QStringLiteral("start.inc"), text);
        linker.UnlinkPage(page);
        EXPECT_EQ(Read(page), QByteArray("<p>after</p>"));
        Write(QStringLiteral("start.inc"), text);
        linker.LinkPage(page);
        EXPECT_EQ(Read(page).count("orvBN="), 1) << Read(page).constData();
    }

    const QByteArray original = "<html><body>\r\n<p>Text</p></body></html>";
    const QString page = Write(QStringLiteral("thrice.html"), original);
    linker.LinkPage(page);
    QByteArray once = Read(page);
    const qsizetype at = once.indexOf(notice);
    const QByteArray one = once.mid(at, once.indexOf("<p>Text") - at);
    once.insert(at, one + one);
    Write(QStringLiteral("thrice.html"), once);
    linker.LinkPage(page);
    EXPECT_EQ(Read(page).count("orvBN="), 1);
    linker.UnlinkPage(page);
    EXPECT_EQ(Read(page), original);
}

TEST_F(PageLinkingTest, PagesOfWideCharactersAreRefusedUnchanged) {
    // With or without a byte order mark: a page that says it is UTF-16, one
    // whose title is Chinese, and one whose first kilobyte is a Chinese
    // comment but for its "<!-- ", in the four forms.
    const QString text = QStringLiteral("<html><head><meta charset=\"utf-16\"></head><body class=\"x\"><p>x</p></body></html>");
    const QString chinese = QStringLiteral("<html><title>") + QString(200, QChar(0x4E2D)) +
                            QStringLiteral("</title><body><p>x</p></body></html>");
    const QString comment = QStringLiteral("<!-- ") + QString(600, QChar(0x4E2D)) +
                            QStringLiteral(" --><html><body><p>x</p></body></html>");
    const auto wide = [](const QString& page, int width, bool little, bool mark) {
        QByteArray out;
        for (const char32_t c : (mark ? QStringLiteral("\uFEFF") + page : page).toUcs4())
            for (int i = 0; i < width; ++i) {
                const int shift = 8 * (little ? i : width - 1 - i);
                out += char((c >> shift) & 0xFF);
            }
        return out;
    };
    struct Case {
        QByteArray Bytes;
        const char* Form;
        std::string Name;
    };
    std::vector<Case> cases;
    for (const bool mark : {true, false})
        for (const auto& [page, what] : {std::pair{text, "utf-16 page"}, std::pair{chinese, "Chinese page"},
                                               std::pair{comment, "Chinese comment"}})
            for (const int width : {2, 4})
                for (const bool little : {true, false})
                    cases.push_back({wide(page, width, little, mark), width == 2 ? "UTF-16" : "UTF-32",
                                     std::string(what) + (width == 2 ? " 16" : " 32") + (little ? "LE" : "BE") +
                                         (mark ? " with its mark" : " without a mark")});
    for (const auto& [bytes, form, name] : cases) {
        SCOPED_TRACE(name);
        const QString page = Write(QStringLiteral("wide.html"), bytes);
        for (const bool link : {true, false}) {
            try {
                link ? linker.LinkPage(page) : linker.UnlinkPage(page);
                ADD_FAILURE() << form << " accepted";
            } catch (const OrvError& e) {
                EXPECT_EQ(e.Number, PageLinker::RefusedPageText);
                EXPECT_TRUE(e.Description.contains(page)) << e.Description.toStdString();
                EXPECT_TRUE(e.Description.contains(QLatin1String(form))) << e.Description.toStdString();
            }
            EXPECT_EQ(Read(page), bytes) << form;
        }
    }
    // A UTF-8 page with its mark links as any 8-bit page, and so do 8-bit
    // pages with NUL characters here and there, even many of them together,
    // or a few in a short page, all at even bytes.
    const QByteArray plain = text.toLatin1();
    const QByteArray nuls[] = {"\xEF\xBB\xBF" + plain,
                               QByteArray("\0\0\0\0\0\0\0\0", 8) + plain,
                               QByteArray("\0 \0\n", 4) + plain,
                               QByteArray("<p>a\0b</p><p>c\0d</p><p>e\0f</p><p>g\0h</p>", 40) + plain,
                               QByteArray(plain).replace("<p>x", QByteArray("<p>x\0y\0z", 8)),
                               QByteArray(plain).replace("<p>x", QByteArray(300, '\0'))};
    for (const QByteArray& bytes : nuls) {
        const QString page = Write(QStringLiteral("eight.html"), bytes);
        linker.LinkPage(page);
        const QByteArray out = Read(page);
        EXPECT_EQ(out.count("orvBN="), 1) << out.toHex().constData();
        EXPECT_TRUE(out.contains("<body class=\"x\"><!-- DO NOT MOVE!")) << out.toHex().constData();
    }
}

TEST_F(PageLinkingTest, AMenuNameBeyondAsciiIsFoundAgainOnRelink) {
    linker.MenuDestination = Path(QStringLiteral("Menü.js"));
    const QByteArray original = "<html><body>\r\n<p>x</p></body></html>";
    const QString page = Write(QStringLiteral("a.html"), original);
    linker.LinkPage(page);
    linker.LinkPage(page);
    const QByteArray out = Read(page);
    EXPECT_EQ(out.count("orvBN="), 1);
    EXPECT_EQ(out.count("BEGIN ORVANTA CODE FOR Men\xC3\xBC ***"), 1);
    linker.UnlinkPage(page);
    EXPECT_EQ(Read(page), original);
}

// The block follows the page's real BODY tag and nothing else; a page with no
// place for it is refused, named in the error, and left as it was.  Unlinking
// gives every page back.
TEST_F(PageLinkingTest, TheBlockFollowsTheRealBodyTagOnly) {
    const QByteArray notice = PageLinker::Notice().toLatin1();
    for (const LinkingTraps::Trap& c : LinkingTraps::Traps()) {
        const QString page = Write(QStringLiteral("p.html"), c.page);
        if (c.before.isEmpty()) {
            try {
                linker.LinkPage(page);
                ADD_FAILURE() << c.what << ": linked";
            } catch (const OrvError& e) {
                EXPECT_EQ(e.Number, PageLinker::RefusedPageText) << c.what;
                EXPECT_TRUE(e.Description.contains(QStringLiteral("\"%1\" has not been linked").arg(page)))
                    << c.what << ": " << e.Description.toStdString();
            }
            EXPECT_EQ(Read(page), c.page) << c.what;
        } else {
            linker.LinkPage(page);
            const QByteArray out = Read(page);
            EXPECT_TRUE(out.startsWith(c.before + notice + "\r\n<!-- ******** BEGIN ORVANTA CODE FOR menu"))
                << c.what << ": " << out.constData();
            linker.LinkPage(page);   // a relink finds the same place and changes nothing
            EXPECT_EQ(Read(page), out) << c.what;
        }
        linker.UnlinkPage(page);
        EXPECT_EQ(Read(page), c.page) << c.what;
    }
    // Without a real BODY tag the block ends the page, wrapped.
    const QByteArray none = "<html><!-- <body> --><script>'<body>'</script><bodyx>";
    const QString page = Write(QStringLiteral("none.html"), none);
    linker.LinkPage(page);
    const QByteArray out = Read(page);
    EXPECT_TRUE(out.startsWith(none + "\r\n<BODY>\r\n" + notice)) << out.constData();
    EXPECT_TRUE(out.endsWith("END ORVANTA CODE FOR menu ******** -->\r\n\r\n\r\n</BODY>\r\n")) << out.constData();
}

// Linking then unlinking gives back the page's bytes, whatever its line
// breaks after the BODY tag: LF, CR, CR LF, none, empty lines, the page's end.
TEST_F(PageLinkingTest, UnlinkingGivesBackThePageByteForByte) {
    const QByteArray pages[] = {
        "<html>\n<body>\n<p>x</p>\n</body>\n</html>\n",
        "<html>\r<body>\r<p>x</p>\r</body>\r</html>\r",
        "<html>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n",
        "<html><body><p>x</p></body></html>",
        "<body>\n\n\n<p>x</p>",
        "<body>\r\n\r\n<p>x</p>",
        "<body>\r\r<p>x</p>",
        "<body>",
        "<body>\n",
        "<body>\r\n\r\n",
    };
    for (const QByteArray& original : pages) {
        const QString page = Write(QStringLiteral("p.html"), original);
        linker.LinkPage(page);
        ASSERT_NE(Read(page), original);
        linker.LinkPage(page);   // a relink changes nothing more
        linker.UnlinkPage(page);
        EXPECT_EQ(Read(page), original) << original.toPercentEncoding().constData();
    }
}

// A page linked by older versions, whose block follows the BODY tag with a
// CR LF of its own, still unlinks; a block that such a version put after a
// "<body" text inside a script string goes with that CR LF, so the page's
// script is whole again.
TEST_F(PageLinkingTest, BlocksOfOlderVersionsUnlinkAndLeaveNoBreakInAScript) {
    const QString path = Path(QStringLiteral("old.html"));
    const QByteArray block = (PageLinker::Notice() + CrLf + linker.StartMarker() + linker.BuildLinkingCode(path) +
                              linker.EndMarker() + CrLf + CrLf).toLatin1();
    Write(QStringLiteral("old.html"), "<html><body bgcolor=\"white\">\r\n" + block + "<p>x</p></body></html>");
    linker.UnlinkPage(path);
    EXPECT_EQ(Read(path), QByteArray("<html><body bgcolor=\"white\">\r\n<p>x</p></body></html>"));

    Write(QStringLiteral("old.html"), "<head><script>var s=\"<body>\r\n" + block +
                                          "\";</script></head><body>\n<p>x</p></body>");
    linker.UnlinkPage(path);
    EXPECT_EQ(Read(path), QByteArray("<head><script>var s=\"<body>\";</script></head><body>\n<p>x</p></body>"));

    // Such a block in a script string before a block after the real BODY tag:
    // only the stray one takes its CR LF along; the real tag keeps its own.
    Write(QStringLiteral("old.html"), "<head><script>var s=\"<body>\r\n" + block +
                                          "\";</script></head><body>\r\n" + block + "<p>x</p></body>");
    linker.UnlinkPage(path);
    EXPECT_EQ(Read(path), QByteArray("<head><script>var s=\"<body>\";</script></head><body>\r\n<p>x</p></body>"));
}

// The pages of the cases folder, linked with the alternative URL on: the
// block lands where each page's mark says, in an XML page it is well-formed
// XML, a relink changes nothing and unlinking gives the page back; a page
// with no such place is refused, named, and left as it was.
TEST_F(PageLinkingTest, EveryCasePageTakesTheBlockAtItsMarkOrIsRefusedUnchanged) {
    const std::vector<LinkingCases::Case> cases = LinkingCases::Cases();
    ASSERT_GE(cases.size(), 30u);
    linker.AltUrl = LinkingCases::AltUrl();
    const QByteArray wrap = "\r\n<BODY>\r\n\r\n</BODY>\r\n";
    for (const LinkingCases::Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString page = Write(c.file, c.page);
        if (c.at < 0) {
            try {
                linker.LinkPage(page);
                ADD_FAILURE() << "linked:\n" << Read(page).constData();
            } catch (const OrvError& e) {
                EXPECT_EQ(e.Number, PageLinker::RefusedPageText);
                EXPECT_TRUE(e.Description.startsWith(QStringLiteral("The page \"%1\" has not been linked: ").arg(page)))
                    << e.Description.toStdString();
                EXPECT_TRUE(e.Description.contains(c.refusedFor)) << e.Description.toStdString();
            }
            EXPECT_EQ(Read(page), c.page);
            continue;
        }
        try {
            linker.LinkPage(page);
        } catch (const OrvError& e) {
            ADD_FAILURE() << "refused: " << e.Description.toStdString();
            continue;
        }
        const QByteArray out = Read(page);
        if (!out.startsWith(c.page.left(c.at)) || !out.endsWith(c.page.mid(c.at))) {
            ADD_FAILURE() << "linked elsewhere:\n" << out.constData();
            continue;
        }
        const QByteArray added = out.mid(c.at, out.size() - c.page.size());
        EXPECT_EQ(added.count(linker.StartMarker().toLatin1()), 1) << added.constData();
        const QByteArray rest = withoutBlocks(added, linker);
        EXPECT_TRUE(rest.isEmpty() || rest == wrap) << rest.constData();
        if (PageLinker::IsXmlPage(page)) {
            QXmlStreamReader xml(out);
            while (!xml.atEnd()) xml.readNext();
            EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
        }
        linker.LinkPage(page);
        EXPECT_EQ(Read(page), out);
        linker.UnlinkPage(page);
        EXPECT_EQ(Read(page), c.page);
    }
}

namespace {
// A linker during whose write another program changes the page: `change`
// gets the page's bytes and gives what that program writes. It notes what
// the file beside the page held then: the new page, already written whole.
class ChangedMeanwhile : public PageLinker {
public:
    std::function<QByteArray(QByteArray)> change;
    mutable QByteArray beside;

protected:
    void BeforeReplace(const QString& page, int besideHandle) const override {
        // Read through a description of its own: what Qt still buffered would not be there.
        if (QFile file(QStringLiteral("/proc/self/fd/%1").arg(besideHandle)); file.open(QIODevice::ReadOnly))
            beside = file.readAll();
        QFile f(page);
        if (!f.open(QIODevice::ReadWrite)) return;
        const QByteArray changed = change(f.readAll());
        f.seek(0);
        f.resize(0);
        f.write(changed);
    }
};
} // namespace

// A page another program writes while it is linked or unlinked keeps that
// program's bytes, and the error names it as not linked (or unlinked). The
// page is compared only once nothing of it can be lost, right before the
// rename or the write in place (a hard-linked page is written in place, its
// old content copied beside it): the long write leaves no window.
TEST_F(PageLinkingTest, APageChangedBetweenItsReadingAndItsWritingIsLeftAsChangedAndNamed) {
    const QByteArray original = "<html><body>\r\n<p>Text</p>\r\n</body></html>";
    ChangedMeanwhile other;
    other.MenuDestination = linker.MenuDestination;
    const std::pair<const char*, std::function<QByteArray(QByteArray)>> changes[] = {
        {"appended", [](QByteArray b) { return b + "<p>Appended</p>"; }},
        {"same size", [](QByteArray b) { return b.replace("Text", "Tex!"); }},
    };
    const QString second = Path(QStringLiteral("second name"));
    for (const bool twoNames : {false, true}) {
        for (const auto& [what, change] : changes) {
            for (const bool link : {true, false}) {
                SCOPED_TRACE(std::string(what) + (link ? " link" : " unlink") + (twoNames ? ", two names" : ""));
                QFile::remove(second);
                const QString page = Write(QStringLiteral("p.html"), original);
                if (!link) linker.LinkPage(page);
                if (twoNames) {
                    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(second).constData()), 0);
                }
                const QByteArray before = Read(page);
                other.change = change;
                other.beside.clear();
                try {
                    link ? other.LinkPage(page) : other.UnlinkPage(page);
                    ADD_FAILURE() << "replaced:\n" << Read(page).constData();
                } catch (const OrvError& e) {
                    EXPECT_EQ(e.Number, PageLinker::RefusedPageText);
                    EXPECT_TRUE(e.Description.startsWith(
                        QStringLiteral("The page \"%1\" has not been %2: another program changed it")
                            .arg(page, link ? QStringLiteral("linked") : QStringLiteral("unlinked"))))
                        << e.Description.toStdString();
                }
                // Beside the page: its new form, or, written in place, its old content.
                if (twoNames) {
                    EXPECT_EQ(other.beside, before);
                }
                else if (link) EXPECT_TRUE(other.beside.contains(other.StartMarker().toLatin1())) << other.beside.constData();
                else EXPECT_EQ(other.beside, original);
                EXPECT_EQ(Read(page), change(before));
                QStringList files{QStringLiteral("p.html")};
                if (twoNames) {
                    EXPECT_EQ(Read(second), change(before));
                    files.append(QStringLiteral("second name"));
                }
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
            }
        }
    }
}

namespace {
// Links or unlinks a page as the link pages window does: empty, or what the user is told.
KeptFiles::Write linkingWrite(PageLinker& linker, bool link) {
    return [&linker, link](const QString& page) {
        try {
            // Each write is a Link run of its own, as the Link window's is.
            linker.NewRun();
            link ? linker.LinkPage(page) : linker.UnlinkPage(page);
            return QString();
        } catch (const OrvError& e) {
            return e.Description;
        }
    };
}

// The page as linked, for a page one folder below the menu file.
// Links `page` in a run of its own, in a child process killed at `at`.
void linkStoppedAt(const QString& menu, const QString& page, FileReplacement::Step at) {
    QString said;
    EXPECT_EQ(KeptFiles::InChild(
                  [&](QString&) {
                      PageLinker other;
                      other.MenuDestination = menu;
                      FileReplacement::SetStepHook([at](FileReplacement::Step step, const QString&) {
                          if (step == at) ::kill(::getpid(), SIGKILL);
                          return true;
                      });
                      other.NewRun();
                      other.LinkPage(page);
                      return 0;
                  },
                  said),
              -1)
        << said.toStdString();
}

// A Link run of `page` of its own (another program of the same user), in a
// child process made at once, before the run a test starts: it shares
// nothing of that run's state.  Told to, it goes up to the step `at` and
// waits there, its write under way; it is killed there.
class OtherRun {
public:
    OtherRun(const QString& menu, const QString& page, FileReplacement::Step at) {
        EXPECT_EQ(::pipe(go_), 0);
        EXPECT_EQ(::pipe(there_), 0);
        child_ = ::fork();
        if (child_ != 0) {
            ::close(go_[0]);
            ::close(there_[1]);
            return;
        }
        ::close(go_[1]);
        ::close(there_[0]);
        char c;
        if (::read(go_[0], &c, 1) != 1) _exit(1);
        FileReplacement::SetStepHook([this, at](FileReplacement::Step step, const QString&) {
            if (step != at) return true;
            (void)!::write(there_[1], "t", 1);
            for (char wait; ::read(go_[0], &wait, 1) != 0;) {}
            ::kill(::getpid(), SIGKILL);
            return true;
        });
        try {
            PageLinker other;
            other.MenuDestination = menu;
            other.NewRun();
            other.LinkPage(page);
        } catch (...) {
        }
        _exit(1);
    }
    ~OtherRun() { Stop(); }
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;
    // Runs it up to its step, where it waits.
    void ToStep() {
        if (there_[0] < 0) return;
        EXPECT_EQ(::write(go_[1], "g", 1), 1);
        char c;
        EXPECT_EQ(::read(there_[0], &c, 1), 1) << "the other run never got to its step";
        ::close(there_[0]);
        there_[0] = -1;
    }
    // Kills it at its step.
    void Stop() {
        if (child_ <= 0) return;
        ToStep();
        ::kill(child_, SIGKILL);
        int status = 0;
        EXPECT_EQ(::waitpid(child_, &status, 0), child_);
        EXPECT_TRUE(WIFSIGNALED(status));
        ::close(go_[1]);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int go_[2] = {-1, -1}, there_[2] = {-1, -1};
};

QByteArray linkedForm(PageLinker& linker, const QString& root, const QByteArray& page) {
    const QString path = root + QStringLiteral("/scratch/p.html");
    QDir().mkpath(root + QStringLiteral("/scratch"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(page) != page.size()) return QByteArray();
    f.close();
    linker.LinkPage(path);
    const QByteArray linked = KeptFiles::Read(path);
    QDir(root + QStringLiteral("/scratch")).removeRecursively();
    return linked;
}
} // namespace

// A page of a shared web folder stays its owner's, its group's and its
// readers' when it is linked or unlinked: owner, group, permission bits
// (set-group-ID and sticky), access list, extended attributes and hard
// links, whether the page can be replaced by renaming or is written in
// place (its owner not to be given by this user, or more than one name).
TEST_F(PageLinkingTest, ALinkedOrUnlinkedPageKeepsItsOwnerGroupReadersAndNames) {
    const QByteArray original = "<html><body>\r\n<p>Text</p>\r\n</body></html>";
    QStringList skipped;
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "link" : "unlink");
        const KeptFiles::SharedScratch root;
        linker.MenuDestination = root.path() + QStringLiteral("/menu.js");
        const QByteArray old = link ? original : linkedForm(linker, root.path(), original);
        ASSERT_FALSE(old.isEmpty());
        skipped += KeptFiles::ExpectEachConditionKept(root.path(), QStringLiteral("p.html"), old,
                                                      linkingWrite(linker, link));
    }
    if (!skipped.isEmpty()) GTEST_SKIP() << "not made here: " << skipped.join(QStringLiteral("; ")).toStdString();
}

// A page whose write fails or whose program stops at any step, renamed over
// or written in place (it has two names): a failure leaves the old page and
// names it; after a stop, the next linking in its folder puts the page right
// (a page left half written gets its old content back), says so in its
// report and leaves nothing beside the page.
TEST_F(PageLinkingTest, APageWhoseWriteStopsAnywhereIsMendedAndTheUserTold) {
    // Long enough that its first half fills whole blocks.
    const QByteArray original = "<html><body>\r\n<p>" + QByteArray(20000, 'T') + "</p>\r\n</body></html>";
    const KeptFiles::Told told = [this] { return std::exchange(linker.Notices, {}); };
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "link" : "unlink");
        const QString root = Path(link ? QStringLiteral("link") : QStringLiteral("unlink"));
        linker.MenuDestination = dir.path() + QStringLiteral("/menu.js");
        const QByteArray old = link ? original : linkedForm(linker, dir.path(), original);
        KeptFiles::ExpectEachStepLosesNothing(root, QStringLiteral("p.html"), old, linkingWrite(linker, link), told, true);
    }
}

// A Link run waits for the disk once for each page it replaces: a page a
// server sends as it stands is given its bits beside the old one, so no
// record need be on the disk first; a server page (or one of a kind not
// known) is open to its owner only until renamed, and the run's one record
// is on the disk before its first rename and rides on each page's own
// flush after it.  A page with two names, written in place, waits for its
// old content's copy too, on whose flush the record rides after the first.
TEST_F(PageLinkingTest, ARunWaitsForTheDiskOnceAPageWhereNothingNeedsMore) {
    struct Case {
        const char* Kind;
        bool Plain;
        bool TwoNames = false;
    };
    const Case cases[] = {{"html", true}, {"htm", true}, {"php", false}, {"inc", false}, {"html", true, true}};
    constexpr int Pages = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const QString folder = Path(QStringLiteral("flushes-%1%2").arg(QLatin1String(c.Kind), c.TwoNames ? "-2" : ""));
        QDir().mkpath(folder);
        QStringList pages;
        for (int i = 0; i < Pages; ++i) {
            pages << folder + QStringLiteral("/p%1.%2").arg(i).arg(QLatin1String(c.Kind));
            KeptFiles::Rewrite(pages.last(), "<html><body>\r\n<p>Page</p>\r\n</body></html>");
            ::chmod(QFile::encodeName(pages.last()).constData(), 0644);
            if (c.TwoNames) {
                ASSERT_EQ(::link(QFile::encodeName(pages.last()).constData(),
                                 QFile::encodeName(pages.last() + QStringLiteral(".second")).constData()),
                          0);
            }
        }
        const quint64 before = WriteRecovery::FlushesSoFar();
        {
            linker.NewRun();
            const WriteRecovery::Reuse oneRecord;
            for (const QString& page : std::as_const(pages)) ASSERT_NO_THROW(linker.LinkPage(page));
        }
        const quint64 flushes = WriteRecovery::FlushesSoFar() - before;
        if (c.TwoNames) {
            EXPECT_GE(flushes, quint64(2 * Pages));
            EXPECT_LE(flushes, quint64(2 * Pages) + 2);
        } else if (c.Plain) {
            EXPECT_EQ(flushes, quint64(Pages));
        } else {
            EXPECT_GT(flushes, quint64(Pages)) << "the run's record was not flushed before a server page was renamed";
            EXPECT_LE(flushes, quint64(Pages) + 2);
        }
        for (const QString& page : std::as_const(pages)) {
            EXPECT_TRUE(KeptFiles::Read(page).contains(linker.StartMarker().toLatin1())) << page.toStdString();
            EXPECT_EQ(KeptFiles::FactsOf(page).Mode, mode_t(0644)) << std::oct << KeptFiles::FactsOf(page).Mode;
        }
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
    }
}

// A page whose content a web server may run, whatever its name says (a
// ".html" the server hands to PHP or to its includes, or one it runs for
// its execute bit), is open to its owner only beside it until renamed: under
// the hidden name the server would send its code as text.  A plain page
// has its bits beside it from the start.
TEST_F(PageLinkingTest, APageThatMayHoldAServersCodeIsItsOwnersAloneBesideIt) {
    struct Case {
        const char* Name;
        QByteArray Body;
        mode_t Mode;
        bool OwnerOnly;
    };
    const Case cases[] = {
        {"plain.html", "<p>Page</p>", 0644, false},
        {"declared.htm", "<p><?xml:namespace prefix=\"o\" ?>Page</p>", 0644, false},
        {"php.html", "<?php echo $secret; ?>", 0644, true},
        {"short.htm", "<?= $secret ?>", 0644, true},
        {"asp.html", "<% Response.Write(secret) %>", 0644, true},
        {"included.html", "<!--#include virtual=\"/private/key.txt\" -->", 0644, true},
        {"executable.html", "<p>Page</p>", 0755, true},
        {"upper.PHP", "<p>Page</p>", 0644, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString folder = Path(QStringLiteral("beside-%1").arg(QLatin1String(c.Name)));
        QDir().mkpath(folder);
        const QString page = folder + u'/' + QLatin1String(c.Name);
        KeptFiles::Rewrite(page, "<html><body>\r\n" + c.Body + "\r\n</body></html>");
        ::chmod(QFile::encodeName(page).constData(), c.Mode);
        std::optional<mode_t> beside;
        FileReplacement::SetStepHook([&](FileReplacement::Step step, const QString&) {
            if (step != FileReplacement::Step::Ready) return true;
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                if (struct stat st {}; name.startsWith(u'.') && ::stat(QFile::encodeName(folder + u'/' + name).constData(), &st) == 0)
                    beside = st.st_mode & 07777;
            return true;
        });
        ASSERT_NO_THROW(linker.LinkPage(page));
        FileReplacement::SetStepHook({});
        // A plain page's new file may not be beside it at all: it waits in
        // the user's recovery folder where that is on the same disk.
        if (c.OwnerOnly || beside) {
            ASSERT_TRUE(beside.has_value()) << "no new file beside the page";
            EXPECT_EQ(*beside & 077, c.OwnerOnly ? mode_t(0) : c.Mode & 077) << std::oct << *beside;
        }
        EXPECT_TRUE(KeptFiles::Read(page).contains(linker.StartMarker().toLatin1()));
        EXPECT_EQ(KeptFiles::FactsOf(page).Mode, c.Mode);
    }
    EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
}

// A write stopped where the run that reads the page next has not looked
// yet: in the folder a page's own symbolic link leads to, or by another run
// of the same user after this run mended the folder (begun after it, or
// under way then).  The page is mended before it is read (its old content
// back, or its bits given), and linked whole; the user is told.  The run
// goes as the Link window's does, its pages taking one record in turn.
TEST_F(PageLinkingTest, AWriteStoppedWhereTheRunHadNotLookedIsMendedBeforeThePageIsRead) {
    using FileReplacement::Step;
    // A page a server reads for its own code (an include), so that its new
    // file is renamed open to its owner only and its bits given after.
    const QByteArray original = "<html><body>\r\n<!--#include virtual=\"/footer.txt\" -->\r\n<p>" + QByteArray(20000, 'T') +
                                "</p>\r\n</body></html>";
    enum Stop { ThroughLink, AfterTheFirstPage, UnderWayAtTheFirstPage };
    struct Case {
        const char* Name;
        Stop When;
        bool TwoNames;
        Step At;
    };
    const Case cases[] = {
        {"page reached through its owner's link, renamed, bits not yet given", ThroughLink, false, Step::Renamed},
        {"page reached through its owner's link, half written in place", ThroughLink, true, Step::HalfWritten},
        {"another run stopped after this run's first page, renamed, bits not yet given", AfterTheFirstPage, false,
         Step::Renamed},
        {"another run stopped after this run's first page, half written in place", AfterTheFirstPage, true,
         Step::HalfWritten},
        {"another run under way at this run's first page, stopped after it, half written in place",
         UnderWayAtTheFirstPage, true, Step::HalfWritten},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString root = Path(QStringLiteral("stopped%1").arg(n++));
        // As linked one folder below `root`, where the pages are.
        const QByteArray linked = linkedForm(linker, root, original);
        ASSERT_FALSE(linked.isEmpty());
        QDir().mkpath(root + QStringLiteral("/s"));
        QDir().mkpath(root + QStringLiteral("/o"));
        // The page the user names, and the file written.
        const bool throughLink = c.When == ThroughLink;
        const QString page = root + (throughLink ? QStringLiteral("/s/index.html") : QStringLiteral("/s/page3.html"));
        const QString file = throughLink ? root + QStringLiteral("/o/real.html") : page;
        const QString first = root + QStringLiteral("/s/page0.html");
        KeptFiles::Rewrite(first, original);
        KeptFiles::Rewrite(file, original);
        ::chmod(QFile::encodeName(file).constData(), 0644);
        if (throughLink) {
            ASSERT_EQ(::symlink("../o/real.html", QFile::encodeName(page).constData()), 0);
        }
        if (c.TwoNames) {
            ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(KeptFiles::SecondName(file)).constData()), 0);
        }
        OtherRun other(linker.MenuDestination, page, c.At);
        if (c.When == ThroughLink) other.Stop();
        {
            const WriteRecovery::Reuse oneRecord;
            linker.NewRun();
            if (c.When == UnderWayAtTheFirstPage) other.ToStep();
            linker.LinkPage(first);
            other.Stop();
            ASSERT_NO_THROW(linker.LinkPage(page));
        }
        EXPECT_EQ(KeptFiles::Read(file), linked);
        EXPECT_EQ(KeptFiles::FactsOf(file).Mode, mode_t(0644)) << std::oct << KeptFiles::FactsOf(file).Mode;
        EXPECT_TRUE(linker.Notices.join(u'\n').contains(file)) << linker.Notices.join(u'\n').toStdString();
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
    }
}

// A page written in place (it has a second name), stopped half written and
// then reached by a name its record does not know: its folder moved and
// another made under the old name, a page of which is linked first, in the
// same run or the run before; or its second name, in another folder.  The
// page gets its old content back before it is read, and is linked whole;
// the user is told, and no record is left.
TEST_F(PageLinkingTest, AHalfWrittenPageReachedByANameItsRecordDoesNotKnowIsMendedBeforeItIsRead) {
    using FileReplacement::Step;
    const QByteArray original = "<html><body>\r\n<p>" + QByteArray(1 << 20, 'T') + "</p>\r\n</body></html>";
    struct Case {
        const char* Name;
        bool Moved;     // else reached by its second name
        bool TwoRuns;
        // A record kept of a file removed since, whose inode the page was
        // given (its birth another), looked at after the page's own.
        bool StaleTwin = false;
    };
    const Case cases[] = {
        {"its folder moved, linked in the run that links the new folder's page", true, false},
        {"its folder moved, linked in the run after the one that links the new folder's page", true, true},
        {"its second name, in another folder", false, false},
        {"its second name, a record of a removed file of the same inode kept too", false, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString site = Path(QStringLiteral("moved%1").arg(n++));
        const QString page = site + QStringLiteral("/sub/page.htm");
        const QString second = site + (c.Moved ? QStringLiteral("/sub/same.htm") : QStringLiteral("/other/same.htm"));
        for (const QString& folder : {QFileInfo(page).absolutePath(), QFileInfo(second).absolutePath()}) QDir().mkpath(folder);
        KeptFiles::Rewrite(page, original);
        ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(second).constData()), 0);
        // As linked one folder below `site`, where the pages are.
        const QByteArray linked = linkedForm(linker, site, original);
        ASSERT_FALSE(linked.isEmpty());
        linkStoppedAt(linker.MenuDestination, page, Step::HalfWritten);
        ASSERT_NE(KeptFiles::Read(page), original);
        const QString twin = WriteRecovery::Folder() + QStringLiteral("/zzzzzzzzzzzzzzzz");
        if (c.StaleTwin) {
            const QStringList records = QDir(WriteRecovery::Folder()).entryList({QStringLiteral("*.record")}, QDir::Files);
            ASSERT_EQ(records.size(), 1);
            const QString own = WriteRecovery::Folder() + u'/' + records.first().chopped(int(sizeof ".record") - 1);
            QJsonObject record = QJsonDocument::fromJson(KeptFiles::Read(own + QStringLiteral(".record"))).object();
            record[QStringLiteral("birth")] = QString::number(record.value(QStringLiteral("birth")).toString().toULongLong() - 1);
            record[QStringLiteral("dirIno")] = QStringLiteral("1");
            record[QStringLiteral("path")] = QString::fromLatin1(QFile::encodeName(site + QStringLiteral("/gone/page.htm")).toBase64());
            KeptFiles::Rewrite(twin + QStringLiteral(".record"), QJsonDocument(record).toJson(QJsonDocument::Compact));
            KeptFiles::Rewrite(twin + QStringLiteral(".old"), KeptFiles::Read(own + QStringLiteral(".old")));
        }
        QString reached = second;
        if (c.Moved) {
            ASSERT_EQ(::rename(QFile::encodeName(site + QStringLiteral("/sub")).constData(),
                               QFile::encodeName(site + QStringLiteral("/sub2")).constData()),
                      0);
            QDir().mkpath(site + QStringLiteral("/sub"));
            KeptFiles::Rewrite(site + QStringLiteral("/sub/index.htm"), original);
            reached = site + QStringLiteral("/sub2/page.htm");
        }
        linker.NewRun();
        QStringList told;
        if (c.Moved) {
            ASSERT_NO_THROW(linker.LinkPage(site + QStringLiteral("/sub/index.htm")));
            EXPECT_EQ(KeptFiles::Read(site + QStringLiteral("/sub/index.htm")), linked);
        }
        if (c.TwoRuns) {
            told = std::exchange(linker.Notices, {});
            linker.NewRun();
        }
        ASSERT_NO_THROW(linker.LinkPage(reached));
        told += linker.Notices;
        EXPECT_EQ(KeptFiles::Read(reached), linked);
        EXPECT_TRUE(told.join(u'\n').contains(QStringLiteral("its earlier content has been put back"))) << told.join(u'\n').toStdString();
        if (c.StaleTwin) {
            // The removed file's record is left for its own file.
            EXPECT_EQ(KeptFiles::RecordsLeft().join(u' ').toStdString(), "zzzzzzzzzzzzzzzz.old zzzzzzzzzzzzzzzz.record");
            for (const char* end : {".record", ".old", ".told"}) QFile::remove(twin + QLatin1String(end));
        }
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
    }
}

// A Link run over a site with a page in each of many folders, under a low
// limit on open files: every page is linked, however many folders it passes.
TEST_F(PageLinkingTest, ARunOverManyFoldersKeepsFewOfThemOpen) {
    constexpr int Folders = 300;
    QStringList pages;
    for (int i = 0; i < Folders; ++i) {
        const QString page = Path(QStringLiteral("site/f%1/page.html").arg(i));
        QDir().mkpath(QFileInfo(page).absolutePath());
        KeptFiles::Rewrite(page, "<html><body>\r\n<p>Page</p>\r\n</body></html>");
        pages << page;
    }
    QString said;
    const int failed = KeptFiles::InChild(
        [&](QString& text) {
            const rlimit low{128, 128};
            if (::setrlimit(RLIMIT_NOFILE, &low) != 0) return 255;
            linker.NewRun();
            int count = 0;
            for (const QString& page : pages) {
                try {
                    linker.LinkPage(page);
                } catch (const OrvError& e) {
                    if (!count++) text = e.Description;
                }
            }
            return std::min(count, 254);
        },
        said);
    EXPECT_EQ(failed, 0) << said.toStdString();
    for (const QString& page : {pages.first(), pages.last()})
        EXPECT_TRUE(KeptFiles::Read(page).contains(linker.StartMarker().toLatin1())) << page.toStdString();
}

// The page's folder moved away and another user's link, to a folder of
// root's, put in its place between the page's read and its write: nothing is
// written or made through the link, nor in the moved folder (its block was
// made for the page where it was); the page stays as it was, the user told.
TEST_F(PageLinkingTest, AFolderSwappedForAnotherUsersLinkAfterTheReadIsNotWrittenThrough) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link another user's";
    struct Swapping : PageLinker {
        std::function<void()> BeforeWrite;
        bool WritePage(const QString& page, const QByteArray& bytes, QString& reason) const override {
            if (BeforeWrite) BeforeWrite();
            return PageLinker::WritePage(page, bytes, reason);
        }
    } swapping;
    swapping.MenuDestination = linker.MenuDestination;
    const QString web = Path(QStringLiteral("web")), rootOnly = Path(QStringLiteral("rootonly"));
    QDir().mkpath(web + QStringLiteral("/sub"));
    QDir().mkpath(rootOnly);
    ::chmod(QFile::encodeName(rootOnly).constData(), 0700);
    const QByteArray original = "<html><body>\r\n<p>Page</p>\r\n</body></html>";
    const QString page = web + QStringLiteral("/sub/page.html");
    KeptFiles::Rewrite(page, original);
    swapping.BeforeWrite = [&] {
        const QByteArray sub = QFile::encodeName(web + QStringLiteral("/sub"));
        ASSERT_EQ(::rename(sub.constData(), QFile::encodeName(web + QStringLiteral("/moved")).constData()), 0);
        ASSERT_EQ(::symlink(QFile::encodeName(rootOnly).constData(), sub.constData()), 0);
        ASSERT_EQ(::lchown(sub.constData(), KeptFiles::Member, KeptFiles::MemberGroup), 0);
    };
    swapping.NewRun();
    QString told;
    try {
        swapping.LinkPage(page);
    } catch (const OrvError& e) {
        told = e.Description;
    }
    EXPECT_TRUE(told.contains(QStringLiteral("was moved or replaced"))) << told.toStdString();
    EXPECT_EQ(KeptFiles::FilesIn(rootOnly), QStringList());
    EXPECT_EQ(KeptFiles::Read(web + QStringLiteral("/moved/page.html")), original);
    EXPECT_EQ(KeptFiles::FilesIn(web + QStringLiteral("/moved")), QStringList{QStringLiteral("page.html")});
    EXPECT_TRUE(QFileInfo(web + QStringLiteral("/sub")).isSymLink());
}

// A folder moved away and another folder made under its name between two of
// a run's pages: the second page is read, linked and written where its name
// leads now, and the moved folder's page of that name is left as it is.
TEST_F(PageLinkingTest, APageIsLinkedWhereItsNameLeadsWhenItIsRead) {
    const QString sub = Path(QStringLiteral("web/sub")), old = Path(QStringLiteral("web/old"));
    QDir().mkpath(sub);
    const QByteArray original = "<html><body>\r\n<p>Page</p>\r\n</body></html>";
    KeptFiles::Rewrite(sub + QStringLiteral("/p1.html"), original);
    KeptFiles::Rewrite(sub + QStringLiteral("/p2.html"), original);
    linker.NewRun();
    ASSERT_NO_THROW(linker.LinkPage(sub + QStringLiteral("/p1.html")));
    ASSERT_EQ(::rename(QFile::encodeName(sub).constData(), QFile::encodeName(old).constData()), 0);
    QDir().mkpath(sub);
    const QByteArray another = "<html><body>\r\n<p>Another</p>\r\n</body></html>";
    KeptFiles::Rewrite(sub + QStringLiteral("/p2.html"), another);
    ASSERT_NO_THROW(linker.LinkPage(sub + QStringLiteral("/p2.html")));
    const QByteArray linked = KeptFiles::Read(sub + QStringLiteral("/p2.html"));
    EXPECT_TRUE(linked.contains("<p>Another</p>") && linked.contains(linker.StartMarker().toLatin1())) << linked.toStdString();
    EXPECT_EQ(KeptFiles::Read(old + QStringLiteral("/p2.html")), original);
}

// A link or another user's file put in a page's place, or in the place of
// the new page beside it, before a linking or while one is stopped.
TEST_F(PageLinkingTest, NoLinkingTakesWhatAnotherUserPutInAPagesPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can write as another user";
    const KeptFiles::SharedScratch root;
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    linker.MenuDestination = root.path() + QStringLiteral("/menu.js");
    const QByteArray old = "<html><body>\r\n<p>" + QByteArray(20000, 'T') + "</p>\r\n</body></html>";
    const KeptFiles::Told told = [this] { return std::exchange(linker.Notices, {}); };
    KeptFiles::ExpectNothingPlantedIsTaken(root.path(), QStringLiteral("p.html"), old, linkingWrite(linker, true), told,
                                           true);
}

// A PHP page the web server reads through its group, written in place, its
// program stopped on the way: nothing in its folder but the page itself is
// open to the web server's user (no copy of its source that a server would
// send as text), and a file named as an earlier version's copies were stays.
TEST_F(PageLinkingTest, AStoppedWriteLeavesNothingTheWebServerCanReadBesideAPage) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give the page to the web server's group";
    const KeptFiles::SharedScratch root;
    const QString folder = root.path() + QStringLiteral("/site");
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    linker.MenuDestination = root.path() + QStringLiteral("/menu.js");
    const QString page = folder + QStringLiteral("/page.php");
    const QByteArray source = "<?php $password = 'secret'; ?>\r\n<html><body>\r\n" + QByteArray(20000, 'x') + "</body></html>";
    using FileReplacement::Step;
    for (const auto& [at, twoNames] : {std::pair{Step::HalfWritten, true}, std::pair{Step::Ready, false}}) {
        SCOPED_TRACE(twoNames ? "in place" : "by renaming");
        for (const QString& name : KeptFiles::FilesIn(folder)) QFile::remove(folder + u'/' + name);
        {
            QFile f(page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(source);
        }
        ASSERT_EQ(KeptFiles::Give(page, 1, KeptFiles::Server, 0640), QString());
        if (twoNames) {
            ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(folder + QStringLiteral("/page.inc")).constData()), 0);
        }
        QString said;
        const Step stopAt = at;
        EXPECT_EQ(KeptFiles::InChild(
                      [&](QString&) {
                          FileReplacement::SetStepHook([stopAt](Step step, const QString&) {
                              if (step == stopAt) ::kill(::getpid(), SIGKILL);
                              return true;
                          });
                          linker.LinkPage(page);
                          return 0;
                      },
                      said),
                  -1);
        // The web server's user opens every file in the folder.
        QString opened;
        KeptFiles::InChild(
            [&](QString& text) {
                const gid_t groups[] = {gid_t(KeptFiles::Server)};
                if (::setgroups(1, groups) != 0 || ::setgid(KeptFiles::Server) != 0 || ::setuid(KeptFiles::Server) != 0) {
                    text = QStringLiteral("could not become the web server");
                    return 1;
                }
                for (const QString& name : KeptFiles::FilesIn(folder)) {
                    QFile f(folder + u'/' + name);
                    if (f.open(QIODevice::ReadOnly)) text += name + u' ';
                }
                return 0;
            },
            opened);
        EXPECT_EQ(opened.trimmed().toStdString(), twoNames ? "page.inc page.php" : "page.php");
    }
    // A file whose name is the page's with ".old-" and six letters may be
    // anyone's (an earlier version's copies looked so): it stays, as it was.
    const QString copy = page + QStringLiteral(".old-design");
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a member's own design");
    }
    ASSERT_EQ(KeptFiles::Give(copy, KeptFiles::Member, KeptFiles::MemberGroup, 0640), QString());
    linker.NewRun();
    linker.LinkPage(page);
    EXPECT_EQ(KeptFiles::Read(copy), "a member's own design");
    EXPECT_EQ(KeptFiles::FactsOf(copy).Owner, KeptFiles::Member);
    EXPECT_FALSE(linker.Notices.join(u'\n').contains(copy)) << linker.Notices.join(u'\n').toStdString();
}

// A 1.28 MB page with a second name, root's Link of it stopped half written
// in place: with the kept copy of its old content then removed or cut short,
// or linked next by a team member (whose runs may not read root's records),
// the page is never linked over nor called linked: the Link is refused and
// names why, and the page stays as the stop left it for root's next run.
TEST_F(PageLinkingTest, APageLeftHalfWrittenIsNeverCalledLinked) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can act as a member of the team";
    using FileReplacement::Step;
    const QByteArray original = "<html><body>\r\n<p>" + QByteArray(1280 * 1024, 'T') + "</p>\r\n</body></html>";
    enum After { CopyRemoved, CopyCutShort, LinkedByAMember };
    struct Case {
        const char* Name;
        After Then;
        const char* Told;
    };
    const Case cases[] = {
        {"its kept copy removed", CopyRemoved, "is half written by a stopped write; its earlier content is gone"},
        {"its kept copy cut to 1,000 bytes", CopyCutShort, "is half written by a stopped write; its earlier content is gone"},
        {"linked next by a team member", LinkedByAMember, "was left half written by a stopped write of root (user ID 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const KeptFiles::SharedScratch root;
        const OtherUser::PathOpen open(root.path());
        const QString site = root.path() + QStringLiteral("/site");
        QDir().mkpath(site);
        linker.MenuDestination = root.path() + QStringLiteral("/menu.js");
        const QString page = site + QStringLiteral("/page.htm");
        KeptFiles::Rewrite(page, original);
        ASSERT_EQ(KeptFiles::MakeTeamFolder(site), QString());
        ASSERT_EQ(KeptFiles::Give(page, KeptFiles::Member, KeptFiles::WebTeam, 0664), QString());
        ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(KeptFiles::SecondName(page)).constData()), 0);
        linkStoppedAt(linker.MenuDestination, page, Step::HalfWritten);
        const QByteArray left = KeptFiles::Read(page);
        ASSERT_NE(left, original);
        const QStringList records = QDir(WriteRecovery::Folder()).entryList({QStringLiteral("*.record")}, QDir::Files);
        ASSERT_EQ(records.size(), 1);
        const QString record = WriteRecovery::Folder() + u'/' + records.first().chopped(int(sizeof ".record") - 1);
        if (c.Then == CopyRemoved) {
    ASSERT_TRUE(QFile::remove(record + QStringLiteral(".old")));
        }
        if (c.Then == CopyCutShort) {
    ASSERT_EQ(::truncate(QFile::encodeName(record + QStringLiteral(".old")).constData(), 1000), 0);
        }
        QString said;
        if (c.Then == LinkedByAMember) {
            if (!KeptFiles::KeepsAttributes(root.path())) GTEST_SKIP() << "the file system here keeps no attribute of users";
            EXPECT_TRUE(KeptFiles::FactsOf(page).Attributes.contains(WriteRecovery::InPlaceMark));
            EXPECT_EQ(KeptFiles::AsMember(
                          [&] {
                              PageLinker member;
                              member.MenuDestination = linker.MenuDestination;
                              member.NewRun();
                              try {
                                  member.LinkPage(page);
                              } catch (const OrvError& e) {
                                  return e.Description + u'\n' + member.Notices.join(u'\n');
                              }
                              return QString();
                          },
                          said),
                      1);
        } else {
            linker.NewRun();
            try {
                linker.LinkPage(page);
            } catch (const OrvError& e) {
                said = e.Description + u'\n' + linker.Notices.join(u'\n');
            }
        }
        EXPECT_TRUE(said.contains(QLatin1String(c.Told))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("changed since"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral(".before-"))) << said.toStdString();
        EXPECT_EQ(KeptFiles::Read(page), left);
        if (c.Then == LinkedByAMember) {
            // Root's next Link puts the page back and links it.
            linker.NewRun();
            ASSERT_NO_THROW(linker.LinkPage(page));
            EXPECT_TRUE(linker.Notices.join(u'\n').contains(QStringLiteral("its earlier content has been put back")));
            EXPECT_TRUE(KeptFiles::Read(page).contains(linker.StartMarker().toLatin1()));
            EXPECT_FALSE(KeptFiles::FactsOf(page).Attributes.contains(WriteRecovery::InPlaceMark));
        }
        for (const char* end : {".record", ".old", ".told"}) QFile::remove(record + QLatin1String(end));
        QDir().rmdir(record + QStringLiteral(".writing"));
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
    }
}
