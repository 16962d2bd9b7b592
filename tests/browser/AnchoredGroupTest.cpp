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
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest-spi.h>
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
QString OnTheElement(const QString& anchor = kAnchor) {
    return QStringLiteral("(function(a,b){return Math.abs(a.left-b.left)<0.5&&Math.abs(a.top-b.top)<0.5;})"
                          "(orvm[0].cn[0].el.getBoundingClientRect(),%1.getBoundingClientRect())")
        .arg(anchor);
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
    QString go = {};       // what the page does once the group has been seen on the element (empty: nothing)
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
    // A placeholder with no size of its own, as most pages give.
    {"empty placeholder element in a fixed bar",
     QStringLiteral("<nav style='position:fixed;top:0;left:0;right:0;height:60px;background:#343a40;z-index:1030'>"
                    "<span id='orvAnchor-menu' style='display:inline-block;margin:8px 0 0 150px'></span></nav>%1")
         .arg(kText),
     {300}, {400, 500}, {}},
    // The picture is let through once the page has loaded and the group
    // has been seen on the element.
    {"picture above the element arriving after the page",
     QStringLiteral("<div style='height:50px'>page top</div><img id='late' style='display:block' alt=''>"
                    "<nav style='height:60px;background:#343a40'>%1</nav>%2")
         .arg(kAnchorSpan, kText),
     {}, {}, QStringLiteral("document.getElementById('late').naturalHeight>0"), QStringLiteral("document.getElementById('late').src='late.png'")},
    // A sticky header made compact by a class on <body> past 50 px of scroll.
    {"sticky header made compact by a class on <body>",
     QStringLiteral("<style>header{position:sticky;top:0;padding:40px 0 10px;background:#343a40;z-index:1030}body.compact header{padding:2px 0}</style>"
                    "<div style='height:100px'>page top</div><header>%1</header>%2"
                    "<script>addEventListener('scroll',function(){document.body.classList.toggle('compact',scrollY>50);});</script>")
         .arg(kAnchorSpan, kText),
     {300}, {400, 500}, {}},
    // An application's shell: the header lies over a scrolling main box,
    // and the page's script slides it away by the Web Animations API as
    // that box scrolls down, back as it scrolls up.
    {"header of an application's shell slid by a script's animation as its main box scrolls",
     QStringLiteral("<header id='hdr' style='position:fixed;top:0;left:0;right:0;height:60px;background:#343a40;z-index:1030'>%1</header>"
                    "<div id='main' style='position:fixed;top:0;left:0;right:0;bottom:0;overflow:auto'><div style='height:3000px;padding-top:60px'>text</div></div>"
                    "<script>var h=document.getElementById('hdr'),b=document.getElementById('main'),last=0,away=false;"
                    "b.addEventListener('scroll',function(){var a=b.scrollTop>last&&b.scrollTop>50;last=b.scrollTop;if(a==away)return;away=a;"
                    "h.animate([{transform:'translateY('+(a?0:-100)+'%)'},{transform:'translateY('+(a?-100:0)+'%)'}],{duration:150,fill:'forwards'});});</script>")
         .arg(kAnchorSpan),
     {300, -200}, {400, 500}, {}},
};

void WriteMoveSite(MenuSite& site, const QString& page) {
    ASSERT_TRUE(site.ExportLibrary());
    site.WriteImage(QStringLiteral("late.png"), 200, 186, 0x808080);
    const QString body = SetArgs(MenuSite::Body(QStringLiteral("sample.js")), QStringLiteral("var s0=orvCreateMenu("),
                                 {{9, "0"}, {10, "0"}, {11, "0"}, {13, "1"}, {21, "1"}, {23, "0"}, {24, "0"}});
    site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), body));
    site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"), page, true);
}

// The site of a row whose page is `page` after the menu block.
std::function<void(MenuSite&)> Page(const QString& page) {
    return [page](MenuSite& site) { WriteMoveSite(site, page); };
}

