// The menu library in a browser view: how soon a large menu's main group is
// on the screen, and how long the build call takes, beside another text of
// the library (usually the one before a change) in the same interleaved
// rounds; and how long until every group's items are built; and what the
// library's own scripts take per scroll of a page whose sticky or fixed bar
// holds the 1,010-item menu's main group, or of a scrolling panel that
// holds the bar.
//   orv_bench_menu [--base=<orvcore.js to compare with>]... [--rounds=N] [--scroll-only] [--idle=S] [--states=a,b] [--reveal=S] [--firefox]
// Each --base adds one library to the rounds ("base", "base2", ...);
// --scroll-only measures the scrolls alone; --idle=S measures instead what
// the library costs a page left alone for S seconds whose bar is shown,
// shown while a class of another element is toggled twice a second (a
// clock) or 20 times (a ticker), shown beside a carousel or a chat feed
// changing every 300 ms or below a feed of 5,000 nodes added or removed a
// second (with or without a class taken off),
// hidden (display:none, as a phone-width page hides a desktop bar) or invisible (visibility:hidden)
// (--states= names those measured, or the bars scrolled, all by default); --reveal=S how long after a bar
// hidden for S seconds by a rule no event tells of shows its menu shows (a
// skeleton node before it removed, or an attribute of it: .skel~nav,
// [data-loading]~nav, visibility:hidden; or .skel~nav, display:none).
// --firefox loads the same pages in Firefox (headless, driven as the
// browser tests drive it) instead of the Qt browser view.
// The library measured is runtime/orvcore.js of this source tree. Run under
// a virtual screen (xvfb-run -a build/bench/orv_bench_menu ...): a view that
// is not painted reports no paint.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "Firefox.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// The pages of --idle: the bar shown; shown beside a clock (a class toggled
// twice a second), a ticker (20 times a second), a carousel, a chat feed
// (a message every 300 ms) or a busy feed below the bar (5,000 nodes added
// or removed a second, with or without a class taken off the last message
// each time); hidden (display:none); not drawn (visibility:hidden); a
// ticker putting a node before the bar in its own box 20 times a second,
// the oldest going (before); a bar after 2,000 boxes in the body, a
// message put before it every 300 ms (crowd).
const char* const kIdleStates[] = {"shown", "clock", "ticker", "carousel", "chat", "feed", "feedclass", "hidden", "invisible", "before", "crowd"};

