// The main menu's property grid: rows, filling, value texts, editing, the
// style bar and the mouse.
#include "GroupGridTestSupport.h"
#include "ItemEditingSupport.h"
#include "TestSupport.h"

#include "editor/MenuEditor.h"
#include "toolkit/frmResource.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "colour/orvColorPicker.h"
#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/PropertyDialogPort.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmMenuPosition.h"
#include "dialogs/frmMenuType.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/GridTimers.h"
#include "grids/StyleBar.h"
#include "grids/group/orvMenuGrid.h"
#include "images/frmImageManager.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "toolkit/ModalForms.h"
#include "toolkit/frmTooltip.h"
#include "toolkit/orvButton.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QLineEdit>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

using namespace GridTest;

namespace {
// Makes a menu grid that is not put on screen, 6000 twips or 400 pixels wide, and arranges its
// columns by hand after the resize. It comes back unfilled, so a test refreshes it when it needs
// texts in the cells. Unlike in the item grid, property row and grid row are the same number here,
// with names in column 1 and values in column 2.
std::unique_ptr<orvMenuGrid> MenuGrid(int height = 700) {
    auto g = std::make_unique<orvMenuGrid>(QStringLiteral("prctlMenu"));
    g->SetDialogPort(&PropertyDialogPort::Program());
    g->resize(6000 / 15, height);
    g->ArrangeGridColumns();
    return g;
}
bool samePicture(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }
} // namespace

TEST(MenuGrid, ACreatedGridBeforeItsFirstFill) {
    auto g = MenuGrid();
    // Rows 8 to 15 are the block folded under row 7, rows 17 to 26 the style rows under the
    // heading in row 16; both start hidden.
    EXPECT_EQ(Heights(*g, 8, 15), QList<int>(8, 0));
    EXPECT_EQ(Heights(*g, 17, 26), QList<int>(10, 0));
    EXPECT_EQ(g->Grid()->RowHeight(0), 0);
    EXPECT_TRUE(samePicture(g->Grid()->CellPicture(7, 1), frmResource::Pic1(0)));
    EXPECT_FALSE(g->AdvancedMode());
    QList<int> menuWide;
    for (int r = 1; r <= 26; ++r)
        if (!g->GetCanApply(qint16(r))) menuWide << r;
    EXPECT_EQ(menuWide, (QList<int>{3, 4, 5, 6, 12, 13}));
    EXPECT_TRUE(g->GetIsStyle(17));
    EXPECT_FALSE(g->GetIsStyle(16));
    // Row 0 is accepted and simply has no value, while 27, one past the last row, raises error 9.
    EXPECT_FALSE(g->GetProperty(0).isValid());
    EXPECT_EQ(ErrorOf([&] { g->GetProperty(27); }), 9);
    EXPECT_EQ(ErrorOf([&] { g->SetEnabled(27, true); }), 9);
    // Never smaller than 500 twips either way.
    g->resize(20, 20);
    // 20 pixels are 300 twips, below the limit, so the grid must have grown to at least 34 pixels,
    // which are 510 twips.
    EXPECT_GE(g->width() * 15, 500);
    EXPECT_GE(g->height() * 15, 500);
    QVariantMap bag;
    g->WriteProperties(bag);
    EXPECT_EQ(bag, (QVariantMap{{QStringLiteral("isStyleEditor"), false}, {QStringLiteral("AdvancedMode"), false}}));
}

TEST(MenuGrid, EveryRowsHelpNumberHasAPage) {
    auto g = MenuGrid();
    // Opens both hidden blocks, the style rows by the button and rows 8 to 15 by the toggle,
    // before the rows are tried.
    g->btnCustom_Click();
    g->ToggleRowGroup(7);
    ExpectAHelpPageForEveryRow(*g, orvMenuGrid::RowCount);
}

