// The Mouse Over look follows the pointer across items whose Normal and
// Mouse Over looks differ in size (a picture in Normal only, a smaller or a
// larger Mouse Over font): in every frame only the item under the pointer
// shows it, in the Qt browser engine and in Firefox, with real input.
#include "MenuSite.h"
#include "Visitor.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace BrowserTest;

namespace {

// Every frame: the item under the pointer's last place (as the last mouse
// event gave it: the engine may tell a boundary crossing before the move)
// and the items in the Mouse Over look (its background), noted where they
// disagree. A place on the edge between two items (a pixel either way
// finds the other) is passed over: its owner depends on fractions of a pixel.
const QString kProbe = QStringLiteral(
    "<script>var orvBad=[],orvFrames=0,orvAt=null;"
    "['mousemove','mouseover','mouseout'].forEach(function(n){"
    "document.addEventListener(n,function(e){orvAt=[e.clientX,e.clientY];},true);});"
    "(function f(){var m=window.orvm&&orvm[0];if(m&&m.built&&orvAt){"
    "var a=m.cn[0].all(),x=orvAt[0],y=orvAt[1],h=[],i,"
    "at=function(x,y){var u=document.elementFromPoint(x,y);for(var i=0;i<a.length;i++)if(a[i].el.contains(u))return i;return -1;},"
    "k=at(x,y);"
    "for(i=0;i<a.length;i++)if(getComputedStyle(a[i].el).backgroundColor=='rgb(122, 150, 223)')h.push(i);"
    "if(k==at(x-1,y)&&k==at(x+1,y)&&k==at(x,y-1)&&k==at(x,y+1)){orvFrames++;"
    "if(h.length!=(k<0?0:1)||k>=0&&h[0]!=k)orvBad.push(x+','+y+' under '+k+' over '+h.join());}}"
    "requestAnimationFrame(f);})();</script>");

void WriteSite(MenuSite& site, bool horizontal) {
    ASSERT_TRUE(site.ExportLibrary());
    site.WriteImage(QStringLiteral("orvdata/pic.png"), 24, 16, 0xcc3300);
    const QString body = SetArgs(MenuSite::Body(QStringLiteral("widths.js")), QStringLiteral("var s0=orvCreateMenu("),
                                 {{10, QStringLiteral("40")}, {11, QStringLiteral("40")},
                                  {13, horizontal ? QStringLiteral("1") : QStringLiteral("0")}});
    site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), body));
    site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"), kProbe, true);
}

// Along the row (or down the column) through the items' middle and back,
// each way from outside the group to outside it, twice.
void OnlyTheItemUnderThePointerShowsItsMouseOverLook(Visitor& v, bool horizontal) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'"
                                         "&&Array.prototype.every.call(document.images,function(i){return i.complete&&i.naturalWidth>0;})")));
    const QList<double> g = v.View(QStringLiteral("orvm[0].cn[0].el"));
    const QPoint mid((g[0] + g[2]) / 2, (g[1] + g[3]) / 2);
    const QPoint start = horizontal ? QPoint(int(g[0]) - 12, mid.y()) : QPoint(mid.x(), int(g[1]) - 12);
    const QPoint end = horizontal ? QPoint(int(g[2]) + 12, mid.y()) : QPoint(mid.x(), int(g[3]) + 12);
    // Twice, and on while too few frames were drawn for a verdict (a busy
    // machine draws fewer during a sweep).
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < 2 || (v.Json(QStringLiteral("orvFrames")).toInt() <= 20 && clock.elapsed() < TestSupport::kWaitCeilingMs);
         ++run) {
        v.Sweep(start, end);
        v.Sweep(end, start);
    }
    // Then resting on the group's middle.
    v.Sweep(start, mid);
    v.Wait(300);
    EXPECT_GT(v.Json(QStringLiteral("orvFrames")).toInt(), 20) << "too few frames sampled";
    const QJsonArray bad = QJsonDocument::fromJson(v.Json(QStringLiteral("orvBad")).toUtf8()).array();
    QStringList frames;
    for (const QJsonValue& b : bad) frames << b.toString();
    EXPECT_TRUE(frames.isEmpty()) << frames.size() << " frames with the look elsewhere, e.g.: "
                                  << frames.mid(0, 8).join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(v.Json(QStringLiteral("orvm[0].cn[0].all().filter(function(t){return getComputedStyle(t.el).backgroundColor=='rgb(122, 150, 223)';}).length")),
              QStringLiteral("1"))
        << "resting on the group's middle";
}

} // namespace

TEST(MouseOverTest, OnlyTheItemUnderThePointerInTheQtEngine) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "a row" : "a column");
        MenuSite site;
        WriteSite(site, horizontal);
        Harness browser;
        ASSERT_TRUE(browser.Load(site.Path(QStringLiteral("index.html"))));
        QtVisitor v(browser);
        OnlyTheItemUnderThePointerShowsItsMouseOverLook(v, horizontal);
        EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
    }
}

TEST(MouseOverTest, OnlyTheItemUnderThePointerInFirefox) {
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "a row" : "a column");
        MenuSite site;
        WriteSite(site, horizontal);
        ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
        FirefoxVisitor v(firefox);
        OnlyTheItemUnderThePointerShowsItsMouseOverLook(v, horizontal);
    }
}
