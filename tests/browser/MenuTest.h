#pragma once
// Base of the browser tests of compiled menus: a site with the full library
// set, a compiled menu file "menu.js" composed from a fixture body, a page
// linking it, and the browser showing that page.
#include "BrowserHarness.h"
#include "MenuSite.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace BrowserTest {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes "menu.js" and "index.html" (the block, then `after`), loads the
    // page and waits until the main group has been built and the page loaded.
    void Open(const QString& body, const QString& after = QString(), const QStringList& headerLines = {},
              bool standards = false);

    QVariant Js(const QString& expression) { return browser->Js(expression); }
    bool WaitFor(const QString& expression, int timeoutMs = TestSupport::kWaitCeilingMs) { return browser->WaitFor(expression, timeoutMs); }

    // Expressions for the library's objects: group i of the first menu (in
    // build order, the main group 0) and the element of its n-th entry
    // (header first), in the window of `scope`.
    QString Group(int i) const { return scope + QStringLiteral("orvm[0].cn[%1]").arg(i); }
    QString GroupEl(int i) const { return Group(i) + QStringLiteral(".el"); }
    QString ItemEl(int group, int n) const { return Group(group) + QStringLiteral(".all()[%1].el").arg(n); }
    // A computed style property of an element.
    QString Css(const QString& element, const QString& property);
    // The element's page box as [left, top, right, bottom] in CSS pixels.
    QList<double> Rect(const QString& element);
    // True once the group shows, fully open (no effect under way).
    bool WaitShown(int group, int timeoutMs = TestSupport::kWaitCeilingMs);
    // The expression WaitShown waits for.
    QString Shown(int group) const;
    // Moves the pointer onto the element until the page reports its arrival (see Harness::HoverOn).
    bool HoverOn(const QString& element);
    bool WaitHidden(int group, int timeoutMs = TestSupport::kWaitCeilingMs);
    bool IsShown(int group);

    MenuSite site;
    std::unique_ptr<Harness> browser;
    // Where the menu's window is reached from the top window ("frames['main']." for a frame).
    QString scope;
};

} // namespace BrowserTest
