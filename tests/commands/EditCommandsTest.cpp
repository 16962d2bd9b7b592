// Picking values, Cut, Copy, Paste, the moves and the deletes with their undo
// levels, driven through the main window.
#include "CommandsFixture.h"
#include "Waits.h"
#include "editor/PickedValues.h"

#include "model/ItemObj.h"
#include "platform/TreeNodes.h"
#include "styles/orvStyleEditor.h"

using namespace APIsConstants;

namespace {
// Every record's key and the key of the record it is: moves keep both.
QList<std::pair<QString, const RecordObj*>> records() {
    // Pairs each key with the record's address, so a record replaced by an equal copy is noticed.
    // The pointers own nothing and hold only while the collection keeps the records.
    QList<std::pair<QString, const RecordObj*>> out;
    for (const RecordColl::Entry& e : Constants::ElementColl) out.append({e.Key, e.Item.get()});
    return out;
}
} // namespace

TEST_F(CommandsTest, PickingAnItemThenAGroupEnablesPasteValuesOnGroupsOnly) {
    // The sample tree is M0 with I1, I2 and I3, where I2 carries the group S4 with I5, I6 and I7.
    // Several tests here rely on these keys.
    Start(true);
    Select(QStringLiteral("I1"));
    w->mnuEditPick->trigger();
    EXPECT_TRUE(PickedValues::ItemCopied);
    // Kind 1 is an item and kind 2 a group; item source 0 means the values came from the tree.
    EXPECT_EQ(PickedValues::CopiedElementKind, 1);
    EXPECT_EQ(PickedValues::CopiedItemSource, 0);
    EXPECT_EQ(TreeEditor::PickedKey, QStringLiteral("I1"));
    Select(QStringLiteral("S4"));
    w->mnuEditPick->trigger();
    EXPECT_TRUE(PickedValues::ItemCopied);
    // The group pick does not discard the item pick. Both are held, and the kind tells which was
    // made last; here that is the group.
    EXPECT_TRUE(PickedValues::GroupCopied);
    EXPECT_EQ(PickedValues::CopiedElementKind, 2);
    EXPECT_EQ(PickedValues::CopiedGroupSource, 1);
    EXPECT_FALSE(PickedValues::ValuePicked);
    // Table: node, Paste Values enabled.
    const std::pair<const char*, bool> cases[] = {{"I1", false}, {"I5", false}, {"S4", true}, {"M0", true}};
    for (const auto& [key, enabled] : cases) {
        Select(QLatin1String(key));
        EXPECT_EQ(w->mnuEditApplyMultiple->isEnabled(), enabled) << key;
        // The toolbar button has to follow the menu command in every row of the table.
        EXPECT_EQ(w->ButtonBar[6]->Enable(), enabled) << key;
    }
    // The picked values are a copy: later edits of the item leave them alone.
    auto item = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")));
    // Changes the record directly, without a command, so only a separate copy can still have the
    // old name.
    item->ItemName1 = QStringLiteral("changed");
    EXPECT_EQ(std::dynamic_pointer_cast<ItemObj>(TreeEditor::PickedItem)->ItemName1, QStringLiteral("Item"));
}

