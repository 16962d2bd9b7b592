// The Edit, Item and Submenu commands of the main window and the popup
// commands of the menu tree: each checks the selected node, records one undo
// level and lets the tree editor change the tree, the records and the grids.
// Also the node click, the command states of the current node, the Group
// Actions submenus of the item popup and the removal of emptied groups.
#include "base/APIsConstants.h"
#include "editor/PickedValues.h"
#include "base/Constants.h"
#include "app/frmMain.h"
#include "grids/group/orvMenuGrid.h"
#include "editor/EditCommands.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

using namespace APIsConstants;
namespace Kind = UndoFeature::Kind;

namespace {

// This is the node model that the commands read and change. The form's own tvTreeView is the
// widget, used in these commands only for keyboard focus.
MenuTree& menuTree() { return TreeEditor::tvTreeView(); }

// Removes a node with its subtree and records.  When the selection lies in
// the subtree, the node's next sibling, else its previous one, else its
// parent is selected first, as the tree view does.
void deleteWithSelection(MenuTreeNode* node) {
    // Walks up from the selected node. If it meets the node to be removed, the selection lies in
    // the doomed subtree and has to move out before the branch goes. If the walk ends without a
    // match, the selection stays where it is.
    for (MenuTreeNode* up = menuTree().SelectedItem(); up; up = up->Parent()) {
        if (up != node) continue;
        MenuTreeNode* next = node->Next() ? node->Next() : node->Previous() ? node->Previous() : node->Parent();
        menuTree().SetSelectedItem(next);
        break;
    }
    TreeEditor::DeleteNodeBranch(node);
}

// The main menu's only item cannot go.
bool isLastMainItem(const MenuTreeNode* node) {
    // Only direct children of the main menu count. The only item of a submenu group gives false
    // here, because it may go and take its group with it.
    const MenuTreeNode* parent = node->Parent();
    return parent && parent->Key().startsWith(u'M') && parent->Children() == 1;
}

void lastItemMessage(const QString& verb) {
    ShowMessageBox(QStringLiteral("At least one item should exist, in order your Menu to function properly.\r\n"
                                  "This is your last item, so you cannot %1 it.")
                       .arg(verb),
                   vbCritical, QStringLiteral("Last Item on Menu Structure"));
}

// The undo level of an item about to be cut or deleted.  The only item of a
// group takes its group with it (the emptied group is removed): the level
// keeps the group's subtree, to come back as the child of its item.
void recordRemoval(quint8 kind, const QString& caption, MenuTreeNode* item) {
    MenuTreeNode* parent = item->Parent();
    // Must be worked out while the item is still in the tree, since it reads the parent and its
    // child count. With group S5 holding only I6, the level is opened on S5; with I6 and I7 in the
    // group, removing I6 opens it on I6 alone.
    const bool groupGoes = parent && parent->Key().startsWith(u'S') && parent->Children() == 1;
    UndoFeature::OpenTreeStep(kind, caption, groupGoes ? parent : item);
}

// A level that records nothing (a move at the edge, a refused paste): Undo
// and Redo show its caption and change nothing.
void recordNothing(const QString& caption) {
    UndoFeature::PushUndoStep(false);
    UndoFeature::SetUndoCaption(caption);
}

QString kindOf(const QString& key) {
    if (key.startsWith(u'S')) return QStringLiteral("submenu");
    if (key.startsWith(u'I')) return QStringLiteral("item");
    if (key.startsWith(u'M')) return QStringLiteral("menu");
    return QString();
}

} // namespace

// Cut, Copy and Paste act on the tree only when it has the focus or a
// toolbar button sent the command; Paste also from the menu structure frame.
static bool treeCommandAllowed(QWidget* window, QObject* sender, bool paste) {
    // The sender is tested before the focus, so a toolbar button works wherever the focus is. A
    // menu action is no orvButton and has to pass the focus tests below, which is why the popup
    // handlers put the focus in the tree first.
    if (qobject_cast<orvButton*>(sender)) return true;
    const QWidget* focus = window->focusWidget();
    if (!focus) return false;
    if (qobject_cast<const QTreeWidget*>(focus)) return true;
    return paste && focus->objectName() == QLatin1String("MenuStructureFrame");
}

