// The preview's browser on the real engine: a web address reaches the user's
// browser only when the user clicks a link of the top page; whatever a page
// does by itself (an embedded web frame, a timed jump, a frame's own script)
// opens nothing.
#include "PageWaits.h"
#include "TestSupport.h"
#include "Waits.h"

#include "base/APIsConstants.h"
#include "publish/preview/BrowserView.h"

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ExternalLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        APIsConstants::SetShellOpenHandler([this](const QUrl& u) { opened << u; });
        host.resize(800, 600);
        browser = BrowserViews::Create(&host);
        browser->Widget()->setGeometry(0, 0, 800, 600);
        view = qobject_cast<QWebEngineView*>(browser->Widget());
        ASSERT_TRUE(view);
        host.show();
        ASSERT_TRUE(TestSupport::WaitExposed(&host));
    }
    void TearDown() override { APIsConstants::SetShellOpenHandler({}); }

    void Write(const QString& name, const QByteArray& html) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    }
    // Loads a page of the scratch folder and waits until its script says it is done.
    void Load(const QString& name, const QString& doneExpression) {
        bool loaded = false;
        const QMetaObject::Connection c =
            QObject::connect(view->page(), &QWebEnginePage::loadFinished, view, [&](bool) { loaded = true; });
        browser->Navigate(dir.filePath(name));
        const bool finished = TestSupport::WaitUntil([&] { return loaded; }, QStringLiteral("the load of ") + name);
        QObject::disconnect(c);
        ASSERT_TRUE(finished) << "the page never loaded";
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return Js(doneExpression).toBool(); }, doneExpression)) << doneExpression.toStdString();
    }
    QVariant Js(const QString& expression) {
        bool done = false;
        QVariant value;
        view->page()->runJavaScript(expression, [&](const QVariant& v) {
            value = v;
            done = true;
        });
        if (!TestSupport::WaitUntil([&] { return done; }, QStringLiteral("the page's answer to ") + expression))
            ADD_FAILURE() << "the page never answered";
        return value;
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QWidget* target = view->focusProxy() ? view->focusProxy() : view;
        QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    void Click(QPoint at) {
        Mouse(QEvent::MouseMove, at, Qt::NoButton);
        QTest::qWait(50);
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        QTest::qWait(50);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // Lets the page's own clock run a second and a half (see PageWaits), and
    // the engine and the queued calls with it, so that a late open would be seen.
    void Settle() {
        Js(PageWaits::ClockStart(1500));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return Js(PageWaits::ClockDone()).toBool(); }, PageWaits::ClockDone()));
    }

    QTemporaryDir dir;
    QWidget host;
    std::unique_ptr<IBrowserView> browser;
    QWebEngineView* view = nullptr;
    QList<QUrl> opened;
};

} // namespace

TEST_F(ExternalLinksTest, WebFramesTimedJumpsAndFrameScriptsOpenNothing) {
    // A local frame whose own script moves it to the web, a frame of the web
    // itself, and the page's own jump well after it has loaded (which the
    // engine reports as a link click).
    Write("inner.html", "<html><body><script>setTimeout(function(){parent.innerJumped=1;"
                        "location.href='http://inner.invalid/';},100);</script></body></html>");
    Write("page.html", "<html><body><iframe src='http://frame.invalid/map'></iframe>"
                       "<iframe src='inner.html'></iframe>"
                       "<script>setTimeout(function(){window.jumped=1;location.href='http://timed.invalid/';},2500);"
                       "</script></body></html>");
    Load("page.html", "!!(window.jumped && window.innerJumped)");
    Settle();
    EXPECT_TRUE(opened.isEmpty()) << opened.value(0).toString().toStdString();
    // The page stays: the jumps were refused, not merely passed on.
    EXPECT_TRUE(view->url().isLocalFile());
}

// A link of the page, and one of a frame of a frame set, as the preview shows its menu.
TEST_F(ExternalLinksTest, AClickOnAWebLinkOpensItOnce) {
    const QByteArray link = "<html><body style='margin:0'>"
                            "<a id='l' href='http://clicked.invalid/page' style='display:block;width:300px;height:80px'>"
                            "go</a><script>top.ready=1;</script></body></html>";
    Write("page.html", link);
    Write("inner.html", link);
    Write("frames.html", "<html><frameset rows='*,1' frameborder=0><frame name='main' src='inner.html'>"
                         "<frame src='about:blank'></frameset></html>");
    for (const char* page : {"page.html", "frames.html"}) {
        SCOPED_TRACE(page);
        opened.clear();
        Load(QLatin1String(page), "!!window.ready");
        Click(QPoint(100, 40));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !opened.isEmpty(); }, QStringLiteral("the click's opening"))) << "the click opened nothing";
        Settle();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first(), QUrl("http://clicked.invalid/page"));
    }
}
