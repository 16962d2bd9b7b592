// Editing in place: entering and leaving value cells, the editor's own
// keys, the list choices, and what leaving tells the host.
#include "ItemEditingSupport.h"
#include "Waits.h"

#include "grids/CellEditorOverlay.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

using namespace GridTest;

namespace {
struct Events {
    explicit Events(orvItemGrid& g) {
        QObject::connect(&g, &orvItemGrid::Change, [this](qint16 r) { Log << QStringLiteral("Change %1").arg(r); });
        QObject::connect(&g, &orvItemGrid::ChangeEnabled,
                         [this](qint16 r) { Log << QStringLiteral("ChangeEnabled %1").arg(r); });
        QObject::connect(&g, &orvItemGrid::HelpPaneInfoChange, [this] { Log << QStringLiteral("Help"); });
    }
    int count(const QString& prefix) const {
        int n = 0;
        for (const QString& e : Log) n += e.startsWith(prefix + u' ') ? 1 : 0;
        return n;
    }
    QStringList Log;
};
} // namespace

TEST(ItemEditing, EnterCommitsATypedColourCustomisesTheRowAndMovesOn) {
    auto g = MainGrid();
    g->btnCustom_Click();
    ASSERT_TRUE(g->AdvancedMode());
    g->RefreshPropertyValues();
    g->Grid()->SetCell(15, 1);
    ASSERT_TRUE(g->EditorOpen());
    Events e(*g);
    g->TxtEntry()->setPlainText(QStringLiteral("#00ff00"));
    QTest::keyClick(g->TxtEntry(), Qt::Key_Return);
    ASSERT_GE(e.Log.size(), 3);
    EXPECT_EQ(e.Log.mid(0, 3), (QStringList{QStringLiteral("Change 14"), QStringLiteral("ChangeEnabled 14"),
                                            QStringLiteral("Help")}));
    EXPECT_EQ(g->GetProperty(14, 1), QVariant(QStringLiteral("#00FF00")));
    EXPECT_TRUE(g->GetEnabled(14));
    // The editor went on to Mouse Over; once the row is left its caption shows the mark.
    EXPECT_EQ(g->Grid()->Col(), 3);
    EXPECT_TRUE(g->EditorOpen());
    g->LeaveCell();
    EXPECT_EQ(g->Grid()->CellBackColor(15, 0), 0xB4A6A0);

    // Entering and leaving without typing tells only the help pane.
    g->Grid()->SetCell(15, 5);
    e.Log.clear();
    g->LeaveCell();
    EXPECT_EQ(e.Log, QStringList{QStringLiteral("Help")});
}

TEST(ItemEditing, TheStateColumnFollowsTheRowAndTheArrows) {
    auto g = MainGrid();
    g->SetProperty(2, 5, QStringLiteral("page.html"));
    g->RefreshPropertyValues();
    CellEditorOverlay* ed = g->Editor();
    // "Link" is edited in Mouse Click whatever column is clicked, with its two buttons and no arrow.
    g->Grid()->SetCell(3, 1);
    EXPECT_EQ(g->Grid()->Col(), 5);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("page.html"));
    EXPECT_FALSE(ed->btnButton->isHidden());
    EXPECT_FALSE(ed->btnURL->isHidden());
    EXPECT_TRUE(ed->btnReplicate->isHidden());
    EXPECT_FALSE(g->TxtEntry()->isReadOnly());
    // The entered caption and header are white on dark blue.
    EXPECT_EQ(g->Grid()->CellBackColor(3, 0), 0x550000);
    EXPECT_EQ(g->Grid()->CellForeColor(3, 0), 0xFFFFFF);
    EXPECT_EQ(g->Grid()->CellBackColor(0, 5), 0x550000);
    g->LeaveCell();
    EXPECT_EQ(g->Grid()->Col(), 0);
    EXPECT_EQ(g->Grid()->CellBackColor(0, 5), 0x8F7466);
    EXPECT_EQ(g->Grid()->CellBackColor(3, 0), 0xD4D4D4);

    // The arrow column right of Mouse Over edits Mouse Over; a text row has the arrow.
    g->Grid()->SetCell(1, 4);
    EXPECT_EQ(g->Grid()->Col(), 3);
    EXPECT_FALSE(ed->btnReplicate->isHidden());
    EXPECT_TRUE(ed->btnButton->isHidden());
    g->LeaveCell();

    // The style heading opens no frame and has no help title.
    auto custom = MainGrid();
    custom->btnCustom_Click();
    custom->Grid()->SetCell(10, 1);
    EXPECT_TRUE(custom->CellEntered());
    EXPECT_FALSE(custom->EditorOpen());
    EXPECT_EQ(custom->GetHelpLabel1(), QString());
}

