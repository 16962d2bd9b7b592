/*
 * Holds the two menu trees, each built on first use, and the records of the sample menu.
 * CreateDefaultMenu fills records and hidden tree side by side, so that a node's key also finds
 * its record.
 */
#include "editor/TreeEditor.h"

#include "app/Constants.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"

#include <memory>

RecordColl Constants::StylePreviewColl;

namespace TreeEditor {

MenuTree& tvTreeView() {
    static MenuTree tree;
    return tree;
}

MenuTree& StyleTvTreeView() {
    static MenuTree tree;
    return tree;
}

void CreateDefaultMenu() {
    RecordColl& records = Constants::StylePreviewColl;
    MenuTree& tree = StyleTvTreeView();
    // Emptying both first lets a repeated call use the same keys again.
    records.Clear();
    tree.Clear();
    auto menu = std::make_shared<MenuObj>();
    menu->SetDefaultValues();
    records.Add(menu, QStringLiteral("M0"));
    // A header text "A" and a GroupName "B" give the node text "A {B}". This node has to exist
    // before the items, which are added as its children by key.
    tree.Add(nullptr, TreeRelation::tvwLast, QStringLiteral("M0"),
             menu->HeaderText() + QStringLiteral(" {") + menu->GroupName + u'}', QStringLiteral("mainmenu"));
    for (int i = 1; i <= 3; ++i) {
        const QString key = QStringLiteral("I%1").arg(i);
        const QString text = QStringLiteral("Item%1").arg(i);
        auto item = std::make_shared<ItemObj>();
        item->ItemName1 = item->ItemName2 = item->ItemName3 = text;
        records.Add(item, key);
        tree.Add(QStringLiteral("M0"), TreeRelation::tvwChild, key, text, QStringLiteral("item"));
    }
}

} // namespace TreeEditor
