// The live previews: the pages written into the working folder, the status
// strip, the right-click requests of the preview's menu and the clean-up of
// the preview files.
#include "PreviewFixture.h"
#include "publish/orvBrowser.h"

#include "editor/MenuEditor.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "publish/ThemeStyles.h"
#include "publish/TreeHook.h"
#include "publish/preview/PreviewFiles.h"
#include "editor/StyleEditorState.h"
#include "toolkit/orvScrollBar.h"
#include "toolkit/WindowHelpers.h"

#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

namespace {

// Adds access to the built page and a way to imitate a right-click. In the preview a right-click
// leads to the request page, with the element's key in n and the open groups in m; Request()
// builds that address so that a test can hand it straight to the pane.
class PreviewTest : public SampleMenuTest {
protected:
    QString Folder() const { return Constants::UserDataFolder(); }
    QByteArray Page() const { return readFile(Folder() + QStringLiteral("/preview/preview.html")); }
    QUrl Request(const QString& query) const {
        QUrl url = QUrl::fromLocalFile(Constants::PreviewFolder + QStringLiteral("/rrp.html"));
        // setQuery() supplies the question mark, so the address ends like rrp.html?&n=S4&m=0!.
        url.setQuery(query);
        return url;
    }
};

} // namespace

TEST_F(PreviewTest, TheRightClickPagesAreTheProgramFoldersOnesAfterEveryBuild) {
    w->CreatePreviewFile();
    for (const char* name : {"rrp.html", "mrp.html"}) {
        const QString copy = Folder() + u'/' + QLatin1String(name);
        const QByteArray shipped = readFile(Constants::ProgramFolder() + u'/' + QLatin1String(name));
        // readFile() gives nothing for a file it cannot read, and two empty results would compare
        // as equal, so the shipped page must be seen to have content first.
        ASSERT_FALSE(shipped.isEmpty()) << name;
        EXPECT_EQ(readFile(copy), shipped) << name;
        // A copy changed in place, even to the same length, is written again.
        QFile changed(copy);
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
        // The replacement has exactly as many bytes as the page, so a rebuild that compared sizes
        // only would keep it.
        changed.write(QByteArray(shipped.size(), 'x'));
        // The bytes must be on disk, and the file no longer open here, before the rebuild looks at
        // it.
        changed.close();
        w->CreatePreviewFile();
        EXPECT_EQ(readFile(copy), shipped) << name;
    }
}

TEST_F(PreviewTest, ThePreviewPageFollowsTheProjectSettings) {
    Constants::ProjectCharset = QStringLiteral("_autodetect_all");
    // The colour number has red in its lowest byte while HTML writes red first, so 255 becomes
    // #FF0000 and not #0000FF.
    Constants::PreviewBGColor = 255;
    Constants::AutoRefresh = 0;
    w->CreatePreviewFile();
    QByteArray page = Page();
    // With automatic detection no character set is named, so the page begins directly with its
    // styles. A fixed character set, tested below, puts a meta line in front of them.
    EXPECT_TRUE(page.startsWith("<STYLE>\r\n"));
    EXPECT_TRUE(page.contains("<body class='BodySt' bgcolor='#FF0000' leftmargin='0' topmargin='0' marginwidth='0' "
                              "marginheight='0'>\r\n<table width='100%'  border='0' cellspacing='0' cellpadding='0'><tr>\r\n"));
    EXPECT_FALSE(page.contains("Tip:"));
    // The menu is built by the very last script, after the rest of the body has been written.
    EXPECT_TRUE(page.endsWith("<script>orvBuildMenu();</script>\r\n</BODY>\r\n</HTML>\r\n"));

    Constants::ProjectCharset = QStringLiteral("windows-1252");
    Constants::AutoRefresh = 1;
    w->CreatePreviewFile();
    page = Page();
    EXPECT_TRUE(page.startsWith("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n<STYLE>"));
    EXPECT_TRUE(page.contains("<nobr>Tip: Uncheck Automatic Refresh for faster menu editing</nobr>"));
    // The frameset leaves all but one pixel row to preview.html; bottom.html fills that row and
    // holds nothing but a space and a line end.
    EXPECT_EQ(readFile(Folder() + QStringLiteral("/preview/main.html")),
              QByteArray("<frameset rows=\"*,1\" framespacing=0 border=0 frameborder=0>\r\n"
                         "<frame name=\"main\" scrolling=yes noresize src=\"preview.html\">\r\n"
                         "<frame name=\"orv123footer\" scrolling=no noresize target=\"main\" src=\"bottom.html\">\r\n"
                         "</frameset>\r\n"));
    EXPECT_EQ(readFile(Folder() + QStringLiteral("/preview/bottom.html")), QByteArray(" \r\n"));
    EXPECT_TRUE(readFile(Folder() + QStringLiteral("/preview/preview.js")).contains("function orvBuildMenu(){"));
    EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("/rrp.html")));
}

