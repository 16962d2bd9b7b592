// A project compiled by the program's own compiler, shown with the library:
// the compiled file and the preview form load unchanged and work.
#include "../compiler/CompilerTestSupport.h"

#include "BrowserHarness.h"
#include "MenuSite.h"
#include "Waits.h"

#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"

#include <QTest>

using namespace BrowserTest;

// Each test calls Build first, then makes the browser and loads a page; Shown needs the browser to
// exist. The browser is declared after the site and so is destroyed before it.
class CompiledProjectTest : public CompilerTest {
protected:
    // Main menu with a header and Home, Company (opening a group with
    // Products) and About, built by the compiler in the given mode.
    QString Build(quint8 mode) {
        // Items and groups share one run of numbers: I1, I2, S3, I4, I5. The preview test relies
        // on About being I5.
        AddMainMenu()->GroupName = QStringLiteral("gr0");
        AddItem(QStringLiteral("M0"), QStringLiteral("I1"), QStringLiteral("Home"));
        AddItem(QStringLiteral("M0"), QStringLiteral("I2"), QStringLiteral("Company"));
        AddGroup(QStringLiteral("I2"), QStringLiteral("S3"), QStringLiteral("gr1"));
        AddItem(QStringLiteral("S3"), QStringLiteral("I4"), QStringLiteral("Products"));
        AddItem(QStringLiteral("M0"), QStringLiteral("I5"), QStringLiteral("About"));
        // This flag lives outside the fixture, so it is set just for the call and put back below,
        // or later tests would inherit it.
        Constants::IsCompiling = mode == CreateMenuRoutines::ModeCompile;
        const bool preview = mode != CreateMenuRoutines::ModeCompile;
        // A compile writes menu.js at the site's root, a preview writes
        // Peltrix/preview/preview.js; the library goes into orvdata beside either.
        QString root = site.Path(preview ? QStringLiteral("Peltrix/preview") : QString());
        const QString name = preview ? QStringLiteral("preview") : QStringLiteral("menu");
        const QString text = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), mode, root, QStringLiteral("/orvdata"), QStringLiteral("/orvdata"),
                                                                  name, true, preview);
        Constants::IsCompiling = false;
        // Fatal assertions cannot be used in a function that returns a value, so the build goes on
        // after a failure here.
        EXPECT_FALSE(text.isEmpty());
        // The library files as a compile (all seven) or a preview (the first two) writes them.
        EXPECT_TRUE(site.ExportLibrary((preview ? QStringLiteral("Peltrix/preview/") : QString()) + QStringLiteral("orvdata"), preview));
        site.Write((preview ? QStringLiteral("Peltrix/preview/") : QString()) + name + QStringLiteral(".js"), (text + QStringLiteral("\r\n")).toUtf8());
        return text;
    }
    // Waits until the group is fully open: a clip path or transform still on it counts as not
    // shown. The inner try makes a menu object that does not exist yet give false, where an
    // exception would fail the test at the first poll.
    bool Shown(const QString& group) {
        return browser->WaitFor(QStringLiteral("(function(e){var s=e&&getComputedStyle(e);return !!s&&s.display!='none'&&"
                                               "s.visibility=='visible'&&s.clipPath=='none'&&s.transform=='none';})((function(){try{return %1;}catch(x){}})())").arg(group));
    }
    MenuSite site;
    std::unique_ptr<Harness> browser;
};

TEST_F(CompiledProjectTest, CompiledMenuShowsAndOpensItsGroup) {
    Build(CreateMenuRoutines::ModeCompile);
    browser = std::make_unique<Harness>();
    ASSERT_TRUE(browser->Load(site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"))));
    ASSERT_TRUE(Shown(QStringLiteral("orvm[0].cn[0].el")));
    EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(browser->Js(QStringLiteral("(function(r){return [r.left,r.top];})(orvm[0].cn[0].el.getBoundingClientRect())")).toList(),
              (QVariantList{10, 10}));
    EXPECT_EQ(browser->Js(QStringLiteral("getComputedStyle(orvm[0].cn[0].all()[0].el).backgroundColor")).toString(),
              QStringLiteral("rgb(0, 85, 229)"));
    // The header takes index 0, so Home is 1, Company 2 and About 3. Company is the item that
    // opens the group.
    ASSERT_TRUE(browser->HoverOn(QStringLiteral("orvm[0].cn[0].all()[2].el")));
    EXPECT_TRUE(Shown(QStringLiteral("orvm[0].cn[1].el")));
    // Runs of spaces are folded into one, so the padding around the texts does not matter.
    EXPECT_EQ(browser->Js(QStringLiteral("orvm[0].cn[1].el.textContent.trim()")).toString().simplified(), QStringLiteral("Submenu Products"));
}

TEST_F(CompiledProjectTest, PreviewFormAnswersARightClickWithTheNodeKey) {
    Build(CreateMenuRoutines::ModePreview);
    site.Write(QStringLiteral("Peltrix/rrp.html"), "<html><body></body></html>");
    site.Write(QStringLiteral("Peltrix/preview/bottom.html"), " ");
    // The menu runs in the frame named main, so the test's expressions start from frames['main']
    // and not from the top window.
    site.Write(QStringLiteral("Peltrix/preview/main.html"),
               "<frameset rows=\"*,1\"><frame name=\"main\" src=\"index.html\"><frame name=\"orv123footer\" src=\"bottom.html\"></frameset>");
    site.WritePage(QStringLiteral("Peltrix/preview/index.html"), QStringLiteral("preview.js"));
    browser = std::make_unique<Harness>(true);
    ASSERT_TRUE(browser->Load(site.Path(QStringLiteral("Peltrix/preview/main.html"))));
    ASSERT_TRUE(Shown(QStringLiteral("frames['main'].orvm[0].cn[0].el")));
    // Loading the frames was recorded as navigations too. Without clearing them the wait below
    // would end before the click's request came.
    browser->ClearRecords();
    // Index 3 is About, after the header, Home and Company. Center adds the frame's offset, so the
    // click lands in view coordinates.
    browser->Click(browser->Center(QStringLiteral("frames['main'].orvm[0].cn[0].all()[3].el")), Qt::RightButton);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !browser->Navigations().isEmpty(); }, QStringLiteral("the right-click's request")));
    // The request carries the key of the clicked item, I5, in n and leaves m empty.
    EXPECT_TRUE(browser->Navigations().last().Url.toString().endsWith(QStringLiteral("rrp.html?&n=I5&m=")))
        << browser->Navigations().last().Url.toString().toStdString();
}
