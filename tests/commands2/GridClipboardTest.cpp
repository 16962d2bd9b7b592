#include "CommandsTestSupport.h"

#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmSeparator.h"
#include "grids/GridCellCommands.h"
#include "grids/PropertyGridPane.h"
#include "images/frmImageManager.h"
#include "styles/StyleCollection.h"
#include "toolkit/orvTabStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {
// A style-editor grid that answers the text commands by counting them.
template <class Grid>
class TextGrid : public Grid, public IGridTextCommands {
public:
    using Grid::Grid;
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
        StyleEditorFrame::GroupRefObj = &groupStyleGrid;
        StyleEditorFrame::ItemRefObj = &itemStyleGrid;
        ShowItemGrid();
    }
    // The menu tab with the item grid on view.
    void ShowItemGrid() {
        w->TabStrip1->setSelectedTab(1);
        w->prctlMenu->hide();
        w->prctlSubmenu->hide();
        w->prctlItem->show();
    }
    void TearDown() override {
        frmHeaderFooter::Hide();
        PropertyDialogs::UnloadAll();
        CommandsTest::TearDown();
    }
};

TEST_F(GridClipboardTest, TextCommandsGoToTheHeaderFooterGridWhileItIsOnScreen) {
    frmHeaderFooter::Show();
    w->mnuTextCopy_Click();
    w->TabStrip1->setSelectedTab(2);
    w->mnuTextCut_Click();
    EXPECT_EQ(StandInCalls::Log(), (QStringList{QStringLiteral("frmHeaderFooter.prctlItem.CopyText"),
                                                QStringLiteral("frmHeaderFooter.prctlItem.CutText")}));
    EXPECT_TRUE(groupStyleGrid.Calls.isEmpty());

    frmHeaderFooter::Hide();
    ShowItemGrid();
    StandInCalls::Clear();
    w->mnuTextCopy_Click();
    EXPECT_EQ(StandInCalls::Log(), QStringList{QStringLiteral("prctlItem.CopyText")});
}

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    PropertyGridPane* grid = w->prctlItem;
    grid->setRowCount(1);
    grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Home")));
    grid->editItem(grid->item(0, 1));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("old"));
    w->mnuTextCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Home"));
    QApplication::clipboard()->setText(QStringLiteral("About us"));
    editor->selectAll();
    w->mnuTextPaste_Click();
    EXPECT_EQ(editor->text(), QStringLiteral("About us"));
    // No grid on view: nothing happens.
    grid->hide();
    StandInCalls::Clear();
    w->mnuTextCopy_Click();
    EXPECT_TRUE(StandInCalls::Log().isEmpty());
}

TEST_F(GridClipboardTest, AddSeparatorSwitchesItOnOrOpensTheDialogOnTheCurrentOne) {
    PropertyGridPane* pane = w->prctlItem;
    struct Case {
        const char* before;
        const char* after;
        const char* width;
    };
    for (const Case& c : {Case{"No", "Yes, 90, #808080, , 3", "90"},
                          Case{"Yes, 50, #FF0000, #00FF00, 4", "Yes, 50, #FF0000, #00FF00, 4", "50"}}) {
        SCOPED_TRACE(c.before);
        PropertyDialogs::UnloadAll();
        // The current item's separator, as its record put it into the grid.
        Record<ItemObj>(QStringLiteral("I5"))->Separator(QLatin1String(c.before));
        TreeEditor::SelectNode(QStringLiteral("I5"));
        ASSERT_EQ(itemGrid.GetProperty(PropertyGridPane::SeparatorRow, 1).toString(), QLatin1String(c.before));
        pane->setCurrentCell(-1, -1);
        w->mnuAddSeparator_Click();
        auto* dialog = qobject_cast<frmSeparator*>(PropertyDialogs::Find(QStringLiteral("frmSeparator")));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->chkSep->isChecked());
        EXPECT_EQ(dialog->txtWidth->text(), QLatin1String(c.width));
        EXPECT_EQ(pane->currentRow(), PropertyGridPane::SeparatorRow);
        EXPECT_EQ(itemGrid.GetProperty(PropertyGridPane::SeparatorRow, 1).toString(), QLatin1String(c.after));
    }
}

TEST_F(GridClipboardTest, ImagePopupCommandsGoToTheImageManagerLoadedOnDemand) {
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
