// The main window's submenu group grid: the selected submenu group fills it,
// and its customise view and the main-menu grid's switch together.
#include "CommandsFixture.h"

#include "grids/FlexGrid.h"

class SubmenuGridWindowTest : public CommandsTest {};

TEST_F(SubmenuGridWindowTest, ASelectedSubmenuGroupFillsTheGridAndBothGroupGridsShareTheView) {
    Start(true);
    Select(QStringLiteral("S4"));
    orvSubmenuGrid* g = w->prctlSubmenu;
    ASSERT_FALSE(g->isHidden());
    EXPECT_EQ(g->objectName(), QStringLiteral("prctlSubmenu"));
    EXPECT_EQ(TreeEditor::prctlSubmenu, static_cast<ISubmenuGridControl*>(g));
    // The group's own values are shown, its style on the style button.
    EXPECT_FALSE(g->Grid()->TextMatrix(16, 2).isEmpty());
    EXPECT_EQ(g->StyleName(), QStringLiteral("Sub Groups Style"));

    ASSERT_FALSE(w->prctlMenu->AdvancedMode());
    g->btnCustom_Click();
    EXPECT_TRUE(g->AdvancedMode());
    EXPECT_TRUE(w->prctlMenu->AdvancedMode());
    g->btnCustomHide_Click();
    EXPECT_FALSE(w->prctlMenu->AdvancedMode());
    w->prctlMenu->btnCustom_Click();
    EXPECT_TRUE(g->AdvancedMode());

}
