// A main group placed at a page element is drawn above it and stays on it
// when the page scrolls, whether the element scrolls with the page or stays
// put (a navigation bar fixed or sticky at the top, above the page's other
// content): the pointer opens its submenus there, in the Qt browser engine
// and in Firefox, with real input.
#include "MenuSite.h"
#include "Visitor.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace BrowserTest;

namespace {

struct Case {
    const char* name;
    QString bar;      // the class of the bar holding the element (none: it scrolls with the page)
    QString zIndex;   // the menu's stacking order
};

const Case kCases[] = {
    {"fixed bar", QStringLiteral("fixed-top"), QStringLiteral("1000")},
    {"fixed bar, order raised", QStringLiteral("fixed-top"), QStringLiteral("2000")},
    {"sticky bar", QStringLiteral("sticky-top"), QStringLiteral("1000")},
    {"sticky bar, order raised", QStringLiteral("sticky-top"), QStringLiteral("2000")},
    {"element scrolling with the page", QString(), QStringLiteral("1000")},
};

// A framework's navigation bars: fixed at 1030 and sticky at 1020 above the
// page's content, with an opaque background.
QString Page(const Case& c) {
    return QStringLiteral(
               "<style>.fixed-top{position:fixed;top:0;right:0;left:0;z-index:1030}"
               ".sticky-top{position:sticky;top:0;z-index:1020}nav{height:60px;background:#343a40}</style>"
               "<div style='height:%2px'>page top</div>"
               "<nav class='%1'><span id='orvAnchor-menu' style='display:inline-block;margin:8px 0 0 150px;width:300px;height:40px'></span></nav>"
               "<div style='height:3000px'>page</div>")
        .arg(c.bar)
        // An element that scrolls with the page lies low enough to be in the window after the scroll.
        .arg(c.bar.isEmpty() ? 420 : 120);
}

void WriteSite(MenuSite& site, const Case& c) {
    ASSERT_TRUE(site.ExportLibrary());
    // sample.js as a row, its top-left corner on the element's.
    const QString body = SetArgs(MenuSite::Body(QStringLiteral("sample.js")), QStringLiteral("var s0=orvCreateMenu("),
                                 {{9, "0"}, {10, "0"}, {11, "0"}, {13, "1"}, {21, "1"}, {23, "0"}, {24, "0"}});
    QByteArray menu = MenuSite::ComposeMenu(QStringLiteral("menu"), body);
    menu.replace("orvzindex=1000;", "orvzindex=" + c.zIndex.toLatin1() + ';');
    site.Write(QStringLiteral("menu.js"), menu);
    site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"), Page(c), true);
}

const QString kAnchor = QStringLiteral("document.getElementById('orvAnchor-menu')");
const QString kCompany = QStringLiteral("orvm[0].cn[0].all()[2].el");

// The group's top-left corner on the element's.
QString OnTheElement() {
    return QStringLiteral("(function(a,b){return Math.abs(a.left-b.left)<0.5&&Math.abs(a.top-b.top)<0.5;})"
                          "(orvm[0].cn[0].el.getBoundingClientRect(),%1.getBoundingClientRect())")
        .arg(kAnchor);
}

// Each entry of the group is what the pointer finds at its middle.
QString OnTop(int group) {
    return QStringLiteral("orvm[0].cn[%1].all().every(function(t){var r=t.el.getBoundingClientRect();"
                          "return t.el.contains(document.elementFromPoint((r.left+r.right)/2,(r.top+r.bottom)/2));})")
        .arg(group);
}

void StaysOnItsElement(Visitor& v, const Case& c) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'"
                                         "&&getComputedStyle(orvm[0].cn[0].el).visibility=='visible'")));
    EXPECT_TRUE(v.WaitFor(OnTheElement())) << "before the scroll";
    EXPECT_EQ(v.Json(OnTop(0)), QStringLiteral("true")) << "before the scroll, the group lies under the bar";
    v.Json(QStringLiteral("scrollTo(0,300)"));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("pageYOffset==300")));
    if (!c.bar.isEmpty()) {
        ASSERT_LT(v.View(kAnchor)[1], 60) << "the bar stays at the top of the window";
    }
    EXPECT_TRUE(v.WaitFor(OnTheElement())) << "after the scroll: the group at " << v.Json(QStringLiteral("orvm[0].cn[0].el.getBoundingClientRect()")).toStdString()
                                                 << ", the element at " << v.Json(kAnchor + QStringLiteral(".getBoundingClientRect()")).toStdString();
    EXPECT_EQ(v.Json(OnTop(0)), QStringLiteral("true")) << "the group lies under the bar";
    // The pointer on Company opens its group, above the bar too.
    v.MoveTo(v.Center(kCompany) + QPoint(-3, 0));
    v.MoveTo(v.Center(kCompany));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[1].on&&getComputedStyle(orvm[0].cn[1].el).visibility=='visible'")))
        << "hovering opened nothing";
    // Its effect over.
    ASSERT_TRUE(v.WaitFor(QStringLiteral("(function(s){return s.clipPath=='none'&&s.transform=='none';})(getComputedStyle(orvm[0].cn[1].el))")));
    EXPECT_EQ(v.Json(OnTop(1)), QStringLiteral("true")) << "the submenu lies under the bar";
    // Scrolled on with the submenu open: both stay where they were on the element and beside the item.
    const QString gap = QStringLiteral("(function(a,b){return [Math.round(a.left-b.left),Math.round(a.top-b.top)];})"
                                       "(orvm[0].cn[1].el.getBoundingClientRect(),%1.getBoundingClientRect())").arg(kCompany);
    const QString before = v.Json(gap);
    v.Json(QStringLiteral("scrollBy(0,40)"));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("pageYOffset==340")));
    EXPECT_TRUE(v.WaitFor(OnTheElement())) << "after scrolling on";
    EXPECT_TRUE(v.WaitFor(gap + QStringLiteral(".join()==") + QStringLiteral("'%1'").arg(QString(before).remove(QLatin1Char('[')).remove(QLatin1Char(']')))))
        << "the submenu left its item: " << before.toStdString() << " then " << v.Json(gap).toStdString();
}

