// The menu preview as the program writes it (frameset, page, preview script
// and the reduced library set), shown by a browser with the embedded
// browsers' identity: it shows the menu, turns a right-click into a request
// to the program and reopens the groups the request named. Also the theme
// gallery's preview page.
#include "MenuTest.h"

#include "TestSupport.h"
#include "Waits.h"

#include <QFile>
#include <QTest>

using namespace BrowserTest;

namespace {

// The preview form of a compiled body: the preview path line, and each
// ordinary item's statement ending in three "n" texts and its node key.
QString PreviewForm(QString body, const QList<QPair<QString, QString>>& keys) {
    // The extra declaration goes in right behind the exact text of the orvSepr line. A body
    // without that text passes through unchanged here.
    body.replace(QStringLiteral("var orvSepr=[\"0\",\"\",\"\",\"\"];"),
                 QStringLiteral("var orvSepr=[\"0\",\"\",\"\",\"\"];\nvar orvprp=' ';"));
    QStringList lines = body.split(QLatin1Char('\n'));
    // An item is found by its label with two spaces on either side inside the quotes, so "Home"
    // matches "  Home  " but not a longer label. The line is cut at its last ");" and closed again
    // after the added texts: with the pair Home and I1, a statement ending in ); ends in
    // ,"n","n","n","I1"); instead.
    for (const auto& k : keys)
        for (QString& line : lines)
            if (line.contains(QStringLiteral("\"  %1  \"").arg(k.first)))
                line = line.left(line.lastIndexOf(QStringLiteral(");"))) + QStringLiteral(",\"n\",\"n\",\"n\",\"%1\");").arg(k.second);
    return lines.join(QLatin1Char('\n'));
}

QString SampleInPreviewForm() {
    // The labels must match those in sample.js, since a pair whose label is not found changes
    // nothing. The right-click test expects Products to be reported as I4, so the two change
    // together.
    return PreviewForm(MenuSite::Body(QStringLiteral("sample.js")),
                       {{"Home", "I1"}, {"Company", "I2"}, {"Products", "I4"}, {"Downloads", "I5"}, {"Register", "I6"}, {"About", "I7"}});
}

// Line ends are plain "\n" here because WritePreview turns the whole page to "\r\n" in one go at
// its end.
const char* const kPageHead =
    "<STYLE>\n.BodySt {\nscrollbar-face-color: #B1BACB;\nscrollbar-shadow-color: #B1BACB;\n"
    "scrollbar-highlight-color: #FFFFFF;\nscrollbar-3dlight-color: #B1BACB;\nscrollbar-darkshadow-color: #48546B;\n"
    "scrollbar-track-color: #B1BACB;\nscrollbar-arrow-color: #48546B;\n}\n</STYLE>\n<HTML>\n";

} // namespace