// A row run with this tree's library, then again with each older text of
// the library's core that ORV_MENU_BASE names (orvcore.js files separated
// by ':'), whose outcome is printed beside this one's and not counted: one
// run shows which rows held on which library. ORV_MENU_ROWS, where set,
// runs only the rows whose names it matches (a regular expression). There a
// wait lasts 20 s at most.
void BesideBases(const char* row, const char* engine, const std::function<void()>& run) {
    const QString only = qEnvironmentVariable("ORV_MENU_ROWS");
    if (!only.isEmpty() && !QString::fromUtf8(row).contains(QRegularExpression(only))) return;
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    const auto failed = [&](int from) {
        for (int i = from; i < result.total_part_count(); ++i)
            if (result.GetTestPartResult(i).failed()) return true;
        return false;
    };
    const int from = result.total_part_count();
    run();
    const QStringList bases = qEnvironmentVariable("ORV_MENU_BASE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (bases.isEmpty()) return;
    QString line = QStringLiteral("%1, %2: this %3").arg(QLatin1String(engine), QLatin1String(row), failed(from) ? QStringLiteral("FAILED") : QStringLiteral("held"));
    for (const QString& base : bases) {
        ::testing::TestPartResultArray parts;
        {
            ::testing::ScopedFakeTestPartResultReporter quiet(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &parts);
            MenuSite::UseCore(base);
            WaitCap() = 20000;
            run();
            WaitCap() = TestSupport::kWaitCeilingMs;
            MenuSite::UseCore({});
        }
        QString first;
        for (int i = 0; i < parts.size() && first.isEmpty(); ++i)
            if (parts.GetTestPartResult(i).failed()) first = QString::fromUtf8(parts.GetTestPartResult(i).message()).simplified().left(160);
        line += QStringLiteral("; %1 %2").arg(base, first.isEmpty() ? QStringLiteral("held") : QStringLiteral("FAILED (%1)").arg(first));
    }
    std::printf("[ BESIDE   ] %s\n", qPrintable(line));
    std::fflush(stdout);
}

// A row's site, written by `write`, loaded into a new view of the Qt engine
// and checked there; the page logs no error.
void InTheQtEngine(const char* row, const std::function<void(MenuSite&)>& write, const std::function<void(QtVisitor&, Harness&)>& check) {
    SCOPED_TRACE(row);
    BesideBases(row, "Qt engine", [&] {
        MenuSite site;
        write(site);
        Harness browser;
        ASSERT_TRUE(browser.Load(site.Path(QStringLiteral("index.html"))));
        QtVisitor v(browser);
        check(v, browser);
        EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
    });
}

// The same in Firefox.
void InFirefox(Firefox& firefox, const char* row, const std::function<void(MenuSite&)>& write, const std::function<void()>& check) {
    SCOPED_TRACE(row);
    BesideBases(row, "Firefox", [&] {
        MenuSite site;
        write(site);
        ASSERT_TRUE(firefox.Load(QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
        check();
    });
}

QString Rects(const QString& anchor = kAnchor) {
    return QStringLiteral("'group '+JSON.stringify(orvm[0].cn[0].el.getBoundingClientRect())+', element '+JSON.stringify(%1.getBoundingClientRect())")
        .arg(anchor);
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
    if (!c.go.isEmpty()) v.Json(c.go);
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

// Where the element's page does not show it, the group does not show: an
// element with no box (hidden by a class, a breakpoint or a closed details
// element), an invisible one, one under a box scaled to nothing or fully
// transparent, or one wholly out of the window in a closed drawer hides the
// group until a real click or a wider window shows the element, whatever
// the click changed (an attribute anywhere above it, <html> included, a
// pseudo-class, a script's animation); then the group is at the element and
// opens its submenus under the pointer (drawn in the top layer where the
// element is, reached by Tab in a box that keeps the focus), and hides
// again with the element.
struct Hidden {
    const char* name;
    QString page;      // after the menu block; the element orvAnchor-menu in it, not shown at 800 px
    QString toggle;    // the element whose click shows the element, and hides it again
    bool widens;       // a window of 1,024 px shows it too
    QString hide = {}; // the element whose click hides it again, where not the toggle
    bool tabs = false; // Tab from the focused element reaches the menu
    QString needs = {};// what the engine must have for the row (empty: nothing)
    bool again = false;// shown a second time by the toggle
};

// The bar of the rows below: the element in a dark box 60 px high.
const QString kBar = QStringLiteral("<nav style='height:60px;background:#343a40'>%1</nav>").arg(kAnchorSpan);

// A button "toggle" running a script.
QString Button(const QString& script, const QString& id = QStringLiteral("toggle")) {
    return QStringLiteral("<button id='%1' style='height:30px' onclick=\"%2\">Menu</button>").arg(id, script);
}

const QString kToggle = QStringLiteral("document.getElementById('toggle')");

// A button "toggle" that switches a class of an element on and off.
QString Toggle(const QString& id, const QString& cls) {
    return QStringLiteral("<button id='toggle' style='height:30px' onclick=\"document.getElementById('%1').classList.toggle('%2')\">Menu</button>")
        .arg(id, cls);
}

// A framework's off-canvas panel holding the bar, above the page at 1045:
// a button "toggle" slides it in by a transition of its transform lasting
// `slide`, it takes aria-modal and brings the focus back inside whenever it
// goes elsewhere; its button "close" hides it.
QString OffCanvas(const QString& slide) {
    return QStringLiteral("<style>.offcanvas{position:fixed;top:0;bottom:0;left:0;width:640px;background:#343a40;z-index:1045;transform:translateX(-100%);"
                          "visibility:hidden;transition:transform %4}.offcanvas.show{transform:none;visibility:visible}</style>%1"
                          "<div id='oc' class='offcanvas' tabindex='-1'><button id='close' style='height:30px' onclick=\"var o=document.getElementById('oc');"
                          "o.classList.remove('show');o.removeAttribute('aria-modal');o.removeAttribute('role')\">Close</button>%2</div>%3"
                          "<script>document.addEventListener('focusin',function(e){var o=document.getElementById('oc');"
                          "if(o.classList.contains('show')&&!o.contains(e.target))document.getElementById('close').focus();});</script>")
        .arg(Button(QStringLiteral("var o=document.getElementById('oc');o.classList.add('show');o.setAttribute('aria-modal','true');"
                                   "o.setAttribute('role','dialog');document.getElementById('close').focus()")),
             kBar, kText, slide);
}

// What an engine needs for a popover.
const QString kPopover = QStringLiteral("HTMLElement.prototype.togglePopover");

const Hidden kHidden[] = {
    // A framework's navigation bar that collapses below 992 px: its links
    // box is display:none there until the toggler opens it.
    {"collapsed navigation bar below its breakpoint",
     QStringLiteral("<style>.navbar{display:flex;flex-wrap:wrap;align-items:center;justify-content:space-between;padding:8px 16px;"
                    "background:#343a40}.navbar-brand{color:#fff;font-size:20px;text-decoration:none;padding:8px 0}"
                    ".navbar-toggler{padding:4px 12px}.navbar-collapse{flex-basis:100%;flex-grow:1;align-items:center}"
                    ".collapse:not(.show){display:none}@media (min-width:992px){.navbar-expand-lg{flex-wrap:nowrap;"
                    "justify-content:flex-start}.navbar-expand-lg .navbar-collapse{display:flex!important;flex-basis:auto}"
                    ".navbar-expand-lg .navbar-toggler{display:none}}</style>"
                    "<nav class='navbar navbar-expand-lg'><a class='navbar-brand' href='#'>Brand</a>"
                    "<button class='navbar-toggler' type='button' onclick=\"document.getElementById('links').classList.toggle('show')\">"
                    "Menu</button><div class='collapse navbar-collapse' id='links'>%1</div></nav>%2")
         .arg(kAnchorSpan, kText),
     QStringLiteral("document.querySelector('.navbar-toggler')"), true},
    {"element itself display:none until a button shows it",
     QStringLiteral("<style>.off{display:none!important}</style><nav style='height:60px;background:#343a40'>%1"
                    "<span id='orvAnchor-menu' class='off' style='display:inline-block;margin:8px 0 0 150px;width:300px;height:40px;vertical-align:top'></span>"
                    "</nav>%2")
         .arg(Toggle(QStringLiteral("orvAnchor-menu"), QStringLiteral("off")), kText),
     kToggle, false},
    {"element in a closed details element",
     QStringLiteral("<details id='more' style='background:#343a40'><summary style='color:#fff;height:30px'>More</summary>"
                    "<nav style='height:60px'>%1</nav></details>%2")
         .arg(kAnchorSpan, kText),
     QStringLiteral("document.querySelector('summary')"), false},
    {"element in a panel hidden with visibility",
     QStringLiteral("<style>#panel{visibility:hidden;background:#343a40;height:60px}#panel.open{visibility:visible}</style>"
                    "%1<div id='panel'>%2</div>%3")
         .arg(Toggle(QStringLiteral("panel"), QStringLiteral("open")), kAnchorSpan, kText),
     kToggle, false},
    // A font loader's classes on <html>, swapped as the fonts arrive.
    {"bar hidden while the web fonts load, by a class on <html>",
     QStringLiteral("<style>html.wf-loading .bar{visibility:hidden}</style>%1<div class='bar'>%2</div>%3"
                    "<script>document.documentElement.classList.add('wf-loading')</script>")
         .arg(Button(QStringLiteral("var c=document.documentElement.classList;c.toggle('wf-loading');c.toggle('wf-active')")), kBar, kText),
     kToggle, false},
    {"tab panel shown by its aria-hidden",
     QStringLiteral("<style>[role=tabpanel][aria-hidden=true]{visibility:hidden}</style>%1<div id='panel' role='tabpanel' aria-hidden='true'>%2</div>%3")
         .arg(Button(QStringLiteral("var p=document.getElementById('panel');p.setAttribute('aria-hidden',p.getAttribute('aria-hidden')=='true'?'false':'true')")),
              kBar, kText),
     kToggle, false},
    {"tab panel shown by a data- attribute of the tabs",
     QStringLiteral("<style>.panel{visibility:hidden}.tabs[data-tab=menu] .panel{visibility:visible}</style>"
                    "<div class='tabs' data-tab='news'>%1<div class='panel'>%2</div></div>%3")
         .arg(Button(QStringLiteral("var t=this.parentNode;t.dataset.tab=t.dataset.tab=='menu'?'news':'menu'")), kBar, kText),
     kToggle, false},
    {"panel shown by :target after a link to it",
     QStringLiteral("<style>#panel{visibility:hidden;scroll-margin-top:200px}#panel:target{visibility:visible}</style>"
                    "<a id='toggle' href='#panel' style='display:inline-block;height:30px'>Menu</a> "
                    "<a id='back' href='#none' style='display:inline-block;height:30px'>Back</a><div id='panel'>%1</div>%2")
         .arg(kBar, kText),
     kToggle, false, QStringLiteral("document.getElementById('back')")},
    {"panel shown by a checked box (:checked ~)",
     QStringLiteral("<style>.panel{visibility:hidden}#toggle:checked~.panel{visibility:visible}</style>"
                    "<input type='checkbox' id='toggle' style='width:30px;height:30px;margin:0'><div class='panel'>%1</div>%2")
         .arg(kBar, kText),
     kToggle, false},
    // The second slide 700 px to the right, out of the carousel's box, moved
    // in and out again by the Web Animations API.
    {"carousel moved by a script's animation",
     QStringLiteral("%1<div style='width:500px;overflow:hidden;background:#343a40'><div id='track' style='display:flex;width:1400px'>"
                    "<div style='width:700px;height:60px;flex:none;color:#fff'>slide 1</div><nav style='width:700px;height:60px;flex:none'>%2</nav>"
                    "</div></div>%3")
         .arg(Button(QStringLiteral("var t=document.getElementById('track'),o=t.at=!t.at;"
                                    "t.animate([{transform:'translateX('+(o?0:-700)+'px)'},{transform:'translateX('+(o?-700:0)+'px)'}],{duration:300,fill:'forwards'})")),
              kAnchorSpan, kText),
     kToggle, false},
    // The drawer 320 px wide, wholly left of the window while closed,
    // opened by a class on <html> without a transition.
    {"drawer opened by a class on <html>",
     QStringLiteral("<style>.drawer{position:fixed;left:0;top:40px;width:320px;height:300px;background:#343a40;transform:translateX(-100%);z-index:1030}"
                    "html.drawer-open .drawer{transform:none}</style>%1<div class='drawer'>"
                    "<span id='orvAnchor-menu' style='display:inline-block;margin:8px 0 0 10px;width:200px;height:40px'></span></div>%2")
         .arg(Button(QStringLiteral("document.documentElement.classList.toggle('drawer-open')")), kText),
     kToggle, false},
    {"collapsed menu scaled to nothing",
     QStringLiteral("<style>#links{transform:scaleY(0);transform-origin:top}#links.open{transform:none}</style>%1<div id='links'>%2</div>%3")
         .arg(Toggle(QStringLiteral("links"), QStringLiteral("open")), kBar, kText),
     kToggle, false},
    {"menu revealed by a clip-path, clipped to nothing",
     QStringLiteral("<style>#links{clip-path:inset(0 0 100% 0)}#links.open{clip-path:none}</style>%1<div id='links'>%2</div>%3")
         .arg(Toggle(QStringLiteral("links"), QStringLiteral("open")), kBar, kText),
     kToggle, false},
    {"panel fully transparent",
     QStringLiteral("<style>#panel{opacity:0;pointer-events:none}#panel.open{opacity:1;pointer-events:auto}</style>%1<div id='panel'>%2</div>%3")
         .arg(Toggle(QStringLiteral("panel"), QStringLiteral("open")), kBar, kText),
     kToggle, false},
    {"element in a modal dialog",
     QStringLiteral("%1<dialog id='dlg' style='width:640px;height:200px;padding:0;border:0;background:#343a40'>%2"
                    "<button id='close' style='height:30px' onclick='this.parentNode.close()'>Close</button></dialog>%3")
         .arg(Button(QStringLiteral("document.getElementById('dlg').showModal()")), kBar, kText),
     kToggle, false, QStringLiteral("document.getElementById('close')"), true},
    // A component framework's dialog: made as it opens, removed as it closes.
    {"element in a modal dialog made on opening and removed on closing",
     QStringLiteral("%1%2<script>function openDialog(){var g=document.createElement('dialog');"
                    "g.style.cssText='width:640px;height:200px;padding:0;border:0;background:#343a40';g.innerHTML=\"%3"
                    "<button id='close' style='height:30px' onclick='var g=this.parentNode;g.close();g.remove()'>Close</button>\";"
                    "document.body.appendChild(g);g.showModal();}</script>")
         .arg(Button(QStringLiteral("openDialog()")), kText, kBar),
     kToggle, false, QStringLiteral("document.getElementById('close')"), true, {}, true},
    {"element in a popover",
     QStringLiteral("%1<div id='pop' popover='manual' style='inset:100px auto auto 0;margin:0;width:640px;height:100px;padding:0;border:0;background:#343a40'>"
                    "%2</div>%3")
         .arg(Button(QStringLiteral("document.getElementById('pop').togglePopover()")), kBar, kText),
     kToggle, false, {}, false, kPopover},
    // A framework's off-canvas panel: it slides in, takes aria-modal, and
    // brings the focus back inside whenever it goes elsewhere.
    {"element in an off-canvas panel that keeps the focus", OffCanvas(QStringLiteral(".3s ease-in-out")),
     kToggle, false, QStringLiteral("document.getElementById('close')"), true},
};

// The entries of any open group found under the pointer at any of nine
// points of theirs (1 px in from their edges) that lie in the window.
const QString kShown = QStringLiteral(
    "[].concat.apply([],orvm[0].cn.map(function(g){return g.on?g.all().filter(function(t){var r=t.el.getBoundingClientRect();"
    "return [0,.5,1].some(function(f){return [0,.5,1].some(function(h){var x=Math.min(Math.max(r.left+1+f*(r.width-2),0),innerWidth-1),"
    "y=Math.min(Math.max(r.top+1+h*(r.height-2),0),innerHeight-1);"
    "return x>=r.left&&x<r.right&&y>=r.top&&y<r.bottom&&t.el.contains(document.elementFromPoint(x,y));});});})"
    ".map(function(t){return t.el.textContent.trim();}):[];}))");
// The focus is in one of the menu's groups.
const QString kFocusInMenu = QStringLiteral("orvm[0].cn.some(function(g){return g.el.contains(document.activeElement);})");
// No submenu group is open and visible.
const QString kNoSubmenuShows = QStringLiteral(
    "orvm[0].cn.slice(1).every(function(g){return !g.on||getComputedStyle(g.el).visibility!='visible';})");

// The pointer on Company opens its group there, under the pointer, as a
// user points once the menu is still: a panel that slides in carries the
// group along for its transition, which a busy machine draws in a few
// frames over seconds.
void OpensCompany(Visitor& v) {
    QElapsedTimer clock;
    clock.start();
    for (QList<double> was = v.View(kCompany); clock.elapsed() < TestSupport::kWaitCeilingMs;) {
        v.Wait(150);
        const QList<double> now = v.View(kCompany);
        if (now == was) break;
        was = now;
    }
    v.MoveTo(v.Center(kCompany) + QPoint(-3, 0));
    v.MoveTo(v.Center(kCompany));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[1].on&&getComputedStyle(orvm[0].cn[1].el).visibility=='visible'")))
        << "hovering opened nothing; " << v.Json(Rects()).toStdString()
        << ", Company " << v.Json(QStringLiteral("JSON.stringify(%1.getBoundingClientRect())").arg(kCompany)).toStdString();
    ASSERT_TRUE(v.WaitFor(QStringLiteral("(function(s){return s.clipPath=='none'&&s.transform=='none';})(getComputedStyle(orvm[0].cn[1].el))")));
    EXPECT_EQ(v.Json(OnTop(1)).toStdString(), "true") << "the submenu lies under something";
}

void ShowsAtTheElement(Visitor& v, const char* after) {
    EXPECT_TRUE(v.WaitFor(OnTheElement())) << after << ": " << v.Json(Rects()).toStdString();
    EXPECT_TRUE(v.WaitFor(OnTop(0))) << after << ": the group is not what the pointer finds there; found: " << v.Json(kShown).toStdString();
}

// The pointer finds the element near its bottom right corner (below the
// group, which lies along its top).
const QString kElementFound =
    QStringLiteral("(function(a){var r=a&&a.getBoundingClientRect();return !!a&&a.contains(document.elementFromPoint(r.right-10,r.bottom-5));})(%1)")
        .arg(kAnchor);

// Whether the engine has what a row needs; where not, the row is skipped.
bool Has(Visitor& v, const char* row, const QString& needs) {
    if (v.Json(QStringLiteral("!!(%1)").arg(needs)) == QLatin1String("true")) return true;
    std::printf("[ SKIPPED  ] %s: the engine lacks %s\n", row, qPrintable(needs));
    return false;
}

// resize: the window's width changed (the Qt engine's view), or null.
void HidesWithItsElement(Visitor& v, const Hidden& c, const std::function<void(int)>& resize) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'&&orvm[0].cn[0].on")));
    if (!c.needs.isEmpty() && !Has(v, c.name, c.needs)) return;
    ASSERT_EQ(v.Json(kElementFound).toStdString(), "false") << "the page shows the element";
    v.Wait(300);
    EXPECT_EQ(v.Json(kShown).toStdString(), "[]") << "the group shows while its element does not: " << v.Json(Rects()).toStdString();
    // Shown by a click, the group is there and works; hidden again, so is the group.
    v.ClickAt(v.Center(c.toggle));
    ShowsAtTheElement(v, "the element shown by a click");
    OpensCompany(v);
    if (c.tabs) {
        v.Tab();
        EXPECT_TRUE(v.WaitFor(kFocusInMenu)) << "Tab never reached the menu; the focus is on "
                                             << v.Json(QStringLiteral("document.activeElement.outerHTML.slice(0,80)")).toStdString();
    }
    v.ClickAt(v.Center(c.hide.isEmpty() ? c.toggle : c.hide));
    EXPECT_TRUE(v.WaitFor(kShown + QStringLiteral(".length==0"))) << "the element hidden again; found: " << v.Json(kShown).toStdString();
    if (c.again) {
        v.ClickAt(v.Center(c.toggle));
        ShowsAtTheElement(v, "the element shown a second time");
        OpensCompany(v);
    }
    if (c.widens && resize) {
        resize(1024);
        ShowsAtTheElement(v, "the window widened");
        OpensCompany(v);
        resize(800);
        EXPECT_TRUE(v.WaitFor(kShown + QStringLiteral(".length==0"))) << "the window narrowed again; found: " << v.Json(kShown).toStdString();
    }
}

// Where a box that clips its content (a scrolling panel, overflow hidden or
// clip) hides the element, it hides the group: the main group is cut at
// each edge of those boxes that cuts the element, and hidden when the
// element is wholly outside; only what is left shows and takes the pointer.
// A box that hides nothing of the element cuts nothing of the group.
struct Turn {
    QPoint over;   // where the wheel turns
    int pixels;    // how far it scrolls, at least (negative: up)
};

struct Clipped {
    const char* name;
    QString page;        // after the menu block; the element orvAnchor-menu in it
    QList<Turn> turns;   // the wheel turned, one turn after another
};

QString Header(int height) {
    return QStringLiteral("<header style='height:%1px;background:#8b0000;color:#fff'>page header</header>").arg(height);
}

const Clipped kClipped[] = {
    // The panel 350 px down: 30 px of wheel take part of the bar away, 300
    // the whole bar; the group would hang over the page's header.
    {"bar in a scrolling panel below the page's header",
     QStringLiteral("%1<div id='panel' style='height:400px;overflow:auto'><nav style='height:60px;background:#343a40'>%2</nav>"
                    "<div style='height:1500px'>panel text</div></div>")
         .arg(Header(350), kAnchorSpan),
     {{{700, 500}, 30}, {{700, 500}, 270}, {{700, 500}, -300}}},
    // The inner panel lies 100 px down in the outer one; 130 px of the
    // outer panel's wheel take part of the inner panel and of the bar at its
    // top away, then the inner panel's own wheel takes the rest.
    {"bar in a scrolling panel inside another",
     QStringLiteral("%1<div id='outer' style='height:400px;overflow:auto'><div style='height:100px'>outer text</div>"
                    "<div id='inner' style='height:250px;overflow:auto;margin-right:100px'><nav style='height:60px;background:#343a40'>%2</nav>"
                    "<div style='height:800px'>inner text</div></div><div style='height:1500px'>outer text</div></div>")
         .arg(Header(100), kAnchorSpan),
     {{{750, 480}, 130}, {{300, 250}, 100}, {{300, 250}, -100}, {{750, 480}, -130}}},
    {"bar in a box whose overflow is clipped at 20 px",
     QStringLiteral("%1<div style='height:20px;overflow:clip'><nav style='height:60px;background:#343a40'>%2</nav></div>%3")
         .arg(Header(100), kAnchorSpan, kText),
     {}},
    // The group is wider than the box that holds the whole element.
    {"element in a narrower box that clears its floats",
     QStringLiteral("%1<div style='width:400px;overflow:hidden;background:#343a40'><span id='orvAnchor-menu' "
                    "style='float:left;margin:8px 0 0 150px;width:200px;height:40px'></span></div>%2")
         .arg(Header(100), kText),
     {}},
};

// Where in the window the group may show: the inside of every ancestor of
// the element that clips its content, and of that the edges that cut the
// element (nothing when the element lies wholly outside).
const QString kRoom = QStringLiteral(
    "(function(a){var R={l:-1e9,t:-1e9,r:1e9,b:1e9},E=a.getBoundingClientRect(),p,s,b,x,y;"
    "for(p=a.parentElement;p&&p!=document.body;p=p.parentElement){s=getComputedStyle(p);"
    "if(s.overflowX!='visible'||s.overflowY!='visible'){b=p.getBoundingClientRect();x=b.left+p.clientLeft;y=b.top+p.clientTop;"
    "R.l=Math.max(R.l,x);R.t=Math.max(R.t,y);R.r=Math.min(R.r,x+p.clientWidth);R.b=Math.min(R.b,y+p.clientHeight);}}"
    "if(E.right<=R.l||E.left>=R.r||E.bottom<=R.t||E.top>=R.b)return {l:0,t:0,r:0,b:0};"
    "return {l:E.left<R.l?R.l:-1e9,t:E.top<R.t?R.t:-1e9,r:E.right>R.r?R.r:1e9,b:E.bottom>R.b?R.b:1e9};})(%1)")
                             .arg(kAnchor);

// The points of the main group's entries (nine each) that the pointer finds
// in the group outside the room, and those it does not find in the group
// inside it (1 px around its edges left out).
const QString kClipCheck = QStringLiteral(
    "(function(R){var out=[],missing=[];orvm[0].cn[0].all().forEach(function(t){var r=t.el.getBoundingClientRect(),n=t.el.textContent.trim();"
    "[.1,.5,.9].forEach(function(f){[.1,.5,.9].forEach(function(h){var px=r.left+f*r.width,py=r.top+h*r.height,e,hit,w;"
    "if(px<0||py<0||px>=innerWidth||py>=innerHeight)return;e=document.elementFromPoint(px,py);hit=!!e&&t.el.contains(e);"
    "w=n+' at '+Math.round(px)+','+Math.round(py);"
    "if(hit&&(px<R.l-1||px>R.r+1||py<R.t-1||py>R.b+1))out.push(w);"
    "if(!hit&&px>R.l+1&&px<R.r-1&&py>R.t+1&&py<R.b-1)missing.push(w);});});});"
    "return {outside:out,missing:missing};})(%1)")
                                 .arg(kRoom);

// Company's middle lies in the window, outside the room.
const QString kCompanyCut = QStringLiteral(
    "(function(R,c){var x=(c.left+c.right)/2,y=(c.top+c.bottom)/2;"
    "return x>=0&&y>=0&&x<innerWidth&&y<innerHeight&&(x<R.l||x>R.r||y<R.t||y>R.b);})(%1,%2.getBoundingClientRect())")
                                    .arg(kRoom, kCompany);

void ClippedWithItsElement(Visitor& v, const Clipped& c) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'"
                                         "&&getComputedStyle(orvm[0].cn[0].el).visibility=='visible'")));
    ASSERT_TRUE(v.WaitFor(OnTheElement())) << "before: " << v.Json(Rects()).toStdString();
    const QString scrolled = QStringLiteral("[].reduce.call(document.querySelectorAll('div'),function(s,e){return s+e.scrollTop;},0)");
    int cut = 0;
    for (int i = 0; i <= c.turns.size(); ++i) {
        const std::string after = i ? "after wheel turn " + std::to_string(i) : "before the wheel";
        if (i) {
            // Notch after notch of 10 px until it has scrolled as far: how far
            // one notch goes is the engine's choice.
            const Turn& t = c.turns[i - 1];
            const double from = v.Json(scrolled).toDouble();
            v.MoveTo(t.over);
            for (int notch = 0; notch < 60 && std::abs(v.Json(scrolled).toDouble() - from) < std::abs(t.pixels) - 2; ++notch) {
                double now = v.Json(scrolled).toDouble(), before = now;
                v.Wheel(t.over, t.pixels > 0 ? 10 : -10, 1);
                v.WaitFor(QStringLiteral("%1!=%2").arg(scrolled).arg(before));
                // Until a smooth scroll has come to rest.
                do {
                    before = now;
                    v.Wait(60);
                    now = v.Json(scrolled).toDouble();
                } while (now != before);
            }
            v.Wait(300);
            ASSERT_GE(std::abs(v.Json(scrolled).toDouble() - from), std::abs(t.pixels) - 2) << after << ": the wheel scrolled too little";
        }
        v.WaitFor(kClipCheck + QStringLiteral(".outside.length==0"));
        EXPECT_EQ(v.Json(kClipCheck).toStdString(), "{\"outside\":[],\"missing\":[]}") << after << ", " << v.Json(Rects()).toStdString();
        // Where Company is cut away, the pointer there opens nothing.
        if (v.Json(kCompanyCut) == QStringLiteral("true")) {
            ++cut;
            v.MoveTo(v.Center(kCompany) + QPoint(-3, 0));
            v.MoveTo(v.Center(kCompany));
            v.Wait(500);
            EXPECT_EQ(v.Json(kNoSubmenuShows).toStdString(), "true") << after << ": the pointer where Company is cut away opened its group";
            v.MoveTo(QPoint(5, 595));
        }
    }
    EXPECT_EQ(cut > 0, !c.turns.isEmpty()) << "the wheel never took Company away";
    // Back at the bar, the group is there and works.
    ShowsAtTheElement(v, "at the end");
    OpensCompany(v);
}