// Elements that move in the window by more than the page's scroll: the
// group follows where the element is, measured, whatever moved it.
struct Move {
    const char* name;
    QString page;          // after the menu block; the element orvAnchor-menu in it
    QList<int> wheel;      // pixels wheeled down (negative: up), one turn after another
    QPoint over;           // where the wheel turns
    QString ready;         // what the page has done before the group is checked (empty: nothing)
};

// The element in a dark bar, where the group's top-left corner goes.
const QString kAnchorSpan =
    QStringLiteral("<span id='orvAnchor-menu' style='display:inline-block;margin:8px 0 0 150px;width:300px;height:40px'></span>");
const QString kText = QStringLiteral("<div style='height:3000px'>text</div>");

// A fixed bar inside an ancestor that makes the box of fixed descendants:
// the bar scrolls with the page, 400 px down.
QString InsideAncestor(const QString& style) {
    return QStringLiteral("<div style='height:400px'>page top</div><div style='%1'>"
                          "<nav style='position:fixed;top:0;left:0;right:0;height:60px;background:#343a40;z-index:1030'>%2</nav>%3</div>")
        .arg(style, kAnchorSpan, kText);
}

// A header fixed at the top that the page's own script changes as it scrolls.
QString Header(const QString& rules, const QString& script) {
    return QStringLiteral("<style>header{position:fixed;top:0;left:0;right:0;padding:22px 0 10px;background:#343a40;z-index:1030}%1</style>"
                          "<header>%2</header>%3<script>var h=document.querySelector('header'),last=0;"
                          "addEventListener('scroll',function(){%4last=scrollY;});</script>")
        .arg(rules, kAnchorSpan, kText, script);
}

