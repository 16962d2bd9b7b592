// The picture scroll bar: bounds, stored set, layout, paging, repeat and dragging.
#include "TestSupport.h"
#include "base/Constants.h"
#include "toolkit/orvScrollBar.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>

namespace {
constexpr qint32 LongMax = std::numeric_limits<qint32>::max();
constexpr qint32 LongMin = std::numeric_limits<qint32>::min();
using P = orvScrollBar;

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The middle of a part, in pixels.
QPoint middle(const orvScrollBar& bar, P::PartId id) {
    const P::Part& p = bar.part(id);
    return QPoint(int((p.Left + p.Width / 2) / 15), int((p.Top + p.Height / 2) / 15));
}

// A bar of the given pixel size, shown, with the pointer under the test's control.
struct Bar {
    orvScrollBar bar;
    QPoint pointer;
    Bar(int w, int h) {
        orvScrollBar::PointerPosition() = [this] { return pointer; };
        bar.resize(w, h);
        bar.show();
    }
    ~Bar() { orvScrollBar::PointerPosition() = [] { return QPoint(); }; }
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        pointer = at;
        mouse(&bar, QEvent::MouseButtonPress, at, b);
    }
    void moveTo(QPoint at) {
        pointer = at;
        mouse(&bar, QEvent::MouseMove, at);
    }
    void release(QPoint at) { mouse(&bar, QEvent::MouseButtonRelease, at); }
};
} // namespace

TEST(ScrollBar, ValueIsClampedAndEverySetRaisesChange) {
    Bar b(20, 100);
    b.bar.setMin(10);
    EXPECT_EQ(b.bar.Value(), 10);
    QSignalSpy change(&b.bar, &orvScrollBar::Change);
    const struct { qint32 in, out; } cases[] = {{5, 10}, {40000, 32767}, {100, 100}, {100, 100}, {LongMin, 10}};
    for (const auto& c : cases) {
        b.bar.setValue(c.in);
        EXPECT_EQ(b.bar.Value(), c.out) << c.in;
    }
    EXPECT_EQ(change.count(), 5);
}

TEST(ScrollBar, BoundsAndStepsRefuseWhatTheyCannotHold) {
    TestSupport::MessageBoxRecorder boxes;
    Bar b(20, 100);
    b.bar.setMin(10);
    b.bar.setMax(5);  // at or below Min: ignored without a word
    EXPECT_EQ(b.bar.Max(), 32767);
    EXPECT_TRUE(boxes.Requests().isEmpty());

    b.bar.setMin(40000);  // above Max: accepted, the value goes to Max
    EXPECT_EQ(b.bar.Min(), 40000);
    EXPECT_EQ(b.bar.Value(), 32767);
    b.bar.setMax(0);  // ignored, but a max below min is lifted first
    EXPECT_EQ(b.bar.Max(), 40001);

    for (qint32 bad : {0, 40000}) {
        b.bar.setSmallChange(bad);
        EXPECT_EQ(b.bar.SmallChange(), 1);
    }
    b.bar.setLargeChange(-3);
    EXPECT_EQ(b.bar.LargeChange(), 1);
    ASSERT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(boxes.Requests()[0].Prompt, "Invalid property value");
    EXPECT_EQ(boxes.Requests()[0].Title, "Error");
    EXPECT_EQ(boxes.Requests()[0].Style, vbCritical);

    // The widest span: exactly 2147483647 is accepted, one more refused.
    Bar c(20, 100);
    c.bar.setMin(-10);
    c.bar.setMax(-1);
    c.bar.setMin(LongMin);
    EXPECT_EQ(c.bar.Min(), LongMin);
    c.bar.setMax(0);
    EXPECT_EQ(c.bar.Max(), -1);
    Bar d(20, 100);
    d.bar.setMax(0);
    d.bar.setMin(LongMin);
    EXPECT_EQ(d.bar.Min(), 0);
    ASSERT_EQ(boxes.Requests().size(), 5);
    const QString text = QStringLiteral("Invalid property value. Difference between Min and Max values cannot exceed ");
    EXPECT_EQ(boxes.Requests()[3].Prompt, text + "2147483647");
    const QString sep = QLocale().groupSeparator();
    EXPECT_EQ(boxes.Requests()[4].Prompt, text + "2" + sep + "147" + sep + "483" + sep + "647");
}