TEST_F(PreviewTest, ScrollTableOnlyForADriftingMenuWithAPosition) {
    auto* main = dynamic_cast<MenuObj*>(Constants::ElementColl.Item(QStringLiteral("M0")).get());
    ASSERT_NE(main, nullptr);
    struct Case {
        quint8 drifty, collapsable;
        bool table;
    };
    // The table needs drifting on and collapsing off; the second case shows that collapsing alone
    // is enough to suppress it.
    for (const Case c : {Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        main->Drifty = c.drifty;
        main->Collapsable = c.collapsable;
        w->CreatePreviewFile();
        // The settings are byte-sized, and without the conversion the message would print them as
        // characters.
        EXPECT_EQ(Page().contains("<table width='2000' height='2000'>"), c.table) << int(c.drifty) << int(c.collapsable);
    }
    // Before the window allows previews nothing is written.
    QDir(Folder() + QStringLiteral("/preview")).removeRecursively();
    QFile::remove(Folder() + QStringLiteral("/rrp.html"));
    // The blank page is a marker: any load by the pane would replace it.
    w->orvBrowser1->Navigate(QStringLiteral("about:blank"));
    w->PreviewsReady = false;
    w->CreatePreviewFile();
    w->CreateStylePreviewFile();
    EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("/preview/preview.html")));
    EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("/rrp.html")));
    EXPECT_EQ(w->orvBrowser1->LoadedPage(), QStringLiteral("about:blank"));
    w->PreviewsReady = true;
}

TEST_F(PreviewTest, OpenGroupsOfARightClickAreReopenedOnce) {
    // The list holds the number of each open group, each followed by an exclamation mark: here
    // groups 3 and 7.
    orvBrowser::PreviewOpenSubmenus = QStringLiteral("3!7!");
    w->CreatePreviewFile();
    EXPECT_TRUE(Page().contains(APIsConstants::BuildSubmenuOpenScript(QStringLiteral("3!7!"), false).toLatin1() +
                                "\r\n</BODY>\r\n"));
    // The build takes the list over, so an old right-click cannot open groups in later, unrelated
    // builds.
    EXPECT_TRUE(orvBrowser::PreviewOpenSubmenus.isEmpty());
    // A second rebuild of the same command keeps them; the next command's does not.
    w->CreatePreviewFile();
    EXPECT_TRUE(Page().contains("orvm[0].cn[7].show(2);"));
    // Returning to the event loop marks the end of the command. The list kept for repeated builds
    // is dropped then, and the next page has no reopening script.
    QCoreApplication::processEvents();
    w->CreatePreviewFile();
    EXPECT_FALSE(Page().contains("SubOpen"));

    orvBrowser::PreviewOpenSubmenus = QStringLiteral("3!7!");
    w->GroupRemoved = true;   // a command removed a group: the first entry is gone
    w->CreatePreviewFile();
    EXPECT_TRUE(Page().contains(APIsConstants::BuildSubmenuOpenScript(QStringLiteral("3!7!"), true).toLatin1()));
    // The build resets the flag, so that one removal does not cost a later list its first entry
    // too.
    EXPECT_FALSE(w->GroupRemoved);
    w->CreatePreviewFile();
    // The repeated build must work from the shortened list: group 3 stays out and group 7 is still
    // opened.
    EXPECT_FALSE(Page().contains("orvm[0].cn[3].show(2);"));
    EXPECT_TRUE(Page().contains("orvm[0].cn[7].show(2);"));
}

