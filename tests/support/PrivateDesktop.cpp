#include "PrivateDesktop.h"

#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

pid_t spawn(const std::string& program, std::initializer_list<std::string> args, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: quiet, and in a process group of its own, so that a key
    // typed at the test's terminal does not reach it.
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    _exit(127);
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// True once a window manager has announced itself on the root window.
bool windowManagerReady() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (!xprop.waitForFinished(5000)) return false;
    return xprop.readAllStandardOutput().contains("window id");
}

} // namespace

PrivateDesktop::~PrivateDesktop() {
    stop(windowManager_);
    stop(server_);
}

bool PrivateDesktop::Start(QString* error) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        *error = QStringLiteral("no pipe");
        return false;
    }
    // The server picks a free display number and writes it to the pipe.
    server_ = spawn("Xvfb", {"-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x900x24", "-nolisten",
                             "tcp"},
                    pipeFds[1]);
    close(pipeFds[1]);
    QByteArray number;
    pollfd waitFor{pipeFds[0], POLLIN, 0};
    while (!number.endsWith('\n') && poll(&waitFor, 1, 20000) > 0) {
        char c;
        if (read(pipeFds[0], &c, 1) != 1) break;
        number += c;
    }
    close(pipeFds[0]);
    if (server_ < 0 || !number.endsWith('\n')) {
        *error = QStringLiteral("Xvfb did not start");
        return false;
    }
    setenv("DISPLAY", (":" + number.trimmed()).constData(), 1);
    windowManager_ = spawn("openbox", {});
    for (int i = 0; i < 100; ++i) {
        if (windowManagerReady()) return true;
        QThread::msleep(100);
    }
    *error = QStringLiteral("openbox did not start on ") + QString::fromLocal8Bit(qgetenv("DISPLAY"));
    return false;
}

namespace ScreenGrab {

QImage GrabScreen() {
    QProcess xwd;
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")});
    QByteArray dump;
    // Read while it writes: the dump is larger than a pipe holds.
    while (xwd.state() != QProcess::NotRunning || xwd.bytesAvailable() > 0) {
        xwd.waitForReadyRead(1000);
        dump += xwd.readAllStandardOutput();
        if (xwd.state() == QProcess::NotRunning) {
            dump += xwd.readAllStandardOutput();
            break;
        }
    }
    // The dump's header: big-endian 32-bit fields, then the colour map and the pixels.
    auto field = [&dump](int index) { return qFromBigEndian<quint32>(dump.constData() + 4 * index); };
    if (dump.size() < 100) return {};
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                  bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const qsizetype start = qsizetype(headerSize) + qsizetype(colours) * 12;
    const int bytes = int(bitsPerPixel / 8);
    if ((bytes != 3 && bytes != 4) || dump.size() < start + qsizetype(bytesPerLine) * height) return {};
    QImage screen(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const uchar*>(dump.constData()) + start + qsizetype(y) * bytesPerLine;
        auto* out = reinterpret_cast<QRgb*>(screen.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const uchar* p = line + bytes * x;
            quint32 v = 0;
            for (int i = 0; i < bytes; ++i) v |= quint32(p[byteOrder == 0 ? i : bytes - 1 - i]) << (8 * i);
            out[x] = 0xFF000000u | v;
        }
    }
    return screen;
}

double LargestColourShare(const QImage& screen, const QRect& area) {
    const QRect inside = area & screen.rect();
    if (inside.isEmpty()) return 1.0;
    QHash<QRgb, qint64> counts;
    qint64 most = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) most = std::max(most, ++counts[line[x] | 0xFF000000u]);
    }
    return double(most) / (qint64(inside.width()) * inside.height());
}

} // namespace ScreenGrab
