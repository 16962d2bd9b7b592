// The menu on pages that style it without meaning to: rules for plain
// element names, a right-to-left page, a root zoomed with CSS, and menu
// names that are no single word.
#include "DevTools.h"
#include "MenuTest.h"
#include "TestSupport.h"
#include "Visitor.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace BrowserTest;

namespace {

// Every element of the main group and of Products' group: its group's
// place, its box relative to its group, its text properties and its look.
const QString kShape = QStringLiteral(
    "(function(m){var o=[];[0,1].forEach(function(i){var "
    "g=m.cn[i].el,b=g.getBoundingClientRect(),"
    "a=[g].concat(Array.prototype.slice.call(g.querySelectorAll('*')));o."
    "push(i+' at '+(b.left+pageXOffset)+' '+(b.top+pageYOffset));"
    "a.forEach(function(e){"
    "var "
    "r=e.getBoundingClientRect(),s=getComputedStyle(e);o.push([i,e.tagName,"
    "r.left-b.left,r.top-b.top,r.width,r.height,"
    "s.fontSize,s.lineHeight,s.fontStyle,s.fontWeight,s.fontFamily,s."
    "letterSpacing,s.wordSpacing,s.textTransform,s.textIndent,"
    "s.color,s.backgroundColor,s.backgroundImage,s.borderTopWidth,s."
    "borderTopStyle,s.opacity,s.textDecorationLine,s.boxShadow].join(' "
    "'));});});"
    "return o;})(orvm[0])");

const char *const kRules[] = {
    "span{font-size:1.25em;letter-spacing:2px;text-transform:uppercase;"
    "vertical-align:super;font-family:serif}"
    "div{line-height:2;font-size:1.1em;word-spacing:6px;text-indent:12px;"
    "font-style:italic}"
    "a{font-weight:bold;text-transform:capitalize;letter-spacing:1px}",
    "a{min-height:44px}",
    "a{display:block;height:40px}",
    "a{margin:4px}",
    "div{width:100%}",
    "div{max-width:60px}",
    "span{color:red}",
    "div{background:red}",
    "a{padding:10px;border:3px solid green;min-width:300px}",
    "div{display:inline;position:relative;top:7px;float:right;margin:5px}",
    "span{display:block;margin:3px;padding:4px;background:yellow;text-"
    "decoration:line-through}",
    "div{box-sizing:border-box;padding:6px;border:4px dashed "
    "blue;height:50px}",
    "a,div,span{opacity:.5;transform:translateX(9px);box-shadow:0 0 5px "
    "red;flex:1 1 300px}",
    "div{direction:rtl;text-align:right;white-space:nowrap;line-height:3}",
    "div{gap:12px}",
    "a,div,span{translate:9px 4px}",
    "a,div,span{scale:1.2;rotate:3deg}",
    "div{zoom:1.25}",
};

QString RuledPage(const char *rule) {
  return QStringLiteral("<style>%1</style><div><span>Page text</span> <a "
                        "href='#'>link</a></div>")
      .arg(QLatin1String(rule));
}

} // namespace

class HostPageTest : public MenuTest {
protected:
  // The shape (kShape) with Products' group opened by the pointer.
  QVariant Shape() {
    EXPECT_TRUE(WaitShown(0));
    EXPECT_TRUE(HoverOn(ItemEl(0, 2)));
    EXPECT_TRUE(WaitShown(1));
    return Js(kShape);
  }
};

// Page rules for plain element names leave every element of the menu as it
// is on a plain page: its text, its box and its look.
TEST_F(HostPageTest, PageRulesForElementNamesLeaveTheMenuAlone) {
  for (const char *fixture : {"linked.js", "sample.js"}) {
    SCOPED_TRACE(fixture);
    const QString body = MenuSite::Body(QLatin1String(fixture));
    browser = std::make_unique<Harness>();
    Open(body, QString(), {}, true);
    const QStringList plain = Shape().toStringList();
    ASSERT_FALSE(plain.isEmpty());
    for (const char *rule : kRules) {
      SCOPED_TRACE(rule);
      browser = std::make_unique<Harness>();
      Open(body, RuledPage(rule), {}, true);
      const QStringList ruled = Shape().toStringList();
      ASSERT_EQ(ruled.size(), plain.size());
      for (int i = 0; i < plain.size(); ++i)
        EXPECT_EQ(ruled[i], plain[i]) << i;
    }
  }
}

