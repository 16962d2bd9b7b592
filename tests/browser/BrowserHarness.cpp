/*
 * Drives one shown web view from a test: input events are built here and sent to the widget inside
 * the view that takes input, and everything learned about the page's state comes back through
 * scripts run by Js. WaitFor polls Js, and PageTime, Drawn, Box, HoverOn and Resize are built on
 * these two. A load has to come before input, since the input widget exists and the engine listens
 * only once content is drawn. The page's callbacks fill the records while a wait or pause runs the
 * event loop. The mouse and wheel methods share the held buttons, and one clock stamps mouse,
 * wheel and touch events.
 */
#include "BrowserHarness.h"

#include "publish/EmbeddedBrowserIdentity.h"
#include "PageWaits.h"
#include "Waits.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonValue>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <cstdio>

namespace BrowserTest {

// The harness reads, clears and sets the fields directly; the engine's callbacks fill them during
// waits.
class RecordingPage : public QWebEnginePage {
public:
    RecordingPage(QWebEngineProfile* profile) : QWebEnginePage(profile) {
        // The request is only noted. It is given no page to open in, so window.open leaves a
        // record and no second window.
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& r) {
            windows.append({r.requestedUrl(), r.requestedGeometry()});
        });
    }
    QStringList console;
    QStringList errors;
    QList<Navigation> navigations;
    QList<NewWindow> windows;
    QString refuse;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // Noted before the decision, so a refused address is in the list too.
        navigations.append({url, isMainFrame});
        // The check for an empty text is needed because every string contains the empty one:
        // without it each navigation would be refused from the start.
        return refuse.isEmpty() || !url.toString().contains(refuse);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        const QString text = QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
        console.append(text);
        // Errors go into both lists, so the errors are a subset of the console messages.
        if (level == ErrorMessageLevel) errors.append(text);
    }
};

Harness::Harness(bool previewIdentity, QSize viewSize) {
    // Started before any input can be sent, since every event's timestamp is read from it.
    clock_.start();
    profile_ = std::make_unique<QWebEngineProfile>();   // off the record: nothing kept between tests
    // Applied before the page is made from the profile, so that the first load already goes out
    // under this identity.
    if (previewIdentity) EmbeddedBrowserIdentity::Apply(profile_.get());
    page_ = std::make_unique<RecordingPage>(profile_.get());
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // Lets scripts call window.open without a user's click, so such requests reach the page's
    // record as well.
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    view_ = std::make_unique<QWebEngineView>();
    view_->setPage(page_.get());
    // With this policy the view emits a signal in place of opening a menu of its own, which would
    // take the input that follows. The signal is counted instead.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view_.get(), &QWidget::customContextMenuRequested, view_.get(), [this] { ++contextMenus_; });
    view_->resize(viewSize);
    view_->move(0, 0);
    view_->show();
    // A fatal assertion returns from its function and cannot stand in a constructor, so the
    // failure is recorded and construction goes on.
    if (!TestSupport::WaitExposed(view_.get())) ADD_FAILURE() << "the web view was never shown";
}

Harness::~Harness() {
    // The page must go before its profile, the view before its page.
    view_.reset();
    page_.reset();
    profile_.reset();
}

QWebEnginePage* Harness::Page() const { return page_.get(); }

bool Harness::Load(const QUrl& url) {
    // The spy is in place before the load starts, so a load that ends quickly is not missed.
    QSignalSpy spy(page_.get(), &QWebEnginePage::loadFinished);
    page_->load(url);
    if (!TestSupport::WaitUntil([&] { return !spy.isEmpty(); }, QStringLiteral("the load of ") + url.toString()))
        return false;
    // The focus proxy (the widget that takes input) exists once content is shown.
    const bool ok = spy.first().value(0).toBool();
    // A failed load does not return here: the waits below still run, so the view is ready for
    // input, and the failure shows in the result.
    if (!ok) std::fprintf(stderr, "the load of %s failed\n", qPrintable(url.toString()));
    if (!TestSupport::WaitUntil([this] { return view_->focusProxy() != nullptr; },
                                QStringLiteral("the view's input widget after loading ") + url.toString()))
        return false;
    // The engine drops input until the page has been drawn.
    return Drawn() && ok;
}

bool Harness::Load(const QString& localFile) { return Load(QUrl::fromLocalFile(localFile)); }

