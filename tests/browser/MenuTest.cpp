/*
 * Drives one compiled menu in a browser: SetUp exports the library and creates the browser, Open
 * writes and loads the page, and the other helpers then question that page, so Open comes first.
 * Elements are passed as JavaScript expressions and evaluated anew on each call, so they follow
 * the page's current state.
 */
#include "MenuTest.h"

namespace BrowserTest {

void MenuTest::SetUp() {
    ASSERT_TRUE(site.ExportLibrary());
    browser = std::make_unique<Harness>();
}

// A failed ASSERT here leaves only this function and the calling test runs on, which is why tests
// assert WaitShown next. Each call rewrites the same two files, so a test can open several
// variants in turn.
void MenuTest::Open(const QString& body, const QString& after, const QStringList& headerLines, bool standards) {
    site.Write(QStringLiteral("menu.js"), MenuSite::ComposeMenu(QStringLiteral("menu"), body, headerLines));
    const QString page = site.WritePage(QStringLiteral("index.html"), QStringLiteral("menu.js"), after, standards);
    ASSERT_TRUE(browser->Load(page));
    ASSERT_TRUE(WaitFor(QStringLiteral("window.orvm && orvm[0] && orvm[0].built"))) << "the menu was not built";
    // Places are final once the page has loaded (the menu is placed again then).
    ASSERT_TRUE(WaitFor(QStringLiteral("document.readyState=='complete'")));
}

QString MenuTest::Css(const QString& element, const QString& property) {
    return Js(QStringLiteral("getComputedStyle(%1)['%2']").arg(element, property)).toString();
}

QList<double> MenuTest::Rect(const QString& element) {
    QList<double> out;
    for (const QVariant& v : Js(QStringLiteral("(function(e){var r=e.getBoundingClientRect(),x=pageXOffset,y=pageYOffset;"
                                               "return [r.left+x,r.top+y,r.right+x,r.bottom+y];})(%1)")
                                    .arg(element))
                                 .toList())
        out << v.toDouble();
    // Callers index the result directly, so it has four numbers even when the expression fails.
    if (out.size() != 4) out = {0, 0, 0, 0};
    return out;
}

QString MenuTest::Shown(int group) const {
    return QStringLiteral("(function(e){if(!e)return false;var s=getComputedStyle(e);"
                          "return s.display!='none'&&s.visibility=='visible'&&s.clipPath=='none'&&s.transform=='none';})(%1)")
        .arg(GroupEl(group));
}

bool MenuTest::WaitShown(int group, int timeoutMs) { return WaitFor(Shown(group), timeoutMs); }

bool MenuTest::HoverOn(const QString& element) { return browser->HoverOn(element); }

// Not the opposite of waiting with WaitShown: a group still opening already counts as shown here,
// while a missing one does not.
bool MenuTest::IsShown(int group) {
    return Js(QStringLiteral("!!%1&&getComputedStyle(%1).display!='none'").arg(GroupEl(group))).toBool();
}

bool MenuTest::WaitHidden(int group, int timeoutMs) {
    return WaitFor(QStringLiteral("!%1||getComputedStyle(%1).display=='none'").arg(GroupEl(group)), timeoutMs);
}

} // namespace BrowserTest
