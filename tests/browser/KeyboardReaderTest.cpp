// The menu for keyboard and screen-reader users: Escape closes what the
// keyboard opened one group at a time, what the pointer opened all at once;
// readers are told of the open groups only and of the group each item opens;
// focus keeps opening groups after the page lost its focus and got it back.
#include "DevTools.h"
#include "MenuTest.h"
#include "Waits.h"

#include <QJsonArray>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QWebEngineView>
#include <functional>

using namespace BrowserTest;

namespace {

// Home, About, Products; Products opens Tools (opening Hammers, which opens
// Claw and Sledge; then Saws) and Parts.
constexpr int kHome = 0, kProducts = 2;
// The library's close delay after the pointer leaves (CLOSE in runtime/orvcore.js).
constexpr double kCloseDelayMs = 300;

} // namespace

class KeyboardReaderTest : public MenuTest {
protected:
    // linked.js with Tools opening Hammers (opening Claw and Sledge) and Saws.
    void OpenLevels() {
        const QString tools = QStringLiteral("\"  Tools  \"");
        QString body = MenuSite::Body(QStringLiteral("linked.js"));
        const qsizetype at = body.indexOf(QLatin1Char('\n'), body.indexOf(tools)) + 1;
        ASSERT_GT(at, 0);
        body.insert(at, QStringLiteral(
            "var s2=it.addSubmenu(0,0,-4,0,0,0,0,2,0,1,0,n,n,100,0,2,0);\n"
            "it=s2.addItem(3,4,4,\"  Hammers  \",n,n,\"\",\"\",n,n,n,n,n,0,0,2,0);\n"
            "var s3=it.addSubmenu(0,0,-4,0,0,0,0,2,0,1,0,n,n,100,0,3,0);\n"
            "it=s3.addItem(3,4,4,\"  Claw  \",n,n,\"\",\"\",n,n,n,\"claw.html\",n,0,0,2,0);\n"
            "it=s3.addItem(3,4,4,\"  Sledge  \",n,n,\"\",\"\",n,n,n,\"sledge.html\",n,0,0,2,0);\n"
            "it=s2.addItem(3,4,4,\"  Saws  \",n,n,\"\",\"\",n,n,n,\"saws.html\",n,0,0,2,0);\n"));
        Open(body, QStringLiteral("<p style='margin-top:400px'><input id='after'></p>"), {}, true);
        ASSERT_TRUE(WaitShown(0));
    }
    // The pointer opens Products, Tools and Hammers.
    void PointToClaw() {
        browser->MouseMove(QPoint(600, 300));
        ASSERT_TRUE(HoverOn(ItemEl(0, kProducts)));
        ASSERT_TRUE(WaitShown(1));
        ASSERT_TRUE(HoverOn(ItemEl(1, 0)));
        ASSERT_TRUE(WaitShown(2));
        ASSERT_TRUE(HoverOn(ItemEl(2, 0)));
        ASSERT_TRUE(WaitShown(3));
    }
    bool WaitFocused(const QString& element) { return WaitFor(QStringLiteral("document.activeElement===") + element); }
    // Into the page, then Tab until the element has the focus; each Tab is
    // taken in by the page (it counts the keys let go) before the next.
    bool TabTo(const QString& element) {
        Js(QStringLiteral("if(!window.orvKeyUps){window.orvKeyUps=0;addEventListener('keyup',function(){orvKeyUps++;},true);}"));
        for (int i = 0; i < 8; ++i) {
            const int taken = Js(QStringLiteral("orvKeyUps")).toInt();
            browser->Key(Qt::Key_Tab);
            if (!WaitFor(QStringLiteral("orvKeyUps>%1").arg(taken))) return false;
            if (Js(QStringLiteral("document.activeElement===") + element).toBool()) return true;
        }
        return false;
    }
};