TEST(MenuGrid, ValuesAreReadBackAtOnceAndShownAtTheNextFill) {
    auto g = MenuGrid();
    g->SetProperty(12, 500);
    EXPECT_EQ(g->GetProperty(12), QVariant(500));
    EXPECT_EQ(g->Grid()->TextMatrix(12, 2), QString());
    // Row 12 lies in the folded block; the fill writes its text all the same.
    g->RefreshPropertyValues();
    EXPECT_EQ(g->Grid()->TextMatrix(12, 2), QStringLiteral("500"));
    g->Grid()->SetCell(3, 2);
    EXPECT_EQ(g->GetCurrentRow(), 3);
    // Unfolded first so that row 12 can be entered; the help number follows the entered cell and
    // drops to 0 on leaving.
    g->ToggleRowGroup(7);
    g->Grid()->SetCell(12, 2);
    EXPECT_EQ(g->GetHelpID(), 2330);
    g->LeaveCell();
    EXPECT_EQ(g->GetHelpID(), 0);
}

TEST(MenuGrid, FillingShowsTheCustomisedStyleRowsOrAllInTheCustomiseView) {
    auto g = MenuGrid();
    g->RefreshPropertyValues();
    EXPECT_EQ(Heights(*g, 17, 26), QList<int>(10, 0));
    EXPECT_GT(g->Grid()->RowHeight(16), 0);
    EXPECT_EQ(g->Grid()->Row(), 0);
    EXPECT_FALSE(g->CellEntered());

    // The flag alone makes a style row visible at the next fill: row 22 appears with its green
    // mark while its neighbour 21 stays hidden.
    g->SetEnabled(22, true);
    g->RefreshPropertyValues();
    EXPECT_EQ(g->Grid()->RowHeight(22), g->Grid()->RowHeightMin());
    EXPECT_EQ(g->Grid()->CellBackColor(22, 1), 0x00005A);
    EXPECT_EQ(g->Grid()->CellForeColor(22, 1), 0xFFFFFF);
    EXPECT_EQ(g->Grid()->CellForeColor(22, 2), 0);
    EXPECT_TRUE(samePicture(g->Grid()->CellPicture(22, 1), frmResource::picGreen()));
    EXPECT_EQ(g->Grid()->RowHeight(21), 0);

    g->btnCustom_Click();
    EXPECT_EQ(Heights(*g, 17, 26), QList<int>(10, g->Grid()->RowHeightMin()));
    g->RefreshPropertyValues();
    EXPECT_EQ(g->Grid()->CellForeColor(21, 2), 0xC0C0C0);

    // A flag shared by the whole program, so it is set before the grid is made and cleared at the
    // end. The checks between are EXPECT, which go on after a failure; an ASSERT would leave the
    // test with the flag still set.
    Constants::FPMode = true;
    auto plugin = MenuGrid();
    plugin->RefreshPropertyValues();
    EXPECT_EQ(plugin->Grid()->RowHeight(2), 0);
    EXPECT_EQ(plugin->Grid()->RowHeight(10), 0);
    EXPECT_EQ(plugin->Grid()->RowHeight(16), 0);
    EXPECT_TRUE(plugin->Bar()->isHidden());
    Constants::FPMode = false;
}