TEST_F(CommandsTest, PickingAStyleLeavesNoKeyAndNoCustomisedFlags) {
    Start(false);
    // An item picked from the tree with a customised row.
    Select(QStringLiteral("I1"));
    // Sets a customised flag on purpose. Without it the later check for no flags would pass even
    // if the style pick left the old ones standing.
    Constants::ElementColl.Item(QStringLiteral("I1"))->SetEnabledValue(2, true);
    w->mnuEditPick->trigger();
    ASSERT_TRUE(TreeEditor::PickedItem->GetEnabledValue(2));
    w->TabStrip1->setSelectedTab(2);
    // Type 0 selects an item style and type 1 a group style; the name to pick is read from the
    // matching field.
    StyleEditorFrame::SelectedType = 0;
    StyleEditorFrame::SelectedItem = QStringLiteral("Sub Items Style");
    w->mnuStylePickStyle->trigger();
    // A style has no node in the tree, so the key left by the earlier pick of I1 must be cleared.
    EXPECT_TRUE(TreeEditor::PickedKey.isEmpty());
    EXPECT_FALSE(TreeEditor::PickedItem->EnabledProperties());
    EXPECT_EQ(TreeEditor::PickedItem->GetMember(QStringLiteral("SelectedStyle")).toString(),
              QStringLiteral("Sub Items Style"));
    // Source 1 marks item values taken from a style, where the pick from the tree gave 0.
    EXPECT_EQ(PickedValues::CopiedItemSource, 1);
    EXPECT_EQ(PickedValues::CopiedElementKind, 1);
    // A group style: the group holder.
    StyleEditorFrame::SelectedType = 1;
    StyleEditorFrame::SelectedGroup = QStringLiteral("Main Group Style");
    w->mnuEditCopy_Click();  // Copy on the style tab only picks
    // For groups a style is source 2; 0 is the main menu and 1 a submenu group.
    EXPECT_EQ(PickedValues::CopiedGroupSource, 2);
    EXPECT_EQ(PickedValues::CopiedElementKind, 2);
    // The copy tree stays empty because Copy on this tab gathers values only and puts no nodes
    // aside for Paste.
    EXPECT_EQ(TreeEditor::tvCopyTree().Count(), 0);
    w->TabStrip1->setSelectedTab(1);
}

TEST_F(CommandsTest, CutAndPasteAnItemWithTwoUndoStepsBackAndForth) {
    Start(true);
    // Taken before the first change, to compare with the tree after both undos.
    const QStringList original = Shape();
    Select(QStringLiteral("I6"));
    QTest::mouseClick(w->ButtonBar[3], Qt::LeftButton);  // Cut from the toolbar
    EXPECT_FALSE(Node(QStringLiteral("I6")));
    // The node and its record must go together; a record left behind would belong to no node.
    EXPECT_FALSE(Constants::ElementColl.Contains(QStringLiteral("I6")));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Cut"));
    // Paste has to be enabled only if the selection after the cut is an item; with a group current
    // this check asks for nothing.
    EXPECT_TRUE(w->mnuEditPaste->isEnabled() || !Constants::CurrentNode.startsWith(u'I'));

    Select(QStringLiteral("I1"));
    // The sample keys end at 7, so the paste has to use I8. A cut item comes back under a new key,
    // not as I6.
    ASSERT_EQ(TreeEditor::NextKeyNumber, 8);
    w->mnuEditPaste->trigger();
    // The pasted item goes right after the selected I1, not to the end of its group.
    EXPECT_EQ(ChildKeys(QStringLiteral("M0")), (QStringList{"I1", "I8", "I2", "I3"}));
    EXPECT_TRUE(Constants::ElementColl.Contains(QStringLiteral("I8")));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Paste"));

    // Undo takes back the paste alone: the caption falls back to the cut, and the paste becomes
    // the step to redo.
    w->mnuEditUndo->trigger();
    EXPECT_EQ(RedoCaption(), QStringLiteral("Redo Paste"));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Cut"));
    EXPECT_FALSE(Node(QStringLiteral("I8")));
    w->mnuEditUndo->trigger();
    EXPECT_EQ(Shape(), original);
    // The record keys are sorted as text. They are compared as well as the tree, because an undo
    // could restore the nodes and miss the records.
    EXPECT_EQ(RecordKeys(), (QStringList{"I1", "I2", "I3", "I5", "I6", "I7", "M0", "S4"}));
    EXPECT_FALSE(w->mnuEditUndo->isEnabled());

    // Redo runs in the original order, cut and then paste, and gives the pasted item the same key
    // I8 again.
    w->mnuEditRedo->trigger();
    w->mnuEditRedo->trigger();
    EXPECT_EQ(ChildKeys(QStringLiteral("M0")), (QStringList{"I1", "I8", "I2", "I3"}));
    EXPECT_EQ(ChildKeys(QStringLiteral("S4")), (QStringList{"I5", "I7"}));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Paste"));
}