TEST_F(KeyboardReaderTest, EscapeClosesTheInnermostGroupAndFocusesItsItem) {
    OpenLevels();
    browser->Click(QPoint(600, 300));
    // Products, Tools, Hammers and Claw: three groups opened by focus.
    ASSERT_TRUE(TabTo(ItemEl(0, kProducts)));
    ASSERT_TRUE(WaitShown(1));
    ASSERT_TRUE(TabTo(ItemEl(1, 0)));
    ASSERT_TRUE(WaitShown(2));
    ASSERT_TRUE(TabTo(ItemEl(2, 0)));
    ASSERT_TRUE(WaitShown(3));
    ASSERT_TRUE(TabTo(ItemEl(3, 0)));

    // Each Escape closes the innermost group; the focus goes to the item that opened it.
    const struct {
        int closes;
        QString focus;
    } steps[] = {{3, ItemEl(2, 0)}, {2, ItemEl(1, 0)}, {1, ItemEl(0, kProducts)}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.closes);
        browser->Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitHidden(s.closes));
        EXPECT_TRUE(WaitFocused(s.focus));
        for (int open = 1; open < s.closes; ++open) EXPECT_TRUE(IsShown(open)) << open;
        EXPECT_EQ(Js(s.focus + QStringLiteral(".getAttribute('aria-expanded')")).toString(), QStringLiteral("false"));
    }
    // The group stays closed while its item keeps the focus; Tab goes on past it.
    browser->PageTime(400);
    EXPECT_FALSE(IsShown(1));
    browser->Key(Qt::Key_Tab);
    EXPECT_TRUE(WaitFocused(QStringLiteral("document.getElementById('after')")));
    // Focus coming to the item again opens its group again.
    browser->Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(WaitFocused(ItemEl(0, kProducts)));
    EXPECT_TRUE(WaitShown(1));
}

TEST_F(KeyboardReaderTest, EscapeClosesEveryGroupThePointerOpened) {
    OpenLevels();
    ASSERT_NO_FATAL_FAILURE(PointToClaw());
    // The page notes when Escape went down and when the group was hidden.
    Js(QStringLiteral("(function(g){window.orvEscape=window.orvHidden=null;"
                      "addEventListener('keydown',function(e){if(e.key=='Escape'&&orvEscape===null)orvEscape=performance.now();},true);"
                      "new MutationObserver(function(){if(orvHidden===null&&g.style.display=='none')orvHidden=performance.now();})"
                      ".observe(g,{attributes:true});})(%1)")
           .arg(GroupEl(1)));
    browser->Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitHidden(1));
    ASSERT_TRUE(WaitFor(QStringLiteral("orvEscape!==null&&orvHidden!==null")));
    // At once, not after the close delay: the pointer is still on the menu.
    EXPECT_LT(Js(QStringLiteral("orvHidden-orvEscape")).toDouble(), kCloseDelayMs);
    EXPECT_FALSE(IsShown(2));
    EXPECT_FALSE(IsShown(3));
    EXPECT_TRUE(IsShown(0));
}

