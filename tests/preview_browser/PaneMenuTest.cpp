// The menu in the preview pane as the user meets it: the groups close when
// the pointer leaves the pane, and an item with an image shows the same box
// in the pane as in the compiled menu served by a slow web site.
#include "PreviewPaneFixture.h"

#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "compiler/LibraryExport.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEngineProfile>
#include <QWindow>
#include <memory>

namespace {

// A web site served from a folder on 127.0.0.1, answering one file name only
// after a delay, as an image arrives late over a slow connection.
class SlowSite {
public:
    SlowSite(QString root, QString slowName, int delayMs) : root_(std::move(root)), slow_(std::move(slowName)), delay_(delayMs) {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Read(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    }
    QUrl Url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path));
    }

private:
    void Read(QTcpSocket* s) {
        QByteArray& request = pending_[s];
        request += s->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QString path = QUrl(QString::fromLatin1(request.split(' ').value(1))).path();
        pending_.remove(s);
        QFile f(root_ + path);
        const bool found = !path.contains(QLatin1String("..")) && f.open(QIODevice::ReadOnly);
        const QByteArray body = found ? f.readAll() : QByteArray("not found");
        const QByteArray type = path.endsWith(QLatin1String(".png"))    ? "image/png"
                                : path.endsWith(QLatin1String(".html")) ? "text/html"
                                                                        : "text/javascript";
        const QByteArray reply = QByteArray(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") + "\r\nContent-Type: " + type +
                                 "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                 "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
        const auto answer = [s, reply] {
            s->write(reply);
            s->disconnectFromHost();
        };
        if (QFileInfo(path).fileName() == slow_) QTimer::singleShot(delay_, s, answer);
        else answer();
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QString root_, slow_;
    int delay_;
};

// The sample's main group: its header, I1, I2 (opening the group S4) and I3.
constexpr int kI1 = 1, kI2 = 2;
// The library's close delay after the pointer leaves (CLOSE in runtime/orvcore.js).
constexpr double kCloseDelayMs = 300;

// The element of the main group's n-th entry, in a window expression.
QString MainItem(const QString& window, int n) { return QStringLiteral("%1.orvm[0].cn[0].all()[%2].el").arg(window).arg(n); }

// [width, height, left and top within the group] of an item element, and
// whether its image lies wholly inside it.
const char* const kItemBox =
    "(function(e){var b=e.getBoundingClientRect(),g=e.parentNode.getBoundingClientRect(),i=e.querySelector('img'),"
    "r=i&&i.getBoundingClientRect();return [b.width,b.height,b.left-g.left,b.top-g.top,"
    "!!r&&r.width>0&&r.left>=b.left-0.5&&r.right<=b.right+0.5&&r.top>=b.top-0.5&&r.bottom<=b.bottom+0.5];})(%1)";

} // namespace

class PaneMenuTest : public PreviewPaneTest {
protected:
    // A pointer move through the window system, at a point of the view, so
    // that the widgets see the pointer enter and leave them.
    void PointerTo(QPoint inView) {
        QTest::mouseMove(w->windowHandle(), view->mapTo(w.get(), inView));
        QTest::qWait(30);
    }
};

// Whether the group was opened by hovering its item or reopened by the page
// (as the rebuilt preview does after a right-click, the pointer elsewhere),
// it closes after the usual delay once the pointer has left the pane: the
// delay as the page's own clock measures it, from the pointer's leaving to
// the group's hiding.
TEST_F(PaneMenuTest, GroupsCloseWhenThePointerLeavesThePane) {
    ASSERT_TRUE(Built());
    const QPoint opener = Centre(MainItem(QStringLiteral("frames['main']"), kI2));
    ASSERT_FALSE(opener.isNull());
    const QPoint start(view->width() - 20, view->height() / 2);
    auto* tree = w->findChild<QTreeWidget*>();
    ASSERT_TRUE(tree && tree->isVisible());
    for (const bool byHover : {true, false}) {
        SCOPED_TRACE(byHover ? "opened by hovering" : "opened by the page");
        PointerTo(start);
        if (byHover) {
            for (int i = 1; i <= 10; ++i) PointerTo(start + (opener - start) * i / 10);
        } else {
            Js(QStringLiteral("frames['main'].orvm[0].cn[1].show(2)"));
        }
        ASSERT_TRUE(WaitFor(GroupShown(1)));
        Js(QStringLiteral("(function(w,g){w.orvLeft=w.orvHidden=null;"
                          "w.document.addEventListener('mouseout',function(e){if(!e.relatedTarget&&w.orvLeft===null)w.orvLeft=w.performance.now();},true);"
                          "new w.MutationObserver(function(){if(w.orvHidden===null&&g.style.display=='none')w.orvHidden=w.performance.now();})"
                          ".observe(g,{attributes:true});})(frames['main'],frames['main'].orvm[0].cn[1].el)"));
        // Straight out of the pane onto the tree beside it.
        QTest::mouseMove(w->windowHandle(), tree->mapTo(w.get(), tree->rect().center()));
        ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].orvLeft!==null"))) << "the page never saw the pointer leave";
        EXPECT_TRUE(WaitFor(QStringLiteral("frames['main'].orvHidden!==null")))
            << "the group stays open after the pointer left the pane";
        EXPECT_GE(Js(QStringLiteral("frames['main'].orvHidden-frames['main'].orvLeft")).toDouble(), kCloseDelayMs - 1)
            << "closed at once, not after the delay";
    }
}

