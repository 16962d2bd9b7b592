// A submenu opened while its parent group is still unfolding (the pointer
// going straight down from a main item onto the first item of its group, or
// Tab pressed twice quickly) stays beside its item while the effect moves
// it and ends beside it, in the Qt browser engine and in Firefox, with real
// input in both.
#include "MenuTest.h"
#include "Visitor.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <cmath>

using namespace BrowserTest;

namespace {

// A horizontal main bar: Products opens a group that slides in from the
// left (effect 2, direction 1) whose first item opens a group at once; its
// opening notes whether the sliding group was still under way. Every frame
// the open inner group's offset from its item is sampled, with whether the
// sliding group was under way.
const QString kProbe = QStringLiteral(
    "<p style='height:1500px'>page</p><script>var orvMid=[],orvGap=[];"
    "(function f(){var m=window.orvm&&orvm[0],g=m&&m.cn[2];"
    "if(g&&g.on&&g.el.style.display!='none'){var a=g.el.getBoundingClientRect(),b=m.cn[1].all()[0].el.getBoundingClientRect();"
    "orvGap.push([a.left-b.left,a.top-b.top,getComputedStyle(m.cn[1].el).transform!='none']);}"
    "requestAnimationFrame(f);})();</script>");
const QString kProducts = QStringLiteral("orvm[0].cn[0].all()[0].el");
const QString kTools = QStringLiteral("orvm[0].cn[1].all()[0].el");
// The sliding group open, its effect over.
const QString kSettled = QStringLiteral("orvm[0].cn[1].on&&!orvm[0].cn[1].fx&&getComputedStyle(orvm[0].cn[1].el).transform=='none'");

// 8 pixels inside the element's left edge, halfway down.
QPoint NearLeft(Visitor& v, const QString& element) {
    const QJsonArray r = QJsonDocument::fromJson(
        v.Json(QStringLiteral("(function(r){return [r.left+8,r.top+r.height/2];})(%1.getBoundingClientRect())").arg(element)).toUtf8()).array();
    return QPoint(int(std::lround(r.at(0).toDouble())), int(std::lround(r.at(1).toDouble())));
}

void OpensBesideItsItemDuringTheEffect(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'")));
    // Where the inner group stands beside its item when nothing moves.
    const QPoint products = NearLeft(v, kProducts);
    v.MoveTo(products);
    ASSERT_TRUE(v.WaitFor(kSettled));
    const QPoint tools = NearLeft(v, kTools);
    ASSERT_GT(tools.y(), products.y());
    v.MoveTo(tools);
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvGap.length>0")));
    const QJsonArray rest = QJsonDocument::fromJson(v.Json(QStringLiteral("orvGap[orvGap.length-1]")).toUtf8()).array();
    ASSERT_EQ(rest.size(), 3);
    ASSERT_FALSE(rest[2].toBool());

    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "Tab twice" : "pointer straight down");
        // Whether the second step lands while the parent still unfolds, and
        // whether the page then draws a frame before the effect's end, is
        // the machine's pace: a try that samples no frame during the effect
        // is made again, until the wait ceiling.  Every frame of every try
        // shows the inner group beside its item.
        int underway = 0;
        QElapsedTimer clock;
        clock.start();
        while (!underway && clock.elapsed() < TestSupport::kWaitCeilingMs) {
            v.ClickAt(QPoint(600, 500));
            ASSERT_TRUE(v.WaitFor(QStringLiteral("!orvm[0].cn[1].on")));
            v.Json(QStringLiteral("(orvMid.length=0,orvGap.length=0)"));
            if (keyboard)
                v.TabTwice();
            else
                v.Hop(products, tools);
            ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[2].on&&orvMid.length>0"))) << "the inner group never opened";
            ASSERT_TRUE(v.WaitFor(kSettled));
            // A frame sampled after the effect's end.
            ASSERT_TRUE(v.WaitFor(QStringLiteral("orvGap.length>0&&!orvGap[orvGap.length-1][2]")));
            const QJsonArray gaps = QJsonDocument::fromJson(v.Json(QStringLiteral("orvGap")).toUtf8()).array();
            for (const QJsonValue& g : gaps) {
                const QJsonArray s = g.toArray();
                underway += s[2].toBool();
                EXPECT_NEAR(s[0].toDouble(), rest[0].toDouble(), 1.0) << (s[2].toBool() ? "during the effect" : "after it");
                EXPECT_NEAR(s[1].toDouble(), rest[1].toDouble(), 1.0) << (s[2].toBool() ? "during the effect" : "after it");
            }
        }
        EXPECT_GT(underway, 0) << "no frame was sampled during the effect";
    }
}

void WriteSite(MenuSite& site) {
    ASSERT_TRUE(site.ExportLibrary());
    site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), MenuSite::Body(QStringLiteral("unfolding.js"))));
    site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"), kProbe, true);
}

} // namespace

TEST(QuickSubmenuTest, OpensBesideItsItemDuringTheEffectInTheQtEngine) {
    MenuSite site;
    WriteSite(site);
    Harness browser;
    ASSERT_TRUE(browser.Load(site.Path(QStringLiteral("index.html"))));
    QtVisitor v(browser);
    OpensBesideItsItemDuringTheEffect(v);
    EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
}

TEST(QuickSubmenuTest, OpensBesideItsItemDuringTheEffectInFirefox) {
    MenuSite site;
    WriteSite(site);
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
    FirefoxVisitor v(firefox);
    OpensBesideItsItemDuringTheEffect(v);
}
