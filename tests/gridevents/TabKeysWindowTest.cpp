// Tab and Shift+Tab pressed into the open cell of the main window's grids
// and of the header and footer editor's grid, with real keys into the focused
// editor: they move between cells, keep the focus in the grid and, once
// another element is chosen, have changed no value and recorded no step.
// Ctrl+Tab and Ctrl+Shift+Tab, from the grid itself or from its open cell,
// are the way out: to the control after or before the grid (the one from
// which the window's own Shift+Tab or Tab comes back into the grid), the
// style editor's grids included; a text typed into the open cell is
// committed on the way out, and nothing else changes.
#include "../commands/CommandsFixture.h"
#include "Waits.h"

#include "dialogs/PropertyDialog.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmHeaderFooter.h"
#include "editor/UndoFeature.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/StyleBar.h"
#include "model/ItemObj.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>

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

QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
}

// From the grid and from the open cell, Ctrl+Tab and Ctrl+Shift+Tab; what
// went wrong, one line each.
template <class G>
QStringList leaveBothWays(G* g, Cell cell, const std::function<void()>& activate) {
    QStringList faults;
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool next;
    } keys[] = {{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, true},
                {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false}};
    for (bool fromEditor : {false, true})
        for (const auto& k : keys) {
            const QString what =
                QStringLiteral("%1: %2 from %3").arg(g->objectName(), QLatin1String(k.name),
                                                    fromEditor ? QStringLiteral("the open cell") : QStringLiteral("the grid"));
            activate();
            clickCell(g->Grid(), cell.first, cell.second);
            if (!g->EditorOpen()) {
                faults << what + QStringLiteral(": no cell opens");
                continue;
            }
            if (!fromEditor) {
                g->LeaveCell();
                g->Grid()->setFocus(Qt::MouseFocusReason);
            }
            QWidget* focused = QApplication::focusWidget();
            if (!focused || (fromEditor ? !g->Editor()->HasFocus() : focused != g->Grid())) {
                faults << what + QStringLiteral(": the start has no focus (%1 has)").arg(nameOf(focused));
                continue;
            }
            QTest::keyClick(focused, k.key, k.modifiers);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == g || g->isAncestorOf(now) || now->window() != g->window()) {
                faults << what + QStringLiteral(": the focus is on %1").arg(nameOf(now));
                continue;
            }
            if (g->EditorOpen()) faults << what + QStringLiteral(": the cell stays open");
            // The window's own key the other way comes back into the grid.
            QTest::keyClick(now, Qt::Key_Tab, k.next ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* back = QApplication::focusWidget();
            if (!back || !g->isAncestorOf(back))
                faults << what + QStringLiteral(": reached %1, not the control %2 the grid, whose %3 goes to %4")
                                     .arg(nameOf(now), k.next ? QStringLiteral("after") : QStringLiteral("before"),
                                          k.next ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"), nameOf(back));
        }
    return faults;
}

} // namespace

class TabKeysWindowTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        Start(true);
        U::ResetUndoRedo();
        w->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(w.get()));
    }
    void activateMain() {
        w->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(w.get()));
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

// The header and footer editor's grid: Tab stays in its grid, Ctrl+Tab
// leaves it, and the window stays open.
TEST_F(TabKeysWindowTest, TabInTheHeaderEditorsGridStaysInItAndCtrlTabLeavesIt) {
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
    ASSERT_TRUE(TestSupport::WaitActive(editor));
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

    // Ctrl+Tab and Ctrl+Shift+Tab leave its grid for the window's other controls.
    const auto activate = [&] {
        editor->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(editor));
    };
    EXPECT_EQ(leaveBothWays(grid, {row, 1}, activate).join(u'\n').toStdString(), "");
    EXPECT_TRUE(frmHeaderFooter::Visible());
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
        ASSERT_TRUE(TestSupport::WaitActive(w.get()));
        clickCell(g->Grid(), row, 1);
        ASSERT_TRUE(g->EditorOpen()) << row;
        const QString cell = g->TxtEntry()->toPlainText();
        QTest::mouseClick(g->Editor()->btnButton, Qt::LeftButton);
        QWidget* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<PropertyDialog*>(top) && top->isVisible()) dialog = top;
        ASSERT_TRUE(dialog) << row;
        dialog->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(dialog));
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

TEST_F(TabKeysWindowTest, CtrlTabLeavesTheMainWindowsGrids) {
    const auto main = [this] { activateMain(); };
    Select(QStringLiteral("I2"));
    const std::string texts = itemTexts();
    EXPECT_EQ(leaveBothWays(w->prctlItem, {1, 1}, main).join(u'\n').toStdString(), "");
    EXPECT_EQ(itemTexts(), texts);

    Select(QStringLiteral("S4"));
    const QVariant header = w->prctlSubmenu->GetProperty(1);
    EXPECT_EQ(leaveBothWays(w->prctlSubmenu, {1, 2}, main).join(u'\n').toStdString(), "");
    EXPECT_EQ(w->prctlSubmenu->GetProperty(1), header);

    Select(QStringLiteral("M0"));
    const QVariant mainHeader = w->prctlMenu->GetProperty(1);
    EXPECT_EQ(leaveBothWays(w->prctlMenu, {1, 2}, main).join(u'\n').toStdString(), "");
    EXPECT_EQ(w->prctlMenu->GetProperty(1), mainHeader);
    EXPECT_EQ(U::UndoCount(), 0);
}

// A text typed into the open cell is the item's, in one step, when Ctrl+Tab
// takes the focus out.
TEST_F(TabKeysWindowTest, CtrlTabCommitsTheOpenCell) {
    Select(QStringLiteral("I2"));
    clickCell(w->prctlItem->Grid(), 1, 1);
    ASSERT_TRUE(w->prctlItem->EditorOpen());
    w->prctlItem->TxtEntry()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Typed"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QWidget* now = QApplication::focusWidget();
    EXPECT_TRUE(now && !w->prctlItem->isAncestorOf(now)) << nameOf(now).toStdString();
    const auto item = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I2")));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ItemName1, QStringLiteral("Typed"));
    EXPECT_EQ(U::UndoCount(), 1);
}

TEST_F(TabKeysWindowTest, CtrlTabLeavesTheStyleEditorsGrids) {
    w->TabStrip1->setSelectedTab(2);
    orvStyleEditor* editor = w->StyleEditorFrame;
    ASSERT_TRUE(editor->isVisibleTo(w.get()));
    const auto choose = [&](const QString& style) {
        const QList<QListWidgetItem*> found = editor->LView0->findItems(style, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << style.toStdString();
        QTest::mouseClick(editor->LView0->viewport(), Qt::LeftButton, {},
                          editor->LView0->visualItemRect(found[0]).center());
    };
    const auto main = [this] { activateMain(); };
    choose(QStringLiteral("Main Items Style"));
    ASSERT_EQ(editor->FrontGrid(), editor->prctlItemStyle);
    EXPECT_EQ(leaveBothWays(editor->prctlItemStyle, {11, 1}, main).join(u'\n').toStdString(), "");

    choose(QStringLiteral("Sub Groups Style"));
    auto* group = dynamic_cast<GroupGridBase*>(editor->prctlGroupStyle);
    ASSERT_TRUE(group);
    ASSERT_EQ(editor->FrontGrid(), editor->prctlGroupStyle);
    EXPECT_EQ(leaveBothWays(group, {11, 2}, main).join(u'\n').toStdString(), "");
    EXPECT_EQ(U::UndoCount(), 0);
}