// ---------------------------------------------------------------- Undo, Redo
void frmMain::mnuUndo_Click() { UndoFeature::mnuUndo_Click(); }
void frmMain::mnuRedo_Click() { UndoFeature::mnuRedo_Click(); }

// ---------------------------------------------------------------- Cut, Copy, Paste
void frmMain::mnuEditCut_Click() {
    if (!treeCommandAllowed(this, sender(), false)) return;
    MenuTreeNode* node = menuTree().SelectedItem();
    if (!node) return;
    if (node->Key().startsWith(u'M')) {
        ShowMessageBox(QStringLiteral("You cannot cut the entire menu."), vbExclamation, QStringLiteral("Cannot cut"));
        tvTreeView->setFocus();
        return;
    }
    // Comes before the undo level and the copy are taken, so that both are made from the tree as
    // it stands after the commit.
    CommitPropertyEdits();
    if (isLastMainItem(node)) {
        lastItemMessage(QStringLiteral("cut"));
        return;
    }
    // The level and the copy both need the live node, so they come before the deletion. After
    // deleteWithSelection the node pointer must not be used again, and the code below asks the
    // tree for its selection instead.
    recordRemoval(Kind::Cut, QStringLiteral("Undo Cut"), node);
    TreeEditor::Detail::SetWindowColours(TreeEditor::CurrentNode());
    TreeEditor::CopyNodeBranch(node);
    if (!node->Key().startsWith(u'I')) GroupRemoved = true;
    deleteWithSelection(node);
    // Cutting the only item of a group leaves an S node without children. It is swept away here,
    // before the final selection is read, because the sweep can move the selection once more.
    RemoveEmptyGroups();
    TreeEditor::SelectNode(menuTree().SelectedItem());
    SetIsDirty();
    TreeEditor::SynchronizePropertyControlWithTree();

    // The copy tree holds the branch copied above, so its first node is the root of what was cut
    // and decides the wording of the popup's Paste entry.
    const bool itemCopied = TreeEditor::tvCopyTree().First()->Key().startsWith(u'I');
    mnuEditPaste->setEnabled(true);
    ButtonBar[5]->setEnable(true);
    EditCommandSet->mnuItemPopupPaste->setEnabled(true);
    ChangeCaption(EditCommandSet->mnuItemPopupPaste,
                  itemCopied ? QStringLiteral("Paste Item") : QStringLiteral("Paste Submenu to Item"));
    // The selection has moved on to a neighbour or the parent, so the command states follow the
    // kind of that node and not of the one cut. The main menu is left out.
    const QString kind = kindOf(Constants::CurrentNode);
    if (kind != QLatin1String("menu")) TreeEditor::UpdateEditCommands(kind);
    tvTreeView->setFocus();
}

void frmMain::mnuEditCopy_Click() {
    // On any tab but the first, Copy only picks property values and leaves the copied branch
    // alone. On the first tab it does both: the branch is copied for Paste and the values are
    // picked for the Apply commands. For the main menu node only the values are picked.
    if (TabStrip1->SelectedTab() != 1) {
        PickAllPropertyValues();
        return;
    }
    if (!treeCommandAllowed(this, sender(), false)) return;
    CommitPropertyEdits();
    MenuTreeNode* node = TreeEditor::CurrentNode();
    if (node && !node->Key().startsWith(u'M')) {
        TreeEditor::CopyNodeBranch(node);
        mnuEditPaste->setEnabled(true);
        ButtonBar[5]->setEnable(true);
        EditCommandSet->mnuItemPopupPaste->setEnabled(true);
    }
    PickAllPropertyValues();
    tvTreeView->setFocus();
}