// The accessibility tree is what a screen reader reads: the main items only
// while the groups are closed, and an opened group's items with it.
TEST_F(KeyboardReaderTest, ReadersAreToldOfTheOpenGroupsOnly) {
    OpenLevels();
    DevToolsSession devtools;
    ASSERT_TRUE(devtools.Attach(browser->Page()->url()));
    devtools.Call(QStringLiteral("Accessibility.enable"));
    // The names of the tree's links and texts, and the group each link says it controls.
    const auto read = [&](QMap<QString, QString>* controls = nullptr) {
        QSet<QString> names;
        const QJsonArray nodes = devtools.Call(QStringLiteral("Accessibility.getFullAXTree"))[QLatin1String("nodes")].toArray();
        for (const QJsonValue& n : nodes) {
            if (n[QLatin1String("ignored")].toBool()) continue;
            const QString name = n[QLatin1String("name")][QLatin1String("value")].toString().trimmed();
            if (name.isEmpty()) continue;
            names << name;
            if (controls)
                for (const QJsonValue& p : n[QLatin1String("properties")].toArray())
                    if (p[QLatin1String("name")].toString() == QLatin1String("controls"))
                        (*controls)[name] = p[QLatin1String("value")][QLatin1String("value")].toString();
        }
        return names;
    };
    QMap<QString, QString> controls;
    QSet<QString> names = read(&controls);
    for (const char* main : {"Home", "About", "Products"}) EXPECT_TRUE(names.contains(QLatin1String(main))) << main;
    for (const char* inner : {"Tools", "Parts", "Hammers", "Claw"}) EXPECT_FALSE(names.contains(QLatin1String(inner))) << inner;
    // The item tells which group it opens.
    EXPECT_FALSE(controls.value(QStringLiteral("Products")).isEmpty());
    EXPECT_EQ(controls.value(QStringLiteral("Products")), Js(GroupEl(1) + QStringLiteral(".id")).toString());
    EXPECT_FALSE(controls.contains(QStringLiteral("Home")));

    browser->MouseMove(QPoint(600, 300));
    ASSERT_TRUE(HoverOn(ItemEl(0, kProducts)));
    ASSERT_TRUE(WaitShown(1));
    names = read();
    for (const char* shown : {"Home", "Products", "Tools", "Parts"}) EXPECT_TRUE(names.contains(QLatin1String(shown))) << shown;
    for (const char* inner : {"Hammers", "Saws", "Claw"}) EXPECT_FALSE(names.contains(QLatin1String(inner))) << inner;

    // Closed again: out of the tree and out of the tab order.
    browser->MouseMove(QPoint(600, 300));
    ASSERT_TRUE(WaitHidden(1));
    names = read();
    EXPECT_FALSE(names.contains(QStringLiteral("Tools")));
    EXPECT_FALSE(Js(QStringLiteral("(function(e){e.focus();return document.activeElement===e;})(%1)").arg(ItemEl(1, 0))).toBool());
}