TEST_F(CommandsTest, CutCopyAndPasteActOnlyWhenTheTreeHasTheFocus) {
    Start(true);
    // Selects without the fixture's Select(), which would also give the tree the focus.
    w->SelectNode(QStringLiteral("I1"));
    w->prctlItem->setFocus();
    // The node is current, but the focus is in the item pane, where Cut and Copy belong to the
    // fields; the tree must not change.
    w->mnuEditCut->trigger();
    EXPECT_TRUE(Node(QStringLiteral("I1")));
    w->mnuEditCopy->trigger();
    EXPECT_EQ(TreeEditor::tvCopyTree().Count(), 0);
    // The item popup gives the tree the focus first.
    w->mnuItemPopupCopy_Click();
    EXPECT_EQ(TreeEditor::tvCopyTree().First()->Key(), QStringLiteral("I1"));
    EXPECT_TRUE(PickedValues::ItemCopied) << "Copy picks the values too";
}

TEST_F(CommandsTest, RefusedCutsAndDeletesRecordNothing) {
    // The smallest menu, M0 with its one item I1, so both refusals can be reached.
    Start(false);
    Select(QStringLiteral("M0"));
    EXPECT_FALSE(w->mnuEditCut->isEnabled());
    // Calls the handler directly, since triggering a disabled action does nothing. The refusal
    // therefore has to be in the handler as well as in the enabled state.
    w->mnuEditCut_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("You cannot cut the entire menu."));
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Cannot cut"));
    EXPECT_EQ(boxes.Requests()[0].Style, 48);

    Select(QStringLiteral("I1"));
    w->mnuEditCut_Click();
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(boxes.Requests()[1].Title, QStringLiteral("Last Item on Menu Structure"));
    EXPECT_EQ(boxes.Requests()[1].Style, 16);
    EXPECT_EQ(boxes.Requests()[1].Prompt,
              QStringLiteral("At least one item should exist, in order your Menu to function properly.\r\n"
                             "This is your last item, so you cannot cut it."));
    // Delete has the same guard with its own wording, and it refuses without asking for
    // confirmation first.
    w->mnuItemDeleteItem_Click();
    ASSERT_EQ(boxes.Requests().size(), 3);
    EXPECT_TRUE(boxes.Requests()[2].Prompt.endsWith(QStringLiteral("so you cannot delete it.")));
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1"}));
    EXPECT_FALSE(w->mnuEditUndo->isEnabled());
    // Nothing was changed, so no undo level may be left, unlike a refused paste or a move at the
    // edge.
    EXPECT_EQ(UndoFeature::UndoCount(), 0);
}

TEST_F(CommandsTest, DeleteAsksAndNoChangesOnlyTheLastClickedKey) {
    Start(true);
    Select(QStringLiteral("I3"));
    // Set to a different key, so the later check can tell that the command itself moved it to I3.
    TreeEditor::LastClickedKey = QStringLiteral("M0");
    // Answers are queued before the trigger because the box is answered while the command is still
    // running.
    boxes.QueueAnswer(vbNo);
    w->mnuItemDeleteItem->trigger();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("Are you sure you want to delete the selected item(s)?"));
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Delete Item"));
    EXPECT_EQ(boxes.Requests()[0].Style, 292);
    EXPECT_TRUE(Node(QStringLiteral("I3")));
    // No leaves the tree, the dirty flag and the undo list alone, but the last clicked key has
    // already been set to the item asked about.
    EXPECT_EQ(TreeEditor::LastClickedKey, QStringLiteral("I3"));
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_EQ(UndoFeature::UndoCount(), 0);
    // An item with a submenu gets the long question; Yes deletes it with its group.
    // (Without automatic refresh the removal is still noted for the next preview.)
    Constants::AutoRefresh = 0;
    // I2 carries S4, so deleting it takes five nodes and their records: I2, S4, I5, I6 and I7.
    Select(QStringLiteral("I2"));
    boxes.QueueAnswer(vbYes);
    w->mnuItemDeleteItem->trigger();
    EXPECT_TRUE(boxes.Requests()[1].Prompt.startsWith(
        QStringLiteral("This command will delete the selected item(s) and the entire menu structure\r")));
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I3"}));
    EXPECT_EQ(RecordKeys(), (QStringList{"I1", "I3", "M0"}));
    EXPECT_TRUE(w->GroupRemoved);
    // A single Undo rebuilds the whole branch in its old place between I1 and I3.
    w->mnuEditUndo->trigger();
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2", "S4", "I5", "I6", "I7", "I3"}));
}

