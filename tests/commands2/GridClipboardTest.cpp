/*
 * Checks which grid the window's text commands reach: the header-and-footer grid while it is on
 * screen, otherwise the grid on view in the menu tab, or on the style tab the grid of the selected
 * style kind. Item grids are real ones with an open cell, so their tests read the clipboard and
 * the cell's editor; the two style grids only log the calls. The separator and image popup
 * commands are tested in the same way, by the dialog or manager they bring up. Grids, dialogs and
 * the selected style kind are global, so the order in SetUp() and TearDown() matters.
 */
#include "CommandsTestSupport.h"
#include "Waits.h"

#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmSeparator.h"
#include "grids/GridCellCommands.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/FlexGrid.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "images/frmImageManager.h"
#include "editor/StyleEditorState.h"
#include "toolkit/orvTabStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// A style-editor grid that answers the text commands by counting them.
template <class Grid>
class TextGrid : public Grid, public IGridTextCommands {
public:
    using Grid::Grid;
    // The commands received, in order. Comparing the whole list also catches a command that went
    // to both grids or came twice.
    QStringList Calls;
    void CopyText() override { Calls << QStringLiteral("Copy"); }
    void CutText() override { Calls << QStringLiteral("Cut"); }
    void PasteText() override { Calls << QStringLiteral("Paste"); }
};
} // namespace

class GridClipboardTest : public CommandsTest {
protected:
    TextGrid<FakeGroupGrid<ISubmenuGridControl>> groupStyleGrid{"prctlGroupStyle"};
    TextGrid<FakeItemGrid> itemStyleGrid;

    void SetUp() override {
        CommandsTest::SetUp();
        RecordGridBinding::SetStyleGrids(&groupStyleGrid, &itemStyleGrid);
        ShowItemGrid();
    }
    // The menu tab with the item grid on view.
    void ShowItemGrid() {
        // Tab 1 is the menu view and tab 2 the style view. The other two grids are hidden because
        // the command goes by what is visible.
        w->TabStrip1->setSelectedTab(1);
        w->prctlMenu->hide();
        w->prctlSubmenu->hide();
        w->prctlItem->show();
    }
    // Gives a grid's cell a value and opens it with its whole text selected.
    static void OpenCell(orvItemGrid* grid, qint16 row, const QString& value) {
        // The value goes into the property row and then into the grid. Grid rows lie one below
        // property rows, so property row 0 is opened as grid row 1. A failed ASSERT leaves only
        // this helper, not the calling test.
        grid->SetProperty(row, 1, value);
        grid->RefreshPropertyValues();
        grid->Grid()->SetCell(row + 1, 1);
        ASSERT_TRUE(grid->EditorOpen());
        grid->TxtEntry()->selectAll();
    }
    void TearDown() override {
        // A test may have registered the window's own item grid. The fixture's fakes go back in
        // before the base TearDown() destroys the window, and the dialogs are closed while it
        // still exists.
        TreeEditor::SetGrids(&menuGrid, &submenuGrid, &itemGrid);
        frmHeaderFooter::Hide();
        PropertyDialogs::UnloadAll();
        CommandsTest::TearDown();
    }
};

TEST_F(GridClipboardTest, TextCommandsGoToTheHeaderFooterGridWhileItIsOnScreen) {
    auto* headFoot = dynamic_cast<orvItemGrid*>(frmHeaderFooter::prctlItem());
    ASSERT_NE(headFoot, nullptr);
    // A writable cell of the header-and-footer grid (colour texts are typed).
    OpenCell(headFoot, 14, QStringLiteral("#FF0000"));
    // Both grids have an open, fully selected cell with a different text, so the clipboard shows
    // which one answered.
    OpenCell(w->prctlItem, 0, QStringLiteral("Home"));
    frmHeaderFooter::Show();
    QApplication::clipboard()->setText(QStringLiteral("old"));
    w->mnuTextCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#FF0000"));
    // Even on the style tab the visible header-and-footer grid comes first; the group style grid's
    // empty log confirms it.
    w->TabStrip1->setSelectedTab(2);
    headFoot->TxtEntry()->selectAll();
    w->mnuTextCut_Click();
    EXPECT_EQ(headFoot->TxtEntry()->toPlainText(), QString());
    // Leaving the menu view committed the item grid's cell, untouched.
    EXPECT_EQ(w->prctlItem->GetProperty(0, 1), QVariant(QStringLiteral("Home")));
    EXPECT_TRUE(groupStyleGrid.Calls.isEmpty());

    frmHeaderFooter::Hide();
    ShowItemGrid();
    OpenCell(w->prctlItem, 0, QStringLiteral("Home"));
    w->mnuTextCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Home"));
    // Closes the cell that was left open in the header-and-footer grid since the start of the
    // test.
    headFoot->LeaveCell();
}