// A group is never hidden from assistive technology while it holds the
// focus, with the accessibility tree on: the focus leaves it first, whether
// a link in it is followed by a click or by Enter, or the pointer opens
// another main item. Every aria-hidden and inert is checked as it is set,
// and every change of them goes through the checked calls.
TEST_F(KeyboardReaderTest, AGroupHoldingTheFocusIsNeverHiddenFromReaders) {
    OpenLevels();
    DevToolsSession devtools;
    ASSERT_TRUE(devtools.Attach(browser->Page()->url()));
    devtools.Call(QStringLiteral("Accessibility.enable"));
    browser->RefuseNavigationsContaining(QStringLiteral("claw.html"));
    Js(QStringLiteral(
        "(function(){var P=Element.prototype,sa=P.setAttribute,ra=P.removeAttribute,ta=P.toggleAttribute;"
        "window.orvBad=[];window.orvSet=0;window.orvSeen=0;"
        "function watched(n){n=String(n).toLowerCase();return n=='aria-hidden'||n=='inert';}"
        "function check(e,n,hides){var a=document.activeElement;orvSet++;"
        " if(hides&&a&&a!=document.body&&e.contains(a))orvBad.push(n+' set on '+e.id+' holding '+a.textContent.trim());}"
        "P.setAttribute=function(n,v){if(watched(n))check(this,n,String(n).toLowerCase()=='inert'||String(v)!='false');"
        " return sa.apply(this,arguments);};"
        "P.toggleAttribute=function(n,f){if(watched(n)&&(f===undefined?!this.hasAttribute(n):!!f)!=this.hasAttribute(n))"
        " check(this,n,!this.hasAttribute(n));return ta.apply(this,arguments);};"
        "P.removeAttribute=function(n){if(watched(n)&&this.hasAttribute(n))orvSet++;return ra.apply(this,arguments);};"
        "new MutationObserver(function(l){orvSeen+=l.length;})"
        ".observe(document.body,{subtree:true,attributes:true,attributeFilter:['aria-hidden','inert']});})()"));
    const QString claw = ItemEl(3, 0);
    const struct {
        const char* name;
        std::function<void()> go;
    } ways[] = {
        {"a click on the link", [&] { PointToClaw(); browser->Click(browser->Center(claw)); }},
        {"Enter on the link", [&] { ASSERT_TRUE(TabTo(claw)); browser->Key(Qt::Key_Return); }},
        {"the pointer on another main item", [&] { ASSERT_TRUE(TabTo(claw)); ASSERT_TRUE(HoverOn(ItemEl(0, kHome))); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        browser->Click(QPoint(600, 300));
        ASSERT_TRUE(WaitHidden(1));
        Js(QStringLiteral("orvBad.length=0"));
        way.go();
        ASSERT_TRUE(WaitHidden(3));
        EXPECT_TRUE(WaitHidden(1));
        EXPECT_EQ(Js(QStringLiteral("orvBad.join('; ')")).toString(), QString());
        EXPECT_FALSE(Js(QStringLiteral("orvm[0].cn.some(function(g){return !g.on&&g.el.contains(document.activeElement);})")).toBool());
        // Newer engines say so on the console too.
        for (const QString& m : browser->ConsoleMessages()) EXPECT_FALSE(m.contains(QStringLiteral("aria-hidden"))) << m.toStdString();
    }
    EXPECT_GT(Js(QStringLiteral("orvSet")).toInt(), 0);
    EXPECT_EQ(Js(QStringLiteral("orvSeen")).toInt(), Js(QStringLiteral("orvSet")).toInt()) << "an attribute changed past the checked calls";
}

// The focus goes from the page to a field beside the view and back into the
// page by Tab: focus on an item still opens its group.
TEST_F(KeyboardReaderTest, FocusOpensGroupsAfterThePageGotItsFocusBack) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* field = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(browser->View());
    // The harness owns the view: it leaves the window before the window goes.
    const auto giveBack = qScopeGuard([&] { browser->View()->setParent(nullptr); });
    window.resize(1000, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(&window));
    OpenLevels();
    Js(QStringLiteral("window.blurs=0;addEventListener('blur',function(){blurs++;})"));

    // A click through the window system gives the view the focus, as the user's would.
    QWidget* page = browser->View()->focusProxy();
    QTest::mouseClick(page, Qt::LeftButton, {}, page->mapFrom(browser->View(), QPoint(600, 300)));
    ASSERT_TRUE(page->hasFocus());
    ASSERT_TRUE(TabTo(ItemEl(0, kProducts)));
    ASSERT_TRUE(WaitShown(1));
    browser->Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(WaitFocused(ItemEl(0, kHome)));

    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    ASSERT_TRUE(WaitFor(QStringLiteral("window.blurs>0&&!document.hasFocus()"))) << "the page never lost the focus";
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(WaitFor(QStringLiteral("document.hasFocus()"))) << "Tab never brought the focus back";
    ASSERT_TRUE(TabTo(ItemEl(0, kProducts)));
    EXPECT_TRUE(WaitShown(1));
    EXPECT_EQ(Js(ItemEl(0, kProducts) + QStringLiteral(".getAttribute('aria-expanded')")).toString(), QStringLiteral("true"));
}

// The view in a window of its own beside another window: the focus leaves
// the page and comes back as the window system moves it between windows.
class WindowFocusTest : public KeyboardReaderTest {
protected:
    void SetUp() override {
        KeyboardReaderTest::SetUp();
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser->View());
        window.resize(800, 600);
        window.show();
        other.resize(200, 100);
        other.move(900, 0);
        other.show();
        Activate(&window);
    }
    // The harness owns the view: it leaves the window before the window goes.
    void TearDown() override { browser->View()->setParent(nullptr); }

    static void Activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(w));
    }
    // A click through the window system gives the page the focus, as the user's would.
    void FocusThePage() {
        QWidget* page = browser->View()->focusProxy();
        QTest::mouseClick(page, Qt::LeftButton, {}, page->mapFrom(browser->View(), QPoint(600, 300)));
        ASSERT_TRUE(WaitFor(QStringLiteral("document.hasFocus()")));
    }
    // Another window takes the focus for a while (longer than the menu's
    // close delay), then this one gets it back.
    void SwitchAway() {
        Activate(&other);
        ASSERT_TRUE(WaitFor(QStringLiteral("!document.hasFocus()"))) << "the page kept the focus";
        browser->PageTime(600);
    }
    void SwitchBack() {
        Activate(&window);
        ASSERT_TRUE(WaitFor(QStringLiteral("document.hasFocus()"))) << "the page never got the focus back";
    }
    QWidget window, other;
};

