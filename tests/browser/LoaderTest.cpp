// The compiled menu file's loader on ordinary pages: no orvAltUrl declared,
// a cache-busting query in the script address from a page in a subfolder,
// a deferred script and one added after the page has loaded.
#include "MenuTest.h"

using namespace BrowserTest;

class LoaderTest : public MenuTest {};

TEST_F(LoaderTest, OrdinaryPagesLoadTheMenuWithoutErrors) {
    struct Case {
        const char* name;
        QString page;   // relative to the site, the menu file lies at its root
        QString html;
    };
    const QString build = QStringLiteral("<script>orvBuildMenu();</script>");
    const QList<Case> cases{
        {"no orvAltUrl", QStringLiteral("index.html"), QStringLiteral("<script src='menu.js'></script>") + build},
        {"query from a subfolder", QStringLiteral("pages/index.html"),
         QStringLiteral("<script src='../menu.js?v=1#top'></script>") + build},
        // The page's own call comes before the library is there; the menu is built once.
        {"deferred", QStringLiteral("pages/deferred.html"),
         QStringLiteral("<script defer src='../menu.js'></script>"
                        "<script>document.addEventListener('DOMContentLoaded',function(){orvBuildMenu();});</script>")},
        {"added after loading", QStringLiteral("late.html"),
         QStringLiteral("<script>addEventListener('load',function(){var s=document.createElement('script');"
                        "s.src='menu.js';document.body.appendChild(s);});</script>")},
    };
    site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), MenuSite::Body(QStringLiteral("linked.js"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser->ClearRecords();
        const QString page = site.Write(
            c.page, (QStringLiteral("<!DOCTYPE html><html><head><title>page</title></head><body><p>Text</p>") + c.html +
                     QStringLiteral("</body></html>"))
                        .toUtf8());
        ASSERT_TRUE(browser->Load(page));
        ASSERT_TRUE(WaitFor(QStringLiteral("window.orvm && orvm[0].built && document.readyState=='complete'")));
        EXPECT_TRUE(WaitShown(0));
        browser->PageTime(200);
        EXPECT_EQ(Js(QStringLiteral("orvm.length")).toInt(), 1);
        // Relative links start at the menu file's folder.
        EXPECT_EQ(Js(ItemEl(0, 0) + QStringLiteral(".href")).toString(),
                  QUrl::fromLocalFile(site.Path(QStringLiteral("home.html"))).toString());
        EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
    }
}

// Two deferred menu files: each menu is built with its own settings, though
// the second file has set its own before the first one's library arrives.
TEST_F(LoaderTest, DeferredMenusKeepTheirOwnSettings) {
    site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), MenuSite::Body(QStringLiteral("linked.js"))));
    site.Write(QStringLiteral("second.js"), MenuSite::ComposeMenu(QStringLiteral("second"), MenuSite::Body(QStringLiteral("links.js"))));
    const QString page = site.Write(QStringLiteral("index.html"),
                                    "<!DOCTYPE html><html><head><title>page</title></head><body>"
                                    "<script defer src='menu.js'></script><script defer src='second.js'></script></body></html>");
    ASSERT_TRUE(browser->Load(page));
    ASSERT_TRUE(WaitFor(QStringLiteral("window.orvm && orvm.length==2 && orvm[0].built && orvm[1].built")));
    EXPECT_EQ(Js(QStringLiteral("orvm.map(function(m){return m.name+':'+m.root.all().length;}).sort().join(' ')")).toString(),
              QStringLiteral("menu:3 second:6"));
    EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
}
