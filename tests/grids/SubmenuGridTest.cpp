// The submenu group grid, as the main window's "prctlSubmenu" and the style
// editor's "prctlGroupStyle": rows, value texts, drawing, visibility and
// moving, entering and leaving cells, the editors, the mark and the mouse.
#include "GroupGridTestSupport.h"
#include "ItemEditingSupport.h"
#include "TestSupport.h"

#include "editor/MenuEditor.h"
#include "toolkit/frmResource.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "colour/ColorDialogModule.h"
#include "colour/orvColorPicker.h"
#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/PropertyDialogPort.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmBorder.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmMenuType.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/GridTimers.h"
#include "grids/StyleBar.h"
#include "grids/group/orvSubmenuGrid.h"
#include "images/frmImageManager.h"
#include "model/RecordColl.h"
#include "model/SubmenuObj.h"
#include "toolkit/ModalForms.h"
#include "toolkit/orvButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

using namespace GridTest;

namespace {
// Takes the grid over, gives it the program's dialog port and hands it back laid out. The width is
// written in twips at 15 to the pixel, so 6000 / 15 = 400 pixels, while height is already in
// pixels. The columns are arranged after the resize so that they follow the new width.
std::unique_ptr<orvSubmenuGrid> Sized(std::unique_ptr<orvSubmenuGrid> g, int height) {
    g->SetDialogPort(&PropertyDialogPort::Program());
    g->resize(6000 / 15, height);
    g->ArrangeGridColumns();
    return g;
}
// With an empty design bag this is the main window's instance. The grid gets no parent, so the
// returned pointer is its sole owner and it dies at the end of the test.
std::unique_ptr<orvSubmenuGrid> SubmenuGrid(int height = 700, const QVariantMap& design = {}) {
    return Sized(std::make_unique<orvSubmenuGrid>(nullptr, design), height);
}
// The one design value isStyleEditor is what turns the same class into the style editor's
// instance.
std::unique_ptr<orvSubmenuGrid> GroupStyleGrid() {
    return SubmenuGrid(700, {{QStringLiteral("isStyleEditor"), true}});
}
// Draws the expected sample with the same CellSwatch call and row-based height for comparison
// pixel by pixel. A colour goes in either as the text "null" for no colour or as a number with
// blue in the high byte, so #0000FF is passed as 0xFF0000.
QImage swatch(const orvSubmenuGrid& g, const QVariant& colour) {
    return CellSwatch::Picture(colour, g.PictBoxSide(), 20, g.Grid()->RowHeightMin() - 30).toImage();
}
// The key goes to the grid itself and not to the open cell's text box.
void tab(orvSubmenuGrid& g) { QTest::keyClick(g.Grid(), Qt::Key_Tab); }
// Opens a value cell as a click does.
void Enter(orvSubmenuGrid& g, int row) {
    // Column 1 holds the row names and column 2 the values, so setting column 2 is what opens an
    // editor.
    g.Grid()->SetCell(row, 2);
}
} // namespace