// Elements that come late, are replaced or are moved or hidden with no
// event the page's scripts hear of: the group is where the element is
// drawn, and nowhere while it is not in the page or not drawn.
struct Comes {
    const char* name;
    QString page;                          // after the menu block
    std::function<void(Visitor&)> check;
};

const QString kReady = QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&document.readyState=='complete'&&orvm[0].cn[0].on");

// Nothing of the menu shows, and Tab does not reach it.
void ShowsNowhere(Visitor& v, const char* after) {
    v.Wait(300);
    EXPECT_TRUE(v.WaitFor(kShown + QStringLiteral(".length==0"))) << after << ": the group shows; found " << v.Json(kShown).toStdString();
    v.Tab();
    v.Wait(100);
    EXPECT_EQ(v.Json(kFocusInMenu).toStdString(), "false") << after << ": Tab reached the menu";
}

// Wheels a box in notches of 10 px until `scrolled` has changed by `pixels` (negative: up).
void WheelBox(Visitor& v, QPoint over, const QString& scrolled, int pixels) {
    const double from = v.Json(scrolled).toDouble();
    v.MoveTo(over);
    for (int notch = 0; notch < 60 && std::abs(v.Json(scrolled).toDouble() - from) < std::abs(pixels) - 2; ++notch) {
        const double before = v.Json(scrolled).toDouble();
        v.Wheel(over, pixels > 0 ? 10 : -10, 1);
        v.WaitFor(QStringLiteral("%1!=%2").arg(scrolled).arg(before));
    }
    ASSERT_GE(std::abs(v.Json(scrolled).toDouble() - from), std::abs(pixels) - 2) << "the wheel scrolled too little";
}

