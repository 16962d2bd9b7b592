// A main group placed at a page element is drawn above it and stays on it
// when the page scrolls, whether the element scrolls with the page or stays
// put (a navigation bar fixed or sticky at the top, above the page's other
// content): the pointer opens its submenus there, in the Qt browser engine
// and in Firefox, with real input.
#include "MenuSite.h"
#include "Visitor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace BrowserTest;

namespace {

struct Case {
    const char* name;
    QString bar;      // the class of the bar holding the element (none: it scrolls with the page)
    QString zIndex;   // the menu's stacking order
};

const Case kCases[] = {
    {"fixed bar", QStringLiteral("fixed-top"), QStringLiteral("1000")},
    {"fixed bar, order raised", QStringLiteral("fixed-top"), QStringLiteral("2000")},
    {"sticky bar", QStringLiteral("sticky-top"), QStringLiteral("1000")},
    {"sticky bar, order raised", QStringLiteral("sticky-top"), QStringLiteral("2000")},
    {"element scrolling with the page", QString(), QStringLiteral("1000")},
};

// A framework's navigation bars: fixed at 1030 and sticky at 1020 above the
// page's content, with an opaque background.
QString Page(const Case& c) {
    return QStringLiteral(
               "<style>.fixed-top{position:fixed;top:0;right:0;left:0;z-index:1030}"
               ".sticky-top{position:sticky;top:0;z-index:1020}nav{height:60px;background:#343a40}</style>"
               "<div style='height:%2px'>page top</div>"
               "<nav class='%1'><span id='orvAnchor-menu' style='display:inline-block;margin:8px 0 0 150px;width:300px;height:40px'></span></nav>"
               "<div style='height:3000px'>page</div>")
        .arg(c.bar)
        // An element that scrolls with the page lies low enough to be in the window after the scroll.
        .arg(c.bar.isEmpty() ? 420 : 120);
}

void WriteSite(MenuSite& site, const Case& c) {
    ASSERT_TRUE(site.ExportLibrary());
    // sample.js as a row, its top-left corner on the element's.
    const QString body = SetArgs(MenuSite::Body(QStringLiteral("sample.js")), QStringLiteral("var s0=orvCreateMenu("),
                                 {{9, "0"}, {10, "0"}, {11, "0"}, {13, "1"}, {21, "1"}, {23, "0"}, {24, "0"}});
    QByteArray menu = MenuSite::ComposeMenu(QStringLiteral("menu"), body);
    menu.replace("orvzindex=1000;", "orvzindex=" + c.zIndex.toLatin1() + ';');
    site.Write(QStringLiteral("menu.js"), menu);
    site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"), Page(c), true);
}

const QString kAnchor = QStringLiteral("document.getElementById('orvAnchor-menu')");
const QString kCompany = QStringLiteral("orvm[0].cn[0].all()[2].el");

// The group's top-left corner on the element's.
QString OnTheElement() {
    return QStringLiteral("(function(a,b){return Math.abs(a.left-b.left)<0.5&&Math.abs(a.top-b.top)<0.5;})"
                          "(orvm[0].cn[0].el.getBoundingClientRect(),%1.getBoundingClientRect())")
        .arg(kAnchor);
}

// Each entry of the group is what the pointer finds at its middle.
QString OnTop(int group) {
    return QStringLiteral("orvm[0].cn[%1].all().every(function(t){var r=t.el.getBoundingClientRect();"
                          "return t.el.contains(document.elementFromPoint((r.left+r.right)/2,(r.top+r.bottom)/2));})")
        .arg(group);
}

void StaysOnItsElement(Visitor& v, const Case& c) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'"
                                         "&&getComputedStyle(orvm[0].cn[0].el).visibility=='visible'")));
    EXPECT_TRUE(v.WaitFor(OnTheElement(), 2000)) << "before the scroll";
    EXPECT_EQ(v.Json(OnTop(0)), QStringLiteral("true")) << "before the scroll, the group lies under the bar";
    v.Json(QStringLiteral("scrollTo(0,300)"));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("pageYOffset==300")));
    if (!c.bar.isEmpty()) {
        ASSERT_LT(v.View(kAnchor)[1], 60) << "the bar stays at the top of the window";
    }
    EXPECT_TRUE(v.WaitFor(OnTheElement(), 2000)) << "after the scroll: the group at " << v.Json(QStringLiteral("orvm[0].cn[0].el.getBoundingClientRect()")).toStdString()
                                                 << ", the element at " << v.Json(kAnchor + QStringLiteral(".getBoundingClientRect()")).toStdString();
    EXPECT_EQ(v.Json(OnTop(0)), QStringLiteral("true")) << "the group lies under the bar";
    // The pointer on Company opens its group, above the bar too.
    v.MoveTo(v.Center(kCompany) + QPoint(-3, 0));
    v.MoveTo(v.Center(kCompany));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[1].on&&getComputedStyle(orvm[0].cn[1].el).visibility=='visible'"), 3000))
        << "hovering opened nothing";
    // Its effect over.
    ASSERT_TRUE(v.WaitFor(QStringLiteral("(function(s){return s.clipPath=='none'&&s.transform=='none';})(getComputedStyle(orvm[0].cn[1].el))")));
    EXPECT_EQ(v.Json(OnTop(1)), QStringLiteral("true")) << "the submenu lies under the bar";
    // Scrolled on with the submenu open: both stay where they were on the element and beside the item.
    const QString gap = QStringLiteral("(function(a,b){return [Math.round(a.left-b.left),Math.round(a.top-b.top)];})"
                                       "(orvm[0].cn[1].el.getBoundingClientRect(),%1.getBoundingClientRect())").arg(kCompany);
    const QString before = v.Json(gap);
    v.Json(QStringLiteral("scrollBy(0,40)"));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("pageYOffset==340")));
    EXPECT_TRUE(v.WaitFor(OnTheElement(), 2000)) << "after scrolling on";
    EXPECT_TRUE(v.WaitFor(gap + QStringLiteral(".join()==") + QStringLiteral("'%1'").arg(QString(before).remove(QLatin1Char('[')).remove(QLatin1Char(']'))), 2000))
        << "the submenu left its item: " << before.toStdString() << " then " << v.Json(gap).toStdString();
}

} // namespace

TEST(AnchoredGroupTest, StaysOnItsElementInTheQtEngine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MenuSite site;
        WriteSite(site, c);
        Harness browser;
        ASSERT_TRUE(browser.Load(site.Path(QStringLiteral("index.html"))));
        QtVisitor v(browser);
        StaysOnItsElement(v, c);
        EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
    }
}

TEST(AnchoredGroupTest, StaysOnItsElementInFirefox) {
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MenuSite site;
        WriteSite(site, c);
        ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
        FirefoxVisitor v(firefox);
        StaysOnItsElement(v, c);
    }
}
