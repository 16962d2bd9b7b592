// The records new nodes get, and deleting subtrees with their records.
//
// A new record finds everything it needs (the style of its neighbours, the
// style values) before its node takes a key or changes the tree, so that a
// failure leaves tree and ElementColl in step.
#include "editor/TreeEditor.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"

namespace {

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

std::shared_ptr<MenuObj> NewMainMenuRecord() {
    auto menu = std::make_shared<MenuObj>();
    menu->SetDefaultValues();
    menu->SelectedStyle = QStringLiteral("Main Group Style");
    return menu;
}

std::shared_ptr<SubmenuObj> NewSubmenuRecord(const MenuTreeNode* current, bool buildingNewMenu) {
    auto group = std::make_shared<SubmenuObj>();
    group->SetDefaultValues();
    group->HeaderText(QStringLiteral("Submenu Group"));
    group->SelectedStyle = QStringLiteral("Sub Groups Style");
    if (buildingNewMenu) {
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
    return group;
}

std::shared_ptr<ItemObj> NewItemRecord(const MenuTreeNode* current, bool buildingNewMenu) {
    auto item = std::make_shared<ItemObj>();
    item->SetDefaultValues();
    item->ItemName1 = item->ItemName2 = item->ItemName3 = QStringLiteral("Item");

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
    if (!buildingNewMenu)
        TakeStyleValues(*item, item->SelectedStyle,
                        onMain ? QStringLiteral("Main Items Style") : QStringLiteral("Sub Items Style"));
    return item;
}

void DeleteNodeBranch(MenuTreeNode* node) {
    if (!node) RaiseError(ErrNo::ObjectRequired);
    while (MenuTreeNode* child = node->Child()) DeleteNodeBranch(child);
    Constants::ElementColl.Remove(node->Key());
    tvTreeView().Remove(node);
}

} // namespace TreeEditor
