// The Google and ROR files: base URLs, page addresses, dates, the 0.84
// schema's rules, the ROR resources, and links that must not reach outside
// the site.
#include "SiteMapFixture.h"

#include "publish/sitemaps/XmlSiteMap.h"

#include <QDateTime>
#include <pugixml.hpp>

using namespace XmlSiteMap;

namespace {

// Returns the tree by value, and load_buffer parses its own copy of the bytes, so a caller may
// pass a temporary such as the result of Generate. A parse error is a non-fatal failure: the test
// goes on with whatever pugixml could build.
pugi::xml_document Parse(const QByteArray& bytes) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    EXPECT_TRUE(r) << r.description();
    return doc;
}

// A missing child gives a null node, whose text is empty, so an absent element and an empty one
// look the same here. Where absence matters, the tests list the element names instead.
QString Text(pugi::xml_node n, const char* child) { return QString::fromUtf8(n.child(child).text().get()); }

// The rules of the Google Sitemap 0.84 schema: the root "urlset" in its
// namespace, "url" entries of "loc" (required) and the optional "lastmod",
// "changefreq" and "priority", in this order, with their value ranges.
void CheckGoogleSchema(const pugi::xml_document& doc) {
    const pugi::xml_node root = doc.document_element();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_STREQ(root.name(), "urlset");
    EXPECT_STREQ(root.attribute("xmlns").value(), GoogleNamespace);
    const QStringList order{"loc", "lastmod", "changefreq", "priority"};
    const QStringList frequencies{"always", "hourly", "daily", "weekly", "monthly", "yearly", "never"};
    for (pugi::xml_node url : root.children()) {
        ASSERT_EQ(url.type(), pugi::node_element);
        EXPECT_STREQ(url.name(), "url");
        // Place of the last element seen; -1 lets "loc" at place 0 pass. The strict comparison
        // below also rejects a repeated element (2 > 2) and an unknown name, whose indexOf is -1.
        // For example loc, changefreq, lastmod gives 0 > -1, 2 > 0, then 1 > 2, which fails.
        qsizetype at = -1;
        for (pugi::xml_node part : url.children()) {
            const QString name = QString::fromUtf8(part.name());
            const qsizetype place = order.indexOf(name);
            EXPECT_GT(place, at) << "out of order or unknown: " << name.toStdString();
            at = place;
            const QString value = QString::fromUtf8(part.text().get());
            if (name == QLatin1String("loc")) {
                EXPECT_TRUE(value.startsWith(QLatin1String("http://")) || value.startsWith(QLatin1String("https://")));
                EXPECT_LE(value.size(), 2048);
                EXPECT_FALSE(value.contains(u' '));
            } else if (name == QLatin1String("lastmod")) {
                // fromString must match the whole text, so a date followed by a time of day is
                // invalid too.
                EXPECT_TRUE(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")).isValid()) << value.toStdString();
            } else if (name == QLatin1String("changefreq")) {
                EXPECT_TRUE(frequencies.contains(value)) << value.toStdString();
            } else if (name == QLatin1String("priority")) {
                bool ok = false;
                const double p = value.toDouble(&ok);
                EXPECT_TRUE(ok && p >= 0.0 && p <= 1.0) << value.toStdString();
            }
        }
        // The loop above checks only the elements that are there. This catches an entry without
        // "loc", and an empty entry too, since the name of a null node is "".
        EXPECT_STREQ(url.first_child().name(), "loc");
    }
}

} // namespace

class XmlSiteMapTest : public SiteMapTest {
protected:
    // Each item is a settings text (date, frequency, priority) and a link. Together they cover a
    // page with an automatic date, the same page addressed from the root, a name with a blank, a
    // host that merely begins with the shop's, and "n", which yields no entry.
    QList<Item> ShopItems() const {
        return {{"<automatic>, monthly, 0.5", "a.html"},
                {"<default>, <default>, <default>", "/a.html"},
                {"<default>, never, 1.0", "b c.html"},
                {"<default>, daily, 0.1", "https://shop.test.evil.org/x"},
                {"<default>, daily, 0.1", "n"}};
    }
    // Takes the expected day from the file on disk, so the result does not depend on when the test
    // runs or on midnight passing between two steps.
    static QString Date(const QString& file) {
        return QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd"));
    }
};

TEST_F(XmlSiteMapTest, BaseUrlsAreNormalised) {
    // Blanks around the text go first, and a scheme with nothing behind it counts as no address.
    // Just one closing slash is removed, so "//" leaves "/". A scheme is recognised in either case
    // and kept as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"  http://  ", ""},
        {"https://", ""},
        {"HTTP://", ""},
        {"shop.test", "http://shop.test"},
        {" shop.test/ ", "http://shop.test"},
        {"http://shop.test//", "http://shop.test/"},
        {"HTTPS://shop.test", "HTTPS://shop.test"},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(NormaliseBaseURL(QLatin1String(typed)), QLatin1String(expected)) << typed;
}