// The page pushed aside by a class of <body>: the group on its element,
// its submenu below its item.
void PushedAside(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(kReady));
    ShowsAtTheElement(v, "before");
    v.ClickAt(v.Center(kToggle));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("document.body.classList.contains('pushed')")));
    // Pushed, the group reaches past the window's right edge.
    EXPECT_TRUE(v.WaitFor(OnTheElement())) << "the page pushed: " << v.Json(Rects()).toStdString();
    OpensCompany(v);
    // Below its item (moved left as far as the window's edge needs).
    const QList<double> sub = v.View(QStringLiteral("orvm[0].cn[1].el")), item = v.View(kCompany);
    EXPECT_TRUE(sub[0] < item[2] && sub[2] > item[0] && std::abs(sub[1] - item[3]) < 10)
        << "the submenu left its item: " << v.Json(QStringLiteral("orvm[0].cn[1].el.getBoundingClientRect()")).toStdString();
}

// The bar hops 24 px down and back every second: the group with it.
void Hops(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(kReady));
    const QString moved = QStringLiteral("parseFloat(getComputedStyle(document.querySelector('.bar')).top)>12");
    for (int hop = 0; hop < 2; ++hop) {
        EXPECT_TRUE(v.WaitFor(moved + QStringLiteral("&&") + OnTheElement())) << "down: " << v.Json(Rects()).toStdString();
        EXPECT_TRUE(v.WaitFor(QStringLiteral("!(%1)&&%2").arg(moved, OnTheElement()))) << "up: " << v.Json(Rects()).toStdString();
    }
}

// Counts the frame callbacks the page asks for from now on (window.orvFrameAsks).
const QString kCountFrameAsks = QStringLiteral(
    "(function(r){window.orvFrameAsks=0;window.requestAnimationFrame=function(f){orvFrameAsks++;return r.call(window,f);};})"
    "(window.requestAnimationFrame)");

// The pointer resting on an item of a group whose bar the page shows only
// while its box is hovered: the groups, in the body, take that :hover away
// from the box, and nothing of the menu comes and goes for it; Tab reaches
// the menu there; the pointer and the focus gone, the menu goes.
void RestsOnAnItem(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(kReady));
    ShowsNowhere(v, "the bar not hovered");
    v.MoveTo(v.Center(kToggle));
    ShowsAtTheElement(v, "the pointer on the navigation item");
    v.MoveTo(v.Center(kCompany) + QPoint(-3, 0));
    v.MoveTo(v.Center(kCompany));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[1].on&&getComputedStyle(orvm[0].cn[1].el).visibility=='visible'")))
        << "hovering opened nothing";
    v.Json(QStringLiteral("(function(){window.orvFlips=0;var last=null;(function f(){requestAnimationFrame(function(){"
                          "var s=[0,1].map(function(i){var g=orvm[0].cn[i];return !!g.on&&getComputedStyle(g.el).visibility;}).join();"
                          "if(last!=null&&s!=last)orvFlips++;last=s;f();});})();})()"));
    v.Wait(1000);
    EXPECT_EQ(v.Json(QStringLiteral("orvFlips")).toStdString(), "0") << "the group and its submenu came and went under the resting pointer";
    EXPECT_EQ(v.Json(OnTop(1)).toStdString(), "true") << "the submenu lies under something";
    EXPECT_EQ(v.Json(kShown).toStdString(), v.Json(QStringLiteral("orvm[0].cn[0].all().concat(orvm[0].cn[1].all()).map(function(t){return t.el.textContent.trim();})")).toStdString());
    v.Tab();
    EXPECT_TRUE(v.WaitFor(kFocusInMenu)) << "Tab never reached the menu; the focus is on "
                                         << v.Json(QStringLiteral("document.activeElement.outerHTML.slice(0,80)")).toStdString();
    v.ClickAt(QPoint(5, 595));
    ShowsNowhere(v, "the pointer and the focus gone");
}

// Classes toggled on an element that has nothing to do with the menu, four
// times a quarter of a second apart: one measurement in the next frame
// each, at most, and the group stays on its element.
void ClassesElsewhere(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(kReady));
    ShowsAtTheElement(v, "before");
    // Long enough for any look after the group showed to be over.
    v.Wait(1500);
    v.Json(kCountFrameAsks);
    v.Json(QStringLiteral("(function(k){var c=document.getElementById('clock');(function f(){c.classList.toggle('tick');if(--k)setTimeout(f,250);})();})(4)"));
    v.Wait(1500);
    EXPECT_LE(v.Json(QStringLiteral("orvFrameAsks")).toInt(), 8) << "frames asked for four changes of a class elsewhere";
    ShowsAtTheElement(v, "after");
}

// The calls of the page's method `name` of `owner` the library makes while
// the page's script `busy` runs, and for 1.5 s after or until `done`
// holds, once any look after the group showed is over; the group is on
// its element before and after.
int CallsWhile(Visitor& v, const QString& owner, const QString& name, const QString& busy, const QString& done = {}) {
    EXPECT_TRUE(v.WaitFor(kReady));
    ShowsAtTheElement(v, "before");
    v.Wait(1500);
    v.Json(QStringLiteral("(function(o,n){var f=o[n];window.orvCalls=0;o[n]=function(){orvCalls++;return f.apply(this,arguments);};})(%1,'%2')")
               .arg(owner, name));
    v.Json(busy);
    if (done.isEmpty()) {
        v.Wait(1500);
    } else {
        EXPECT_TRUE(v.WaitFor(done));
        v.Wait(300);
    }
    const int calls = v.Json(QStringLiteral("orvCalls")).toInt();
    ShowsAtTheElement(v, "after");
    return calls;
}

// A feed below the bar adds and removes 100 nodes and takes a class off
// 50 every 20 ms: the library measures no box for it.
void FeedBelow(Visitor& v) {
    EXPECT_EQ(CallsWhile(v, QStringLiteral("Element.prototype"), QStringLiteral("getBoundingClientRect"),
                         QStringLiteral("(function(f,n,k){var t=setInterval(function(){var i,p;for(i=0;i<50;i++){if(f.lastChild)f.lastChild.className='';"
                                        "p=document.createElement('p');p.className='new';p.textContent='message '+n++;f.appendChild(p);}"
                                        "while(f.children.length>200)f.firstChild.remove();if(!--k)clearInterval(t);},20);})(document.getElementById('feed'),0,50)")),
              0)
        << "boxes measured for a feed elsewhere";
}

// The bar hidden for 4 s by a rule no event tells of, then shown: the group
// shows within half a second (the page's clock), with no input meanwhile.
void ShowsSoonAfterLongHide(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(kReady));
    v.Wait(300);
    EXPECT_EQ(v.Json(kShown).toStdString(), "[]") << "the group shows while its bar is hidden";
    ASSERT_TRUE(v.WaitFor(QStringLiteral("(function(b){return b.getClientRects().length>0&&getComputedStyle(b).visibility=='visible';})"
                                         "(document.querySelector('.bar'))")))
        << "the page never showed the bar";
    v.Wait(600);
    EXPECT_EQ(v.Json(QStringLiteral("getComputedStyle(orvm[0].cn[0].el).visibility=='visible'&&") + OnTheElement()).toStdString(), "true")
        << "600 ms after the bar showed: " << v.Json(Rects()).toStdString();
}

// The bar hidden while a skeleton loader stands before it in the header (a
// rule through a sibling, which engines without :has() read too); after
// 4 s the page's script does `loaded`.
QString Skeleton(const QString& rule, const QString& skeleton, const QString& loaded) {
    return QStringLiteral("<style>%1</style><div class='hd'>%2<div class='bar'>%3</div></div>%4"
                          "<script>addEventListener('load',function(){setTimeout(function(){%5},4000);});</script>")
        .arg(rule, skeleton, kBar, kText, loaded);
}

const QString kHostBar = QStringLiteral("document.getElementById('host').shadowRoot.getElementById('orvAnchor-menu')");

const QString kPanelScroll = QStringLiteral("document.getElementById('host').shadowRoot.getElementById('panel').scrollTop");

// The pointer clicks Company, whereupon the page hides or takes away the
// element (`gone`); the pointer then leaves the menu: nothing of it shows.
void GoesAfterAClick(Visitor& v, const QString& open, const QString& gone) {
    ASSERT_TRUE(v.WaitFor(kReady));
    if (!open.isEmpty()) {
        v.MoveTo(v.Center(kToggle));
        if (open == QLatin1String("click")) v.ClickAt(v.Center(kToggle));
    }
    // Once whatever opened it has come to rest.
    ASSERT_TRUE(v.WaitFor(QStringLiteral("document.getAnimations().length==0")));
    ShowsAtTheElement(v, "open");
    OpensCompany(v);
    v.ClickAt(v.Center(kCompany));
    ASSERT_TRUE(v.WaitFor(gone)) << "the page kept the element";
    v.MoveTo(QPoint(5, 595));
    ShowsNowhere(v, "the element gone after a click on an item, the pointer gone");
}

