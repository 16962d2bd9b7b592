// Services of the main window: per-browser offsets, recent projects,
// SetIsDirty, the toolbar and the events of its own panes.
#include "base/Constants.h"
#include "editor/MenuEditor.h"
#include "publish/TreeHook.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "base/Settings.h"
#include "compiler/CreateMenuRoutines.h"
#include "app/frmMain.h"
#include "publish/frmBrowserNew.h"
#include "publish/orvBrowser.h"
#include "project/Project.h"
#include "publish/orvHelpTips.h"
#include "toolkit/orvScrollBar.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>

namespace {
// Raises SubscriptOutOfRange for an index outside 0 to 6. The offset methods call it before they
// index, because the cast to size_t would turn -1 into a huge subscript.
void checkBrowserIndex(int browser) {
    if (browser < 0 || browser > 6) RaiseError(ErrNo::SubscriptOutOfRange);
}
} // namespace

// ---------------------------------------------------------------- per-browser offsets

qint16 frmMain::GetOffsetX(int browser) const {
    checkBrowserIndex(browser);
    return CurrentProject().Settings.OffsetX[std::size_t(browser)];
}

qint16 frmMain::GetOffsetY(int browser) const {
    checkBrowserIndex(browser);
    return CurrentProject().Settings.OffsetY[std::size_t(browser)];
}

// The names come from offsetName_, which InitBrowserOffsets fills, so that has to run first.
QString frmMain::GetOffsetString(int browser) const {
    checkBrowserIndex(browser);
    return offsetName_[browser];
}

// Writes straight into the current project's settings and does not mark the project changed; the
// caller has to call SetIsDirty if the change should count.
void frmMain::SetOffsetX(int browser, qint16 value) {
    checkBrowserIndex(browser);
    CurrentProject().Settings.OffsetX[std::size_t(browser)] = value;
}

void frmMain::SetOffsetY(int browser, qint16 value) {
    checkBrowserIndex(browser);
    CurrentProject().Settings.OffsetY[std::size_t(browser)] = value;
}

void frmMain::InitBrowserOffsets() {
    // The host's menu keeps its offsets in plug-in mode.
    if (!Constants::FPMode) {
        CurrentProject().Settings.OffsetX.fill(0);
        CurrentProject().Settings.OffsetY.fill(0);
    }
    // The names are filled in both modes, since they do not belong to the project's values.
    for (quint8 browser = 0; browser < offsetName_.size(); ++browser)
        offsetName_[browser] = CreateMenuRoutines::GetOffsetString(browser);
    // Corner and main menu position follow the same rule as the offsets: reset here, but left
    // alone in plug-in mode.
    if (!Constants::FPMode) {
        Constants::RelativeCorner = 0;
        Constants::MainMenuX = 0;
        Constants::MainMenuY = 0;
    }
}

// ---------------------------------------------------------------- recent projects

void frmMain::UpdateMRUList(const QString& folder, const QString& fileName) {
    // Each slot is stored under two keys, for example mru1fp for the folder and mru1fn for the
    // file name of slot 1.
    auto folderKey = [](int i) { return QStringLiteral("mru%1fp").arg(i); };
    auto fileKey = [](int i) { return QStringLiteral("mru%1fn").arg(i); };
    // The stored list is read again on every call, so a call with two empty strings just refreshes
    // the menu. Slots run from 1 to 4; index 0 is not used.
    for (int i = 1; i <= 4; ++i) {
        MRUFolder[i] = Settings::GetMruFolder(i);
        MRUFileName[i] = Settings::GetMruFileName(i);
    }
    // A project of the program folder is opened anew from its own menu, never from the recent list.
    if (!(folder.isEmpty() && fileName.isEmpty()) && !FileHandling::IsInProgramFolder(folder)) {
        bool listed = false;
        // Folder and name must both match exactly, case included, so the same file spelled
        // differently takes a second slot.
        for (int i = 1; i <= 4; ++i)
            if (MRUFolder[i] == folder && MRUFileName[i] == fileName) listed = true;
        // A project already in the list keeps its place.
        if (!listed) {
            // Runs from the bottom up so that each slot is read before it is overwritten; the
            // other direction would copy slot 1 into all of them. The former slot 4 drops out.
            for (int i = 4; i >= 2; --i) {
                MRUFolder[i] = MRUFolder[i - 1];
                MRUFileName[i] = MRUFileName[i - 1];
            }
            MRUFolder[1] = folder;
            MRUFileName[1] = fileName;
            // The shift moved every slot, so all four are written back.
            for (int i = 1; i <= 4; ++i) {
                Settings::Save(folderKey(i), MRUFolder[i]);
                Settings::Save(fileKey(i), MRUFileName[i]);
            }
        }
    }
    for (int i = 1; i <= 4; ++i) {
        if (MRUFolder[i].isEmpty() && MRUFileName[i].isEmpty()) continue;
        // In plug-in mode the captions are still set, but the entries and their separator are not
        // made visible.
        if (!Constants::FPMode) {
            mnuFileBar0->setVisible(true);
            mnuFileMRU[i]->setVisible(true);
        }
        const QString path = MRUFolder[i] + u'/' + MRUFileName[i];
        // The test leaves out the slash, so 40 characters of folder and name make a path of 41,
        // shown whole. A folder of 30 and a name of 15 make 46, of which the last 41 follow "2.
        // ..." in slot 2. Ampersands are doubled after the cut, so the doubling does not count
        // towards the length.
        QString caption = MRUFolder[i].size() + MRUFileName[i].size() > 40
                              ? QStringLiteral("%1. ...").arg(i) + path.right(41)
                              : QStringLiteral("%1. ").arg(i) + path;
        // An ampersand of a path is text, not a menu accelerator.
        caption.replace(u'&', QStringLiteral("&&"));
        mnuFileMRU[i]->setText(caption);
    }
}

