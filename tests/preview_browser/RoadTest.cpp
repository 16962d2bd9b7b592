// The live preview in the main window's docked pane, on the real browser
// engine: the pane loads the preview the program wrote, a right-click on an
// item of an open group selects that item and opens its popup menu, and the
// rebuild after the chosen command reopens the group once.  Also the help
// pane's live example.
#include "../preview/PreviewFixture.h"

#include "app/frmExamples.h"
#include "editor/MenuTree.h"
#include "editor/TreeEditor.h"
#include "model/ItemObj.h"
#include "publish/preview/BrowserView.h"
#include "toolkit/DialogLook.h"

#include <QJsonDocument>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

class PreviewRoadTest : public SampleMenuTest {
protected:
    void SetUp() override {
        SampleMenuTest::SetUp();
        Constants::AutoRefresh = 1;
        w->resize(1100, 900);
        w->L.orvBrowser1.SetHeight(6000);
        w->Form_Resize();
        Show();
        view = qobject_cast<QWebEngineView*>(w->orvBrowser1->Browser()->Widget());
        ASSERT_TRUE(view);
    }
    // The value of a script expression in the pane's page; invalid on an error.
    QVariant Js(const QString& expression) {
        const QString quoted =
            QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{expression}).toJson(QJsonDocument::Compact));
        bool done = false;
        QVariant value;
        view->page()->runJavaScript(
            QStringLiteral("(function(){try{return eval(%1[0]);}catch(e){return null;}})()").arg(quoted),
            [&](const QVariant& v) {
                value = v;
                done = true;
            });
        if (!QTest::qWaitFor([&] { return done; }, 10000)) ADD_FAILURE() << "the page never answered";
        return value;
    }
    bool WaitFor(const QString& expression, int timeoutMs = 15000) {
        return QTest::qWaitFor([&] { return Js(QStringLiteral("!!(%1)").arg(expression)).toBool(); }, timeoutMs);
    }
    bool Built() { return WaitFor(QStringLiteral("frames['main'].orvm && frames['main'].orvm[0].built")); }
    QString GroupShown(int i) const {
        return QStringLiteral("(function(g){if(!g||!g.el)return false;var s=frames['main'].getComputedStyle(g.el);"
                              "return s.display!='none'&&s.visibility=='visible';})(frames['main'].orvm[0].cn[%1])")
            .arg(i);
    }
    // The centre of an element of the main frame, in the view's coordinates.
    QPoint Centre(const QString& element) {
        const QVariantList r = Js(QStringLiteral("(function(e){var b=e.getBoundingClientRect(),f=frames['main'].frameElement"
                                                 ".getBoundingClientRect();return [f.left+b.left+b.width/2,"
                                                 "f.top+b.top+b.height/2];})(%1)")
                                      .arg(element))
                                   .toList();
        return r.size() == 2 ? QPoint(int(r[0].toDouble()), int(r[1].toDouble())) : QPoint();
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWidget* target = view->focusProxy() ? view->focusProxy() : view;
        QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        QTest::qWait(40);
    }

    QWebEngineView* view = nullptr;
};

} // namespace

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popups.isEmpty(); }, 5000));
    EXPECT_EQ(popups, QStringList{QStringLiteral("mnuItemPopup")});
    ASSERT_TRUE(Constants::CurrentNode.startsWith(u'I')) << Constants::CurrentNode.toStdString();
    MenuTreeNode* node = TreeEditor::tvTreeView().Find(Constants::CurrentNode);
    ASSERT_TRUE(node && node->Parent());
    EXPECT_TRUE(node->Parent()->Key().startsWith(u'S')) << node->Parent()->Key().toStdString();
    EXPECT_EQ(Constants::PreviewOpenSubmenus, QStringLiteral("1!"));

    // The command chosen there: the rebuilt page opens the group by itself.
    Js(QStringLiteral("frames['main'].oldPage=1"));
    w->mnuItemAddItem_Click();
    ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].oldPage===undefined")));
    ASSERT_TRUE(Built());
    EXPECT_TRUE(WaitFor(GroupShown(1)));
    EXPECT_TRUE(Constants::PreviewOpenSubmenus.isEmpty());

    // The next build reopens nothing.
    Js(QStringLiteral("frames['main'].oldPage=1"));
    w->CreatePreviewFile();
    ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].oldPage===undefined")));
    ASSERT_TRUE(Built());
    QTest::qWait(400);
    EXPECT_FALSE(Js(GroupShown(1)).toBool());

    // The page's own jump to the web opens nothing, and the pane keeps its page.
    QStringList opened;
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url.toString(); });
    Js(QStringLiteral("frames['main'].location.href='https://example.invalid/script.html'"));
    QTest::qWait(1000);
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000));
    APIsConstants::SetShellOpenHandler({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.invalid/page.html")});
    EXPECT_TRUE(Js(QStringLiteral("!!frames['main'].orvm")).toBool());
}

TEST(HelpTipsBrowser, LiveExampleNamesThePropertyInItsCaption) {
    orvHelpTips pane;
    pane.ExampleFileName = QStringLiteral("fontsize.html");
    pane.PropertyName = QStringLiteral("a\"b");
    Constants::KeepLiveExamples = false;
    pane.lblExamples_Click();
    ASSERT_TRUE(frmLiveExamples::IsLoaded());
    EXPECT_EQ(frmLiveExamples::Instance()->windowTitle(), QStringLiteral("Live Example for property: \"a\"b\""));
    EXPECT_TRUE(frmLiveExamples::Instance()->isVisible());
    EXPECT_TRUE(Constants::KeepLiveExamples);
    Constants::KeepLiveExamples = false;
    frmLiveExamples::Unload();
}
