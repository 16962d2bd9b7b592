// The picture button: hover and press frames, Click, the disabled picture and the style caption.
#include "TestSupport.h"
#include "Waits.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QPixmap solid(QSize size, QColor color) {
    QPixmap p(size);
    p.fill(color);
    return p;
}

// A shown 40 x 20 button with a plain grey picture and the pointer where the test says.
struct Fixture {
    orvButton b{3};
    QWidget* under = nullptr;
    Fixture() {
        orvButton::WidgetUnderPointer() = [this] { return under; };
        b.resize(40, 20);
        b.setPictureBackground(solid({40, 20}, QColor(200, 200, 200)));
        b.show();
        b.Repaint();
    }
    ~Fixture() { orvButton::WidgetUnderPointer() = {}; }
    void enter(Qt::MouseButtons held = Qt::NoButton) {
        under = &b;
        mouse(&b, QEvent::MouseMove, {5, 5}, Qt::NoButton, held);
    }
    void leave() {
        under = nullptr;
        b.Timer1_Timer();
    }
    QColor at(int x, int y) const { return b.Surface().pixelColor(x, y); }
};

// The frame: A on the left column (but its bottom pixel) and the top row (but
// its right pixel), B on the bottom row and the right column.
void expectFrame(const Fixture& f, QColor a, QColor b) {
    EXPECT_EQ(f.at(0, 5), a);
    EXPECT_EQ(f.at(0, 18), a);
    EXPECT_EQ(f.at(0, 19), b);
    EXPECT_EQ(f.at(20, 0), a);
    EXPECT_EQ(f.at(38, 0), a);
    EXPECT_EQ(f.at(39, 0), b);
    EXPECT_EQ(f.at(20, 19), b);
    EXPECT_EQ(f.at(39, 10), b);
}
const QColor White(255, 255, 255), Dark(72, 84, 107), Grey(200, 200, 200);
} // namespace