void frmMain::mnuEditPaste_Click() {
    if (treeCommandAllowed(this, sender(), true)) {
        MenuTreeNode* target = TreeEditor::CurrentNode();
        const MenuTreeNode* copied = TreeEditor::tvCopyTree().First();
        if (target && copied) {
            // The key is kept as a string before the paste, and goes into the undo level as the
            // node the paste started from.
            const QString currentKey = target->Key();
            // Foretells the key of the pasted root: the letter of the copied root and the next
            // free number. With I12 copied and NextKeyNumber at 40, that is I40. It must be built
            // before the paste uses up numbers, and it holds only as long as PasteNodeBranch gives
            // the root the first new number. Finding this key afterwards is the test of whether
            // the paste took place.
            const QString foreseen = copied->Key().left(1) + QString::number(TreeEditor::NextKeyNumber);
            TreeEditor::PasteNodeBranch(target);
            TreeEditor::SelectNode(menuTree().SelectedItem());
            // A refused paste made no node: its level records nothing.
            if (MenuTreeNode* pasted = menuTree().Find(foreseen))
                UndoFeature::OpenTreeStep(Kind::Pasted, QStringLiteral("Undo Paste"), pasted, currentKey);
            else
                recordNothing(QStringLiteral("Undo Paste"));
        }
    }
    SetIsDirty();
}

// ---------------------------------------------------------------- picking and pasting values
void frmMain::mnuEditPick_Click() { PickAllPropertyValues(); }
void frmMain::mnuEditApplyMultiple_Click() { PasteValuesToMany(); }
void frmMain::mnuStylePickStyle_Click() { PickAllPropertyValues(); }
void frmMain::mnuStyleApplySpecial_Click() { PasteValuesToMany(); }

// ---------------------------------------------------------------- adding
void frmMain::mnuItemAddItem_Click() {
    const MenuTreeNode* current = TreeEditor::CurrentNode();
    if (!current) return;
    const QString currentKey = current->Key();
    TreeEditor::AddItemNode(currentKey);
    // The new item is found through the selection, so this relies on AddItemNode leaving it
    // selected. An addition is recorded after the change, because the node to record does not
    // exist before it.
    if (MenuTreeNode* added = menuTree().SelectedItem())
        UndoFeature::OpenTreeStep(Kind::ItemAdded, QStringLiteral("Undo Add Item"), added, currentKey);
    SetIsDirty();
}

void frmMain::mnuSubmenuAddSubmenu_Click() {
    const MenuTreeNode* current = TreeEditor::CurrentNode();
    if (!current) return;
    // A refused submenu (not an item, or one with a submenu) records nothing.
    if (!TreeEditor::AddSubmenuNode(current->Key())) return;
    MenuTreeNode* selected = menuTree().SelectedItem();
    // The selection may be the new group or an item inside it, and both lead to the group. If S5
    // is selected it is taken itself; if I6 below S5 is selected, its parent S5 is taken.
    MenuTreeNode* group = selected && selected->Key().startsWith(u'S') ? selected : selected ? selected->Parent() : nullptr;
    if (group)
        UndoFeature::OpenTreeStep(Kind::GroupAdded, QStringLiteral("Undo Add Submenu Group to Item"), group);
    SetIsDirty();
}