TEST_F(XmlSiteMapTest, GoogleFileOfTheShop) {
    WriteFile(site + QStringLiteral("/a.html"), "a");
    // The braces hold the base URL, the site's folder on disk, the menu's subfolder within it, and
    // whether to write the ROR form.
    const QByteArray bytes = Generate({QStringLiteral("https://shop.test"), site, QString(), false}, ShopItems());
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // Comparing the whole list also fixes the end of the file: a line break after the closing tag
    // would add an empty last string. "/a.html" gives the same address as "a.html" and is listed
    // once; the default date writes no "lastmod" at all.
    EXPECT_EQ(lines, (QStringList{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                  QStringLiteral("<urlset xmlns=\"%1\">").arg(QLatin1String(GoogleNamespace)),
                                  "<url>", "<loc>https://shop.test/a.html</loc>",
                                  "<lastmod>" + Date(site + "/a.html") + "</lastmod>",
                                  "<changefreq>monthly</changefreq>", "<priority>0.5</priority>", "</url>", "<url>",
                                  "<loc>https://shop.test/b%20c.html</loc>", "<changefreq>never</changefreq>",
                                  "<priority>1.0</priority>", "</url>", "</urlset>"}));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    CheckGoogleSchema(Parse(bytes));

    // The menu in a subfolder: its relative links and their files are there.
    WriteFile(site + QStringLiteral("/menus/a.html"), "menu a");
    const pugi::xml_document sub =
        Parse(Generate({QStringLiteral("https://shop.test"), site, QStringLiteral("menus"), false}, ShopItems()));
    const pugi::xml_node first = sub.document_element().first_child();
    // From the subfolder "a.html" and "/a.html" are different pages, so three entries appear where
    // the menu at the root gave two.
    EXPECT_EQ(Text(first, "loc"), QStringLiteral("https://shop.test/menus/a.html"));
    EXPECT_EQ(Text(first, "lastmod"), Date(site + QStringLiteral("/menus/a.html")));
    EXPECT_EQ(Text(first.next_sibling(), "loc"), QStringLiteral("https://shop.test/a.html"));
    EXPECT_EQ(Text(first.next_sibling().next_sibling(), "loc"), QStringLiteral("https://shop.test/menus/b%20c.html"));
    CheckGoogleSchema(sub);
}

TEST_F(XmlSiteMapTest, RorFileOfTheShop) {
    WriteFile(site + QStringLiteral("/a.html"), "a");
    const QByteArray bytes = Generate({QStringLiteral("https://shop.test"), site, QString(), true}, ShopItems());
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // Stops the test before lines[1] is read from a list that is too short.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("<!--This ROR file describes")));
    EXPECT_TRUE(lines[1].endsWith(QLatin1String("visit http://www.rorweb.com/-->")));
    const pugi::xml_document doc = Parse(bytes);
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "rdf:RDF");
    EXPECT_STREQ(root.attribute("xmlns").value(), RorNamespace);
    EXPECT_STREQ(root.attribute("xmlns:rdf").value(), RdfNamespace);
    // Collected for access by index. These are handles into doc, which has to outlive them.
    QList<pugi::xml_node> resources;
    for (pugi::xml_node r : root.children("Resource")) resources << r;
    // Two fixed resources, "main" and "sitemap", then one for each of the two pages that remain
    // from the items.
    ASSERT_EQ(resources.size(), 4);
    EXPECT_STREQ(resources[0].attribute("rdf:about").value(), "main");
    EXPECT_EQ(Text(resources[0], "url"), QStringLiteral("https://shop.test"));
    EXPECT_STREQ(resources[1].attribute("rdf:about").value(), "sitemap");
    EXPECT_STREQ(resources[1].child("resourceOf").attribute("rdf:resource").value(), "main");
    EXPECT_EQ(Text(resources[2], "url"), QStringLiteral("https://shop.test/a.html"));
    EXPECT_EQ(Text(resources[2], "updated"), Date(site + QStringLiteral("/a.html")));
    EXPECT_EQ(Text(resources[2], "updatePeriod"), QStringLiteral("month"));
    // The second page has a default date and the frequency "never", so neither "updated" nor
    // "updatePeriod" may be written, not even empty.
    QStringList bc;
    for (pugi::xml_node part : resources[3].children()) bc << QString::fromUtf8(part.name());
    EXPECT_EQ(bc, (QStringList{"url", "resourceOf"}));
    EXPECT_STREQ(resources[3].child("resourceOf").attribute("rdf:resource").value(), "sitemap");
    EXPECT_FALSE(bytes.contains("priority"));
    // Looks at the raw line, because the parsed tree cannot show whether the element was closed in
    // the short form.
    EXPECT_TRUE(lines.contains(QStringLiteral("<resourceOf rdf:resource=\"sitemap\"/>")));
}