// ---------------------------------------------------------------- changes

void frmMain::SetIsDirty() {
    Constants::IsDirty = true;
    // The mark goes to the panes in use: both docked ones, or the one in the separate preview
    // window.
    if (PreviewDocked) {
        orvBrowser1->SetOutdated();
        StyleBroswer2->SetOutdated();
    } else {
        frmBrowserNew::Instance()->orvBrowser1->SetOutdated();
    }
    // With automatic refresh on, every call rebuilds the preview files at once, so a command that
    // changes much should call this as seldom as it can.
    if (Constants::AutoRefresh != 0) CreatePreviewFile();
}

// ---------------------------------------------------------------- toolbar

void frmMain::ButtonBar_Click(int index) {
    // index is the button's place in ButtonBar. ShowStyleCommands relies on the same numbers for
    // buttons 3 to 6, so the two must change together. An unknown index is ignored.
    switch (index) {
    case 0: mnuFileNew_Click(); break;
    case 1: mnuFileOpen_Click(); break;
    case 2: mnuFileSave_Click(); break;
    case 3: mnuEditCut_Click(); break;
    case 4: mnuEditCopy_Click(); break;
    case 5: mnuEditPaste_Click(); break;
    case 6: mnuEditApplyMultiple_Click(); break;
    case 7: mnuItemAddItem_Click(); break;
    case 8: mnuSubmenuAddSubmenu_Click(); break;
    case 9:
        // Delete by the kind of the current node; the main menu stays.
        if (Constants::CurrentNode.startsWith(u'I'))
            mnuItemDeleteItem_Click();
        else if (Constants::CurrentNode.startsWith(u'S'))
            mnuSubmenuDeleteSubmenu_Click();
        break;
    case 10: mnuItemMoveItemUp_Click(); break;
    case 11: mnuItemMoveItemDown_Click(); break;
    case 12:
        // Four cases: docked or separate, each shown or hidden. A shown preview is rebuilt and
        // reloaded; a hidden one is brought up through the View command. mnuToolsPreview_Click
        // comes through here as well.
        if (PreviewDocked) {
            TabStrip1->setSelectedTab(1);
            if (mnuViewPreview->isChecked()) {
                CreatePreviewFile();
                orvBrowser1->RefreshPreview();
                // A shown pane lower than 400 is raised to the 1200 that orvBrowser1_OnMaximize
                // sets, so the refreshed menu can be seen.
                if (L.orvBrowser1.Height < 400) orvBrowser1_OnMaximize();
            } else {
                mnuViewPreview_Click();
                TogglePreviewDocking();
            }
        } else if (!mnuViewPreview->isChecked()) {
            mnuViewPreview_Click();
        } else {
            CreatePreviewFile();
            frmBrowserNew::Instance()->RefreshPreview();
        }
        break;
    case 13:
        // In plug-in mode the button generates the menu through the host instead of compiling it.
        if (Constants::FPMode)
            mnuToolsGenerateMenu_Click();
        else
            mnuToolsCompileMenu_Click();
        break;
    case 14: mnuToolsInsertMenuIntoWebpage_Click(); break;
    case 15: mnuHelpContents_Click(); break;
    case 16: mnuToolsCompileProperties_Click(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- pane events

void frmMain::orvBrowser1_OnCloseWindow() { mnuViewPreview_Click(); }

// The new height is stored in the layout record L first, and Form_Resize then lays the window out
// with it. The other minimise and maximise handlers work the same way.
void frmMain::orvBrowser1_OnMinimize() {
    L.orvBrowser1.SetHeight(orvBrowser1->TitleHeight);
    Form_Resize();
}

void frmMain::orvBrowser1_OnMaximize() {
    L.orvBrowser1.SetHeight(1200);
    orvBrowser1->FixMinMaxButtons();
    Form_Resize();
}

void frmMain::orvBrowser1_OnDetach() {
    // A checked style preview is switched back before the docking changes.
    if (mnuViewPreviewStyle->isChecked()) StyleBroswer2_OnSwitch();
    TogglePreviewDocking();
}

void frmMain::orvHelpTips_OnCloseWindow(int) { mnuViewHelpTips_Click(); }

void frmMain::orvHelpTips_OnMinimize(int index) {
    // There are two help panes, 0 and 1; an event with another index is dropped.
    if (index < 0 || index > 1) return;
    L.orvHelpTips[index].SetHeight(orvHelpTips[index]->TitleHeight - 15);
    Form_Resize();
}

void frmMain::orvHelpTips_OnMaximize(int index) {
    if (index < 0 || index > 1) return;
    L.orvHelpTips[index].SetHeight(1350);
    Form_Resize();
}

// The View command also serves as the close handler, so the first call closes the docked pane and
// the second opens help again. The setting is saved in between so that it is in place before the
// reopening.
void frmMain::orvHelpTips_OnDetach(int) {
    mnuViewHelpTips_Click();
    Settings::SaveHelpTipsDoc(true);
    mnuViewHelpTips_Click();
}

void frmMain::orvScrollBar1_Change() {
    // Change events obey TreeScrollEnabled, so the tree can be kept still while a bar's value is
    // altered. The Scroll handlers do not test it and move the tree regardless.
    if (TreeScrollEnabled) ScrollTreeView(orvScrollBar1);
}

void frmMain::orvScrollBar1_Scroll() { ScrollTreeView(orvScrollBar1); }

void frmMain::orvScrollBar2_Change() {
    if (TreeScrollEnabled) ScrollTreeView(orvScrollBar2);
}

void frmMain::orvScrollBar2_Scroll() { ScrollTreeView(orvScrollBar2); }
