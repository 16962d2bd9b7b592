// Handlers attached per object and event type, dispatched the last-attached first.
#include "TestSupport.h"
#include "toolkit/MSubclass.h"
#include "toolkit/ObjectError.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Recorder and Target both go by this one type; Msg + 1, Msg + 7 and QEvent::User + 1 below stand
// for types that must not be confused with it.
constexpr int Msg = OrvMessages::MenuSelect;

// A handler whose response and result are fixed by the test. It writes its name to the same log as
// the Target, so the order of the names in the log is the order in which handlers and target ran.
// The log is held by reference and must outlive both.
class Recorder : public ISubclass {
public:
    Recorder(QString name, QStringList& log, long response, qintptr result)
        : name_(std::move(name)), log_(log), response_(response), result_(result) {}
    long MsgResponse() override { return response_; }
    void SetMsgResponse(long value) override { response_ = value; }
    qintptr WindowProc(QObject*, QEvent* e) override {
        log_ << name_;
        // Checked inside the call, because the current message is a matter of the dispatch in
        // progress.
        EXPECT_EQ(MSubclass::CurrentMessage(), int(e->type()));
        return result_;
    }

private:
    QString name_;
    QStringList& log_;
    long response_;
    qintptr result_;
};

class Target : public QObject {
public:
    explicit Target(QStringList& log) : log_(log) {}
    // Logs the one message under test and reports it as handled. Other events go to QObject and
    // leave no trace in the log, so they cannot upset the expected order.
    bool event(QEvent* e) override {
        if (e->type() == Msg) {
            log_ << QStringLiteral("target");
            return true;
        }
        return QObject::event(e);
    }

private:
    QStringList& log_;
};

// sendEvent runs handlers and target before it returns, so the event can live on the stack and its
// Result is final when it is read.
qintptr Send(QObject* target) {
    MessageEvent e(Msg);
    QCoreApplication::sendEvent(target, &e);
    return e.Result;
}

// The OR is done unsigned and then cast, which gives a negative int: 13082 is 0x331A, so the
// number becomes 0x8004331A.
constexpr int ObjectBase(int n) { return int(0x80040000u | unsigned(n)); }

} // namespace

TEST(Subclass, FirstAttachedHandlersResponseDecidesWhereTheTargetRunsAndWhoseResultCounts) {
    struct Case {
        long FirstResponse;
        QStringList Order;
        qintptr Result;
    };
    // The later handler runs first in all three cases, yet its own response 2 and result 22 never
    // count. With a first response of 0 the target is skipped and 11 comes back; with 1 the target
    // runs last and the result is 1; with 2 the target runs between the two handlers and 11 comes
    // back.
    const Case cases[] = {
        {0, {"later", "first"}, 11},
        {1, {"later", "first", "target"}, 1},
        {2, {"later", "target", "first"}, 11},
    };
    for (const Case& c : cases) {
        QStringList log;
        Target target(log);
        Recorder first("first", log, c.FirstResponse, 11), later("later", log, 2, 22);
        MSubclass::AttachMessage(&first, &target, Msg);
        MSubclass::AttachMessage(&later, &target, Msg);
        EXPECT_EQ(Send(&target), c.Result) << c.FirstResponse;
        EXPECT_EQ(log, c.Order) << c.FirstResponse;
        MSubclass::DetachMessage(&first, &target, Msg);
        MSubclass::DetachMessage(&later, &target, Msg);
        EXPECT_FALSE(MSubclass::IsSubclassed(&target));
    }
}

TEST(Subclass, OtherMessagesReachTheTargetUntouched) {
    QStringList log;
    Target target(log);
    // Response 0 would keep the target from running if this handler were called, so the single
    // "target" in the log shows that it was passed over.
    Recorder h("h", log, 0, 5);
    MSubclass::AttachMessage(&h, &target, QEvent::User + 1);
    EXPECT_EQ(Send(&target), 0);
    EXPECT_EQ(log, QStringList{"target"});
    MSubclass::DetachMessage(&h, &target, QEvent::User + 1);
}