// The pointer goes to Company while the panel holding the bar still slides
// in, and stays on it as the item moves on (a hand following it); once the
// panel is at rest, the submenu opened on the way is what the pointer finds
// beside Company. The panel closed, nothing of the menu shows.
void PointsWhileItSlides(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(kReady));
    v.ClickAt(v.Center(kToggle));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("%1.getBoundingClientRect().left>0").arg(kCompany))) << "the panel never came";
    int moves = 0;
    QElapsedTimer clock;
    clock.start();
    for (QList<double> was; clock.elapsed() < TestSupport::kWaitCeilingMs &&
                            v.Json(QStringLiteral("document.getAnimations().length>0")) == QLatin1String("true");) {
        const QList<double> now = v.View(kCompany);
        if (now != was) {
            v.MoveTo(v.Center(kCompany));
            ++moves;
        }
        was = now;
        v.Wait(100);
    }
    ASSERT_GT(moves, 1) << "the panel came to rest before the pointer reached the item";
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[1].on&&getComputedStyle(orvm[0].cn[1].el).visibility=='visible'")))
        << "hovering opened nothing; " << v.Json(Rects()).toStdString();
    ShowsAtTheElement(v, "the panel at rest");
    EXPECT_TRUE(v.WaitFor(OnTop(1))) << "the submenu lies under something; found: " << v.Json(kShown).toStdString();
    const QList<double> sub = v.View(QStringLiteral("orvm[0].cn[1].el")), item = v.View(kCompany);
    EXPECT_TRUE(sub[0] < item[2] && sub[2] > item[0] && std::abs(sub[1] - item[3]) < 10)
        << "the submenu left its item: " << v.Json(QStringLiteral("JSON.stringify(orvm[0].cn[1].el.getBoundingClientRect())")).toStdString()
        << ", the item " << v.Json(QStringLiteral("JSON.stringify(%1.getBoundingClientRect())").arg(kCompany)).toStdString();
    v.ClickAt(v.Center(QStringLiteral("document.getElementById('close')")));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("getComputedStyle(document.getElementById('oc')).visibility=='hidden'")));
    ShowsNowhere(v, "the panel closed");
}

// The bar put by the page's script (`move`) into the box #new: the group
// there; then that box hidden and shown again by its class, by a script
// with no input meanwhile: the group goes and comes with it.
void HiddenByItsNewBox(Visitor& v, const QString& move) {
    ASSERT_TRUE(v.WaitFor(kReady));
    ShowsAtTheElement(v, "before");
    v.Json(QStringLiteral("(function(){%1})()").arg(move));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("document.getElementById('new').contains(%1)").arg(kAnchor)));
    ShowsAtTheElement(v, "in its new box");
    // Long enough for any look after the move to be over.
    v.Wait(1500);
    v.Json(QStringLiteral("document.getElementById('new').classList.add('off')"));
    v.Wait(300);
    EXPECT_TRUE(v.WaitFor(kShown + QStringLiteral(".length==0"))) << "its new box hidden by a class; found " << v.Json(kShown).toStdString();
    v.Json(QStringLiteral("document.getElementById('new').classList.remove('off')"));
    ShowsAtTheElement(v, "its new box shown again");
}

// The page's script puts something above the bar (`put`), pushing it
// down by more than 40 px: the group goes with it, and works there.
void PushedDown(Visitor& v, const QString& put) {
    ASSERT_TRUE(v.WaitFor(kReady));
    ShowsAtTheElement(v, "before");
    const double before = v.View(kAnchor)[1];
    // Long enough for any look after the group showed to be over.
    v.Wait(1500);
    v.Json(QStringLiteral("(function(){%1})()").arg(put));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("%1.getBoundingClientRect().top>%2").arg(kAnchor).arg(before + 40)));
    ShowsAtTheElement(v, "pushed down");
    OpensCompany(v);
}

// The page's script hides the bar (`hide`) with no input, then shows it
// again (`show`): the group goes and comes with it.
void HiddenByAScript(Visitor& v, const QString& hide, const QString& show) {
    ASSERT_TRUE(v.WaitFor(kReady));
    ShowsAtTheElement(v, "before");
    // Long enough for any look after the group showed to be over.
    v.Wait(1500);
    v.Json(hide);
    v.Wait(300);
    EXPECT_TRUE(v.WaitFor(kShown + QStringLiteral(".length==0"))) << "the bar hidden; found " << v.Json(kShown).toStdString();
    v.Json(show);
    ShowsAtTheElement(v, "the bar shown again");
}

// A box #new, hidden by its class off, for the bar to be put into.
const QString kNewBox = QStringLiteral("<style>.box.off{visibility:hidden}</style><div id='old'>%1</div>"
                                       "<div id='new' class='box' style='padding-top:40px'></div>%2").arg(kBar, kText);

