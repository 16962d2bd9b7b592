#include "ItemGridTestSupport.h"

#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmSeparator.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace GridTest;

namespace {
QPair<int, int> cell(const orvItemGrid& g) { return {g.Grid()->Row(), g.Grid()->Col()}; }
void tab(orvItemGrid& g) { QTest::keyClick(g.Grid(), Qt::Key_Tab); }
void backTab(orvItemGrid& g) { QTest::keyClick(g.Grid(), Qt::Key_Backtab, Qt::ShiftModifier); }
} // namespace

TEST(ItemNavigation, TabWalksTheShownStateCells) {
    auto g = MainGrid();
    g->RefreshPropertyValues();
    g->GoFirst();
    QList<QPair<int, int>> walk;
    for (int i = 0; i < 4; ++i) {
        tab(*g);
        walk << cell(*g);
    }
    // Text 3, 5, Image 1, ... ; "Link" is entered at column 1.
    EXPECT_EQ(walk, (QList<QPair<int, int>>{{1, 3}, {1, 5}, {2, 1}, {2, 3}}));
    // From "Link" past the folded block, the style heading and the hidden style rows, round to "Text".
    g->Grid()->SetCell(3, 1);
    tab(*g);
    EXPECT_EQ(cell(*g), (QPair<int, int>{1, 1}));

    g->ToggleRowGroup(4);
    g->Grid()->SetCell(3, 1);
    tab(*g);
    // "Link Target" is edited in Mouse Click only.
    EXPECT_EQ(cell(*g), (QPair<int, int>{5, 5}));
    g->Grid()->SetCell(3, 5);
    backTab(*g);
    EXPECT_EQ(cell(*g), (QPair<int, int>{2, 5}));
    // Enter moves as Tab does.
    QTest::keyClick(g->Grid(), Qt::Key_Return);
    EXPECT_EQ(cell(*g), (QPair<int, int>{3, 5}));
}

TEST(ItemNavigation, ArrivingOnACellSelectsItsWholeText) {
    auto g = MainGrid();
    g->OpenCustomizeView();
    g->SetProperty(12, 1, QStringLiteral("12px"));
    g->SetProperty(0, 1, QStringLiteral("Home"));
    g->RefreshPropertyValues();
    g->Grid()->SetCell(12, 5);
    tab(*g);
    ASSERT_EQ(cell(*g), (QPair<int, int>{13, 1}));
    EXPECT_EQ(g->TxtEntry()->textCursor().selectedText(), QStringLiteral("12px"));
    EXPECT_EQ(g->GetTxtEntry(), QStringLiteral("12px"));
    // "Cursor" is the last row: Tab goes round to "Text", a typed text,
    // selected whole too, so that typing replaces it.
    g->Grid()->SetCell(26, 3);
    tab(*g);
    ASSERT_EQ(cell(*g), (QPair<int, int>{1, 1}));
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("Home"));
    EXPECT_EQ(g->GetTxtEntry(), QStringLiteral("Home"));
}

TEST(ItemNavigation, AStyleEditorGridGoesRoundItsStyleRows) {
    auto g = StyleEditorGrid();
    g->Grid()->SetCell(26, 3);
    tab(*g);
    EXPECT_EQ(cell(*g), (QPair<int, int>{11, 1}));
    backTab(*g);
    // "Cursor" is edited in Mouse Over only.
    EXPECT_EQ(cell(*g), (QPair<int, int>{26, 3}));
    // Shift held, then released: backwards, then forwards again.
    QTest::keyPress(g->Grid(), Qt::Key_Shift);
    QTest::keyClick(g->Grid(), Qt::Key_Tab);
    EXPECT_EQ(cell(*g), (QPair<int, int>{25, 5}));
    QTest::keyRelease(g->Grid(), Qt::Key_Shift);
    tab(*g);
    EXPECT_EQ(cell(*g), (QPair<int, int>{26, 3}));
}

