#pragma once
// A real browser engine for tests: one shown web view with its own
// off-the-record profile, a page that records what the loaded page asks of
// the browser (navigations, new windows, console messages), JavaScript run
// synchronously, real mouse events sent to the view's focus proxy, and
// screenshots of the view.
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <memory>

#include "TestSupport.h"

class QWebEngineProfile;
class QWebEngineView;

namespace BrowserTest {

struct Navigation {
    QUrl Url;
    bool MainFrame = true;
};

struct NewWindow {
    QUrl Url;
    QRect Geometry;   // what the page asked for (window features); empty when none
};

class RecordingPage;

class Harness {
public:
    // previewIdentity: the view identifies itself as the program's embedded
    // preview browser does (see publish/EmbeddedBrowserIdentity.h).
    explicit Harness(bool previewIdentity = false, QSize viewSize = QSize(800, 600));
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Loads the page and waits until its main frame has finished loading and
    // the page has been drawn (before that the engine drops input); false,
    // with what did not come on the error output, when it does not.
    bool Load(const QUrl& url);
    bool Load(const QString& localFile);

    // Evaluates a JavaScript expression in the page's main frame and returns
    // its value.  A thrown exception fails the current test and yields an
    // invalid value.
    QVariant Js(const QString& expression);
    // Polls the expression until it is truthy; false, with the expression on
    // the error output, when it is not by the ceiling.
    bool WaitFor(const QString& expression, int timeoutMs = TestSupport::kWaitCeilingMs);
    // Lets the page's own clock run so many milliseconds (a timer of the page
    // fires): on a busy machine the page's timers, like its drawing, fall
    // behind the test's clock.  Returns at once when the page is replaced.
    bool PageTime(int ms);
    // Waits until the page has drawn two more frames.
    bool Drawn();

    // The element's box in view coordinates (CSS pixels of the top frame),
    // for an expression giving an element in any same-origin frame.
    QRect Box(const QString& elementExpression);
    QPoint Center(const QString& elementExpression) { return Box(elementExpression).center(); }

    // Real mouse input to the view's focus proxy, in view coordinates.
    void MouseMove(QPoint pos);
    void MouseMoveSteps(QPoint from, QPoint to, int steps);
    void MousePress(QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void MouseRelease(QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void Click(QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    // Moves the pointer onto the element until the page reports it under the
    // pointer: a move that lands before a just-opened group can be hit (or
    // before the page takes input at all) is taken by what lies beneath, and
    // is made again, each time after a longer wait, until the ceiling.
    bool HoverOn(const QString& element);
    // A mouse wheel turned over the point: one event, scrolling by `pixels`
    // (positive: down or right), as a wheel with fine steps reports it.
    void Wheel(QPoint pos, QPoint pixels);
    // A finger's tap (touch press and release) from a touch screen.
    void Tap(QPoint pos);
    // A real key press and release, e.g. Qt::Key_Tab with Qt::ShiftModifier.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // A pause between input events, as a user's hand makes (events travel
    // to another process); what the page does with them is waited for.
    void Settle(int ms = 60);

    void Resize(QSize size);
    QImage Screenshot();

    QStringList ConsoleMessages() const;
    QStringList ConsoleErrors() const;
    QList<Navigation> Navigations() const;
    QList<NewWindow> NewWindows() const;
    int ContextMenus() const { return contextMenus_; }
    void ClearRecords();
    // Navigations whose address contains this text are refused (still recorded).
    void RefuseNavigationsContaining(const QString& text);

    QWebEngineView* View() const { return view_.get(); }
    QWebEnginePage* Page() const;

private:
    QWidget* Target() const;
    void SendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = {});

    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<RecordingPage> page_;
    std::unique_ptr<QWebEngineView> view_;
    Qt::MouseButtons buttons_ = Qt::NoButton;
    QElapsedTimer clock_;
    int contextMenus_ = 0;
};

} // namespace BrowserTest