// A group's only item taken out takes the emptied group along; one Undo
// brings both back, and Redo takes both again.
TEST_F(CommandsTest, CutOrDeleteOfAGroupsOnlyItemIsUndoneWithItsGroup) {
    // Cut and delete must behave alike here, so the same steps run once for each, on a new window.
    for (const bool cut : {true, false}) {
        Start(true);
        // Thins S4 out to I5 alone; the next removal is then the one that empties the group.
        for (const char* key : {"I6", "I7"}) {
            Select(QLatin1String(key));
            boxes.QueueAnswer(vbYes);
            w->mnuItemDeleteItem->trigger();
        }
        ASSERT_EQ(ChildKeys(QStringLiteral("S4")), QStringList{"I5"});
        Select(QStringLiteral("I5"));
        if (cut) {
            // Cut asks nothing, while the delete branch needs a queued Yes.
            w->mnuEditCut->trigger();
        } else {
            boxes.QueueAnswer(vbYes);
            w->mnuItemDeleteItem->trigger();
        }
        EXPECT_FALSE(Node(QStringLiteral("S4"))) << cut;
        EXPECT_FALSE(Constants::ElementColl.Contains(QStringLiteral("S4")));
        // The selection cannot stay on I5 or S4, as both are gone, so it goes to I2, the item that
        // carried the group.
        EXPECT_EQ(Constants::CurrentNode, QStringLiteral("I2"));
        w->mnuEditUndo->trigger();
        // Only the last step is undone: S4 and I5 return, while I6 and I7 stay deleted.
        EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2", "S4", "I5", "I3"})) << cut;
        EXPECT_TRUE(Constants::ElementColl.Contains(QStringLiteral("S4")));
        EXPECT_TRUE(Constants::ElementColl.Contains(QStringLiteral("I5")));
        w->mnuEditRedo->trigger();
        EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2", "I3"})) << cut;
        // Start() builds the new window before it lets go of the old one, so without this two main
        // windows would exist at once in the second round.
        w.reset();
    }
}

TEST_F(CommandsTest, MovesKeepKeysAndRecordsAndAMoveAtTheEdgeUndoesToNothing) {
    Start(true);
    const auto before = records();
    Select(QStringLiteral("I2"));
    // I2 changes places with I3 and takes its whole branch along, so S4 and its items now stand
    // last.
    w->mnuItemMoveItemDown->trigger();
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I3", "I2", "S4", "I5", "I6", "I7"}));
    // Takes its list by value, so the originals keep their order. Sorting both sides leaves only
    // the pairs of key and record to matter, not their order in the collection.
    auto sorted = [](auto list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    EXPECT_EQ(sorted(records()), sorted(before));
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("I2"));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Move Item Down"));
    // I2 is now the last in its group, so only the way up is open.
    EXPECT_FALSE(w->mnuItemMoveItemDown->isEnabled());
    EXPECT_TRUE(w->mnuItemMoveItemUp->isEnabled());

    // The first item cannot go up: the level is recorded all the same and undoes to nothing.
    Select(QStringLiteral("I1"));
    const QStringList moved = Shape();
    // The handler is called directly so that the move at the edge really runs.
    w->mnuItemMoveItemUp_Click();
    EXPECT_EQ(Shape(), moved);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Move Item Up"));
    // One level for the move down and one for the move that changed nothing.
    EXPECT_EQ(UndoFeature::UndoCount(), 2);
    w->mnuEditUndo->trigger();
    EXPECT_EQ(Shape(), moved);
    EXPECT_TRUE(boxes.Requests().isEmpty()) << "the level fits";
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Move Item Down"));
    w->mnuEditRedo->trigger();
    EXPECT_EQ(Shape(), moved);
    // Two undos are needed: the first takes back the empty level, the second the real move of I2.
    w->mnuEditUndo->trigger();
    w->mnuEditUndo->trigger();
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2", "S4", "I5", "I6", "I7", "I3"}));
}