class PreviewTest : public MenuTest {
protected:
    void SetUp() override {
        // The base class's SetUp is not called: this fixture makes its own browser.
        browser = std::make_unique<Harness>(true);
        // The menu lives in the frame named "main" while scripts run in the top window, so element
        // expressions need this prefix. A test that loads a page without frames has to clear it.
        scope = QStringLiteral("frames['main'].");
    }
    // The files of a menu preview in "<site>/Peltrix", with the script that
    // reopens the groups of `reopen` (entries each followed by "!").
    QString WritePreview(const QString& reopen = QString()) {
        // A page that cannot be opened is recorded as a failure without stopping, as the fatal
        // checks cannot be used in a function that returns a value.
        for (const char* page : {"rrp.html", "mrp.html"}) {
            QFile f(TestSupport::ProgramDir() + QLatin1Char('/') + QLatin1String(page));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << page;
            site.Write(QStringLiteral("Peltrix/") + QLatin1String(page), f.readAll());
        }
        EXPECT_TRUE(site.ExportLibrary(QStringLiteral("Peltrix/preview/orvdata"), true));
        // The frame name "main" must match the prefix set in SetUp. The second row is one pixel
        // high and holds a blank page.
        site.Write(QStringLiteral("Peltrix/preview/main.html"),
                   "<frameset rows=\"*,1\" framespacing=0 border=0 frameborder=0>\r\n"
                   "<frame name=\"main\" scrolling=yes noresize src=\"preview.html\">\r\n"
                   "<frame name=\"orv123footer\" scrolling=no noresize target=\"main\" src=\"bottom.html\">\r\n"
                   "</frameset>\r\n");
        site.Write(QStringLiteral("Peltrix/preview/bottom.html"), " \r\n");
        // The order of the scripts matters: orvAltUrl is set first, then preview.js is loaded, and
        // only then can orvBuildMenu be called.
        QString page = QLatin1String(kPageHead) + QStringLiteral(
            "<body class='BodySt' bgcolor='#FFFFFF' leftmargin='0' topmargin='0' marginwidth='0' marginheight='0'>\n"
            "<table width='100%'  border='0' cellspacing='0' cellpadding='0'><tr>\n<td>&nbsp;</td>\n<td>&nbsp;</td></tr></table>\n"
            "<table width='100%'  border='0' cellspacing='0' cellpadding='0'><tr><td align='center'></td></tr></table>\n"
            "<script>var orvAltUrl='';</script>\n"
            "<script charset='UTF-8' src='./preview.js' language='JavaScript1.2' type='text/javascript'></script>\n"
            "<script>orvBuildMenu();</script>\n");
        if (!reopen.isEmpty()) {
            // SubOpen looks for the menu every 50 ms and opens the groups once orvm exists. With
            // "1!" the split gives just "1", since the empty part after the mark is skipped, and
            // the script calls orvm[0].cn[1].show(2). A number that has no group is passed over by
            // its own test.
            page += QStringLiteral("<script>function SubOpen() {if (typeof(orvm)!='undefined') {");
            for (const QString& n : reopen.split(QLatin1Char('!'), Qt::SkipEmptyParts))
                page += QStringLiteral("if (typeof(orvm[0].cn[%1])!='undefined') orvm[0].cn[%1].show(2);").arg(n);
            page += QStringLiteral("}else setTimeout('SubOpen();',50);}setTimeout('SubOpen()',50);</script>\n");
        }
        page += QStringLiteral("</BODY>\n</HTML>\n");
        site.Write(QStringLiteral("Peltrix/preview/preview.html"), page.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toLatin1());
        site.Write(QStringLiteral("Peltrix/preview/preview.js"), MenuSite::ComposeMenu(QStringLiteral("preview"), SampleInPreviewForm()));
        // The frameset is what gets loaded, not preview.html, so that the menu runs inside a
        // frame.
        return site.Path(QStringLiteral("Peltrix/preview/main.html"));
    }
    // The last request made to the program, or an empty text.
    QString LastRequest() {
        // The search runs from the newest navigation back and passes over those that are not
        // requests. Records must be cleared before each click, or an earlier request would satisfy
        // the wait at once.
        for (int i = browser->Navigations().size() - 1; i >= 0; --i)
            if (browser->Navigations()[i].Url.toString().contains(QStringLiteral("rrp.html?"))) return browser->Navigations()[i].Url.toString();
        return {};
    }
};

