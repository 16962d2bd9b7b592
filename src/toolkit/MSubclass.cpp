/*
 * Routes events of watched objects to attached handlers. AttachMessage registers a handler per
 * object and event type in the Dispatcher singleton, whose event filter then runs the handlers and
 * combines their results with the object's own event(). Windows holds the attachments and
 * HandlerWatch one connection per handler; both use raw addresses as keys, so the destroyed
 * signals must clear them before an address is reused. An object carries the filter just while it
 * has attachments.
 */
#include "toolkit/MSubclass.h"

#include "toolkit/ObjectError.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QThread>

qintptr ISubclass::WindowProc(QObject*, QEvent*) { return 0; }

namespace {

struct WindowEntry {
    QPointer<QObject> Window;
    QHash<int, QList<QPointer<ISubclass>>> Messages;
    // The sum of the lengths of the lists in Messages; at zero the window is released.
    int ClassCount = 0;
    QMetaObject::Connection Destroyed;
};

class Dispatcher : public QObject {
public:
    static Dispatcher& Instance() {
        static Dispatcher d;
        return d;
    }

    QHash<QObject*, WindowEntry> Windows;
    QHash<ISubclass*, QMetaObject::Connection> HandlerWatch;
    int Current = 0;

    void Release(QObject* window) {
        auto it = Windows.find(window);
        if (it == Windows.end()) return;
        // Window is already null when this runs from the destroyed signal, since Qt clears
        // QPointers before it emits that.
        if (it->Window) it->Window->removeEventFilter(this);
        QObject::disconnect(it->Destroyed);
        Windows.erase(it);
    }

    // A handler that goes loses its entries; windows left without any are released.
    void HandlerGone(ISubclass* handler) {
        HandlerWatch.remove(handler);
        // Release erases from Windows, so the loop walks a copy of the keys.
        const QList<QObject*> windows = Windows.keys();
        for (QObject* w : windows) {
            WindowEntry& e = Windows[w];
            for (auto m = e.Messages.begin(); m != e.Messages.end();) {
                const qsizetype before = m->size();
                // The handler is already being destroyed: its QPointers may read null, and its
                // address is only compared.
                m->removeIf([handler](const QPointer<ISubclass>& p) { return p.isNull() || p.data() == handler; });
                e.ClassCount -= static_cast<int>(before - m->size());
                m = m->isEmpty() ? e.Messages.erase(m) : std::next(m);
            }
            if (e.ClassCount <= 0) Release(w);
        }
    }

    bool IsAttachedAnywhere(ISubclass* handler) const {
        for (const WindowEntry& e : Windows)
            for (const auto& list : e.Messages)
                for (const auto& p : list)
                    if (p.data() == handler) return true;
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The iterator is not used once the list is copied, since a handler that attaches or
        // detaches can invalidate it.
        auto it = Windows.constFind(watched);
        if (it == Windows.constEnd()) return false;
        const int type = event->type();
        // A copy: a handler may attach or detach while the message is dispatched.
        const QList<QPointer<ISubclass>> handlers = it->Messages.value(type);
        if (handlers.isEmpty()) return false;
        qintptr result = 0;
        bool oldCalled = false;
        bool called = false;
        // With A attached before B, B runs first and A last, so A's result stands.
        for (qsizetype i = handlers.size() - 1; i >= 0; --i) {
            ISubclass* h = handlers.at(i).data();
            if (!h) continue;
            Current = type;
            if (i == 0 && h->MsgResponse() == 2 && !oldCalled) {
                MSubclass::CallOldWindowProc(watched, event);
                oldCalled = true;
            }
            result = h->WindowProc(watched, event);
            called = true;
        }
        // Only destroyed handlers were listed, so the object gets the event as usual.
        if (!called) return false;
        ISubclass* first = handlers.first().data();
        // oldCalled keeps event() from running twice should the handler change its MsgResponse
        // from 2 to 1 in between.
        if (first && first->MsgResponse() == 1 && !oldCalled) result = MSubclass::CallOldWindowProc(watched, event);
        // Events with types in this range must be MessageEvent objects, or the cast is invalid.
        if (type > OrvMessages::Base && type <= OrvMessages::Last) {
            auto* m = static_cast<MessageEvent*>(event);
            m->Result = result;
            m->Dispatched = true;
        }
        // The event ends here: with MsgResponse 0 the object's event() does not see it unless a
        // handler calls CallOldWindowProc.
        return true;
    }
};

} // namespace

