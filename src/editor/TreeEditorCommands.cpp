// The captions, tool tips, pictures, enabled and visible states of the
// editing commands for the kind of the current node, the structure
// clipboard and the picked values.
#include "editor/MenuEditor.h"
#include "editor/PickedValues.h"

#include "base/Constants.h"
#include "toolkit/frmResource.h"
#include "editor/EditCommands.h"
#include "toolkit/orvButton.h"

#include <QAction>

namespace {

// A command that is null is skipped, so the callers below need no tests.
void enable(QAction* command, bool on) {
    if (command) command->setEnabled(on);
}

void show(QAction* command, bool on) {
    if (command) command->setVisible(on);
}

// Sets what is given of a toolbar button: its enabled state, its tool tip, its pictures.
struct Button {
    // Not owned, and may be null: each call then does nothing but still returns the object, so a
    // chain of calls runs through.
    orvButton* b;
    const Button& enable(bool on) const {
        if (b) b->setEnable(on);
        return *this;
    }
    const Button& tip(const QString& text) const {
        if (b) b->setToolTip(text);
        return *this;
    }
    const Button& pictures(const frmResource::PictureArray& p) const {
        if (b) b->SetIconPictures(p[0], p[1]);
        return *this;
    }
};

} // namespace

// The editing commands live in the main window's menus and toolbar.
void MenuEditor::UpdateEditCommands(const QString& kind) {
    using namespace TreeEditor;
    // Without a set of commands only the undo and redo menus at the end are updated.
    if (EditCommands* c = Commands) {
        // Of the positions used below, 3 is Cut, 4 Copy, 5 Paste, 6 Paste Values, 9 Delete, and 10
        // and 11 the moves up and down. The index is not checked.
        auto button = [c](int i) { return Button{c->ButtonBar[size_t(i)]}; };
        const bool isItem = kind == QLatin1String("item");
        const bool isGroup = kind == QLatin1String("submenu");
        const bool isMenu = kind == QLatin1String("menu");

        // ---- Paste: follows the structure clipboard
        enable(c->mnuEditPaste, false);
        // Paste starts out disabled in all three places and is enabled again at one point only, so
        // every case not named there leaves it off.
        button(5).enable(false);
        enable(c->mnuItemPopupPaste, false);
        // The wording for an empty clipboard; a copied structure replaces it below.
        if (isItem) {
            ChangeCaption(c->mnuEditPaste, QStringLiteral("&Paste Item"));
            button(5).tip(QStringLiteral("Paste Item")).pictures(frmResource::pasteItem());
        }
        if (MenuTreeNode* copied = tvCopyTree().First()) {
            // The first copied node's key tells the kind: "I5" is an item, and a key with any
            // other first letter counts as a group.
            const bool groupCopied = !copied->Key().startsWith(u'I');
            const QString caption = groupCopied ? QStringLiteral("&Paste Submenu to Item") : QStringLiteral("&Paste Item");
            ChangeCaption(c->mnuEditPaste, caption);
            ChangeCaption(c->mnuItemPopupPaste, caption);
            button(5)
                .tip(groupCopied ? QStringLiteral("Paste Submenu to Item") : QStringLiteral("Paste Item"))
                .pictures(groupCopied ? frmResource::pasteGroup() : frmResource::pasteItem());
            // A group goes only on an item that has no submenu yet.
            const MenuTreeNode* selected = tvTreeView().SelectedItem();
            // A copied item can go on any item. A copied group needs a selected node without
            // children: with Children() at 2 Paste stays off.
            if (isItem && (!groupCopied || (selected && selected->Children() == 0))) {
                enable(c->mnuEditPaste, true);
                button(5).enable(true);
                enable(c->mnuItemPopupPaste, true);
            }
        }

        // Any other kind leaves the commands below as they are; only Paste has been switched off
        // by then.
        if (isItem || isGroup || isMenu) {
            const MenuTreeNode* node = CurrentNode();
            const MenuTreeNode* parent = node ? node->Parent() : nullptr;
            // Without a current node, first, last and hasChild are all true, which turns off both
            // moves and Add Submenu. An only child is first and last at once, so it cannot move
            // either.
            const bool first = !node || node->FirstSibling()->Key() == node->Key();
            const bool last = !node || node->LastSibling()->Key() == node->Key();
            const bool hasChild = !node || node->Children() > 0;
            // The main menu keeps at least one item.
            const bool onlyMainItem = parent && parent->Key().startsWith(u'M') && parent->Children() == 1;
            // Both the kind and its flag must agree: picked item values (kind 1) never enable
            // Paste Values on a group or the main menu, which need kind 2.
            const bool valuesPicked = isItem ? PickedValues::CopiedElementKind == 1 && PickedValues::ItemCopied
                                             : PickedValues::CopiedElementKind == 2 && PickedValues::GroupCopied;

            // Has to follow the clipboard part, whose caption it replaces. Paste itself stays
            // disabled here, since only an item enables it.
            if (!isItem) {
                ChangeCaption(c->mnuEditPaste, QStringLiteral("&Paste Group"));
                button(5).tip(QStringLiteral("Paste Group"));
            }
            // Cut and Copy
            enable(c->mnuEditCut, !isMenu);
            ChangeCaption(c->mnuEditCut, isItem ? QStringLiteral("Cu&t Item") : QStringLiteral("Cu&t Group"));
            button(3)
                .enable(!isMenu)
                .tip(isItem ? QStringLiteral("Cut Item") : QStringLiteral("Cut Group"))
                .pictures(isItem ? frmResource::cutItem() : frmResource::cutGroup());
            // For the main menu only the wording of Copy changes; its enabled state is left alone.
            if (!isMenu) enable(c->mnuEditCopy, true);
            ChangeCaption(c->mnuEditCopy, isItem ? QStringLiteral("&Copy Item") : QStringLiteral("&Copy Group"));
            button(4)
                .tip(isItem ? QStringLiteral("Copy Item") : QStringLiteral("Copy Group"))
                .pictures(isItem ? frmResource::copyItem() : frmResource::copyGroup());
            // Paste Values
            ChangeCaption(c->mnuEditApplyMultiple,
                          isItem ? QStringLiteral("Paste &Values to Item") : QStringLiteral("Paste &Values to Group"));
            enable(c->mnuEditApplyMultiple, valuesPicked);
            button(6)
                .tip(isItem ? QStringLiteral("Paste Values to Item") : QStringLiteral("Paste Values to Group"))
                .enable(valuesPicked);
            // Only the popup of the node's own kind is updated; the entries in the other two keep
            // their state.
            enable(isItem ? c->mnuItemPopupApplyMultiple
                          : isGroup ? c->mnuSubmenuPopupApplyMultiple : c->mnuMenuPopupApplyMultiple,
                   valuesPicked);
            // Delete
            enable(c->mnuItemDeleteItem, isItem && !onlyMainItem);
            show(c->mnuItemDeleteItem, isItem);
            if (isItem) enable(c->mnuItemPopupDeleteItem, !onlyMainItem);
            // One button serves all kinds: an item follows the rule above, a group can always be
            // deleted, the main menu never.
            button(9)
                .enable(isItem ? !onlyMainItem : isGroup)
                .tip(isItem ? QStringLiteral("Delete Item")
                            : isGroup ? QStringLiteral("Delete Group") : QStringLiteral("Delete Item/Submenu"))
                .pictures(isItem ? frmResource::delItem() : frmResource::delGroup());
            // Moves
            enable(c->mnuItemMoveItemUp, isItem && !first);
            enable(c->mnuItemMoveItemDown, isItem && !last);
            button(10).enable(isItem && !first);
            button(11).enable(isItem && !last);
            // The item popup's entries are touched only for an item; for other kinds they keep
            // their last state.
            if (isItem) {
                enable(c->mnuItemPopupMoveItemUp, !first);
                enable(c->mnuItemPopupMoveItemDown, !last);
            }
            // Submenu, Add Item and Add Separator
            enable(c->mnuSubmenuAddSubmenu, isItem && !hasChild);
            // An item takes one submenu at most, so this is off as soon as the node has children.
            button(8).enable(isItem && !hasChild);
            enable(c->mnuSubmenuDeleteSubmenu, isGroup);
            show(c->mnuSubmenuDeleteSubmenu, isGroup);
            enable(c->mnuItemAddItem, isItem);
            enable(c->mnuAddSeparator, isItem);
            button(7).enable(isItem);
            // Both Delete entries are hidden for the main menu, and this bar goes with them.
            show(c->mnuItemBar1, !isMenu);
        }
    }
    // Runs for every kind, and also when there are no commands.
    UpdateUndoRedoMenus();
}