TEST_F(PreviewTest, RightClickAsksForTheElementAndTheOpenGroups) {
    ASSERT_TRUE(browser->Load(WritePreview()));
    ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].orvm && frames['main'].orvm[0].built")));
    EXPECT_EQ(Js(QStringLiteral("frames['main'].scriptNo")).toInt(), 1) << "the preview loads library file 1";
    ASSERT_TRUE(WaitShown(0));
    // Drops what loading the preview recorded, so that what is found later comes from the clicks.
    browser->ClearRecords();

    // Item 0 of a group is its header, so item 2 of the main group is Company. Hovering it opens
    // group 1, where item 1 is Products.
    ASSERT_TRUE(HoverOn(ItemEl(0, 2)));
    ASSERT_TRUE(WaitShown(1));
    ASSERT_TRUE(HoverOn(ItemEl(1, 1)));
    const QPoint products = browser->Center(ItemEl(1, 1));
    browser->Click(products, Qt::RightButton);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !LastRequest().isEmpty(); }, QStringLiteral("the right-click's request")));
    // The value of n is the node key SampleInPreviewForm gave Products, and m lists the open
    // groups in the form WritePreview takes: group 1 alone gives "1!".
    const QString expected = QUrl::fromLocalFile(site.Path(QStringLiteral("Peltrix/rrp.html"))).toString() + QStringLiteral("?&n=I4&m=1!");
    EXPECT_EQ(LastRequest(), expected);
    // The request is made from within the frame, so the top page with the frameset stays loaded.
    EXPECT_FALSE(browser->Navigations().last().MainFrame);
    EXPECT_EQ(browser->ContextMenus(), 0) << "no context menu over the menu";

    // On a group itself (its border), outside every item.
    browser->ClearRecords();
    const QRect group = browser->Box(GroupEl(1));
    // One pixel inside the group's left edge, at the height of Products, is border and not item.
    // The request then carries "undefined" for n but still names the open group.
    browser->Click(QPoint(group.left() + 1, products.y()), Qt::RightButton);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !LastRequest().isEmpty(); }, QStringLiteral("the right-click's request")));
    EXPECT_TRUE(LastRequest().endsWith(QStringLiteral("rrp.html?&n=undefined&m=1!"))) << LastRequest().toStdString();
    EXPECT_EQ(browser->ContextMenus(), 0);
}

TEST_F(PreviewTest, NextPreviewReopensTheGroups) {
    // The text is the m value of the request in the test above, so the two tests together cover
    // the round trip.
    ASSERT_TRUE(browser->Load(WritePreview(QStringLiteral("1!"))));
    EXPECT_TRUE(WaitShown(1));
    EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
}

// The theme gallery's preview page opens the sample's one group, under its
// second main item, once the menu exists.
TEST_F(PreviewTest, ThemeGalleryOpensTheSampleGroup) {
    // This page has no frameset, so the menu is reached directly in the top window.
    scope.clear();
    ASSERT_TRUE(site.ExportLibrary(QStringLiteral("Theme Gallery/orvdata"), true));
    site.Write(QStringLiteral("Theme Gallery/stylepreview2.js"), MenuSite::ComposeMenu(QStringLiteral("stylepreview2"), SampleInPreviewForm()));
    // The page's script first looks for the menu after 200 ms and shows group 1 another 200 ms
    // later, so the group opens after 400 ms at the earliest.
    const QString page = site.Write(QStringLiteral("Theme Gallery/stylepreview2.html"),
        "<HTML>\r\n<BODY class='BodySt' bgcolor='#FFFFFF' leftmargin='0' topmargin='0' marginwidth='0' marginheight='0'>\r\n"
        "<table width='100%'  border='0' cellspacing='0' cellpadding='0'><tr>\r\n<td>&nbsp;</td>\r\n"
        "<td align='right'></td></tr></table>\r\n<script>var orvAltUrl='';</script>\r\n"
        "<script charset='UTF-8' src='./stylepreview2.js' language='JavaScript1.2' type='text/javascript'></script>\r\n"
        "<script>orvBuildMenu();</script>\r\n"
        "<script>function test() {if (typeof(orvm)!='undefined') setTimeout('orvm[0].cn[1].show(1);',200); "
        "else setTimeout('test();',200);} setTimeout('test()',200);</script>\r\n</BODY>\r\n</HTML>\r\n");
    ASSERT_TRUE(browser->Load(page));
    ASSERT_TRUE(WaitShown(1));
    const auto main = Rect(GroupEl(0)), sub = Rect(GroupEl(1)), company = Rect(ItemEl(0, 2));
    // The group overlaps the main one by 4 pixels: with the main group's right edge at 150 it
    // starts at 146. Its top is level with Company, the item it belongs to.
    EXPECT_NEAR(sub[0], main[2] - 4, 0.5);
    EXPECT_NEAR(sub[1], company[1], 0.5);
    EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
}
