// The program's colours on message boxes, one dialog at a time.
#include "TestSupport.h"
#include "toolkit/MessageBoxColors.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The same colours appear below as numbers with red in the lowest byte: 0xDED2CC is (204, 210,
// 222) and 0xCBBAB1 is (177, 186, 203).
const QColor Back(204, 210, 222), Edit(177, 186, 203), Black(0, 0, 0);

// Runs `inspect` on the next modal window other than `below`, once it is
// shown (each look hands the inspection on to the next, so nothing is left
// holding itself when it has run).
void LookForModal(std::function<void(QWidget*)> inspect, QWidget* below, int delayMs) {
    // A modal dialog blocks its caller in exec, so the look must come from a timer that its event
    // loop runs. The lambda is mutable because it moves the inspection on to the next look, 10 ms
    // later, until the window is found.
    QTimer::singleShot(delayMs, [inspect = std::move(inspect), below]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != below && w->isVisible())
            inspect(w);
        else
            LookForModal(std::move(inspect), below, 10);
    });
}

// Call this before the dialog is opened: the timer is due at once but fires only when an event
// loop runs, which is then the dialog's own.
void WhenModalShown(std::function<void(QWidget*)> inspect, QWidget* below = nullptr) {
    LookForModal(std::move(inspect), below, 0);
}

// A real message box: the test answerer is put aside while it shows.
class RealBoxes : public ::testing::Test {
protected:
    // The handler is saved before it is cleared. With an empty one ShowMessageBox puts up a real
    // box.
    void SetUp() override {
        saved = APIsConstants::CurrentMessageBoxHandler();
        APIsConstants::SetMessageBoxHandler({});
    }
    void TearDown() override {
        // The hook is taken off too, so that one left armed by a failed test cannot colour a
        // dialog of the next.
        APIsConstants::SetMessageBoxHandler(saved);
        UnhookMessageBoxColors();
    }
    APIsConstants::MessageBoxHandler saved;
};

// A message box is ended by clicking its first button, so its caller gets an ordinary answer.
// Anything else must be a QDialog, since the cast is not checked, and is rejected.
void Close(QWidget* box) {
    if (auto* mb = qobject_cast<QMessageBox*>(box))
        mb->buttons().first()->click();
    else
        static_cast<QDialog*>(box)->reject();
}

// Shows a dialog with an edit field while the hook may be armed and hands its palettes out.
struct Shown {
    // Held by value, because the dialog and its edit field are gone by the time the caller looks.
    QPalette Dialog, Edit;
};
// The palettes are read while the dialog is on the screen, as the hook colours a dialog when it is
// shown. The captures by reference hold because exec does not return before Close has run.
Shown ShowDialog() {
    QDialog d;
    auto* edit = new QLineEdit(&d);
    Shown s;
    WhenModalShown([&](QWidget* w) {
        s.Dialog = w->palette();
        s.Edit = edit->palette();
        Close(w);
    });
    d.exec();
    return s;
}

} // namespace