TEST_F(PreviewTest, ARightClickSelectsTheElementAndOpensItsPopup) {
    w->CreatePreviewFile();
    // The sample menu must contain this group, or the request below would be turned down for a
    // different reason.
    ASSERT_TRUE(TreeEditor::tvTreeView().Find(QStringLiteral("S4")));
    // Another tab is put in front first, so that the request is seen to bring the first one back.
    w->TabStrip1->setSelectedTab(2);
    w->orvBrowser1->Browser_NavigateComplete(Request(QStringLiteral("&n=S4&m=0!")));
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("S4"));
    // The fixture records the popup's name instead of showing it; a key of a group leads to the
    // group's own menu.
    EXPECT_EQ(popups, QStringList{QStringLiteral("mnuSubmenuPopup")});
    // The list from the request is kept for the next build, since rebuilding the page would
    // otherwise close the group the user was working in.
    EXPECT_EQ(orvBrowser::PreviewOpenSubmenus, QStringLiteral("0!"));
    EXPECT_EQ(w->TabStrip1->SelectedTab(), 1);
    EXPECT_TRUE(w->orvBrowser1->Timer1()->isActive());
    // The command chosen from the popup rebuilds the page with the group open.
    Constants::AutoRefresh = 1;
    // With automatic refresh on, the command rebuilds the page by itself: entry 0 of the kept list
    // becomes the call that opens group 0, and the list is used up.
    w->mnuItemAddItem_Click();
    EXPECT_TRUE(Page().contains("orvm[0].cn[0].show(2);"));
    EXPECT_TRUE(orvBrowser::PreviewOpenSubmenus.isEmpty());
}

TEST_F(PreviewTest, RequestsThatAreNotTheElementsOwnAreNotActedOn) {
    w->CreatePreviewFile();
    // A known element is selected first, so a request wrongly acted on would show as a change of
    // the current node.
    w->SelectNode(QStringLiteral("M0"));
    struct Case {
        const char* name;
        QUrl url;
    };
    // The first five go to the request page with a key or a list that is missing, malformed or
    // matches no element. The last two are other pages: one has a proper query but lies in another
    // folder, the other is the frameset itself.
    const Case cases[] = {
        {"no node", Request(QStringLiteral("&n=I99&m=0!"))},
        {"undefined", Request(QStringLiteral("&n=undefined&m=0!"))},
        {"not a key", Request(QStringLiteral("&n=I1<x&m=0!"))},
        {"script in the list", Request(QStringLiteral("&n=I1&m=1!);alert(1)//"))},
        {"no list", Request(QStringLiteral("&n=I1"))},
        {"another folder", QUrl::fromLocalFile(QStringLiteral("/tmp/rrp.html?&n=I1&m=0!"))},
        {"the frameset", QUrl::fromLocalFile(Constants::PreviewFolder + QStringLiteral("/preview/main.html"))},
    };
    for (const Case& c : cases) {
        // The list is filled before each case, so that its being emptied by a refused request can
        // be seen.
        orvBrowser::PreviewOpenSubmenus = QStringLiteral("5!");
        w->orvBrowser1->Browser_NavigateComplete(c.url);
        EXPECT_TRUE(popups.isEmpty()) << c.name;
        EXPECT_EQ(Constants::CurrentNode, QStringLiteral("M0")) << c.name;
        // A page has loaded whatever became of the request, so the clean-up timer has to be
        // running.
        EXPECT_TRUE(w->orvBrowser1->Timer1()->isActive()) << c.name;
        // Only the request page itself empties the list. For the other two pages its state is left
        // unchecked.
        if (QByteArray(c.name) != "another folder" && QByteArray(c.name) != "the frameset") {
            EXPECT_TRUE(orvBrowser::PreviewOpenSubmenus.isEmpty()) << c.name;
        }
    }
    // The style editor's menu preview and the plug-in mode ignore requests.
    w->StyleBroswer2->Browser_NavigateComplete(Request(QStringLiteral("&n=S4&m=0!")));
    Constants::FPMode = true;
    orvBrowser::PreviewOpenSubmenus = QStringLiteral("5!");
    // Stopped first, so that finding the timer active afterwards proves it was started by this
    // load.
    w->orvBrowser1->Timer1()->stop();
    w->orvBrowser1->Browser_NavigateComplete(Request(QStringLiteral("&n=S4&m=0!")));
    // The flag is global; it is put back before the checks so that it cannot leak into what
    // follows.
    Constants::FPMode = false;
    EXPECT_TRUE(popups.isEmpty());
    EXPECT_EQ(orvBrowser::PreviewOpenSubmenus, QStringLiteral("5!"));   // only the timer restarted
    EXPECT_TRUE(w->orvBrowser1->Timer1()->isActive());
    // While the preview is out of date the request gets a hint instead.
    w->orvBrowser1->SetOutdated();
    // Key and list are in order here, so only the outdated state can hold the request back.
    w->orvBrowser1->Browser_NavigateComplete(Request(QStringLiteral("&n=S4&m=0!")));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("To right-click your menu please press the \"Refresh\" button first"));
    EXPECT_TRUE(popups.isEmpty());
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("M0"));
}

