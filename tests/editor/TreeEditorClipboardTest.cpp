// Copy and paste of subtrees with fresh keys and records; moves that keep them.
#include "EditorTestSupport.h"

TEST_F(EditorTest, PastedSubtreeGetsNewKeysInTreeOrderRightAfterTheTargetItem) {
    BuildSample();
    // Set before the copy, so that the pasted group can be seen to carry a style that was chosen
    // by hand.
    Record<SubmenuObj>("S3")->SelectedStyle = "Main Group Style";
    TreeEditor::CopyNodeBranch(Node("I2"));
    EXPECT_EQ(TreeEditor::CopiedObjects.Keys(), (QStringList{"I2", "S3", "I4", "I5"}));
    Constants::IsDirty = false;
    TreeEditor::PasteNodeBranch(Node("I1"));

    // The sample used numbers up to 5, so I2, S3, I4 and I5 come back as I6, S7, I8 and I9, and
    // the next number is 10.
    EXPECT_EQ(ChildKeys("M0"), (QStringList{"I1", "I6", "I2"}));
    EXPECT_EQ(ChildKeys("I6"), QStringList{"S7"});
    EXPECT_EQ(ChildKeys("S7"), (QStringList{"I8", "I9"}));
    EXPECT_EQ(RecordKeys(), TreeKeys());
    EXPECT_EQ(TreeEditor::NextKeyNumber, 10);
    // A pasted group keeps its header text and style and gets a name of its own.
    auto pasted = Record<SubmenuObj>("S7");
    EXPECT_EQ(pasted->HeaderText(), "Submenu Group");
    EXPECT_EQ(pasted->SelectedStyle, "Main Group Style");
    // The sample took gr0 and gr1, so the pasted group is the next one, gr2.
    EXPECT_EQ(pasted->GroupName, "gr2");
    EXPECT_EQ(Node("S7")->Text(), "Submenu Group {gr2}");
    EXPECT_EQ(Node("I8")->Text(), Node("I4")->Text());
    EXPECT_EQ(Node("I8")->Image(), "item");
    // Fresh records, not the originals; the paste leaves the current node alone.
    EXPECT_NE(Record<ItemObj>("I8"), Record<ItemObj>("I4"));
    EXPECT_EQ(Constants::CurrentNode, "I5");

    // A second paste is independent of the first.
    TreeEditor::PasteNodeBranch(Node("I1"));
    // The second paste also lands right after I1 and so comes before I6. Its nodes take the
    // numbers 10 to 13.
    EXPECT_EQ(ChildKeys("M0"), (QStringList{"I1", "I10", "I6", "I2"}));
    EXPECT_EQ(Record<SubmenuObj>("S11")->GroupName, "gr3");
    // I12 and I8 both stem from I4; changing one must not reach the other, so each paste needs
    // records of its own.
    Record<ItemObj>("I12")->ItemName1 = "changed";
    EXPECT_EQ(Record<ItemObj>("I8")->ItemName1, "Item");
}

TEST_F(EditorTest, PasteUsesTheRecordsAsTheyWereAtCopyTime) {
    BuildSample();
    Record<ItemObj>("I4")->ItemName1 = "Before";
    TreeEditor::CopyNodeBranch(Node("I4"));
    // The original is first changed and then deleted with its group, so the name Before can come
    // only from the clipboard's own copy.
    Record<ItemObj>("I4")->ItemName1 = "After";
    TreeEditor::DeleteNodeBranch(Node("S3"));
    TreeEditor::PasteNodeBranch(Node("I1"));
    // The deleted numbers 4 and 5 are not handed out again: the pasted item is I6.
    EXPECT_EQ(Record<ItemObj>("I6")->ItemName1, "Before");
}

TEST_F(EditorTest, ItemsGoBelowAMenuOrGroupAndAGroupBecomesAnItemsSubmenu) {
    BuildSample();
    TreeEditor::CopyNodeBranch(Node("I1"));
    // On a menu or group the item becomes the last child instead of a sibling after the target.
    TreeEditor::PasteNodeBranch(Node("M0"));
    EXPECT_EQ(ChildKeys("M0"), (QStringList{"I1", "I2", "I6"}));
    TreeEditor::PasteNodeBranch(Node("S3"));
    EXPECT_EQ(ChildKeys("S3"), (QStringList{"I4", "I5", "I7"}));

    // S3 now holds three items, I7 from the paste above included, so the copy takes four numbers:
    // S8 and I9 to I11.
    TreeEditor::CopyNodeBranch(Node("S3"));
    TreeEditor::PasteNodeBranch(Node("I1"));
    EXPECT_EQ(ChildKeys("I1"), QStringList{"S8"});
    EXPECT_EQ(ChildKeys("S8"), (QStringList{"I9", "I10", "I11"}));
    // The same item has a submenu now: a second paste there is refused.
    TreeEditor::PasteNodeBranch(Node("I1"));
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, "Cannot paste submenu");
    EXPECT_EQ(boxes.Requests()[0].Prompt, "You cannot paste a submenu on an item that already has a submenu.");
    // The refused paste used up no number: I11 was the last, so 12 is still next.
    EXPECT_EQ(TreeEditor::NextKeyNumber, 12);
}

