// The main window's roles as the other windows see them (MainWindowHost):
// its menus and commands by name, its grids as property-dialog targets,
// the work area in front, and the style editor's commands, toolbar buttons
// and help pane.
#include "app/frmMain.h"
#include "editor/EditCommands.h"
#include "editor/GridEvents.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "publish/orvHelpTips.h"
#include "toolkit/frmResource.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QMenu>

// Publishes the window's popup menus, actions and commands in actions_ under string names, then
// answers for its grids, tabs and style commands. RegisterActions reads the menu and action
// pointers directly, so it has to run after they are made, those of
// CreateImportToolsAndPopupCommands among them. PropertyTarget and GridRowNames turn a grid kind
// into a grid or its row names. The tab, style command and help methods test their controls first,
// so a call made before those exist does nothing or gets a default.
void frmMain::RegisterActions() {
    for (auto [name, menu] : {std::pair{"mnuStyle", mnuStyle}, {"mnuMenuPopup", mnuMenuPopup},
                              {"mnuSubmenuPopup", mnuSubmenuPopup}, {"mnuItemPopup", mnuItemPopup},
                              {"mnuStylePopup", mnuStylePopup}, {"mnuTextPopup", mnuTextPopup},
                              {"mnuImagePopup", mnuImagePopup}, {"mnuApplyPopup", mnuApplyPopup}})
        actions_.AddMenu(QLatin1String(name), menu);
    // The key is the action's object name, so each action must be named before this loop runs.
    for (QAction* action :
         {mnuUseSampleItems, mnuStylePickStyle, mnuStyleApplySpecial, mnuPasteStyle, mnuTextCut, mnuTextCopy,
          mnuTextPaste, mnuAddImage, mnuDeleteImage, mnuRemoveUnlinkedImages, mnuEdiTSL, mnuApplyPopupPick,
          mnuApplyPopupValue, mnuApplyPopup0, mnuApplyPopupRemove, mnuApplyPopupApplyCustom, mnuChangeStyle})
        actions_.AddAction(action->objectName(), action);
    // These entries run a handler directly, without a QAction. mnuEdiTSL and
    // mnuApplyPopupApplyCustom are registered both ways, as an action above and as a command here.
    const std::pair<const char*, void (frmMain::*)()> commands[] = {
        {"mnuViewHelpTips", &frmMain::mnuViewHelpTips_Click},
        {"mnuViewPreview", &frmMain::mnuViewPreview_Click},
        {"mnuToolsCompileMenu", &frmMain::mnuToolsCompileMenu_Click},
        {"mnuToolsInsertMenuIntoWebpage", &frmMain::mnuToolsInsertMenuIntoWebpage_Click},
        {"mnuToolsCompileProperties", &frmMain::mnuToolsCompileProperties_Click},
        {"mnuEdiTSL", &frmMain::mnuEdiTSL_Click},
        {"mnuApplyPopupApplyCustom", &frmMain::mnuApplyPopupApplyCustom_Click},
        // The project's character set changed in the browser options / the project properties.
        {"EncodeChanged", &frmMain::EncodeChanged},
        {"EncodePropChanged", &frmMain::EncodePropChanged},
    };
    // The init capture copies the member pointer into the lambda, which outlives this local table.
    for (const auto& [name, command] : commands)
        actions_.AddCommand(QLatin1String(name), [this, command = command] { (this->*command)(); });
    // Going through ShowPopupMenu keeps a handler set with SetPopupMenuHandler in force for these
    // popups too.
    actions_.SetPopupShower([this](QMenu* menu) { ShowPopupMenu(menu); });
}

IPropertyDialogTarget* frmMain::PropertyTarget(PropertyGrid grid) {
    switch (grid) {
    case PropertyGrid::Item: return prctlItem;
    case PropertyGrid::Menu: return prctlMenu;
    case PropertyGrid::Submenu: return prctlSubmenu;
    }
    // Reached only when grid holds none of the three kinds above.
    return nullptr;
}

QList<QPair<QString, QString>> frmMain::GridRowNames(PropertyGrid grid) {
    // Unlike PropertyTarget, whatever is neither Item nor Menu ends at the submenu source here. A
    // source not yet set gives an empty list.
    GridEventSource* events = grid == PropertyGrid::Item   ? ItemGridEvents
                              : grid == PropertyGrid::Menu ? MenuGridEvents
                                                           : SubmenuGridEvents;
    return events ? events->getPropertyArrayName() : QList<QPair<QString, QString>>();
}

// Without a tab strip the answer is 1, the tab on which PickAllPropertyValues works on the current
// element rather than on a style.
int frmMain::SelectedTab() const { return TabStrip1 ? TabStrip1->SelectedTab() : 1; }

void frmMain::SelectTab(int tab) {
    if (TabStrip1) TabStrip1->setSelectedTab(tab);
}

void frmMain::ShowStyleCommands(bool itemStyle, bool paste) {
    // The window's commands exist once its menus are made.
    if (!mnuStyleApplySpecial || !ButtonBar[6]) return;
    // paste governs the three forms of Paste Values together: popup, Edit menu and toolbar.
    // itemStyle decides only wording and pictures.
    mnuStyleApplySpecial->setEnabled(paste);
    mnuEditApplyMultiple->setEnabled(paste);
    ButtonBar[6]->setEnable(paste);

    // i is the button's index as ButtonBar_Click knows it: 3 cut, 4 copy, 5 paste, 6 paste values.
    // With null pictures the button keeps its icon.
    const auto button = [this](int i, const QString& tip, const frmResource::PictureArray* pictures) {
        orvButton* b = ButtonBar[size_t(i)];
        b->setToolTip(tip);
        if (!pictures) return;
        b->SetIconPictures((*pictures)[0], (*pictures)[1]);
    };
    // For a group style, button 6 reads "Paste Values to Group Style" and the Edit menu's cut
    // command "Cu&t Group".
    const QString kind = itemStyle ? QStringLiteral("Item") : QStringLiteral("Group");
    button(6, QStringLiteral("Paste Values to %1 Style").arg(kind), nullptr);
    button(4, QStringLiteral("Copy %1 Style").arg(kind), itemStyle ? &frmResource::copyItem() : &frmResource::copyGroup());
    button(3, QStringLiteral("Cut %1").arg(kind), itemStyle ? &frmResource::cutItem() : &frmResource::cutGroup());
    button(5, QStringLiteral("Paste %1").arg(kind), itemStyle ? &frmResource::pasteItem() : &frmResource::pasteGroup());

    ChangeCaption(mnuEditApplyMultiple, QStringLiteral("Paste &Values to %1 Style").arg(kind));
    ChangeCaption(mnuEditCopy, QStringLiteral("&Copy %1 Style").arg(kind));
    ChangeCaption(mnuEditPaste, QStringLiteral("&Paste %1").arg(kind));
    ChangeCaption(mnuEditCut, QStringLiteral("Cu&t %1").arg(kind));
    ChangeCaption(mnuStylePickStyle, QStringLiteral("Copy %1 Style").arg(kind));
    ChangeCaption(mnuStyleApplySpecial, QStringLiteral("Paste Values to %1 Style").arg(kind));
}

// Style help goes to the second pane, index 1; nothing is shown while that pane does not exist.
void frmMain::ShowStyleHelp(const HelpInfo& info) {
    if (orvHelpTips[1])
        orvHelpTips[1]->ShowHelp(info.HelpID, info.ExampleFileName, info.PropertyName, info.Label1, info.Label2);
}
