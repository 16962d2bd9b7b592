// Compiled menus linked into pages: by the link pages window into two pages
// of different folders (the menu shows on each, and an item's relative link
// opens the same file from both), and into each page of the linking traps
// and of the linking cases; the case pages refused for their frames or their
// stylesheet, as both engines show them.
#include "../compiler/CompilerTestSupport.h"
#include "../linking/BodyTagTraps.h"
#include "../linking/LinkingCases.h"

#include "BrowserHarness.h"
#include "TestSupport.h"
#include "MenuSite.h"
#include "Visitor.h"

#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "publish/linking/frmInsertIntoWebPage1.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QWebEnginePage>

#include <vector>

using namespace BrowserTest;

class LinkedPagesTest : public CompilerTest {
protected:
    // A menu of two items, Home and Docs (docs/a.html), compiled into the
    // site as menu.js with its library.
    void CompileMenu() {
        AddMainMenu()->GroupName = QStringLiteral("gr0");
        AddItem(QStringLiteral("M0"), QStringLiteral("I1"), QStringLiteral("Home"));
        AddItem(QStringLiteral("M0"), QStringLiteral("I2"), QStringLiteral("Docs"))->URL = QStringLiteral("docs/a.html");
        Constants::IsCompiling = true;
        QString root = site.Path();
        const QString text = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeCompile,
                                                                  root, QStringLiteral("/orvdata"),
                                                                  QStringLiteral("/orvdata"), QStringLiteral("menu"),
                                                                  true, false);
        Constants::IsCompiling = false;
        ASSERT_FALSE(text.isEmpty());
        ASSERT_TRUE(site.ExportLibrary());
        site.Write(QStringLiteral("menu.js"), (text + QStringLiteral("\r\n")).toUtf8());
    }
    static QString MenuShown() {
        return QStringLiteral("window.orvm && orvm[0].built && document.readyState=='complete' && "
                              "getComputedStyle(orvm[0].cn[0].el).visibility=='visible'");
    }

    MenuSite site;
    TestSupport::MessageBoxRecorder boxes;
};

TEST_F(LinkedPagesTest, LinkedPagesInTwoFoldersShowTheMenuAndShareItsLinks) {
    boxes.QueueAnswer(vbNo);   // no preview in the user's browser
    ASSERT_NO_FATAL_FAILURE(CompileMenu());
    site.Write(QStringLiteral("docs/a.html"), "<html><head><title>A</title></head><body>A</body></html>");
    const QByteArray page = "<html><head><title>Page</title></head><body>\r\n<p>Welcome</p>\r\n</body></html>";
    const QString top = site.Write(QStringLiteral("index.html"), page);
    const QString deep = site.Write(QStringLiteral("pages/deep/page.html"), page);

    Constants::CompiledMenuFolder = site.Path();
    frmInsertIntoWebPage1 linking;
    linking.lblMenuDestination->setText(site.Path(QStringLiteral("menu.js")));
    linking.AddPage(top);
    linking.AddPage(deep);
    linking.cmdLink_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    ASSERT_EQ(boxes.Requests()[0].Title, QStringLiteral("Menu linked successfully!"));

    for (const QString& linked : {top, deep}) {
        SCOPED_TRACE(linked.toStdString());
        Harness browser;
        ASSERT_TRUE(browser.Load(linked));
        ASSERT_TRUE(browser.WaitFor(MenuShown()));
        EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(browser.Js(QStringLiteral("document.querySelector('p').textContent")).toString(), QStringLiteral("Welcome"));
        browser.MouseMove(QPoint(700, 550));
        browser.Click(browser.Center(QStringLiteral("orvm[0].cn[0].all()[2].el")));
        ASSERT_TRUE(browser.WaitFor(QStringLiteral("document.title=='A'")));
        EXPECT_EQ(browser.Page()->url(), QUrl::fromLocalFile(site.Path(QStringLiteral("docs/a.html"))));
    }
}

// Every page of the linking traps that takes the block runs the menu, and the
// page's own scripts still run: the block stands after the real BODY tag, not
// in a template, a script or a string.
TEST_F(LinkedPagesTest, TheMenuRunsInEveryTrapPageAndSoDoesThePagesScript) {
    ASSERT_NO_FATAL_FAILURE(CompileMenu());
    PageLinker linker;
    linker.MenuDestination = site.Path(QStringLiteral("menu.js"));
    for (const LinkingTraps::Trap& trap : LinkingTraps::Traps()) {
        if (trap.before.isEmpty()) continue;
        SCOPED_TRACE(trap.what);
        const QString page = site.Write(QStringLiteral("trap.html"), trap.page);
        linker.LinkPage(page);
        Harness browser;
        ASSERT_TRUE(browser.Load(page));
        EXPECT_TRUE(browser.WaitFor(MenuShown()));
        EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
        if (trap.pageScriptRan) {
            EXPECT_TRUE(browser.Js(QString::fromLatin1(trap.pageScriptRan)).toBool()) << trap.pageScriptRan;
        }
    }
}