TEST(SubmenuGrid, TheMainAndTheStyleEditorsInstancesAsTheyLoad) {
    // AdvancedMode is put in the design bag on purpose: the expectations below need a stored true
    // that the main window's instance then disregards.
    auto g = SubmenuGrid(700, {{QStringLiteral("AdvancedMode"), true}});
    const int S = g->Grid()->RowHeightMin();
    EXPECT_EQ(g->objectName(), QStringLiteral("prctlSubmenu"));
    EXPECT_EQ(g->Grid()->RowHeight(0), 0);
    // Both ends of the range count: rows 4 to 9 are 9 - 4 + 1 = 6 heights, all 0 while the block
    // under row 3 is folded.
    EXPECT_EQ(Heights(*g, 4, 9), QList<int>(6, 0));
    EXPECT_EQ(Heights(*g, 1, 2), QList<int>(2, S));
    EXPECT_EQ(g->Grid()->CellPicture(3, 1).toImage(), frmResource::Pic1(0).toImage());
    EXPECT_FALSE(g->AdvancedMode()) << "the stored mode is not taken on the main window";
    // Without the advanced mode, and with no row customised, the 13 style rows from 11 to 23 are
    // folded away.
    EXPECT_EQ(Heights(*g, 11, 23), QList<int>(13, 0));
    EXPECT_EQ(g->Grid()->TextMatrix(1, 1), QStringLiteral("     Header Text"));
    EXPECT_EQ(g->Grid()->TextMatrix(4, 1), QStringLiteral("        Header Tooltip"));
    EXPECT_EQ(g->Grid()->TextMatrix(11, 1), QStringLiteral("     Type"));
    EXPECT_FALSE(g->lblTitle()->isHidden());
    // Never smaller than 500 twips either way.
    g->resize(300 / 15, 300 / 15);
    // 300 / 15 asks for 20 pixels. The limit of 500 twips lies between 33 pixels (495) and 34
    // (510), so the grid has to refuse the request and stay at 34 or more.
    EXPECT_GE(g->width() * 15, 500);
    EXPECT_GE(g->height() * 15, 500);

    auto s = GroupStyleGrid();
    EXPECT_EQ(s->objectName(), QStringLiteral("prctlGroupStyle"));
    EXPECT_TRUE(s->isStyleEditor());
    EXPECT_TRUE(s->AdvancedMode());
    // The header and footer rows, 0 to 10, have no height here, which leaves 11 as the first row
    // on view. The tabbing test relies on this.
    EXPECT_EQ(Heights(*s, 0, 10), QList<int>(11, 0));
    EXPECT_EQ(Heights(*s, 11, 23), QList<int>(13, S));
    EXPECT_EQ(s->Grid()->TextMatrix(11, 1), QStringLiteral("  Type"));
    EXPECT_TRUE(s->lblTitle()->isHidden());
    // A fill works out bar and heights again, so the layout is checked a second time after it: the
    // bar must stay hidden and the 13 rows open.
    s->RefreshPropertyValues();
    EXPECT_TRUE(s->Bar()->isHidden());
    EXPECT_EQ(Heights(*s, 11, 23), QList<int>(13, S));

    const auto names = g->getPropertyArrayName();
    // One entry for each row number from 0 to 23, so an index in this list is also the row's
    // number. Rows 0 and 3, which hold no value of their own, carry the placeholder name XXX.
    ASSERT_EQ(names.size(), 24);
    EXPECT_EQ(names[0], (QPair<QString, QString>{QStringLiteral("0"), QStringLiteral("XXX")}));
    EXPECT_EQ(names[3], (QPair<QString, QString>{QStringLiteral("3"), QStringLiteral("XXX")}));
    EXPECT_EQ(names[4], (QPair<QString, QString>{QStringLiteral("4"), QStringLiteral("   Header Tooltip")}));
    EXPECT_EQ(names[10].second, QStringLiteral("Submenu Group Style"));

    // Rows outside 0..23: the index error, and nothing is stored.
    EXPECT_EQ(ErrorOf([&] { g->SetProperty(24, 1); }), 9);
    EXPECT_EQ(ErrorOf([&] { g->GetEnabled(-1); }), 9);
    // Only isStyleEditor was handed to this instance, yet AdvancedMode is written as true too,
    // because the style editor's instance switches it on for itself.
    QVariantMap bag;
    s->WriteProperties(bag);
    EXPECT_EQ(bag, (QVariantMap{{QStringLiteral("isStyleEditor"), true}, {QStringLiteral("AdvancedMode"), true}}));
}