TEST_F(XmlSiteMapTest, MenusWithoutLinkedItems) {
    const QList<Item> none{{QLatin1String(DefaultSettings), "n"}};
    // With no entries the root closes itself, and no line break follows it.
    EXPECT_EQ(Generate({QStringLiteral("http://a.com"), site, QString(), false}, none),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<urlset xmlns=\"") + GoogleNamespace +
                  "\"/>");
    const pugi::xml_document ror = Parse(Generate({QStringLiteral("http://a.com"), site, QString(), true}, none));
    // The two fixed resources stay even when no page is listed.
    EXPECT_EQ(std::distance(ror.document_element().children("Resource").begin(),
                            ror.document_element().children("Resource").end()),
              2);
}

TEST_F(XmlSiteMapTest, AddressesStayInsideTheBaseUrl) {
    const Site s{QStringLiteral("http://a.com/shop"), site, QStringLiteral("menus"), false};
    // An absolute link counts as inside only if the base is followed by its end, "/", "?" or "#";
    // "shopping" just shares the first letters. Relative links start at /shop/menus/, so one "../"
    // reaches /shop/, while a path that climbs past /shop gives an empty address.
    const std::pair<const char*, const char*> cases[] = {
        {"http://a.com/shop", "http://a.com/shop"},
        {"http://a.com/shop/x y.html", "http://a.com/shop/x%20y.html"},
        {"http://a.com/shop?id=1", "http://a.com/shop?id=1"},
        {"http://a.com/shop#top", "http://a.com/shop#top"},
        {"http://a.com/shopping", ""},
        {"http://a.com/shop.evil.org/", ""},
        {"HTTP://a.com/shop/x", ""},
        {"page.html", "http://a.com/shop/menus/page.html"},
        {"/page.html", "http://a.com/shop/page.html"},
        {"../page.html", "http://a.com/shop/page.html"},
        {"../../../other/page.html", ""},
        {"", "http://a.com/shop/menus/"},
    };
    for (const auto& [link, expected] : cases)
        EXPECT_EQ(PageAddress(s, QLatin1String(link)), QLatin1String(expected)) << link;
}

TEST_F(XmlSiteMapTest, AutomaticDatesReadOnlyFilesOfTheSite) {
    // The outside page is really written, so that an empty result below does not come from a
    // missing file.
    WriteFile(Path(QStringLiteral("outside.html")), "not of the site");
    WriteFile(site + QStringLiteral("/b c.html"), "b c");
    const Site s{QStringLiteral("http://a.com"), site, QString(), false};
    EXPECT_EQ(PageFile(s, QStringLiteral("b%20c.html")), site + QStringLiteral("/b c.html"));
    EXPECT_EQ(PageFile(s, QStringLiteral("../outside.html")), QString());
    // The encoded slash becomes a separator once decoded, so the test for leaving the site has to
    // look at the decoded path.
    EXPECT_EQ(PageFile(s, QStringLiteral("..%2Foutside.html")), QString());
    EXPECT_EQ(PageFile(s, QStringLiteral("missing.html")), QString());
    // An absolute link gives no file, although the page exists and its address is under the base
    // URL.
    EXPECT_EQ(PageFile(s, QStringLiteral("http://a.com/b%20c.html")), QString());
    const QByteArray bytes = Generate(s, {{"<automatic>, <default>, <default>", "../outside.html"}});
    // Whatever becomes of the entry itself, no date of the outside file may reach the output.
    EXPECT_FALSE(bytes.contains("lastmod"));
}

TEST_F(XmlSiteMapTest, SettingsTexts) {
    // The parser takes its text by reference and replaces it when it cannot be used. Here only two
    // of the three parts are present, so even the valid date is dropped and everything returns to
    // the defaults.
    QString bad = QStringLiteral("2024-01-02, weekly");
    const SitemapSettings s = ParseSitemapSettings(bad);
    EXPECT_EQ(bad, QLatin1String(DefaultSettings));
    EXPECT_EQ(s.Date, QLatin1String(DefaultValue));
    QString good = QStringLiteral("2024-01-02, weekly, 0.3");
    const SitemapSettings g = ParseSitemapSettings(good);
    // A complete text is left as it was, and joining its parts gives the same text again.
    EXPECT_EQ(JoinSitemapSettings(g.Date, g.Freq, g.Prio), good);
    EXPECT_EQ(Priorities().size(), 11);
    EXPECT_EQ(Priorities().last(), QStringLiteral("1.0"));
    EXPECT_EQ(UpdatePeriodOf(QStringLiteral("always")), QStringLiteral("second"));
    // "never" has no period, which is why such a page carries no "updatePeriod" in the ROR file.
    EXPECT_EQ(UpdatePeriodOf(QStringLiteral("never")), QString());
}
