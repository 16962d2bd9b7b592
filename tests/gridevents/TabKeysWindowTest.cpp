// Tab and Shift+Tab pressed into the open cell of the main window's grids
// and of the header and footer editor's grid, with real keys into the focused
// editor: they move between cells, keep the focus in the grid and, once
// another element is chosen, have changed no value and recorded no step.
#include "../commands/CommandsFixture.h"

#include "dialogs/PropertyDialog.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmHeaderFooter.h"
#include "editor/UndoFeature.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/StyleBar.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

namespace U = UndoFeature;

void clickCell(FlexGrid* sheet, int row, int col) {
    sheet->EnsureVisible(row);
    const QPoint at(FlexGrid::ToPixels(sheet->ColPos(col) + 60),
                    FlexGrid::ToPixels(sheet->RowPos(row) + sheet->RowHeight(row) / 2));
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, at);
}

using Cell = QPair<int, int>;

// Each key pressed into the focused widget: the cells reached, and the focus
// after each key when it is not in the grid's open editor.
template <class G>
QList<Cell> press(G* g, const QList<QPair<Qt::Key, Qt::KeyboardModifiers>>& keys, QStringList& faults) {
    QList<Cell> reached;
    for (const auto& [key, modifiers] : keys) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            faults << QStringLiteral("nothing has the focus");
            break;
        }
        QTest::keyClick(focused, key, modifiers);
        reached << Cell{g->Grid()->Row(), g->Grid()->Col()};
        QWidget* now = QApplication::focusWidget();
        QWidget* frame = g->Editor()->txtFrame2;
        if (!now || (now != frame && !frame->isAncestorOf(now)))
            faults << QStringLiteral("the focus went to %1").arg(now ? now->objectName() : QStringLiteral("nothing"));
    }
    return reached;
}

const QPair<Qt::Key, Qt::KeyboardModifiers> Tab{Qt::Key_Tab, Qt::NoModifier};
const QPair<Qt::Key, Qt::KeyboardModifiers> ShiftTab{Qt::Key_Backtab, Qt::ShiftModifier};

} // namespace

class TabKeysWindowTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        Start(true);
        U::ResetUndoRedo();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override {
        PropertyDialogs::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CommandsTest::TearDown();
    }
    std::string itemTexts() {
        QStringList out;
        for (qint16 row : {0, 1, 2})
            for (int state : {1, 3, 5}) out << w->prctlItem->GetProperty(row, state).toString();
        return out.join(u'|').toStdString();
    }
};

TEST_F(TabKeysWindowTest, TabThroughAnItemAndAGroupChangesNothing) {
    Select(QStringLiteral("I2"));
    const std::string texts = itemTexts();
    QStringList faults;
    clickCell(w->prctlItem->Grid(), 1, 1);
    ASSERT_TRUE(w->prctlItem->EditorOpen());
    const QList<Cell> there = press(w->prctlItem, {Tab, Tab, Tab, Tab, Tab, Tab}, faults);
    const QList<Cell> back = press(w->prctlItem, {ShiftTab, ShiftTab, ShiftTab, ShiftTab, ShiftTab, ShiftTab}, faults);
    EXPECT_EQ(there, (QList<Cell>{{1, 3}, {1, 5}, {2, 1}, {2, 3}, {2, 5}, {3, 5}}));
    EXPECT_EQ(back, (QList<Cell>{{2, 5}, {2, 3}, {2, 1}, {1, 5}, {1, 3}, {1, 1}}));
    EXPECT_EQ(faults.join(u'|').toStdString(), "");
    // Another item chosen in the tree, then this one again.
    Select(QStringLiteral("I3"));
    Select(QStringLiteral("I2"));
    EXPECT_EQ(itemTexts(), texts);
    EXPECT_EQ(U::UndoCount(), 0);

    // The group's Header Text, typed first (one step).
    Select(QStringLiteral("S4"));
    clickCell(w->prctlSubmenu->Grid(), 1, 2);
    ASSERT_TRUE(w->prctlSubmenu->EditorOpen());
    w->prctlSubmenu->TxtEntry()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Welcome"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(w->prctlSubmenu->GetProperty(1), QVariant(QStringLiteral("Welcome")));
    const int steps = U::UndoCount();
    clickCell(w->prctlSubmenu->Grid(), 1, 2);
    ASSERT_TRUE(w->prctlSubmenu->EditorOpen());
    EXPECT_EQ(press(w->prctlSubmenu, {Tab, ShiftTab, Tab, Tab}, faults),
              (QList<Cell>{{2, 2}, {1, 2}, {2, 2}, {1, 2}}));
    EXPECT_EQ(faults.join(u'|').toStdString(), "");
    Select(QStringLiteral("I1"));
    Select(QStringLiteral("S4"));
    EXPECT_EQ(w->prctlSubmenu->GetProperty(1), QVariant(QStringLiteral("Welcome")));
    EXPECT_EQ(U::UndoCount(), steps);
}