TEST(SubmenuGrid, ValueTextsBothWays) {
    auto g = SubmenuGrid();
    // A colour's text starts with blanks that leave room for the sample. Chopping the 7 characters
    // of "#FF0000" leaves just those blanks, which the "(None)" case below needs in front of its
    // text.
    const QString room = g->FormatFor(19, QStringLiteral("#FF0000")).chopped(7);
    // If the prefix were empty or held anything but blanks, the first entry of the table would be
    // built wrongly, so the test stops here.
    ASSERT_FALSE(room.isEmpty());
    ASSERT_TRUE(room.trimmed().isEmpty());
    struct Shown {
        int row;
        QVariant value;
        QString text;
    };
    // Rows 15 to 17 store two parts as "position,distance": in "3,5" the 3 picks "Centered to
    // parent group" and the 5 is shown as it is, while "0,-4" gives "Auto, -4". The marker for a
    // mixed selection shows as "#" on the colour row and as a blank on the image row. A list value
    // out of range is treated per row: 7 on row 12 shows the last entry, 64000 on row 14 a blank.
    const Shown shown[] = {
        {19, QStringLiteral("n"), room + QStringLiteral("(None)")},
        {19, QStringLiteral("multipleselectionnullvalue"), QStringLiteral("#")},
        {8, QStringLiteral("n"), QString()},
        {16, QStringLiteral("2,0"), QStringLiteral("Unfolding 2, Auto")},
        {15, QStringLiteral("0,-4"), QStringLiteral("Auto, -4")},
        {17, QStringLiteral("3,5"), QStringLiteral("Centered to parent group, 5")},
        {15, QString(), QString()},
        {21, QStringLiteral("none"), QStringLiteral("none")},
        {21, QString(), QString()},
        {20, QStringLiteral("n"), QStringLiteral("[No image: show Background Color]")},
        {2, QStringLiteral("multipleselectionnullvalue"), QStringLiteral(" ")},
        {23, 255, QStringLiteral(" ")},
        {14, 64000, QStringLiteral(" ")},
        {14, 1, QStringLiteral("On Mouse Click of parent item")},
        {12, 7, QStringLiteral("Yes, Show Header")},
        {18, 100, QStringLiteral("100")},
    };
    for (const Shown& s : shown) EXPECT_EQ(g->FormatFor(s.row, s.value), s.text) << s.row << " " << s.text.toStdString();

    struct Parsed {
        int row;
        QString text;
        QVariant value;
    };
    // A recognisable stored value. Where a case expects it back, the text could not be read and
    // ParseFor fell back on what the row already held.
    const QVariant kept = QStringLiteral("kept");
    // Colours need the leading "#" and at most six hex digits: "#F" is padded to "#00000F", while
    // seven digits or a G give "n". A lone "#" is the mixed-selection text and keeps the old
    // value. Row 18 is held to 0..100, so 150 becomes 100 and -5 becomes 0, and text that is no
    // number gives 100. Row 9 keeps its outer blanks, while rows 2 and 21 are trimmed.
    const Parsed parsed[] = {
        {19, QStringLiteral("#ff0000"), QStringLiteral("#FF0000")},
        {19, QStringLiteral("  #00ff00"), QStringLiteral("#00FF00")},
        {19, QStringLiteral("#F"), QStringLiteral("#00000F")},
        {19, QStringLiteral("#12345G"), QStringLiteral("n")},
        {19, QStringLiteral("FF0000"), QStringLiteral("n")},
        {19, QStringLiteral("#1234567"), QStringLiteral("n")},
        {19, QStringLiteral("(None)"), QStringLiteral("n")},
        {19, QString(), QStringLiteral("n")},
        {19, QStringLiteral("#"), kept},
        {18, QStringLiteral("150"), QVariant::fromValue<qint16>(100)},
        {18, QStringLiteral("-5"), QVariant::fromValue<qint16>(0)},
        {18, QStringLiteral("abc"), QVariant::fromValue<qint16>(100)},
        {18, QString(), QVariant::fromValue<qint16>(100)},
        {22, QStringLiteral("12.5"), 12.5},
        {23, QStringLiteral(" "), QStringLiteral(" ")},
        {8, QString(), QStringLiteral("n")},
        {9, QStringLiteral(" alert(1) "), QStringLiteral(" alert(1) ")},
        {16, QStringLiteral("Unfolding 2, Auto"), QStringLiteral("2,0")},
        {16, QStringLiteral("Sideways, Auto"), kept},
        {15, QStringLiteral("Right of/Below parent group, 10"), QStringLiteral("1,10")},
        {15, QStringLiteral("Nowhere, 10"), kept},
        {15, QStringLiteral("Auto"), kept},
        {14, QStringLiteral("On Mouse Click of parent item"), QVariant::fromValue<qint16>(1)},
        {14, QStringLiteral(" "), kept},
        {12, QStringLiteral("Maybe"), kept},
        {2, QStringLiteral(" head.gif "), QStringLiteral("head.gif")},
        {2, QStringLiteral("[no image]"), QStringLiteral("n")},
        {2, QStringLiteral(" "), kept},
        {21, QStringLiteral("  #0000FF, solid, 1px "), QStringLiteral("#0000FF, solid, 1px")},
    };
    for (const Parsed& p : parsed) {
        // Stored afresh for each case, because ParseFor reads the row's present value when it has
        // to fall back.
        g->SetProperty(qint16(p.row), kept);
        EXPECT_EQ(g->ParseFor(p.row, p.text), p.value) << p.row << " '" << p.text.toStdString() << "'";
    }
    // A "Has Header" value outside the list becomes the list's last entry.
    g->SetProperty(12, 7);
    // The fill corrects the stored value itself, not just the text shown: 7 goes in and 1, the
    // index of "Yes, Show Header", comes out.
    g->RefreshPropertyValues();
    EXPECT_EQ(g->GetProperty(12), QVariant::fromValue<qint16>(1));
}

TEST(SubmenuGrid, EveryRowsHelpNumberHasAPage) {
    auto g = SubmenuGrid();
    // Showing the style rows and unfolding the block under row 3 gives rows 4 to 9 and 11 to 23 a
    // height before the rows are walked.
    g->btnCustom_Click();
    g->ToggleRowGroup(3);
    ExpectAHelpPageForEveryRow(*g, orvSubmenuGrid::RowCount);
}

TEST(SubmenuGrid, ValuesAreReadBackAtOnceAndShownAtTheNextFill) {
    auto g = SubmenuGrid();
    g->SetProperty(19, QStringLiteral("#FF0000"));
    EXPECT_EQ(g->GetProperty(19), QVariant(QStringLiteral("#FF0000")));
    // SetProperty changes the store alone. The cell keeps its old, empty text until
    // RefreshPropertyValues draws it.
    EXPECT_EQ(g->Grid()->TextMatrix(19, 2), QString());
    g->RefreshPropertyValues();
    // Compared by its end because blanks for the colour sample stand in front of the value.
    EXPECT_TRUE(g->Grid()->TextMatrix(19, 2).endsWith(QStringLiteral("#FF0000")));
    Enter(*g, 1);
    EXPECT_EQ(g->GetHelpID(), 1100);
    EXPECT_EQ(g->GetExampleFileName(), QStringLiteral("LE_group_header_text.html"));
    EXPECT_EQ(g->GetHelpLabel1(), QStringLiteral("Header Text"));
    // No cell open: no help number and no example page, even on a row with one.
    g->LeaveCell();
    // The current row outlives the cell: it is still 1 after leaving, so the two empty answers
    // below come from the closed cell and not from a lost row.
    ASSERT_EQ(g->GetCurrentRow(), 1);
    EXPECT_EQ(g->GetHelpID(), 0);
    EXPECT_EQ(g->GetExampleFileName(), QString());
}