TEST(MenuGrid, ValueTextsBothWays) {
    auto g = MenuGrid();
    struct Shown {
        int row;
        QVariant value;
        const char* text;
    };
    // The stored numbers follow the order of the text. In "3,8,0,0,1" the 3 is Bottom-Left, the 8
    // is Center-Center, then come the two offsets, and the 1 is the element; a last 0 is the
    // window. The word null stands for manual triggering.
    const Shown shown[] = {
        {3, QStringLiteral("3,8,0,0,1"),
         "Automatically, Bottom-Left, Center-Center, 0, 0, Element (Image, Text, Div, etc.)"},
        {3, QStringLiteral("0,0,10,10,0"), "Automatically, Top-Left, Top-Left, 10, 10, Window"},
        {3, QStringLiteral("null"), "Manually triggers Groups"},
        {20, QStringLiteral("1,3"), "Unfolding 1, Downwards"},
        {4, QVariant::fromValue<qint16>(0), "No"},
        {5, QVariant::fromValue<qint16>(2), "Yes - Instantly On Vertical Scroll Only "},
        {24, QStringLiteral("none"), "none"},
        {18, QVariant::fromValue<qint16>(1), "Yes, Show Header"},
    };
    for (const Shown& s : shown) EXPECT_EQ(g->FormatFor(s.row, s.value), QLatin1String(s.text)) << s.text;
    // A Movable value outside the list becomes the last entry.
    g->SetProperty(4, 7);
    // The refresh corrects the stored value as well as the text: 7 is not in the list, so No and
    // its 0 take its place.
    g->RefreshPropertyValuesNew(4);
    EXPECT_EQ(g->GetProperty(4), QVariant::fromValue<qint16>(0));
    EXPECT_EQ(g->Grid()->TextMatrix(4, 2), QStringLiteral("No"));

    struct Parsed {
        int row;
        const char* text;
        QVariant value;
    };
    // The way back, with the rules for odd input. Row 12 is held between -1000 and 1000 and row 21
    // to at most 100; 12abc is no number and gives 1000. Short colours are filled with zeros on
    // the left, so #abc becomes #000ABC and a lone # becomes #000000, while a wrong digit or a
    // seventh one gives n.
    const Parsed parsed[] = {
        {3, "Automatically, Bottom-Left, Center-Center, 0, 0, Element (Image, Text, Div, etc.)",
         QStringLiteral("3,8,0,0,1")},
        {3, "Automatically, Bottom-Right, Top-Left, 5, 20, Element (Image, Text, Div, etc.)",
         QStringLiteral("2,0,5,20,1")},
        {3, "Manually triggers Groups", QStringLiteral("null")},
        {20, "Unfolding 1, Downwards", QStringLiteral("1,3")},
        {20, "Fade (IE5.5+ only), Auto", QStringLiteral("6,0")},
        {12, "-5000", QVariant::fromValue<qint16>(-1000)},
        {12, "5000", QVariant::fromValue<qint16>(1000)},
        {12, "12abc", QVariant::fromValue<qint16>(1000)},
        {21, "150", QVariant::fromValue<qint16>(100)},
        {22, "#ff8800", QStringLiteral("#FF8800")},
        {22, "#abc", QStringLiteral("#000ABC")},
        {22, "#", QStringLiteral("#000000")},
        {22, "#12345G", QStringLiteral("n")},
        {22, "#FFFFFFF", QStringLiteral("n")},
        {22, "(None)", QStringLiteral("n")},
        {24, "", QVariant()},
        {2, "[no image]", QStringLiteral("n")},
        {4, "No", QVariant::fromValue<qint16>(0)},
    };
    for (const Parsed& p : parsed) EXPECT_EQ(g->ParseFor(p.row, QLatin1String(p.text)), p.value) << p.text;
    // A border without a value shows the sample room alone and no sample.
    g->SetProperty(24, QString());
    g->RefreshPropertyValuesNew(24);
    EXPECT_TRUE(g->Grid()->CellPicture(24, 2).isNull());
    g->SetProperty(22, QStringLiteral("n"));
    g->RefreshPropertyValuesNew(22);
    EXPECT_TRUE(g->Grid()->TextMatrix(22, 2).endsWith(QStringLiteral("(None)")));
    // A stored n is drawn with the same sample as the word null.
    EXPECT_EQ(g->Grid()->CellPicture(22, 2).toImage(),
              CellSwatch::Picture(QStringLiteral("null"), g->PictBoxSide(), 20, g->Grid()->RowHeightMin() - 30)
                  .toImage());
}

