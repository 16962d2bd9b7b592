// What a click on an item does: links in this window, a new window (with
// its features), a named frame; click scripts; tool tips.
#include "MenuTest.h"
#include "Waits.h"

#include <QTest>

using namespace BrowserTest;

class LinkTest : public MenuTest {
protected:
    // The page lies in a subfolder and the menu file at the site's root, so a
    // relative link must resolve against the menu file's folder.
    void OpenLinks() {
        site.Write(QStringLiteral("menu.js"),
                   MenuSite::ComposeMenu(QStringLiteral("menu"), MenuSite::Body(QStringLiteral("links.js"))));
        site.Write(QStringLiteral("b.html"), "<html><head><title>B</title></head><body>B</body></html>");
        const QString page = site.WritePage(QStringLiteral("pages/index.html"), QStringLiteral("../menu.js"),
                                            QStringLiteral("<iframe name='right' src='about:blank' "
                                                           "style='position:absolute;left:400px;top:10px'></iframe>"));
        ASSERT_TRUE(browser->Load(page));
        ASSERT_TRUE(WaitFor(QStringLiteral("window.orvm && orvm[0].built && document.readyState=='complete'")));
        ASSERT_TRUE(WaitShown(0));
        browser->ClearRecords();
    }
    void ClickItem(int n) {
        browser->MouseMove(QPoint(700, 550));
        browser->Click(browser->Center(ItemEl(0, n)));
    }
    QUrl PageB() const { return QUrl::fromLocalFile(site.Path(QStringLiteral("b.html"))); }
};

TEST_F(LinkTest, ClicksFollowLinksOpenWindowsAndRunScripts) {
    OpenLinks();
    ClickItem(2);   // "New window": target "_blank"
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return browser->NewWindows().size() == 1; }, QStringLiteral("a new window")));
    EXPECT_EQ(browser->NewWindows()[0].Url, PageB());

    ClickItem(3);   // "Sized window": "_blank width=300, height=200"
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return browser->NewWindows().size() == 2; }, QStringLiteral("a second new window")));
    EXPECT_EQ(browser->NewWindows()[1].Url, PageB());
    EXPECT_EQ(browser->NewWindows()[1].Geometry.size(), QSize(300, 200));

    ClickItem(4);   // "In frame": the frame named "right"
    EXPECT_TRUE(WaitFor(QStringLiteral("frames['right'].document.title=='B'")));
    ASSERT_FALSE(browser->Navigations().isEmpty());
    EXPECT_FALSE(browser->Navigations().last().MainFrame);

    ClickItem(5);   // "Script": its click script
    EXPECT_TRUE(WaitFor(QStringLiteral("window.clicks==1")));
    EXPECT_EQ(Js(ItemEl(0, 5) + QStringLiteral(".title")).toString(), QStringLiteral("Runs a script"));
    EXPECT_EQ(Js(ItemEl(0, 1) + QStringLiteral(".title")).toString(), QString());
    EXPECT_EQ(Css(ItemEl(0, 1), QStringLiteral("cursor")), QStringLiteral("pointer"));

    ClickItem(1);   // "Page B": this window
    EXPECT_TRUE(WaitFor(QStringLiteral("document.title=='B'")));
    EXPECT_EQ(browser->Page()->url(), PageB());
}

// A preview page lies in the program's preview folder; its relative links
// lead into the folder of the compiled menu (the preview path line).
TEST_F(LinkTest, PreviewLinksLeadIntoTheCompiledMenuFolder) {
    const QString folder = site.Path(QStringLiteral("it's"));
    site.Write(QStringLiteral("it's/b.html"), "<html><head><title>B</title></head><body>B</body></html>");
    QString body = MenuSite::Body(QStringLiteral("links.js"));
    body.replace(QStringLiteral("var orvSepr=[\"0\",\"\",\"\",\"\"];"),
                 QStringLiteral("var orvSepr=[\"0\",\"\",\"\",\"\"];\nvar orvprp='%1';").arg(QString(folder).replace(QLatin1Char('\''), QStringLiteral("&#39;"))));
    Open(body);
    ASSERT_TRUE(WaitShown(0));
    browser->ClearRecords();
    ClickItem(1);
    EXPECT_TRUE(WaitFor(QStringLiteral("document.title=='B'")));
    EXPECT_EQ(browser->Page()->url(), QUrl::fromLocalFile(folder + QStringLiteral("/b.html")));
}
