// The two stacks, their counts and captions, and what a level keeps.
#include "UndoTestSupport.h"

using namespace UndoFeature;

namespace {
// The number makes each caption unique, so a command's text tells exactly which step it stands
// for.
QString stepCaption(int n) { return QStringLiteral("Undo Item <Item Text> Value %1").arg(n); }
} // namespace

TEST_F(UndoTest, TenLevelsDeepTheEleventhStepDropsTheFirst) {
    for (int n = 1; n <= 11; ++n)
        RecordValueStep("I1", stepCaption(n), [&] { SetItemText("I1", QStringLiteral("Text %1").arg(n)); });
    // Eleven steps were recorded and ten are kept, numbers 2 to 11, with the newest named by the
    // Undo command.
    EXPECT_EQ(UndoCount(), 10);
    EXPECT_EQ(RedoCount(), 0);
    EXPECT_EQ(undoCommand.text(), stepCaption(11));

    // Ends at 2 because step 1 was dropped. Each undo puts back the text of the step before it, so
    // undoing step 2 leaves "Text 1". The caption travels with the step and only its first word
    // changes.
    for (int n = 11; n >= 2; --n) {
        ASSERT_TRUE(undoCommand.isEnabled()) << n;
        undoCommand.trigger();
        EXPECT_EQ(redoCommand.text(), QString(stepCaption(n)).replace("Undo ", "Redo ")) << n;
    }
    // The first step can no longer be undone: its change stays.
    EXPECT_EQ(Item("I1")->ItemName1, "Text 1");
    EXPECT_EQ(Node("I1")->Text(), "Text 1");
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_FALSE(undoCommand.isEnabled());
    EXPECT_EQ(RedoCount(), 10);

    // Ten redos bring every step back; the Redo command names the next one.
    for (int n = 2; n <= 11; ++n) {
        redoCommand.trigger();
        EXPECT_EQ(Node("I1")->Text(), QStringLiteral("Text %1").arg(n));
        EXPECT_EQ(undoCommand.text(), stepCaption(n));
        // After the eleventh redo text nothing is left to name; the plain "Redo" is checked after
        // the loop.
        if (n < 11) {
            EXPECT_EQ(redoCommand.text(), QString(stepCaption(n + 1)).replace("Undo ", "Redo "));
        }
    }
    EXPECT_EQ(UndoCount(), 10);
    EXPECT_FALSE(redoCommand.isEnabled());
    EXPECT_EQ(redoCommand.text(), "Redo");
}

TEST_F(UndoTest, UndoingTheOnlyStepThenANewStepEmptiesTheRedoStack) {
    RecordValueStep("I6", "Undo Remove Customization from Item <Text Color>", [&] { Item("I6")->FontColor1 = "#FF0000"; });
    EXPECT_TRUE(undoCommand.isEnabled());
    EXPECT_FALSE(redoCommand.isEnabled());

    PerformUndo();
    EXPECT_FALSE(undoCommand.isEnabled());
    EXPECT_EQ(undoCommand.text(), "Undo");
    EXPECT_TRUE(redoCommand.isEnabled());
    EXPECT_EQ(redoCommand.text(), "Redo Remove Customization from Item <Text Color>");

    PerformRedo();
    EXPECT_EQ(undoCommand.text(), "Undo Remove Customization from Item <Text Color>");
    EXPECT_EQ(Item("I6")->FontColor1, "#FF0000");
    // Leaves one step on the redo stack, so that the new step below has something to discard.
    PerformUndo();

    RecordValueStep("I5", "Undo Item <Item Text> Value", [&] { SetItemText("I5", "New"); });
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(RedoCount(), 0);
    EXPECT_FALSE(redoCommand.isEnabled());
    EXPECT_EQ(redoCommand.text(), "Redo");
    // The stored caption of the level is reset too, not only the text shown by the command.
    EXPECT_EQ(RedoCaptions(1), "Redo");
}

TEST_F(UndoTest, ALevelKeepsOneAfterCopyPerElementTheNewest) {
    UndoFeature::OpenStep(Kind::ElementValue, "Undo Item <Item Text> Value");
    SaveObjectForUndo("I1");
    SetItemText("I1", "First");
    SaveObjectForRedo("I1");
    SetItemText("I1", "Second");
    // The second copy after the change replaces the first instead of failing on the same key.
    SaveObjectForRedo("I1");

    QStringList keys;
    for (const MenuTreeNode* n : UndoTV(1).Nodes()) keys << n->Key();
    // Despite its prefix, "beforeI1" holds the state after the change, here "Second", while the
    // plain key "I1" holds the state from before it. The tree has a ROOT node in addition, which
    // has no record.
    EXPECT_EQ(keys, QStringList({"ROOT", "I1", "beforeI1"}));
    EXPECT_EQ(UndoObjects(1)->Keys(), QStringList({"I1", "beforeI1"}));
    EXPECT_EQ(std::dynamic_pointer_cast<ItemObj>(UndoObjects(1)->Item("beforeI1"))->ItemName1, "Second");
    // The copies are records of their own that keep the element's style.
    EXPECT_NE(UndoObjects(1)->Item("I1"), Constants::ElementColl.Item("I1"));
    EXPECT_EQ(std::dynamic_pointer_cast<ItemObj>(UndoObjects(1)->Item("I1"))->SelectedStyle, "Custom Items");

    PerformUndo();
    EXPECT_EQ(Node("I1")->Text(), "I1");
    // Redo goes straight to "Second"; the intermediate "First" was not kept.
    PerformRedo();
    EXPECT_EQ(Node("I1")->Text(), "Second");
}