TEST(MenuGrid, TheSpinButtonFollowsTheNumber) {
    auto g = MenuGrid();
    g->btnCustom_Click();
    g->SetProperty(21, 100);
    g->SetProperty(12, 1000);
    g->RefreshPropertyValues();
    CellEditorOverlay* ed = g->Editor();
    g->Grid()->SetCell(21, 2);
    ASSERT_TRUE(g->EditorOpen());
    // The spin counts down from the largest number: number = 100 - spin. So 100 stands at 0, and a
    // step to 1 writes 99.
    EXPECT_EQ(ed->btnNumber->maximum(), 100);
    EXPECT_EQ(ed->btnNumber->value(), 0);
    ed->btnNumber->setValue(1);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("99"));
    g->TxtEntry()->setPlainText(QStringLiteral("50"));
    EXPECT_EQ(ed->btnNumber->value(), 50);
    g->TxtEntry()->setPlainText(QStringLiteral("150"));
    // 150 is outside the range, so the spin keeps its last valid place.
    EXPECT_EQ(ed->btnNumber->value(), 50);
    // The same number again leaves the spin where it is; its next step still counts.
    g->TxtEntry()->setPlainText(QStringLiteral("050"));
    ed->btnNumber->setValue(51);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("49"));
    g->TxtEntry()->setPlainText(QStringLiteral("150"));
    g->LeaveCell();
    // Leaving stores the typed 150 cut down to 100, the same limit that ParseFor keeps for this
    // row.
    EXPECT_EQ(g->GetProperty(21), QVariant::fromValue<qint16>(100));

    g->ToggleRowGroup(7);
    g->Grid()->SetCell(12, 2);
    // Row 12 runs from -1000 to 1000, a span of 2000, and its number is 1000 - spin, so 1000
    // stands at 0.
    EXPECT_EQ(ed->btnNumber->maximum(), 2000);
    EXPECT_EQ(ed->btnNumber->value(), 0);
    g->LeaveCell();

    // An empty number cell opens no frame; leaving stores the none value.
    g->SetProperty(12, QString());
    g->RefreshPropertyValuesNew(12);
    g->Grid()->SetCell(12, 2);
    EXPECT_FALSE(g->EditorOpen());
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(12), QVariant::fromValue<qint16>(1000));
}

TEST(MenuGrid, LeavingReportsAndColoursTheName) {
    auto g = MenuGrid();
    g->btnCustom_Click();
    g->SetProperty(21, 100);
    g->SetProperty(1, QStringLiteral("Menu"));
    g->SetProperty(2, QStringLiteral("head.gif"));
    g->RefreshPropertyValues();
    Log log(*g);
    g->Grid()->SetCell(21, 2);
    // Drops what entering the cell reported, so that the list holds only the events of leaving,
    // whose order is checked.
    log.Events.clear();
    g->TxtEntry()->setPlainText(QStringLiteral("80"));
    g->LeaveCell();
    EXPECT_EQ(log.Events, (QStringList{QStringLiteral("Change 21"), QStringLiteral("ChangeEnabled 21"),
                                       QStringLiteral("Help")}));
    EXPECT_EQ(g->Grid()->CellBackColor(21, 1), 0x00005A);
    EXPECT_EQ(g->Grid()->CellForeColor(21, 1), 0xFFFFFF);
    EXPECT_EQ(g->Grid()->Col(), 1);

    g->Grid()->SetCell(1, 2);
    // The editor takes the two characters as one line break and gives it back as \n alone, which
    // is the form stored.
    g->TxtEntry()->setPlainText(QStringLiteral("Main\r\nmenu"));
    g->LeaveCell();
    // Line breaks stay in a group text.
    EXPECT_EQ(g->GetProperty(1), QVariant(QStringLiteral("Main\nmenu")));
    EXPECT_EQ(g->Grid()->CellBackColor(1, 1), 0xD0D0D0);
    EXPECT_EQ(g->Grid()->CellForeColor(1, 1), 0);

    g->Grid()->SetCell(2, 2);
    // The image cell takes no typing; Backspace empties it, and leaving turns the caption into n.
    EXPECT_TRUE(g->TxtEntry()->isReadOnly());
    g->txtFrame2_KeyUp(Qt::Key_Backspace);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("[no image]"));
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(2), QVariant(QStringLiteral("n")));
}

TEST(MenuGrid, TheNoteOfTheHeaderAndFooterRows) {
    auto g = MenuGrid();
    g->ToggleRowGroup(7);
    g->RefreshPropertyValues();
    g->Grid()->SetCell(9, 2);
    // The note follows the entered row: row 9 depends on the footer, row 1 on the header, and row
    // 4 on neither, so there the picture is hidden.
    EXPECT_FALSE(g->helpPic()->isHidden());
    EXPECT_TRUE(g->helpPic()->toolTip().contains(QStringLiteral("<Has Footer>")));
    g->Grid()->SetCell(1, 2);
    EXPECT_TRUE(g->helpPic()->toolTip().contains(QStringLiteral("<Has Header>")));
    g->Grid()->SetCell(4, 2);
    EXPECT_TRUE(g->helpPic()->isHidden());
    g->Grid()->SetCell(11, 2);
    g->helpPic_Click();
    ASSERT_TRUE(frmTooltip::IsLoaded());
    EXPECT_EQ(frmTooltip::Instance()->Label1->text(),
              QStringLiteral("Note: Property has no effect if the \r\n<Has Footer> property is set to \"No\""));
    EXPECT_EQ(frmTooltip::Instance()->Timer1->interval(), 2000);
    frmTooltip::Unload();
}