const Move kMoves[] = {
    {"fixed bar in a transformed ancestor", InsideAncestor(QStringLiteral("transform:translateZ(0)")), {300}, {400, 500}, {}},
    {"fixed bar in an ancestor whose transform will change", InsideAncestor(QStringLiteral("will-change:transform")), {300}, {400, 500}, {}},
    {"fixed bar in a filtered ancestor", InsideAncestor(QStringLiteral("filter:saturate(1)")), {300}, {400, 500}, {}},
    {"header shrinking below 50 px of scroll",
     Header(QStringLiteral("header{transition:padding .15s}header.small{padding-top:2px}"),
            QStringLiteral("h.classList.toggle('small',scrollY>50);")),
     {300}, {400, 500}, {}},
    {"header sliding away while scrolling down, back while scrolling up",
     Header(QStringLiteral("header{transition:transform .15s}header.away{transform:translateY(-100%)}"),
            QStringLiteral("h.classList.toggle('away',scrollY>last&&scrollY>50);")),
     {300, -200}, {400, 500}, {}},
    {"element in a scrolling box of a page that stays still",
     QStringLiteral("<div style='height:450px;overflow:auto;margin-top:20px'><div style='height:350px'>box top</div>"
                    "<nav style='height:60px;background:#343a40'>%1</nav><div style='height:1500px'>box text</div></div>")
         .arg(kAnchorSpan),
     {300}, {400, 200}, {}},
    {"picture above the element arriving after the page",
     QStringLiteral("<div style='height:50px'>page top</div><img id='late' style='display:block' alt=''>"
                    "<nav style='height:60px;background:#343a40'>%1</nav>%2"
                    "<script>addEventListener('load',function(){setTimeout(function(){"
                    "document.getElementById('late').src='late.png';},300);});</script>")
         .arg(kAnchorSpan, kText),
     {}, {}, QStringLiteral("document.getElementById('late').naturalHeight>0")},
};

void WriteMoveSite(MenuSite& site, const Move& c) {
    ASSERT_TRUE(site.ExportLibrary());
    site.WriteImage(QStringLiteral("late.png"), 200, 186, 0x808080);
    const QString body = SetArgs(MenuSite::Body(QStringLiteral("sample.js")), QStringLiteral("var s0=orvCreateMenu("),
                                 {{9, "0"}, {10, "0"}, {11, "0"}, {13, "1"}, {21, "1"}, {23, "0"}, {24, "0"}});
    site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), body));
    site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"), c.page, true);
}

QString Rects() {
    return QStringLiteral("'group '+JSON.stringify(orvm[0].cn[0].el.getBoundingClientRect())+', element '+JSON.stringify(%1.getBoundingClientRect())")
        .arg(kAnchor);
}

void FollowsItsElement(Visitor& v, const Move& c) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'"
                                         "&&getComputedStyle(orvm[0].cn[0].el).visibility=='visible'")));
    EXPECT_TRUE(v.WaitFor(OnTheElement())) << "before: " << v.Json(Rects()).toStdString();
    const double before = v.View(kAnchor)[1];
    // How far the page and the boxes in it are scrolled.
    const QString scrolled = QStringLiteral("[].reduce.call(document.querySelectorAll('div'),function(s,e){return s+e.scrollTop;},pageYOffset)");
    for (const int pixels : c.wheel) {
        const double from = v.Json(scrolled).toDouble();
        v.Wheel(c.over, pixels, 4);
        ASSERT_TRUE(v.WaitFor(QStringLiteral("Math.abs(%1-(%2))>=50").arg(scrolled).arg(from))) << "the wheel scrolled too little";
        v.Wait(250);
        EXPECT_TRUE(v.WaitFor(OnTheElement())) << "after wheeling " << pixels << ": " << v.Json(Rects()).toStdString();
    }
    if (!c.ready.isEmpty()) {
        ASSERT_TRUE(v.WaitFor(c.ready));
        ASSERT_GT(std::abs(v.View(kAnchor)[1] - before), 50) << "the page moved nothing";
        EXPECT_TRUE(v.WaitFor(OnTheElement())) << v.Json(Rects()).toStdString();
    }
    // The pointer opens the submenu beside its item there.
    v.MoveTo(v.Center(kCompany) + QPoint(-3, 0));
    v.MoveTo(v.Center(kCompany));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[1].on&&getComputedStyle(orvm[0].cn[1].el).visibility=='visible'")))
        << "hovering opened nothing";
    ASSERT_TRUE(v.WaitFor(QStringLiteral("(function(s){return s.clipPath=='none'&&s.transform=='none';})(getComputedStyle(orvm[0].cn[1].el))")));
    EXPECT_EQ(v.Json(OnTop(1)), QStringLiteral("true"));
    EXPECT_NEAR(v.View(QStringLiteral("orvm[0].cn[1].el"))[0], v.View(kCompany)[0], 0.5);
}