TEST_F(PreviewTest, StatusStripAndCleanUp) {
    // Without automatic refresh a change only marks the preview as old. With it switched on below,
    // the same call ends with the strip inviting right-clicks again.
    Constants::AutoRefresh = 0;
    w->CreatePreviewFile();
    EXPECT_EQ(w->orvBrowser1->StatusText(), QStringLiteral("Preview is updated"));
    w->SetIsDirty();
    EXPECT_EQ(w->orvBrowser1->StatusText(), QStringLiteral("Preview needs update!"));
    Constants::AutoRefresh = 1;
    w->SetIsDirty();
    EXPECT_EQ(w->orvBrowser1->StatusText(), QStringLiteral("Right-click on items to build your menu"));
    w->StyleBroswer2->RefreshPreview();
    EXPECT_EQ(w->StyleBroswer2->StatusText(), QStringLiteral("Preview is updated"));   // no right-clicks there

    // The clean-up removes the pages and scripts; images and the request page stay.
    QFile image(Folder() + QStringLiteral("/preview/orvdata/a.gif"));
    // QFile creates no folders, so opening this file also relies on the build having made the
    // orvdata folder.
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.close();
    // The script must be there before the tick, or its absence afterwards would prove nothing.
    ASSERT_TRUE(QFile::exists(Folder() + QStringLiteral("/preview/preview.js")));
    EXPECT_EQ(w->orvBrowser1->Timer1()->interval(), 1000);
    // The tick is called directly instead of waiting the 1000 ms.
    w->orvBrowser1->Timer1_Timer();
    EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("/preview/preview.js")));
    EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("/preview/main.html")));
    EXPECT_TRUE(QDir(Folder() + QStringLiteral("/preview/orvdata")).entryList({QStringLiteral("*.js")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("/preview/orvdata/a.gif")));
    // Right-clicks lead to this page and may come long after the clean-up, so it has to outlive
    // the other files.
    EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("/rrp.html")));
    // Without a working folder the clean-up touches nothing.
    PreviewFiles::DeleteMenuPreviewFiles(QString());
}

TEST_F(PreviewTest, StylePreviewNamesTheStylesShown) {
    // With kind 1 the strip names the group style and the item style; with kind 0, set further
    // down, only the item style is named.
    StyleEditorFrame::SelectedType = 1;
    StyleEditorFrame::SelectedGroupStyleName = QStringLiteral("Main Group Style");
    StyleEditorFrame::SelectedItemStyleName = QStringLiteral("Main Items Style");
    w->CreateStylePreviewFile();
    EXPECT_EQ(w->StyleBroswer1->FooterText(), QStringLiteral("Styles in preview: Main Group Style and Main Items Style"));
    const QByteArray page = readFile(Folder() + QStringLiteral("/Theme Gallery/stylepreview.html"));
    // The style preview's page switches off the browser's own context menu, and its script is
    // looked for beside the page.
    EXPECT_TRUE(page.contains("<script>document.oncontextmenu=function(){return false;};</script>\r\n<HTML>\r\n<BODY"));
    EXPECT_TRUE(page.contains("src='./stylepreview.js'"));
    EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("/Theme Gallery/stylepreview.js")));
    EXPECT_EQ(w->StyleBroswer1->LoadedPage(), Folder() + QStringLiteral("/Theme Gallery/stylepreview.html"));
    StyleEditorFrame::SelectedType = 0;
    w->CreateStylePreviewFile();
    EXPECT_EQ(w->StyleBroswer1->FooterText(), QStringLiteral("Styles in preview: Main Items Style"));
}

