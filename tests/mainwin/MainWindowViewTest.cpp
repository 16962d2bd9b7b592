// The View commands, the style-tab panes and the tab switch.
#include "MainWindowFixture.h"
#include "editor/MenuEditor.h"
#include "platform/TreeNodes.h"

// Drives the main window's View commands, pane buttons, tab strip and style splitter, then
// compares what they leave behind: the layout record L, the visibility of the widgets, and the
// text kept in Settings. The commands are toggles, so tests often call a handler twice, and the
// second call starts from the state the first one left. Panes either dock in the window or float
// in a window of their own reached through Instance(), and several tests move a pane between the
// two before toggling it.
TEST_F(MainWindowTest, HelpTipsToggledTwiceWhileDockedReturnsAt1350) {
    // A height other than 1350 shows that toggling resets the pane: it goes from 2000 to 0 and
    // then to 1350, not back to 2000.
    w->L.orvHelpTips[0].Height = 2000;  // the user gave the pane another height
    w->mnuViewHelpTips_Click();
    EXPECT_FALSE(w->mnuViewHelpTips->isChecked());
    EXPECT_EQ(w->L.orvHelpTips[0].Height, 0);
    // isVisibleTo() tells whether the pane would show once the window is shown, so the check holds
    // even while the window itself is hidden.
    EXPECT_FALSE(w->orvHelpTips[0]->isVisibleTo(w.get()));
    EXPECT_EQ(Settings::Get(QStringLiteral("HelpTips")), QStringLiteral("0"));
    w->mnuViewHelpTips_Click();
    EXPECT_EQ(w->L.orvHelpTips[0].Height, 1350);
    EXPECT_TRUE(w->orvHelpTips[0]->isVisibleTo(w.get()));
    EXPECT_EQ(Settings::Get(QStringLiteral("HelpTips")), QStringLiteral("1"));
}

TEST_F(MainWindowTest, FloatingHelpTipsShowOnlyTheirWindow) {
    w->mnuViewHelpTips_Click();  // off
    // Written between the two clicks, so the pane is switched off as docked and comes back as
    // floating.
    Settings::Save(QStringLiteral("HelpTipsDoc"), QStringLiteral("True"));
    w->mnuViewHelpTips_Click();  // on, floating
    ASSERT_TRUE(frmHelpTips::IsLoaded());
    EXPECT_TRUE(frmHelpTips::Instance()->isVisible());
    EXPECT_FALSE(w->orvHelpTips[0]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->orvHelpTips[1]->isVisibleTo(w.get()));
    // The floating window's attach button docks them again.
    emit frmHelpTips::Instance()->HelpPane->OnDetach(0);
    // Docking changes only where the help appears, so the command stays checked below.
    EXPECT_EQ(Settings::Get(QStringLiteral("HelpTipsDoc")), QStringLiteral("False"));
    EXPECT_FALSE(frmHelpTips::Instance()->isVisible());
    EXPECT_TRUE(w->orvHelpTips[0]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->mnuViewHelpTips->isChecked());
}

TEST_F(MainWindowTest, DockedHelpPaneDetachButtonFloatsIt) {
    // The same signal docks the pane when the floating window's copy emits it; from the docked
    // pane it goes the other way.
    emit w->orvHelpTips[0]->OnDetach(0);
    EXPECT_EQ(Settings::Get(QStringLiteral("HelpTipsDoc")), QStringLiteral("True"));
    EXPECT_TRUE(w->mnuViewHelpTips->isChecked());
    EXPECT_TRUE(frmHelpTips::Instance()->isVisible());
    EXPECT_FALSE(w->orvHelpTips[0]->isVisibleTo(w.get()));
}