// The same in Firefox, which has properties the Qt engine has not (the
// single translate, scale and rotate).
TEST_F(HostPageTest, PageRulesForElementNamesLeaveTheMenuAloneInFirefox) {
  Firefox firefox;
  ORV_START_FIREFOX(firefox);
  FirefoxVisitor visitor(firefox);
  Visitor &v = visitor;
  const auto shape = [&](const QString &body, const char *rule) {
    site.Write(QStringLiteral("menu.js"),
               MenuSite::ComposeMenu(QStringLiteral("menu"), body));
    site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"),
                   rule ? RuledPage(rule) : QString(), true);
    QStringList out;
    EXPECT_TRUE(firefox.Load(
        QUrl::fromLocalFile(site.Path(QStringLiteral("index.html")))));
    EXPECT_TRUE(v.WaitFor(QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&"
                                         "document.readyState=='complete'")));
    EXPECT_TRUE(v.WaitFor(Shown(0)));
    v.MoveTo(v.Center(ItemEl(0, 2)));
    EXPECT_TRUE(v.WaitFor(Shown(1)));
    for (const QJsonValue &e :
         QJsonDocument::fromJson(v.Json(kShape).toUtf8()).array())
      out << e.toString();
    return out;
  };
  for (const char *fixture : {"linked.js", "sample.js"}) {
    SCOPED_TRACE(fixture);
    const QString body = MenuSite::Body(QLatin1String(fixture));
    const QStringList plain = shape(body, nullptr);
    ASSERT_FALSE(plain.isEmpty());
    for (const char *rule : kRules) {
      SCOPED_TRACE(rule);
      const QStringList ruled = shape(body, rule);
      ASSERT_EQ(ruled.size(), plain.size());
      for (int i = 0; i < plain.size(); ++i)
        EXPECT_EQ(ruled[i], plain[i]) << i;
    }
  }
}

// A menu compiled left to right shows its main items in the same order on a
// right-to-left page; one compiled right to left keeps its own order too.
TEST_F(HostPageTest, TheMenuKeepsTheDirectionItWasCompiledWith) {
  struct Case {
    const char *name;
    bool rtlPage;
    QStringList header;
    bool reversed;
  };
  for (const Case &c :
       {Case{"left to right on a right-to-left page", true, {}, false},
        Case{"left to right", false, {}, false},
        Case{"right to left on a left-to-right page",
             false,
             {QStringLiteral("orvRTLSupport=1;")},
             true},
        Case{"right to left",
             true,
             {QStringLiteral("orvRTLSupport=1;")},
             true}}) {
    SCOPED_TRACE(c.name);
    browser = std::make_unique<Harness>();
    // linked.js with a horizontal main group.
    Open(SetArgs(MenuSite::Body(QStringLiteral("linked.js")),
                 QStringLiteral("var s0=orvCreateMenu("), {{13, "1"}}),
         c.rtlPage ? QStringLiteral(
                         "<script>document.documentElement.dir='rtl'</script>")
                   : QString(),
         c.header, true);
    ASSERT_TRUE(WaitShown(0));
    const double home = Rect(ItemEl(0, 0))[0], about = Rect(ItemEl(0, 1))[0],
                 products = Rect(ItemEl(0, 2))[0];
    if (c.reversed) {
      EXPECT_GT(home, about);
      EXPECT_GT(about, products);
    } else {
      EXPECT_LT(home, about);
      EXPECT_LT(about, products);
    }
  }
}

// Menu names are file names: spaces and other characters give group ids
// that are single tokens, different for different names, and the item's
// aria-controls names its own group.
TEST_F(HostPageTest, GroupIdsAreSingleTokensForAnyMenuName) {
  QSet<QString> ids;
  const QStringList names{QStringLiteral("menu"), QStringLiteral("my menu"),
                          QStringLiteral("my_menu"), QStringLiteral("my  menu"),
                          QStringLiteral("menu-2 (copy)")};
  for (const QString &name : names) {
    SCOPED_TRACE(name.toStdString());
    browser = std::make_unique<Harness>();
    site.Write(QStringLiteral("menu.js"),
               MenuSite::ComposeMenu(
                   name, MenuSite::Body(QStringLiteral("linked.js"))));
    ASSERT_TRUE(browser->Load(site.WritePage(QStringLiteral("index.html"),
                                             QStringLiteral("menu.js"))));
    ASSERT_TRUE(WaitFor(
        QStringLiteral("window.orvm&&orvm[0]&&orvm[0].built&&orvm[0].name==%1")
            .arg(QStringLiteral("'") + name + QStringLiteral("'"))));
    const QString id = Js(GroupEl(1) + QStringLiteral(".id")).toString();
    EXPECT_FALSE(id.contains(QLatin1Char(' '))) << id.toStdString();
    EXPECT_FALSE(ids.contains(id)) << id.toStdString();
    ids << id << Js(GroupEl(0) + QStringLiteral(".id")).toString();
    EXPECT_EQ(
        Js(ItemEl(0, 2) + QStringLiteral(".getAttribute('aria-controls')"))
            .toString(),
        id);
    EXPECT_TRUE(
        Js(QStringLiteral(
               "document.getElementById(%1.getAttribute('aria-controls'))===%2")
               .arg(ItemEl(0, 2), GroupEl(1)))
            .toBool());
  }
}

