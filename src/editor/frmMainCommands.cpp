// Commands of the main window that hand over to other parts, and the least
// forms of those whose parts are still to come.
#include "app/HelpCommands.h"
#include "app/frmMain.h"
#include "compiler/CompileCommand.h"
#include "toolkit/menus/PopMenu.h"
#include "toolkit/menus/orvMenu.h"
#include "toolkit/orvScrollBar.h"

#include <QScrollBar>
#include <QTreeWidget>

void frmMain::ScrollTreeView(orvScrollBar* bar) {
    QScrollBar* own = bar->orientation() == Qt::Vertical ? tvTreeView->verticalScrollBar()
                                                         : tvTreeView->horizontalScrollBar();
    own->setValue(bar->value());
}

void frmMain::mnuToolsCompileMenu_Click() { CompileCommand::mnuToolsCompileMenu_Click(); }
void frmMain::mnuHelpContents_Click() { HelpCommands::mnuHelpContents_Click(); }
void frmMain::AttachPopupMenuExtension() {
    if (ctlPopMenu) return;
    ctlPopMenu = new PopMenu(this, this);
    ctlPopMenu->SubClassMenu(this);
}
void frmMain::SetupMenuIcons() {
    if (IsLegacyWindows || MenuIcons) return;
    MenuIcons = new orvMenu(this);
    MenuIcons->SetMenuBackgroundColor(0xF1F1F1);
    MenuIcons->Attach(this);
}
