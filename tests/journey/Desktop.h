#pragma once
// A plain X desktop for one run of the built program: its own X server
// (Xvfb 1280x900x24) with a window manager, a fresh home folder, software
// OpenGL, and the program started as a child process with its widget probe
// on a private socket.  Input goes through the X server (XTest, by xdotool);
// screenshots come from the X server's root window, not from the program.
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "TestSupport.h"

class QLocalSocket;
struct _XDisplay;

namespace Journey {

// A rectangle from a probe answer ({x, y, w, h}).
QRect RectOf(const QJsonObject& o);

class Desktop {
public:
    // shots: the folder that receives the screenshots and the program's output.
    explicit Desktop(const QString& shots);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Starts the X server, the window manager and the program; an empty text
    // on success, else what did not come (each is waited for up to the ceiling).
    QString Start(const QStringList& arguments = {});
    // The program's exit code after it ended (-1 while it runs or after a crash).
    int WaitForExit(int ms = TestSupport::kWaitCeilingMs);
    bool ProgramRunning() const;

    // One probe request ("widget\tname", ...); {found:false} when the program does not answer.
    QJsonObject Ask(const QString& request);
    QJsonObject Widget(const QString& path) { return Ask(QStringLiteral("widget\t") + path); }
    QJsonObject Action(const QString& name) { return Ask(QStringLiteral("action\t") + name); }
    QJsonObject Item(const QString& view, const QString& text) { return Ask(QStringLiteral("item\t%1\t%2").arg(view, text)); }
    QJsonObject Cell(const QString& grid, const QString& text) { return Ask(QStringLiteral("cell\t%1\t%2").arg(grid, text)); }
    QJsonObject Focus() { return Ask(QStringLiteral("focus")); }
    // The visible top-level windows and pop-ups of the program.
    QList<QJsonObject> Windows();
    // The first visible window whose object name or title is `name`; {found:false} when none.
    QJsonObject Window(const QString& name);

    // Asks until the answer satisfies `ok` or ms pass; returns the last answer.
    QJsonObject WaitFor(const std::function<QJsonObject()>& ask, const std::function<bool(const QJsonObject&)>& ok,
                        int ms = TestSupport::kWaitCeilingMs);
    // A widget that is visible with a place on the screen, waiting up to ms; {found:false} when not.
    QJsonObject WaitVisible(const QString& path, int ms = TestSupport::kWaitCeilingMs);
    QJsonObject WaitWindow(const QString& name, int ms = TestSupport::kWaitCeilingMs);
    bool WaitWindowGone(const QString& name, int ms = TestSupport::kWaitCeilingMs);
    // Until the window (object name or title) has the keys: the window
    // manager has activated it, as the program hears from the X server.  A
    // key sent before goes to whichever window had them.  Returns the last
    // focus answer.
    QJsonObject WaitKeysTo(const QString& window, int ms = TestSupport::kWaitCeilingMs);
    static bool HasKeys(const QJsonObject& focus, const QString& window);

    // Real input through the X server.
    void Click(QPoint at, int button = 1);
    void DoubleClick(QPoint at);
    void MoveTo(QPoint at);
    void Key(const QString& keys);   // xdotool key names: "ctrl+z", "Return", "Escape"
    void Type(const QString& text);
    void Drag(QPoint from, QPoint to);

    // The whole screen, read from the X server's frame buffer.
    QImage Grab();
    // The program's visible windows and pop-ups with their on-screen part, as
    // the frame buffer holds it.
    struct Shown {
        QJsonObject window;
        QRect place;
        QList<QImage> views;
    };
    QList<Shown> ShownWindows(const QImage& screen);
    // The windows that one colour covers over more than 90% of, as texts.
    static QStringList SingleColourWindows(const QList<Shown>& shown);
    // Saves the screen as <shots>/<name>.png; returns the single-colour windows.
    QStringList Shot(const QString& name);

    QString Home() const { return home_.path(); }
    QString Shots() const { return shots_; }
    static void Pause(int ms);

private:
    void xdotool(const QStringList& args);
    bool connectProbe(int ms);

    QString shots_;
    QTemporaryDir home_;
    QTemporaryDir private_;   // the probe's socket (0700)
    QString display_;
    QProcess xserver_, windowManager_, program_;
    _XDisplay* x_ = nullptr;
    std::unique_ptr<QLocalSocket> probe_;
};

} // namespace Journey
