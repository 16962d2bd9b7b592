/*
 * Talks to the browser engine running in this process through its remote debugging port. Attach
 * fetches the port's page list over plain HTTP, picks the entry whose address matches and lets the
 * link upgrade a second connection on that entry's WebSocket path. From then on Call numbers a
 * command, sends it as one masked frame and reads messages until the one with its number arrives,
 * so Attach has to succeed before any Call. Deadlines are passed down from step to step, so a slow
 * early step leaves less time to the later ones.
 */
#include "DevTools.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace BrowserTest {

namespace {

// A port of this process's own, so that test programs running side by side
// do not meet; the engine reads it when it starts.
int DebugPort() { return 20000 + int(getpid() % 20000); }

// Set during static initialisation, before main can create the engine. A process with id 45123,
// for example, gets port 20000 + 5123 = 25123.
const bool kPortOpened = [] {
    qputenv("QTWEBENGINE_REMOTE_DEBUGGING", QByteArray("127.0.0.1:") + QByteArray::number(DebugPort()));
    return true;
}();

// The milliseconds left before the deadline.
int Left(QDeadlineTimer deadline) { return int(std::max<qint64>(0, deadline.remainingTime())); }

// The engine answers on the thread that runs this program's event loop: every
// wait lets the loop run (a blocking socket wait would never be answered).
bool Connect(QTcpSocket& socket, quint16 port, QDeadlineTimer deadline) {
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, Left(deadline));
}

bool WaitReadable(QTcpSocket& socket, QDeadlineTimer deadline) {
    // The wait also ends when the peer disconnects, so a dropped connection does not use up the
    // whole deadline. The second check then tells data from a bare disconnect, and bytes that
    // arrived before the close still count.
    return QTest::qWaitFor([&] { return socket.bytesAvailable() > 0 || socket.state() != QAbstractSocket::ConnectedState; },
                           Left(deadline)) &&
           socket.bytesAvailable() > 0;
}

// The bytes up to and including the blank line that ends an HTTP head.
QByteArray ReadHead(QTcpSocket& socket, QDeadlineTimer deadline) {
    // Read byte by byte so that nothing after the blank line is taken: the HTTP body or the first
    // WebSocket frame stays in the socket for the next reader. On a timeout or disconnect the
    // partial head is returned, and callers judge it by its contents.
    QByteArray head;
    while (!head.contains("\r\n\r\n") && WaitReadable(socket, deadline)) head += socket.read(1);
    return head;
}

} // namespace

