#pragma once
// Firefox for the browser tests: headless, with a profile of its own, driven
// through its WebDriver BiDi socket: pages loaded, script evaluated, and
// trusted pointer and key input (input.performActions); the browser's own
// settings reached through its window's context, which the socket opens to
// the test (--remote-allow-system-access).
#include "DevTools.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace BrowserTest {

class Firefox {
public:
    ~Firefox();
    // The program to run: "firefox-esr" or "firefox" on the PATH; empty when neither.
    static QString Program();
    // Starts Firefox and opens a session; false, with the reason in `why`,
    // when it cannot.  Each step (the process, its socket, the session, the
    // tab) is waited for up to the ceiling: on a busy machine Firefox's first
    // answer has taken half a minute.
    bool Start(QString* why);
    bool Load(const QUrl& url);
    // The value of a JavaScript expression in the page, as JSON text ("" on an exception, which fails the test).
    QString Json(const QString& expression);
    // Polls the expression until it is truthy; false, with the expression on
    // the error output, when it is not by the ceiling.
    bool WaitFor(const QString& expression, int timeoutMs = TestSupport::kWaitCeilingMs);

    // One input source's actions, performed together (pointer moves, pauses, keys).
    static QJsonObject PointerMove(QPoint to, int durationMs = 0);
    static QJsonObject Pause(int ms);
    static QJsonObject Button(bool down);
    static QJsonObject KeyDown(const QString& key);
    static QJsonObject KeyUp(const QString& key);
    // A wheel turned over the point (CSS pixels of the window) by so many pixels (positive: down or right).
    static QJsonObject Scroll(QPoint at, int deltaX, int deltaY);
    void Pointer(const QJsonArray& actions);
    void Wheel(const QJsonArray& actions);
    void Keys(const QJsonArray& actions);
    // The colour scheme pages are told ("dark" or "light"): the browser's
    // own setting for the appearance of web sites, changed while it runs.
    void ColorScheme(const QString& scheme);

private:
    QJsonObject Call(const QString& method, const QJsonObject& params) { return link_.Call(method, params); }

    QTemporaryDir profile_;
    QProcess process_;
    WebSocketLink link_;
    QString context_;
    QString chrome_;   // the browser window's own context, where its settings are reached
};

} // namespace BrowserTest