// A page whose root is zoomed with CSS (html{zoom:2}): the groups open
// beside their items, also once the page has scrolled, the main group put at
// the window's top-right corner stays in the window, and the pointer goes
// from an item into its group.
TEST_F(HostPageTest, ACssZoomedRootKeepsTheGroupsBesideTheirItems) {
  struct Case {
    const char *name;
    const char *corner;
    int scroll;
  };
  for (const Case &c :
       {Case{"top left", "0", 0}, Case{"top left, scrolled", "0", 150},
        Case{"top right, scrolled", "1", 150}}) {
    SCOPED_TRACE(c.name);
    browser = std::make_unique<Harness>();
    // linked.js drifting with the scroll, at the corner.
    Open(SetArgs(MenuSite::Body(QStringLiteral("linked.js")),
                 QStringLiteral("var s0=orvCreateMenu("),
                 {{8, "1"}, {9, QLatin1String(c.corner)}}),
         QStringLiteral(
             "<style>html{zoom:2}</style><div style='height:3000px'></div>"),
         {}, true);
    ASSERT_TRUE(WaitShown(0));
    Js(QStringLiteral("scrollTo(0,%1)").arg(c.scroll));
    // Boxes in the window's pixels: engines without the standard CSS zoom give
    // them in the page's.
    const double k =
        Js(QStringLiteral("'currentCSSZoom' in document.body?1:2")).toDouble();
    const auto view = [&](const QString &e) {
      QList<double> r;
      for (const QVariant &v :
           Js(QStringLiteral("(function(r){return "
                             "[r.left,r.top,r.right,r.bottom];})(%1."
                             "getBoundingClientRect())")
                  .arg(e))
               .toList())
        r << v.toDouble() * k;
      return r.size() == 4 ? r : QList<double>{0, 0, 0, 0};
    };
    ASSERT_TRUE(WaitFor(
        QStringLiteral("Math.abs(%1.getBoundingClientRect().top*%2-20)<1")
            .arg(GroupEl(0))
            .arg(k)))
        << "the main group keeps its place in the window";
    const auto main = view(GroupEl(0));
    EXPECT_GE(main[0], 0);
    EXPECT_LE(
        main[2],
        Js(QStringLiteral("document.documentElement.clientWidth")).toDouble() +
            0.5)
        << "in the window";

    const auto products = view(ItemEl(0, 2));
    browser->MouseMove(QPoint(400, 500));
    browser->MouseMoveSteps(QPoint(400, 500),
                            QPoint(int((products[0] + products[2]) / 2),
                                   int((products[1] + products[3]) / 2)),
                            4);
    ASSERT_TRUE(WaitShown(1));
    const auto group = view(GroupEl(1));
    EXPECT_NEAR(group[1], products[1], 1.5) << "level with its item";
    EXPECT_TRUE(std::abs(group[0] - (main[2] - 8)) < 1.5 ||
                std::abs(group[2] - (main[0] + 8)) < 1.5)
        << "beside the main group: " << group[0] << ".." << group[2] << " main "
        << main[0] << ".." << main[2];
    // Across the overlap into the group's first item: the group stays open.
    const auto tools = view(ItemEl(1, 0));
    browser->MouseMoveSteps(
        QPoint(int((products[0] + products[2]) / 2),
               int((products[1] + products[3]) / 2)),
        QPoint(int((tools[0] + tools[2]) / 2), int((tools[1] + tools[3]) / 2)),
        4);
    EXPECT_TRUE(WaitFor(Group(1) + QStringLiteral(".all()[0].hov==1")));
    browser->PageTime(500);
    EXPECT_TRUE(IsShown(1));
  }
}

