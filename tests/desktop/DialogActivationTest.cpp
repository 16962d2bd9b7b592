// A property dialog opened from a grid's "..." button goes only when the user
// really leaves it: another window of the program activated after the dialog
// has been active, or its cell left.  On a busy machine the window system
// hands activations round late and out of order: each row clicks the real
// button and then, before the dialog's own first activation has arrived,
// delivers one such order, or lets the user leave it.  A dialog that stays
// takes the keys and writes into its cell.
#include "DialogKeysFixture.h"

#include <QProcess>

namespace {

enum class Order {
    // The dialog hears of a deactivation before its first activation.
    DeactivatedFirst,
    // The main window loses the activation to no window and gets it back: an
    // activation asked for before the dialog showed, arriving late.
    MainActivatedLate,
    // Once the dialog is active, another program takes the activation; then
    // the user comes back to the dialog.
    AnotherProgram,
    // Once the dialog is active, the user activates the main window.
    MainActivatedByUser,
    // Once the dialog is active, the user activates another window of the program.
    AnotherWindowByUser,
    // Once the dialog is active, the user clicks another cell of the grid.
    CellLeft,
};

const char* orderName(Order o) {
    switch (o) {
    case Order::DeactivatedFirst: return "a deactivation before its first activation";
    case Order::MainActivatedLate: return "the main window's late activation";
    case Order::AnotherProgram: return "another program active for a while";
    case Order::MainActivatedByUser: return "the user activates the main window";
    case Order::AnotherWindowByUser: return "the user activates another window of the program";
    case Order::CellLeft: return "the user leaves the cell";
    }
    return "";
}

struct Row {
    Case c;
    Order order;
    bool stays;
};

const Case kPadding{Where::Item, "Content Padding", "frmItemPadding"};  // closes itself when left
const Case kTextSize{Where::Item, "Text Size", "frmFontSize"};          // quiet until its first activation
const Case kHeader{Where::Submenu, "Has Header", "frmHeaderFooter"};     // a window of its own, only hidden

const Row kRows[] = {
    {kPadding, Order::DeactivatedFirst, true},
    {kTextSize, Order::DeactivatedFirst, true},
    {kHeader, Order::DeactivatedFirst, true},
    {kPadding, Order::MainActivatedLate, true},
    {kTextSize, Order::MainActivatedLate, true},
    {kHeader, Order::MainActivatedLate, true},
    {kPadding, Order::AnotherProgram, true},
    {kTextSize, Order::AnotherProgram, true},
    {kPadding, Order::MainActivatedByUser, false},
    {kTextSize, Order::MainActivatedByUser, false},
    {kHeader, Order::MainActivatedByUser, false},
    {kPadding, Order::AnotherWindowByUser, false},
    {kTextSize, Order::AnotherWindowByUser, true},
    {kPadding, Order::CellLeft, false},
    {kTextSize, Order::CellLeft, false},
};

// A row that waits this long has failed.
constexpr int kCeilingMs = TestSupport::kWaitCeilingMs;

void send(QWidget* to, std::initializer_list<QEvent::Type> types) {
    for (QEvent::Type type : types) {
        QEvent e(type);
        QApplication::sendEvent(to, &e);
    }
}

bool active(const QPointer<QWidget>& dialog) {
    return dialog && dialog->windowHandle() && dialog->windowHandle()->isActive();
}

} // namespace

class DialogActivationTest : public DialogKeysTest {
protected:
    // The row's cell clicked open and its "..." clicked: the dialog shows and
    // has not been active yet.
    QPointer<QWidget> click(const Case& c, Opened& o) {
        o.t = show(c.where);
        o.row = rowOf(o.t.sheet, o.t.captionCol, QLatin1String(c.row));
        if (o.row <= 0) return nullptr;
        unfold(o.t, o.row);
        o.other = otherRow(c.where, o.t);
        o.before = cellTexts(o.t.sheet);
        o.steps = U::UndoCount();
        activate(o.t.window);
        clickCell(o.t.sheet, o.row, o.t.valueCol);
        openDialog(o.t, o.row);
        return shownDialog(c.dialog);
    }

    static bool becomesActive(const QPointer<QWidget>& dialog) {
        return QTest::qWaitFor([&dialog] { return !dialog || active(dialog); }, kCeilingMs) && dialog;
    }

