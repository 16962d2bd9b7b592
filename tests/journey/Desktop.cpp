/*
 * Runs the program under test on a private X server and drives it from outside. Start brings up
 * the server, the window manager and the program in that order and leaves an open display
 * connection and a connected probe socket, which the other methods build on. Questions go over the
 * socket as one line of text and come back as one line of JSON; clicks and keys go through xdotool
 * to the same display. The Wait methods repeat a question until its answer fits, and the
 * screenshot methods match the probe's window list with pixels read from the root window.
 */
#include "Desktop.h"

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Journey {

namespace {
// The server is started with this size, and both the on-screen test and the full-screen grab rely
// on it. A grab larger than the root window would be refused by the server.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 900;
}

// Keys that are absent read as 0, so a {found:false} answer becomes an empty rectangle at the
// origin, which shownOnScreen rejects.
QRect RectOf(const QJsonObject& o) {
    return QRect(o.value(QStringLiteral("x")).toInt(), o.value(QStringLiteral("y")).toInt(),
                 o.value(QStringLiteral("w")).toInt(), o.value(QStringLiteral("h")).toInt());
}

// Everything already in the folder is deleted, so it must hold nothing but results. The program's
// log is opened for appending and starts empty only because of this.
Desktop::Desktop(const QString& shots) : shots_(shots) {
    QDir(shots_).removeRecursively();
    QDir().mkpath(shots_);
}

Desktop::~Desktop() {
    // The socket and the display connection are closed before any process is stopped.
    probe_.reset();
    // Xlib ends the process when its server goes away under an open display.
    if (x_) XCloseDisplay(x_);
    // Clients stop before the server they draw on. A process gets 5 seconds to end by itself and 2
    // more after the kill, so the three together take at most about 21 seconds.
    for (QProcess* p : {&program_, &windowManager_, &xserver_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
}

void Desktop::Pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// Each stage needs the one before it. An early return leaves the processes already started to the
// destructor.
QString Desktop::Start(const QStringList& arguments) {
    // A display number of our own: the first free one from :90 up.
    for (int n = 90; n < 120 && !x_; ++n) {
        // A lock file means that a server holds the number: with /tmp/.X90-lock present, :90 is
        // passed over and :91 is tried.
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) continue;
        display_ = QStringLiteral(":%1").arg(n);
        xserver_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        xserver_.start(QStringLiteral("Xvfb"), {display_, QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("%1x%2x24").arg(ScreenWidth).arg(ScreenHeight),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // A failure to launch Xvfb at all ends the search, since another display number would not
        // change it.
        if (!xserver_.waitForStarted(TestSupport::kWaitCeilingMs)) return QStringLiteral("Xvfb does not start");
        // XOpenDisplay gives null until the server listens, so it is repeated every 50 ms. The
        // loop also ends when Xvfb exits, for instance because another server took the number
        // first.
        for (QDeadlineTimer t(TestSupport::kWaitCeilingMs); !t.hasExpired() && xserver_.state() == QProcess::Running && !x_; Pause(50))
            x_ = XOpenDisplay(display_.toLocal8Bit().constData());
        // The process object is used again for the next number, and QProcess refuses to start
        // while its last child still runs.
        if (!x_) {
            xserver_.kill();
            xserver_.waitForFinished(2000);
        }
    }
    if (!x_) return QStringLiteral("no X server could be started");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These would tie the children to the session the test was started from instead of the private
    // display.
    for (const char* v : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER"})
        env.remove(QLatin1String(v));
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("HOME"), home_.path());
    const QString runtime = private_.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // The XDG rules ask for a runtime folder that its owner alone can enter.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral(".cache")));

    // The environment is copied here, so what is inserted further down reaches the program but not
    // the window manager.
    windowManager_.setProcessEnvironment(env);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(TestSupport::kWaitCeilingMs)) return QStringLiteral("openbox does not start");
    // The window manager is up when it names itself on the root window.
    const Atom check = XInternAtom(x_, "_NET_SUPPORTING_WM_CHECK", False);
    bool managed = false;
    for (QDeadlineTimer t(TestSupport::kWaitCeilingMs); !t.hasExpired() && !managed; Pause(50)) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The call also reports success for a property that does not exist, so the item count
        // decides. The returned data belongs to the caller and goes back through XFree.
        if (XGetWindowProperty(x_, DefaultRootWindow(x_), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success && data) {
            managed = count > 0;
            XFree(data);
        }
    }
    if (!managed) return QStringLiteral("openbox does not take over the display");

    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu --no-sandbox"));
    // connectProbe connects to this same path; the two must stay equal.
    env.insert(QStringLiteral("ORV_WIDGET_PROBE"), private_.filePath(QStringLiteral("probe")));
    // Under the address sanitizer the program gets the one allowance the
    // browser test programs give themselves for the engine (test_main.cpp);
    // the options given in ASAN_OPTIONS, read later, still win.  (Its leaks
    // are looked for at exit, when the GL driver is unloaded: they keep their
    // whole stacks, for the suppressions to name who made them.)
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral(ORV_BROWSER_ENGINE_ALLOWANCE) +
                                                   (asan.isEmpty() ? QString() : QLatin1Char(':') + asan));
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(home_.path());
    // Both streams write to one file, and append mode keeps them from overwriting each other.
    program_.setStandardOutputFile(shots_ + QStringLiteral("/program.log"), QIODevice::Append);
    program_.setStandardErrorFile(shots_ + QStringLiteral("/program.log"), QIODevice::Append);
    program_.start(QStringLiteral(ORV_PROGRAM_DIR "/Orvanta"), arguments);
    if (!program_.waitForStarted(TestSupport::kWaitCeilingMs)) return QStringLiteral("the program does not start");
    if (!connectProbe(TestSupport::kWaitCeilingMs)) return QStringLiteral("the program's widget probe does not answer");
    return {};
}

// Each try uses a fresh socket, because the program needs time before it listens. It gives up
// early when the program ends, and clears the socket so that Ask answers {found:false} at once.
bool Desktop::connectProbe(int ms) {
    for (QDeadlineTimer t(ms); !t.hasExpired() && program_.state() == QProcess::Running; Pause(100)) {
        probe_ = std::make_unique<QLocalSocket>();
        probe_->connectToServer(private_.filePath(QStringLiteral("probe")));
        if (probe_->waitForConnected(1000)) return true;
    }
    probe_.reset();
    return false;
}

bool Desktop::ProgramRunning() const { return program_.state() == QProcess::Running; }

int Desktop::WaitForExit(int ms) {
    // The state is tested first because waitForFinished also returns false for a process that has
    // already ended.
    if (program_.state() != QProcess::NotRunning && !program_.waitForFinished(ms)) return -1;
    return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1;
}

// Requests go strictly one at a time: the newline ends the request, and the call blocks until a
// line comes back. An answer that is not a JSON object becomes an empty one, in which "found"
// reads as false.
QJsonObject Desktop::Ask(const QString& request) {
    if (!probe_ || probe_->state() != QLocalSocket::ConnectedState) return {{QStringLiteral("found"), false}};
    probe_->write(request.toUtf8() + '\n');
    probe_->waitForBytesWritten(TestSupport::kWaitCeilingMs);
    // A modal loop or a busy machine may hold the answer back; a closed program gives none.
    for (QDeadlineTimer t(TestSupport::kWaitCeilingMs); !probe_->canReadLine() && !t.hasExpired();)
        if (!probe_->waitForReadyRead(500) && probe_->state() != QLocalSocket::ConnectedState) break;
    // The buffer decides, not the connection: a program may send its answer and then close.
    if (!probe_->canReadLine()) return {{QStringLiteral("found"), false}};
    return QJsonDocument::fromJson(probe_->readLine()).object();
}

// When the probe gives no answer the list is empty, the same as for a program without windows.
QList<QJsonObject> Desktop::Windows() {
    QList<QJsonObject> out;
    for (const QJsonValue& v : Ask(QStringLiteral("windows")).value(QStringLiteral("windows")).toArray())
        out << v.toObject();
    return out;
}

QJsonObject Desktop::Window(const QString& name) {
    for (const QJsonObject& w : Windows())
        if (w.value(QStringLiteral("name")).toString() == name || w.value(QStringLiteral("title")).toString() == name) {
            // The entry is copied and marked, so that callers can test "found" as they do with a
            // direct probe answer.
            QJsonObject found = w;
            found.insert(QStringLiteral("found"), true);
            return found;
        }
    return {{QStringLiteral("found"), false}};
}

// The question is asked at least once, even with ms at 0. The result may be an answer that does
// not satisfy `ok`, after the time ran out or the program ended, so callers must test it again.
QJsonObject Desktop::WaitFor(const std::function<QJsonObject()>& ask,
                             const std::function<bool(const QJsonObject&)>& ok, int ms) {
    QJsonObject last;
    for (QDeadlineTimer t(ms);; Pause(100)) {
        last = ask();
        if (ok(last) || t.hasExpired() || !ProgramRunning()) return last;
    }
}

namespace {
// The centre counts because that is where clicks go. A widget at x 1200 and 100 wide has its
// centre at 1249 and passes; at 200 wide the centre is 1299, beyond the last column 1279, and it
// fails.
bool shownOnScreen(const QJsonObject& o) {
    const QRect r = RectOf(o);
    return o.value(QStringLiteral("found")).toBool() && o.value(QStringLiteral("visible")).toBool() && !r.isEmpty() &&
           QRect(0, 0, ScreenWidth, ScreenHeight).contains(r.center());
}
} // namespace

QJsonObject Desktop::WaitVisible(const QString& path, int ms) {
    QJsonObject o = WaitFor([&] { return Widget(path); }, shownOnScreen, ms);
    // A widget that exists but is hidden or off the screen is turned into a missing one, so
    // callers need to test "found" alone.
    if (!shownOnScreen(o)) o.insert(QStringLiteral("found"), false);
    return o;
}

QJsonObject Desktop::WaitWindow(const QString& name, int ms) {
    return WaitFor([&] { return Window(name); }, [](const QJsonObject& o) { return o.value(QStringLiteral("found")).toBool(); },
                   ms);
}

// True means gone. A program that has ended answers {found:false}, so its windows count as gone
// too.
bool Desktop::WaitWindowGone(const QString& name, int ms) {
    return !WaitFor([&] { return Window(name); }, [](const QJsonObject& o) { return !o.value(QStringLiteral("found")).toBool(); },
                    ms)
                .value(QStringLiteral("found"))
                .toBool();
}

// An empty name is refused because an answer without an active window also reads as empty and
// would match it.
bool Desktop::HasKeys(const QJsonObject& focus, const QString& window) {
    return !window.isEmpty() && (focus.value(QStringLiteral("activeWindow")).toString() == window ||
                                 focus.value(QStringLiteral("activeTitle")).toString() == window);
}

QJsonObject Desktop::WaitKeysTo(const QString& window, int ms) {
    return WaitFor([&] { return Focus(); }, [&](const QJsonObject& f) { return HasKeys(f, window); }, ms);
}

// Blocks until xdotool has ended, so successive calls keep their order. DISPLAY is replaced to
// send the input to the private server.
void Desktop::xdotool(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(TestSupport::kWaitCeilingMs);
    // Let the program take the events in before the next question.
    Pause(150);
}

void Desktop::MoveTo(QPoint at) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

// Screen coordinates. The short rest lets the program notice the pointer's arrival before the
// press.
void Desktop::Click(QPoint at, int button) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("sleep"),
             QStringLiteral("0.1"), QStringLiteral("click"), QString::number(button)});
}