TEST(SubmenuGrid, CustomisedRowsSwatchesAndTheStyleEditorsPlainLook) {
    auto g = SubmenuGrid();
    g->btnCustom_Click();
    // Row 21 is marked as customised and row 19 is not, so one fill shows both looks: coloured
    // name cell and green mark on 21, grey value text on 19.
    g->SetEnabled(21, true);
    g->SetProperty(21, QStringLiteral("#0000FF, solid, 1px"));
    g->SetProperty(19, QStringLiteral("n"));
    g->RefreshPropertyValues();
    EXPECT_EQ(g->Grid()->CellBackColor(21, 1), 0x00005A);
    EXPECT_EQ(g->Grid()->CellForeColor(21, 1), 0xFFFFFF);
    EXPECT_EQ(g->Grid()->CellForeColor(21, 2), 0);
    EXPECT_EQ(g->Grid()->CellPicture(21, 1).toImage(), frmResource::picGreen().toImage());
    EXPECT_EQ(g->Grid()->CellForeColor(19, 2), 0xC0C0C0);
    // The stored "n" is drawn as the "null" sample. For the border on row 21 the sample takes the
    // colour out of the first part of "#0000FF, solid, 1px".
    EXPECT_EQ(g->Grid()->CellPicture(19, 2).toImage(), swatch(*g, QStringLiteral("null")));
    EXPECT_EQ(g->Grid()->CellPicture(21, 2).toImage(), swatch(*g, qint32(0xFF0000)));
    // The hatched no-colour sample is on RGB(192, 225, 228).
    const QImage none = g->Grid()->CellPicture(19, 2).toImage();
    // The hatching covers part of the sample, so no fixed pixel can be relied on. The scan goes
    // through the picture and stops at the first pixel in the background colour.
    bool pale = false;
    for (int y = 0; y < none.height() && !pale; ++y)
        for (int x = 0; x < none.width() && !pale; ++x) pale = none.pixelColor(x, y) == QColor(192, 225, 228);
    EXPECT_TRUE(pale);

    auto s = GroupStyleGrid();
    s->SetEnabled(21, true);
    s->RefreshPropertyValues();
    EXPECT_NE(s->Grid()->CellBackColor(21, 1), 0x00005A);
    EXPECT_NE(s->Grid()->CellForeColor(19, 2), 0xC0C0C0);
    EXPECT_TRUE(s->Grid()->CellPicture(21, 1).isNull());
    // A committed change there still customises the row and says so.
    Log log(*s);
    // Committing a value raises ChangeEnabled in the style editor as well. What differs is the
    // drawing: the name cell still does not take the customised colour.
    Enter(*s, 18);
    s->TxtEntry()->setPlainText(QStringLiteral("50"));
    s->LeaveCell();
    EXPECT_EQ(log.count("ChangeEnabled"), 1);
    EXPECT_NE(s->Grid()->CellBackColor(18, 1), 0x00005A);
}

