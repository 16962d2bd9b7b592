/*
 * Creates the menu commands from one table and changes their captions later. The constructor walks
 * the table and stores each new action in the member its row points to; the actions are children
 * of the EditCommands object.
 */
#include "editor/EditCommands.h"

#include "base/Constants.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/menus/orvMenu.h"

#include <QAction>

namespace {
// Each command with its name and designed caption.
struct Design {
    // A pointer to a member lets one loop fill differently named fields.
    QAction* EditCommands::*command;
    const char* name;
    const char* caption;
};
// The name is used twice, as the member and as the text of the action's object name, so the two
// cannot drift apart. A new command needs a row here, since its pointer has no other initial
// value.
#define ORV_COMMAND(name, caption) {&EditCommands::name, #name, caption}
const Design kDesigns[] = {
    ORV_COMMAND(mnuEditCut, "Cu&t"),
    ORV_COMMAND(mnuEditCopy, "&Copy"),
    ORV_COMMAND(mnuEditPaste, "&Paste"),
    ORV_COMMAND(mnuEditApplyMultiple, "Paste &Values to Item"),
    ORV_COMMAND(mnuItemAddItem, "&Add Item"),
    ORV_COMMAND(mnuSubmenuAddSubmenu, "Add Submenu Group to &Item"),
    ORV_COMMAND(mnuAddSeparator, "Add Separator"),
    ORV_COMMAND(mnuItemMoveItemUp, "Move Item &Up"),
    ORV_COMMAND(mnuItemMoveItemDown, "Move Item D&own"),
    ORV_COMMAND(mnuItemBar1, ""),
    ORV_COMMAND(mnuItemDeleteItem, "&Delete Item"),
    ORV_COMMAND(mnuSubmenuDeleteSubmenu, "Delete &Entire Submenu Group"),
    ORV_COMMAND(mnuItemPopupPaste, "Paste Item"),
    ORV_COMMAND(mnuItemPopupApplyMultiple, "Paste Values to Item"),
    ORV_COMMAND(mnuItemPopupMoveItemUp, "Move Item Up"),
    ORV_COMMAND(mnuItemPopupMoveItemDown, "Move Item Down"),
    ORV_COMMAND(mnuItemPopupDeleteItem, "Delete Item"),
    ORV_COMMAND(mnuSubmenuPopupApplyMultiple, "Paste Values to Group"),
    ORV_COMMAND(mnuMenuPopupApplyMultiple, "Paste Values to Group"),
};
#undef ORV_COMMAND
} // namespace

EditCommands::EditCommands(QObject* parent) : QObject(parent) {
    for (const Design& d : kDesigns) {
        auto* a = new QAction(QString::fromLatin1(d.caption), this);
        a->setObjectName(QLatin1String(d.name));
        this->*d.command = a;
    }
    mnuItemBar1->setSeparator(true);
}

void ChangeCaption(QAction* command, const QString& caption) {
    // Where the menus draw no icons, the captions stay as designed too.
    if (!command || (MainHost() && !MainHost()->MenusDrawIcons())) return;
    // The old caption must be read before setText replaces it, because CaptionChanged is given
    // both. With no main window host the caption is still changed.
    const QString previous = command->text();
    command->setText(caption);
    // The command's icon follows its caption, as the action now holds it.
    orvMenu::CaptionChanged(previous, command->text());
}