TEST(ItemEditing, TheEditorsOwnTextRules) {
    auto g = MainGrid();
    g->SetProperty(0, 1, QStringLiteral("a\r\nb"));
    g->SetProperty(1, 1, QStringLiteral(" "));
    g->RefreshPropertyValues();
    Events e(*g);

    // A two-line value opens a frame no taller than its row; leaving stores it without the break.
    g->Grid()->SetCell(1, 1);
    EXPECT_LE(g->Editor()->txtFrame2->height(), FlexGrid::ToPixels(g->Grid()->RowHeight(1)));
    g->TxtEntry()->setPlainText(QStringLiteral("c\r\nd"));
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(0, 1), QVariant(QStringLiteral("cd")));
    EXPECT_EQ(e.count(QStringLiteral("Change")), 1);

    // A pasted Tab vanishes and selects the whole text (a typed one moves on).
    g->Grid()->SetCell(1, 3);
    g->TxtEntry()->setPlainText(QStringLiteral("xyz"));
    g->TxtEntry()->insertPlainText(QStringLiteral("\t"));
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("xyz"));
    EXPECT_EQ(g->TxtEntry()->textCursor().selectedText(), QStringLiteral("xyz"));
    g->LeaveCell();

    // An untouched blank image cell keeps its value.
    e.Log.clear();
    g->Grid()->SetCell(2, 1);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QString());
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(1, 1), QVariant(QStringLiteral(" ")));
    EXPECT_EQ(e.count(QStringLiteral("Change")), 0);
}

TEST(ItemEditing, ScrollingCarriesTheEditorOrCommitsIt) {
    auto g = MainGrid();
    g->btnCustom_Click();
    g->ToggleRowGroup(4);
    Size(*g, 200);
    g->RefreshPropertyValues();
    ASSERT_TRUE(g->Grid()->VerticalBarShown());
    Events e(*g);
    g->Grid()->SetCell(2, 1);
    ASSERT_TRUE(g->EditorOpen());
    g->TxtEntry()->setPlainText(QStringLiteral("pic.gif"));
    g->Grid()->SetTopRow(2);
    EXPECT_TRUE(g->EditorOpen());
    EXPECT_EQ(g->Editor()->txtFrame2->y(), g->Grid()->y() + FlexGrid::ToPixels(g->Grid()->RowPos(2)) + 1);
    g->Grid()->SetTopRow(6);
    EXPECT_FALSE(g->EditorOpen());
    EXPECT_EQ(g->GetProperty(1, 1), QVariant(QStringLiteral("pic.gif")));
    EXPECT_EQ(e.count(QStringLiteral("Change")), 1);
}

TEST(ItemEditing, ListChoicesCommitAndReopen) {
    auto g = MainGrid();
    g->btnCustom_Click();
    g->SetProperty(25, 3, 7);
    g->RefreshPropertyValues();
    Events e(*g);
    g->Grid()->SetCell(26, 1);
    ASSERT_EQ(g->Grid()->Col(), 3);
    QComboBox* list = g->Editor()->cmbList;
    ASSERT_EQ(list->count(), 8);
    // An empty choice changes nothing.
    list->setCurrentIndex(-1);
    g->cmbList_Click();
    EXPECT_EQ(e.count(QStringLiteral("Change")), 0);
    list->setCurrentIndex(7);
    g->cmbList_Click();
    EXPECT_EQ(g->GetProperty(25, 3), QVariant(6));
    EXPECT_EQ(e.count(QStringLiteral("Change")), 1);
    EXPECT_TRUE(g->EditorOpen());
    EXPECT_EQ(g->Grid()->Col(), 3);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("wait"));

    // The font list: the seven fixed texts, then the rest sorted without regard to case.
    orvItemGrid::SetFontSource([] { return QStringList{QStringLiteral("zeta"), QStringLiteral("Alpha")}; });
    auto fonts = MainGrid();
    orvItemGrid::SetFontSource({});
    fonts->btnCustom_Click();
    fonts->Grid()->SetCell(12, 1);
    QStringList shown;
    for (int i = 0; i < fonts->Editor()->cmbList->count(); ++i) shown << fonts->Editor()->cmbList->itemText(i);
    ASSERT_EQ(shown.size(), 14);
    EXPECT_EQ(shown[0], QStringLiteral("(Default Font)"));
    EXPECT_EQ(shown[6], QStringLiteral("Verdana, Arial, Helvetica, sans-serif"));
    EXPECT_EQ(shown.mid(7), (QStringList{QStringLiteral("Alpha"), QStringLiteral("cursive"), QStringLiteral("fantasy"),
                                         QStringLiteral("monospace"), QStringLiteral("sans-serif"),
                                         QStringLiteral("serif"), QStringLiteral("zeta")}));
}