TEST(MenuGrid, TheRowsEditors) {
    // Declared before the grid, so it is destroyed after it and lasts for the grid's whole life.
    FakeHost host;
    auto g = MenuGrid();
    g->btnCustom_Click();
    g->SetProperty(4, 1);
    g->SetProperty(22, QStringLiteral("#112233"));
    g->RefreshPropertyValues();
    Log log(*g);
    g->Grid()->SetCell(4, 2);
    g->Editor()->cmbList->setCurrentIndex(1);
    // The choice is stored at once, with one Change for index and click together, and the editor
    // stays open on the new text; no LeaveCell is needed.
    g->cmbList_Click();
    EXPECT_EQ(g->GetProperty(4), QVariant::fromValue<qint16>(0));
    EXPECT_EQ(log.count("Change"), 1);
    EXPECT_TRUE(g->EditorOpen());
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("No"));
    g->LeaveCell();

    qint32 start = 0;
    QString noneCaption;
    // Takes the place of the picker window. It returns -1, which stands for no colour and is
    // stored as n.
    orvColorPicker::SetHandler([&](const orvColorPicker& p) {
        start = p.Color;
        noneCaption = p.NoneCaption;
        return -1;
    });
    g->Grid()->SetCell(22, 2);
    g->btnButton_Click();
    // The handler refers to the local variables above and must not outlive them.
    orvColorPicker::SetHandler({});
    // The picker gets the colour with red in the lowest byte, so #112233 arrives as 0x332211.
    EXPECT_EQ(start, 0x332211);
    EXPECT_EQ(noneCaption, QStringLiteral("None"));
    EXPECT_EQ(g->GetProperty(22), QVariant(QStringLiteral("n")));
    EXPECT_FALSE(g->CellEntered());
    EXPECT_EQ(g->Grid()->CellPicture(22, 2).toImage(),
              CellSwatch::Picture(QStringLiteral("null"), g->PictBoxSide(), 20, g->Grid()->RowHeightMin() - 30)
                  .toImage());

    ImageManagerSeen seen;
    g->ToggleRowGroup(7);
    g->Grid()->SetCell(10, 2);
    g->btnButton_Click();
    EXPECT_EQ(seen.Type, 0);
    EXPECT_EQ(seen.Caption, QStringLiteral("Select Footer Image"));
}

TEST(MenuGrid, MouseOnNamesValuesAndTheMark) {
    FakeHost host;
    auto g = MenuGrid();
    // Customised so that row 21 is shown and can be clicked without the customise view.
    g->SetEnabled(21, true);
    g->SetProperty(22, QStringLiteral("n"));
    g->RefreshPropertyValues();
    // A double click on "Advanced ..." folds and unfolds; on the style header nothing.
    MouseOver(*g, 7, 1, 400);
    g->Grid_DblClick();
    EXPECT_EQ(Heights(*g, 8, 15), QList<int>(8, g->Grid()->RowHeightMin()));
    MouseOver(*g, 16, 1, 400);
    g->Grid_DblClick();
    EXPECT_EQ(Heights(*g, 8, 15), QList<int>(8, g->Grid()->RowHeightMin()));
    // With "Advanced ..." current, a press near the name's left edge folds; further right enters.
    g->Grid()->SetCell(7, 1);
    // 100 twips from the left edge folds the block and 600 does not; the limit lies between.
    MouseOver(*g, 7, 1, 100, Qt::LeftButton, QEvent::MouseButtonPress);
    EXPECT_EQ(Heights(*g, 8, 15), QList<int>(8, 0));
    // Made current again, since a press folds only from the current heading and the second press
    // must differ in its distance alone.
    g->Grid()->SetCell(7, 1);
    MouseOver(*g, 7, 1, 600, Qt::LeftButton, QEvent::MouseButtonPress);
    EXPECT_EQ(Heights(*g, 8, 15), QList<int>(8, 0));

    // A right click on a menu-wide row offers no menu; on a style row all of it.
    MouseOver(*g, 3, 2, 100, Qt::RightButton, QEvent::MouseButtonPress);
    MouseOver(*g, 1, 2, 100, Qt::RightButton, QEvent::MouseButtonPress);
    MouseOver(*g, 21, 2, 100, Qt::RightButton, QEvent::MouseButtonPress);
    // Three clicks, two calls: row 3 gives none, row 1 asks with 0 and the style row 21 with 1.
    EXPECT_EQ(host.Calls, (QStringList{QStringLiteral("RowPopup 0"), QStringLiteral("RowPopup 1")}));
    g->LeaveCell();

    // The mark: Ctrl does nothing, Shift passes on, a plain click removes.
    ClickTheMarkThreeWays(*g, host, 21);

    // The hatched sample over the first 240 twips of a "none" background.
    g->btnCustom_Click();
    // 100 twips is inside the sample's 240 and shows PictBox2; 400 below is outside and hides it.
    MouseOver(*g, 22, 2, 100);
    EXPECT_FALSE(g->PictBox2()->isHidden());
    EXPECT_EQ(g->PictBox2()->pixmap().toImage(),
              CellSwatch::Picture(QStringLiteral("null"), g->PictBoxSide(), 0, g->Grid()->RowHeightMin() - 60).toImage());
    MouseOver(*g, 22, 2, 400);
    EXPECT_TRUE(g->PictBox2()->isHidden());
}