bool DevToolsSession::Attach(const QUrl& pageUrl, int timeoutMs) {
    (void)kPortOpened;
    const QDeadlineTimer deadline(timeoutMs);
    QTcpSocket list;
    if (!Connect(list, quint16(DebugPort()), deadline)) {
        ADD_FAILURE() << "no debugging port at " << DebugPort();
        return false;
    }
    list.write("GET /json/list HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // The head, then as many bytes as it announces (the engine keeps the connection open).
    const QByteArray head = ReadHead(list, deadline);
    const QByteArray lengthField("content-length:");
    const qsizetype at = head.toLower().indexOf(lengthField);
    // From "Content-Length: 512\r\n" this cuts the text between the colon and the carriage return,
    // trims it and gets 512. Without the field the length is 0, no body is read, and the empty
    // page list ends in the failure below.
    const qint64 length = at < 0 ? 0 : head.mid(at + lengthField.size(), head.indexOf('\r', at) - at - lengthField.size()).trimmed().toLongLong();
    QByteArray reply;
    while (reply.size() < length && WaitReadable(list, deadline)) reply += list.read(length - reply.size());
    const QJsonArray pages = QJsonDocument::fromJson(reply).array();
    QString path;
    // Addresses are compared as parsed URLs. Only the path of the WebSocket address is kept, since
    // host and port are already known; if several pages match, the last one wins.
    for (const QJsonValue& p : pages)
        if (QUrl(p[QLatin1String("url")].toString()) == pageUrl)
            path = QUrl(p[QLatin1String("webSocketDebuggerUrl")].toString()).path();
    if (path.isEmpty()) {
        ADD_FAILURE() << "no page at " << pageUrl.toString().toStdString() << " in " << reply.toStdString();
        return false;
    }

    return link_.Open(quint16(DebugPort()), path.toLatin1(), Left(deadline));
}

bool WebSocketLink::Open(quint16 port, const QByteArray& path, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    if (!Connect(socket_, port, deadline)) return false;
    socket_.write("GET " + path +
                  " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                  "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    // Status 101 means the server switched protocols: from here on the same connection carries
    // WebSocket frames.
    return ReadHead(socket_, deadline).startsWith("HTTP/1.1 101");
}

QJsonObject DevToolsSession::Call(const QString& method, const QJsonObject& params, int timeoutMs) {
    return link_.Call(method, params, timeoutMs);
}

QJsonObject WebSocketLink::Call(const QString& method, const QJsonObject& params, int timeoutMs) {
    // Numbers rise with each command on this link, so a late answer to a command that timed out is
    // skipped by the next Call rather than taken for its own.
    const int id = nextId_++;
    const QJsonObject command{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
    if (!Send(QJsonDocument(command).toJson(QJsonDocument::Compact))) {
        ADD_FAILURE() << "cannot send " << method.toStdString();
        return {};
    }
    QByteArray message;
    QElapsedTimer clock;
    clock.start();
    const QDeadlineTimer deadline(timeoutMs);
    // Events may come first; the answer carries the command's number.
    while (Read(message, deadline)) {
        const QJsonObject answer = QJsonDocument::fromJson(message).object();
        // An event has no id, which reads as 0 and cannot match, because numbering starts at 1.
        if (answer.value(QLatin1String("id")).toInt() != id) continue;
        if (answer.contains(QLatin1String("error")))
            ADD_FAILURE() << method.toStdString() << ": " << QJsonDocument(answer).toJson().toStdString();
        return answer.value(QLatin1String("result")).toObject();
    }
    ADD_FAILURE() << "no answer to " << method.toStdString() << " in " << clock.elapsed() / 1000.0 << " s";
    return {};
}

// One text frame, masked as a client's frames must be.
bool WebSocketLink::Send(const QByteArray& payload) {
    // 0x81 is the final-fragment bit plus opcode 1, text.
    QByteArray frame(1, char(0x81));
    const qint64 n = payload.size();
    // The length takes one of three forms, with the top bit marking a masked frame: 100 bytes give
    // 0xE4 alone, 300 give 0xFE followed by 0x01 0x2C, and from 65536 on 0xFF is followed by eight
    // bytes, high byte first.
    if (n < 126) {
        frame.append(char(0x80 | n));
    } else if (n < 65536) {
        frame.append(char(0x80 | 126));
        quint16 be = qToBigEndian(quint16(n));
        frame.append(reinterpret_cast<const char*>(&be), 2);
    } else {
        frame.append(char(0x80 | 127));
        quint64 be = qToBigEndian(quint64(n));
        frame.append(reinterpret_cast<const char*>(&be), 8);
    }
    // The key travels in the frame, and the receiver applies the same XOR to undo it: an opening
    // brace, 0x7B, goes out as 0x7B ^ 0x12 = 0x69.
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    frame.append(mask, 4);
    for (qint64 i = 0; i < n; ++i) frame.append(char(payload[i] ^ mask[i % 4]));
    return socket_.write(frame) == frame.size() &&
           QTest::qWaitFor([&] { return socket_.bytesToWrite() == 0; }, TestSupport::kWaitCeilingMs);
}

bool WebSocketLink::ReadBytes(qint64 count, QByteArray& out, QDeadlineTimer deadline) {
    // Asks for no more than is still missing, so the start of the next frame stays in the socket.
    out.clear();
    while (out.size() < count && WaitReadable(socket_, deadline)) out += socket_.read(count - out.size());
    return out.size() == count;
}

bool WebSocketLink::Read(QByteArray& message, QDeadlineTimer deadline) {
    message.clear();
    for (;;) {
        QByteArray head, ext, payload;
        if (!ReadBytes(2, head, deadline)) return false;
        const bool fin = head[0] & 0x80;
        const int opcode = head[0] & 0x0F;
        // The low seven bits are the length itself up to 125; 126 and 127 announce a longer field
        // of two or eight bytes. No key is read, as a server's frames are unmasked.
        qint64 n = head[1] & 0x7F;
        if (n == 126) {
            if (!ReadBytes(2, ext, deadline)) return false;
            n = qFromBigEndian<quint16>(ext.constData());
        } else if (n == 127) {
            if (!ReadBytes(8, ext, deadline)) return false;
            n = qint64(qFromBigEndian<quint64>(ext.constData()));
        }
        if (n && !ReadBytes(n, payload, deadline)) return false;
        // Control frames may come between the fragments of a message. Their payload has been read
        // by now, so the stream stays aligned, and what was gathered so far is kept.
        if (opcode >= 8) continue;
        message += payload;
        if (fin) return true;
    }
}

} // namespace BrowserTest
