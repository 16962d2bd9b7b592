// Tab, Shift+Tab and Enter pressed in an open cell, as the user presses them:
// into the widget that has the keyboard focus (the cell's editor, or its
// frame when the editor is read-only). They move as Enter does, type nothing,
// clear nothing and keep the focus inside the grid. Ctrl+Tab and
// Ctrl+Shift+Tab are the way out: from the grid or its open editor to the
// control after or before the grid, committing the open cell. And the open
// editor is one line inside its row, however long its text.
#include "ItemGridTestSupport.h"
#include "Waits.h"

#include "grids/CellEditorOverlay.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/group/orvSubmenuGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

using namespace GridTest;

namespace {

using Cell = QPair<int, int>;

struct Press {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const Press Tab{"Tab", Qt::Key_Tab, Qt::NoModifier};
const Press ShiftTab{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier};
const Press Backtab{"Backtab", Qt::Key_Backtab, Qt::NoModifier};
const Press Enter{"Enter", Qt::Key_Return, Qt::NoModifier};
const Press ShiftEnter{"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier};
const Press CtrlTab{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier};
const Press CtrlShiftTab{"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier};
// The same keys as some keyboards report them: Tab with Shift held.
const Press CtrlShiftTabAsTab{"Ctrl+Shift+Tab (Tab with Shift)", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier};

struct Move {
    Cell from;
    Cell to;
};

// A group grid as its window sizes it, opening the program's dialogs.
void Place(GroupGridBase& g) {
    g.SetDialogPort(&PropertyDialogPort::Program());
    g.resize(6000 / 15, 700);
    g.ArrangeGridColumns();
}

void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(&w));
}

// Opens `from`, presses the key into the focused widget and answers the cell
// reached; every step must leave the focus in the grid's open editor.
template <class G>
Cell PressIn(G& g, Cell from, const Press& p, QString& fault) {
    g.Grid()->SetCell(from.first, from.second);
    if (!g.EditorOpen()) {
        fault = QStringLiteral("no editor opens on %1,%2").arg(from.first).arg(from.second);
        return {};
    }
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (!g.Editor()->txtFrame2->isAncestorOf(focused) && focused != g.Editor()->txtFrame2)) {
        fault = QStringLiteral("the open cell %1,%2 does not have the focus (%3 has)")
                    .arg(from.first)
                    .arg(from.second)
                    .arg(focused ? focused->objectName() : QStringLiteral("nothing"));
        return {};
    }
    QTest::keyClick(focused, p.key, p.modifiers);
    QWidget* after = QApplication::focusWidget();
    if (!after || !g.isAncestorOf(after))
        fault = QStringLiteral("%1 took the focus out of the grid to %2")
                    .arg(QLatin1String(p.name), after ? after->objectName() : QStringLiteral("nothing"));
    return {g.Grid()->Row(), g.Grid()->Col()};
}

// The table walked with each key, the moves agreeing with Enter's, and no
// value changed by any of it.
template <class G>
void Walk(G& g, const QList<Move>& forward, const QList<Move>& backward,
          const std::function<QStringList()>& values) {
    int changes = 0;
    QObject::connect(&g, &G::Change, [&](qint16) { ++changes; });
    const QStringList before = values();
    const auto check = [&](const QList<Move>& moves, std::initializer_list<Press> presses) {
        for (const Move& m : moves)
            for (const Press& p : presses) {
                QString fault;
                const Cell reached = PressIn(g, m.from, p, fault);
                EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
                EXPECT_EQ(reached, m.to) << p.name << " from " << m.from.first << "," << m.from.second << " reached "
                                         << reached.first << "," << reached.second;
            }
    };
    check(forward, {Tab, Enter});
    check(backward, {ShiftTab, Backtab, ShiftEnter});
    g.LeaveCell();
    EXPECT_EQ(values().join(u'|').toStdString(), before.join(u'|').toStdString());
    EXPECT_EQ(changes, 0);
}

QStringList ItemValues(orvItemGrid& g) {
    QStringList out;
    for (int row = 0; row < 26; ++row)
        for (int state : {1, 3, 5}) out << g.GetProperty(qint16(row), state).toString();
    return out;
}

template <class G>
QStringList GroupValues(G& g, int rows) {
    QStringList out;
    for (int row = 1; row <= rows; ++row) out << g.GetProperty(qint16(row)).toString();
    return out;
}

// A window holding a line edit, the grid and another line edit, in this
// order of the keyboard; the window owns the grid it holds.
struct Between {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QLineEdit* after = nullptr;