QVariant Harness::Js(const QString& expression) {
    // Evaluated through eval so that a thrown exception comes back as text.
    const QString quoted = QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{expression}).toJson(QJsonDocument::Compact));
    // JSON does the quoting for eval. The expression travels as the only element of an array and
    // [0] takes it out: a=="b" becomes eval(["a==\"b\""][0]). Undefined is turned into null.
    const QString script = QStringLiteral(
        "(function(){try{var r=eval(%1[0]);return r===undefined?null:r;}"
        "catch(e){return {__jserror__:String(e)};}})()").arg(quoted);
    struct Result { bool done = false; QVariant value; };
    // Shared with the callback, because an answer may arrive after the wait has given up and this
    // function has returned.
    auto result = std::make_shared<Result>();
    page_->runJavaScript(script, [result](const QVariant& v) { result->done = true; result->value = v; });
    if (!TestSupport::WaitUntil([&] { return result->done; }, QStringLiteral("the page's answer to ") + expression)) {
        ADD_FAILURE() << "JavaScript did not answer: " << expression.toStdString();
        return {};
    }
    // A value that is not an object gives an empty map here and so passes as a normal result.
    const QVariantMap m = result->value.toMap();
    if (m.contains(QStringLiteral("__jserror__"))) {
        ADD_FAILURE() << "JavaScript error " << m.value(QStringLiteral("__jserror__")).toString().toStdString()
                      << " in: " << expression.toStdString();
        // The invalid value converts to false, 0 or an empty string, so callers that convert at
        // once carry on with those.
        return {};
    }
    return result->value;
}

// The !! makes a plain boolean of whatever the expression gives, such as an element. An expression
// that throws fails the test at each poll, so one that may meet missing objects must catch that
// itself.
bool Harness::WaitFor(const QString& expression, int timeoutMs) {
    return TestSupport::WaitUntil([&] { return Js(QStringLiteral("!!(%1)").arg(expression)).toBool(); }, expression, timeoutMs);
}

bool Harness::PageTime(int ms) {
    // Started by one script and polled by another, so the wait is measured in the page and not by
    // the test's clock.
    Js(PageWaits::ClockStart(ms));
    return WaitFor(PageWaits::ClockDone());
}

bool Harness::Drawn() {
    Js(PageWaits::FramesStart());
    return WaitFor(PageWaits::FramesDone());
}

// Walks from the element's window up to the top one, which has no frameElement. An element at left
// 5 in a frame whose box starts at 20 with a border of 2 comes out at 5 + 20 + 2 = 27.
QRect Harness::Box(const QString& elementExpression) {
    // Frame offsets are added up to the top document, so elements inside the
    // preview's frames have view coordinates too.
    const QVariantList r = Js(QStringLiteral(
        "(function(e){var b=e.getBoundingClientRect(),x=b.left,y=b.top,v=e.ownerDocument.defaultView;"
        "while(v.frameElement){var f=v.frameElement,c=f.getBoundingClientRect();"
        "x+=c.left+f.clientLeft;y+=c.top+f.clientTop;v=v.parent;}"
        "return [x,y,b.width,b.height];})(%1)").arg(elementExpression)).toList();
    // After a script error the list is empty, and so is the box.
    if (r.size() != 4) return {};
    // Rounds outwards so that the whole element is covered: left 10.4 and width 20.2 reach to 30.6
    // and become left 10, width 21.
    return QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble()).toAlignedRect();
}

// Before content is shown there is no focus proxy, and the view itself stands in.
QWidget* Harness::Target() const { return view_->focusProxy() ? view_->focusProxy() : view_.get(); }

void Harness::SendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers) {
    QWidget* target = Target();
    // Callers give view coordinates; the event needs the target's own and the screen's, both
    // derived from the same point.
    const QPointF local = target->mapFrom(view_.get(), pos);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, modifiers);
    // Real times, so that presses far apart are not taken for double clicks.
    event.setTimestamp(static_cast<quint64>(clock_.elapsed()));
    // Delivered before the call returns, so the event can live on the stack. The page handles it
    // later, which is why callers pause afterwards.
    QApplication::sendEvent(target, &event);
}

void Harness::MouseMove(QPoint pos) {
    // A move has no button of its own, but it carries the held ones, so a move between press and
    // release is a drag.
    SendMouse(QEvent::MouseMove, pos, Qt::NoButton, buttons_);
    Settle(30);
}

// The start point itself is not sent and the last move lands exactly on the end. Each point is
// worked out from the whole distance, so rounding does not add up: 0 to 10 in 4 steps gives 3, 5,
// 8, 10.
void Harness::MouseMoveSteps(QPoint from, QPoint to, int steps) {
    for (int i = 1; i <= steps; ++i) {
        SendMouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, buttons_);
        Settle(15);
    }
}

void Harness::MousePress(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Updated before the event is sent: a press reports its own button among those held, a release
    // no longer does. Press and release must pair up, or later moves go on as drags.
    buttons_ |= button;
    SendMouse(QEvent::MouseButtonPress, pos, button, buttons_, modifiers);
    Settle(30);
}

void Harness::MouseRelease(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    buttons_ &= ~button;
    SendMouse(QEvent::MouseButtonRelease, pos, button, buttons_, modifiers);
    Settle(30);
}

void Harness::Click(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    MousePress(pos, button, modifiers);
    MouseRelease(pos, button, modifiers);
}