// An item focused by a pointer press, or whose group the keyboard closed
// with Escape, gets the focus back with the window: its group stays closed.
TEST_F(WindowFocusTest, TheWindowComingBackOpensNoGroup) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "closed by Escape" : "focused by a pointer press");
        OpenLevels();
        FocusThePage();
        if (escape) {
            ASSERT_TRUE(TabTo(ItemEl(0, kProducts)));
            ASSERT_TRUE(WaitShown(1));
            browser->Key(Qt::Key_Escape);
        } else {
            // Ctrl+click: the link opens in a new tab, the press gives the item the focus.
            ASSERT_TRUE(HoverOn(ItemEl(0, kProducts)));
            ASSERT_TRUE(WaitShown(1));
            browser->Click(browser->Center(ItemEl(0, kProducts)), Qt::LeftButton, Qt::ControlModifier);
            browser->MouseMove(QPoint(600, 300));
        }
        ASSERT_TRUE(WaitHidden(1));
        ASSERT_TRUE(WaitFocused(ItemEl(0, kProducts)));
        SwitchAway();
        SwitchBack();
        EXPECT_TRUE(WaitFocused(ItemEl(0, kProducts)));
        browser->PageTime(1000);
        EXPECT_FALSE(IsShown(1));
        EXPECT_EQ(Js(ItemEl(0, kProducts) + QStringLiteral(".getAttribute('aria-expanded')")).toString(), QStringLiteral("false"));
        // Moving to it again opens it as before.
        browser->Key(Qt::Key_Tab);
        browser->Key(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(WaitFocused(ItemEl(0, kProducts)));
        EXPECT_TRUE(WaitShown(1));
    }
}

// A keyboard user three groups deep switches to another window and back:
// the groups stayed open, the focus is where it was and Tab goes on from there.
TEST_F(WindowFocusTest, TheWindowGoingAwayKeepsTheOpenPathAndTheFocus) {
    OpenLevels();
    FocusThePage();
    ASSERT_TRUE(TabTo(ItemEl(0, kProducts)));
    ASSERT_TRUE(TabTo(ItemEl(1, 0)));
    ASSERT_TRUE(TabTo(ItemEl(2, 0)));
    ASSERT_TRUE(WaitShown(3));
    SwitchAway();
    for (int g = 1; g <= 3; ++g) EXPECT_TRUE(IsShown(g)) << "while away: " << g;
    SwitchBack();
    EXPECT_TRUE(WaitFocused(ItemEl(2, 0)));
    for (int g = 1; g <= 3; ++g) EXPECT_TRUE(IsShown(g)) << "back: " << g;
    browser->Key(Qt::Key_Tab);
    EXPECT_TRUE(WaitFocused(ItemEl(3, 0)));
    // Escape still closes the innermost group first.
    browser->Key(Qt::Key_Escape);
    EXPECT_TRUE(WaitHidden(3));
    EXPECT_TRUE(WaitFocused(ItemEl(2, 0)));
    EXPECT_TRUE(IsShown(2));
}
