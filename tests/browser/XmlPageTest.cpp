// A compiled menu linked into a page served as XML (XHTML from a ".xhtml"
// file, XML from a ".xml" one, XHTML whose elements all carry a prefix)
// shows as it does in an HTML page: item texts
// are HTML whatever the page, so markup that is not well-formed XML (a bare
// "&", "&nbsp;", "<br>", unclosed and misnested tags) reads as an HTML page
// reads it, and a menu whose name holds "&" is linked into a well-formed page
// and runs. One page of each kind holds the whole table of texts, in the Qt
// browser engine and in Firefox, with real pointer input opening a submenu.
#include "../compiler/CompilerTestSupport.h"

#include "BrowserHarness.h"
#include "MenuSite.h"
#include "Visitor.h"

#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "publish/linking/PageLinking.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <functional>
#include <utility>
#include <vector>

using namespace BrowserTest;

namespace {

// The item texts of the main group; the first opens a group with the
// two below and has a Mouse Over text of its own, written when the pointer
// comes (the item's content made again).
const char* const kTexts[] = {
    "Products & Services",
    "a&nbsp;&nbsp;b &amp; &#169; &#x263A; &copy c",
    "one<br>two",
    "<b>Home</b> & more",
    "<i>open",
    "<b><i>x</b></i> y",
    "it's \"quoted\"",
    "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",
    "a < b > c && d",
    "<span title=\"x&y\" class='k'>t</span></p>",
    "<script>window.orvRan=1</script>s",
};
const char* const kMouseOverText = "<i>Products</i> &amp; Services&nbsp;&raquo;";
const char* const kSubTexts[] = {"<b>Sub</b> & one", "\xe6\x97\xa5\xe6\x9c\xac &amp; &eacute;"};

// Before the block: every error the page raises is kept.
const QByteArray kHead =
    "<head><title>T</title><script type=\"text/javascript\">window.orvErr=[];"
    "window.addEventListener('error',function(e){orvErr.push(String(e.message));});</script></head>\r\n";

// Each item of each built group: its element's shape (elements with their
// namespace and attributes but the style the menu sets, text), its
// textContent and innerText, its size.
const QString kSnapshot = QStringLiteral(
    "(function(){var X='http://www.w3.org/1999/xhtml',sh=function(n){var a=[],i;if(n.nodeType==3)return JSON.stringify(n.data);"
    "if(n.nodeType!=1)return '#'+n.nodeType;for(i=0;i<n.attributes.length;i++)if(n.attributes[i].name!='style')a.push(n.attributes[i].name+'='+n.attributes[i].value);"
    "return n.localName+(n.namespaceURI==X?'':'{'+n.namespaceURI+'}')+'['+a.sort().join(' ')+']('+"
    "Array.prototype.map.call(n.childNodes,sh).join(',')+')';};"
    "return orvm[0].cn.filter(function(g){return g.full;}).map(function(g){return g.all().map(function(t){var r=t.el.getBoundingClientRect();"
    "return [sh(t.el),t.el.textContent,t.el.innerText,(r.width).toFixed(2),(r.height).toFixed(2)];});});})()");

class XmlPageTest : public CompilerTest {
protected:
    // The menu "nav&footer" of the texts, compiled into the site and linked
    // by the program into "index.html", "index.xhtml" and "index.xml".
    void MakeSite() {
        AddMainMenu()->GroupName = QStringLiteral("gr0");
        int key = 1;
        for (const char* text : kTexts) {
            const auto item = AddItem(QStringLiteral("M0"), QStringLiteral("I%1").arg(key++), QString::fromUtf8(text));
            if (key == 2) item->ItemName2 = QString::fromUtf8(kMouseOverText);
        }
        AddGroup(QStringLiteral("I1"), QStringLiteral("S%1").arg(key++), QStringLiteral("gr1"));
        const QString group = QStringLiteral("S%1").arg(key - 1);
        for (const char* text : kSubTexts) AddItem(group, QStringLiteral("I%1").arg(key++), QString::fromUtf8(text));
        const QString name = QStringLiteral("nav&footer");
        Constants::IsCompiling = true;
        QString root = site.Path();
        const QString text = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeCompile, root,
                                                                  QStringLiteral("/orvdata"), QStringLiteral("/orvdata"),
                                                                  name, true, false);
        Constants::IsCompiling = false;
        ASSERT_FALSE(text.isEmpty());
        ASSERT_TRUE(site.ExportLibrary());
        site.Write(name + QStringLiteral(".js"), (text + QStringLiteral("\r\n")).toUtf8());

        PageLinker linker;
        linker.MenuDestination = site.Path(name + QStringLiteral(".js"));
        ASSERT_TRUE(PageLinker::RefusedMenuName(linker.MenuDestination).isEmpty());
        const QByteArray body = "<body>\r\n<p>Text</p>\r\n</body></html>\r\n";
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE html>\r\n"
                               "<html xmlns=\"http://www.w3.org/1999/xhtml\">" + kHead + body;
        // The same page with every element named by a prefix of XHTML's namespace.
        static const QRegularExpression tagName(QStringLiteral("<(/?)(?=\\w)"));
        const QString named = QString::fromLatin1(kHead + body).replace(tagName, QStringLiteral("<\\1h:"));
        const QByteArray prefixed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                    "<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\">" + named.toLatin1();
        pages = {{site.Write(QStringLiteral("index.html"), "<!DOCTYPE html>\r\n<html>" + kHead + body), "text/html"},
                 {site.Write(QStringLiteral("index.xhtml"), xml), "application/xhtml+xml"},
                 {site.Write(QStringLiteral("index.xml"), xml), "xml"},
                 {site.Write(QStringLiteral("prefixed.xhtml"), prefixed), "application/xhtml+xml"}};
        for (const auto& [page, type] : pages) linker.LinkPage(page);
    }