// Type 1 leads to the group style grid, type 0 to the item style grid. Each log must hold its one
// command and nothing of the other's.
TEST_F(GridClipboardTest, OnTheStyleTabTheGridOfTheSelectedStyleKindGetsTheCommand) {
    w->TabStrip1->setSelectedTab(2);
    StyleEditorFrame::SelectedType = 1;
    w->mnuTextPaste_Click();
    StyleEditorFrame::SelectedType = 0;
    w->mnuTextCut_Click();
    EXPECT_EQ(groupStyleGrid.Calls, QStringList{QStringLiteral("Paste")});
    EXPECT_EQ(itemStyleGrid.Calls, QStringList{QStringLiteral("Cut")});
    EXPECT_TRUE(StandInCalls::Log().isEmpty());
}

TEST_F(GridClipboardTest, CopyAndPasteTextWorkOnTheEditedCellOfTheGridOnView) {
    w->show();
    ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
    orvItemGrid* grid = w->prctlItem;
    OpenCell(grid, 0, QStringLiteral("Home"));
    QApplication::clipboard()->setText(QStringLiteral("old"));
    w->mnuTextCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Home"));
    QApplication::clipboard()->setText(QStringLiteral("About us"));
    // The whole text is selected again so that the paste replaces "Home" and is not inserted into
    // it.
    grid->TxtEntry()->selectAll();
    w->mnuTextPaste_Click();
    EXPECT_EQ(grid->TxtEntry()->toPlainText(), QStringLiteral("About us"));
    // No grid on view: nothing happens.
    grid->TxtEntry()->selectAll();
    // The cell's text is still selected; hiding the grid is the only change, and it must be enough
    // to keep the clipboard as it was.
    grid->hide();
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    w->mnuTextCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

// "No" becomes "Yes, 90, #808080, , 3", so the dialog shows width 90. A separator that is already
// on keeps its text, and the dialog opens with its width, 50.
TEST_F(GridClipboardTest, AddSeparatorSwitchesItOnOrOpensTheDialogOnTheCurrentOne) {
    // The records fill the window's own item grid.
    orvItemGrid* grid = w->prctlItem;
    TreeEditor::SetGrids(&menuGrid, &submenuGrid, grid);
    constexpr qint16 separatorRow = 7;
    struct Case {
        const char* before;
        const char* after;
        const char* width;
    };
    for (const Case& c : {Case{"No", "Yes, 90, #808080, , 3", "90"},
                          Case{"Yes, 50, #FF0000, #00FF00, 4", "Yes, 50, #FF0000, #00FF00, 4", "50"}}) {
        SCOPED_TRACE(c.before);
        // Without this, Find() could return the dialog of the first pass, still filled with 90.
        PropertyDialogs::UnloadAll();
        // The current item's separator, as its record put it into the grid.
        Record<ItemObj>(QStringLiteral("I5"))->RefObj = RecordGrid::Item;
        Record<ItemObj>(QStringLiteral("I5"))->Separator(QLatin1String(c.before));
        // Selecting the node loads the record into the window's grid; the check after it makes
        // sure that the case starts from its own text.
        TreeEditor::SelectNode(QStringLiteral("I5"));
        ASSERT_EQ(grid->GetProperty(separatorRow, 1).toString(), QLatin1String(c.before));
        // Moves off the separator row, so that the later row check proves that the command went
        // there.
        grid->GoFirst();
        w->mnuAddSeparator_Click();
        auto* dialog = qobject_cast<frmSeparator*>(PropertyDialogs::Find(QStringLiteral("frmSeparator")));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->chkSep->isChecked());
        EXPECT_EQ(dialog->txtWidth->text(), QLatin1String(c.width));
        EXPECT_EQ(grid->GetCurrentRow(), separatorRow);
        // The dialog's text is stored when the cell is left.
        grid->LeaveCell();
        EXPECT_EQ(grid->GetProperty(separatorRow, 1).toString(), QLatin1String(c.after));
    }
}

TEST_F(GridClipboardTest, ImagePopupCommandsGoToTheImageManagerLoadedOnDemand) {
    // Unloaded first, so that the manager can only be there because the command loaded it.
    frmImageManager::Unload();
    w->mnuAddImage_Click();
    EXPECT_TRUE(frmImageManager::IsLoaded());
    // Adding asks for the files (Cancel here); with no image, removing asks nothing.
    EXPECT_EQ(chooserTitles, QStringList{QStringLiteral("Choose Image File")});
    w->mnuDeleteImage_Click();
    w->mnuRemoveUnlinkedImages_Click();
    EXPECT_TRUE(boxes.Requests().isEmpty());
    frmImageManager::Unload();
}