TEST(ScrollBar, StoredSetUsesItsOwnDefaultsAndTakesValueAsItIs) {
    orvScrollBar fresh;
    EXPECT_EQ(fresh.Max(), 32767);

    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("value"), 50000, QVariant());
    bag.WriteProperty(QStringLiteral("orientation"), 0, QVariant());
    bag.WriteProperty(QStringLiteral("backcolor"), 0xCBBAB1, QVariant());
    orvScrollBar loaded;
    QSignalSpy change(&loaded, &orvScrollBar::Change);
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Max(), LongMax);
    EXPECT_EQ(loaded.Value(), 50000);
    EXPECT_EQ(loaded.Orientation(), 0);
    EXPECT_EQ(loaded.BackColor(), 0xCBBAB1);
    EXPECT_EQ(change.count(), 0);
    EXPECT_TRUE(loaded.ChangedProperties().isEmpty());

    // Written back against the same defaults: only what differs is stored.
    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_EQ(again, bag);
    loaded.setSmallChange(5);
    EXPECT_TRUE(loaded.ChangedProperties().contains("SmallChange"));
}

TEST(ScrollBar, FirstLayoutAndAlignmentFollowTheOrientation) {
    Bar v(20, 100);  // 300 x 1500 twips
    EXPECT_EQ(v.bar.Orientation(), 1);
    EXPECT_EQ(v.bar.width() * 15, 315);
    EXPECT_EQ(v.bar.ThumbAlignment(), 1);
    EXPECT_TRUE(v.bar.part(P::picUP).Visible);

    Bar h(200, 20);
    EXPECT_EQ(h.bar.Orientation(), 0);
    EXPECT_EQ(h.bar.ThumbAlignment(), 4);
    h.bar.setThumbAlignment(5);
    h.bar.setOrientation(1);
    EXPECT_EQ(h.bar.ThumbAlignment(), 2);
    EXPECT_TRUE(h.bar.part(P::picUP).Visible);
    EXPECT_FALSE(h.bar.part(P::picLeft).Visible);

    // Horizontal, buttons hidden: the buttons lie just outside the track and
    // the thumb runs over the whole width.
    Bar g(200, 20);
    g.bar.setButtonsVisible(false);
    const double SW = 200 * 15;
    EXPECT_EQ(g.bar.part(P::picLeft).Left, -g.bar.part(P::picLeft).Width);
    EXPECT_EQ(g.bar.part(P::picRight).Left, SW);
    g.bar.setValue(0);
    EXPECT_EQ(g.bar.part(P::picTHUMB).Left, 0);
    g.bar.setValue(g.bar.Max());
    EXPECT_FLOAT_EQ(g.bar.part(P::picTHUMB).Left, SW - g.bar.part(P::picTHUMB).Width);

    // The thumb's border: white left and top, dark bottom and right.
    const P::Part& t = g.bar.part(P::picTHUMB);
    const QImage s = g.bar.Surface();
    const int x0 = int(t.Left / 15), y0 = int(t.Top / 15), x1 = x0 + int(t.Width / 15) - 1, y1 = y0 + int(t.Height / 15) - 1;
    EXPECT_EQ(s.pixelColor(x0, y0 + 5), QColor(Qt::white));
    EXPECT_EQ(s.pixelColor(x0 + 5, y0), QColor(Qt::white));
    EXPECT_EQ(s.pixelColor(x0 + 5, y1), QColor(72, 84, 107));
    EXPECT_EQ(s.pixelColor(x1, y0 + 5), QColor(72, 84, 107));
}

TEST(ScrollBar, HeldArrowRepeatsUntilThePointerLeavesIt) {
    Bar b(20, 200);
    b.bar.setMax(100);
    const QPoint down = middle(b.bar, P::picDN);
    b.press(down);
    EXPECT_EQ(b.bar.Value(), 1);
    EXPECT_TRUE(b.bar.Timer1()->isActive());
    EXPECT_EQ(b.bar.Timer1()->interval(), 500);
    b.bar.Timer1_Timer();
    EXPECT_EQ(b.bar.Value(), 2);
    EXPECT_EQ(b.bar.Timer1()->interval(), 80);
    b.moveTo(down + QPoint(0, -40));  // off the button
    EXPECT_FALSE(b.bar.Timer1()->isActive());
    b.moveTo(down);  // back over it: no new repeat
    EXPECT_FALSE(b.bar.Timer1()->isActive());
    b.release(down);

    // The up arrow with the right button, at Min: Change still comes, the value stays.
    b.bar.setValue(0);
    QSignalSpy change(&b.bar, &orvScrollBar::Change);
    b.press(middle(b.bar, P::picUP), Qt::RightButton);
    EXPECT_EQ(b.bar.Value(), 0);
    EXPECT_EQ(change.count(), 1);
    b.release(middle(b.bar, P::picUP));
    EXPECT_FALSE(b.bar.Timer1()->isActive());
}

