// A submenu opened while its parent group is still unfolding (the pointer
// going straight down from a main item onto the first item of its group, or
// Tab pressed twice quickly) stays beside its item while the effect moves
// it and ends beside it, in the Qt browser engine and in Firefox, with real
// input in both.
#include "Firefox.h"
#include "MenuTest.h"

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

// A browser and its real input.
class Visitor {
public:
    virtual ~Visitor() = default;
    // A JavaScript value as JSON text.
    virtual QString Json(const QString& expression) = 0;
    virtual bool WaitFor(const QString& expression, int timeoutMs = 10000) = 0;
    virtual void MoveTo(QPoint to) = 0;
    // Onto `from`, then straight on to `to` within about a tenth of a second.
    virtual void Hop(QPoint from, QPoint to) = 0;
    virtual void ClickAt(QPoint at) = 0;
    virtual void TabTwice() = 0;
};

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
        // Tried again should a busy machine let the effect end before the second step.
        bool during = false;
        for (int attempt = 0; attempt < 3 && !during; ++attempt) {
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
            during = v.Json(QStringLiteral("orvMid[0]")) == QLatin1String("true");
        }
        ASSERT_TRUE(during) << "the inner group never opened while its parent was unfolding";
        const QJsonArray gaps = QJsonDocument::fromJson(v.Json(QStringLiteral("orvGap")).toUtf8()).array();
        int underway = 0;
        for (const QJsonValue& g : gaps) {
            const QJsonArray s = g.toArray();
            underway += s[2].toBool();
            EXPECT_NEAR(s[0].toDouble(), rest[0].toDouble(), 1.0) << (s[2].toBool() ? "during the effect" : "after it");
            EXPECT_NEAR(s[1].toDouble(), rest[1].toDouble(), 1.0) << (s[2].toBool() ? "during the effect" : "after it");
        }
        EXPECT_GT(underway, 0) << "no frame was sampled during the effect";
    }
}

void WriteSite(MenuSite& site) {
    ASSERT_TRUE(site.ExportLibrary());
    site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), MenuSite::Body(QStringLiteral("unfolding.js"))));
    site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"), kProbe, true);
}

class QtVisitor : public Visitor {
public:
    explicit QtVisitor(Harness& b) : b_(b) {}
    QString Json(const QString& e) override { return b_.Js(QStringLiteral("JSON.stringify(%1)").arg(e)).toString(); }
    bool WaitFor(const QString& e, int ms) override { return b_.WaitFor(e, ms); }
    void MoveTo(QPoint to) override { b_.MouseMove(to); }
    void Hop(QPoint from, QPoint to) override {
        b_.MouseMove(from);
        b_.MouseMoveSteps(from, to, 3);
    }
    void ClickAt(QPoint at) override { b_.Click(at); }
    void TabTwice() override {
        b_.Key(Qt::Key_Tab);
        b_.Key(Qt::Key_Tab);
    }

private:
    Harness& b_;
};

class FirefoxVisitor : public Visitor {
public:
    explicit FirefoxVisitor(Firefox& f) : f_(f) {}
    QString Json(const QString& e) override { return f_.Json(e); }
    bool WaitFor(const QString& e, int ms) override { return f_.WaitFor(e, ms); }
    void MoveTo(QPoint to) override { f_.Pointer({Firefox::PointerMove(to), Firefox::Pause(50)}); }
    void Hop(QPoint from, QPoint to) override {
        f_.Pointer({Firefox::PointerMove(from), Firefox::Pause(40), Firefox::PointerMove(to, 45)});
    }
    void ClickAt(QPoint at) override { f_.Pointer({Firefox::PointerMove(at), Firefox::Button(true), Firefox::Button(false)}); }
    void TabTwice() override {
        const QString tab = QString(QChar(0xE004));
        f_.Keys({Firefox::KeyDown(tab), Firefox::KeyUp(tab), Firefox::Pause(30), Firefox::KeyDown(tab), Firefox::KeyUp(tab)});
    }

private:
    Firefox& f_;
};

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
    // Under CI a machine without Firefox fails: the menu must be shown to work there.
    if (Firefox::Program().isEmpty()) {
        if (qgetenv("CI") == "true") FAIL() << "Firefox (the Debian package firefox-esr) is not installed";
        GTEST_SKIP() << "Firefox (the Debian package firefox-esr) is not installed";
    }
    MenuSite site;
    WriteSite(site);
    Firefox firefox;
    QString why;
    ASSERT_TRUE(firefox.Start(&why)) << why.toStdString();
    ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
    FirefoxVisitor v(firefox);
    OpensBesideItsItemDuringTheEffect(v);
}