const Comes kComes[] = {
    {"bar moved into another box, which a class then hides", kNewBox,
     [](Visitor& v) { HiddenByItsNewBox(v, QStringLiteral("document.getElementById('new').appendChild(document.getElementById('old').firstChild)")); }},
    // An alert area before the bar, over the page: the bar hides while a message is in it.
    {"bar hidden while the alert area before it holds a message",
     QStringLiteral("<style>#alerts:not(:empty)~.bar{visibility:hidden}</style><div id='alerts' style='position:fixed;top:0;right:0'></div><div class='bar'>%1</div>%2").arg(kBar, kText),
     [](Visitor& v) {
         HiddenByAScript(v, QStringLiteral("document.getElementById('alerts').appendChild(document.createElement('p')).textContent='Saved'"),
                         QStringLiteral("document.getElementById('alerts').textContent=''"));
     }},
    // A notice put into a box above the bar in a header that keeps its size.
    {"notice put above the bar in a header of fixed height",
     QStringLiteral("<div style='height:160px;background:#ddd'><div id='top'></div>%1</div>%2").arg(kBar, kText),
     [](Visitor& v) { PushedDown(v, QStringLiteral("document.getElementById('top').innerHTML=\"<p style='height:50px;margin:0'>Read our news</p>\"")); }},
    // A question of a list of them above the bar opened by a class on its
    // item: the page hears of no error as the boxes around the bar grow.
    {"question above the bar opened by a class on its item",
     QStringLiteral("<style>.item .answer{height:0;overflow:hidden}.item.open .answer{height:80px}</style>"
                    "<div id='faq'><div class='item'><div>Question</div><div class='answer'>Answer</div></div></div>%1%2")
         .arg(kBar, kText),
     [](Visitor& v) { PushedDown(v, QStringLiteral("document.querySelector('.item').classList.add('open')")); }},
    // A consent banner put at the top of the page by a script.
    {"cookie banner put at the top of the page",
     QStringLiteral("<div style='height:30px'>page top</div>%1%2").arg(kBar, kText),
     [](Visitor& v) {
         PushedDown(v, QStringLiteral("var b=document.createElement('div');b.style.cssText='height:80px;background:#eee';"
                                      "b.textContent='This site uses cookies';document.body.insertBefore(b,document.body.firstChild)"));
     }},
    // A client-rendered header: the bar comes 3.5 s after the page's load.
    {"bar rendered by a script after the page's load",
     QStringLiteral("<div id='app'></div>%1<script>addEventListener('load',function(){setTimeout(function(){"
                    "document.getElementById('app').innerHTML=\"%2\";},3500);});</script>")
         .arg(kText, kBar),
     [](Visitor& v) {
         ASSERT_TRUE(v.WaitFor(kReady));
         // On a machine slow enough for the bar to have come already, only what follows is checked.
         const QString early = v.Json(QStringLiteral("%1?null:%2").arg(kAnchor, kShown));
         if (early != QLatin1String("null")) {
             EXPECT_EQ(early.toStdString(), "[]") << "the group shows before its element exists";
         }
         ASSERT_TRUE(v.WaitFor(kAnchor)) << "the page never rendered the bar";
         ShowsAtTheElement(v, "the bar rendered");
         OpensCompany(v);
     }},
    // A single-page application's header, rendered anew on each route with the same id.
    {"header rendered anew on a route change",
     QStringLiteral("<button id='home' style='height:30px' onclick=\"route('home')\">Home</button>"
                    "<button id='about' style='height:30px' onclick=\"route('about')\">About</button><header id='hdr'></header>%1"
                    "<script>function route(r){document.getElementById('hdr').innerHTML=r=='home'?\"%2\":"
                    "\"<h1 style='height:110px;margin:0'>About us</h1>\";}route('home');</script>")
         .arg(kText, kBar),
     [](Visitor& v) {
         ASSERT_TRUE(v.WaitFor(kReady));
         ShowsAtTheElement(v, "on the first route");
         v.ClickAt(v.Center(QStringLiteral("document.getElementById('about')")));
         ASSERT_TRUE(v.WaitFor(QStringLiteral("!%1").arg(kAnchor)));
         ShowsNowhere(v, "on a route without the bar");
         v.ClickAt(v.Center(QStringLiteral("document.getElementById('home')")));
         ASSERT_TRUE(v.WaitFor(kAnchor));
         ShowsAtTheElement(v, "back on the first route");
         OpensCompany(v);
     }},
    // A push drawer moves the whole page by a transform of <body>.
    {"page pushed aside by a transform of <body>",
     QStringLiteral("<style>body.pushed{transform:translateX(260px)}</style>%1%2%3")
         .arg(Button(QStringLiteral("document.body.classList.toggle('pushed')")), kBar, kText),
     PushedAside},
    {"fixed bar of a page pushed aside by a transform of <body>",
     QStringLiteral("<style>body.pushed{transform:translateX(260px)}</style>%1"
                    "<nav style='position:fixed;top:40px;left:0;right:0;height:60px;background:#343a40;z-index:1030'>%2</nav>%3")
         .arg(Button(QStringLiteral("document.body.classList.toggle('pushed')")), kAnchorSpan, kText),
     PushedAside},
    // A mega menu's bar shown while the pointer is on its navigation
    // item: the groups live in the body, so the bar hides as the pointer
    // reaches them.
    {"mega-menu bar shown by :hover",
     QStringLiteral("<style>.nav{position:relative;height:30px;background:#ddd}.mega{visibility:hidden;position:absolute;left:0;right:0;top:30px}"
                    ".nav:hover .mega{visibility:visible}</style><div class='nav'><span id='toggle' style='display:inline-block;height:30px;"
                    "padding:0 20px'>Products</span><div class='mega'>%1</div></div>%2")
         .arg(kBar, kText),
     [](Visitor& v) {
         ASSERT_TRUE(v.WaitFor(kReady));
         ShowsNowhere(v, "the bar not hovered");
         v.MoveTo(v.Center(kToggle));
         ShowsAtTheElement(v, "the pointer on the navigation item");
         // Long enough for any look after the bar showed to be over.
         v.Wait(1500);
         v.MoveTo(v.Center(kCompany));
         v.MoveTo(QPoint(5, 595));
         ShowsNowhere(v, "the pointer gone");
     }},
    // The bar hidden by a rule matching through a sibling whose class a
    // script changes a second after a click.
    {"bar hidden by a sibling's class",
     QStringLiteral("<style>.off~.bar{visibility:hidden}</style>%1<i id='flag'></i><div class='bar'>%2</div>%3")
         .arg(Button(QStringLiteral("setTimeout(function(){document.getElementById('flag').classList.toggle('off')},1000)")), kBar, kText),
     [](Visitor& v) {
         ASSERT_TRUE(v.WaitFor(kReady));
         ShowsAtTheElement(v, "before");
         v.ClickAt(v.Center(kToggle));
         ASSERT_TRUE(v.WaitFor(QStringLiteral("getComputedStyle(document.querySelector('.bar')).visibility=='hidden'")));
         ShowsNowhere(v, "the bar hidden");
         v.ClickAt(v.Center(kToggle));
         ASSERT_TRUE(v.WaitFor(QStringLiteral("getComputedStyle(document.querySelector('.bar')).visibility=='visible'")));
         ShowsAtTheElement(v, "the bar shown again");
         OpensCompany(v);
     }},
    // A web component's scrolling panel, in its shadow tree, holding the
    // page's bar: its scroll is not told to the page.
    {"bar in a scrolling panel of a shadow tree",
     QStringLiteral("%1<div id='host'>%2<div style='height:1500px'>panel text</div></div>"
                    "<script>document.getElementById('host').attachShadow({mode:'open'}).innerHTML="
                    "\"<div id='panel' style='height:400px;overflow:auto'><slot></slot></div>\";</script>")
         .arg(Header(100), kBar),
     [](Visitor& v) {
         ASSERT_TRUE(v.WaitFor(kReady));
         ShowsAtTheElement(v, "before");
         // Long enough for any look after the group showed to be over.
         v.Wait(1500);
         WheelBox(v, QPoint(700, 350), kPanelScroll, 160);
         ShowsNowhere(v, "the bar scrolled out of the panel");
         WheelBox(v, QPoint(700, 350), kPanelScroll, -160);
         ASSERT_TRUE(v.WaitFor(kPanelScroll + QStringLiteral("==0")));
         ShowsAtTheElement(v, "the bar scrolled back");
         OpensCompany(v);
     }},
    // A bar that hops 24 px down and back every second, for ever.
    {"bar in a never-ending animation",
     QStringLiteral("<style>@keyframes hop{0%{top:0}50%,100%{top:24px}}"
                    ".bar{position:relative;animation:hop 2s steps(1,end) infinite}</style><div class='bar'>%1</div>%2")
         .arg(kBar, kText),
     Hops},
    {"empty element in a never-ending animation",
     QStringLiteral("<style>@keyframes hop{0%{top:0}50%,100%{top:24px}}"
                    ".bar{position:relative;animation:hop 2s steps(1,end) infinite}</style><div class='bar'>"
                    "<nav style='height:60px;background:#343a40'><span id='orvAnchor-menu' style='display:inline-block;margin:8px 0 0 150px'></span></nav>"
                    "</div>%1")
         .arg(kText),
     Hops},
    // A dark scheme's rule puts the bar 70 px lower: the browser's colour
    // scheme switched while the menu shows, as a desktop's theme switches it.
    {"bar moved by a prefers-color-scheme rule",
     QStringLiteral("<style>@media (prefers-color-scheme:dark){.bar{position:relative;top:70px}}</style><div class='bar'>%1</div>%2").arg(kBar, kText),
     [](Visitor& v) {
         ASSERT_TRUE(v.WaitFor(kReady));
         const QString dark = QStringLiteral("matchMedia('(prefers-color-scheme: dark)').matches");
         ASSERT_EQ(v.Json(dark).toStdString(), "false") << "the page starts in the dark scheme";
         ShowsAtTheElement(v, "in the light scheme");
         const double light = v.View(kAnchor)[1];
         // Long enough for any look after the group showed to be over.
         v.Wait(1500);
         v.ColorScheme(QStringLiteral("dark"));
         ASSERT_TRUE(v.WaitFor(dark)) << "the browser's colour scheme stayed light";
         ASSERT_NEAR(v.View(kAnchor)[1] - light, 70, 0.5) << "the rule moved nothing";
         ShowsAtTheElement(v, "in the dark scheme");
         OpensCompany(v);
         v.MoveTo(QPoint(5, 595));
         ASSERT_TRUE(v.WaitFor(kNoSubmenuShows));
         v.Wait(1500);
         v.ColorScheme(QStringLiteral("light"));
         ASSERT_TRUE(v.WaitFor(QStringLiteral("!") + dark)) << "the browser's colour scheme stayed dark";
         ASSERT_NEAR(v.View(kAnchor)[1], light, 0.5);
         ShowsAtTheElement(v, "back in the light scheme");
         OpensCompany(v);
     }},
    {"mega-menu bar shown by :hover of its box, the pointer resting on an item",
     QStringLiteral("<style>.megabox{height:100px;background:#ddd}.megabox .bar{visibility:hidden}.megabox:hover .bar{visibility:visible}</style>"
                    "<div class='megabox'><span id='toggle' style='display:inline-block;height:30px;padding:0 20px'>Products</span>"
                    "<div class='bar'>%1</div></div>%2")
         .arg(kBar, kText),
     RestsOnAnItem},
    {"class toggled on an element elsewhere", QStringLiteral("<i id='clock'></i>%1%2").arg(kBar, kText), ClassesElsewhere},
    {"busy feed below the bar",
     QStringLiteral("%1<div id='feed' style='height:200px;overflow:auto'></div>%2").arg(kBar, kText), FeedBelow},
    {"bar hidden while a skeleton node is in the header",
     Skeleton(QStringLiteral(".skel~.bar{visibility:hidden}"), QStringLiteral("<i class='skel'></i>"),
              QStringLiteral("document.querySelector('.skel').remove()")),
     ShowsSoonAfterLongHide},
    // Out of the layout: shown, it gets a box, which is reported.
    {"bar out of the layout while a skeleton node is in the header",
     Skeleton(QStringLiteral(".skel~.bar{display:none}"), QStringLiteral("<i class='skel'></i>"),
              QStringLiteral("document.querySelector('.skel').remove()")),
     ShowsSoonAfterLongHide},
    {"bar hidden while a skeleton in the header has an attribute",
     Skeleton(QStringLiteral("[data-loading]~.bar{visibility:hidden}"), QStringLiteral("<i id='skel' data-loading='1'></i>"),
              QStringLiteral("document.getElementById('skel').removeAttribute('data-loading')")),
     ShowsSoonAfterLongHide},
    // A web component takes the page's bar into its shadow tree, drawn where it was.
    {"bar moved into a shadow tree",
     QStringLiteral("%1<div id='host'>%2</div>%3")
         .arg(Button(QStringLiteral("var h=document.getElementById('host');h.attachShadow({mode:'open'}).appendChild(h.firstElementChild)")),
              kBar, kText),
     [](Visitor& v) {
         ASSERT_TRUE(v.WaitFor(kReady));
         ShowsAtTheElement(v, "before");
         v.ClickAt(v.Center(kToggle));
         ASSERT_TRUE(v.WaitFor(kHostBar)) << "the bar is not in the shadow tree";
         v.Wait(300);
         EXPECT_TRUE(v.WaitFor(OnTheElement(kHostBar) + QStringLiteral("&&getComputedStyle(orvm[0].cn[0].el).visibility=='visible'")))
             << "in the shadow tree: " << v.Json(QStringLiteral("JSON.stringify(orvm[0].cn[0].el.getBoundingClientRect())")).toStdString();
         EXPECT_TRUE(v.WaitFor(OnTop(0))) << "found: " << v.Json(kShown).toStdString();
         OpensCompany(v);
     }},
    // A framework's visit puts a new <body> in place of the old one.
    {"page whose <body> a visit replaces",
     QStringLiteral("%1%2%3<template id='next'><p id='visited' style='height:30px;margin:0'>visited</p>%2%3</template>")
         .arg(Button(QStringLiteral("var b=document.createElement('body');b.appendChild(document.getElementById('next').content.cloneNode(true));"
                                    "document.documentElement.replaceChild(b,document.body)")),
              kBar, kText),
     [](Visitor& v) {
         ASSERT_TRUE(v.WaitFor(kReady));
         ShowsAtTheElement(v, "before");
         v.ClickAt(v.Center(kToggle));
         ASSERT_TRUE(v.WaitFor(QStringLiteral("!!document.getElementById('visited')")));
         ShowsAtTheElement(v, "after the visit");
         OpensCompany(v);
     }},
    // A mega menu opened by a script's class as the pointer comes, closed
    // by the page on any click (an item's too).
    {"mega-menu opened by a script's class, closed by a click on an item",
     QStringLiteral("<style>.nav{height:30px;background:#ddd}.mega{visibility:hidden}.nav.open .mega{visibility:visible}</style>"
                    "<div class='nav' id='nav'><span id='toggle' style='display:inline-block;height:30px;padding:0 20px' "
                    "onmouseenter=\"document.getElementById('nav').classList.add('open')\">Products</span><div class='mega'>%1</div></div>%2"
                    "<script>document.addEventListener('click',function(){document.getElementById('nav').classList.remove('open')},true);</script>")
         .arg(kBar, kText),
     [](Visitor& v) { GoesAfterAClick(v, QStringLiteral("hover"), QStringLiteral("!document.getElementById('nav').classList.contains('open')")); }},
    // A client-side router: a click on an item goes to a route whose header
    // has no bar (history.pushState, the header rendered anew).
    {"route without the bar reached by a click on an item",
     QStringLiteral("<header id='hdr'>%1</header>%2<script>document.addEventListener('click',function(){history.pushState({},'','#/about');"
                    "document.getElementById('hdr').innerHTML=\"<h1 style='height:110px;margin:0'>About us</h1>\";},true);</script>")
         .arg(kBar, kText),
     [](Visitor& v) { GoesAfterAClick(v, {}, QStringLiteral("!") + kAnchor); }},
    // A drawer sliding in and out with a transition of its transform,
    // closed by the page on a click anywhere but its button.
    {"drawer sliding out on a click on an item",
     QStringLiteral("<style>.drawer{position:fixed;left:0;top:40px;width:640px;height:300px;background:#343a40;transform:translateX(-100%);"
                    "transition:transform .3s;z-index:1030}.drawer.open{transform:none}</style>%1<div class='drawer' id='drawer'>%2</div>%3"
                    "<script>document.addEventListener('click',function(e){if(e.target.id!='toggle')document.getElementById('drawer').classList.remove('open')},true);</script>")
         .arg(Button(QStringLiteral("document.getElementById('drawer').classList.add('open')")), kAnchorSpan, kText),
     [](Visitor& v) {
         GoesAfterAClick(v, QStringLiteral("click"),
                         QStringLiteral("document.getElementById('drawer').getBoundingClientRect().right<=0"));
     }},
    // The same panel sliding in for 3 s, as a busy machine draws it.
    {"element in an off-canvas panel, pointed at while it slides in", OffCanvas(QStringLiteral("3s")), PointsWhileItSlides},
};

// The page's script changes the page, one step after another, each until
// its `done` holds: the group is on the element after each; then the
// script hides the element by `hide` and shows it by `show`, with no input
// (HiddenByAScript): the group goes and comes with it.
struct Step {
    QString change;
    QString done;
};

