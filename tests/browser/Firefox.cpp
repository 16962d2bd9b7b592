/*
 * Drives a headless Firefox with a temporary profile over WebDriver BiDi. Start launches it,
 * learns the port from its output, opens a session and creates a tab; the tab's id, kept in
 * context_, is the target of page loads, scripts and input, so Start must succeed before those are
 * used. Input is built in two stages: small helpers such as PointerMove or KeyDown each return one
 * action, and Pointer, Keys or Wheel send a list of them as one device's sequence. ColorScheme is
 * the exception, as it runs its script in the browser's own window instead of the tab.
 */
#include "Firefox.h"

#include "Waits.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace BrowserTest {

// The close command is sent without waiting for its answer, under a number far above those an
// ordinary run of commands reaches. An empty context_ means Start did not get as far as a tab, and
// then no close is sent. Either way the process gets up to 10 s to exit before it is killed.
Firefox::~Firefox() {
    if (process_.state() == QProcess::NotRunning) return;
    // Closed through the session, else ended (the process this object started).
    if (!context_.isEmpty())
        link_.Send(QByteArrayLiteral("{\"id\":999999,\"method\":\"browser.close\",\"params\":{}}"));
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// The extended-support build is preferred when both are installed; an empty string means neither
// was found.
QString Firefox::Program() {
    for (const char* name : {"firefox-esr", "firefox"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

// Each failing step writes its reason to *why, which must therefore not be null, and returns
// false. A process already started at that point is left to the destructor.
bool Firefox::Start(QString* why) {
    const QString program = Program();
    if (program.isEmpty()) {
        *why = QStringLiteral("no firefox-esr or firefox on the PATH");
        return false;
    }
    if (!profile_.isValid()) {
        *why = QStringLiteral("no temporary folder for the profile");
        return false;
    }
    // Nothing of its own on start: no first-run pages, checks or reports.
    QFile prefs(profile_.filePath(QStringLiteral("user.js")));
    // Firefox reads user.js only while starting, so the file has to be written and closed before
    // the process is launched. The last setting makes one CSS pixel one device pixel, whatever the
    // screen's scale.
    if (prefs.open(QIODevice::WriteOnly))
        prefs.write("user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
                    "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
                    "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
                    "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n"
                    "user_pref(\"layout.css.devPixelsPerPx\", \"1.0\");\n");
    prefs.close();
    // With both channels merged, the port line is found by readAll whether Firefox prints it to
    // standard output or standard error.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0: Firefox takes a free one and says which.
    process_.start(program, {QStringLiteral("--headless"), QStringLiteral("--no-remote"), QStringLiteral("--profile"),
                             profile_.path(), QStringLiteral("--remote-debugging-port=0"),
                             QStringLiteral("--remote-allow-system-access"), QStringLiteral("about:blank")});
    if (!process_.waitForStarted(TestSupport::kWaitCeilingMs)) {
        *why = QStringLiteral("%1 did not start: %2").arg(program, process_.errorString());
        return false;
    }
    QByteArray output;
    const QRegularExpression listening(QStringLiteral("WebDriver BiDi listening on ws://127\\.0\\.0\\.1:(\\d+)"));
    QRegularExpressionMatch found;
    QElapsedTimer clock;
    clock.start();
    // Output is gathered across reads and searched as a whole, since other messages may come
    // before the line and a failure report quotes all of it. The wait also stops when the process
    // exits, so a crash at startup is reported at once.
    const bool answered = QTest::qWaitFor([&] {
        output += process_.readAll();
        found = listening.match(QString::fromUtf8(output));
        return found.hasMatch() || process_.state() == QProcess::NotRunning;
    }, TestSupport::kWaitCeilingMs);
    // An unanswered wait means the time ran out; an answered one without a match means Firefox
    // ended first. The message tells the two apart by the process state.
    if (!answered || !found.hasMatch()) {
        *why = QStringLiteral("Firefox did not open its WebDriver BiDi socket (%1 after %2 s): %3")
                   .arg(process_.state() == QProcess::NotRunning ? QStringLiteral("ended") : QStringLiteral("running"))
                   .arg(double(clock.elapsed()) / 1000.0)
                   .arg(QString::fromUtf8(output));
        return false;
    }
    if (!link_.Open(quint16(found.captured(1).toUInt()), "/session")) {
        *why = QStringLiteral("no WebDriver BiDi session socket");
        return false;
    }
    // The session has to exist before any browsingContext, script or input command is accepted.
    if (!Call(QStringLiteral("session.new"), {{QStringLiteral("capabilities"), QJsonObject()}}).contains(QLatin1String("sessionId"))) {
        *why = QStringLiteral("Firefox opened no WebDriver BiDi session");
        return false;
    }
    // A tab of its own in the foreground: the page Firefox starts with never
    // has the focus in headless mode (no focus events, no focus by Tab).
    context_ = Call(QStringLiteral("browsingContext.create"),
                    {{QStringLiteral("type"), QStringLiteral("tab")}, {QStringLiteral("background"), false}})
                   .value(QLatin1String("context"))
                   .toString();
    // A failed command gives an empty result, which reads here as an empty id.
    if (context_.isEmpty()) {
        *why = QStringLiteral("Firefox opened no tab");
        return false;
    }
    // The size the Qt browser tests show their pages at.
    Call(QStringLiteral("browsingContext.setViewport"),
         {{QStringLiteral("context"), context_},
          {QStringLiteral("viewport"), QJsonObject{{QStringLiteral("width"), 800}, {QStringLiteral("height"), 600}}}});
    return true;
}

// With "wait" set to "complete" the answer comes only after the page has finished loading, so
// scripts can run against it right after this returns true.
bool Firefox::Load(const QUrl& url) {
    const QJsonObject r = Call(QStringLiteral("browsingContext.navigate"),
                               {{QStringLiteral("context"), context_}, {QStringLiteral("url"), url.toString()},
                                {QStringLiteral("wait"), QStringLiteral("complete")}});
    return !r.isEmpty();
}

// Wrapping the expression in JSON.stringify brings numbers, arrays and objects back the same way,
// as text: [1,2] returns "[1,2]", while a string keeps its own quotes. An undefined value has no
// JSON form and gives an empty string. Promises are not awaited.
QString Firefox::Json(const QString& expression) {
    const QJsonObject r = Call(QStringLiteral("script.evaluate"),
                               {{QStringLiteral("expression"), QStringLiteral("JSON.stringify(%1)").arg(expression)},
                                {QStringLiteral("target"), QJsonObject{{QStringLiteral("context"), context_}}},
                                {QStringLiteral("awaitPromise"), false}});
    // A script that throws is still an answered command, with type "exception" in place of
    // "success", so it has to be checked for here.
    if (r.value(QLatin1String("type")).toString() != QLatin1String("success")) {
        ADD_FAILURE() << "JavaScript error in " << expression.toStdString() << ": "
                      << QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
        return {};
    }
    return r[QLatin1String("result")][QLatin1String("value")].toString();
}

// The double negation reduces any value to true or false, so the text compared is exact. An
// expression that throws records a test failure on each try, so names that may not exist yet need
// a guard, as in window.a&&a.b.
bool Firefox::WaitFor(const QString& expression, int timeoutMs) {
    return TestSupport::WaitUntil([&] { return Json(QStringLiteral("!!(%1)").arg(expression)) == QLatin1String("true"); },
                                  expression, timeoutMs);
}

// Coordinates count from the top left of the viewport. The duration spreads the move over time; 0
// jumps straight there.
QJsonObject Firefox::PointerMove(QPoint to, int durationMs) {
    return {{QStringLiteral("type"), QStringLiteral("pointerMove")}, {QStringLiteral("x"), to.x()}, {QStringLiteral("y"), to.y()},
            {QStringLiteral("duration"), durationMs}};
}
QJsonObject Firefox::Pause(int ms) { return {{QStringLiteral("type"), QStringLiteral("pause")}, {QStringLiteral("duration"), ms}}; }
// Button 0 is the main one. The action has no position of its own: it happens where the last
// PointerMove left the pointer.
QJsonObject Firefox::Button(bool down) {
    return {{QStringLiteral("type"), down ? QStringLiteral("pointerDown") : QStringLiteral("pointerUp")}, {QStringLiteral("button"), 0}};
}
QJsonObject Firefox::KeyDown(const QString& key) { return {{QStringLiteral("type"), QStringLiteral("keyDown")}, {QStringLiteral("value"), key}}; }
QJsonObject Firefox::KeyUp(const QString& key) { return {{QStringLiteral("type"), QStringLiteral("keyUp")}, {QStringLiteral("value"), key}}; }

// Belongs in a list given to Wheel, as a mouse or key source does not accept it. Positive deltas
// scroll right and down.
QJsonObject Firefox::Scroll(QPoint at, int deltaX, int deltaY) {
    return {{QStringLiteral("type"), QStringLiteral("scroll")}, {QStringLiteral("x"), at.x()}, {QStringLiteral("y"), at.y()},
            {QStringLiteral("deltaX"), deltaX}, {QStringLiteral("deltaY"), deltaY}, {QStringLiteral("duration"), 0}};
}

// Any scheme other than "dark" sets light. The preference belongs to the whole browser, so it
// stays in force for later pages until it is set again.
void Firefox::ColorScheme(const QString& scheme) {
    if (chrome_.isEmpty()) {
        // The chrome scope lists the browser's own windows instead of its tabs. Only there does a
        // script have Services, and Firefox allows it because Start passes
        // --remote-allow-system-access. The first window's id is kept, so later calls skip the
        // lookup.
        const QJsonArray windows = Call(QStringLiteral("browsingContext.getTree"), {{QStringLiteral("moz:scope"), QStringLiteral("chrome")}})
                                       .value(QLatin1String("contexts"))
                                       .toArray();
        chrome_ = windows.isEmpty() ? QString() : windows[0][QLatin1String("context")].toString();
        if (chrome_.isEmpty()) {
            ADD_FAILURE() << "Firefox shows no window context";
            return;
        }
    }
    // The setting's values: 0 dark, 1 light.
    const QJsonObject r = Call(QStringLiteral("script.evaluate"),
                               {{QStringLiteral("expression"),
                                 QStringLiteral("Services.prefs.setIntPref('layout.css.prefers-color-scheme.content-override',%1)")
                                     .arg(scheme == QLatin1String("dark") ? 0 : 1)},
                                {QStringLiteral("target"), QJsonObject{{QStringLiteral("context"), chrome_}}},
                                {QStringLiteral("awaitPromise"), false}});
    if (r.value(QLatin1String("type")).toString() != QLatin1String("success"))
        ADD_FAILURE() << "the colour scheme was not set: " << QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
}

// The list runs in order as a single sequence, and the command is answered once the last action is
// done.
void Firefox::Wheel(const QJsonArray& actions) {
    const QJsonObject source{{QStringLiteral("type"), QStringLiteral("wheel")}, {QStringLiteral("id"), QStringLiteral("wheel")},
                             {QStringLiteral("actions"), actions}};
    Call(QStringLiteral("input.performActions"), {{QStringLiteral("context"), context_}, {QStringLiteral("actions"), QJsonArray{source}}});
}

// The source keeps the id "mouse", so the pointer's position and pressed button carry over between
// calls: a Button(true) sent alone stays down until a later call sends Button(false). Pauses and
// move durations count towards the time the answer takes.
void Firefox::Pointer(const QJsonArray& actions) {
    const QJsonObject source{{QStringLiteral("type"), QStringLiteral("pointer")}, {QStringLiteral("id"), QStringLiteral("mouse")},
                             {QStringLiteral("parameters"), QJsonObject{{QStringLiteral("pointerType"), QStringLiteral("mouse")}}},
                             {QStringLiteral("actions"), actions}};
    Call(QStringLiteral("input.performActions"), {{QStringLiteral("context"), context_}, {QStringLiteral("actions"), QJsonArray{source}}});
}

// Keys are held in the same way: a KeyDown without its KeyUp leaves the key pressed for the
// following calls, which is how a modifier can span several of them.
void Firefox::Keys(const QJsonArray& actions) {
    const QJsonObject source{{QStringLiteral("type"), QStringLiteral("key")}, {QStringLiteral("id"), QStringLiteral("keyboard")},
                             {QStringLiteral("actions"), actions}};
    Call(QStringLiteral("input.performActions"), {{QStringLiteral("context"), context_}, {QStringLiteral("actions"), QJsonArray{source}}});
}

} // namespace BrowserTest