    void Hold(QWidget& grid) {
        before->setObjectName(QStringLiteral("before"));
        before->setGeometry(0, 0, 200, 24);
        grid.setParent(&window);
        grid.move(0, 30);
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        after->setGeometry(0, grid.y() + grid.height() + 6, 200, 24);
        window.resize(grid.width(), after->y() + 30);
        ShowActive(window);
    }
};

// Where the keyboard starts: in the grid with no cell open, or in a cell's
// open editor (a read-only one gives the focus to its frame).
struct Start {
    const char* name;
    Cell cell;  // {-1, -1}: the grid itself
};

// Each start with each of the keys that leave: the focus reaches the line
// edit after (Ctrl+Tab) or before the grid, the cell is closed, and not a
// value has changed.
template <class G>
void Leave(G& g, Between& around, const QList<Start>& starts, const std::function<QStringList()>& values) {
    int changes = 0;
    QObject counting;
    QObject::connect(&g, &G::Change, &counting, [&](qint16) { ++changes; });
    const QStringList before = values();
    const struct {
        Press press;
        QLineEdit* to;
    } keys[] = {{CtrlTab, around.after}, {CtrlShiftTab, around.before}, {CtrlShiftTabAsTab, around.before}};
    for (const Start& start : starts)
        for (const auto& key : keys) {
            const std::string what = std::string(key.press.name) + " from " + start.name;
            if (start.cell.first < 0) {
                g.LeaveCell();
                g.Grid()->setFocus(Qt::MouseFocusReason);
            } else {
                g.Grid()->SetCell(start.cell.first, start.cell.second);
                ASSERT_TRUE(g.EditorOpen()) << what;
            }
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused && g.isAncestorOf(focused)) << what;
            if (start.cell.first >= 0) {
                ASSERT_TRUE(g.Editor()->HasFocus()) << what;
            }
            QTest::keyClick(focused, key.press.key, key.press.modifiers);
            QWidget* now = QApplication::focusWidget();
            EXPECT_EQ(now, key.to) << what << " reached " << (now ? qPrintable(now->objectName()) : "nothing");
            EXPECT_FALSE(g.EditorOpen()) << what;
            // Back into the grid for the next case.
            g.Grid()->setFocus(Qt::MouseFocusReason);
        }
    EXPECT_EQ(values().join(u'|').toStdString(), before.join(u'|').toStdString());
    EXPECT_EQ(changes, 0);
}

// A text typed into the open cell is committed on the way out, as leaving
// the cell for another commits it.
template <class G>
void TypeAndLeave(G& g, Between& around, Cell cell, const std::function<QString()>& value) {
    QList<qint16> changed;
    QObject counting;
    QObject::connect(&g, &G::Change, &counting, [&](qint16 row) { changed << row; });
    g.Grid()->SetCell(cell.first, cell.second);
    ASSERT_TRUE(g.EditorOpen());
    g.TxtEntry()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Typed"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), around.after);
    EXPECT_EQ(value(), QStringLiteral("Typed"));
    EXPECT_EQ(changed.size(), 1);
}

} // namespace