TEST(Button, FramesFollowThePointerAndOneReleaseClicksOnce) {
    Fixture f;
    QSignalSpy click(&f.b, &orvButton::Click);
    QSignalSpy down(&f.b, &orvButton::OnMouseDown);
    EXPECT_EQ(f.at(0, 5), Grey);
    f.enter();
    expectFrame(f, White, Dark);
    EXPECT_TRUE(f.b.Timer1()->isActive());
    mouse(&f.b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    expectFrame(f, Dark, White);
    mouse(&f.b, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    expectFrame(f, White, Dark);
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click[0][0].toInt(), 3);
    EXPECT_EQ(down.count(), 1);

    // The pointer leaves and a tick sees it: the frame goes, a release clicks no more.
    f.leave();
    EXPECT_EQ(f.at(0, 5), Grey);
    EXPECT_FALSE(f.b.Hover());
    mouse(&f.b, QEvent::MouseButtonRelease, {50, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(click.count(), 1);

    // A right press: OnMouseDown with button 2, no sunken frame.
    f.enter();
    mouse(&f.b, QEvent::MouseButtonPress, {7, 9}, Qt::RightButton, Qt::RightButton);
    expectFrame(f, White, Dark);
    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(down[1][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(int(down[1][0].value<Qt::MouseButton>()), 2);
    EXPECT_EQ(down[1][2].toInt(), 7 * 15);
    EXPECT_EQ(down[1][3].toInt(), 9 * 15);
    // Entering with the left button held shows the sunken frame at once.
    f.leave();
    f.enter(Qt::LeftButton);
    expectFrame(f, Dark, White);
}

TEST(Button, AHoverPictureStandsForTheRaisedFrame) {
    Fixture f;
    f.b.setPictureMouse(solid({40, 20}, Qt::yellow));
    f.enter();
    EXPECT_EQ(f.at(0, 5), QColor(Qt::yellow));
    EXPECT_EQ(f.at(39, 10), QColor(Qt::yellow));
    mouse(&f.b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    expectFrame(f, Dark, White);
}

TEST(Button, DisabledShowsItsPictureUnframedAndNeverClicks) {
    Fixture f;
    QSignalSpy click(&f.b, &orvButton::Click);
    QSignalSpy down(&f.b, &orvButton::OnMouseDown);
    // A larger disabled picture is clipped; a smaller background is not stretched.
    f.b.setPictureDisabled(solid({100, 100}, Qt::red));
    f.b.setEnable(false);
    EXPECT_EQ(f.at(39, 19), QColor(Qt::red));
    f.enter();
    mouse(&f.b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    mouse(&f.b, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.at(0, 5), QColor(Qt::red));
    EXPECT_EQ(click.count(), 0);
    EXPECT_EQ(down.count(), 1);
    f.b.click();
    EXPECT_EQ(click.count(), 0);

    f.b.setEnable(true);
    f.b.setPictureBackground(solid({10, 10}, Qt::blue));
    f.b.setBackColor(0x00FF00);  // clears to green
    f.b.Repaint();
    EXPECT_EQ(f.at(5, 5), QColor(Qt::blue));
    EXPECT_EQ(f.at(20, 15), QColor(Qt::green));
}

TEST(Button, StyleCaptionPrintsLabelAndNameInTheirColours) {
    orvButton::WidgetUnderPointer() = [] { return nullptr; };
    orvButton b(0);
    b.resize(260, 22);
    b.show();
    QSignalSpy click(&b, &orvButton::Click);
    auto colours = [&b](int fromX, int toX) {
        QSet<QRgb> found;
        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < b.height(); ++y) found.insert(b.Surface().pixel(x, y) & 0xFFFFFF);
        return found;
    };
    const QFontMetrics metrics(b.font());
    const int labelEnd = 6 + metrics.horizontalAdvance(QStringLiteral("Assigned Style: "));
    const struct { qint32 back; QRgb name; } cases[] = {{0, qRgb(134, 0, 13)}, {0xFFFFFF, qRgb(2, 33, 139)}};
    for (const auto& c : cases) {
        b.setBackColor(c.back);
        b.SetText(QStringLiteral("Main Items Style"));
        const QSet<QRgb> label = colours(0, labelEnd), name = colours(labelEnd, b.width());
        EXPECT_TRUE(label.contains(0)) << c.back;
        EXPECT_FALSE(label.contains(c.name & 0xFFFFFF));
        EXPECT_TRUE(name.contains(c.name & 0xFFFFFF)) << c.back;
        // Nothing is printed left of 90 twips.
        for (QRgb colour : colours(0, 6)) EXPECT_EQ(colour, QRgb(c.back == 0 ? 0 : 0xFFFFFF));
    }
    // No hover and no Click on a captioned button.
    mouse(&b, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    mouse(&b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    mouse(&b, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(b.Hover());
    EXPECT_EQ(click.count(), 0);
    // An empty text keeps the caption until a full repaint.
    b.SetText(QString());
    EXPECT_TRUE(colours(labelEnd, b.width()).contains(qRgb(2, 33, 139) & 0xFFFFFF));
    b.Repaint();
    EXPECT_EQ(colours(0, b.width()), QSet<QRgb>{0xFFFFFF});
    orvButton::WidgetUnderPointer() = {};
}

TEST(Button, StoredSetIsWrittenAgainstItsDefaults) {
    orvButton b(0);
    PropertyBag empty;
    b.WriteProperties(empty);
    EXPECT_EQ(empty, PropertyBag());
    b.setColor2(0x460000);
    b.SetToolTip(QStringLiteral("Bold"));
    EXPECT_TRUE(b.ChangedProperties().contains("Color2"));
    PropertyBag bag;
    b.WriteProperties(bag);
    orvButton c(1);
    c.ReadProperties(bag);
    EXPECT_EQ(c.Color2(), 0x460000);
    EXPECT_EQ(c.ToolTip(), "Bold");
    EXPECT_EQ(c.BackColor(), 0xCBBAB1);
}

// A click is a press and a release over the button; whether the pointer was
// seen moving onto it first does not count.  The pointer is never seen here.
TEST(Button, APressAndReleaseOverItClickWithoutAMoveBefore) {
    Fixture f;
    QSignalSpy click(&f.b, &orvButton::Click);
    const struct {
        const char* what;
        QPoint press, release;  // {-1, -1}: no press
        int clicks;
    } cases[] = {
        {"press and release inside", {5, 5}, {30, 15}, 1},
        {"released outside", {5, 5}, {50, 5}, 0},
        {"a release alone", {-1, -1}, {5, 5}, 0},
    };
    for (const auto& c : cases) {
        click.clear();
        if (c.press.x() >= 0) mouse(&f.b, QEvent::MouseButtonPress, c.press, Qt::LeftButton, Qt::LeftButton);
        mouse(&f.b, QEvent::MouseButtonRelease, c.release, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(click.count(), c.clicks) << c.what;
    }
    EXPECT_FALSE(f.b.Hover());
    // The test library's click, as a user's click without a move.
    click.clear();
    QTest::mouseClick(&f.b, Qt::LeftButton);
    EXPECT_EQ(click.count(), 1);
}

TEST(Button, SpaceAndEnterPressAFocusedButton) {
    Fixture f;
    QSignalSpy click(&f.b, &orvButton::Click);
    // Unfocused (the buttons take no focus of their own): keys do nothing.
    QTest::keyClick(&f.b, Qt::Key_Space);
    EXPECT_EQ(click.count(), 0);
    f.b.setFocusPolicy(Qt::TabFocus);
    f.b.activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(&f.b));
    f.b.setFocus();
    ASSERT_TRUE(f.b.hasFocus());
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(&f.b, key);
    EXPECT_EQ(click.count(), 3);
    QTest::keyClick(&f.b, Qt::Key_A);
    f.b.setEnable(false);
    QTest::keyClick(&f.b, Qt::Key_Space);
    EXPECT_EQ(click.count(), 3);
}
