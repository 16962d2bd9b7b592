/*
 * Turns a test's gestures into real input for either browser, so that one test body can drive
 * both. The shared part asks the page for element boxes through Json, and the points worked out
 * from them go to the moves and clicks. The Qt side sends its events one by one through the
 * harness, while the Firefox side builds a list of actions with their pauses and hands it over in
 * one call, which keeps the timing inside the browser.
 */
#include "Visitor.h"

#include "PageWaits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace BrowserTest {

void Visitor::Wait(int ms) {
    Json(PageWaits::ClockStart(ms));
    WaitFor(PageWaits::ClockDone());
}

QList<double> Visitor::View(const QString& element) {
    QList<double> out;
    const QJsonArray r = QJsonDocument::fromJson(
        Json(QStringLiteral("(function(r){return [r.left,r.top,r.right,r.bottom];})(%1.getBoundingClientRect())").arg(element)).toUtf8()).array();
    for (const QJsonValue& v : r) out << v.toDouble();
    // Anything but four numbers becomes an empty box at the origin, so callers such as Center can
    // index all four entries.
    if (out.size() != 4) out = {0, 0, 0, 0};
    return out;
}

QPoint Visitor::Center(const QString& element) {
    const QList<double> r = View(element);
    return QPoint(int(std::lround((r[0] + r[2]) / 2)), int(std::lround((r[1] + r[3]) / 2)));
}

namespace {
// One step for every 5 pixels along the longer axis: from (0,0) to (12,40) gives 8. The minimum of
// 1 keeps Firefox's Sweep from dividing by zero when both points are the same.
int Steps(QPoint from, QPoint to) { return std::max(1, std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) / 5); }
} // namespace

QString QtVisitor::Json(const QString& e) { return b_.Js(QStringLiteral("JSON.stringify(%1)").arg(e)).toString(); }

void QtVisitor::Hop(QPoint from, QPoint to) {
    b_.MouseMove(from);
    b_.MouseMoveSteps(from, to, 3);
}

void QtVisitor::Sweep(QPoint from, QPoint to) {
    b_.MouseMove(from);
    b_.MouseMoveSteps(from, to, Steps(from, to));
}

void QtVisitor::ColorScheme(const QString& scheme) {
    if (!devtools_) {
        devtools_ = std::make_unique<DevToolsSession>();
        // The session is found by the page's address and kept for later calls. After a failed
        // attach it is dropped, so the next call tries again.
        if (!devtools_->Attach(b_.Page()->url())) {
            devtools_.reset();
            return;
        }
    }
    const QJsonObject feature{{QStringLiteral("name"), QStringLiteral("prefers-color-scheme")}, {QStringLiteral("value"), scheme}};
    devtools_->Call(QStringLiteral("Emulation.setEmulatedMedia"), {{QStringLiteral("features"), QJsonArray{feature}}});
}

void QtVisitor::TabTwice() {
    b_.Key(Qt::Key_Tab);
    b_.Key(Qt::Key_Tab);
}

void QtVisitor::Wheel(QPoint at, int pixels, int steps) {
    for (int i = 0; i < steps; ++i) {
        b_.Wheel(at, QPoint(0, pixels / steps));
        QTest::qWait(16);
    }
}

void FirefoxVisitor::Wheel(QPoint at, int pixels, int steps) {
    QJsonArray actions;
    for (int i = 0; i < steps; ++i) {
        actions.append(Firefox::Scroll(at, 0, pixels / steps));
        actions.append(Firefox::Pause(16));
    }
    f_.Wheel(actions);
}

void FirefoxVisitor::MoveTo(QPoint to) { f_.Pointer({Firefox::PointerMove(to), Firefox::Pause(50)}); }

void FirefoxVisitor::Hop(QPoint from, QPoint to) {
    // The pause and the timed move add up to 85 ms.
    f_.Pointer({Firefox::PointerMove(from), Firefox::Pause(40), Firefox::PointerMove(to, 45)});
}

void FirefoxVisitor::Sweep(QPoint from, QPoint to) {
    QJsonArray actions{Firefox::PointerMove(from), Firefox::Pause(16)};
    const int steps = Steps(from, to);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the points on the line, and the last one is exactly
        // `to`: of 8 steps to (12,40), the fourth is at (6,20).
        actions.append(Firefox::PointerMove(from + (to - from) * i / steps));
        actions.append(Firefox::Pause(16));
    }
    f_.Pointer(actions);
}

void FirefoxVisitor::ClickAt(QPoint at) { f_.Pointer({Firefox::PointerMove(at), Firefox::Button(true), Firefox::Button(false)}); }

void FirefoxVisitor::Tab() {
    const QString tab = QString(QChar(0xE004));
    f_.Keys({Firefox::KeyDown(tab), Firefox::KeyUp(tab)});
}

void FirefoxVisitor::Escape() {
    const QString escape = QString(QChar(0xE00C));
    f_.Keys({Firefox::KeyDown(escape), Firefox::KeyUp(escape)});
}

void FirefoxVisitor::TabTwice() {
    const QString tab = QString(QChar(0xE004));
    f_.Keys({Firefox::KeyDown(tab), Firefox::KeyUp(tab), Firefox::Pause(30), Firefox::KeyDown(tab), Firefox::KeyUp(tab)});
}

} // namespace BrowserTest
