// The View commands, the buttons of the style-tab panes and the tab switch.
#include "base/Constants.h"
#include "base/Settings.h"
#include "app/frmMain.h"
#include "editor/MenuEditor.h"
#include "publish/frmBrowserNew.h"
#include "publish/frmHelpTips.h"
#include "publish/orvBrowser.h"
#include "publish/orvHelpTips.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>

bool frmMain::InvertCheck(QAction* item) {
    item->setChecked(!item->isChecked());
    return item->isChecked();
}

// Flipping the check mark comes first; the new state is saved and then drives the layout.
// GetHelpTipsDoc decides which of two places shows the tips, the floating window or the pane in
// slot 0, and each branch puts the other place away, so the tips never show twice.
void frmMain::mnuViewHelpTips_Click() {
    const bool checked = InvertCheck(mnuViewHelpTips);
    Settings::SaveBool(QStringLiteral("HelpTips"), checked);
    if (Settings::GetHelpTipsDoc()) {
        // Floating: only the help window shows the tips.
        if (checked)
            frmHelpTips::Instance()->show();
        else if (frmHelpTips::IsLoaded())
            frmHelpTips::Instance()->hide();
        L.orvHelpTips[0].HideWithZeroHeight();
        L.orvHelpTips[1].Visible = false;
    } else {
        if (checked)
            L.orvHelpTips[0].ShowWithHeight(1350);
        else
            L.orvHelpTips[0].HideWithZeroHeight();
        L.orvHelpTips[1].Visible = false;
        if (frmHelpTips::IsLoaded()) frmHelpTips::Instance()->hide();
        orvHelpTips[0]->FixMinMaxButtons();
    }
    // Runs after the L entries have changed, so the resize works from the new heights.
    Form_Resize();
}

// The same pattern as the help tips, with PreviewDocked choosing between the docked pane and the
// floating window. The unused place is hidden in either case, even when the preview is being
// switched on.
void frmMain::mnuViewPreview_Click() {
    const bool checked = InvertCheck(mnuViewPreview);
    Settings::SaveBool(QStringLiteral("PreviewMenu"), checked);
    if (PreviewDocked) {
        if (checked) {
            // Before the panes are ready no preview file is made, but the check mark, the setting
            // and the pane height still change. When it is made, that happens before the pane or
            // window is shown.
            if (PanesReady) CreatePreviewFile();
            L.orvBrowser1.ShowWithHeight(1200);
            orvBrowser1->FixMinMaxButtons();
        } else {
            L.orvBrowser1.HideWithZeroHeight();
        }
        if (frmBrowserNew::IsLoaded()) frmBrowserNew::Instance()->hide();
    } else {
        if (checked) {
            if (PanesReady) CreatePreviewFile();
            frmBrowserNew::Instance()->show();
        } else if (frmBrowserNew::IsLoaded()) {
            frmBrowserNew::Instance()->hide();
        }
        L.orvBrowser1.HideWithZeroHeight();
    }
    Form_Resize();
}

// StyleBroswer1 and StyleBroswer2 share one place and one check mark. Switching on starts with the
// first and passes to the second if MenuPreviewInFront says it was in front last; switching off
// hides both.
void frmMain::mnuViewPreviewStyle_Click() {
    const bool checked = InvertCheck(mnuViewPreviewStyle);
    Settings::SaveBool(QStringLiteral("PreviewStyle"), checked);
    L.StyleBroswer1.Visible = checked;
    if (!checked) L.StyleBroswer2.Visible = false;
    if (checked && MenuPreviewInFront) StyleBroswer1_OnSwitch();
    ArrangeStylePreviewPane();
}

// Closing goes through the menu command, which inverts the check mark. It therefore counts on the
// mark being set while the pane is visible.
void frmMain::StyleBroswer1_OnClose() { mnuViewPreviewStyle_Click(); }

void frmMain::StyleBroswer2_OnCloseWindow() { mnuViewPreviewStyle_Click(); }

void frmMain::StyleBroswer1_OnSwitch() {
    // The menu preview on the style tab is the docked one: a floating preview docks first.
    if (!PreviewDocked) AttachPreview();
    // Just one of the two panes is visible after a switch, and the choice is saved so that it can
    // be restored. The layout is applied before the preview file is made.
    L.StyleBroswer1.Visible = false;
    L.StyleBroswer2.Visible = true;
    MenuPreviewInFront = true;
    Settings::Save(QStringLiteral("MenuPreviewFront"), QStringLiteral("1"));
    ApplyLayout();
    CreatePreviewFile();
}

void frmMain::StyleBroswer2_OnSwitch() {
    L.StyleBroswer2.Visible = false;
    L.StyleBroswer1.Visible = true;
    MenuPreviewInFront = false;
    Settings::Save(QStringLiteral("MenuPreviewFront"), QStringLiteral("0"));
    ApplyLayout();
}

void frmMain::TabStrip1_TabClick(int& /*previousTab*/, int& newTab) {
    if (newTab == 2) {
        // Edits still pending in the property fields are committed before their frame is hidden.
        CommitPropertyEdits();
        L.StyleEditorFrame.Visible = true;
        L.WebFrame1.Visible = true;
        L.MenuStructureFrame.Visible = false;
        for (QAction* a : {mnuItemAddItem, mnuAddSeparator, mnuSubmenuAddSubmenu, mnuItemMoveItemUp,
                           mnuItemMoveItemDown, mnuItemDeleteItem, mnuSubmenuDeleteSubmenu, mnuEditCut, mnuEditPaste,
                           mnuEditApplyMultiple})
            a->setEnabled(false);
        // The structure-editing buttons go off together with their menu commands; button 4 is the
        // one set apart and stays usable on the style tab.
        for (int i : {3, 5, 6, 7, 8, 9, 10, 11}) ButtonBar[i]->setEnable(false);
        ButtonBar[4]->setEnable(true);
        mnuViewPreviewStyle->setEnabled(true);
        StyleEditorFrame->EnableDisableMenuItems();
        UpdateUndoRedoMenus();
    } else if (newTab == 1) {
        StyleEditorFrame->LeaveCells();
        L.MenuStructureFrame.Visible = true;
        L.StyleEditorFrame.Visible = false;
        L.WebFrame1.Visible = false;
        L.imgStyleSplitter2.Visible = false;
        SelectNode(Constants::CurrentNode);
        mnuViewPreviewStyle->setEnabled(false);
        // Comes after SelectNode, so in FPMode these two buttons end up disabled whatever the
        // selection did to them.
        if (Constants::FPMode) {
            ButtonBar[4]->setEnable(false);
            ButtonBar[6]->setEnable(false);
        }
    }
    Form_Resize();
    // Waits until Form_Resize has given the style panes their sizes.
    if (newTab == 2) ShowPendingStylePreview();
}