bool Harness::HoverOn(const QString& element) {
    // The element notes the pointer's arrival itself.
    Js(QStringLiteral("(function(e){e.orvPointerIn=false;e.addEventListener('mouseover',function(){e.orvPointerIn=true;});})(%1)")
           .arg(element));
    const QString arrived = element + QStringLiteral(".orvPointerIn");
    // The time limit is looked at only between attempts, so the last one can run past it.
    QElapsedTimer clock;
    clock.start();
    for (int attempt = 0, patience = 500; clock.elapsed() < TestSupport::kWaitCeilingMs; ++attempt, patience *= 2) {
        // A retry first goes three pixels off, so that the pointer really changes place. The
        // centre is asked for again each time because the element may have moved.
        if (attempt > 0) MouseMove(Center(element) + QPoint(3, 3));
        // The offsets run (0,0), (1,0), (0,1), (1,1) and then repeat, while the waits grow from
        // 500 to 1000, 2000 and so on.
        MouseMove(Center(element) + QPoint(attempt % 2, (attempt / 2) % 2));
        if (QTest::qWaitFor([&] { return Js(arrived).toBool(); }, patience)) return true;
    }
    TestSupport::ReportNeverCame(QStringLiteral("the pointer on ") + element, clock);
    return false;
}

// Takes the scroll distance in page terms and turns its sign for the event. Pixels of (0, 50) give
// a pixel delta of -50 and an angle delta of -50 * 120 / 100 = -60, half a notch.
void Harness::Wheel(QPoint pos, QPoint pixels) {
    QWidget* target = Target();
    const QPointF local = target->mapFrom(view_.get(), pos);
    // A wheel reports turning it down as a negative delta; 120 is one notch.
    QWheelEvent event(local, target->mapToGlobal(local), -pixels, -pixels * 120 / 100, buttons_, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    event.setTimestamp(static_cast<quint64>(clock_.elapsed()));
    QApplication::sendEvent(target, &event);
}

// The touch device is made at the first tap and kept for all later ones in the process.
void Harness::Tap(QPoint pos) {
    // Sent straight to the focus proxy as the mouse events are (a touch through
    // the window system goes astray while other test windows share the display).
    // The touch point takes its place from a mouse event's, the only public way
    // to give a point its position within the widget.
    static QPointingDevice* const screen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    QWidget* target = Target();
    const QPointF local = target->mapFrom(view_.get(), pos);
    // The mouse type also sets the state of the touch point, pressed or released, so it has to
    // match the touch type it is paired with.
    const auto send = [&](QEvent::Type type, QEvent::Type mouseType) {
        const QMouseEvent placed(mouseType, local, local, target->mapToGlobal(local), Qt::LeftButton,
                                 mouseType == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QTouchEvent event(type, screen, Qt::NoModifier, {placed.points().first()});
        event.setTimestamp(static_cast<quint64>(clock_.elapsed()));
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::TouchBegin, QEvent::MouseButtonPress);
    Settle(40);
    send(QEvent::TouchEnd, QEvent::MouseButtonRelease);
    Settle(60);
}

void Harness::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Target(), key, modifiers);
    Settle(40);
}

// Runs the event loop while waiting, unlike a sleep, so the engine's callbacks still arrive.
void Harness::Settle(int ms) { QTest::qWait(ms); }

void Harness::Resize(QSize size) {
    // The page's own resize handlers (the menu's among them, added before
    // this one) have run once this one has.
    const bool changes = view_->size() != size;
    // Must run before the view is resized, or the event could pass unheard. The flag is cleared
    // for each call.
    Js(QStringLiteral("window.orvResized=false;addEventListener('resize',function(){orvResized=true;},{once:true})"));
    view_->resize(size);
    // With an unchanged size no resize event comes, so the width alone decides. From 800x600 to
    // 640x480 the test is innerWidth==640&&(false||orvResized); a change of height alone is caught
    // by the event.
    if (!WaitFor(QStringLiteral("window.innerWidth==%1&&(%2||orvResized)").arg(size.width()).arg(changes ? "false" : "true")))
        ADD_FAILURE() << "the page never saw the new size";
}

QImage Harness::Screenshot() { return view_->grab().toImage(); }

// The lists are returned by value, so one already taken neither grows nor empties with the
// records.
QStringList Harness::ConsoleMessages() const { return page_->console; }
QStringList Harness::ConsoleErrors() const { return page_->errors; }
QList<Navigation> Harness::Navigations() const { return page_->navigations; }
QList<NewWindow> Harness::NewWindows() const { return page_->windows; }

// The refused text and the held mouse buttons stay as they are.
void Harness::ClearRecords() {
    page_->console.clear();
    page_->errors.clear();
    page_->navigations.clear();
    page_->windows.clear();
    contextMenus_ = 0;
}

// A case-sensitive match anywhere in the address, for frames as well as the main page. An empty
// text lifts the refusal.
void Harness::RefuseNavigationsContaining(const QString& text) { page_->refuse = text; }

} // namespace BrowserTest