    // Loads each page, opens the first item's group by moving the pointer
    // onto the item, and compares the items of the pages served as XML with
    // the HTML page's.
    void ShowAsInTheHtmlPage(Visitor& v, const std::function<bool(const QString&)>& load) {
        const QString shown = QStringLiteral(
            "(function(g){var s=g&&g.el&&getComputedStyle(g.el);return !!s&&s.display!='none'&&s.visibility=='visible'&&"
            "s.clipPath=='none'&&s.transform=='none';})(window.orvm&&orvm[0]&&orvm[0].cn[%1])");
        std::vector<QJsonArray> snapshots;
        for (const auto& [page, type] : pages) {
            SCOPED_TRACE(page.toStdString());
            snapshots.emplace_back();
            ASSERT_TRUE(load(page));
            // Served as its name says ("text/xml" or "application/xml" for ".xml").
            const QString served = v.Json(QStringLiteral("document.contentType"));
            EXPECT_TRUE(served.endsWith(QLatin1String(type) + u'"')) << served.toStdString();
            ASSERT_TRUE(v.WaitFor(shown.arg(0) + QStringLiteral("&&document.readyState=='complete'")))
                << "the menu does not show; errors: " << v.Json(QStringLiteral("window.orvErr")).toStdString();
            EXPECT_EQ(v.Json(QStringLiteral("orvm[0].name")), QStringLiteral("\"nav&footer\""));
            // The group opens under the pointer.
            const QString item = QStringLiteral("orvm[0].cn[1].pi.el");
            v.MoveTo(QPoint(700, 500));
            v.MoveTo(v.Center(item));
            EXPECT_TRUE(v.WaitFor(shown.arg(1))) << "the submenu did not open";
            EXPECT_EQ(v.Json(QStringLiteral("orvm[0].cn[1].pi.el.getAttribute('aria-expanded')")), QStringLiteral("\"true\""));
            EXPECT_EQ(v.Json(QStringLiteral("window.orvErr")), QStringLiteral("[]"));
            EXPECT_EQ(v.Json(QStringLiteral("window.orvRan===undefined")), QStringLiteral("true")) << "an item's script ran";
            snapshots.back() = QJsonDocument::fromJson(v.Json(kSnapshot).toUtf8()).array();
        }
        const QJsonArray& h = snapshots[0];
        ASSERT_EQ(h.size(), 2) << "groups built in the HTML page";
        for (size_t p = 1; p < pages.size(); ++p) {
            SCOPED_TRACE(pages[p].first.toStdString());
            const QJsonArray& x = snapshots[p];
            ASSERT_EQ(x.size(), h.size()) << "groups built";
            for (qsizetype g = 0; g < h.size(); ++g) {
                const QJsonArray hi = h[g].toArray(), xi = x[g].toArray();
                ASSERT_EQ(xi.size(), hi.size()) << "items of group " << g;
                for (qsizetype i = 0; i < hi.size(); ++i) {
                    const QJsonArray a = hi[i].toArray(), b = xi[i].toArray();
                    SCOPED_TRACE(QStringLiteral("group %1 item %2: %3").arg(g).arg(i).arg(a[1].toString()).toStdString());
                    EXPECT_EQ(b[0].toString(), a[0].toString()) << "markup";
                    EXPECT_EQ(b[1].toString(), a[1].toString()) << "textContent";
                    EXPECT_EQ(b[2].toString(), a[2].toString()) << "innerText";
                    EXPECT_EQ(b[3].toString() + u'x' + b[4].toString(), a[3].toString() + u'x' + a[4].toString()) << "size";
                }
            }
        }
        // The HTML page shows the texts as HTML: a sample of the table.
        const QString all = QString::fromUtf8(QJsonDocument(h).toJson(QJsonDocument::Compact));
        for (const char* shownText : {"Products & Services", "Home & more", "it's \\\"quoted\\\"",
                                      "a\u00a0\u00a0b & \u00a9 \u263a \u00a9 c", "b[](i[](\\\"x\\\"))",
                                      "Products & Services\u00a0\u00bb", "one  \\\",br[](),\\\"  two"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(shownText))) << shownText << " in " << all.toStdString();
    }

    MenuSite site;
    std::vector<std::pair<QString, const char*>> pages;   // the HTML page first, with the type each is served as
};

} // namespace

TEST_F(XmlPageTest, ItemTextsShowAsInAnHtmlPageInTheQtEngine) {
    ASSERT_NO_FATAL_FAILURE(MakeSite());
    Harness browser;
    QtVisitor v(browser);
    ShowAsInTheHtmlPage(v, [&](const QString& page) { return browser.Load(page); });
    EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(XmlPageTest, ItemTextsShowAsInAnHtmlPageInFirefox) {
    ASSERT_NO_FATAL_FAILURE(MakeSite());
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    FirefoxVisitor v(firefox);
    ShowAsInTheHtmlPage(v, [&](const QString& page) { return firefox.Load(QUrl::fromLocalFile(page)); });
}