// A fixed bar whose submenu is taller than the window: 40 items, the last
// opening a third level.
void WriteTallSite(MenuSite& site) {
    ASSERT_TRUE(site.ExportLibrary());
    QString body = SetArgs(MenuSite::Body(QStringLiteral("sample.js")), QStringLiteral("var s0=orvCreateMenu("),
                           {{9, "0"}, {10, "0"}, {11, "0"}, {13, "1"}, {21, "1"}, {23, "0"}, {24, "0"}});
    QStringList items;
    for (int i = 1; i <= 40; ++i) items << QStringLiteral("it=s1.addItem(3,4,5,\"  Item %1  \",n,n,\"\",\"\",n,n,n,n,n,0,0,2,0);").arg(i);
    items << QStringLiteral("var s2=it.addSubmenu(0,0,-4,2,0,0,0,2,0,1,0,n,n,100,0,2,0);");
    for (const char* t : {"Deep 1", "Deep 2", "Deep 3"}) items << QStringLiteral("it=s2.addItem(3,4,5,\"  %1  \",n,n,\"\",\"\",n,n,n,n,n,0,0,2,0);").arg(QLatin1String(t));
    body = ReplaceLine(body, QStringLiteral("\"  Register  \""), items.join(QLatin1Char('\n')));
    site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), body));
    site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"),
                   QStringLiteral("<nav style='position:fixed;top:0;left:0;right:0;height:60px;background:#343a40;z-index:1030'>%1</nav>"
                                  "<div style='height:3000px;padding-top:80px'>text</div>")
                       .arg(kAnchorSpan),
                   true);
}

// The pointer reaches every item of the tall submenu: the page's wheel
// scrolls the submenu with the page, and its last item opens the third level.
void ReachesTheLastItem(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'"
                                         "&&getComputedStyle(orvm[0].cn[0].el).visibility=='visible'")));
    v.MoveTo(v.Center(kCompany) + QPoint(-3, 0));
    v.MoveTo(v.Center(kCompany));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[1].on&&getComputedStyle(orvm[0].cn[1].el).visibility=='visible'")))
        << "hovering opened nothing";
    ASSERT_TRUE(v.WaitFor(QStringLiteral("(function(s){return s.clipPath=='none'&&s.transform=='none';})(getComputedStyle(orvm[0].cn[1].el))")));
    const QString last = QStringLiteral("orvm[0].cn[1].items[orvm[0].cn[1].items.length-1].el");
    ASSERT_GT(v.View(last)[3], v.Json(QStringLiteral("innerHeight")).toDouble()) << "the submenu fits in the window";
    // Down the submenu, then the wheel until its last item is in the window.
    const QPoint in = v.Center(QStringLiteral("orvm[0].cn[1].all()[5].el"));
    v.MoveTo(in);
    for (int turn = 0; turn < 6 && v.View(last)[3] > v.Json(QStringLiteral("innerHeight")).toDouble() - 20; ++turn) {
        v.Wheel(in, 200, 2);
        v.Wait(250);
    }
    ASSERT_LE(v.View(last)[3], v.Json(QStringLiteral("innerHeight")).toDouble())
        << "the last item stays out of the window: " << v.Json(last + QStringLiteral(".getBoundingClientRect()")).toStdString()
        << " at a scroll of " << v.Json(QStringLiteral("pageYOffset")).toStdString();
    EXPECT_EQ(v.Json(QStringLiteral("!!orvm[0].cn[1].on")), QStringLiteral("true")) << "the submenu closed on the way";
    v.MoveTo(v.Center(last) + QPoint(0, -3));
    v.MoveTo(v.Center(last));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[2].on&&getComputedStyle(orvm[0].cn[2].el).visibility=='visible'")))
        << "the last item opened nothing";
    ASSERT_TRUE(v.WaitFor(QStringLiteral("(function(s){return s.clipPath=='none'&&s.transform=='none';})(getComputedStyle(orvm[0].cn[2].el))")));
    EXPECT_EQ(v.Json(OnTop(2)), QStringLiteral("true"));
}