TEST(MenuGrid, SecondClicksAndTheStyleBarOnScroll) {
    // Only 120 pixels high, so that the rows do not fit and the scroll bar appears, which the
    // second half needs.
    auto g = MenuGrid(120);
    g->btnCustom_Click();
    g->SetProperty(4, 1);
    g->RefreshPropertyValues();
    GridTimers* t = g->Timers();
    MouseOver(*g, 4, 2, 100, Qt::LeftButton, QEvent::MouseButtonPress);
    ASSERT_TRUE(g->EditorOpen());
    g->txtFrame2_MouseUp();
    EXPECT_TRUE(t->Timer2->isActive());
    // Calls the timer's handler directly, so the test need not wait for it.
    t->Timer2_Timer();
    EXPECT_FALSE(g->Editor()->cmbList->isHidden());
    g->Editor()->cmbList->hidePopup();
    EXPECT_TRUE(g->Editor()->cmbList->isHidden());
    g->LeaveCell();

    ASSERT_TRUE(g->Grid()->VerticalBarShown());
    g->Grid()->SetTopRow(16);
    EXPECT_FALSE(g->Bar()->isHidden());
    g->Grid()->SetTopRow(17);
    // The grid may stop scrolling earlier than asked, so the row is confirmed first: the bar goes
    // only once the heading in row 16 has left the top.
    ASSERT_GE(g->Grid()->TopRow(), 17);
    EXPECT_TRUE(g->Bar()->isHidden());
}

TEST(MenuGrid, TheStyleBarButtonsAndTheColumns) {
    FakeHost host;
    auto g = MenuGrid();
    ASSERT_TRUE(g->Bar()->CustomInFront());
    g->btnCustom_Click();
    EXPECT_TRUE(g->AdvancedMode());
    EXPECT_FALSE(g->Bar()->CustomInFront());
    g->btnCustomHide_Click();
    EXPECT_FALSE(g->AdvancedMode());
    EXPECT_TRUE(g->Bar()->CustomInFront());

    PressStyleButtonThreeWays(*g, host, QStringLiteral("My Groups"));
    EXPECT_EQ(host.Calls, ThreeStyleMenus());

    // The value column takes what the name column and the scroll bar leave: 6000 - 300 - 2000 =
    // 3700. The name column gets at most half, so at 3000 it is cut from 2000 to 1500.
    EXPECT_EQ(orvMenuGrid::ColumnWidths(6000, 0, 2000), (std::pair<int, int>{2000, 4000}));
    EXPECT_EQ(orvMenuGrid::ColumnWidths(6000, 300, 2000), (std::pair<int, int>{2000, 3700}));
    EXPECT_EQ(orvMenuGrid::ColumnWidths(3000, 0, 2000), (std::pair<int, int>{1500, 1500}));

    // Flashing: the resting face is picA here, the flashing one picB.
    g->EnableTimer3();
    EXPECT_TRUE(g->Bar()->Flashing());
    // Five ticks called by hand end the flashing, and the timer is stopped with it.
    for (int i = 0; i < 5; ++i) g->Timers()->Timer3_Timer();
    EXPECT_FALSE(g->Bar()->Flashing());
    EXPECT_FALSE(g->Timers()->Timer3->isActive());
}