TEST_F(CommandsTest, ARefusedPasteRecordsALevelThatUndoesToNothing) {
    Start(true);
    Select(QStringLiteral("S4"));
    w->mnuEditCopy->trigger();
    ASSERT_EQ(TreeEditor::tvCopyTree().First()->Key(), QStringLiteral("S4"));
    Select(QStringLiteral("M0"));
    // Goes straight to the handler, so the refusal is tested whatever the enabled state of Paste
    // is.
    w->mnuEditPaste_Click();  // a group cannot go on the main menu
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Cannot paste submenu"));
    // Taken after the refusal; Undo and Redo of the recorded level must both leave exactly this.
    const QStringList shape = Shape();
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Paste"));
    w->mnuEditUndo->trigger();
    EXPECT_EQ(Shape(), shape);
    EXPECT_EQ(boxes.Requests().size(), 1) << "the level fits";
    w->mnuEditRedo->trigger();
    EXPECT_EQ(Shape(), shape);

    // On an item without a submenu the group goes, under new keys.
    Select(QStringLiteral("I3"));
    w->mnuEditPaste_Click();
    // Numbering goes on from 8: the group becomes S8 and its items I9, I10 and I11 in their old
    // order. The refused paste and its Undo and Redo have used up no numbers.
    EXPECT_EQ(ChildKeys(QStringLiteral("I3")), QStringList{"S8"});
    EXPECT_EQ(ChildKeys(QStringLiteral("S8")), (QStringList{"I9", "I10", "I11"}));
}

TEST_F(CommandsTest, AddItemAddSubmenuAndDeleteSubmenuEachRecordOneLevel) {
    Start(false);
    Select(QStringLiteral("I1"));
    // The start tree is M0 and I1, so the new item is I2. The submenu then takes S3 and comes with
    // a first item, I4, as a group is not left empty.
    w->mnuItemAddItem->trigger();
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Add Item"));
    Select(QStringLiteral("I2"));
    w->mnuSubmenuAddSubmenu->trigger();
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2", "S3", "I4"}));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Add Submenu Group to Item"));
    Select(QStringLiteral("S3"));
    boxes.QueueAnswer(vbYes);
    w->mnuSubmenuDeleteSubmenu->trigger();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Delete Submenu"));
    // Deleting the submenu removes S3 and I4 but keeps I2, the item that carried it.
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2"}));
    EXPECT_EQ(UndoFeature::UndoCount(), 3);
    // Three commands made three levels, so three undos must lead back to the start tree, records
    // included.
    for (int i = 0; i < 3; ++i) w->mnuEditUndo->trigger();
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1"}));
    EXPECT_EQ(RecordKeys(), (QStringList{"I1", "M0"}));
}