// Every frame the page draws from now on, after its scripts have run: the
// scroll, the element's and the group's places in the window.
const QString kSampleFrames = QStringLiteral(
    "(function(){window.orvFrames=[];(function f(){requestAnimationFrame(function(){setTimeout(function(){"
    "var a=%1.getBoundingClientRect(),g=orvm[0].cn[0].el.getBoundingClientRect();"
    "orvFrames.push([pageYOffset,a.left,a.top,g.left,g.top]);},0);if(orvFrames.length<400)f();});})();})()").arg(kAnchor);
// The drawn frames in which the group was away from the element.
const QString kFramesAway = QStringLiteral(
    "orvFrames.filter(function(f){return Math.abs(f[1]-f[3])>0.5||Math.abs(f[2]-f[4])>0.5;})");

void WheelFastOverStickyBar(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'"
                                         "&&getComputedStyle(orvm[0].cn[0].el).visibility=='visible'")));
    ASSERT_TRUE(v.WaitFor(OnTheElement()));
    v.Json(kSampleFrames);
    v.Wheel(QPoint(400, 400), 1200, 12);
    ASSERT_TRUE(v.WaitFor(QStringLiteral("pageYOffset>600"))) << "the wheel scrolled too little: " << v.Json(QStringLiteral("pageYOffset")).toStdString();
    v.Wait(300);
    EXPECT_EQ(v.Json(kFramesAway), QStringLiteral("[]")) << "of " << v.Json(QStringLiteral("orvFrames.length")).toStdString() << " frames";
}

} // namespace

TEST(AnchoredGroupTest, StaysOnItsElementInTheQtEngine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MenuSite site;
        WriteSite(site, c);
        Harness browser;
        ASSERT_TRUE(browser.Load(site.Path(QStringLiteral("index.html"))));
        QtVisitor v(browser);
        StaysOnItsElement(v, c);
        EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
    }
}

TEST(AnchoredGroupTest, StaysOnItsElementInFirefox) {
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MenuSite site;
        WriteSite(site, c);
        ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
        FirefoxVisitor v(firefox);
        StaysOnItsElement(v, c);
    }
}

TEST(AnchoredGroupTest, FollowsItsElementInTheQtEngine) {
    for (const Move& c : kMoves) {
        SCOPED_TRACE(c.name);
        MenuSite site;
        WriteMoveSite(site, c);
        Harness browser;
        ASSERT_TRUE(browser.Load(site.Path(QStringLiteral("index.html"))));
        QtVisitor v(browser);
        FollowsItsElement(v, c);
        EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
    }
}