TEST_F(PreviewTest, TheTreeIsFollowedOnceAndTheBarsAreFreeAfterwards) {
    TestSupport::MessageBoxRecorder boxes;
    // Building the main window has already hooked the tree, so the call that follows is the second
    // one.
    ASSERT_TRUE(IsHooked());
    // A second hook is refused with a message, and the first one stays in force.
    EXPECT_FALSE(Hook());
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt,
              QStringLiteral("Don't hook it twice without unhooking, or you will be unable to unhook it."));
    EXPECT_EQ(boxes.Requests()[0].Title, Constants::AppTitle());
    EXPECT_TRUE(IsHooked());
    // Scrolling the tree repositions the bars and leaves them free to scroll it.
    w->tvTreeView->verticalScrollBar()->setValue(w->tvTreeView->verticalScrollBar()->maximum());
    // The flag is off while the bars are being repositioned; left off, it would keep them from
    // scrolling the tree.
    EXPECT_TRUE(TreeScrollEnabled);
    Unhook();
    EXPECT_FALSE(IsHooked());
    // After unhooking, a new hook succeeds, which also leaves the tree hooked as the test found
    // it.
    EXPECT_TRUE(Hook());
}

TEST_F(PreviewTest, PermanentStylesGoOverABranchByPlace) {
    using namespace Constants;
    // Sample items: M0 with I1, I2 (opening S4 with I5, I6, I7) and I3.
    auto& styles = StyleEditorFrame::MyStylesColl();
    // Each of the four places gets a colour of its own, so the colour found on an element tells
    // which style it was given.
    const QHash<QString, QString> colour = {{"Main Group Style", "#111111"}, {"Sub Groups Style", "#222222"},
                                            {"Main Items Style", "#333333"}, {"Sub Items Style", "#444444"}};
    for (auto it = colour.cbegin(); it != colour.cend(); ++it) {
        // Item styles hold the colour in a field of their own, while group styles take it by
        // member name. The reading helper below makes the same distinction.
        const RecordPtr style = styles.Item(it.key());
        if (auto* item = dynamic_cast<ItemObj*>(style.get())) item->BGColor1 = it.value();
        else style->SetMember(QStringLiteral("BGColor"), it.value());
    }
    auto* leaf = dynamic_cast<ItemObj*>(ElementColl.Item(QStringLiteral("I5")).get());
    ASSERT_TRUE(leaf);

    // Applying to the root has to reach the whole branch, including the groups opened by its
    // items.
    PlugInFP::ApplyThemeStylesToNode(TreeEditor::tvTreeView().Find(QStringLiteral("M0")));
    auto bg = [](const QString& key) {
        const RecordPtr r = ElementColl.Item(key);
        if (auto* item = dynamic_cast<ItemObj*>(r.get())) return item->BGColor1;
        return r->GetMember(QStringLiteral("BGColor")).toString();
    };
    // M0 is the main group and S4 a sub-group; I2 lies in the first and I5 in the second, so the
    // four elements stand for the four places.
    EXPECT_EQ(bg(QStringLiteral("M0")), QStringLiteral("#111111"));
    EXPECT_EQ(bg(QStringLiteral("S4")), QStringLiteral("#222222"));
    EXPECT_EQ(bg(QStringLiteral("I2")), QStringLiteral("#333333"));
    EXPECT_EQ(bg(QStringLiteral("I5")), QStringLiteral("#444444"));
    // An item that opens no group gets "n" in place of an arrow picture.
    EXPECT_EQ(leaf->HasSubmenuImage1, QStringLiteral("n"));
    EXPECT_EQ(leaf->HasSubmenuImage3, QStringLiteral("n"));
}

TEST_F(PreviewTest, TheVisiblePanesReload) {
    const QString blank = QStringLiteral("about:blank");
    // Floating: the window's pane reloads, the docked one is left alone.
    w->orvBrowser1_OnDetach();
    ASSERT_FALSE(w->PreviewDocked);
    // Both settings are tried, because the style editor's menu preview is to reload only while it
    // is in front.
    for (const bool inFront : {false, true}) {
        w->MenuPreviewInFront = inFront;
        w->orvBrowser1->Navigate(blank);
        w->StyleBroswer2->Navigate(blank);
        // All three panes start on the blank page, so a pane still showing it was not reloaded.
        frmBrowserNew::Instance()->orvBrowser1->Navigate(blank);
        w->CreatePreviewFile();
        EXPECT_EQ(frmBrowserNew::Instance()->orvBrowser1->LoadedPage(), PreviewMainPage()) << inFront;
        EXPECT_EQ(w->orvBrowser1->LoadedPage(), blank) << inFront;
        EXPECT_EQ(w->StyleBroswer2->LoadedPage(), inFront ? PreviewMainPage() : blank) << inFront;
    }
    w->MenuPreviewInFront = false;
    frmBrowserNew::Unload();
}