TEST(GridLeaveKeys, CtrlTabLeavesTheItemGridsBothWays) {
    Between around;
    orvItemGrid* g = MainGrid().release();
    for (int state : {1, 3, 5}) g->SetProperty(0, quint8(state), QStringLiteral("Home %1").arg(state));
    g->SetProperty(1, 1, QStringLiteral("pics/logo.gif"));
    g->RefreshPropertyValues();
    around.Hold(*g);
    // Text in Normal and Mouse Click, Image (read-only, its frame has the focus).
    Leave(*g, around, {{"the grid", {-1, -1}}, {"Text", {1, 1}}, {"Text (Mouse Click)", {1, 5}}, {"Image", {2, 1}}},
          [&] { return ItemValues(*g); });
    TypeAndLeave(*g, around, {1, 3}, [&] { return g->GetProperty(0, 3).toString(); });

    Between styles;
    orvItemGrid* style = StyleEditorGrid().release();
    style->RefreshPropertyValues();
    styles.Hold(*style);
    Leave(*style, styles, {{"the grid", {-1, -1}}, {"Cursor", {26, 3}}, {"a style row", {11, 1}}},
          [&] { return ItemValues(*style); });
}

TEST(GridLeaveKeys, CtrlTabLeavesTheGroupGridsBothWays) {
    // Each grid in a window of its own, which owns it; its Header Text typed
    // into and left with Ctrl+Tab last.
    const auto check = [](GroupGridBase* g, int rows, const QList<Start>& starts) {
        Between around;
        Place(*g);
        if (!g->isStyleEditor()) g->SetProperty(1, QStringLiteral("Welcome"));
        // The main menu's grid without an image: a model fills every row.
        if (qobject_cast<orvMenuGrid*>(g)) g->SetProperty(2, QStringLiteral("n"));
        g->RefreshPropertyValues();
        around.Hold(*g);
        Leave(*g, around, starts, [&] { return GroupValues(*g, rows); });
        if (!g->isStyleEditor()) TypeAndLeave(*g, around, {1, 2}, [&] { return g->GetProperty(1).toString(); });
    };
    check(new orvMenuGrid(QStringLiteral("prctlMenu")), 26,
          {{"the grid", {-1, -1}}, {"Header Text", {1, 2}}, {"row 5", {5, 2}}});
    check(new orvSubmenuGrid, 23, {{"the grid", {-1, -1}}, {"Header Text", {1, 2}}, {"Header Image", {2, 2}}});
    check(new orvSubmenuGrid(nullptr, {{QStringLiteral("isStyleEditor"), true}}), 23,
          {{"the grid", {-1, -1}}, {"a style row", {11, 2}}});
}

TEST(GridTabKeys, ItemGridMovesAsEnterAndChangesNoText) {
    auto g = MainGrid();
    for (int state : {1, 3, 5}) g->SetProperty(0, quint8(state), QStringLiteral("Home %1").arg(state));
    g->SetProperty(1, 1, QStringLiteral("pics/logo.gif"));
    g->SetProperty(2, 5, QStringLiteral("index.html"));
    g->RefreshPropertyValues();
    ShowActive(*g);
    // Text 1 3 5, Image 1 (a read-only editor) ... 5, Link (Mouse Click only),
    // then past the folded block, the headings and the hidden style rows round to Text.
    Walk(*g,
         {{{1, 1}, {1, 3}}, {{1, 3}, {1, 5}}, {{1, 5}, {2, 1}}, {{2, 1}, {2, 3}}, {{2, 5}, {3, 5}}, {{3, 5}, {1, 1}}},
         {{{1, 3}, {1, 1}}, {{2, 1}, {1, 5}}, {{3, 5}, {2, 5}}, {{1, 1}, {3, 5}}}, [&] { return ItemValues(*g); });
}

TEST(GridTabKeys, StyleEditorItemGridGoesRoundItsStyleRows) {
    auto g = StyleEditorGrid();
    g->RefreshPropertyValues();
    ShowActive(*g);
    // "Cursor" is edited in Mouse Over only.
    Walk(*g, {{{26, 3}, {11, 1}}, {{11, 1}, {11, 3}}}, {{{11, 1}, {26, 3}}, {{11, 3}, {11, 1}}},
         [&] { return ItemValues(*g); });
}