TEST(AnchoredGroupTest, FollowsItsElementInFirefox) {
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    FirefoxVisitor v(firefox);
    for (const Move& c : kMoves) {
        SCOPED_TRACE(c.name);
        MenuSite site;
        WriteMoveSite(site, c);
        ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
        FollowsItsElement(v, c);
    }
    {
        SCOPED_TRACE("submenu taller than the window");
        MenuSite site;
        WriteTallSite(site);
        ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
        ReachesTheLastItem(v);
    }
    {
        // Firefox draws each frame from the scroll its page has seen.
        SCOPED_TRACE("sticky bar, fast wheel");
        MenuSite site;
        WriteSite(site, kCases[2]);
        ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
        WheelFastOverStickyBar(v);
    }
}

TEST(AnchoredGroupTest, TallSubmenuScrollsWithThePageInTheQtEngine) {
    MenuSite site;
    WriteTallSite(site);
    Harness browser;
    ASSERT_TRUE(browser.Load(site.Path(QStringLiteral("index.html"))));
    QtVisitor v(browser);
    ReachesTheLastItem(v);
}

// In the frames the engine draws too, ahead of the page's scripts: the
// group's first item (blue) lies on the bar (dark) in every frame grabbed
// from the view while the wheel turns fast, once the bar has stuck (the
// frames of the wheel's step that sticks it scroll ahead of any script).
TEST(AnchoredGroupTest, StaysOnAStickyBarInEveryFrameInTheQtEngine) {
    MenuSite site;
    WriteSite(site, kCases[2]);
    Harness browser;
    ASSERT_TRUE(browser.Load(site.Path(QStringLiteral("index.html"))));
    QtVisitor qt(browser);
    Visitor& v = qt;
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'"
                                         "&&getComputedStyle(orvm[0].cn[0].el).visibility=='visible'")));
    ASSERT_TRUE(v.WaitFor(OnTheElement()));
    v.Json(kSampleFrames);
    const auto isBar = [](QRgb c) { return std::abs(qRed(c) - 0x34) < 6 && std::abs(qGreen(c) - 0x3a) < 6 && std::abs(qBlue(c) - 0x40) < 6; };
    const auto isBlue = [](QRgb c) { return qRed(c) < 40 && std::abs(qGreen(c) - 0x55) < 30 && qBlue(c) > 190; };
    int grabbed = 0, stuck = 0, away = 0;
    QString where;
    const auto look = [&] {
        const QImage frame = browser.Screenshot();
        int top = -1;
        for (int y = 0; y + 60 <= frame.height() && top < 0; ++y)
            if (isBar(frame.pixel(20, y)) && isBar(frame.pixel(20, y + 59))) top = y;
        if (top < 0) return;
        ++grabbed;
        if (top == 0) ++stuck;
        if (stuck > 3 && !isBlue(frame.pixel(160, top + 20))) {
            ++away;
            if (where.isEmpty()) where = QStringLiteral("bar at %1, pixel 0x%2").arg(top).arg(frame.pixel(160, top + 20), 0, 16);
        }
    };
    for (int i = 0; i < 12; ++i) {
        browser.Wheel(QPoint(400, 400), QPoint(0, 100));
        for (int k = 0; k < 3; ++k) {
            look();
            QTest::qWait(4);
        }
    }
    // On until the page has taken the wheel in and more than 20 frames of
    // the stuck bar have been looked at: a busy machine draws the scroll later.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < TestSupport::kWaitCeilingMs &&
           (stuck <= 20 || v.Json(QStringLiteral("pageYOffset>600")) != QLatin1String("true"))) {
        look();
        QTest::qWait(10);
    }
    ASSERT_GT(v.Json(QStringLiteral("pageYOffset")).toDouble(), 600) << "the wheel scrolled too little";
    EXPECT_GT(stuck, 20);
    EXPECT_EQ(away, 0) << "of " << grabbed << " frames grabbed; the first: " << where.toStdString();
    EXPECT_EQ(v.Json(kFramesAway), QStringLiteral("[]")) << "of " << v.Json(QStringLiteral("orvFrames.length")).toStdString() << " frames";
}