void HiddenAfterChanges(Visitor& v, const QList<Step>& steps, const QString& hide, const QString& show) {
    ASSERT_TRUE(v.WaitFor(kReady));
    ShowsAtTheElement(v, "before");
    int i = 0;
    for (const Step& s : steps) {
        const std::string after = "after step " + std::to_string(++i);
        v.Json(QStringLiteral("(function(){%1})()").arg(s.change));
        ASSERT_TRUE(v.WaitFor(s.done)) << after << ": the page changed nothing";
        ShowsAtTheElement(v, after.c_str());
    }
    HiddenByAScript(v, hide, show);
}

// Ten messages put before a bar that follows 2,000 boxes in the body, a
// tenth of a second apart: the library starts watching each new box, and
// no more.
void MessagesBefore(Visitor& v) {
    EXPECT_LE(CallsWhile(v, QStringLiteral("MutationObserver.prototype"), QStringLiteral("observe"),
                         QStringLiteral("(function(k){var t=setInterval(function(){var p=document.createElement('p');p.textContent='message '+k;"
                                        "document.body.insertBefore(p,document.getElementById('bar'));if(!--k){clearInterval(t);window.orvSent=1;}},100);})(10)"),
                         QStringLiteral("window.orvSent==1")),
              40)
        << "nodes watched anew for ten messages";
}

// The bar hidden by a rule of a sheet in the head, which the page's
// script turns off after 4.5 s with nothing else changed, the page
// listening for transitions in the bar. While hidden the library asks for
// at most one timer or frame in 3 s where it is told of the bar's
// visibility (`told`; the page's own timers, the test's waits among them,
// are not counted); the group shows within 600 ms of the bar; the page
// hears no transition of the library's, and what the page draws after the
// element (`after`, a script's string: none, or its own content) is as
// the page has it. Where the page's script does something else first
// (`before`, 1.5 s after it loaded), it turns the sheet off 1 s after that;
// by `show`, where given (which may do more). A script that takes the
// element where no look-up by its id reaches keeps it in window.orvEl.
void ShownBySheet(Visitor& v, bool told, const QString& after, const QString& before = {},
                  const QString& show = QStringLiteral("document.getElementById('gate').sheet.disabled=true")) {
    ASSERT_TRUE(v.WaitFor(kReady));
    v.Json(QStringLiteral("(function(){window.orvHeard=0;document.querySelector('.bar').addEventListener('transitionrun',function(){orvHeard++;});})()"));
    // Long enough for any look after the page loaded to be over.
    v.Wait(1500);
    EXPECT_EQ(v.Json(kShown).toStdString(), "[]") << "the group shows while its bar is hidden";
    v.Json(QStringLiteral("(function(s,r){window.orvWakes=0;function k(){if(/orvlib/.test(new Error().stack))orvWakes++;}"
                          "window.setTimeout=function(f,t){k();return s.call(window,f,t);};"
                          "window.requestAnimationFrame=function(f){k();return r.call(window,f);};})(window.setTimeout,window.requestAnimationFrame)"));
    if (!before.isEmpty()) v.Json(before);
    v.Wait(before.isEmpty() ? 3000 : 1000);
    if (told) {
        EXPECT_LE(v.Json(QStringLiteral("orvWakes")).toInt(), 1) << "timers and frames asked for while the bar stayed hidden";
    }
    v.Json(show);
    v.Wait(600);
    const QString anchor = QStringLiteral("(window.orvEl||%1)").arg(kAnchor);
    EXPECT_EQ(v.Json(QStringLiteral("getComputedStyle(orvm[0].cn[0].el).visibility=='visible'&&") + OnTheElement(anchor)).toStdString(), "true")
        << "600 ms after the bar showed: " << v.Json(Rects(anchor)).toStdString();
    EXPECT_EQ(v.Json(QStringLiteral("orvHeard")).toStdString(), "0") << "transitions the page heard";
    const QString drawn = QStringLiteral("(function(s){return [s.content,s.position];})(getComputedStyle(%1,'::after'))").arg(anchor);
    EXPECT_EQ(v.Json(drawn + QStringLiteral("+''==%1+',static'").arg(after)).toStdString(), "true")
        << "what is drawn after the element: " << v.Json(drawn).toStdString();
    // Its sheet gone, the head is no longer watched: styles a page keeps
    // putting there wake the library no more.
    EXPECT_EQ(v.Json(QStringLiteral("(function(h,s,o){h.appendChild(s);var n=o?o.takeRecords().length:0;s.remove();return n;})"
                                    "(document.head,document.createElement('style'),orvm[0].ph)")).toStdString(),
              "0")
        << "records of a style put into the head";
}

const QString kGate = QStringLiteral("<style id='gate'>.bar{visibility:hidden}</style>");

const QString kShadowRoot = QStringLiteral("document.getElementById('host').shadowRoot");

// The class off of the box `id` put on or taken off by a script, in the
// document or in the shadow tree of #host.
QString ClassOf(const QString& id, bool on, bool shadow = false) {
    return QStringLiteral("%1.getElementById('%2').classList.%3('off')")
        .arg(shadow ? kShadowRoot : QStringLiteral("document"), id, on ? QStringLiteral("add") : QStringLiteral("remove"));
}

// The bar in its box #home, the top-layer box #top (closed) after it.
QString TopLayerPage(const QString& top) {
    return QStringLiteral("<style>#home.off{visibility:hidden}</style><div id='home'>%1</div>%2%3").arg(kBar, top, kText);
}

// The page's script moves the bar into #top and shows that box by `open`,
// then puts the bar back home and hides #top by `close`: the groups go
// into the top layer with the bar and back into the body.
void IntoATopLayerAndBack(Visitor& v, const QString& open, const QString& close) {
    HiddenAfterChanges(v,
                       {{QStringLiteral("var g=document.getElementById('top');g.appendChild(document.querySelector('nav'));g.%1()").arg(open),
                         QStringLiteral("document.getElementById('top').contains(%1)").arg(kAnchor)},
                        {QStringLiteral("var g=document.getElementById('top');document.getElementById('home').appendChild(g.firstChild);g.%1()").arg(close),
                         QStringLiteral("document.getElementById('home').contains(%1)&&orvm[0].cn[0].el.parentNode==document.body").arg(kAnchor)}},
                       ClassOf(QStringLiteral("home"), true), ClassOf(QStringLiteral("home"), false));
}

// Pages whose scripts move the bar into a top layer and back, render the
// shadow tree holding it anew or give it to another slot, or put many
// nodes before it.
const Comes kElsewhere[] = {
    {"bar moved into a modal dialog and back, then hidden by its box's class",
     TopLayerPage(QStringLiteral("<dialog id='top' style='width:640px;height:200px;padding:0;border:0;background:#343a40'></dialog>")),
     [](Visitor& v) { IntoATopLayerAndBack(v, QStringLiteral("showModal"), QStringLiteral("close")); }},
    {"bar moved into a popover and back, then hidden by its box's class",
     TopLayerPage(QStringLiteral("<div id='top' popover='manual' style='inset:100px auto auto 0;margin:0;width:640px;height:100px;padding:0;border:0;"
                                 "background:#343a40'></div>")),
     [](Visitor& v) {
         ASSERT_TRUE(v.WaitFor(kReady));
         if (Has(v, "popover", kPopover)) IntoATopLayerAndBack(v, QStringLiteral("showPopover"), QStringLiteral("hidePopover"));
     }},
    // A web component renders its shadow tree anew, the page's bar slotted.
    {"shadow tree holding the bar rendered anew, then hidden by a class in it",
     QStringLiteral("<div id='host'>%1</div>%2<script>document.getElementById('host').attachShadow({mode:'open'}).innerHTML="
                    "\"<div id='w1'><slot></slot></div>\";</script>")
         .arg(kBar, kText),
     [](Visitor& v) {
         HiddenAfterChanges(v, {{kShadowRoot + QStringLiteral(".innerHTML=\"<style>.off{visibility:hidden}</style><div id='w2' style='padding-top:50px'><slot></slot></div>\""),
                                 QStringLiteral("!!%1.getElementById('w2')").arg(kShadowRoot)}},
                            ClassOf(QStringLiteral("w2"), true, true), ClassOf(QStringLiteral("w2"), false, true));
     }},
    // A web component's header moves the bar from one slot to another.
    {"bar given to another slot of a web component, then hidden by that slot's box",
     QStringLiteral("<div id='host'><nav slot='start' style='height:60px;background:#343a40'>%1</nav></div>%2"
                    "<script>document.getElementById('host').attachShadow({mode:'open'}).innerHTML=\"<style>.off{visibility:hidden}</style>"
                    "<div id='start'><slot name='start'></slot></div><div id='end' style='padding-top:50px'><slot name='end'></slot></div>\";</script>")
         .arg(kAnchorSpan, kText),
     [](Visitor& v) {
         HiddenAfterChanges(v, {{QStringLiteral("document.querySelector('nav').slot='end'"),
                                 QStringLiteral("%1.parentNode.assignedSlot.name=='end'").arg(kAnchor)}},
                            ClassOf(QStringLiteral("end"), true, true), ClassOf(QStringLiteral("end"), false, true));
     }},
    {"bar hidden by a sheet the page's script turns off",
     QStringLiteral("%1<div class='bar'>%2</div>%3").arg(kGate, kBar, kText),
     [](Visitor& v) { ShownBySheet(v, true, QStringLiteral("'none'")); }},
    // The page's own content after the element: it is not the library's.
    {"bar with content after its element hidden by a sheet the page's script turns off",
     QStringLiteral("%1<style>#orvAnchor-menu::after{content:'|';color:#fff}</style><div class='bar'>%2</div>%3").arg(kGate, kBar, kText),
     [](Visitor& v) { ShownBySheet(v, false, QStringLiteral("'\"|\"'")); }},
    // A site's setting that stills motion: a class on the root whose rule
    // takes every transition's time away, there from the start, or put
    // there (taking transitions away wholly) while the bar is hidden.
    {"bar hidden by a sheet the page's script turns off, transitions timed 0 s by a class on the root",
     QStringLiteral("%1<style>.still *,.still *::before,.still *::after{transition-duration:0s!important}</style><div class='bar'>%2</div>%3"
                    "<script>document.documentElement.className='still'</script>").arg(kGate, kBar, kText),
     [](Visitor& v) { ShownBySheet(v, false, QStringLiteral("'none'")); }},
    {"bar hidden by a sheet the page's script turns off, transitions taken away by a class put on the root",
     QStringLiteral("%1<style>.still *,.still *::before,.still *::after{transition:none!important}</style><div class='bar'>%2</div>%3").arg(kGate, kBar, kText),
     [](Visitor& v) { ShownBySheet(v, false, QStringLiteral("'none'"), QStringLiteral("document.documentElement.className='still'")); }},
    // A script that renders the head anew for the next view.
    {"bar hidden by a sheet the page's script turns off, the head rendered anew",
     QStringLiteral("%1<div class='bar'>%2</div>%3").arg(kGate, kBar, kText),
     [](Visitor& v) { ShownBySheet(v, false, QStringLiteral("'none'"), QStringLiteral("document.head.innerHTML='<title>next</title>'")); }},
    // A script that renders the bar's element anew while it is hidden.
    {"bar whose element is rendered anew while hidden by a sheet the page's script turns off",
     QStringLiteral("%1<div class='bar'>%2</div>%3").arg(kGate, kBar, kText),
     [](Visitor& v) {
         ShownBySheet(v, false, QStringLiteral("'none'"), QStringLiteral("(function(a){a.replaceWith(a.cloneNode(true));})(%1)").arg(kAnchor));
     }},
    // A web component takes the hidden bar's element into its shadow tree.
    {"bar whose element is moved into a shadow tree while hidden by a sheet the page's script turns off",
     QStringLiteral("%1<div class='bar'>%2</div>%3").arg(kGate, kBar, kText),
     [](Visitor& v) {
         ShownBySheet(v, false, QStringLiteral("'none'"),
                      QStringLiteral("(function(a){var h=document.createElement('span');a.parentNode.insertBefore(h,a);h.attachShadow({mode:'open'}).appendChild(a);"
                                     "window.orvEl=a;})(%1)").arg(kAnchor));
     }},
    // The page's script shows the bar and marks it with an icon after its
    // element, which keeps its place in the line in every frame.
    {"bar hidden by a sheet the page's script turns off as it puts an icon after its element",
     QStringLiteral("%1<style>.caret::after{content:'v';margin-left:4px}</style><div class='bar'>%2</div>%3").arg(kGate, kBar, kText),
     [](Visitor& v) {
         ShownBySheet(v, false, QStringLiteral("'\"v\"'"), {},
                      QStringLiteral("(function(a){window.orvLoose=0;requestAnimationFrame(function f(){if(getComputedStyle(a,'::after').position=='absolute')orvLoose++;"
                                     "requestAnimationFrame(f);});document.getElementById('gate').sheet.disabled=true;a.classList.add('caret');})(%1)").arg(kAnchor));
         EXPECT_EQ(v.Json(QStringLiteral("orvLoose")).toStdString(), "0") << "frames with the icon out of its line";
     }},
    {"messages put before a bar that follows 2,000 boxes",
     QStringLiteral("<div id='bar' style='position:fixed;top:0;left:0;right:0'>%1</div>"
                    "<script>(function(b){var i,p;for(i=0;i<2000;i++){p=document.createElement('p');p.textContent='box '+i;"
                    "document.body.insertBefore(p,b);}})(document.getElementById('bar'));</script>")
         .arg(kBar),
     MessagesBefore},
};