TEST_F(CommandsTest, GroupActionsSelectTheParentGroupFirst) {
    Start(true);
    Select(QStringLiteral("I6"));
    // Chooses the menu by the group the current node is in: I6 is in S4, so the submenu actions
    // show and the main menu's are hidden.
    w->setSubmenuActions();
    EXPECT_TRUE(w->mnuSubmenuActions->menuAction()->isVisible());
    EXPECT_FALSE(w->mnuMenuActions->menuAction()->isVisible());
    // No group values have been picked yet, so there is nothing to apply.
    EXPECT_FALSE(w->mnuSubActionsApplyMultiple->isEnabled());
    // Started on the item I6, the action selects its group S4 first and copies that, not the item.
    w->mnuSubActionsCopy_Click();
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("S4"));
    EXPECT_EQ(TreeEditor::tvCopyTree().First()->Key(), QStringLiteral("S4"));
    Select(QStringLiteral("I1"));
    w->setSubmenuActions();
    EXPECT_TRUE(w->mnuMenuActions->menuAction()->isVisible());
    EXPECT_TRUE(w->mnuMenuActionsApplyMultiple->isEnabled()) << "group values were picked by the copy";
    // I1 lies directly in the main menu, so the pick moves the selection to M0 and records group
    // source 0.
    w->mnuMenuActionsPick_Click();
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("M0"));
    EXPECT_EQ(PickedValues::CopiedGroupSource, 0);
    w->HideGroupActionMenus();
    EXPECT_FALSE(w->mnuMenuActions->menuAction()->isVisible());
    EXPECT_FALSE(w->NoSubmenus());
}

TEST_F(CommandsTest, AClickOnTheTreeSelectsTheNodeExceptInPluginMode) {
    Start(false);
    // Sends a real mouse click to the middle of the row, so the widget's own selection handling is
    // part of the test.
    auto click = [&](const QString& key) {
        QTreeWidgetItem* item = nullptr;
        // The widget's rows are searched by the key stored on them, not by caption, since captions
        // need not be unique.
        for (QTreeWidgetItemIterator it(w->tvTreeView); *it; ++it)
            if ((*it)->data(0, TreeNodes::KeyRole).toString() == key) item = *it;
        ASSERT_TRUE(item);
        const QRect r = w->tvTreeView->visualItemRect(item);
        QTest::mouseClick(w->tvTreeView->viewport(), Qt::LeftButton, {}, r.center());
    };
    click(QStringLiteral("I1"));
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("I1"));
    // The item pane and the group pane take turns: an item shows the first, and M0 further down
    // the second.
    EXPECT_TRUE(w->prctlItem->isVisibleTo(w.get()));
    EXPECT_FALSE(w->prctlMenu->isVisibleTo(w.get()));
    EXPECT_TRUE(w->mnuItemAddItem->isEnabled());

    click(QStringLiteral("M0"));
    // The click on I1 is still delivered in this mode but must change neither the current node nor
    // the tree's selection, so M0 and its pane stay.
    Constants::FPMode = true;
    click(QStringLiteral("I1"));
    // The flag is shared by the whole program, so it is put back before the checks can end the
    // test.
    Constants::FPMode = false;
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("M0"));
    EXPECT_EQ(Tree().SelectedItem()->Key(), QStringLiteral("M0"));
    EXPECT_TRUE(w->prctlMenu->isVisibleTo(w.get()));
}

TEST_F(CommandsTest, GroupActionsKeepThePasteCaptionWhileNothingWasCopied) {
    Start(true);
    ASSERT_EQ(TreeEditor::tvCopyTree().Count(), 0);
    QAction* paste = w->EditCommandSet->mnuItemPopupPaste;
    // A caption the program would not set by itself; if it is still there afterwards, the call did
    // not write to it.
    ChangeCaption(paste, QStringLiteral("Paste Something"));
    Select(QStringLiteral("I6"));
    // With an empty copy tree there is no node to name in the caption, so the text must be left as
    // it is.
    w->setSubmenuActions();
    EXPECT_EQ(paste->text(), QStringLiteral("Paste Something"));
    EXPECT_TRUE(w->mnuSubActionsSep0->isVisible());
}