// The 80 ms between the clicks lie well within Qt's default double-click interval of 400 ms.
void Desktop::DoubleClick(QPoint at) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("sleep"),
             QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

void Desktop::Drag(QPoint from, QPoint to) {
    // The pointer stops halfway so that the program sees movement with the button held: from
    // (100,200) to (300,260) it passes (200,230). One xdotool run covers press, moves and release.
    const QPoint mid = (from + to) / 2;
    xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()), QStringLiteral("sleep"),
             QStringLiteral("0.1"), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
             QString::number(mid.x()), QString::number(mid.y()), QStringLiteral("sleep"), QStringLiteral("0.1"),
             QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()), QStringLiteral("sleep"),
             QStringLiteral("0.1"), QStringLiteral("mouseup"), QStringLiteral("1")});
}

void Desktop::Key(const QString& keys) { xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys}); }

// The text is typed letter by letter: "Return" gives six letters here, but the Enter key in Key.
void Desktop::Type(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

namespace {
// Reads a rectangle of a drawable as RGB; a null image when the server refuses.
QImage readPixels(_XDisplay* x, unsigned long drawable, const QRect& r) {
    XImage* image = XGetImage(x, drawable, r.x(), r.y(), unsigned(r.width()), unsigned(r.height()), AllPlanes, ZPixmap);
    if (!image) return {};
    QImage out(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The inner x hides the display pointer of the same name. The pixel's low 24 bits are
        // taken as red, green and blue, and the top byte is set because Format_RGB32 expects 0xFF
        // there.
        for (int x = 0; x < r.width(); ++x) line[x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu);
    }
    // Frees the pixels along with the structure; the result has its own copy.
    XDestroyImage(image);
    return out;
}

// A window may close between the question and the read: its error is not fatal.
int ignoreXError(_XDisplay*, XErrorEvent*) { return 0; }

// Main windows first, then dialogs, then pop-ups: roughly the order they stack in.
int layer(const QJsonObject& w) {
    // Tested first, so a pop-up that is also modal still lands in the top layer.
    if (w.value(QStringLiteral("popup")).toBool()) return 2;
    return w.value(QStringLiteral("modal")).toBool() ? 1 : 0;
}
} // namespace

QImage Desktop::Grab() {
    // Xlib's default handler ends the process on an error. The handler set here applies to the
    // whole process, not just this display.
    XSetErrorHandler(ignoreXError);
    return readPixels(x_, DefaultRootWindow(x_), QRect(0, 0, ScreenWidth, ScreenHeight));
}

QList<Desktop::Shown> Desktop::ShownWindows(const QImage& screen) {
    QList<Shown> out;
    QList<QJsonObject> windows = Windows();
    // A stable sort keeps the probe's order among windows of the same layer.
    std::stable_sort(windows.begin(), windows.end(), [](const QJsonObject& a, const QJsonObject& b) { return layer(a) < layer(b); });
    for (const QJsonObject& w : windows) {
        // Only the part on the screen is kept: a window at x 1200 and 200 wide leaves 80 pixels.
        // Slivers under 4 pixels are dropped, and so is every window when the grab failed and the
        // screen image is null.
        const QRect r = RectOf(w).intersected(screen.rect());
        if (r.width() < 4 || r.height() < 4) continue;
        Shown shown{w, r, {}};
        // The frame buffer, as a remote desktop reads the screen.  Not xwd:
        // it rebuilds the screen window by window through each window's own
        // colour map, and shows a window composed by OpenGL that lies wholly
        // inside another such window black, though the server holds it painted.
        shown.views << screen.copy(r);
        out.append(shown);
    }
    return out;
}

// Counts how often each colour occurs in a window's pixels and reports the window when the
// commonest one covers too much.
QStringList Desktop::SingleColourWindows(const QList<Shown>& shown) {
    QStringList faults;
    for (const Shown& s : shown)
        for (int v = 0; v < int(s.views.size()); ++v) {
            const QImage& pixels = s.views[v];
            QHash<QRgb, int> counts;
            for (int y = 0; y < pixels.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
                for (int x = 0; x < pixels.width(); ++x) ++counts[line[x] & 0xFFFFFF];
            }
            QRgb top = 0;
            int most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > most) most = it.value(), top = it.key();
            // With 18500 of 20000 pixels alike the share is 0.925, reported as 92%. A share of
            // exactly 0.9 passes.
            const double share = double(most) / (double(pixels.width()) * pixels.height());
            if (share > 0.9)
                faults << QStringLiteral("window \"%1\" (%2 %3) is #%4 over %5% of its area %6")
                              .arg(s.window.value(QStringLiteral("title")).toString(),
                                   s.window.value(QStringLiteral("class")).toString(),
                                   s.window.value(QStringLiteral("name")).toString())
                              .arg(top, 6, 16, QLatin1Char('0'))
                              .arg(int(share * 100))
                              .arg(QStringLiteral("in the frame buffer"));
        }
    return faults;
}

// The image saved is the one judged, so the file shows what the returned texts describe. A second
// call with the same name replaces the file.
QStringList Desktop::Shot(const QString& name) {
    QImage screen = Grab();
    const QList<Shown> shown = ShownWindows(screen);
    screen.save(shots_ + QLatin1Char('/') + name + QStringLiteral(".png"));
    return SingleColourWindows(shown);
}

} // namespace Journey