TEST(SubmenuGrid, TheModesRowsAndTabbing) {
    auto g = SubmenuGrid();
    const int S = g->Grid()->RowHeightMin();
    // A customised row stays on view while the other style rows are folded: 22 gets the normal
    // height and 21 stays at 0. btnCustom_Click then opens all 13.
    g->SetEnabled(22, true);
    g->RefreshPropertyValues();
    EXPECT_EQ(g->Grid()->RowHeight(22), S);
    EXPECT_EQ(g->Grid()->RowHeight(21), 0);
    g->btnCustom_Click();
    EXPECT_EQ(Heights(*g, 11, 23), QList<int>(13, S));

    // Tab on the last row comes round to the first editable row on view.
    Enter(*g, 23);
    // The move wraps from 23 past the heading row 0, which has no height, and lands on 1 in the
    // value column.
    tab(*g);
    EXPECT_EQ(g->Grid()->Row(), 1);
    EXPECT_EQ(g->Grid()->Col(), 2);
    // Onto a list row and onto a number the whole text is selected.
    g->SetProperty(12, 1);
    g->SetProperty(23, 100);
    g->RefreshPropertyValues();
    Enter(*g, 11);
    tab(*g);
    ASSERT_EQ(g->Grid()->Row(), 12);
    EXPECT_EQ(g->TxtEntry()->textCursor().selectedText(), QStringLiteral("Yes, Show Header"));
    Enter(*g, 22);
    tab(*g);
    ASSERT_EQ(g->Grid()->Row(), 23);
    EXPECT_EQ(g->TxtEntry()->textCursor().selectedText(), g->TxtEntry()->toPlainText());
    // Two empty strings would also compare equal, so the number's text must be shown to exist
    // before the selection check means anything.
    EXPECT_FALSE(g->TxtEntry()->toPlainText().isEmpty());
    g->LeaveCell();

    auto s = GroupStyleGrid();
    s->RefreshPropertyValues();
    Enter(*s, 23);
    tab(*s);
    // With rows 0 to 10 folded away the wrap ends on 11 here, and Shift+Tab from there goes back
    // round to 23.
    EXPECT_EQ(s->Grid()->Row(), 11);
    QTest::keyClick(s->Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(s->Grid()->Row(), 23);
}

TEST(SubmenuGrid, TheNoteAndLeavingACell) {
    auto g = SubmenuGrid();
    g->btnCustom_Click();
    g->SetProperty(19, QStringLiteral("n"));
    g->RefreshPropertyValues();
    Enter(*g, 2);
    EXPECT_FALSE(g->helpPic()->isHidden());
    // The note names the row that a header row depends on. Row 6, a footer row, names <Has Footer>
    // instead, and row 11 has no note at all.
    EXPECT_TRUE(g->helpPic()->toolTip().contains(QStringLiteral("<Has Header>")));
    // Row 6 lies in the block under row 3 and has no height until that block is unfolded.
    g->ToggleRowGroup(3);
    Enter(*g, 6);
    EXPECT_TRUE(g->helpPic()->toolTip().contains(QStringLiteral("<Has Footer>")));
    Enter(*g, 11);
    EXPECT_TRUE(g->helpPic()->isHidden());

    Log log(*g);
    Enter(*g, 19);
    // Cleared once the cell is open, so that the list holds just what typing and leaving raise.
    log.Events.clear();
    g->TxtEntry()->setPlainText(QStringLiteral("#00ff00"));
    g->LeaveCell();
    // The order matters as well as the number: the new value is reported first, then the row's
    // customised state, then the change of help. By then the value has been stored in its
    // upper-case form.
    EXPECT_EQ(log.Events, (QStringList{QStringLiteral("Change 19"), QStringLiteral("ChangeEnabled 19"),
                                       QStringLiteral("Help")}));
    EXPECT_EQ(g->GetProperty(19), QVariant(QStringLiteral("#00FF00")));
    EXPECT_EQ(g->Grid()->CellBackColor(19, 1), 0x00005A);
    // Customised once: the next change raises Change alone.
    Enter(*g, 19);
    log.Events.clear();
    g->TxtEntry()->setPlainText(QStringLiteral("#0000ff"));
    g->LeaveCell();
    EXPECT_EQ(log.Events, (QStringList{QStringLiteral("Change 19"), QStringLiteral("Help")}));
    Enter(*g, 19);
    log.Events.clear();
    // Leaving with the text untouched reports no Change, only the help update that goes with
    // closing the cell.
    g->LeaveCell();
    EXPECT_EQ(log.Events, QStringList{QStringLiteral("Help")});
}

TEST(SubmenuGrid, TheSpinButtonOfDistanceBetweenItems) {
    auto g = SubmenuGrid();
    g->btnCustom_Click();
    g->SetProperty(22, 20);
    g->RefreshPropertyValues();
    CellEditorOverlay* ed = g->Editor();
    Enter(*g, 22);
    ASSERT_TRUE(g->EditorOpen());
    EXPECT_EQ(ed->btnNumber->minimum(), 0);
    EXPECT_EQ(ed->btnNumber->maximum(), 200);
    // The button counts backwards over 0..200: its value is 200 minus the number, so 20 stands at
    // 180 and setting 181 writes 19 into the text.
    EXPECT_EQ(ed->btnNumber->value(), 180);
    ed->btnNumber->setValue(181);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("19"));
    g->TxtEntry()->setPlainText(QStringLiteral("300"));
    // Typed text beyond the range leaves the button where it was, at 181. The limit is applied
    // when the cell is left, where 300 becomes 200.
    EXPECT_EQ(ed->btnNumber->value(), 181);
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(22), QVariant::fromValue<qint16>(200));
}