TEST_F(CommandsTest, EmptiedGroupsAreRemovedWithTheirRecordsAndNothingElse) {
    Start(true);
    // A second group, on I1; then both groups lose their items behind the commands' back.
    Select(QStringLiteral("I1"));
    w->mnuSubmenuAddSubmenu->trigger();
    // The new group's key is read from the tree, so the test does not depend on the numbering.
    const QString second = Node(QStringLiteral("I1"))->ChildNodes().first()->Key();
    // Each round looks the group up again and removes its first child. Deleting branches this way
    // skips the commands' own clearing up, which is why both empty groups are still in the tree.
    for (const QString& group : {QStringLiteral("S4"), second})
        while (Node(group)->Children() > 0) TreeEditor::DeleteNodeBranch(Node(group)->ChildNodes().first());
    ASSERT_EQ(Shape(), (QStringList{"M0", "I1", second, "I2", "S4", "I3"}));
    // Cleared here so that the flag found set later can only come from the call under test.
    w->GroupRemoved = false;

    w->RemoveEmptyGroups();
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2", "I3"}));
    // The two groups' records must be gone too, while the items that carried them stay.
    EXPECT_EQ(RecordKeys(), (QStringList{"I1", "I2", "I3", "M0"}));
    EXPECT_TRUE(w->GroupRemoved);
    // The current node must still be found in the tree and not name one of the removed groups.
    EXPECT_TRUE(Node(Constants::CurrentNode));
}

TEST_F(CommandsTest, NoSubmenusForItemsOnlyAndForAnEmptyTree) {
    Start(false);
    // One item and no group: the main menu itself does not count as a submenu.
    EXPECT_TRUE(frmMain::NoSubmenus());
    Select(Tree().First()->ChildNodes().first()->Key());
    w->mnuSubmenuAddSubmenu->trigger();
    EXPECT_FALSE(frmMain::NoSubmenus());
    // An empty tree has no first node to look at, and the answer must still be true.
    Tree().Clear();
    EXPECT_TRUE(frmMain::NoSubmenus());
}

TEST_F(CommandsTest, AKeyboardMoveInTheTreeMakesTheNodeCurrentAsAClickDoes) {
    Start(true);
    // Key events and focus depend on an active window.
    w->activateWindow();
    auto itemOf = [&](const QString& key) {
        for (QTreeWidgetItemIterator it(w->tvTreeView); *it; ++it)
            if ((*it)->data(0, TreeNodes::KeyRole).toString() == key) return *it;
        // The cast gives both returns the same type; a plain nullptr would stop the lambda's
        // return type from being deduced.
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    // The last main item, clicked; Up goes to the item above it (with a submenu).
    QTreeWidgetItem* last = itemOf(QStringLiteral("I3"));
    ASSERT_TRUE(last);
    QTest::mouseClick(w->tvTreeView->viewport(), Qt::LeftButton, {}, w->tvTreeView->visualItemRect(last).center());
    ASSERT_EQ(Constants::CurrentNode, QStringLiteral("I3"));
    // Collapsed, I2 is the row right above I3. Expanded, one Up would land on I7 instead.
    Node(QStringLiteral("I2"))->SetExpanded(false);
    w->tvTreeView->setFocus();
    QTest::keyClick(w->tvTreeView, Qt::Key_Up);
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("I2"));
    EXPECT_EQ(Tree().SelectedItem()->Key(), QStringLiteral("I2"));
    // Exactly one row may be highlighted, and it must be the current node; a highlight left on I3
    // would show the user the wrong target.
    EXPECT_EQ(w->tvTreeView->selectedItems(), QList<QTreeWidgetItem*>{itemOf(QStringLiteral("I2"))});
    EXPECT_EQ(w->mnuEditCut->text(), QStringLiteral("Cu&t Item"));
    EXPECT_TRUE(w->mnuItemDeleteItem->isEnabled());
    EXPECT_TRUE(w->prctlItem->isVisibleTo(w.get()));
    // Down onto the submenu group: the commands follow to the group.
    Node(QStringLiteral("I2"))->SetExpanded(true);
    // With I2 open, the next row is its group S4, and the caption of Cut changes from item to
    // group.
    QTest::keyClick(w->tvTreeView, Qt::Key_Down);
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("S4"));
    EXPECT_EQ(w->mnuEditCut->text(), QStringLiteral("Cu&t Group"));
    EXPECT_TRUE(w->mnuSubmenuDeleteSubmenu->isEnabled());
    QTest::keyClick(w->tvTreeView, Qt::Key_Up);
    ASSERT_EQ(Constants::CurrentNode, QStringLiteral("I2"));

    // Delete removes the highlighted row (after its question), not the one clicked before.
    boxes.QueueAnswer(vbYes);
    QTest::keyClick(w->tvTreeView, Qt::Key_Delete);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Delete Item"));
    // I2 takes S4 and its items with it; I3, the row clicked with the mouse earlier, stays.
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I3"}));
}