// ShowMessageBox arms the hook itself and the box uses it up, so the plain dialog opened
// afterwards must have the application's palette.
TEST_F(RealBoxes, AMessageBoxShowsTheProgramsColoursAndTheNextDialogIsDefault) {
    bool inspected = false;
    WhenModalShown([&](QWidget* box) {
        const QPalette p = box->palette();
        EXPECT_EQ(p.color(QPalette::Window), Back);
        EXPECT_EQ(p.color(QPalette::WindowText), Black);
        EXPECT_EQ(p.color(QPalette::Base), Edit);
        EXPECT_EQ(p.color(QPalette::Text), Black);
        // This is the object name Qt gives the label holding the box's text.
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_TRUE(label);
        // The roles are asked of the label, so the check is on the colours it really paints with.
        EXPECT_EQ(label->palette().color(label->backgroundRole()), Back);
        EXPECT_EQ(label->palette().color(label->foregroundRole()), Black);
        for (QPushButton* b : box->findChildren<QPushButton*>()) {
            EXPECT_EQ(b->palette().color(QPalette::Button), Back);
            EXPECT_EQ(b->palette().color(QPalette::ButtonText), Black);
        }
        // What the user sees: the background behind the text.
        EXPECT_EQ(box->grab().toImage().pixelColor(2, 2), Back);
        inspected = true;
        Close(box);
    });
    ShowMessageBox("Coloured", vbOKOnly, "Box");
    // Without this flag the test would pass even if the inspection had never run.
    EXPECT_TRUE(inspected);
    EXPECT_FALSE(IsMessageBoxHookArmed());
    const Shown next = ShowDialog();
    EXPECT_EQ(next.Dialog.color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(next.Edit.color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

TEST_F(RealBoxes, TheLatestCallColoursTheNextDialogAndEditsTakeTheirOwnColours) {
    // The arguments are text, background, edit text and edit background. This first call asks for
    // red on green, and none of it may be left once the second call has replaced it.
    HookMessageBoxColors(0x0000FF, 0x00FF00, 0x0000FF, 0x00FF00);
    HookMessageBoxColors(0, 0xDED2CC, 0, 0xCBBAB1);
    EXPECT_TRUE(IsMessageBoxHookArmed());
    const Shown s = ShowDialog();
    EXPECT_EQ(s.Dialog.color(QPalette::Window), Back);
    EXPECT_EQ(s.Edit.color(QPalette::Base), Edit);
    EXPECT_EQ(s.Edit.color(QPalette::Text), Black);
    // Showing one dialog disarms the hook, whoever armed it.
    EXPECT_FALSE(IsMessageBoxHookArmed());
}

TEST_F(RealBoxes, OnlyATextColourKeepsTheDefaultBackgrounds) {
    // Colours that are not given stay as the application has them; only the text turns red here.
    HookMessageBoxColors(0x0000FF);
    const Shown s = ShowDialog();
    EXPECT_EQ(s.Dialog.color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(s.Dialog.color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(s.Edit.color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

TEST_F(RealBoxes, APictureBackgroundIsTiledAndANullPictureIsNotGiven) {
    QPixmap tile(4, 4);
    tile.fill(Qt::red);
    // A background may be a picture instead of a colour. The null picture for the edit field
    // counts as no background at all, so its Base stays the default.
    HookMessageBoxColors(std::nullopt, tile, std::nullopt, QPixmap());
    const Shown s = ShowDialog();
    EXPECT_FALSE(s.Dialog.brush(QPalette::Window).texture().isNull());
    EXPECT_EQ(s.Edit.color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

TEST_F(RealBoxes, ABoxOverABoxLeavesTheOuterColouredWhenTheInnerCloses) {
    bool innerSeen = false, outerAfter = false;
    // This runs inside the outer box's event loop. It schedules the inner inspection first,
    // passing the outer box as the one to skip, and then opens the inner box, which blocks until
    // it is closed.
    WhenModalShown([&](QWidget* outer) {
        WhenModalShown(
            [&, outer](QWidget* inner) {
                EXPECT_EQ(inner->palette().color(QPalette::Window), Back);
                EXPECT_EQ(outer->palette().color(QPalette::Window), Back);
                innerSeen = true;
                Close(inner);
            },
            outer);
        ShowMessageBox("Inner", vbOKOnly, "Inner");
        // Reached once the inner box has closed. Its closing must not take the colours off the
        // outer one, neither in the palette nor in the painted pixels.
        EXPECT_EQ(outer->palette().color(QPalette::Window), Back);
        EXPECT_EQ(outer->grab().toImage().pixelColor(2, 2), Back);
        outerAfter = true;
        Close(outer);
    });
    ShowMessageBox("Outer", vbOKOnly, "Outer");
    EXPECT_TRUE(innerSeen);
    EXPECT_TRUE(outerAfter);
    EXPECT_FALSE(IsMessageBoxHookArmed());
}

TEST(MessageBoxColors, ABoxTheTestAnswererTakesLeavesNoHookArmed) {
    // The recorder answers without a window, so there is no dialog to use the hook up. It must
    // still not stay armed, or the next unrelated dialog would be coloured.
    TestSupport::MessageBoxRecorder recorder;
    ShowMessageBox("Answered", vbOKOnly, "T");
    EXPECT_EQ(recorder.Requests().size(), 1);
    EXPECT_FALSE(IsMessageBoxHookArmed());
}

// A message naming many pages (a Link that could change none of a large
// site's pages) stays on the screen with its button, and every line can be
// read in its details.
TEST_F(RealBoxes, AMessageTallerThanTheScreenKeepsItsButtonOnTheScreenAndEveryLine) {
    QStringList lines;
    for (int i = 1; i <= 200; ++i) lines << QStringLiteral("\"/site/page%1.php\": its BODY tag is written by its server code.").arg(i);
    // Two carriage returns leave an empty line between entries, so 200 entries take about 400
    // lines, more than a screen holds.
    const QString prompt = lines.join(QStringLiteral("\r\r"));
    bool inspected = false;
    WhenModalShown([&](QWidget* w) {
        inspected = true;
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->frameGeometry().height(), screen.height());
        QAbstractButton* ok = box->buttons().isEmpty() ? nullptr : box->buttons().first();
        // The button that opens the details has the action role, so it is passed over in favour of
        // the one that answers the box.
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) != QMessageBox::ActionRole) ok = b;
        ASSERT_NE(ok, nullptr);
        // The whole button must lie in the usable part of the screen, so its rectangle is taken in
        // global coordinates.
        EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
        EXPECT_TRUE(box->text().contains(QStringLiteral("page1.php")));
        // The first, a middle and the last entry stand for the list; a cut at either end would
        // lose one of them.
        for (int i : {1, 100, 200}) EXPECT_TRUE(box->detailedText().contains(QStringLiteral("page%1.php\"").arg(i))) << i;
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(ShowMessageBox(prompt, vbOKOnly | vbCritical, "Pages not changed"), vbOK);
    EXPECT_TRUE(inspected);
}
