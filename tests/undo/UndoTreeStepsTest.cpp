// Undo and redo of the structural steps: adding, deleting, cutting, pasting
// and moving subtrees.
#include "UndoTestSupport.h"

using namespace UndoFeature;

namespace {

// Runs recorded changes of the menu through PerformUndo and PerformRedo and compares the result
// with the menu before and after the change. The fixture's step helpers change the tree and open a
// history level for it; the tests then look at the nodes and at the records in
// Constants::ElementColl, which have to come and go together. Both are shared global state, so a
// test that loops over cases rebuilds them with TearDown and SetUp each time. The helper below
// walks a branch depth first and stops at the first collapsed node.
bool allExpanded(const MenuTreeNode* node) {
    if (!node->Expanded()) return false;
    for (const MenuTreeNode* child : node->ChildNodes())
        if (!allExpanded(child)) return false;
    return true;
}

} // namespace

// Every structural step, undone, gives the menu back exactly as it was
// (nodes, texts, images, order, records with their values); redone, exactly
// as the step left it; and the two go on alternating.
TEST_F(UndoTest, StructuralStepsUndoAndRedoToTheExactMenu) {
    struct Case {
        const char* name;
        std::function<void(UndoTest&)> step;
    };
    const Case cases[] = {
        {"add item after an item", [](UndoTest& t) { t.AddItemStep("I4"); }},
        {"add item into the main menu", [](UndoTest& t) { t.AddItemStep("M0"); }},
        {"add item into a group", [](UndoTest& t) { t.AddItemStep("S3"); }},
        {"add submenu", [](UndoTest& t) { t.AddSubmenuStep("I6"); }},
        {"delete first item", [](UndoTest& t) { t.DeleteStep("I1", Kind::ItemDeleted); }},
        {"delete middle item with submenu", [](UndoTest& t) { t.DeleteStep("I2", Kind::ItemDeleted); }},
        {"delete last item", [](UndoTest& t) { t.DeleteStep("I5", Kind::ItemDeleted); }},
        {"delete group", [](UndoTest& t) { t.DeleteStep("S3", Kind::GroupDeleted); }},
        {"cut group", [](UndoTest& t) { t.DeleteStep("S3", Kind::Cut); }},
        {"cut item", [](UndoTest& t) { t.DeleteStep("I4", Kind::Cut); }},
        {"paste item on item", [](UndoTest& t) { t.PasteStep("I5", "I1"); }},
        {"paste item on group", [](UndoTest& t) { t.PasteStep("I1", "S3"); }},
        {"paste group on item", [](UndoTest& t) { t.PasteStep("S3", "I6"); }},
        {"move item with submenu up", [](UndoTest& t) { t.MoveStep("I2", true); }},
        {"move item with submenu down", [](UndoTest& t) { t.MoveStep("I2", false); }},
        {"move last item up", [](UndoTest& t) { t.MoveStep("I5", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so that project is cleared before a new one is
        // built. The key counter goes back to 0 as well, which is why the cases can name nodes by
        // fixed keys such as I4 or S3.
        TearDown();
        SetUp();
        // Snapshot prints FontColor1, so this colour shows whether a deleted I5 returns with its
        // own values or with a new item's.
        Item("I5")->FontColor1 = "#ABCDEF";
        const QString before = Snapshot();
        c.step(*this);
        const QString after = Snapshot();
        // A step that did nothing would let the comparisons below pass without proving anything.
        ASSERT_NE(after, before);
        // The second round undoes a menu that redo has rebuilt, not the one the step itself made.
        for (int round = 0; round < 2; ++round) {
            PerformUndo();
            EXPECT_EQ(Snapshot(), before);
            PerformRedo();
            EXPECT_EQ(Snapshot(), after);
        }
        // The recorder is not cleared between cases, so a message box from an earlier case fails
        // here too.
        EXPECT_TRUE(boxes.Requests().isEmpty());
    }
}

TEST_F(UndoTest, AddedItemGoesAndComesBackAfterTheSameNodeWithItsValuesAtAddTime) {
    // The fixture has used the numbers 0 to 6, so the new item is I7 and stands between I1 and I2.
    // Its style and colour are copied out now because the undo removes the record.
    const QString key = AddItemStep("I1");
    const QString style = Item(key)->SelectedStyle;
    const QString colour = Item(key)->FontColor1;
    ASSERT_EQ(style, "Custom Items");

    PerformUndo();
    EXPECT_EQ(tree.Find(key), nullptr);
    EXPECT_FALSE(Constants::ElementColl.Contains(key));
    // The selection moved off the removed node and that node is now current.
    ASSERT_NE(tree.SelectedItem(), nullptr);
    EXPECT_EQ(Constants::CurrentNode, tree.SelectedItem()->Key());

    PerformRedo();
    // The node is looked up again by key, since the undo took the earlier one out of the tree.
    MenuTreeNode* node = Node(key);
    EXPECT_EQ(node->Text(), "Item");
    EXPECT_EQ(node->Image(), "item");
    EXPECT_EQ(node->Previous(), Node("I1"));
    EXPECT_EQ(Item(key)->SelectedStyle, style);
    EXPECT_EQ(Item(key)->FontColor1, colour);
}

TEST_F(UndoTest, DeletedItemComesBackWhereItWasWithItsWholeSubtreeExpanded) {
    TreeEditor::AddSubmenuNode("I4");  // I4, first of S3, gets S7 with I8
    ASSERT_EQ(ChildKeys("S3"), QStringList({"I4", "I5"}));
    ASSERT_EQ(ChildKeys("S7"), QStringList({"I8"}));
    SetItemText("I8", "Deep");

    DeleteStep("I4", Kind::ItemDeleted);
    // I4 is the first child of S3 and has no previous sibling, so the level refers to the next
    // one: I4 goes before I5.
    EXPECT_EQ(UndoRelation(1), RelationBefore);
    EXPECT_EQ(UndoRelativeKey(1), "I5");
    ASSERT_EQ(ChildKeys("S3"), QStringList({"I5"}));

    PerformUndo();
    EXPECT_EQ(ChildKeys("S3"), QStringList({"I4", "I5"}));
    EXPECT_EQ(ChildKeys("I4"), QStringList({"S7"}));
    EXPECT_EQ(ChildKeys("S7"), QStringList({"I8"}));
    EXPECT_TRUE(allExpanded(Node("I4")));
    for (const char* key : {"I4", "S7", "I8"}) EXPECT_TRUE(Constants::ElementColl.Contains(key)) << key;
    EXPECT_EQ(Item("I8")->ItemName1, "Deep");

    PerformRedo();
    EXPECT_EQ(ChildKeys("S3"), QStringList({"I5"}));
    for (const char* key : {"I4", "S7", "I8"}) {
        EXPECT_EQ(tree.Find(key), nullptr) << key;
        EXPECT_FALSE(Constants::ElementColl.Contains(key)) << key;
    }

    // An only item comes back as its group's last child.
    PerformUndo();
    DeleteStep("I8", Kind::ItemDeleted);
    // I8 has no sibling on either side, so the parent S7 serves as the reference.
    EXPECT_EQ(UndoRelation(1), RelationLastChild);
    EXPECT_EQ(UndoRelativeKey(1), "S7");
    PerformUndo();
    EXPECT_EQ(ChildKeys("S7"), QStringList({"I8"}));
}

TEST_F(UndoTest, MovesPutTheItemBackBesideItsFormerNeighbourWithTheSameRecords) {
    struct Case {
        const char* key;
        bool up;
        QStringList moved;
    };
    // M0 starts as I1, I2, I6. Moving I6 up or I1 down makes it change places with I2, which
    // carries the submenu S3.
    for (const Case& c : {Case{"I6", true, {"I1", "I6", "I2"}}, Case{"I1", false, {"I2", "I1", "I6"}}}) {
        SCOPED_TRACE(c.key);
        TearDown();
        SetUp();
        const QStringList original = ChildKeys("M0");
        // Keeps the addresses of the record objects, because a move must keep the objects
        // themselves and not replace them with equal copies.
        std::map<QString, RecordObj*> records;
        for (const RecordColl::Entry& e : Constants::ElementColl) records[e.Key] = e.Item.get();

        MoveStep(c.key, c.up);
        ASSERT_EQ(ChildKeys("M0"), c.moved);
        PerformUndo();
        EXPECT_EQ(ChildKeys("M0"), original);
        PerformRedo();
        EXPECT_EQ(ChildKeys("M0"), c.moved);
        EXPECT_EQ(ChildKeys("I2"), QStringList({"S3"}));
        EXPECT_EQ(ChildKeys("S3"), QStringList({"I4", "I5"}));
        // A key that was not there before yields a null pointer from the map, so an extra record
        // fails this check as well.
        for (const RecordColl::Entry& e : Constants::ElementColl) EXPECT_EQ(records[e.Key], e.Item.get()) << e.Key.toStdString();
    }
}

TEST_F(UndoTest, RedoneAdditionsAndPastesLandInsideTheGroupTheyWereMadeIn) {
    // The selected key is the group M0 itself, so redo has to add the item as a child of M0 and
    // not beside it.
    const QString item = AddItemStep("M0");
    PerformUndo();
    PerformRedo();
    EXPECT_EQ(Node(item)->Parent(), Node("M0"));
    EXPECT_EQ(ChildKeys("M0").last(), item);

    const QString pasted = PasteStep("I1", "S3");
    PerformUndo();
    PerformRedo();
    EXPECT_EQ(Node(pasted)->Parent(), Node("S3"));
    EXPECT_EQ(ChildKeys("S3").last(), pasted);
}