TEST(ItemNavigation, CheckSeparatorOpensTheSeparatorDialogOnTheItemsValue) {
    auto g = MainGrid();
    g->SetProperty(7, 1, QStringLiteral("Yes, 50, #FF0000, #00FF00, 4"));
    g->RefreshPropertyValues();
    ASSERT_EQ(g->Grid()->RowHeight(8), 0);
    g->CheckSeparator();
    EXPECT_GT(g->Grid()->RowHeight(8), 0);
    EXPECT_EQ(cell(*g), (QPair<int, int>{8, 1}));
    auto* dialog = qobject_cast<frmSeparator*>(PropertyDialogs::Find(QStringLiteral("frmSeparator")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->txtWidth->text(), QStringLiteral("50"));
    // A second call leaves the open block as it is.
    g->CheckSeparator();
    EXPECT_GT(g->Grid()->RowHeight(8), 0);
    PropertyDialogs::UnloadAll();
}

TEST(ItemNavigation, ClipboardCommandsActOnlyOnAnOpenCellsSelection) {
    auto g = MainGrid();
    g->SetProperty(0, 1, QStringLiteral("Home page"));
    g->RefreshPropertyValues();
    QClipboard* clipboard = QApplication::clipboard();

    // No cell open, even with a selection left in the editor.
    g->TxtEntry()->setPlainText(QStringLiteral("stale"));
    g->TxtEntry()->selectAll();
    clipboard->setText(QStringLiteral("kept"));
    EXPECT_EQ(g->GetTxtEntry(), QString());
    g->CopyText();
    g->CutText();
    g->PasteText();
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("stale"));

    // An open cell without a selection: Copy and Cut leave the clipboard.
    g->Grid()->SetCell(1, 1);
    ASSERT_TRUE(g->EditorOpen());
    g->CopyText();
    g->CutText();
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("Home page"));

    // With a selection: Cut takes it, Paste puts the clipboard in its place.
    QTextCursor c = g->TxtEntry()->textCursor();
    c.setPosition(5);
    c.setPosition(9, QTextCursor::KeepAnchor);
    g->TxtEntry()->setTextCursor(c);
    g->CutText();
    EXPECT_EQ(clipboard->text(), QStringLiteral("page"));
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("Home "));
    clipboard->setText(QStringLiteral("away"));
    g->PasteText();
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("Home away"));

    // A read-only editor is never changed.
    g->TxtEntry()->selectAll();
    g->TxtEntry()->setReadOnly(true);
    g->CutText();
    g->PasteText();
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("Home away"));
    g->TxtEntry()->setReadOnly(false);
}

TEST(ItemNavigation, EditingAStyleRowCustomisesItAndReportsBoth) {
    auto g = MainGrid();
    g->OpenCustomizeView();
    g->SetProperty(12, 1, QStringLiteral("10px"));
    g->RefreshPropertyValues();
    QList<QString> events;
    QObject::connect(g.get(), &orvItemGrid::Change, [&](qint16 row) { events << QStringLiteral("Change %1").arg(row); });
    QObject::connect(g.get(), &orvItemGrid::ChangeEnabled,
                     [&](qint16 row) { events << QStringLiteral("ChangeEnabled %1").arg(row); });
    Type(*g, 12, 1, QStringLiteral("10px"));
    EXPECT_TRUE(events.isEmpty());
    Type(*g, 12, 1, QStringLiteral("14px"));
    EXPECT_EQ(events, (QList<QString>{QStringLiteral("Change 12"), QStringLiteral("ChangeEnabled 12")}));
    EXPECT_TRUE(g->GetEnabled(12));
    EXPECT_EQ(g->Grid()->TextMatrix(13, 1), QStringLiteral("14px"));
}

TEST(ItemLayout, ColumnsShareTheWidthLeftByTheNameAndArrowColumns) {
    using W = std::array<int, 6>;
    EXPECT_EQ(orvItemGrid::ColumnWidths(9000, 0, 270, 3000), (W{2182, 2093, 270, 2093, 270, 2092}));
    EXPECT_EQ(orvItemGrid::ColumnWidths(9000, 300, 270, 3000), (W{2108, 2017, 270, 2017, 270, 2018}));
    // A narrow name column keeps its width; the state columns take the rest.
    EXPECT_EQ(orvItemGrid::ColumnWidths(9000, 0, 270, 1500), (W{1500, 2320, 270, 2320, 270, 2320}));

    // The control places its grid 45 twips narrower and divides exactly that width.
    auto g = MainGrid();
    EXPECT_EQ(g->Grid()->width() * 15, 9045 - 45);
    int sum = 0;
    for (int c = 0; c < 6; ++c) sum += g->Grid()->ColWidth(c);
    const int bar = g->Grid()->VerticalBarShown() ? g->Grid()->VerticalBarWidth() : 0;
    EXPECT_EQ(sum, 9000 - bar);
    EXPECT_EQ(g->Grid()->ColWidth(2), g->btnReplicate()->width() * 15);
    EXPECT_LE(g->Grid()->ColWidth(0), g->NameColumnWidth());
    // Fewer rows than fit: a short control shows the bar and narrows the state columns.
    const int wide = g->Grid()->ColWidth(1);
    Size(*g, 150);
    ASSERT_TRUE(g->Grid()->VerticalBarShown());
    EXPECT_LT(g->Grid()->ColWidth(1), wide);
}