namespace MSubclass {

bool IsWindowLocal(QObject* window) { return window && window->thread() == QThread::currentThread(); }

void AttachMessage(ISubclass* object, QObject* window, int message) {
    // Null is checked first because IsWindowLocal is false for it too and would report the wrong
    // error.
    if (!window) RaiseObjectError(13083, QStringLiteral("Invalid window"));
    if (!IsWindowLocal(window)) RaiseObjectError(13084, QStringLiteral("Can't modify external window"));
    if (!object) RaiseObjectError(424, QString());
    Dispatcher& d = Dispatcher::Instance();
    auto it = d.Windows.find(window);
    if (it != d.Windows.end()) {
        for (const auto& p : it->Messages.value(message))
            if (p.data() == object)
                RaiseObjectError(13082, QStringLiteral("Message already handled by another class"));
    }
    if (it == d.Windows.end()) {
        WindowEntry e;
        e.Window = window;
        e.Destroyed = QObject::connect(window, &QObject::destroyed, &d, [window] { Dispatcher::Instance().Release(window); });
        window->installEventFilter(&d);
        it = d.Windows.insert(window, e);
    }
    it->Messages[message].append(QPointer<ISubclass>(object));
    ++it->ClassCount;
    // One watch serves all attachments of a handler; it can outlast a window's release and is then
    // reused.
    if (!d.HandlerWatch.contains(object))
        d.HandlerWatch.insert(object, QObject::connect(object, &QObject::destroyed, &d, [object] {
                                  Dispatcher::Instance().HandlerGone(object);
                              }));
}

void DetachMessage(ISubclass* object, QObject* window, int message) {
    if (!object || !window || !IsWindowLocal(window)) return;
    Dispatcher& d = Dispatcher::Instance();
    auto it = d.Windows.find(window);
    if (it == d.Windows.end()) return;
    auto m = it->Messages.find(message);
    if (m == it->Messages.end()) return;
    const qsizetype at = m->indexOf(QPointer<ISubclass>(object));
    if (at < 0) return;
    // If the first entry goes, the next one moves to position 0 and its MsgResponse decides from
    // then on.
    m->removeAt(at);
    if (m->isEmpty()) it->Messages.erase(m);
    if (--it->ClassCount <= 0) d.Release(window);
    // Other windows or messages may still need the watch.
    if (!d.IsAttachedAnywhere(object)) QObject::disconnect(d.HandlerWatch.take(object));
}

qintptr CallOldWindowProc(QObject* window, QEvent* message) {
    if (!window || !message) return 0;
    // QObject::event straight away: the dispatcher's own filter is not run again.
    return window->event(message) ? 1 : 0;
}

int CurrentMessage() { return Dispatcher::Instance().Current; }

int ClassCount(QObject* window) {
    const Dispatcher& d = Dispatcher::Instance();
    auto it = d.Windows.constFind(window);
    return it == d.Windows.constEnd() ? 0 : it->ClassCount;
}

int MessageCount(QObject* window, int message) {
    const Dispatcher& d = Dispatcher::Instance();
    auto it = d.Windows.constFind(window);
    if (it == d.Windows.constEnd()) return 0;
    int n = 0;
    // A handler destroyed but not yet removed is skipped here, while ClassCount still counts it.
    for (const auto& p : it->Messages.value(message))
        if (p) ++n;
    return n;
}

bool IsSubclassed(QObject* window) { return Dispatcher::Instance().Windows.contains(window); }

int WatchedObjectCount() { return static_cast<int>(Dispatcher::Instance().Windows.size()); }

} // namespace MSubclass
