// The tree editor's document side: its trees, the group names, the key and
// record building blocks, and the style previews' sample menu.
#include "editor/TreeEditor.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "grids/RecordGrid.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "styles/StyleCollection.h"

#include <limits>

RecordColl Constants::StylePreviewColl;

namespace TreeEditor {

// ---------------------------------------------------------------- trees
MenuTree& tvTreeView() { return CurrentProject().Tree; }

// The tree is a function-local static: it is made on the first call, and every later call returns
// the same one, apart from the project's tree.
MenuTree& StyleTvTreeView() {
    static MenuTree tree;
    return tree;
}

// Tree and collection are emptied together and refilled under the same keys, so a repeated call
// starts over instead of adding M0 and I1 to I3 twice.
void CreateDefaultMenu() {
    RecordColl& records = Constants::StylePreviewColl;
    MenuTree& tree = StyleTvTreeView();
    records.Clear();
    tree.Clear();
    auto menu = std::make_shared<MenuObj>();
    menu->SetDefaultValues();
    // Placed at the preview page's top-left corner, 8 = relative to the window.
    menu->NewMenuPosition(QStringLiteral("0,8,0,0,0"));
    // The menu's node goes in first, with no relative because the tree was just cleared; the items
    // below are hung from it by its key M0.
    tree.Add(nullptr, TreeRelation::tvwLast, QStringLiteral("M0"), menu->HeaderText(), QString());
    records.Add(menu, QStringLiteral("M0"));
    for (int i = 1; i <= 3; ++i) {
        const QString key = QStringLiteral("I%1").arg(i);
        const QString text = QStringLiteral("Item%1").arg(i);
        auto item = std::make_shared<ItemObj>();
        item->SetDefaultValues();
        item->ItemName1 = item->ItemName2 = item->ItemName3 = text;
        // The second item shows an item style's submenu indicator; it opens no group.
        if (i == 2) item->HasSubmenu = 1;
        tree.Add(QStringLiteral("M0"), TreeRelation::tvwChild, key, text, QString());
        records.Add(item, key);
    }
}

// ---------------------------------------------------------------- helpers
QString GroupNodeText(const GroupRecord& group) {
    return group.HeaderText() + QStringLiteral(" {") + group.GroupName + u'}';
}

// Three texts "A", "A", "A" give "A"; "A", "A", "B" give "A - A - B", so one differing state
// brings out all three.
QString ItemNodeText(const ItemObj& item) {
    if (item.ItemName1 == item.ItemName2 && item.ItemName2 == item.ItemName3) return item.ItemName1;
    return item.ItemName1 + QStringLiteral(" - ") + item.ItemName2 + QStringLiteral(" - ") + item.ItemName3;
}

namespace Detail {

QString NewKey(QChar letter) {
    if (NextKeyNumber == std::numeric_limits<qint32>::max()) RaiseError(ErrNo::Overflow);
    return letter + QString::number(NextKeyNumber++);
}

// Keeps records and tree in step: either both hold the key afterwards or neither does. The
// record's own add stands outside the try, since there is no node or record to take back if it
// throws.
MenuTreeNode* AddNodeWithRecord(MenuTreeNode* relative, int relationship, const QString& key, const QString& text,
                                const QString& image, const RecordPtr& record) {
    Constants::ElementColl.Add(record, key);
    try {
        return tvTreeView().Add(relative, relationship, key, text, image);
    } catch (...) {
        // The exception goes on to the caller once the record is out again; the key's number stays
        // used up.
        Constants::ElementColl.Remove(key);
        throw;
    }
}

AddedItem AddItemRecord(MenuTreeNode* relative, int relationship, const MenuTreeNode* current, bool buildingNewMenu) {
    auto item = NewItemRecord(current, buildingNewMenu);
    item->RefObj = RecordGrid::Item;
    const QString key = NewKey(u'I');
    return {item, AddNodeWithRecord(relative, relationship, key, item->ItemName1, QStringLiteral("item"), item)};
}

AddedGroup AddSubmenuRecord(MenuTreeNode* item, const MenuTreeNode* current, bool buildingNewMenu,
                            const QString& groupName) {
    auto group = NewSubmenuRecord(current, buildingNewMenu);
    group->RefObj = RecordGrid::Submenu;
    const QString key = NewKey(u'S');
    // The name must be set before the node is added, because GroupNodeText reads it from the
    // record.
    group->GroupName = groupName;
    return {group, AddNodeWithRecord(item, TreeRelation::tvwChild, key, GroupNodeText(*group), QStringLiteral("menu"), group)};
}

// The style name is changed in place, so after a fallback the caller's string names the style
// whose values were really copied.
void TakeStyleValues(RecordObj& record, QString& style, const QString& fallback) {
    const RecordColl& styles = StyleEditorFrame::MyStylesColl();
    if (!styles.Contains(style)) style = fallback;
    styles.Item(style)->CopyStyleValuesToObject(record);
}

} // namespace Detail

// ---------------------------------------------------------------- group names
QString GetUniqueGroupName() { return GetUniqueGroupName(tvTreeView(), Constants::ElementColl, GroupNameCounter); }

QString GetUniqueGroupName(const MenuTree& tree, const RecordColl& records, qint32& counter) {
    return GroupNames(tree, records).Unused(counter);
}

GroupNames::GroupNames(const MenuTree& tree, const RecordColl& records) {
    for (MenuTreeNode* node : tree.Nodes()) {
        if (node->Key().startsWith(u'I')) continue;
        const RecordPtr record = records.Item(node->Key());
        if (const auto* group = dynamic_cast<const GroupRecord*>(record.get())) used_.insert(group->GroupName);
    }
}

// With gr1 and gr2 used and the counter at 1, the result is "gr3" and the counter stays at 3, not
// 4.
QString GroupNames::Unused(qint32& counter) const {
    for (;;) {
        const QString name = QStringLiteral("gr") + QString::number(counter);
        if (!used_.contains(name)) return name;
        ++counter;
    }
}

// The counter still points at the name just taken; the next call finds it in the set and moves on
// from there.
QString GroupNames::Take(qint32& counter) {
    const QString name = Unused(counter);
    used_.insert(name);
    return name;
}

bool IsGroupNameUsed(const QString& name) { return IsGroupNameUsed(tvTreeView(), Constants::ElementColl, name); }

// Walks the tree anew on each call and stops at the first match, with the same choice of nodes as
// the GroupNames constructor; the two must agree on what counts as a group.
bool IsGroupNameUsed(const MenuTree& tree, const RecordColl& records, const QString& name) {
    for (MenuTreeNode* node : tree.Nodes()) {
        if (node->Key().startsWith(u'I')) continue;
        const RecordPtr record = records.Item(node->Key());
        if (const auto* group = dynamic_cast<const GroupRecord*>(record.get()); group && group->GroupName == name)
            return true;
    }
    return false;
}

} // namespace TreeEditor