// The header and footer editor's grid: the keys stay in its grid and the
// window stays open.
TEST_F(TabKeysWindowTest, TabInTheHeaderEditorsGridStaysInIt) {
    Select(QStringLiteral("S4"));
    GroupGridBase* group = w->prctlSubmenu;
    if (!group->AdvancedMode()) QTest::mouseClick(group->Bar()->btnCustom, Qt::LeftButton);
    clickCell(group->Grid(), 12, 2);
    ASSERT_TRUE(group->EditorOpen());
    QTest::mouseClick(group->Editor()->btnButton, Qt::LeftButton);
    ASSERT_TRUE(frmHeaderFooter::Visible());
    frmHeaderFooter* editor = frmHeaderFooter::Instance();
    QTest::mouseClick(editor->Option2, Qt::LeftButton);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    const int steps = U::UndoCount();
    orvItemGrid* grid = editor->Grid();
    // The header item's first shown row, in its Normal state.
    int row = 1;
    while (row < grid->Grid()->Rows() && grid->Grid()->RowHeight(row) == 0) ++row;
    const auto values = [&] {
        QStringList out;
        for (int r = 0; r < 26; ++r)
            for (int state : {1, 3, 5}) out << grid->GetProperty(qint16(r), state).toString();
        return out.join(u'|').toStdString();
    };
    const std::string before = values();
    clickCell(grid->Grid(), row, 1);
    ASSERT_TRUE(grid->EditorOpen());
    QStringList faults;
    EXPECT_EQ(press(grid, {Tab, Tab, ShiftTab, ShiftTab}, faults),
              (QList<Cell>{{row, 3}, {row, 5}, {row, 3}, {row, 1}}));
    EXPECT_EQ(faults.join(u'|').toStdString(), "");
    EXPECT_TRUE(frmHeaderFooter::Visible());
    grid->LeaveCell();
    EXPECT_EQ(values(), before);
    EXPECT_EQ(U::UndoCount(), steps);
}

// The property dialogs' fields: Tab and Shift+Tab go round a dialog's
// controls, typing into none, and the value the dialog hands the cell stays.
TEST_F(TabKeysWindowTest, TabRoundAPropertyDialogChangesNoField) {
    Select(QStringLiteral("I1"));
    orvItemGrid* g = w->prctlItem;
    if (!g->AdvancedMode()) QTest::mouseClick(g->Bar()->btnCustom, Qt::LeftButton);
    // Text Size, Text Decoration, Content Padding, Text Margin, Border, Background Area Size.
    for (int row : {13, 14, 16, 17, 18, 23}) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        clickCell(g->Grid(), row, 1);
        ASSERT_TRUE(g->EditorOpen()) << row;
        const QString cell = g->TxtEntry()->toPlainText();
        QTest::mouseClick(g->Editor()->btnButton, Qt::LeftButton);
        QWidget* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<PropertyDialog*>(top) && top->isVisible()) dialog = top;
        ASSERT_TRUE(dialog) << row;
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        const auto fields = [&] {
            QStringList out;
            for (QLineEdit* e : dialog->findChildren<QLineEdit*>()) out << e->text();
            for (QComboBox* c : dialog->findChildren<QComboBox*>()) out << c->currentText();
            return out;
        };
        const QStringList before = fields();
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab})
            for (int i = 0; i < 12; ++i) {
                // A key goes to the focused control, or to the window while none has the focus.
                QWidget* focused = QApplication::focusWidget();
                ASSERT_TRUE(!focused || focused->window() == dialog)
                    << row << ": the focus left " << dialog->objectName().toStdString() << " for "
                    << focused->objectName().toStdString();
                QTest::keyClick(focused ? focused : dialog, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            }
        EXPECT_EQ(fields(), before) << row << " " << dialog->objectName().toStdString();
        EXPECT_EQ(g->TxtEntry()->toPlainText(), cell) << row << " " << dialog->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g->LeaveCell();
    }
    EXPECT_EQ(U::UndoCount(), 0);
}
