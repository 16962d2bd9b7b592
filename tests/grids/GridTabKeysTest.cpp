// Tab, Shift+Tab and Enter pressed in an open cell, as the user presses them:
// into the widget that has the keyboard focus (the cell's editor, or its
// frame when the editor is read-only). They move as Enter does, type nothing,
// clear nothing and keep the focus inside the grid. And the open editor is
// one line inside its row, however long its text.
#include "ItemGridTestSupport.h"

#include "grids/CellEditorOverlay.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/group/orvSubmenuGrid.h"

#include <QApplication>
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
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

} // namespace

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
