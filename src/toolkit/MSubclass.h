#pragma once
// Message-level subclassing shared by any number of handler objects.
//
// A "window" is any QObject and a "message" an event type.  Handlers attach
// per object and per event type; one event filter per watched object runs
// them, the last attached first.  Only the first-attached handler's
// MsgResponse decides how the object's own event() takes part:
//   0 - not called by the dispatcher (a handler may call CallOldWindowProc);
//   1 - called after the handlers, and its result is the result;
//   2 - called just before the first-attached handler; that handler's result counts.
// The registry holds QPointers: a destroyed object or handler drops out by
// itself, and a destroyed handler is never called.
#include <QEvent>
#include <QObject>
#include <QtGlobal>

// Messages that Qt has no event for, sent as events of these types with a
// payload.  The numbers are ours; the names say which message each stands for.
namespace OrvMessages {
enum : int {
    Base = QEvent::User + 0x300,
    GetMinMaxInfo = Base + 0x24,
    DrawItem = Base + 0x2B,
    MeasureItem = Base + 0x2C,
    Command = Base + 0x111,
    InitMenuPopup = Base + 0x117,
    MenuSelect = Base + 0x11F,
    MenuChar = Base + 0x120,
    ExitMenuLoop = Base + 0x212,
    Last = Base + 0x3FF,
};
} // namespace OrvMessages

// An event of one of the program's own message types: the dispatcher stores
// the handlers' combined result in it.
class MessageEvent : public QEvent {
public:
    explicit MessageEvent(int type) : QEvent(static_cast<QEvent::Type>(type)) {}
    qintptr Result = 0;
    bool Dispatched = false;  // some handler ran
};

class ISubclass : public QObject {
    Q_OBJECT
public:
    explicit ISubclass(QObject* parent = nullptr) : QObject(parent) {}
    // How the object's own event() combines with this handler (see above).
    virtual long MsgResponse() { return msgResponse_; }
    virtual void SetMsgResponse(long value) { msgResponse_ = value; }
    // Called for every message the handler attached to; its result is the
    // message's result unless MsgResponse 1 applies.
    virtual qintptr WindowProc(QObject* window, QEvent* message);

private:
    long msgResponse_ = 0;
};

namespace MSubclass {

// Raises 13083 "Invalid window" for a null window, 13084 "Can't modify
// external window" for an object of another thread, 13082 "Message already
// handled by another class" when this handler is attached there already
// (each Or &H80040000); 424 for a null handler.  Nothing changes on an error.
void AttachMessage(ISubclass* object, QObject* window, int message);
// Never raises; detaching what is not attached does nothing.
void DetachMessage(ISubclass* object, QObject* window, int message);
// The object's own event(): 1 when it handled the event, else 0.  0 for a null window.
qintptr CallOldWindowProc(QObject* window, QEvent* message);
// The message handed to a handler last.
int CurrentMessage();
// True for an object of the calling thread.
bool IsWindowLocal(QObject* window);

// Diagnostics for tests: attachments on the object over all messages, and
// handlers attached for one message (ClassCount and MessageCount).
int ClassCount(QObject* window);
int MessageCount(QObject* window, int message);
// True while the dispatcher's event filter is on the object.
bool IsSubclassed(QObject* window);
// Objects being watched.
int WatchedObjectCount();

} // namespace MSubclass
