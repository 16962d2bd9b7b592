#pragma once
// The browser engine's own debugging protocol, reached through its remote
// debugging port (opened for this test program before the engine starts):
// what assistive technology is told about a page comes from its accessibility
// tree, which only that protocol shows.
#include <QJsonObject>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

namespace BrowserTest {

class DevToolsSession {
public:
    // Attaches to the page showing this address; false when no such page is listed.
    bool Attach(const QUrl& pageUrl, int timeoutMs = 10000);
    // Sends a command and returns its "result"; an empty object (and a test
    // failure) on an error or when no answer comes.
    QJsonObject Call(const QString& method, const QJsonObject& params = {}, int timeoutMs = 10000);

private:
    bool SendFrame(const QByteArray& payload);
    bool ReadMessage(QByteArray& message, int timeoutMs);
    bool ReadBytes(qint64 count, QByteArray& out, int timeoutMs);

    QTcpSocket socket_;
    int nextId_ = 1;
};

} // namespace BrowserTest