// Every page of the linking cases that takes the block, linked with the
// alternative URL on, runs the menu and its own script and stays on the page
// (an XML page that is not well-formed shows the browser's error page
// instead).  A server page is loaded as the server makes it when its code
// writes nothing.
TEST_F(LinkedPagesTest, TheMenuRunsInEveryLinkedCasePageAndSoDoesThePagesScript) {
    ASSERT_NO_FATAL_FAILURE(CompileMenu());
    site.Write(QStringLiteral("nomenu.html"), "<html><head><title>No menu</title></head><body></body></html>");
    PageLinker linker;
    linker.MenuDestination = site.Path(QStringLiteral("menu.js"));
    linker.AltUrl = LinkingCases::AltUrl();
    int loaded = 0;
    // One view loads every page in turn: each load is a new document.
    Harness browser;
    for (const LinkingCases::Case& c : LinkingCases::Cases()) {
        if (c.at < 0) continue;
        SCOPED_TRACE(c.file.toStdString());
        const QString page = site.Write(c.file, c.page);
        linker.LinkPage(page);
        QFile linked(page);
        ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
        QByteArray served = linked.readAll();
        QString shown = page;
        const QString suffix = QFileInfo(c.file).suffix();
        const bool jsp = QStringList{"jsp", "jspf", "tag"}.contains(suffix);
        if (jsp || QStringList{"php", "asp", "aspx", "shtml"}.contains(suffix)) {
            if (suffix != QLatin1String("shtml")) served = LinkingCases::Served(served, jsp);
            shown = site.Write(QFileInfo(c.file).completeBaseName() + QStringLiteral("-served.html"), served);
        }
        browser.ClearRecords();
        ASSERT_TRUE(browser.Load(shown));
        EXPECT_TRUE(browser.WaitFor(MenuShown()));
        EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
        if (c.page.contains("pageRan")) {
            EXPECT_TRUE(browser.Js(QStringLiteral("window.pageRan === 1")).toBool());
        }
        if (PageLinker::IsXmlPage(page)) {
            browser.PageTime(1500);   // past the no-script refresh's second
            EXPECT_EQ(browser.Page()->url(), QUrl::fromLocalFile(shown));
        }
        ++loaded;
    }
    EXPECT_GE(loaded, 15);
}

// A page refused as a frameset page, or as one that a stylesheet renders, is
// not shown as written: one engine at least shows its frames, or the
// stylesheet's output (or nothing), where the two engines' rules differ (text
// before the frameset tag that one of them passes over, a stylesheet type
// or place that only one of them takes).
TEST_F(LinkedPagesTest, EveryPageRefusedForItsFramesOrItsStylesheetIsShownSoInOneEngineAtLeast) {
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    const QByteArray stylesheet =
        "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>stylesheet output</title>"
        "</head><body><p>out</p></body></html></xsl:template></xsl:stylesheet>";
    site.Write(QStringLiteral("page.xsl"), stylesheet);
    site.Write(QStringLiteral("catalog.xsl"), stylesheet);
    // The frames' pages: a frame that fails to load can fail the next page's load in Firefox.
    for (const char* frame : {"a.html", "b.html"})
        site.Write(QString::fromLatin1(frame), "<html><head><title>Frame</title></head><body>Frame</body></html>");
    const QString frames = QStringLiteral("!!document.body && document.body.localName == 'frameset'");
    const QString transformed = QStringLiteral(
        "!document.documentElement || document.documentElement.localName == 'parsererror' || "
        "document.title == 'stylesheet output'");
    std::vector<std::pair<QString, QString>> pages;   // each page, and how it shows when not as written
    for (const LinkingCases::Case& c : LinkingCases::Cases()) {
        const bool frameset = c.refusedFor == QLatin1String("frameset");
        if (c.at >= 0 || !(frameset || c.refusedFor.contains(QLatin1String("XSLT")))) continue;
        pages.emplace_back(site.Write(c.file, c.page), frameset ? frames : transformed);
    }
    ASSERT_GE(pages.size(), 10u);
    std::vector<QStringList> shownSo(pages.size());
    {
        Harness browser;
        QtVisitor v(browser);
        for (size_t p = 0; p < pages.size(); ++p) {
            ASSERT_TRUE(browser.Load(pages[p].first)) << pages[p].first.toStdString();
            if (v.Json(pages[p].second) == QLatin1String("true")) shownSo[p] << QStringLiteral("Qt engine");
        }
    }
    FirefoxVisitor v(firefox);
    for (size_t p = 0; p < pages.size(); ++p) {
        ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(pages[p].first))) << pages[p].first.toStdString();
        if (v.Json(pages[p].second) == QLatin1String("true")) shownSo[p] << QStringLiteral("Firefox");
    }
    for (size_t p = 0; p < pages.size(); ++p)
        EXPECT_FALSE(shownSo[p].isEmpty()) << pages[p].first.toStdString() << " is shown as written in both engines";
}
