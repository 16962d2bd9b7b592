// The tree editor's document side with no window library loaded: new nodes
// with their records, a subtree copied with its records and pasted under new
// keys, and a subtree deleted with its records.  Each operation reports what
// it made and leaves the current node alone; nothing is selected or shown.
#include "TestSupport.h"

#include "base/Constants.h"
#include "editor/TreeEditor.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "project/Project.h"

#include <gtest/gtest.h>

namespace {

namespace E = TreeEditor;

// A new node of that letter with its record, as the add workers make it.
MenuTreeNode* add(MenuTreeNode* relative, int relationship, QChar letter, const RecordPtr& record,
                  const QString& text) {
    return E::Detail::AddNodeWithRecord(relative, relationship, E::Detail::NewKey(letter), text, QString(), record);
}

MenuTreeNode* addGroup(MenuTreeNode* item, const std::shared_ptr<GroupRecord>& group) {
    const QString key = E::Detail::NewKey(u'S');
    group->GroupName = E::GetUniqueGroupName();
    return E::Detail::AddNodeWithRecord(item, TreeRelation::tvwChild, key, E::GroupNodeText(*group), QString(), group);
}

QStringList keysOf(const MenuTree& tree) {
    QStringList keys;
    for (const MenuTreeNode* node : tree.Nodes()) keys << node->Key();
    return keys;
}

} // namespace

TEST(TreeDocument, SubtreesAreCopiedPastedAndDeletedWithTheirRecordsAndNothingIsSelected) {
    Project& open = CurrentProject();
    open.Tree.Clear();
    open.Records.Clear();
    open.NextKeyNumber = 0;
    open.GroupNameCounter = 0;

    // M0 { I1 { S2 { I3 } } }, built as a new menu is (no style values taken).
    auto menu = E::NewMainMenuRecord();
    const QString menuKey = E::Detail::NewKey(u'M');
    menu->GroupName = E::GetUniqueGroupName();
    MenuTreeNode* main =
        E::Detail::AddNodeWithRecord(nullptr, TreeRelation::tvwLast, menuKey, E::GroupNodeText(*menu), QString(), menu);
    MenuTreeNode* item = add(main, TreeRelation::tvwChild, u'I', E::NewItemRecord(main, true), QStringLiteral("Item"));
    MenuTreeNode* group = addGroup(item, E::NewSubmenuRecord(item, true));
    add(group, TreeRelation::tvwChild, u'I', E::NewItemRecord(group, true), QStringLiteral("Item"));
    ASSERT_EQ(keysOf(open.Tree), (QStringList{"M0", "I1", "S2", "I3"}));
    EXPECT_EQ(menu->SelectedStyle, QStringLiteral("Main Group Style"));
    EXPECT_EQ(group->Text(), QStringLiteral("Submenu Group {gr1}"));

    // Copy I1's subtree with clones of its records; paste it right after I1.
    MenuTree copy;
    RecordColl copied;
    E::CopyBranch(item, nullptr, copy, &copied);
    EXPECT_EQ(keysOf(copy), (QStringList{"I1", "S2", "I3"}));
    EXPECT_EQ(copied.Count(), 3);
    E::PasteBranch(item, TreeRelation::tvwNext, copy.First(), copied);
    EXPECT_EQ(keysOf(open.Tree), (QStringList{"M0", "I1", "S2", "I3", "I4", "S5", "I6"}));
    EXPECT_EQ(open.Tree.Item(QStringLiteral("I4"))->Parent(), main);
    EXPECT_EQ(open.Tree.Item(QStringLiteral("S5"))->Text(), QStringLiteral("Submenu Group {gr2}"));
    EXPECT_NE(open.Records.Item(QStringLiteral("I4")), open.Records.Item(QStringLiteral("I1")));
    EXPECT_EQ(open.Records.Count(), 7);

    // Deleting the pasted subtree takes its records with it; a restored
    // subtree comes back under its own keys.
    MenuTree moved;
    E::CopyBranch(open.Tree.Item(QStringLiteral("S5")), nullptr, moved, nullptr);
    E::DeleteNodeBranch(open.Tree.Item(QStringLiteral("I4")));
    EXPECT_EQ(keysOf(open.Tree), (QStringList{"M0", "I1", "S2", "I3"}));
    EXPECT_EQ(open.Records.Count(), 4);
    MenuTreeNode* restored = E::RestoreBranch(open.Tree.Item(QStringLiteral("I3")), moved.First(), TreeRelation::tvwChild);
    EXPECT_EQ(restored->Key(), QStringLiteral("S5"));
    EXPECT_EQ(restored->Child()->Key(), QStringLiteral("I6"));

    // The selection is the windows' editor's; the document's operations leave
    // the tree's selected node alone.
    EXPECT_EQ(open.Tree.SelectedItem(), nullptr);
    open.Tree.Clear();
    open.Records.Clear();
}