TEST_F(UndoTest, ANewLevelStartsEmptyAndAStepThatRecordedNothingTravelsAsNothing) {
    RecordValueStep("I1", "Undo Item <Item Text> Value", [&] { SetItemText("I1", "Changed"); });
    const std::shared_ptr<RecordColl> first = UndoObjects(1);

    // A paste that was refused after the step was opened.
    PushUndoStep(false);
    SetUndoCaption("Undo Paste");
    EXPECT_EQ(UndoKinds(1), Kind::None);
    EXPECT_EQ(UndoTV(1).Count(), 0);
    EXPECT_EQ(UndoObjects(1)->Count(), 0);
    // The new level gets a collection of its own, while the earlier one moves to level 2 as the
    // same object. Emptying and reusing the old collection would wipe the step before.
    EXPECT_NE(UndoObjects(1), first);
    EXPECT_EQ(UndoObjects(2), first);

    const QString before = Snapshot();
    // Undoing an empty step alters nothing in the menu, but the step still moves to the redo stack
    // with its caption.
    PerformUndo();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(redoCommand.text(), "Redo Paste");
    // The step before it is still whole.
    PerformUndo();
    EXPECT_EQ(Node("I1")->Text(), "I1");
    // The redos come in the order of recording: the first brings back "Changed", the second is the
    // empty paste, which is why Undo then names the paste.
    PerformRedo();
    PerformRedo();
    EXPECT_EQ(Node("I1")->Text(), "Changed");
    EXPECT_EQ(undoCommand.text(), "Undo Paste");
}

TEST_F(UndoTest, WithEmptyStacksUndoAndRedoDoNothing) {
    const QString before = Snapshot();
    // With nothing on either stack, neither push may open a level, and the undo and redo that
    // follow must not even rebuild the preview.
    PushRedoStep();
    PushUndoStep(true);
    PerformUndo();
    PerformRedo();
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(RedoCount(), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(previewRebuilds, 0);
    EXPECT_FALSE(undoCommand.isEnabled());
    EXPECT_FALSE(redoCommand.isEnabled());
}

TEST_F(UndoTest, ResetDisablesBothCommandsAtOnce) {
    RecordValueStep("I1", "Undo Item <Item Text> Value", [&] { SetItemText("I1", "A"); });
    RecordValueStep("I1", "Undo Item <Item Text> Value", [&] { SetItemText("I1", "B"); });
    // One undo out of two steps leaves one on each stack, so both commands are enabled before the
    // reset.
    PerformUndo();
    ASSERT_TRUE(undoCommand.isEnabled());
    ASSERT_TRUE(redoCommand.isEnabled());

    ResetUndoRedo();
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(RedoCount(), 0);
    EXPECT_FALSE(undoCommand.isEnabled());
    EXPECT_FALSE(redoCommand.isEnabled());
    EXPECT_EQ(undoCommand.text(), "Undo");
    EXPECT_EQ(redoCommand.text(), "Redo");
    EXPECT_EQ(UndoCaptions(1), "Undo");
    // Nothing stale is replayed.
    PerformUndo();
    // "A" is what the undo before the reset left. The step that set it is forgotten, so it can no
    // longer be taken back.
    EXPECT_EQ(Node("I1")->Text(), "A");
}

TEST_F(UndoTest, LevelNumbersOutsideOneToTenAreRefused) {
    EXPECT_EQ(ErrorOf([] { UndoKinds(0); }), ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([] { UndoTV(11); }), ErrNo::SubscriptOutOfRange);
    // Level 10 may be read although no step is recorded; the range is fixed at 1 to 10 and does
    // not follow the count. ErrorOf gives 0 when nothing was raised.
    EXPECT_EQ(ErrorOf([] { UndoCaptions(10); }), 0);
}

TEST_F(UndoTest, ARecorderErrorKeepsNothingOfTheFailedCopy) {
    UndoFeature::OpenStep(Kind::ElementValues, "Undo Apply");
    SaveObjectForUndo("I1");
    // Unlike the copy for redo, a second copy for undo of the same element is an error, so the
    // state saved first cannot be overwritten.
    EXPECT_EQ(ErrorOf([] { SaveObjectForUndo("I1"); }), TreeErr::KeyNotUnique);
    EXPECT_NE(ErrorOf([] { SaveObjectForUndo("I99"); }), 0);
    // The two nodes are ROOT and I1; neither failed call left a node or a record behind.
    EXPECT_EQ(UndoTV(1).Count(), 2);
    EXPECT_EQ(UndoObjects(1)->Keys(), QStringList({"I1"}));

    // A structural step whose records cannot all be copied leaves the history alone.
    Constants::ElementColl.Remove("I5");
    EXPECT_NE(ErrorOf([&] { OpenTreeStep(Kind::ItemDeleted, "Undo Delete Item", Node("S3")); }), 0);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoKinds(1), Kind::ElementValues);
}