TEST(ItemEditing, TheSpinButtonRunsUpsideDown) {
    // No item row counts with the spin button; the editor's own spin is shared by the group grids.
    orvItemGrid g(QStringLiteral("g"));
    CellEditorOverlay* ed = g.Editor();
    ed->SetText(QStringLiteral("3"));
    ed->SetSpin(1, 10);
    EXPECT_EQ(ed->btnNumber->maximum(), 9);
    EXPECT_EQ(ed->btnNumber->value(), 7);
    ed->btnNumber->setValue(0);
    EXPECT_EQ(ed->Text(), QStringLiteral("10"));
}

// A click into the Text cell selects its text, so that typing replaces it;
// Esc gives the editor its text back (and the "..." button its face, after a
// dialog's waiting value), so that leaving changes nothing.
TEST(ItemEditing, AClickedTextIsReplacedByTypingAndEscGivesTheOldTextBack) {
    FakeHost host;
    auto g = MainGrid();
    g->SetProperty(0, 1, QStringLiteral("Home"));
    g->RefreshPropertyValues();
    g->show();
    Events e(*g);
    QTest::mouseClick(g->Grid()->viewport(), Qt::LeftButton, {}, CellPoint(*g, 1, 1));
    ASSERT_TRUE(g->EditorOpen());
    QTest::keyClicks(g->TxtEntry(), QStringLiteral("About"));
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("About"));
    QTest::keyClick(g->TxtEntry(), Qt::Key_Escape);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("Home"));
    EXPECT_TRUE(g->EditorOpen());
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(0, 1), QVariant(QStringLiteral("Home")));

    g->btnCustom_Click();
    g->SetProperty(12, 1, QStringLiteral("12px"));
    g->RefreshPropertyValues();
    g->Grid()->SetCell(13, 1);
    g->changeTxtEntry(QStringLiteral("14px"));
    ASSERT_TRUE(g->Editor()->ShowsRefreshFace());
    QTest::keyClick(g->Editor()->txtFrame2, Qt::Key_Escape);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("12px"));
    EXPECT_FALSE(g->Editor()->ShowsRefreshFace());
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(12, 1), QVariant(QStringLiteral("12px")));
    EXPECT_EQ(e.count(QStringLiteral("Change")), 0);
}

// The Link row is edited in Mouse Click, whichever of its cells is clicked:
// a click or a double-click on its Normal cell opens that editor with the
// keyboard focus, and what is typed then is the link.  The double-click gave
// the focus to the grid, and the typed link was lost.
TEST(ItemEditing, TheLinkTypedAfterAClickOrDoubleClickOnItsNormalCellIsKept) {
    FakeHost host;
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "double-click" : "click");
        auto g = MainGrid();
        g->show();
        g->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(g.get()));
        QWidget* view = g->Grid()->viewport();
        const QPoint normal = CellPoint(*g, 3, 1);
        // As a widget gets a double-click: a click, then the double-click in
        // place of the second press, and its release.
        QTest::mouseClick(view, Qt::LeftButton, {}, normal);
        if (twice) {
            QTest::mouseDClick(view, Qt::LeftButton, {}, normal);
            QTest::mouseRelease(view, Qt::LeftButton, {}, normal);
        }
        ASSERT_TRUE(g->EditorOpen());
        EXPECT_EQ(g->Grid()->Col(), 5);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused, g->TxtEntry()) << focused->objectName().toStdString();
        QTest::keyClicks(focused, QStringLiteral("page.html"));
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(g->GetProperty(2, 5), QVariant(QStringLiteral("page.html")));
    }
}