// Two menus, each at its own element in one header, which the page's
// script hides and then moves by its style attribute.
const QString kTwoMenus = QStringLiteral(
    "<header id='hdr' style='height:120px;background:#343a40'>"
    "<span id='orvAnchor-menu' style='display:block;margin:0 0 0 20px;width:300px;height:40px'></span>"
    "<span id='orvAnchor-second' style='display:block;margin:20px 0 0 20px;width:300px;height:40px'></span></header>%1"
    "<script src='second.js'></script><script>orvBuildMenu();</script>").arg(kText);

void WriteTwoMenus(MenuSite& site) {
    WriteMoveSite(site, kTwoMenus);
    const QString body = SetArgs(MenuSite::Body(QStringLiteral("sample.js")), QStringLiteral("var s0=orvCreateMenu("),
                                 {{9, "0"}, {10, "0"}, {11, "0"}, {13, "1"}, {21, "1"}, {23, "0"}, {24, "0"}});
    site.Write(QStringLiteral("second.js"), MenuSite::ComposeMenu(QStringLiteral("second"), body));
}

void BothFollowTheirHeader(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm.length==2&&orvm[0].built&&orvm[1].built&&document.readyState=='complete'"
                                         "&&orvm[0].cn[0].on&&orvm[1].cn[0].on")));
    const QString each = QStringLiteral("orvm.every(function(m){var a=document.getElementById('orvAnchor-'+m.name).getBoundingClientRect(),"
                                        "g=m.cn[0].el,b=g.getBoundingClientRect();return %1;})");
    const QString on = each.arg(QStringLiteral("getComputedStyle(g).visibility=='visible'&&Math.abs(a.left-b.left)<0.5&&Math.abs(a.top-b.top)<0.5"));
    const QString where = QStringLiteral("JSON.stringify(orvm.map(function(m){return [m.name,getComputedStyle(m.cn[0].el).visibility,"
                                         "m.cn[0].el.getBoundingClientRect().top,document.getElementById('orvAnchor-'+m.name).getBoundingClientRect().top];}))");
    EXPECT_TRUE(v.WaitFor(on)) << "before: " << v.Json(where).toStdString();
    // Long enough for any look after the groups showed to be over.
    v.Wait(1500);
    v.Json(QStringLiteral("document.getElementById('hdr').style.visibility='hidden'"));
    v.Wait(300);
    EXPECT_TRUE(v.WaitFor(each.arg(QStringLiteral("getComputedStyle(g).visibility=='hidden'")))) << "the header hidden: " << v.Json(where).toStdString();
    v.Json(QStringLiteral("(function(h){h.style.visibility='';h.style.transform='translateY(80px)';})(document.getElementById('hdr'))"));
    EXPECT_TRUE(v.WaitFor(on)) << "the header shown and moved: " << v.Json(where).toStdString();
}

// Escape in a modal dialog with the pointer resting on an item: the first
// closes the submenu it opened, the next the dialog, and no item stays lit.
void EscapeReachesTheDialog(Visitor& v) {
    ASSERT_TRUE(v.WaitFor(kReady));
    const QString open = QStringLiteral("document.getElementById('dlg').open");
    const QString lit = QStringLiteral("orvm[0].cn[0].all().filter(function(t){return t.hov;}).map(function(t){return t.el.textContent.trim();})");
    v.ClickAt(v.Center(kToggle));
    ShowsAtTheElement(v, "the dialog open");
    OpensCompany(v);
    v.Escape();
    EXPECT_TRUE(v.WaitFor(QStringLiteral("!orvm[0].cn[1].on"))) << "Escape left the submenu open";
    EXPECT_EQ(v.Json(open).toStdString(), "true") << "the first Escape closed the dialog";
    v.Escape();
    EXPECT_TRUE(v.WaitFor(QStringLiteral("!") + open)) << "the second Escape left the dialog open";
    // The pointer resting on an item with no submenu: one Escape closes the dialog.
    v.ClickAt(v.Center(kToggle));
    ShowsAtTheElement(v, "the dialog open again");
    const QString home = QStringLiteral("orvm[0].cn[0].all()[0].el");
    v.MoveTo(v.Center(home) + QPoint(-3, 0));
    v.MoveTo(v.Center(home));
    ASSERT_TRUE(v.WaitFor(QStringLiteral("orvm[0].cn[0].all()[0].hov")));
    v.Escape();
    EXPECT_TRUE(v.WaitFor(QStringLiteral("!") + open)) << "Escape left the dialog open";
    EXPECT_TRUE(v.WaitFor(lit + QStringLiteral(".length==0"))) << "lit: " << v.Json(lit).toStdString();
}

// Both tables' rows, each with its check (given how to change the window's
// width, where the engine can).
struct Shown {
    const char* name;
    QString page;
    std::function<void(Visitor&, const std::function<void(int)>&)> check;
    std::function<void(MenuSite&)> write = {}; // the site, where not Page(page)
};

std::vector<Shown> ShownRows() {
    std::vector<Shown> rows;
    for (const Hidden& c : kHidden)
        rows.push_back({c.name, c.page, [&c](Visitor& v, const std::function<void(int)>& resize) { HidesWithItsElement(v, c, resize); }});
    for (const Clipped& c : kClipped)
        rows.push_back({c.name, c.page, [&c](Visitor& v, const std::function<void(int)>&) { ClippedWithItsElement(v, c); }});
    for (const Comes& c : kComes) rows.push_back({c.name, c.page, [&c](Visitor& v, const std::function<void(int)>&) { c.check(v); }});
    for (const Comes& c : kElsewhere) rows.push_back({c.name, c.page, [&c](Visitor& v, const std::function<void(int)>&) { c.check(v); }});
    rows.push_back({"two menus at their elements in one header hidden and moved by its style attribute", {},
                    [](Visitor& v, const std::function<void(int)>&) { BothFollowTheirHeader(v); }, WriteTwoMenus});
    for (const Hidden& c : kHidden)
        if (c.tabs && c.page.contains(QLatin1String("showModal")) && !c.again)
            rows.push_back({"Escape in a modal dialog with the pointer on an item", c.page,
                            [](Visitor& v, const std::function<void(int)>&) { EscapeReachesTheDialog(v); }});
    return rows;
}

} // namespace

TEST(AnchoredGroupTest, StaysOnItsElementInTheQtEngine) {
    for (const Case& c : kCases)
        InTheQtEngine(c.name, [&](MenuSite& site) { WriteSite(site, c); }, [&](QtVisitor& v, Harness&) { StaysOnItsElement(v, c); });
}

TEST(AnchoredGroupTest, StaysOnItsElementInFirefox) {
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    FirefoxVisitor v(firefox);
    for (const Case& c : kCases) InFirefox(firefox, c.name, [&](MenuSite& site) { WriteSite(site, c); }, [&] { StaysOnItsElement(v, c); });
}

TEST(AnchoredGroupTest, FollowsItsElementInTheQtEngine) {
    for (const Move& c : kMoves)
        InTheQtEngine(c.name, Page(c.page), [&](QtVisitor& v, Harness&) { FollowsItsElement(v, c); });
}

TEST(AnchoredGroupTest, FollowsItsElementInFirefox) {
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    FirefoxVisitor v(firefox);
    for (const Move& c : kMoves) InFirefox(firefox, c.name, Page(c.page), [&] { FollowsItsElement(v, c); });
    InFirefox(firefox, "submenu taller than the window", WriteTallSite, [&] { ReachesTheLastItem(v); });
    // Firefox draws each frame from the scroll its page has seen.
    InFirefox(firefox, "sticky bar, fast wheel", [](MenuSite& site) { WriteSite(site, kCases[2]); }, [&] { WheelFastOverStickyBar(v); });
}

TEST(AnchoredGroupTest, ShowsOnlyWhereItsElementShowsInTheQtEngine) {
    for (const Shown& row : ShownRows())
        InTheQtEngine(row.name, row.write ? row.write : Page(row.page), [&](QtVisitor& v, Harness& browser) {
            row.check(v, [&](int width) { browser.Resize(QSize(width, 600)); });
        });
}

TEST(AnchoredGroupTest, ShowsOnlyWhereItsElementShowsInFirefox) {
    Firefox firefox;
    ORV_START_FIREFOX(firefox);
    FirefoxVisitor v(firefox);
    for (const Shown& row : ShownRows()) InFirefox(firefox, row.name, row.write ? row.write : Page(row.page), [&] { row.check(v, nullptr); });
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
