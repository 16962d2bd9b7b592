// The live preview in the main window's docked pane, on the real browser
// engine: the pane loads the preview the program wrote, a right-click on an
// item of an open group selects that item and opens its popup menu, and the
// rebuild after the chosen command reopens the group once.  Also the help
// pane's live example.
#include "PreviewPaneFixture.h"
#include "publish/orvBrowser.h"

#include "publish/frmLiveExamples.h"
#include "model/MenuTree.h"
#include "editor/MenuEditor.h"
#include "model/ItemObj.h"
#include "publish/preview/BrowserView.h"
#include "toolkit/DialogLook.h"

#include <QMenu>
#include <QTreeWidget>

using PreviewRoadTest = PreviewPaneTest;

TEST_F(PreviewRoadTest, RightClickInThePreviewBuildsTheMenu) {
    ASSERT_TRUE(Built());
    EXPECT_EQ(Js(QStringLiteral("frames['main'].scriptNo")).toInt(), 1) << "the preview loads library file 1";
    EXPECT_EQ(w->orvBrowser1->StatusText(), QStringLiteral("Right-click on items to build your menu"));

    // The sample's group opens under its second item; a real right-click on
    // the group's first item.
    Js(QStringLiteral("frames['main'].orvm[0].cn[1].show(2)"));
    ASSERT_TRUE(WaitFor(GroupShown(1)));
    const QString item = QStringLiteral("frames['main'].orvm[0].cn[1].all()[1].el");
    const QPoint at = Centre(item);
    ASSERT_FALSE(at.isNull());
    Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !popups.isEmpty(); }, QStringLiteral("the item's popup menu")));
    EXPECT_EQ(popups, QStringList{QStringLiteral("mnuItemPopup")});
    ASSERT_TRUE(Constants::CurrentNode.startsWith(u'I')) << Constants::CurrentNode.toStdString();
    MenuTreeNode* node = TreeEditor::tvTreeView().Find(Constants::CurrentNode);
    ASSERT_TRUE(node && node->Parent());
    EXPECT_TRUE(node->Parent()->Key().startsWith(u'S')) << node->Parent()->Key().toStdString();
    EXPECT_EQ(orvBrowser::PreviewOpenSubmenus, QStringLiteral("1!"));

    // The command chosen there: the rebuilt page opens the group by itself.
    Js(QStringLiteral("frames['main'].oldPage=1"));
    w->mnuItemAddItem_Click();
    ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].oldPage===undefined")));
    ASSERT_TRUE(Built());
    EXPECT_TRUE(WaitFor(GroupShown(1)));
    EXPECT_TRUE(orvBrowser::PreviewOpenSubmenus.isEmpty());

    // The next build reopens nothing.
    Js(QStringLiteral("frames['main'].oldPage=1"));
    w->CreatePreviewFile();
    ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].oldPage===undefined")));
    ASSERT_TRUE(Built());
    PageTime(400);
    EXPECT_FALSE(Js(GroupShown(1)).toBool());

    // The page's own jump to the web opens nothing, and the pane keeps its page.
    QStringList opened;
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url.toString(); });
    Js(QStringLiteral("frames['main'].location.href='https://example.invalid/script.html'"));
    PageTime(1000);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(Js(QStringLiteral("!!frames['main'].orvm")).toBool());

    // A menu link to the web that the user clicks opens in the user's browser, not in the pane.
    std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")))->URL =
        QStringLiteral("https://example.invalid/page.html");
    Js(QStringLiteral("frames['main'].oldPage=1"));
    w->CreatePreviewFile();
    ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].oldPage===undefined")));
    ASSERT_TRUE(Built());
    const QPoint link = Centre(QStringLiteral("frames['main'].orvm[0].cn[0].all()[1].el"));
    ASSERT_FALSE(link.isNull());
    Mouse(QEvent::MouseMove, link, Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, link, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, link, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !opened.isEmpty(); }, QStringLiteral("the link opened in the user's browser")));
    APIsConstants::SetShellOpenHandler({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.invalid/page.html")});
    EXPECT_TRUE(Js(QStringLiteral("!!frames['main'].orvm")).toBool());
}

TEST(HelpTipsBrowser, LiveExampleNamesThePropertyInItsCaption) {
    orvHelpTips pane;
    pane.ExampleFileName = QStringLiteral("fontsize.html");
    pane.PropertyName = QStringLiteral("a\"b");
    frmLiveExamples::KeepLiveExamples = false;
    pane.lblExamples_Click();
    ASSERT_TRUE(frmLiveExamples::IsLoaded());
    EXPECT_EQ(frmLiveExamples::Instance()->windowTitle(), QStringLiteral("Live Example for property: \"a\"b\""));
    EXPECT_TRUE(frmLiveExamples::Instance()->isVisible());
    EXPECT_TRUE(frmLiveExamples::KeepLiveExamples);
    frmLiveExamples::KeepLiveExamples = false;
    frmLiveExamples::Unload();
}