TEST_F(MainWindowTest, EveryViewToggleWritesItsSetting) {
    // One row pairs a menu action with its handler and settings key, so the loop can switch off
    // through the action and on again through the handler.
    struct Case {
        QAction* item;
        void (frmMain::*handler)();
        const char* key;
    };
    w->TabStrip1->setSelectedTab(2);  // Style Editor Preview is a command of the style tab
    const Case cases[] = {{w->mnuViewHelpTips, &frmMain::mnuViewHelpTips_Click, "HelpTips"},
                          {w->mnuViewPreview, &frmMain::mnuViewPreview_Click, "PreviewMenu"},
                          {w->mnuViewPreviewStyle, &frmMain::mnuViewPreviewStyle_Click, "PreviewStyle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The menu item itself, as the user picks it.
        c.item->trigger();
        EXPECT_FALSE(c.item->isChecked());
        EXPECT_EQ(Settings::Get(QLatin1String(c.key)), QStringLiteral("0"));
        (w.get()->*c.handler)();
        EXPECT_TRUE(c.item->isChecked());
        EXPECT_EQ(Settings::Get(QLatin1String(c.key)), QStringLiteral("1"));
    }
}

TEST_F(MainWindowTest, MenuPreviewCheckedBeforeTheFirstActivationBuildsNothing) {
    // Clears earlier output, so that PreviewBuilt() answers for this test's clicks alone.
    RemovePreviewFiles();
    w->PanesReady = false;
    w->mnuViewPreview_Click();
    w->mnuViewPreview_Click();
    EXPECT_TRUE(w->L.orvBrowser1.Visible);
    EXPECT_FALSE(PreviewBuilt());
    // The same two clicks are repeated with only this flag changed, which ties the missing build
    // to PanesReady.
    w->PanesReady = true;
    w->mnuViewPreview_Click();
    w->mnuViewPreview_Click();
    EXPECT_TRUE(PreviewBuilt());
}

TEST_F(MainWindowTest, FloatingPreviewFollowsMenuEditorPreview) {
    w->orvBrowser1_OnDetach();
    w->mnuViewPreview_Click();
    EXPECT_FALSE(frmBrowserNew::Instance()->isVisible());
    EXPECT_FALSE(w->orvBrowser1->isVisibleTo(w.get()));
    frmBrowserNew::Instance()->close();  // the window's close button checks the command again
    EXPECT_TRUE(w->mnuViewPreview->isChecked());
    // The click above had already hidden this window, so here close() ends with it visible again.
    EXPECT_TRUE(frmBrowserNew::Instance()->isVisible());
    EXPECT_FALSE(w->orvBrowser1->isVisibleTo(w.get()));
}

TEST_F(MainWindowTest, StyleEditorPreviewHidesBothPanesAndComesBackInFront) {
    w->StyleBroswer1_OnSwitch();
    ASSERT_EQ(Settings::Get(QStringLiteral("MenuPreviewFront")), QStringLiteral("1"));
    w->mnuViewPreviewStyle_Click();
    EXPECT_FALSE(w->L.StyleBroswer1.Visible);
    EXPECT_FALSE(w->L.StyleBroswer2.Visible);
    // Removed while both panes are hidden, so a preview found afterwards was built by showing the
    // pane again.
    RemovePreviewFiles();
    w->mnuViewPreviewStyle_Click();
    // The pane that was in front before hiding returns, so the choice outlives the toggle.
    EXPECT_FALSE(w->L.StyleBroswer1.Visible);
    EXPECT_TRUE(w->L.StyleBroswer2.Visible);
    EXPECT_TRUE(PreviewBuilt());
    w->StyleBroswer2_OnSwitch();
    EXPECT_TRUE(w->L.StyleBroswer1.Visible);
    EXPECT_FALSE(w->MenuPreviewInFront);
    EXPECT_EQ(Settings::Get(QStringLiteral("MenuPreviewFront")), QStringLiteral("0"));
}

TEST_F(MainWindowTest, StyleSwitchWhileFloatingDocksThePreviewFirst) {
    w->orvBrowser1_OnDetach();
    ASSERT_FALSE(w->PreviewDocked);
    emit w->StyleBroswer1->OnSwitch();
    EXPECT_TRUE(w->PreviewDocked);
    EXPECT_FALSE(frmBrowserNew::Instance()->isVisible());
    EXPECT_TRUE(w->L.StyleBroswer2.Visible);
}

TEST_F(MainWindowTest, StyleTabDisablesTheEditingCommands) {
    w->TabStrip1->setSelectedTab(2);
    EXPECT_TRUE(w->StyleEditorFrame->isVisibleTo(w.get()));
    EXPECT_TRUE(w->WebFrame1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->MenuStructureFrame->isVisibleTo(w.get()));
    EXPECT_TRUE(w->imgStyleSplitter2->isVisibleTo(w.get()));
    for (QAction* a : {w->mnuEditCut, w->mnuEditPaste, w->mnuEditApplyMultiple, w->mnuItemAddItem,
                       w->mnuSubmenuAddSubmenu, w->mnuItemDeleteItem, w->mnuSubmenuDeleteSubmenu,
                       w->mnuItemMoveItemUp, w->mnuItemMoveItemDown, w->mnuAddSeparator})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Index 4 is left out because that button stays enabled on the style tab, as the next check
    // shows.
    for (int i : {3, 5, 6, 7, 8, 9, 10, 11}) EXPECT_FALSE(w->ButtonBar[i]->Enable()) << i;
    EXPECT_TRUE(w->ButtonBar[4]->Enable());
    EXPECT_TRUE(w->mnuViewPreviewStyle->isEnabled());

    // Back on the menu editor the current node is selected again.
    w->tvTreeView->setCurrentItem(nullptr);
    // Set after the tree's selection is cleared, so a current item of I2 below can come only from
    // the tab switch.
    Constants::CurrentNode = QStringLiteral("I2");
    w->TabStrip1->setSelectedTab(1);
    EXPECT_TRUE(w->MenuStructureFrame->isVisibleTo(w.get()));
    EXPECT_FALSE(w->StyleEditorFrame->isVisibleTo(w.get()));
    EXPECT_FALSE(w->imgStyleSplitter2->isVisibleTo(w.get()));
    // Stops the test on a null item, which the next line would dereference.
    ASSERT_NE(w->tvTreeView->currentItem(), nullptr);
    EXPECT_EQ(w->tvTreeView->currentItem()->data(0, TreeNodes::KeyRole).toString(), QStringLiteral("I2"));
    EXPECT_TRUE(w->prctlItem->isVisibleTo(w.get()));
    EXPECT_TRUE(w->mnuItemAddItem->isEnabled());
    EXPECT_FALSE(w->mnuViewPreviewStyle->isEnabled());
}

TEST_F(MainWindowTest, PluginModeDisablesCopyAndPasteValuesOnTheMenuTab) {
    Constants::FPMode = true;
    // Going to the style tab first makes the return to tab 1 a real change, so the button states
    // are worked out with FPMode already set.
    w->TabStrip1->setSelectedTab(2);
    w->TabStrip1->setSelectedTab(1);
    EXPECT_FALSE(w->ButtonBar[4]->Enable());
    EXPECT_FALSE(w->ButtonBar[6]->Enable());
}

TEST_F(MainWindowTest, TheStyleSplitterStaysWhereItIsDropped) {
    w->TabStrip1->setSelectedTab(2);
    // The splitter needs a preview pane beside it, so the command is switched on if both panes are
    // hidden.
    if (!w->L.StyleBroswer1.Visible && !w->L.StyleBroswer2.Visible) w->mnuViewPreviewStyle_Click();
    ASSERT_TRUE(w->L.imgStyleSplitter2.Visible);
    const long before = w->L.imgStyleSplitter2.Top;
    w->SplitterMouseDown(Splitter::Style);
    // The distance is relative and in twips: at 15 twips per pixel, -900 moves the splitter up 60
    // pixels.
    w->SplitterMouseMove(Splitter::Style, -900);
    w->SplitterMouseUp(Splitter::Style);
    EXPECT_EQ(w->L.imgStyleSplitter2.Top, before - 900);
    // The frame below starts 16 pixels under the editor frame, converted to twips: 240 at 15 per
    // pixel.
    EXPECT_EQ(w->L.WebFrame1.Top,
              w->L.StyleEditorFrame.Top + w->L.StyleEditorFrame.Height + 16 * w->L.TwipsPerPixelY);
    EXPECT_EQ(w->imgStyleSplitter2->geometry().top(), int((before - 900) / w->L.TwipsPerPixelY));
}