    // Another program's window, mapped and given the activation by the
    // window manager; true once the program has no active window.
    static bool anotherProgramActive(QProcess& other) {
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("+0+0"),
                                                 QStringLiteral("another program")});
        if (!other.waitForStarted()) return false;
        return QTest::qWaitFor([] { return !QApplication::activeWindow(); }, kCeilingMs);
    }

    // The dialog that stayed takes the keys, writes into its cell and goes
    // once the cell is left: the row's value, no other, in at most one step.
    void takesTheKeysAndWrites(const Case& c, const Opened& o, QWidget* dialog) {
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused ? focused->window() == dialog : QApplication::activeWindow() == dialog)
            << "the keys go to " << (focused ? focused->objectName().toStdString() : "nothing");
        QTest::keyClick(focused ? focused : dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(o.t.sheet->Row(), o.row) << "Shift+Tab moved the grid";
        const QString entered = o.t.editor->Text();
        const QString control = clickAControl(dialog);
        ASSERT_FALSE(control.isEmpty()) << "no control of the dialog to click";
        EXPECT_NE(o.t.editor->Text(), entered) << "a click on " << control.toStdString() << " wrote nothing";
        // The header and footer editor goes as the main window becomes active.
        if (QLatin1String(c.dialog) == QLatin1String(frmHeaderFooter::FormName)) activate(o.t.window);
        clickCell(o.t.sheet, o.other, o.t.valueCol);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(shownDialog(c.dialog)) << "the dialog stays open once its cell is left";
        const QStringList after = cellTexts(o.t.sheet);
        for (int r = 0; r < o.before.size(); ++r) {
            if (r == o.row) continue;
            EXPECT_EQ(after[r], o.before[r]) << "row " << r << " changed";
        }
        EXPECT_NE(after[o.row], o.before[o.row]) << "the dialog's value did not reach its row";
        EXPECT_LE(U::UndoCount(), o.steps + 1);
    }
};

// Each row: the real "..." button clicked, then the row's order; a dialog
// that must stay takes the keys and writes into its cell, one that must go
// has gone.
TEST_F(DialogActivationTest, ADialogGoesOnlyWhenTheUserLeavesIt) {
    for (const Row& row : kRows) {
        const Case& c = row.c;
        SCOPED_TRACE(std::string(whereName(c.where)) + ", " + c.row + ", " + orderName(row.order));
        Opened o;
        const QPointer<QWidget> dialog = click(c, o);
        ASSERT_TRUE(dialog) << "the dialog did not show";
        ASSERT_GT(o.other, 0);
        // Nothing has reached the dialog from the window system yet: what
        // follows comes before its first activation.
        ASSERT_FALSE(active(dialog)) << "the dialog was active before the row's order";
        QWidget* main = w.get();

        QProcess otherProgram;
        QWidget otherWindow;
        otherWindow.setObjectName(QStringLiteral("otherWindow"));
        switch (row.order) {
        case Order::DeactivatedFirst:
            send(dialog, {QEvent::WindowDeactivate, QEvent::ActivationChange});
            break;
        case Order::MainActivatedLate:
            send(main, {QEvent::WindowDeactivate, QEvent::ActivationChange, QEvent::WindowActivate,
                        QEvent::ActivationChange});
            break;
        case Order::AnotherProgram:
            ASSERT_TRUE(becomesActive(dialog)) << "the dialog did not become active";
            ASSERT_TRUE(anotherProgramActive(otherProgram)) << "another program did not take the activation";
            // The user comes back to the dialog; then the other program ends.
            if (dialog) dialog->activateWindow();
            if (becomesActive(dialog)) {
                otherProgram.kill();
                otherProgram.waitForFinished();
            }
            break;
        case Order::MainActivatedByUser:
            ASSERT_TRUE(becomesActive(dialog)) << "the dialog did not become active";
            activate(main);
            break;
        case Order::AnotherWindowByUser:
            ASSERT_TRUE(becomesActive(dialog)) << "the dialog did not become active";
            otherWindow.show();
            activate(&otherWindow);
            break;
        case Order::CellLeft:
            ASSERT_TRUE(becomesActive(dialog)) << "the dialog did not become active";
            clickCell(o.t.sheet, o.other, o.t.valueCol);
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (!row.stays) {
            EXPECT_FALSE(shownDialog(c.dialog)) << "the dialog stays open";
        } else if (!dialog || !dialog->isVisible()) {
            ADD_FAILURE() << "the dialog closed as it opened";
        } else {
            // The user comes back from the other window to the dialog.
            if (row.order == Order::AnotherWindowByUser) dialog->activateWindow();
            if (becomesActive(dialog))
                takesTheKeysAndWrites(c, o, dialog);
            else
                ADD_FAILURE() << (dialog ? "the dialog did not become active" : "the dialog closed as it opened");
        }
        otherWindow.hide();
        PropertyDialogs::UnloadAll();
        frmHeaderFooter::Hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Undone, so that the next row starts from the sample menu's value.
        while (U::UndoCount() > o.steps) {
            activate(main);
            U::PerformUndo();
        }
    }
}