// ---------------------------------------------------------------- moving
namespace {
// Moves the selected item one place among its siblings by copying its branch aside, removing it
// and restoring it beside the neighbour. The undo level is opened first, while the item is still
// in its old place.
void moveItem(frmMain* w, bool up) {
    const QString caption = up ? QStringLiteral("Undo Move Item Up") : QStringLiteral("Undo Move Item Down");
    MenuTreeNode* node = menuTree().SelectedItem();
    const bool isItem = node && node->Key().startsWith(u'I');
    // Null when the node is not an item or has no neighbour on that side. This one pointer decides
    // both which undo level is recorded and whether anything moves, so the two cannot disagree.
    MenuTreeNode* relative = isItem ? (up ? node->Previous() : node->Next()) : nullptr;
    // A move at the edge moves nothing: its level records nothing.
    if (relative)
        UndoFeature::OpenTreeStep(up ? Kind::ItemMovedUp : Kind::ItemMovedDown, caption, node);
    else
        recordNothing(caption);

    // Set to 0 while the branch is out of the tree and put back at the end. An early return added
    // in between would leave it at 0.
    const quint8 autoRefresh = Constants::AutoRefresh;
    Constants::AutoRefresh = 0;
    if (node) Constants::CurrentNode = node->Key();
    if (relative) {
        TreeEditor::Detail::SetWindowColours(node);
        // The branch must be copied before Remove, after which node is no longer valid and only
        // moved may be used. For the items A, B, C, moving C up takes B as the relative and
        // restores C before it, giving A, C, B.
        TreeEditor::CopyBranchToMoveTree(node);
        menuTree().Remove(node);
        MenuTreeNode* moved = TreeEditor::RestoreBranchFromMoveTree(
            relative, nullptr, up ? TreeRelation::tvwPrevious : TreeRelation::tvwNext);
        TreeEditor::Detail::SetWindowColours(moved);
        Constants::CurrentNode = moved->Key();
        TreeEditor::SelectNode(moved);
    }
    if (isItem) {
        // Read again after the move, since the item's neighbours have changed. With the items A
        // and B, moving B up makes it the first: Up is disabled and Down enabled, for the menu
        // entries and their toolbar buttons alike.
        const MenuTreeNode* now = menuTree().SelectedItem();
        const bool first = now && !now->Previous();
        const bool last = now && !now->Next();
        w->mnuItemMoveItemUp->setEnabled(!first);
        w->ButtonBar[10]->setEnable(!first);
        w->mnuItemMoveItemDown->setEnabled(!last);
        w->ButtonBar[11]->setEnable(!last);
    }
    Constants::AutoRefresh = autoRefresh;
    w->SetIsDirty();
}
} // namespace

void frmMain::mnuItemMoveItemUp_Click() { moveItem(this, true); }
void frmMain::mnuItemMoveItemDown_Click() { moveItem(this, false); }

