// Commands of the main window that hand over to other parts, and the least
// forms of those whose parts are still to come.
#include "app/HelpCommands.h"
#include "app/frmMain.h"
#include "app/ToolbarIcons.h"
#include "compiler/CompileCommand.h"
#include "toolkit/menus/PopMenu.h"
#include "toolkit/menus/orvMenu.h"
#include "toolkit/orvScrollBar.h"

#include <QAction>
#include <QScrollBar>
#include <QTreeWidget>

void frmMain::ScrollTreeView(orvScrollBar* bar) {
    // The style editor view hides the tree: nothing to scroll.
    if (!bar || !L.MenuStructureFrame.Visible || MenuStructureFrame->isHidden()) return;
    QScrollBar* own = bar->Orientation() ? tvTreeView->verticalScrollBar() : tvTreeView->horizontalScrollBar();
    own->setValue(static_cast<int>(bar->Value()));
}

void frmMain::mnuToolsCompileMenu_Click() { CompileCommand::mnuToolsCompileMenu_Click(); }
void frmMain::mnuHelpContents_Click() { HelpCommands::mnuHelpContents_Click(); }
void frmMain::AttachPopupMenuExtension() {
    if (ctlPopMenu) return;
    ctlPopMenu = new PopMenu(this, this);
    ctlPopMenu->SubClassMenu(this);
}

namespace {
// Which command shows which toolbar picture, in the order they are
// registered.  The caption is the one a command not made yet is registered
// under; a command that exists is registered under its own caption.
struct CommandIcon {
    const char* command;
    const char* caption;
    int icon;
};
const CommandIcon kCommandIcons[] = {
    {"mnuFileNew", "&New...", 1},
    {"mnuFileOpen", "&Open...", 2},
    {"mnuFileSave", "&Save", 3},
    {"mnuEditCut", "Cu&t", 4},
    {"mnuEditCopy", "&Copy", 5},
    {"mnuEditPaste", "&Paste", 6},
    {"mnuEditApplyMultiple", "&Apply Picked Property Values\u2026", 19},
    {"mnuTextCut", "Cut Text", 4},
    {"mnuTextCopy", "Copy Text", 5},
    {"mnuTextPaste", "Paste Text", 6},
    {"mnuItemAddItem", "&Add Item", 7},
    {"mnuSubmenuAddSubmenu", "Add Submenu Group to &Item", 8},
    {"mnuItemDeleteItem", "&Delete Item", 9},
    {"mnuSubmenuDeleteSubmenu", "Delete &Entire Submenu Group", 9},
    {"mnuItemMoveItemUp", "Move Item &Up", 10},
    {"mnuItemMoveItemDown", "Move Item D&own", 11},
    {"mnuToolsPreview", "&Refresh Menu Preview", 14},
    {"mnuToolsCompileMenu", "&Compile Menu...", 15},
    {"mnuToolsInsertMenuIntoWebpage", "&Link Compiled Menu to Web Page(s)...", 16},
    {"mnuHelpContents", "&Contents", 17},
    {"mnuItemPopupCut", "Cut Item", 4},
    {"mnuItemPopupCopy", "Copy Item", 5},
    {"mnuItemPopupPaste", "Paste Item", 6},
    {"mnuItemPopupApplyMultiple", "Paste Values to Item", 19},
    {"mnuItemPopupAddItem", "Add Item", 7},
    {"mnuItemPopupDeleteItem", "Delete Item", 9},
    {"mnuItemPopupAddSubmenu", "Add Submenu Group to Item", 8},
    {"mnuItemPopupMoveItemUp", "Move Item Up", 10},
    {"mnuItemPopupMoveItemDown", "Move Item Down", 11},
    {"mnuSubmenuPopupDeleteSubmenu", "Delete Entire Submenu Group", 9},
    {"mnuSubActionsCut", "Cut Group", 4},
    {"mnuSubActionsCopy", "Copy Group", 5},
    {"mnuSubActionsApplyMultiple", "Paste Values to Group", 19},
    {"mnuMenuPopupPickStyle", "Copy Group", 5},
    {"mnuDeleteImage", "Remove Image", 9},
    {"mnuAddImage", "Add new Image", 0},
    {"mnuApplyPopupRemove", "Remove Customization of Assigned Style", 18},
    {"mnuStylePickStyle", "Copy Item Style", 5},
    {"mnuStyleApplySpecial", "Paste Values to Item Style", 19},
    {"mnuApplyPopupPick", "Pick <Header Text> Value", 5},
    {"mnuApplyPopupValue", "Apply Picked <Header Text> Value", 19},
};
} // namespace

void frmMain::SetupMenuIcons() {
    if (IsLegacyWindows || MenuIcons) return;
    MenuIcons = new orvMenu(this);
    MenuIcons->SetMenuBackgroundColor(0xF1F1F1);
    MenuIcons->Attach(this);
    if (imlToolbarIcons.isEmpty()) imlToolbarIcons = ToolbarIcons::Pictures();
    MenuIcons->SetImageList(imlToolbarIcons);
    for (const CommandIcon& c : kCommandIcons) {
        const QAction* command = findChild<QAction*>(QLatin1String(c.command));
        const QString caption = command ? command->text() : QString::fromUtf8(c.caption);
        // Icons go by the caption without the accelerator text.
        MenuIcons->SetIconIndex(caption.section(u'\t', 0, 0), c.icon);
    }
}