// Without page rules the menu's boxes are those the previous library
// (tests/fixtures/menus/orvcore-previous.js, before every box property
// became the menu's own) gave: each group opened at once in turn, its box and
// every element's in it, with a header, an image-only item, images beside
// and above the text, arrows and edge images.
TEST_F(HostPageTest, WithoutPageRulesTheBoxesAreThePreviousLibrarys) {
  const auto ReadFile = [](const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  site.WriteImage(QStringLiteral("orvdata/ico.png"), 16, 16, 0xff0000);
  site.WriteImage(QStringLiteral("orvdata/arrow.png"), 8, 8, 0x00ff00);
  site.WriteImage(QStringLiteral("orvdata/lft.png"), 6, 20, 0x0000ff);
  site.WriteImage(QStringLiteral("orvdata/rgt.png"), 6, 20, 0x0000ff);
  QByteArray current =
      ReadFile(QStringLiteral(ORV_SOURCE_DIR "/runtime/orvcore.js"));
  QByteArray previous = ReadFile(
      TestSupport::FixturePath(QStringLiteral("menus/orvcore-previous.js")));
  // The part before the preview-only section, which an export leaves out.
  const QByteArray marker = "var AA='A1';";
  ASSERT_GT(current.indexOf(marker), 0);
  ASSERT_GT(previous.indexOf(marker), 0);
  current.truncate(current.indexOf(marker));
  previous.truncate(previous.indexOf(marker));
  // The library files hold the core without its comment and blank lines,
  // and without indentation.
  QByteArray packed;
  for (const QByteArray &line : current.split('\n')) {
    const QByteArray bare = line.trimmed();
    if (!bare.isEmpty() && !bare.startsWith("//")) {
      qsizetype from = 0;
      while (line[from] == ' ' || line[from] == '\t')
        ++from;
      packed += line.mid(from) + '\n';
    }
  }
  current = packed;
  // A group without (images.js) and with a fixed width narrower than its
  // header's text (its main group 90 px wide).
  const QString body = MenuSite::Body(QStringLiteral("images.js"));
  const QString narrow =
      SetArgs(QString(body).replace(QStringLiteral("\"  Images  \""),
                                    QStringLiteral("\"Main Menu Group\"")),
              QStringLiteral("var s0=orvCreateMenu("), {{25, "90"}});
  for (const QString &menu : {body, narrow}) {
    for (const bool standards : {false, true}) {
      SCOPED_TRACE(standards ? "standards mode" : "quirks mode");
      QStringList shapes[2];
      for (int lib = 0; lib < 2; ++lib) {
        if (lib == 0) {
          ASSERT_TRUE(site.ExportLibrary());
        } else {
          // The library files as the previous library's export wrote them.
          const QDir folder(site.Path(QStringLiteral("orvdata")));
          int replaced = 0;
          for (const QString &name :
               folder.entryList({QStringLiteral("orvlib*.js")})) {
            QByteArray text = ReadFile(folder.filePath(name));
            if (!text.contains(current))
              continue;
            site.Write(QStringLiteral("orvdata/") + name,
                       text.replace(current, previous));
            ++replaced;
          }
          ASSERT_GT(replaced, 0);
        }
        browser = std::make_unique<Harness>();
        Open(menu, QString(), {}, standards);
        ASSERT_TRUE(WaitFor(QStringLiteral(
            "Array.prototype.every.call(document.images,function(i){return "
            "i.complete&&i.naturalWidth>0;})")))
            << "an image did not load";
        const int groups = Js(QStringLiteral("orvm[0].cn.length")).toInt();
        ASSERT_GE(groups, 2);
        for (int i = 0; i < groups; ++i) {
          Js(Group(i) + QStringLiteral(".show(1)"));
          ASSERT_TRUE(WaitShown(i));
          shapes[lib]
              << Js(QStringLiteral(
                        "(function(g){var "
                        "b=g.getBoundingClientRect(),o=['group %1 "
                        "'+[b.left,b.top,b.width,b.height].join(' ')];"
                        "Array.prototype.forEach.call(g.querySelectorAll('*'),"
                        "function(e){var r=e.getBoundingClientRect();"
                        "o.push([e.tagName,e.textContent,r.left-b.left,r.top-b."
                        "top,r.width,r.height].join(' '));});return o;})(%2)")
                        .arg(i)
                        .arg(GroupEl(i)))
                     .toStringList();
        }
      }
      ASSERT_EQ(shapes[0].size(), shapes[1].size());
      for (int i = 0; i < shapes[0].size(); ++i)
        EXPECT_EQ(shapes[0][i], shapes[1][i]) << i;
    }
  }
}