TEST(GridTabKeys, MainMenuGroupGridMovesAsEnterAndChangesNoText) {
    orvMenuGrid g(QStringLiteral("prctlMenu"));
    Place(g);
    g.SetProperty(1, QStringLiteral("Welcome"));
    // No image: a model fills every row.
    g.SetProperty(2, QStringLiteral("n"));
    g.RefreshPropertyValues();
    ShowActive(g);
    // Rows 1 to 6 show; the folded block and the style heading are passed over.
    Walk(g, {{{1, 2}, {2, 2}}, {{2, 2}, {3, 2}}, {{5, 2}, {6, 2}}, {{6, 2}, {1, 2}}},
         {{{2, 2}, {1, 2}}, {{1, 2}, {6, 2}}, {{6, 2}, {5, 2}}}, [&] { return GroupValues(g, 26); });
}

TEST(GridTabKeys, SubmenuGroupGridsMoveAsEnterAndChangeNoText) {
    orvSubmenuGrid g;
    Place(g);
    g.SetProperty(1, QStringLiteral("Welcome"));
    g.RefreshPropertyValues();
    ShowActive(g);
    // "Header Text" and "Header Image" only: "Advanced ..." and the hidden rows are passed over.
    Walk(g, {{{1, 2}, {2, 2}}, {{2, 2}, {1, 2}}}, {{{1, 2}, {2, 2}}, {{2, 2}, {1, 2}}},
         [&] { return GroupValues(g, 23); });

    orvSubmenuGrid style(nullptr, {{QStringLiteral("isStyleEditor"), true}});
    Place(style);
    style.RefreshPropertyValues();
    ShowActive(style);
    Walk(style, {{{23, 2}, {11, 2}}, {{11, 2}, {12, 2}}}, {{{11, 2}, {23, 2}}, {{12, 2}, {11, 2}}},
         [&] { return GroupValues(style, 23); });
}

// The open editor's frame lies inside the cell it edits: a long text neither
// wraps nor reaches over the rows below.
TEST(GridTabKeys, AnOpenEditorStaysOneLineInsideItsRow) {
    auto g = MainGrid();
    const QString longText = QStringLiteral("a rather long text of several words that is wider than its cell");
    g->SetProperty(0, 1, longText);
    g->SetProperty(1, 1, QStringLiteral("images/navigation/buttons/a-rather-long-picture-name-for-the-item.gif"));
    g->RefreshPropertyValues();
    ShowActive(*g);
    for (int row : {1, 2}) {
        g->Grid()->SetCell(row, 1);
        ASSERT_TRUE(g->EditorOpen()) << row;
        QWidget* frame = g->Editor()->txtFrame2;
        const int top = g->Grid()->y() + FlexGrid::ToPixels(g->Grid()->RowPos(row));
        const int bottom = top + FlexGrid::ToPixels(g->Grid()->RowHeight(row));
        EXPECT_GE(frame->y(), top) << row;
        EXPECT_LE(frame->y() + frame->height(), bottom) << row << ": the editor reaches over the row below";
        // The text is whole in it, laid out on one line.
        EXPECT_GT(g->TxtEntry()->toPlainText().size(), 40) << row;
        EXPECT_EQ(g->TxtEntry()->document()->firstBlock().layout()->lineCount(), 1) << row;
        g->LeaveCell();
    }

    orvSubmenuGrid s;
    Place(s);
    s.SetProperty(1, longText);
    s.RefreshPropertyValues();
    ShowActive(s);
    s.Grid()->SetCell(1, 2);
    ASSERT_TRUE(s.EditorOpen());
    const int bottom = s.Grid()->y() + FlexGrid::ToPixels(s.Grid()->RowPos(1) + s.Grid()->RowHeight(1));
    EXPECT_LE(s.Editor()->txtFrame2->y() + s.Editor()->txtFrame2->height(), bottom);
    s.LeaveCell();
}