TEST(MenuGrid, TheGroupDialogsOpenOnTheCellText) {
    FakeHost host;
    auto g = MenuGrid();
    // The dialogs write to the main window's menu grid: this one here.
    PropertyDialogBinding::SetTargetOverride([&g](PropertyDialogBinding::Grid grid) -> IPropertyDialogTarget* {
        return grid == PropertyDialogBinding::Grid::MainMenu ? g.get() : nullptr;
    });
    // Runs however the test ends, a failed ASSERT included. It is declared after g, so the
    // override, which refers to g, is gone before the grid is.
    const auto restore = qScopeGuard([] { PropertyDialogBinding::SetTargetOverride({}); });
    g->btnCustom_Click();
    g->SetProperty(17, QStringLiteral("Horizontal (with Uniform Items)"));
    g->SetProperty(19, 0);
    g->SetProperty(3, QStringLiteral("0,0,10,10,0"));
    g->RefreshPropertyValues();

    // "Type": the window loads with the cell text, Initialize reads the caller's kind.
    g->Grid()->SetCell(17, 2);
    g->btnButton_Click();
    auto* type = qobject_cast<frmMenuType*>(PropertyDialogs::Find(QStringLiteral("frmMenuType")));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->Option2->isChecked());
    EXPECT_TRUE(type->chkUniform->isChecked());
    EXPECT_FALSE(type->Option3->isHidden()) << "a main menu keeps its MenuBar choice";
    type->Option1->click();
    // The click writes to the open editor; the stored value is checked after the cell is left.
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("Vertical (with Uniform Items)"));
    EXPECT_EQ(g->Editor()->btnButton->toolTip(), QStringLiteral("Refresh Preview"));
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(17), QVariant(QStringLiteral("Vertical (with Uniform Items)")));

    // "Has Footer": the header-and-footer editor on its footer page, bound to this grid.
    auto group = std::make_shared<MenuObj>();
    group->SetDefaultValues();
    // The collection and the current node belong to the whole program, so the guard below takes M0
    // out again at the end.
    Constants::ElementColl.Add(group, QStringLiteral("M0"));
    Constants::CurrentNode = QStringLiteral("M0");
    const auto forget = qScopeGuard([] {
        Constants::ElementColl.Remove(QStringLiteral("M0"));
        Constants::CurrentNode.clear();
    });
    g->Grid()->SetCell(19, 2);
    g->btnButton_Click();
    frmHeaderFooter* editor = frmHeaderFooter::Instance();
    EXPECT_FALSE(editor->isHeader);
    EXPECT_EQ(editor->RefObj, static_cast<IPropertyDialogTarget*>(g.get()));
    EXPECT_EQ(frmHeaderFooter::HeaderFooterValue, QStringLiteral("No, Do not show Footer"));
    EXPECT_TRUE(editor->Option1->isChecked());
    frmHeaderFooter::Hide();
    // The editor is a shared window that is only hidden here, so its pointer to this test's grid
    // is dropped.
    editor->RefObj = nullptr;

    // Positioning through CheckPosition.
    g->CheckPosition();
    // CheckPosition enters row 3 by itself; the last 0 of "0,0,10,10,0" is the Window shown in the
    // list.
    EXPECT_EQ(g->GetCurrentRow(), 3);
    auto* position = qobject_cast<frmMenuPosition*>(PropertyDialogs::Find(QStringLiteral("frmMenuPosition")));
    ASSERT_NE(position, nullptr);
    EXPECT_TRUE(position->Option1->isChecked());
    EXPECT_EQ(position->cmbMethod->currentText(), QStringLiteral("Window"));
    // Closes the dialogs while the grid they write to still exists.
    PropertyDialogs::UnloadAll();
}