TEST_F(CommandsTest, TheDesktopsStandardKeysRunTheCommandsAndShowInTheMenus) {
    Start(false);
    w->activateWindow();
    // Qt matches shortcuts only in an active window, so the key presses below would be lost
    // without this wait.
    ASSERT_TRUE(TestSupport::WaitActive(w.get()));
    // Table: the command, its key.
    const std::pair<QAction*, QKeySequence::StandardKey> shown[] = {
        {w->mnuFileNew, QKeySequence::New},       {w->mnuFileOpen, QKeySequence::Open},
        {w->mnuFileSave, QKeySequence::Save},     {w->mnuFileSaveAs, QKeySequence::SaveAs},
        {w->mnuEditUndo, QKeySequence::Undo},     {w->mnuEditRedo, QKeySequence::Redo},
        {w->mnuEditCut, QKeySequence::Cut},       {w->mnuEditCopy, QKeySequence::Copy},
        {w->mnuEditPaste, QKeySequence::Paste},   {w->mnuItemDeleteItem, QKeySequence::Delete},
        {w->mnuSubmenuDeleteSubmenu, QKeySequence::Delete}, {w->mnuHelpContents, QKeySequence::HelpContents}};
    // Both delete commands carry the Delete key. Qt triggers neither of two enabled actions with
    // the same shortcut, so the selection has to keep just one of them enabled.
    for (const auto& [action, key] : shown) {
        EXPECT_FALSE(action->shortcut().isEmpty()) << action->objectName().toStdString();
        // Some desktops define no key for a command. It must then still have a shortcut of its
        // own; where the desktop has keys, all of them must match.
        if (!QKeySequence::keyBindings(key).isEmpty()) {
            EXPECT_EQ(action->shortcuts(), QKeySequence::keyBindings(key)) << action->objectName().toStdString();
        }
    }
    EXPECT_TRUE(w->mnuToolsCompileMenu->shortcut().isEmpty());

    // Ctrl+Z takes back the last step.
    Select(QStringLiteral("I1"));
    w->mnuItemAddItem_Click();
    ASSERT_EQ(Shape(), (QStringList{"M0", "I1", "I2"}));
    // Sent to the tree as key presses, which proves that the shortcut reaches the command while
    // the tree has the focus.
    QTest::keySequence(w->tvTreeView, QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1"}));
    QTest::keySequence(w->tvTreeView, QKeySequence(QKeySequence::Redo));
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2"}));
    // Ctrl+S on the untitled project opens Save As.
    QTest::keySequence(w->tvTreeView, QKeySequence(QKeySequence::Save));
    // No answer is queued for the chooser, so it is cancelled; the test checks only that it was
    // opened, and once.
    ASSERT_EQ(choosers.size(), 1);
    EXPECT_EQ(choosers[0].Title, QStringLiteral("Save Menu As"));
}