TEST_F(PaneMenuTest, AnItemWithAnImageOfUnknownSizeHasThePreviewsBoxOnASlowSite) {
    QTemporaryDir scratch;
    // Items of one height in the main menu; I1 with an image above its
    // text, chosen while its file could not be read yet: the project never
    // learned its size.
    const QString iconPath = scratch.filePath(QStringLiteral("ico.png"));
    QFile(iconPath).open(QIODevice::WriteOnly);
    Constants::ProjectImages.Add(iconPath, false);
    auto* main = dynamic_cast<MenuObj*>(Constants::ElementColl.Item(QStringLiteral("M0")).get());
    auto* item = dynamic_cast<ItemObj*>(Constants::ElementColl.Item(QStringLiteral("I1")).get());
    ASSERT_TRUE(main && item);
    main->UniformItemHeights = 1;
    for (int s = 1; s <= 3; ++s) item->SetItemImageNew(s, QStringLiteral("ico.png, Above Text"));
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(0xff0000);
    ASSERT_TRUE(icon.save(iconPath, "PNG"));

    Js(QStringLiteral("frames['main'].oldPage=1"));
    w->CreatePreviewFile();
    ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].oldPage===undefined")));
    ASSERT_TRUE(Built());
    const QString paneItem = MainItem(QStringLiteral("frames['main']"), kI1);
    ASSERT_TRUE(WaitFor(paneItem + QStringLiteral(".querySelector('img').naturalWidth==16")));

    // The same project compiled into a site, the library files beside it.
    QTemporaryDir site;
    QString root = site.path();
    Constants::IsCompiling = true;
    const QString text = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeCompile, root, QStringLiteral("/orvdata"),
                                                              QStringLiteral("/orvdata"), QStringLiteral("menu"), true, false);
    Constants::IsCompiling = false;
    ASSERT_TRUE(text.contains(QStringLiteral("\"ico.png\",0,0"))) << "the compiled file gives no size";
    QFile menu(root + QStringLiteral("/menu.js"));
    ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
    menu.write((text + QStringLiteral("\r\n")).toUtf8());
    menu.close();
    bool twoFiles = false;
    ASSERT_EQ(LibraryExport::ExportOrvlib(root, QStringLiteral("orvdata"), twoFiles), LibraryExport::ExportResult::Written);
    ASSERT_TRUE(QFile::exists(root + QStringLiteral("/orvdata/ico.png")));
    QFile index(root + QStringLiteral("/index.html"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<!DOCTYPE html>\n<html><head><title>site</title></head><body>\n"
                "<script>var orvMenuName=\"menu\";orvAltUrl=\"\";</script><script charset=\"UTF-8\" src=\"menu.js\"></script>"
                "<script>orvBuildMenu();</script>\n</body></html>\n");
    index.close();

    SlowSite server(root, QStringLiteral("ico.png"), 500);
    QWebEngineProfile profile;
    // The page goes before its profile, the view before its page.
    auto owned = std::make_unique<QWebEnginePage>(&profile);
    QWebEnginePage* page = owned.get();
    QWebEngineView browser;
    browser.setPage(page);
    browser.resize(800, 600);
    browser.show();
    ASSERT_TRUE(TestSupport::WaitExposed(&browser));
    page->load(server.Url(QStringLiteral("index.html")));
    const QString siteItem = MainItem(QStringLiteral("window"), kI1);
    ASSERT_TRUE(WaitFor(QStringLiteral("window.orvm&&orvm[0].built"), page));
    EXPECT_FALSE(Js(siteItem + QStringLiteral(".querySelector('img').complete"), page).toBool()) << "the image came too soon";
    ASSERT_TRUE(WaitFor(siteItem + QStringLiteral(".querySelector('img').naturalWidth==16"), page));
    PageTime(300, page);

    const QVariantList pane = Js(QString::fromLatin1(kItemBox).arg(paneItem)).toList();
    const QVariantList compiled = Js(QString::fromLatin1(kItemBox).arg(siteItem), page).toList();
    ASSERT_EQ(pane.size(), 5);
    ASSERT_EQ(compiled.size(), 5);
    EXPECT_TRUE(pane[4].toBool()) << "the image lies inside its item in the pane";
    EXPECT_TRUE(compiled[4].toBool()) << "the image lies inside its item on the site";
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(compiled[i].toDouble(), pane[i].toDouble(), 1.0) << "box value " << i;
}