// ---------------------------------------------------------------- deleting
void frmMain::mnuItemDeleteItem_Click() {
    MenuTreeNode* node = menuTree().SelectedItem();
    if (node && node->Key().startsWith(u'I')) {
        // Refused before the question is asked, so the user never confirms a deletion that cannot
        // be done.
        if (isLastMainItem(node)) {
            lastItemMessage(QStringLiteral("delete"));
            return;
        }
        const QString question =
            node->Children() == 0
                ? QStringLiteral("Are you sure you want to delete the selected item(s)?")
                : QStringLiteral("This command will delete the selected item(s) and the entire menu structure\r"
                                 "deriving from the item. Proceed?");
        // The second button, No, is the default, so pressing Enter at once deletes nothing.
        if (ShowMessageBox(question, vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Delete Item")) == vbYes) {
            recordRemoval(Kind::ItemDeleted, QStringLiteral("Undo Delete Item"), node);
            CommitPropertyEdits();
            // An item with children carries a submenu group that goes with it. The count has to be
            // read before the deletion. The other case, a group emptied by losing its only item,
            // is flagged in RemoveEmptyGroups.
            if (node->Children() > 0) GroupRemoved = true;
            deleteWithSelection(node);
            RemoveEmptyGroups();
            TreeEditor::SynchronizePropertyControlWithTree();
            SetIsDirty();
            TreeEditor::SelectNode(menuTree().SelectedItem());
            tvTreeView->setFocus();
        }
        TreeEditor::LastClickedKey = Constants::CurrentNode;
    }
    SizeScrollBars();
    TreeEditor::RefreshEditCommands();
}

void frmMain::mnuSubmenuDeleteSubmenu_Click() {
    MenuTreeNode* node = menuTree().SelectedItem();
    if (node && node->Key().startsWith(u'S')) {
        const QString question =
            node->Children() == 0
                ? QStringLiteral("Are you sure you want to delete the selected submenu?")
                : QStringLiteral("This command will delete the selected submenu and the entire menu structure\r"
                                 "deriving from the submenu. Proceed?");
        if (ShowMessageBox(question, vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Delete Submenu")) ==
            vbYes) {
            // The group itself is recorded, without recordRemoval. Its parent is an item, which
            // may stand without children, so no further group is emptied and no sweep follows.
            UndoFeature::OpenTreeStep(Kind::GroupDeleted, QStringLiteral("Undo Delete Entire Submenu Group"), node);
            CommitPropertyEdits();
            GroupRemoved = true;
            deleteWithSelection(node);
            TreeEditor::SynchronizePropertyControlWithTree();
            TreeEditor::SelectNode(menuTree().SelectedItem());
            TreeEditor::LastClickedKey = Constants::CurrentNode;
            SetIsDirty();
        }
    }
    SizeScrollBars();
}

// ---------------------------------------------------------------- popups
void frmMain::mnuMenuPopupPickStyle_Click() { mnuEditPick_Click(); }
void frmMain::mnuMenuPopupApplyMultiple_Click() { mnuEditApplyMultiple_Click(); }
// Positioning the main menu belongs to the main menu grid's Positioning row.
void frmMain::mnuMenuPopupPositionMenu_Click() { prctlMenu->CheckPosition(); }
void frmMain::mnuSubmenuPopupCut_Click() { mnuEditCut_Click(); }
void frmMain::mnuSubmenuPopupCopy_Click() { mnuEditCopy_Click(); }
void frmMain::mnuSubmenuPopupApplyMultiple_Click() { mnuEditApplyMultiple_Click(); }
void frmMain::mnuSubmenuPopupAddItem_Click() { mnuItemAddItem_Click(); }
void frmMain::mnuSubmenuPopupDeleteSubmenu_Click() { mnuSubmenuDeleteSubmenu_Click(); }

// The Group Actions commands are called from an item but are meant for the group around it. Each
// moves the selection to the parent and then runs the ordinary command, so the group stays
// selected afterwards.
void frmMain::mnuMenuActionsPick_Click() {
    SelectParentGroup();
    mnuEditPick_Click();
}
void frmMain::mnuMenuActionsApplyMultiple_Click() {
    SelectParentGroup();
    mnuEditApplyMultiple_Click();
}
void frmMain::mnuMenuActionsPositionMenu_Click() {
    SelectParentGroup();
    mnuMenuPopupPositionMenu_Click();
}
// SelectParentGroup also puts the focus in the tree, which Cut and Copy need in order to be
// allowed from a menu action.
void frmMain::mnuSubActionsCut_Click() {
    SelectParentGroup();
    mnuSubmenuPopupCut_Click();
}
void frmMain::mnuSubActionsCopy_Click() {
    SelectParentGroup();
    mnuSubmenuPopupCopy_Click();
}
void frmMain::mnuSubActionsApplyMultiple_Click() {
    SelectParentGroup();
    mnuEditApplyMultiple_Click();
}
void frmMain::mnuSubActionsDelete_Click() {
    SelectParentGroup();
    mnuSubmenuPopupDeleteSubmenu_Click();
}

void frmMain::mnuItemPopupAddItem_Click() { mnuItemAddItem_Click(); }
void frmMain::mnuItemPopupAddSubmenu_Click() { mnuSubmenuAddSubmenu_Click(); }
// Without the focus in the tree, treeCommandAllowed would refuse the command, as its sender is a
// menu action. Copy and Paste below do the same.
void frmMain::mnuItemPopupCut_Click() {
    tvTreeView->setFocus();
    mnuEditCut_Click();
}
void frmMain::mnuItemPopupCopy_Click() {
    tvTreeView->setFocus();
    mnuEditCopy_Click();
}
void frmMain::mnuItemPopupPaste_Click() {
    tvTreeView->setFocus();
    mnuEditPaste_Click();
}
void frmMain::mnuItemPopupApplyMultiple_Click() { mnuEditApplyMultiple_Click(); }
void frmMain::mnuItemPopupMoveItemUp_Click() { mnuItemMoveItemUp_Click(); }
void frmMain::mnuItemPopupMoveItemDown_Click() { mnuItemMoveItemDown_Click(); }
void frmMain::mnuItemPopupDeleteItem_Click() { mnuItemDeleteItem_Click(); }

// ---------------------------------------------------------------- node selection and command states
void frmMain::UpdateEditCommandsForCurrentNode() { TreeEditor::RefreshEditCommands(); }

void frmMain::setSubmenuActions() {
    const MenuTreeNode* current = TreeEditor::CurrentNode();
    // Exactly one of the two Group Actions submenus is shown: the submenu one for an item inside
    // an S group, the main menu one otherwise, also when there is no current node.
    const bool inGroup = current && current->Parent() && current->Parent()->Key().startsWith(u'S');
    mnuSubmenuActions->menuAction()->setVisible(inGroup);
    mnuMenuActions->menuAction()->setVisible(!inGroup);
    mnuSubActionsSep0->setVisible(true);
    // With nothing copied yet, the caption stays as it is.
    if (const MenuTreeNode* copied = TreeEditor::tvCopyTree().First())
        ChangeCaption(EditCommandSet->mnuItemPopupPaste, copied->Key().startsWith(u'I')
                                                             ? QStringLiteral("&Paste Item")
                                                             : QStringLiteral("&Paste Submenu to Item"));
    // Both conditions must hold before values can be applied to a group. Both entries are set,
    // though only one of their submenus is visible.
    const bool groupValues = PickedValues::CopiedElementKind == 2 && PickedValues::GroupCopied;
    mnuMenuActionsApplyMultiple->setEnabled(groupValues);
    mnuSubActionsApplyMultiple->setEnabled(groupValues);
}

void frmMain::HideGroupActionMenus() {
    mnuSubmenuActions->menuAction()->setVisible(false);
    mnuMenuActions->menuAction()->setVisible(false);
    mnuSubActionsSep0->setVisible(false);
}

void frmMain::SelectParentGroup() {
    MenuTreeNode* current = TreeEditor::CurrentNode();
    // The main menu has no parent, so the selection stays on it and the calling command then acts
    // on the main menu itself.
    if (!current || !current->Parent()) return;
    MenuTreeNode* parent = current->Parent();
    // Done for the old node before CurrentNode is changed to the parent's key.
    TreeEditor::Detail::SetWindowColours(current);
    Constants::CurrentNode = parent->Key();
    TreeEditor::SelectNode(parent);
    parent->EnsureVisible();
    tvTreeView->setFocus();
}

// Removes one childless group in each pass and then reads the node list afresh, because the
// pointers in the old list may be stale after a deletion. Every pass takes a node away, so the
// loop ends.
void frmMain::RemoveEmptyGroups() {
    for (;;) {
        MenuTreeNode* empty = nullptr;
        const QList<MenuTreeNode*> nodes = menuTree().Nodes();
        // Starts at 1 to pass over the first node, the main menu, which is dealt with after the
        // loop.
        for (int i = 1; i < nodes.size() && !empty; ++i)
            if (nodes[i]->Key().startsWith(u'S') && nodes[i]->Children() == 0) empty = nodes[i];
        if (!empty) break;
        GroupRemoved = true;
        // Selecting the group first makes deleteWithSelection move the selection to a sibling or
        // the parent. The selection left by the calling command is not kept when a group is
        // removed.
        TreeEditor::SelectNode(empty);
        deleteWithSelection(empty);
        TreeEditor::SelectNode(menuTree().SelectedItem());
    }
    // The main menu never stays empty.
    MenuTreeNode* first = menuTree().First();
    // Cut and Delete Item refuse the main menu's last item beforehand, so they do not empty it.
    // Should it be empty all the same, the root is selected and the ordinary add command runs,
    // which opens an undo level of its own.
    if (first && first->Children() == 0) {
        TreeEditor::SelectNode(first);
        mnuItemAddItem_Click();
    }
}