TEST(SubmenuGrid, TheRowsEditors) {
    FakeHost host;
    auto g = SubmenuGrid();
    g->btnCustom_Click();
    g->SetProperty(19, QStringLiteral("#FF0000"));
    g->RefreshPropertyValues();
    Log log(*g);

    qint32 start = 0;
    QString noneCaption;
    qint32 answer = 0xFF0000;
    // The handler answers in place of the picker window and notes how it was opened. It holds
    // references to the three variables above and reads answer at each call, so changing answer
    // later changes the next reply.
    orvColorPicker::SetHandler([&](const orvColorPicker& p) {
        // A picker handed a negative colour opens on no colour.
        start = ColorModule::DialogColorIsNone ? -1 : qint32(p.Color);
        noneCaption = p.NoneCaption;
        return answer;
    });
    // Declared after the captured variables, so it is destroyed before them and the handler is
    // gone by the time its references would dangle.
    const auto noPicker = qScopeGuard([] { orvColorPicker::SetHandler({}); });
    Enter(*g, 19);
    g->btnButton_Click();
    // Red sits in the low byte of the picker's number: "#FF0000" opens it on 0x0000FF, and the
    // answer 0xFF0000 is stored as "#0000FF".
    EXPECT_EQ(start, 0x0000FF);
    EXPECT_EQ(noneCaption, QStringLiteral("None (transparent background)"));
    EXPECT_EQ(g->GetProperty(19), QVariant(QStringLiteral("#0000FF")));
    EXPECT_EQ(log.count("Change"), 1);
    EXPECT_EQ(g->Grid()->CellPicture(19, 2).toImage(), swatch(*g, qint32(0xFF0000)));
    // Cancelled: nothing changes.
    answer = -2;
    Enter(*g, 19);
    g->btnButton_Click();
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(19), QVariant(QStringLiteral("#0000FF")));
    EXPECT_EQ(log.count("Change"), 1);
    // A text that is no colour starts the picker on no colour.
    g->SetProperty(19, QStringLiteral("n"));
    g->RefreshPropertyValuesNew(19);
    Enter(*g, 19);
    // Typed but not committed: the button takes its starting colour from the text in the open
    // cell, not from the stored value. The answer is still the cancel value here.
    g->TxtEntry()->setPlainText(QStringLiteral("#GGGGGG"));
    g->btnButton_Click();
    EXPECT_EQ(start, -1);
    g->LeaveCell();

    {
        ImageManagerSeen seen;
        Enter(*g, 20);
        g->btnButton_Click();
        EXPECT_EQ(seen.Type, 6);
        EXPECT_EQ(seen.Caption, QStringLiteral("Select Background Tile Image"));
        EXPECT_TRUE(g->CellEntered()) << "the cell is open again on the chosen value";
        g->LeaveCell();
    }

    // "Appears - When": the picture list, and the second entry stores 1.
    g->SetProperty(14, 0);
    g->RefreshPropertyValues();
    Enter(*g, 14);
    QComboBox* list = g->Editor()->lstAlign;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("On Mouse Over of parent item"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("On Mouse Click of parent item"));
    EXPECT_FALSE(list->itemIcon(1).isNull());
    // Selecting the entry only moves the list. The lstAlign_Click call after it does what a user's
    // click would and stores the index, 1 in place of the 0 set above.
    list->setCurrentIndex(1);
    g->lstAlign_Click();
    EXPECT_EQ(g->GetProperty(14), QVariant::fromValue<qint16>(1));
}

TEST(SubmenuGrid, TheGroupDialogsKnowTheirGrid) {
    FakeHost host;
    auto g = SubmenuGrid();
    auto s = GroupStyleGrid();
    // The dialogs ask by grid kind which grid they work for. Here they are given the two local
    // grids, and nullptr for any other kind.
    PropertyDialogBinding::SetTargetOverride([&](PropertyDialogBinding::Grid grid) -> IPropertyDialogTarget* {
        if (grid == PropertyDialogBinding::Grid::MainSubmenu) return g.get();
        return grid == PropertyDialogBinding::Grid::StyleGroup ? s.get() : nullptr;
    });
    // Made after both grids, so it runs before they are destroyed: the override holds references
    // to them, and dialogs left open could still point at them.
    const auto restore = qScopeGuard([] {
        PropertyDialogBinding::SetTargetOverride({});
        PropertyDialogs::UnloadAll();
    });
    g->btnCustom_Click();
    // Both grids get the same values, so a difference between the dialogs can come only from which
    // grid opened them.
    for (auto* grid : {g.get(), s.get()}) {
        grid->SetProperty(11, QStringLiteral("Vertical"));
        grid->SetProperty(13, 0);
        grid->RefreshPropertyValues();
    }
    // "Type": the main window's grid opens the dialog in its submenu form,
    // the style editor's in its menu form.
    auto typeTitle = [](orvSubmenuGrid& grid) {
        // Opens the dialog, copies its title and closes everything again, so the next call finds a
        // newly made dialog. The title is read before UnloadAll, as the pointer is not to be used
        // after it.
        Enter(grid, 11);
        grid.btnButton_Click();
        auto* type = qobject_cast<frmMenuType*>(PropertyDialogs::Find(QStringLiteral("frmMenuType")));
        const QString title = type ? type->Frame1->title() : QStringLiteral("no dialog");
        grid.LeaveCell();
        PropertyDialogs::UnloadAll();
        return title;
    };
    EXPECT_EQ(typeTitle(*g), QStringLiteral("Submenu Type"));
    EXPECT_NE(typeTitle(*s), QStringLiteral("Submenu Type"));

    // The footer editor is opened with a submenu in the collection and selected as the current
    // node. Both are program-wide state, so the guard below takes them out again for the tests
    // that follow.
    auto group = std::make_shared<SubmenuObj>();
    group->SetDefaultValues();
    Constants::ElementColl.Add(group, QStringLiteral("S1"));
    Constants::CurrentNode = QStringLiteral("S1");
    const auto forget = qScopeGuard([] {
        Constants::ElementColl.Remove(QStringLiteral("S1"));
        Constants::CurrentNode.clear();
    });
    Enter(*g, 13);
    g->btnButton_Click();
    frmHeaderFooter* editor = frmHeaderFooter::Instance();
    // Row 13 is the footer's row, so the shared editor must come up in its footer form and refer
    // to this grid.
    EXPECT_FALSE(editor->isHeader);
    EXPECT_EQ(editor->RefObj, static_cast<IPropertyDialogTarget*>(g.get()));
    frmHeaderFooter::Hide();
    // The editor instance outlives the test while the grid does not, so the reference is dropped
    // before it can dangle.
    editor->RefObj = nullptr;
}

