#pragma once
// The browser engine's own debugging protocol, reached through its remote
// debugging port (opened for this test program before the engine starts):
// what assistive technology is told about a page comes from its accessibility
// tree, which only that protocol shows.
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

#include "TestSupport.h"

namespace BrowserTest {

// A client's end of a WebSocket on this machine: text messages out, whole
// messages in. Every wait lets this program's event loop run (an engine of
// this process answers on it), and lasts until what it waits for comes or
// the wait ceiling passes.
class WebSocketLink {
public:
    bool Open(quint16 port, const QByteArray& path, int timeoutMs = TestSupport::kWaitCeilingMs);
    bool Send(const QByteArray& payload);
    // A whole message, its fragments joined; control frames are passed over.
    bool Read(QByteArray& message, QDeadlineTimer deadline);
    // A command of a browser's JSON protocol ({id, method, params}) and its
    // answer's "result", events that come first passed over; an empty
    // object (and a test failure naming the command and the time waited) on
    // an error or when no answer comes.
    QJsonObject Call(const QString& method, const QJsonObject& params, int timeoutMs = TestSupport::kWaitCeilingMs);

private:
    bool ReadBytes(qint64 count, QByteArray& out, QDeadlineTimer deadline);
    QTcpSocket socket_;
    int nextId_ = 1;
};

class DevToolsSession {
public:
    // Attaches to the page showing this address; false when no such page is listed.
    bool Attach(const QUrl& pageUrl, int timeoutMs = TestSupport::kWaitCeilingMs);
    // Sends a command and returns its "result"; an empty object (and a test
    // failure) on an error or when no answer comes.
    QJsonObject Call(const QString& method, const QJsonObject& params = {}, int timeoutMs = TestSupport::kWaitCeilingMs);

private:
    WebSocketLink link_;
};

} // namespace BrowserTest
