#include "PrivateDesktop.h"

#include "TestSupport.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QHash>
#include <QProcess>
#include <QThread>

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
    if (!xprop.waitForFinished(TestSupport::kWaitCeilingMs)) return false;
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
    for (QDeadlineTimer ceiling(TestSupport::kWaitCeilingMs);
         !number.endsWith('\n') && poll(&waitFor, 1, int(ceiling.remainingTime())) > 0;) {
        char c;
        if (read(pipeFds[0], &c, 1) != 1) break;
        number += c;
    }
    close(pipeFds[0]);
    if (server_ < 0 || !number.endsWith('\n')) {
        *error = QStringLiteral("Xvfb did not give its display number within %1 s").arg(TestSupport::kWaitCeilingMs / 1000);
        return false;
    }
    setenv("DISPLAY", (":" + number.trimmed()).constData(), 1);
    windowManager_ = spawn("openbox", {});
    // A window manager that quits before it announced itself (it lost a race
    // for the new display's first connections, seen on a crowded machine) is
    // started again rather than waited for until the ceiling.
    int restarts = 0;
    for (QDeadlineTimer ceiling(TestSupport::kWaitCeilingMs); !ceiling.hasExpired(); QThread::msleep(100)) {
        if (windowManagerReady()) return true;
        if (waitpid(server_, nullptr, WNOHANG) == server_) {
            server_ = -1;
            *error = QStringLiteral("Xvfb of %1 ended before a window manager announced itself")
                         .arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
            return false;
        }
        if (waitpid(windowManager_, nullptr, WNOHANG) == windowManager_) {
            ++restarts;
            windowManager_ = spawn("openbox", {});
        }
    }
    *error = QStringLiteral("openbox did not announce itself on %1 within %2 s (it quit and was started again %3 times)")
                 .arg(QString::fromLocal8Bit(qgetenv("DISPLAY")))
                 .arg(TestSupport::kWaitCeilingMs / 1000)
                 .arg(restarts);
    return false;
}

namespace ScreenGrab {

QImage GrabScreen() {
    // The root window's pixels as the server holds them: what a remote-desktop
    // server sends to its viewer.  Not xwd: it rebuilds the screen window by
    // window through each window's own colour map, and shows a window with a
    // private colour map (every OpenGL-composed window of Qt, those with a
    // browser view among them) black when it lies wholly inside another such
    // window, though the server shows it painted.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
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