TEST(SubmenuGrid, TheMarkAndTheStyleBar) {
    FakeHost host;
    auto g = SubmenuGrid();
    // Being customised is what puts row 21 on view without btnCustom_Click, so its mark can be
    // reached with the mouse.
    g->SetEnabled(21, true);
    g->SetProperty(21, QStringLiteral("#0000FF, solid, 1px"));
    g->RefreshPropertyValues();
    ClickTheMarkThreeWays(*g, host, 21);
    EXPECT_FALSE(g->CellEntered());
    // The window's remove command on a row that is not customised still
    // reports it and opens the cell again.
    g->btnCustom_Click();
    Log log(*g);
    Enter(*g, 19);
    g->RemoveCutomization();
    EXPECT_EQ(log.count("ChangeEnabled"), 1);
    EXPECT_TRUE(g->CellEntered());
    // Called with true, the command raises no ChangeEnabled, so the count stays at the 1 left by
    // the plain call.
    g->RemoveCutomization(true);
    EXPECT_EQ(log.count("ChangeEnabled"), 1);
    g->LeaveCell();
    g->btnCustomHide_Click();

    // The style editor's grid shows no mark and offers no customisation in its row menu.
    auto s = GroupStyleGrid();
    s->SetEnabled(21, true);
    s->RefreshPropertyValues();
    // Row 21 is customised, so a mark missing under the mouse is due to the style editor's
    // instance and not to the row's state.
    MouseOver(*s, 21, 1, 60);
    EXPECT_TRUE(s->picGreen2()->isHidden());
    host.Calls.clear();
    MouseOver(*s, 21, 2, 300, Qt::RightButton, QEvent::MouseButtonPress);
    MouseOver(*g, 1, 2, 300, Qt::RightButton, QEvent::MouseButtonPress);
    // Gives row 21 a height whether or not it is still customised, so that the third press can
    // land on it.
    g->btnCustom_Click();
    MouseOver(*g, 21, 2, 300, Qt::RightButton, QEvent::MouseButtonPress);
    // One popup for each right press, with 1 where customisation is offered: 0 for the style
    // editor's row 21, 0 for the main grid's header text on row 1, and 1 for the main grid's row
    // 21.
    EXPECT_EQ(host.Calls,
              (QStringList{QStringLiteral("RowPopup 0"), QStringLiteral("RowPopup 0"), QStringLiteral("RowPopup 1")}));

    host.Calls.clear();
    PressStyleButtonThreeWays(*g, host, QStringLiteral("Sub Groups Style"));
    EXPECT_EQ(host.Calls, ThreeStyleMenus());
}