TEST_F(EditorTest, RefusedCopyAndPasteChangeNothing) {
    BuildSample();
    TreeEditor::CopyNodeBranch(Node("S3"));
    // Copying the main menu keeps the earlier clipboard.
    TreeEditor::CopyNodeBranch(Node("M0"));
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, "Cannot copy");
    EXPECT_EQ(boxes.Requests()[0].Prompt, "You cannot cut or copy the entire menu.");
    EXPECT_EQ(TreeEditor::tvCopyTree().First()->Key(), "S3");
    // The group S3 with I4 and I5, as copied before the refusal.
    EXPECT_EQ(TreeEditor::CopiedObjects.Count(), 3);

    // A group is refused on the main menu and on a group.
    Constants::IsDirty = false;
    for (const char* target : {"M0", "S3"}) {
        TreeEditor::PasteNodeBranch(Node(target));
        EXPECT_EQ(boxes.Requests().last().Title, "Cannot paste submenu") << target;
        EXPECT_EQ(boxes.Requests().last().Prompt,
                  "You cannot paste a submenu on the Main Menu or on another submenu.\rSubmenus are linked to items.");
    }
    // One box for the refused copy and one for each of the two targets.
    EXPECT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(TreeKeys(), (QStringList{"M0", "I1", "I2", "S3", "I4", "I5"}));
    EXPECT_EQ(RecordKeys(), TreeKeys());
    EXPECT_EQ(TreeEditor::NextKeyNumber, 6);
    EXPECT_FALSE(Constants::IsDirty);

    // Nothing copied yet: a paste does nothing.
    TreeEditor::tvCopyTree().Clear();
    TreeEditor::CopiedObjects.Clear();
    TreeEditor::PasteNodeBranch(Node("I1"));
    EXPECT_EQ(TreeKeys(), (QStringList{"M0", "I1", "I2", "S3", "I4", "I5"}));
    // I1 could take a group, so it is the empty clipboard that stops the paste, and it does so
    // without a message box.
    EXPECT_EQ(boxes.Requests().size(), 3);
}

TEST_F(EditorTest, PastedGroupWithEmptyHeaderTextStartsWithTheSpace) {
    BuildSample();
    Record<SubmenuObj>("S3")->HeaderText("");
    TreeEditor::CopyNodeBranch(Node("S3"));
    TreeEditor::PasteNodeBranch(Node("I1"));
    // The text is the header, a space and the group's name in braces; with an empty header the
    // space is what comes first.
    EXPECT_EQ(Node("S6")->Text(), " {gr2}");
}

TEST_F(EditorTest, MovingAnItemKeepsItsKeysAndRecordsAndShowsTheBranchOpen) {
    BuildSample();
    const QStringList keys{"I2", "S3", "I4", "I5"};
    QList<RecordPtr> before;
    for (const QString& k : keys) before << Constants::ElementColl.Item(k);
    // Both nodes are closed beforehand, so finding them open at the end shows that the move opened
    // them.
    Node("I2")->SetExpanded(false);
    Node("S3")->SetExpanded(false);

    // Move Item Up: out of the tree through the move tree, back in before its neighbour.
    TreeEditor::CopyBranchToMoveTree(Node("I2"));
    // Removes the nodes alone; their records stay in ElementColl under the same keys, ready for
    // the nodes to return.
    tree.Remove("I2");
    Constants::IsDirty = false;
    MenuTreeNode* moved = TreeEditor::RestoreBranchFromMoveTree(Node("I1"), nullptr, TreeRelation::tvwPrevious);

    EXPECT_EQ(moved, Node("I2"));
    EXPECT_EQ(ChildKeys("M0"), (QStringList{"I2", "I1"}));
    EXPECT_EQ(ChildKeys("I2"), QStringList{"S3"});
    EXPECT_EQ(ChildKeys("S3"), (QStringList{"I4", "I5"}));
    // Compares the pointers, so the records must be the very same objects, not equal copies.
    for (int i = 0; i < keys.size(); ++i) EXPECT_EQ(Constants::ElementColl.Item(keys[i]), before[i]) << keys[i].toStdString();
    EXPECT_EQ(Node("S3")->Text(), "Submenu Group {gr1}");
    EXPECT_TRUE(Node("I2")->Expanded());
    EXPECT_TRUE(Node("S3")->Expanded());
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_EQ(TreeEditor::NextKeyNumber, 6);
    // The records keep their first order although I2 is now shown before I1.
    EXPECT_EQ(RecordKeys(), (QStringList{"M0", "I1", "I2", "S3", "I4", "I5"}));
}