TEST(Subclass, AttachErrorsChangeNothing) {
    QStringList log;
    Target target(log);
    Recorder h("h", log, 0, 0);
    MSubclass::AttachMessage(&h, &target, Msg);
    try {
        MSubclass::AttachMessage(&h, &target, Msg);
        FAIL() << "attached twice";
    } catch (const ObjectError& e) {
        EXPECT_EQ(e.Number, ObjectBase(13082));
        EXPECT_EQ(e.Description, "Message already handled by another class");
        EXPECT_TRUE(e.Source.endsWith(".WindowProc"));
    }
    EXPECT_EQ(MSubclass::MessageCount(&target, Msg), 1);
    EXPECT_EQ(MSubclass::ClassCount(&target), 1);
    // The same handler on another message counts once more.
    MSubclass::AttachMessage(&h, &target, Msg + 1);
    // ClassCount counts attachments, not distinct handlers: one handler on two messages gives 2.
    // The object stays subclassed until the last of them is detached.
    EXPECT_EQ(MSubclass::ClassCount(&target), 2);
    MSubclass::DetachMessage(&h, &target, Msg);
    EXPECT_TRUE(MSubclass::IsSubclassed(&target));
    MSubclass::DetachMessage(&h, &target, Msg + 1);
    EXPECT_FALSE(MSubclass::IsSubclassed(&target));

    EXPECT_EQ(ErrorOf([&] { MSubclass::AttachMessage(&h, nullptr, Msg); }), ObjectBase(13083));
    // The thread is never started. Moving the object to it is enough to make its thread differ
    // from the caller's, which is what raises 13084. The object is declared after the thread and
    // so is destroyed before it.
    QThread other;
    QObject foreign;
    foreign.moveToThread(&other);
    EXPECT_EQ(ErrorOf([&] { MSubclass::AttachMessage(&h, &foreign, Msg); }), ObjectBase(13084));
    EXPECT_FALSE(MSubclass::IsSubclassed(&foreign));
}

TEST(Subclass, DetachingWhatIsNotAttachedDoesNothing) {
    QStringList log;
    Target target(log);
    Recorder a("a", log, 0, 0), b("b", log, 0, 0);
    // Four ways to miss: nothing attached yet, no object, a handler that was not attached, and a
    // message that was not attached. None raises an error or disturbs the one real attachment.
    MSubclass::DetachMessage(&a, &target, Msg);
    MSubclass::DetachMessage(&a, nullptr, Msg);
    MSubclass::AttachMessage(&a, &target, Msg);
    MSubclass::DetachMessage(&b, &target, Msg);
    MSubclass::DetachMessage(&a, &target, Msg + 7);
    EXPECT_EQ(MSubclass::ClassCount(&target), 1);
    Send(&target);
    EXPECT_EQ(log, QStringList{"a"});
    MSubclass::DetachMessage(&a, &target, Msg);
}

TEST(Subclass, DestroyedObjectsAndHandlersLeaveTheRegistry) {
    QStringList log;
    auto target = std::make_unique<Target>(log);
    Recorder keep("keep", log, 0, 3);
    auto gone = std::make_unique<Recorder>("gone", log, 0, 4);
    MSubclass::AttachMessage(&keep, target.get(), Msg);
    MSubclass::AttachMessage(gone.get(), target.get(), Msg);
    // Destroying a handler takes it out without a DetachMessage call. It was attached last and
    // would have run first, so a leftover entry would show in the count, the result and the log.
    gone.reset();
    EXPECT_EQ(MSubclass::MessageCount(target.get(), Msg), 1);
    EXPECT_EQ(Send(target.get()), 3);
    EXPECT_EQ(log, QStringList{"keep"});

    // Compared with a count taken just before, so the check does not depend on what else is being
    // watched.
    const int watched = MSubclass::WatchedObjectCount();
    target.reset();
    EXPECT_EQ(MSubclass::WatchedObjectCount(), watched - 1);
    // The handler may attach anew to an object at the same address.
    Target again(log);
    MSubclass::AttachMessage(&keep, &again, Msg);
    EXPECT_EQ(MSubclass::ClassCount(&again), 1);
    MSubclass::DetachMessage(&keep, &again, Msg);
}