TEST(SubmenuGrid, DoubleClicksAndSecondClicks) {
    FakeHost host;
    auto g = SubmenuGrid();
    const int S = g->Grid()->RowHeightMin();
    g->btnCustom_Click();
    g->SetProperty(2, QStringLiteral("head.gif"));
    g->SetProperty(21, QStringLiteral("#0000FF, solid, 1px"));
    g->SetProperty(14, 0);
    g->RefreshPropertyValues();
    // A double click on the "Advanced ..." name opens the block and enters the row.
    MouseOver(*g, 3, 1, 400);
    // The double click carries no position of its own. It acts on the cell of the last mouse
    // event, so MouseOver has to come first.
    g->Grid_DblClick();
    EXPECT_EQ(Heights(*g, 4, 9), QList<int>(6, S));
    EXPECT_EQ(g->Grid()->CellPicture(3, 1).toImage(), frmResource::Pic1(1).toImage());
    EXPECT_TRUE(g->CellEntered());
    EXPECT_EQ(g->GetCurrentRow(), 3);
    MouseOver(*g, 3, 1, 400);
    g->Grid_DblClick();
    EXPECT_EQ(Heights(*g, 4, 9), QList<int>(6, 0));
    g->LeaveCell();

    // A second press within 300 ms: the image manager at the press.
    QStringList opened;
    // Notes the name of the form and rejects it at once. A real modal form would hold the test up
    // waiting for a user.
    ModalForms::SetHandler([&](QDialog& form) {
        opened << form.objectName();
        return int(QDialog::Rejected);
    });
    GridTimers* t = g->Timers();
    MouseOver(*g, 2, 2, 600, Qt::LeftButton, QEvent::MouseButtonPress);
    ASSERT_TRUE(g->EditorOpen());
    EXPECT_TRUE(t->ClickPending);
    EXPECT_EQ(opened, QStringList());
    // The first press opened the editor over the cell, so the second one reaches the editor's
    // frame and not the grid. ClickPending is what makes it count as a second click.
    g->txtFrame2_MouseDown(Qt::LeftButton);
    ModalForms::SetHandler({});
    EXPECT_EQ(opened.count(QStringLiteral("frmImageManager")), 1);
    frmImageManager::Unload();
    // After the window has passed, nothing.
    g->txtFrame2_MouseUp();
    // Calling the timer's handler by hand ends the double-click window without waiting the 300 ms.
    t->Timer1_Timer();
    g->txtFrame2_MouseDown(Qt::LeftButton);
    EXPECT_EQ(opened.count(QStringLiteral("frmImageManager")), 1);
    g->LeaveCell();

    // The border dialog at the release.
    MouseOver(*g, 21, 2, 600, Qt::LeftButton, QEvent::MouseButtonPress);
    ASSERT_TRUE(g->CellEntered());
    EXPECT_EQ(PropertyDialogs::Find(QStringLiteral("frmBorder")), nullptr);
    // The press only enters the cell. The border dialog is absent until the button is let go.
    g->txtFrame2_MouseUp();
    EXPECT_NE(PropertyDialogs::Find(QStringLiteral("frmBorder")), nullptr);
    PropertyDialogs::UnloadAll();
    g->LeaveCell();

    // The "Appears - When" list 100 ms after the release.
    MouseOver(*g, 14, 2, 600, Qt::LeftButton, QEvent::MouseButtonPress);
    g->txtFrame2_MouseUp();
    // The release starts the timer and the list stays hidden until it fires. The handler is again
    // called directly, and closing the popup hides the list as well.
    EXPECT_TRUE(t->Timer2->isActive());
    EXPECT_TRUE(g->Editor()->lstAlign->isHidden());
    t->Timer2_Timer();
    EXPECT_FALSE(g->Editor()->lstAlign->isHidden());
    g->Editor()->lstAlign->hidePopup();
    EXPECT_TRUE(g->Editor()->lstAlign->isHidden());
    g->LeaveCell();
}

TEST(SubmenuGrid, EnteringAndLeavingUntouchedKeepsEveryValue) {
    auto g = SubmenuGrid();
    g->btnCustom_Click();
    g->ToggleRowGroup(3);
    // Several of these values have no readable text: 255 on row 23 and 64000 on row 14 show a
    // blank, and the mixed-selection marker shows "#" or a blank. If leaving parsed such text
    // without need, the stored value could be lost.
    g->SetProperty(23, 255);
    g->SetProperty(14, 64000);
    g->SetProperty(2, QStringLiteral("multipleselectionnullvalue"));
    g->SetProperty(19, QStringLiteral("multipleselectionnullvalue"));
    g->SetProperty(18, 50);
    g->RefreshPropertyValues();
    Log log(*g);
    // Mixes the unreadable values with ordinary ones and rows left at their defaults. Row 8 can be
    // entered because the block under row 3 was unfolded above.
    for (int row : {23, 14, 2, 19, 18, 1, 8, 21, 16}) {
        const QVariant before = g->GetProperty(qint16(row));
        Enter(*g, row);
        g->LeaveCell();
        EXPECT_EQ(g->GetProperty(qint16(row)), before) << row;
    }
    EXPECT_EQ(log.count("Change"), 0);
    EXPECT_EQ(log.count("ChangeEnabled"), 0);
    // A blank-marked number opens no frame: nothing can be typed there.
    Enter(*g, 23);
    EXPECT_FALSE(g->EditorOpen());
    g->LeaveCell();

    // Folding a row that opens no block changes nothing, and the next click enters a cell.
    auto s = GroupStyleGrid();
    s->RefreshPropertyValues();
    const QList<int> before = Heights(*s, 0, 23);
    s->ToggleRowGroup(20);
    EXPECT_EQ(Heights(*s, 0, 23), before);
    // A grid left busy after the fold that did nothing could ignore the mouse, which is why a real
    // press follows and must enter row 18.
    EXPECT_FALSE(s->Busy());
    MouseOver(*s, 18, 2, 600, Qt::LeftButton, QEvent::MouseButtonPress);
    EXPECT_TRUE(s->CellEntered());
    EXPECT_EQ(s->GetCurrentRow(), 18);
}
