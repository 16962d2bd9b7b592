// Adding nodes with new records and deleting subtrees with theirs.
//
// Each add worker finds everything it needs (the relative node, the style
// values) before it takes a key or changes the tree, and adds a record and
// its node together, so that a failure leaves tree and ElementColl in step.
#include "editor/TreeEditor.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "grids/MainGrids.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"

namespace {

using namespace APIsConstants;

// The node and its siblings in display order.
QList<MenuTreeNode*> siblingsOf(const MenuTreeNode* node) {
    return node->Parent() ? node->Parent()->ChildNodes() : node->Tree()->Roots();
}

QString selectedStyleOf(const QString& key) {
    return Constants::ElementColl.Item(key)->GetMember(QStringLiteral("SelectedStyle")).toString();
}

} // namespace

namespace TreeEditor {
using namespace Detail;

std::shared_ptr<MenuObj> AddMainMenuNode() {
    CommitPropertyEdits();
    auto menu = std::make_shared<MenuObj>();
    menu->RefObj = prctlMenu;
    menu->SetDefaultValues();
    menu->SelectedStyle = QStringLiteral("Main Group Style");
    if (prctlMenu) menu->PutValuesToPropertyControl();

    const QString key = NewKey(u'M');
    menu->GroupName = GetUniqueGroupName();
    MenuTreeNode* node = AddNodeWithRecord(nullptr, TreeRelation::tvwLast, key, GroupNodeText(*menu),
                                           QStringLiteral("mainmenu"), menu);
    SetWindowColours(node);
    Constants::CurrentNode = key;
    tvTreeView().SetSelectedItem(node);
    node->EnsureVisible();

    HideGrids();
    ShowGridOf(key);
    SetIsDirty();
    return menu;
}

std::shared_ptr<SubmenuObj> AddSubmenuNode(const QString& itemKey) {
    if (!itemKey.startsWith(u'I')) {
        ShowMessageBox(QStringLiteral("A submenu can descend only from an item, not from a menu or another submenu."),
                       vbExclamation, QStringLiteral("Cannot create submenu"));
        return nullptr;
    }
    MenuTreeNode* item = tvTreeView().Item(itemKey);
    if (item->Children() > 0) {
        ShowMessageBox(QStringLiteral("You cannot create a submenu on an item that already has a submenu."),
                       vbExclamation, QStringLiteral("Submenu already exists"));
        return nullptr;
    }

    CommitPropertyEdits();
    auto group = std::make_shared<SubmenuObj>();
    group->RefObj = prctlSubmenu;
    group->SetDefaultValues();
    group->HeaderText(QStringLiteral("Submenu Group"));
    group->SelectedStyle = QStringLiteral("Sub Groups Style");
    MenuTreeNode* current = CurrentNode();
    if (BuildingNewMenu) {
        MenuTreeNode* mainMenu = tvTreeView().First();
        if (!mainMenu) RaiseError(ErrNo::ObjectRequired);
        group->CopyStyleValuesFromMenuObject(*Constants::ElementColl.Item(mainMenu->Key()));
    } else {
        // The style of the first submenu that hangs from an item of the same
        // group, above or below the current item.
        if (current) {
            for (MenuTreeNode* sibling : siblingsOf(current)) {
                MenuTreeNode* child = sibling->Child();
                if (child && child->Key() != current->Key()) {
                    group->SelectedStyle = selectedStyleOf(child->Key());
                    break;
                }
            }
        }
        TakeStyleValues(*group, group->SelectedStyle, QStringLiteral("Sub Groups Style"));
    }

    const QString key = NewKey(u'S');
    group->GroupName = GetUniqueGroupName();
    SetWindowColours(current);
    MenuTreeNode* node =
        AddNodeWithRecord(item, TreeRelation::tvwChild, key, GroupNodeText(*group), QStringLiteral("menu"), group);
    Constants::CurrentNode = key;
    node->EnsureVisible();
    SelectNode(node);
    LastClickedKey = key;
    SetIsDirty();

    if (AddFirstItemToSubmenu) AddItemNode(key);
    return group;
}

std::shared_ptr<ItemObj> AddItemNode(const QString& nodeKey) {
    CommitPropertyEdits();
    MenuTreeNode* relative = tvTreeView().Item(nodeKey);
    auto item = std::make_shared<ItemObj>();
    item->RefObj = prctlItem;
    if (prctlItem) prctlItem->SetVisible(false);
    item->SetDefaultValues();
    item->ItemName1 = item->ItemName2 = item->ItemName3 = QStringLiteral("Item");

    MenuTreeNode* current = CurrentNode();
    const QString currentKey = current ? current->Key() : QString();
    if (currentKey.startsWith(u'M')) {
        item->SelectedStyle = QStringLiteral("Main Items Style");
    } else if (currentKey.startsWith(u'I')) {
        item->SelectedStyle = selectedStyleOf(currentKey);
    } else if (currentKey.startsWith(u'S')) {
        // The item style of another submenu at the same level: the first item
        // of the first group that hangs from another item of the group that
        // holds the current group's item.
        item->SelectedStyle = QStringLiteral("Sub Items Style");
        MenuTreeNode* holder = current->Parent() ? current->Parent()->Parent() : nullptr;
        for (MenuTreeNode* sibling : holder ? holder->ChildNodes() : QList<MenuTreeNode*>()) {
            MenuTreeNode* group = sibling->Child();
            if (!group || group->Key() == currentKey) continue;
            if (MenuTreeNode* first = group->Child()) item->SelectedStyle = selectedStyleOf(first->Key());
            break;
        }
    }
    const bool onMain = currentKey.startsWith(u'M') ||
                        (currentKey.startsWith(u'I') && current->Parent() && current->Parent()->Key().startsWith(u'M'));
    if (!BuildingNewMenu)
        TakeStyleValues(*item, item->SelectedStyle,
                        onMain ? QStringLiteral("Main Items Style") : QStringLiteral("Sub Items Style"));

    const QString key = NewKey(u'I');
    SetWindowColours(current);
    const int relationship = nodeKey.startsWith(u'I') ? TreeRelation::tvwNext : TreeRelation::tvwChild;
    MenuTreeNode* node =
        AddNodeWithRecord(relative, relationship, key, item->ItemName1, QStringLiteral("item"), item);
    Constants::CurrentNode = key;
    node->EnsureVisible();
    SelectNode(node);
    LastClickedKey = key;
    SetIsDirty();
    RefreshEditCommands();
    return item;
}

void DeleteNodeBranch(MenuTreeNode* node) {
    if (!node) RaiseError(ErrNo::ObjectRequired);
    while (MenuTreeNode* child = node->Child()) DeleteNodeBranch(child);
    Constants::ElementColl.Remove(node->Key());
    tvTreeView().Remove(node);
}

} // namespace TreeEditor