TEST_F(PreviewTest, StylePreviewScriptByTheSelectedKind) {
    const QString script = Folder() + QStringLiteral("/Theme Gallery/stylepreview.js");
    StyleEditorFrame::SelectedType = 1;
    w->CreateStylePreviewFile();
    // Both builds write the same file, so the first script has to be read before the second build
    // replaces it.
    const QByteArray groupScript = readFile(script);
    StyleEditorFrame::SelectedType = 2;
    w->CreateStylePreviewFile();
    const QByteArray itemScript = readFile(script);
    StyleEditorFrame::SelectedType = 0;
    // The item style's preview shows the sample menu and one of its items only.
    ASSERT_FALSE(itemScript.isEmpty());
    EXPECT_GT(groupScript.count(".addItem("), itemScript.count(".addItem(")) << itemScript.toStdString();
    // An empty style name leaves its place empty; " and " stays with two names.
    StyleEditorFrame::SelectedType = 1;
    w->StyleBroswer1->PrintFooter(QString(), QStringLiteral("Sub Items Style"));
    EXPECT_EQ(w->StyleBroswer1->FooterText(), QStringLiteral("Styles in preview:  and Sub Items Style"));
    StyleEditorFrame::SelectedType = 0;
}

TEST_F(PreviewTest, PagingTheTreeRepositionsTheBarsWithoutFeedback) {
    // Enough items are added for the tree to be longer than one page, which the assertion below
    // makes certain.
    for (int i = 0; i < 60; ++i) w->mnuItemAddItem_Click();
    QScrollBar* tree = w->tvTreeView->verticalScrollBar();
    ASSERT_GT(tree->maximum(), tree->pageStep());
    tree->setValue(0);
    // The program's bar out of step, so that repositioning it shows.
    w->orvScrollBar1->setRange(0, 0);
    QList<bool> inside;
    // Notes at each change of the bar whether scrolling the tree was allowed at that moment.
    auto record = [&inside] { inside << TreeScrollEnabled; };
    QObject::connect(w->orvScrollBar1, &orvScrollBar::Change, w.get(), record);
    tree->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int paged = tree->value();
    EXPECT_GT(paged, 0);
    // With nothing recorded the next check would hold without proving anything, so at least one
    // change is required.
    ASSERT_FALSE(inside.isEmpty());
    EXPECT_FALSE(inside.contains(true));
    EXPECT_TRUE(TreeScrollEnabled);
    EXPECT_EQ(w->orvScrollBar1->Max(), tree->maximum());
    // If a bar's change were passed back to the tree during repositioning, the tree could jump
    // away from the place just paged to.
    EXPECT_EQ(tree->value(), paged);   // the bars did not scroll the tree back
}

TEST_F(PreviewTest, AGroupOpeningItemTakesTheStylesArrows) {
    // I2 opens S4; I1 and I5 open nothing.
    auto item = [](const char* key) { return dynamic_cast<ItemObj*>(Constants::ElementColl.Item(QLatin1String(key)).get()); };
    // Both item styles carry the arrow, so an item without one did not miss it for lack of a style
    // that has it. The cast to a reference throws if the style is not an item's.
    for (const char* style : {"Main Items Style", "Sub Items Style"})
        dynamic_cast<ItemObj&>(*StyleEditorFrame::MyStylesColl().Item(QLatin1String(style)))
            .SetHasSubmenuImageNew(1, QStringLiteral("arrow.gif"));
    PlugInFP::ApplyThemeStylesToNode(TreeEditor::tvTreeView().Find(QStringLiteral("M0")));
    EXPECT_EQ(item("I2")->HasSubmenuImage1, QStringLiteral("arrow.gif"));
    // I1 has the same place and style as I2, so only the missing group explains the difference; I5
    // shows the same for the sub-items.
    EXPECT_EQ(item("I1")->HasSubmenuImage1, QStringLiteral("n"));
    EXPECT_EQ(item("I5")->HasSubmenuImage1, QStringLiteral("n"));
}