TEST(ScrollBar, HeldTrackPagesUntilTheThumbReachesThePointer) {
    Bar b(20, 300);
    b.bar.setMax(100);
    b.bar.setLargeChange(10);
    b.bar.setPagePercent(0.1f);
    const QPoint target(10, 200);
    b.press(target);
    EXPECT_EQ(b.bar.Value(), 10);
    int ticks = 0;
    while (b.bar.Timer1()->isActive() && ticks < 50) {
        b.bar.Timer1_Timer();
        ++ticks;
    }
    EXPECT_LT(ticks, 50);
    const P::Part& t = b.bar.part(P::picTHUMB);
    // Stopped by the first tick that found the thumb's bottom below the pointer.
    EXPECT_GT(t.Top + t.Height, target.y() * 15);
    EXPECT_LE(t.Top + t.Height - 10.0 / 100 * (300 * 15 - 2 * b.bar.part(P::picUP).Height - t.Height), target.y() * 15);
    b.release(target);

    // A press exactly at the thumb's top pages towards Min.
    const qint32 before = b.bar.Value();
    b.press(QPoint(2, int(b.bar.part(P::picTHUMB).Top / 15)));
    EXPECT_EQ(b.bar.Value(), before - 10);
}

TEST(ScrollBar, DraggingMapsTheThumbToTheValueAndStopsAtTheEnds) {
    Bar b(20, 200);
    b.bar.setMax(10);
    b.bar.setPagePercent(0.2f);
    const P::Part& t = b.bar.part(P::picTHUMB);
    const double lowest = b.bar.part(P::picUP).Height;
    const double highest = b.bar.part(P::picDN).Top - t.Height;
    QSignalSpy scroll(&b.bar, &orvScrollBar::Scroll);
    QSignalSpy change(&b.bar, &orvScrollBar::Change);

    QPoint grab = middle(b.bar, P::picTHUMB);
    b.press(grab);
    b.moveTo(grab + QPoint(0, int((highest - lowest) / 2 / 15)));
    EXPECT_EQ(b.bar.Value(), 5);
    EXPECT_EQ(scroll.count(), 1);
    b.moveTo(grab + QPoint(0, 1000));
    EXPECT_EQ(b.bar.Value(), 10);
    EXPECT_FLOAT_EQ(t.Top, highest);
    b.moveTo(grab + QPoint(0, -1000));
    EXPECT_EQ(b.bar.Value(), 0);
    EXPECT_FLOAT_EQ(t.Top, lowest);
    EXPECT_EQ(change.count(), 0);
    b.release(grab);
    EXPECT_EQ(change.count(), 1);
}

TEST(ScrollBar, DegenerateSpansAndTheTopValueNeverFail) {
    // Min = Max: the thumb sits at the start.
    Bar b(20, 200);
    b.bar.setMax(10);
    b.bar.setMin(10);
    EXPECT_EQ(b.bar.Min(), b.bar.Max());
    EXPECT_EQ(b.bar.part(P::picTHUMB).Top, b.bar.part(P::picUP).Height);

    // A thumb that fills its travel: a drag gives Min.
    Bar c(20, 200);
    c.bar.setMax(10);
    c.bar.setValue(5);
    c.bar.setPagePercent(1);
    const QPoint grab = middle(c.bar, P::picTHUMB);
    c.press(grab);
    c.moveTo(grab + QPoint(0, 30));
    EXPECT_EQ(c.bar.Value(), 0);
    c.release(grab);

    // The largest value and a held down arrow: unchanged, no fault.
    Bar d(20, 200);
    d.bar.setMax(LongMax);
    d.bar.setSmallChange(32767);
    d.bar.setValue(LongMax);
    d.press(middle(d.bar, P::picDN));
    d.bar.Timer1_Timer();
    EXPECT_EQ(d.bar.Value(), LongMax);
    d.release(middle(d.bar, P::picDN));
    Bar e(20, 200);
    e.bar.setMin(-5);
    e.bar.setMax(-1);
    e.bar.setMin(LongMin);
    e.bar.setSmallChange(32767);
    e.bar.setValue(LongMin);
    e.press(middle(e.bar, P::picUP));
    EXPECT_EQ(e.bar.Value(), LongMin);
    e.release(middle(e.bar, P::picUP));
}