// A menu of three levels: 10 main items; each opens a group of 10 items,
// each of those a group of 9 (1,010 items, 111 groups) or, for 100 items,
// 9 main items open a group of 10 (10 groups).
QByteArray menuFile(int items) {
    QByteArray s =
        "var orvMenuName='menu',orvMenuPath='.',orvImagesPath='',orvImagesColl=[],orvSepr=['0','','',''],n=null,it;\n"
        "orvCreateCSS(1,2,1,'#FFFFFF','#0055E5',n,'14px sans-serif',n,'none',0,'#000000','2px 6px 2px 6px',0);\n"
        "orvCreateCSS(0,2,1,'#FFFFFF','#7A96DF',n,'14px sans-serif',n,'none',0,'#000000','2px 6px 2px 6px',1);\n"
        "orvCreateCSS(0,1,0,n,'#FFFFFF',n,n,n,'outset',2,'#C0C0C0',0,0);\n"
        "orvCreateCSS(1,2,1,'#000000','#FFFFFF',n,'14px sans-serif',n,'none',0,'#000000','2px 6px 2px 6px',1);\n"
        "orvCreateCSS(0,2,1,'#FFFFFF','#7A96DF',n,'14px sans-serif',n,'none',0,'#000000','2px 6px 2px 6px',1);\n"
        "var s0=orvCreateMenu(0,0,0,0,1,0,0,0,0,10,10,0,1,2,0,1,0,n,n,100,0,0,10,10,0);\n";
    const auto item = [](const QByteArray& group, const QByteArray& text, int style) {
        return "it=" + group + ".addItem(" + QByteArray::number(style) + "," + QByteArray::number(style + 1) + ",n,\"" + text +
               "\",n,n,\"\",\"\",n,n,n,\"page.html\",n,0,0,2,0);\n";
    };
    const auto sub = [](const QByteArray& group) {
        return "var " + group + "=it.addSubmenu(0,0,-4,0,0,0,0,2,0,1,0,n,n,100,0,0,0);\n";
    };
    const bool large = items > 100;
    for (int a = 0; a < 10; ++a) {
        s += item("s0", "Main " + QByteArray::number(a), 0);
        if (!large && a == 0) continue;
        s += sub("s1");
        for (int b = 0; b < 10; ++b) {
            s += item("s1", "Item " + QByteArray::number(a) + "." + QByteArray::number(b), 3);
            if (!large) continue;
            s += sub("s2");
            for (int c = 0; c < 9; ++c)
                s += item("s2", "Item " + QByteArray::number(a) + "." + QByteArray::number(b) + "." + QByteArray::number(c), 3);
        }
    }
    // The build call, and the moment every group has its items.
    // The main group is on the screen once the frame after the build has been
    // painted: the task right after that frame (asked for before the build, so
    // that it comes before any work the library leaves for after the frame).
    s += "requestAnimationFrame(function(){setTimeout(function(){window.benchVisible=performance.now();},0);});\n"
         "var orvT0=performance.now();s0.pm.buildMenu();window.benchBuild=performance.now()-orvT0;\n"
         // The main group laid out, its box known: what the library's work
         // decides of the moment it shows, without the engine's frame timing.
         "orvm[0].cn[0].el.getBoundingClientRect();window.benchLaid=performance.now()-window.benchT0;\n"
         "(function f(){var c=orvm[0].cn,i;for(i=0;i<c.length;i++)if(!c[i].el||!c[i].el.firstChild){setTimeout(f,1);return;}"
         "window.benchAll=performance.now();})();\n";
    return s;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QVariant run(QWebEnginePage* page, const QString& js) {
    // The answer may come after the wait has given up: it goes where it outlives the call.
    struct Answer { QVariant value; bool done = false; };
    const auto answer = std::make_shared<Answer>();
    page->runJavaScript(js, [answer](const QVariant& v) { answer->value = v; answer->done = true; });
    if (!QTest::qWaitFor([&] { return answer->done; }, 10000)) return {};
    return answer->value;
}

struct Figures {
    std::vector<double> visible, laid, build, all;
};

std::string line(std::vector<double> v) {
    if (v.empty()) return "-";
    std::sort(v.begin(), v.end());
    char text[80];
    std::snprintf(text, sizeof text, "%7.1f (%.1f-%.1f)", v[v.size() / 2], v.front(), v.back());
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int rounds = 15;
    bool scrollOnly = false, inFirefox = false;
    int idle = 0, reveal = 0;
    QStringList states;
    QTemporaryDir dir;
    std::vector<std::pair<QString, QString>> libraries{{QStringLiteral("this"), QStringLiteral(ORV_SOURCE_DIR "/runtime/orvcore.js")}};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--base=")))
            libraries.emplace_back(libraries.size() == 1 ? QStringLiteral("base") : QStringLiteral("base%1").arg(libraries.size()), a.mid(7));
        if (a.startsWith(QLatin1String("--rounds="))) rounds = std::max(1, a.mid(9).toInt());
        if (a == QLatin1String("--scroll-only")) scrollOnly = true;
        if (a == QLatin1String("--firefox")) inFirefox = true;
        if (a.startsWith(QLatin1String("--idle="))) idle = std::max(1, a.mid(7).toInt());
        if (a.startsWith(QLatin1String("--reveal="))) reveal = std::max(1, a.mid(9).toInt());
        if (a.startsWith(QLatin1String("--states="))) states = a.mid(9).split(QLatin1Char(','));
    }
    const int sizes[] = {100, 1010};
    // Before the library: every listener, frame callback, timer and resize
    // mutation or intersection observer callback it sets up is timed (window.benchLib, ms in all)
    // and counted (window.benchWakes); the scroll driver keeps the browser's own frame callback.
    const QByteArray timing =
        "window.benchLib=0;window.benchWakes=0;window.benchRaf=requestAnimationFrame.bind(window);(function(){"
        "function t(f){return function(){var t0=performance.now();benchWakes++;try{return f.apply(this,arguments);}"
        "finally{benchLib+=performance.now()-t0;}};}"
        "var add=EventTarget.prototype.addEventListener;EventTarget.prototype.addEventListener=function(k,f,c){"
        "return add.call(this,k,typeof f=='function'&&/scroll|resize|load|transition|animation/.test(k)?t(f):f,c);};"
        "var raf=window.requestAnimationFrame;window.requestAnimationFrame=function(f){return raf.call(window,t(f));};"
        "if(window.ResizeObserver){var R=window.ResizeObserver;window.ResizeObserver=function(f){return new R(t(f));};}"
        "if(window.MutationObserver){var M=window.MutationObserver;window.MutationObserver=function(f){return new M(t(f));};}"
        "if(window.IntersectionObserver){var O=window.IntersectionObserver;window.IntersectionObserver=function(f,o){return new O(t(f),o);};}"
        "var st=window.setTimeout;window.setTimeout=function(f,n){return st.call(window,typeof f=='function'?t(f):f,n);};})();\n";
    // 300 frames, each scrolling the page (or the panel "scroller") by 7 px
    // (a sticky bar sticks after the first 18, the panel's bar is out of it
    // after 26); each frame's library time (scroll listeners and the frame
    // callbacks and observers they lead to).
    const QByteArray driver =
        "window.benchScroll=function(){var k=0,last=benchLib,s=document.getElementById('scroller')||window;window.benchPer=[];"
        "s.scrollTo(0,0);benchRaf(function f(){benchPer.push(benchLib-last);last=benchLib;if(++k<300){s.scrollBy(0,7);benchRaf(f);}"
        "else window.benchScrolled=1;});};\n";
    for (const auto& [name, file] : libraries) {
        QFile core(file);
        if (!core.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 2;
        }
        const QByteArray lib = "var orvLibNo=7;\n" + core.readAll();
        for (const int items : sizes) {
            const QString folder = dir.filePath(QStringLiteral("%1-%2").arg(name).arg(items));
            QDir().mkpath(folder);
            write(folder + QStringLiteral("/orvlib7.js"), lib);
            write(folder + QStringLiteral("/menu.js"), "window.benchT0=performance.now();\n" + menuFile(items));
            write(folder + QStringLiteral("/page.html"),
                  "<!DOCTYPE html><html><head><title>menu</title></head><body>\n"
                  "<script src=\"orvlib7.js\"></script><script src=\"menu.js\"></script>\n</body></html>\n");
        }
        // The bar 120 px down, sticky at the top or fixed there, or at the
        // same place in a panel 500 px high.
        for (const char* bar : {"sticky", "fixed", "panel"}) {
            const bool panel = bar[0] == 'p';
            const QString folder = dir.filePath(QStringLiteral("%1-%2").arg(name, QLatin1String(bar)));
            QDir().mkpath(folder);
            write(folder + QStringLiteral("/orvlib7.js"), lib);
            write(folder + QStringLiteral("/menu.js"),
                  "window.benchT0=performance.now();\n" + menuFile(1010).replace("100,0,0,10,10,0);", "100,1,0,10,10,0);") + driver);
            write(folder + QStringLiteral("/page.html"),
                  "<!DOCTYPE html><html><head><title>menu</title><script>" + timing +
                      "</script></head><body>\n" + (panel ? "<div id=\"scroller\" style=\"height:500px;overflow:auto\">" : "") +
                      "<div style=\"height:120px\"></div><nav style=\"position:" + (panel ? "static" : bar) + ";top:" +
                      (bar[0] == 's' ? "0" : "120px;left:0;right:0") +
                      ";height:60px;background:#343a40;z-index:1020\"><span id=\"orvAnchor-menu\" "
                      "style=\"display:inline-block;width:300px;height:40px\"></span></nav>\n"
                      "<script src=\"orvlib7.js\"></script><script src=\"menu.js\"></script>\n<div style=\"height:6000px\"></div>" +
                      (panel ? "</div>" : "") + "</body></html>\n");
        }
        // A folder with the library and the 1,010-item menu placed at the element.
        const auto elementSite = [&](const QString& relative) {
            const QString folder = dir.filePath(relative);
            QDir().mkpath(folder);
            write(folder + QStringLiteral("/orvlib7.js"), lib);
            write(folder + QStringLiteral("/menu.js"),
                  "window.benchT0=performance.now();\n" + menuFile(1010).replace("100,0,0,10,10,0);", "100,1,0,10,10,0);"));
            return folder;
        };
        // The bar fixed at the top, shown or hidden, for the page left alone.
        for (const char* state : kIdleStates) {
            const QString folder = elementSite(QStringLiteral("%1-idle-%2").arg(name, QLatin1String(state)));
            const QByteArray s(state);
            QByteArray after;
            if (s == "clock" || s == "ticker")
                after = "<i id=\"clock\"></i><script>setInterval(function(){document.getElementById('clock').classList.toggle('tick');}," +
                        QByteArray(s == "clock" ? "500" : "50") + ");</script>";
            // 50 times a second 50 messages come and the 50 oldest go.
            if (s == "feed" || s == "feedclass")
                after = "<style>.new{font-weight:bold}</style><div id=\"feed\" style=\"height:200px;overflow:auto\"></div>"
                        "<script>var n=0;setInterval(function(){var f=document.getElementById('feed'),i,p;for(i=0;i<50;i++){" + QByteArray(s == "feedclass" ? "if(f.lastChild)f.lastChild.className='';" : "") +
                        "p=document.createElement('p');p.className='new';p.textContent='message '+n++;f.appendChild(p);}"
                        "while(f.children.length>200)f.firstChild.remove();},20);</script>";
            // A carousel sliding its track and moving its slides' class, a spinner turning for ever.
            if (s == "carousel")
                after = "<style>@keyframes spin{to{transform:rotate(360deg)}}.spin{width:20px;height:20px;background:#888;animation:spin 1s linear infinite}"
                        ".track{display:flex;transition:transform .25s}.slide{flex:none;width:300px;height:100px}.slide.on{outline:2px solid red}</style>"
                        "<div class=\"spin\"></div><div style=\"width:300px;overflow:hidden\"><div class=\"track\" id=\"track\">"
                        "<div class=\"slide on\">1</div><div class=\"slide\">2</div><div class=\"slide\">3</div></div></div>"
                        "<script>var k=0;setInterval(function(){var t=document.getElementById('track');k=(k+1)%3;t.style.transform='translateX('+-300*k+'px)';"
                        "[].forEach.call(t.children,function(c,i){c.classList.toggle('on',i==k);});},300);</script>";
            // A chat feed in a scrolling box: a message comes, the one before loses its class, the box scrolls to the end.
            if (s == "chat")
                after = "<style>.new{font-weight:bold}</style><div id=\"feed\" style=\"height:200px;overflow:auto\"></div>"
                        "<script>setInterval(function(){var f=document.getElementById('feed'),p=document.createElement('p'),o=f.lastChild;"
                        "if(o)o.className='';p.className='new';p.textContent='message '+Date.now();f.appendChild(p);"
                        "if(f.children.length>30)f.firstChild.remove();f.scrollTop=f.scrollHeight;},300);</script>";
            // Nodes put before the bar in its box: a ticker, or messages after 2,000 boxes.
            QByteArray before;
            if (s == "before" || s == "crowd") {
                if (s == "crowd")
                    for (int i = 0; i < 2000; ++i) before += "<p>box " + QByteArray::number(i) + "</p>";
                before += "<script>setInterval(function(){var b=document.body,p=document.createElement('p');p.className='msg';p.textContent=Date.now();"
                          "b.insertBefore(p,document.querySelector('nav'));var o=b.querySelectorAll('.msg');if(o.length>30)o[0].remove();}," +
                          QByteArray(s == "crowd" ? "300" : "50") + ");</script>";
            }
            write(folder + QStringLiteral("/page.html"),
                  "<!DOCTYPE html><html><head><title>menu</title><script>" + timing +
                      "</script></head><body>\n" + before + "<nav style=\"position:fixed;top:0;left:0;right:0;height:60px;background:#343a40;z-index:1020" +
                      (s == "hidden" ? ";display:none" : s == "invisible" ? ";visibility:hidden" : "") +
                      "\"><span id=\"orvAnchor-menu\" style=\"display:inline-block;width:300px;height:40px\"></span></nav>\n"
                      "<script src=\"orvlib7.js\"></script><script src=\"menu.js\"></script>\n<div style=\"height:3000px\"></div>" +
                      after + "</body></html>\n");
        }
        // The bar fixed at the top, hidden while the header holds a skeleton
        // (a node, or one with an attribute) that goes `reveal` seconds after
        // the load: benchReveal is the time from then to the frame in which
        // the main group shows.
        for (const char* kind : {"node", "attribute", "none"}) {
            const bool node = kind[0] != 'a';
            const QString folder = elementSite(QStringLiteral("%1-reveal-%2").arg(name, QLatin1String(kind)));
            write(folder + QStringLiteral("/page.html"),
                  "<!DOCTYPE html><html><head><title>menu</title><script>" + timing + "</script><style>" +
                      (kind[1] == 'o' ? ".skel~nav{display:none}" : node ? ".skel~nav{visibility:hidden}" : "[data-loading]~nav{visibility:hidden}") +
                      "</style></head><body>\n<div class=\"hd\"><i id=\"skel\" class=\"skel\" data-loading=\"1\"></i>"
                      "<nav style=\"position:fixed;top:0;left:0;right:0;height:60px;background:#343a40;z-index:1020\">"
                      "<span id=\"orvAnchor-menu\" style=\"display:inline-block;width:300px;height:40px\"></span></nav></div>\n"
                      "<script src=\"orvlib7.js\"></script><script src=\"menu.js\"></script>\n<div style=\"height:3000px\"></div>"
                      "<script>addEventListener('load',function(){setTimeout(function(){var t0=performance.now(),s=document.getElementById('skel');" +
                      (node ? "s.remove();" : "s.removeAttribute('data-loading');") +
                      "benchRaf(function f(){if(getComputedStyle(orvm[0].cn[0].el).visibility=='visible')window.benchReveal=performance.now()-t0;"
                      "else benchRaf(f);});}," +
                      QByteArray::number(std::max(1, reveal) * 1000) + ");});</script></body></html>\n");
        }
    }

    QWebEngineView view;
    BrowserTest::Firefox firefox;
    if (inFirefox) {
        QString why;
        if (!firefox.Start(&why)) {
            std::fprintf(stderr, "Firefox: %s\n", qPrintable(why));
            return 2;
        }
    } else {
        view.resize(1024, 768);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) return 2;
    }
    // Loads a page of the folder and waits for its load to finish.
    const auto load = [&](const QString& page) {
        if (inFirefox) {
            if (!firefox.Load(QUrl::fromLocalFile(dir.filePath(page)))) std::fprintf(stderr, "load failed\n");
            return;
        }
        bool loaded = false;
        const auto c = QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
        view.load(QUrl::fromLocalFile(dir.filePath(page)));
        if (!QTest::qWaitFor([&] { return loaded; }, 20000)) std::fprintf(stderr, "load timed out\n");
        QObject::disconnect(c);
    };
    // The value of an expression in the page.
    const auto eval = [&](const QString& js) -> QVariant {
        if (!inFirefox) return run(view.page(), js);
        const QString json = firefox.Json(js);
        if (json.isEmpty()) return {};
        return QJsonDocument::fromJson(("[" + json + "]").toUtf8()).array().at(0).toVariant();
    };
    if (reveal) {
        // Each library and kind once a round, in a shuffled order.
        std::map<std::pair<QString, QString>, std::vector<double>> late;
        std::mt19937 random(7);
        for (int round = 0; round < rounds; ++round) {
            std::vector<std::pair<QString, QString>> order;
            for (const auto& lib : libraries)
                for (const char* kind : {"node", "attribute", "none"}) order.emplace_back(lib.first, QLatin1String(kind));
            std::shuffle(order.begin(), order.end(), random);
            for (const auto& r : order) {
                load(QStringLiteral("%1-reveal-%2/page.html").arg(r.first, r.second));
                QVariant v;
                (void)QTest::qWaitFor([&] { v = eval(QStringLiteral("window.benchReveal")); return v.isValid() && !v.isNull(); },
                                      reveal * 1000 + 30000);
                if (v.isValid() && !v.isNull()) late[r].push_back(v.toDouble());
            }
        }
        std::printf("a bar hidden for %d s by a rule no event tells of (.skel~nav, the skeleton node removed; or\n"
                    "[data-loading]~nav, the attribute removed; visibility:hidden; or none: .skel~nav{display:none}), then shown: ms from the change to the frame that shows\n"
                    "the main group, median (min-max) of %d interleaved rounds\n",
                    reveal, rounds);
        for (const char* kind : {"node", "attribute", "none"})
            for (const auto& lib : libraries)
                std::printf("%-9s %-5s %s\n", kind, qPrintable(lib.first), line(late[{lib.first, QLatin1String(kind)}]).c_str());
        return 0;
    }
    if (idle) {
        // Each library and state once a round, in a shuffled order: the
        // library's time and wake-ups per second of a page left alone for
        // `idle` seconds, from two seconds after every group was built.
        std::map<std::pair<QString, QString>, std::vector<std::pair<double, double>>> cost;
        std::mt19937 random(7);
        for (int round = 0; round < rounds; ++round) {
            std::vector<std::pair<QString, QString>> order;
            for (const auto& lib : libraries)
                for (const char* state : kIdleStates)
                    if (states.isEmpty() || states.contains(QLatin1String(state))) order.emplace_back(lib.first, QLatin1String(state));
            std::shuffle(order.begin(), order.end(), random);
            for (const auto& r : order) {
                load(QStringLiteral("%1-idle-%2/page.html").arg(r.first, r.second));
                (void)QTest::qWaitFor([&] { return eval(QStringLiteral("!!window.benchAll")).toBool(); }, 10000);
                QTest::qWait(2000);
                const QString read = QStringLiteral("[benchLib,benchWakes]");
                const QVariantList a = eval(read).toList();
                QTest::qWait(idle * 1000);
                const QVariantList b = eval(read).toList();
                if (a.size() != 2 || b.size() != 2) continue;
                cost[r].emplace_back((b[0].toDouble() - a[0].toDouble()) / idle, (b[1].toDouble() - a[1].toDouble()) / idle);
            }
        }
        std::printf("a page left alone for %d s, main group of 1,010 items at a fixed bar shown, shown with a class toggled\n"
                    "elsewhere twice a second (clock) or 20 times (ticker), beside a carousel or a chat feed (every 300 ms), below a feed of 5,000 nodes\n"
                    "added or removed a second (feed; feedclass: a class taken off too), hidden (display:none) or invisible (visibility:hidden),\n"
                    "after a ticker putting a node before it in its box 20 times a second (before) or after 2,000 boxes and a message every 300 ms (crowd):\n"
                    "the library's time (ms a second) and wake-ups (timers, frame callbacks, observer callbacks a second),\n"
                    "median (min-max) of %d interleaved rounds\n",
                    idle, rounds);
        for (const char* state : kIdleStates)
            for (const auto& lib : libraries) {
                std::vector<std::pair<double, double>> v = cost[{lib.first, QLatin1String(state)}];
                std::vector<double> ms, wakes;
                for (const auto& [m, k] : v) {
                    ms.push_back(m);
                    wakes.push_back(k);
                }
                std::sort(ms.begin(), ms.end());
                std::sort(wakes.begin(), wakes.end());
                if (ms.empty()) continue;
                std::printf("%-9s %-5s %.3f ms/s (%.3f-%.3f), %.2f wake-ups/s (%.2f-%.2f)\n", state, qPrintable(lib.first), ms[ms.size() / 2],
                            ms.front(), ms.back(), wakes[wakes.size() / 2], wakes.front(), wakes.back());
            }
        return 0;
    }
    std::vector<std::pair<QString, int>> runs;
    for (const auto& lib : libraries)
        for (const int items : sizes) runs.emplace_back(lib.first, items);
    std::map<std::pair<QString, int>, Figures> figures;
    std::mt19937 random(7);
    // One unmeasured load of each first: the engine's own first-time costs.
    for (int round = scrollOnly ? rounds : -1; round < rounds; ++round) {
        std::shuffle(runs.begin(), runs.end(), random);
        for (const auto& r : runs) {
            load(QStringLiteral("%1-%2/page.html").arg(r.first).arg(r.second));
            const QString read = QStringLiteral(
                "window.benchVisible&&window.benchAll?[window.benchVisible,window.benchBuild,window.benchAll,window.benchLaid]:null");
            QVariantList v;
            (void)QTest::qWaitFor([&] { v = eval(read).toList(); return v.size() == 4; }, 10000);
            if (v.size() != 4) {
                std::fprintf(stderr, "no figures for %s %d\n", qPrintable(r.first), r.second);
                continue;
            }
            if (round < 0) continue;
            Figures& f = figures[r];
            f.visible.push_back(v[0].toDouble());
            f.build.push_back(v[1].toDouble());
            f.all.push_back(v[2].toDouble());
            f.laid.push_back(v[3].toDouble());
        }
    }
    // The scrolls, in rounds of their own (each library and bar once a round, in a shuffled order).
    const char* const bars[] = {"sticky", "fixed", "panel"};
    std::map<std::pair<QString, QString>, std::vector<double>> perScroll, early, late;
    for (int round = -1; round < rounds; ++round) {
        std::vector<std::pair<QString, QString>> order;
        for (const auto& lib : libraries)
            for (const char* bar : bars)
                if (states.isEmpty() || states.contains(QLatin1String(bar))) order.emplace_back(lib.first, QLatin1String(bar));
        std::shuffle(order.begin(), order.end(), random);
        for (const auto& r : order) {
            load(QStringLiteral("%1-%2/page.html").arg(r.first, r.second));
            (void)QTest::qWaitFor([&] { return eval(QStringLiteral("!!window.benchAll")).toBool(); }, 10000);
            eval(QStringLiteral("benchScroll()"));
            (void)QTest::qWaitFor([&] { return eval(QStringLiteral("!!window.benchScrolled")).toBool(); }, 20000);
            const QVariantList per = eval(QStringLiteral("benchPer")).toList();
            if (round < 0) continue;
            // The first frame has no scroll before it.
            for (int i = 1; i < per.size(); ++i) {
                perScroll[r].push_back(per[i].toDouble());
                (i <= 30 ? early : late)[r].push_back(per[i].toDouble());
            }
        }
    }
    if (!scrollOnly) {
        std::printf("medians in ms (min-max) over %d interleaved rounds, from the start of the page's load (the main\n"
                    "group laid out: from the start of the menu file's script, which this engine runs about 1.5 s after the load's\n"
                    "start whatever the library does, as it loads a page's script files slowly)\n",
                    rounds);
        std::printf("%-5s %6s %24s %24s %24s %24s\n", "lib", "items", "laid out, menu file's", "main group painted", "build call",
                    "every group built");
        for (const auto& lib : libraries)
            for (const int items : sizes) {
                const Figures& f = figures[{lib.first, items}];
                std::printf("%-5s %6d %24s %24s %24s %24s\n", qPrintable(lib.first), items, line(f.laid).c_str(),
                            line(f.visible).c_str(), line(f.build).c_str(), line(f.all).c_str());
            }
    }
    std::printf("\nthe library's scripts per scroll of 7 px, main group of 1,010 items in a bar 120 px down, sticky at the\n"
                "top, fixed there, or in a scrolling panel (ms, median (min-max) of 299 frames a round; the mean, as the engine's clock counts in\n"
                "tenths of a millisecond)\n");
    for (const char* bar : bars)
        for (const auto& lib : libraries) {
            std::vector<double> v = perScroll[{lib.first, QLatin1String(bar)}];
            std::sort(v.begin(), v.end());
            char text[200] = "-";
            const auto mean = [](const std::vector<double>& x) { return x.empty() ? 0.0 : std::accumulate(x.begin(), x.end(), 0.0) / double(x.size()); };
            if (!v.empty())
                std::snprintf(text, sizeof text, "%.3f (%.3f-%.3f), 90th percentile %.3f, mean %.3f (frames 1-30 %.3f, after %.3f)", v[v.size() / 2],
                              v.front(), v.back(), v[v.size() * 9 / 10], mean(v), mean(early[{lib.first, QLatin1String(bar)}]),
                              mean(late[{lib.first, QLatin1String(bar)}]));
            std::printf("%-6s %-5s %s\n", bar, qPrintable(lib.first), text);
        }
    return 0;
}
