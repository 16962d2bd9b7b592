// Undo and redo of value steps on elements and styles, of theme steps, and
// of levels that no longer fit the model.
#include "UndoTestSupport.h"

using namespace UndoFeature;

namespace {
// Records value changes the way the editing commands do, then checks that PerformUndo and
// PerformRedo carry them to the elements, the style store and the style editor. Usually a step is
// opened, the ForUndo calls save the old values, the change is made and the ForRedo calls save the
// new ones; level 1 is then the newest step and UndoTV(1) holds its saved copies. Snapshot covers
// nodes and element records but no styles, so the tests compare style values separately. The last
// test breaks the model after recording and expects the history to refuse the step.
const QString kPrefix = StyleAfterPrefix;
} // namespace

TEST_F(UndoTest, OneValueStepCopiesIntoTheLiveElementAndRebuildsItsNodeText) {
    Group("S3")->HeaderText("Old");
    Node("S3")->SetText("Old {gr1}");
    ASSERT_EQ(Group("S3")->GroupName, "gr1");
    // With the same text in all three states the node shows it once, as "Home". When only
    // ItemName2 differs, the node shows all three, as "Home - Over - Home".
    Item("I5")->ItemName1 = Item("I5")->ItemName2 = Item("I5")->ItemName3 = "Home";

    struct Case {
        const char* key;
        std::function<void()> change;
        QString undone, redone;
    };
    // The changes touch the record only and leave the node's text alone, so the new text seen
    // after the redo must have been rebuilt from the record.
    const Case cases[] = {
        {"S3", [] { Group("S3")->HeaderText("New"); }, "Old {gr1}", "New {gr1}"},
        {"I5", [] { Item("I5")->ItemName2 = "Over"; }, "Home", "Home - Over - Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The address is kept to show that undo and redo copy values into this object and do not
        // put another record in its place.
        RecordObj* live = Constants::ElementColl.Item(c.key).get();
        RecordValueStep(c.key, "Undo Group <Header Text> Value", c.change);
        PerformUndo();
        EXPECT_EQ(Node(c.key)->Text(), c.undone);
        EXPECT_EQ(Constants::ElementColl.Item(c.key).get(), live);
        PerformRedo();
        EXPECT_EQ(Node(c.key)->Text(), c.redone);
        EXPECT_EQ(Constants::ElementColl.Item(c.key).get(), live);
    }
    // The live record kept its grid binding and the node became current.
    EXPECT_EQ(Constants::CurrentNode, tree.SelectedItem()->Key());
}

TEST_F(UndoTest, AValueAppliedToThreeElementsIsUndoneOnAllThree) {
    const QStringList keys = {"I1", "I4", "I6"};
    // Gives the elements #000000, #000001 and #000002, so a value restored to the wrong element
    // would show.
    for (int i = 0; i < keys.size(); ++i) Item(keys[i])->FontColor1 = QStringLiteral("#00000%1").arg(i);

    // One step is opened for all three elements, so a single undo has to restore them together.
    UndoFeature::OpenStep(Kind::ElementValues, "Undo Apply");
    for (const QString& key : keys) {
        SaveObjectForUndo(key);
        Item(key)->FontColor1 = "#FF0000";
        SaveObjectForRedo(key);
    }

    // Cleared here so that the check below proves the undo itself marks the project as changed.
    Constants::IsDirty = false;
    PerformUndo();
    for (int i = 0; i < keys.size(); ++i) EXPECT_EQ(Item(keys[i])->FontColor1, QStringLiteral("#00000%1").arg(i));
    EXPECT_TRUE(Constants::IsDirty);
    // The preview is rebuilt once for the whole step, not once for each of the three elements.
    EXPECT_EQ(previewRebuilds, 1);
    EXPECT_EQ(viewRefreshes, 1);
    PerformRedo();
    for (const QString& key : keys) EXPECT_EQ(Item(key)->FontColor1, "#FF0000");
    EXPECT_EQ(previewRebuilds, 2);
    EXPECT_EQ(viewRefreshes, 1);  // redo leaves the view as it is
}

TEST_F(UndoTest, AGroupStyleValueIsUndoneOnTheStyleAndEveryGroupUsingIt) {
    // This also opens a step of its own, which moves down to level 2 when the style step is opened
    // below.
    const QString groupKey = AddSubmenuStep("I6");  // a third group
    StyleEditorStandIn().AddCustomGroupStyle("Custom Group");
    const QStringList groups = {"M0", "S3", groupKey};
    // The style and its three groups start from the same colour, so one expected value serves for
    // all of them after each undo or redo.
    Style<SubmenuObj>("Custom Group")->BGColor = "#010101";
    for (const QString& key : groups) {
        Group(key)->SelectedStyle = "Custom Group";
        Group(key)->BGColor = "#010101";
    }
    // A group style and an item style are both selected under different names, so the last
    // recorded click tells which of the two was chosen.
    StyleEditorFrame::SelectedGroupStyleName = "Custom Group";
    StyleEditorFrame::SelectedItemStyleName = "Custom Items";
    styleEditor.Type = 1;

    const QString name = StyleEditorFrame::SelectedGroupStyleName;
    UndoFeature::OpenStep(Kind::StyleValue, "Undo Group <Background Color> Style Value");
    // The old values of the style and of its groups must be saved before the first assignment
    // below, or the undo would bring back the new colour.
    SaveStyleForUndo(name, "G", false);
    for (const QString& key : groups) SaveObjectForUndo(key);
    Style<SubmenuObj>(name)->BGColor = "#FFFFFF";
    for (const QString& key : groups) {
        Group(key)->BGColor = "#FFFFFF";
        SaveObjectForRedo(key);
    }
    SaveStyleForRedo(name, "G");
    // Passing false files the style under the fixed key ROOT, with its name as the node's text.
    // The steps that pass true find their copies under the style's own name.
    EXPECT_EQ(UndoTV(1).Item("ROOT")->Text(), name);
    EXPECT_EQ(UndoTV(1).Item("ROOT")->Parent()->Key(), "STYLEROOT");

    // The order of the colours matters: the first pass undoes the step, and only then is there
    // something for the second to redo.
    for (const QString colour : {"#010101", "#FFFFFF"}) {
        styleEditor.Calls.clear();
        if (colour == "#010101") PerformUndo();
        else PerformRedo();
        SCOPED_TRACE(colour.toStdString());
        EXPECT_EQ(Style<SubmenuObj>(name)->BGColor, colour);
        for (const QString& key : groups) EXPECT_EQ(Group(key)->BGColor, colour) << key.toStdString();
        EXPECT_EQ(styleEditor.Calls.last(), "ClickListItem Custom Group");
    }
}

TEST_F(UndoTest, AppliedThemeIsUndoneAndRedoneWithItsStylesButNeverThePermanentOnes) {
    // Custom style A ("Custom Items", used by I1) makes way for the theme's B;
    // the permanent "Main Items Style" (used by I6) takes the theme's values.
    auto tagLast = [](const QString& key, const char* tag) { UndoTV(1).Item(key)->SetTag(QString::fromLatin1(tag)); };
    Item("I6")->SelectedStyle = "Main Items Style";
    const QString mainColour = Style<ItemObj>("Main Items Style")->FontColor1;
    // This does not show which style an element uses, so SelectedStyle is checked separately
    // below.
    const QString before = Snapshot();

    UndoFeature::OpenStep(Kind::ThemeApplied, "Undo Apply Theme to Menu");
    // The permanent style is saved like the custom one because the theme overwrites its values,
    // although it is never removed or added.
    for (const char* style : {"Custom Items", "Main Items Style"}) {
        SaveStyleForUndo(style, "I", true);
        tagLast(style, "I");
    }
    // The second argument is the name of the style the element uses at that moment. For I1 it is
    // "Custom Items" here and "Theme Items" when the new values are saved.
    SaveObjectForUndo("I1", "Custom Items");
    SaveObjectForUndo("I6", "Main Items Style");
    // The theme's work.
    styleEditor.DeleteStyleDirect("Custom Items");
    styleEditor.AddCustomItemStyle("Theme Items");
    Style<ItemObj>("Theme Items")->FontColor1 = "#0000AA";
    Style<ItemObj>("Main Items Style")->FontColor1 = "#0000BB";
    Item("I1")->SelectedStyle = "Theme Items";
    Item("I1")->FontColor1 = "#0000AA";
    Item("I6")->FontColor1 = "#0000BB";
    for (const char* style : {"Theme Items", "Main Items Style"}) {
        SaveStyleForRedo(style, "I");
        // "Main Items Style" is saved both before and after the theme within one level, so the
        // prefix keeps the key of the later copy apart from that of the earlier one.
        tagLast(kPrefix + style, "I");
    }
    SaveObjectForRedo("I1", "Theme Items");
    SaveObjectForRedo("I6", "Main Items Style");
    const QString after = Snapshot();
    // Drops the calls made by the theme's work above, leaving only those that come from the
    // history.
    styleEditor.Calls.clear();

    PerformUndo();
    RecordColl& styles = StyleEditorFrame::MyStylesColl();
    EXPECT_FALSE(styles.Contains("Theme Items"));
    ASSERT_TRUE(styles.Contains("Custom Items"));
    EXPECT_EQ(Style<ItemObj>("Custom Items")->FontColor1, "#112233");
    EXPECT_EQ(Style<ItemObj>("Main Items Style")->FontColor1, mainColour);
    EXPECT_EQ(Item("I1")->SelectedStyle, "Custom Items");
    EXPECT_EQ(Snapshot(), before);
    // The recorder notes StyleAdded and StyleDeleted in the same words as the direct calls, so the
    // history's own changes appear here. The permanent style must not appear, as only its values
    // change.
    EXPECT_EQ(styleEditor.StyleListChanges(),
              QStringList({"DeleteStyleDirect Theme Items", "AddCustomItemStyle Custom Items"}));
    // The last three calls are clicks, so the list entries have been removed and added before a
    // style is selected.
    EXPECT_EQ(styleEditor.Calls.mid(styleEditor.Calls.size() - 3),
              QStringList({"ClickListItem Main Items Style", "ClickListItem Main Group Style",
                           "ClickListItem Main Group Style"}));

    styleEditor.Calls.clear();
    PerformRedo();
    EXPECT_FALSE(styles.Contains("Custom Items"));
    EXPECT_EQ(Style<ItemObj>("Theme Items")->FontColor1, "#0000AA");
    EXPECT_EQ(Style<ItemObj>("Main Items Style")->FontColor1, "#0000BB");
    EXPECT_EQ(Item("I1")->SelectedStyle, "Theme Items");
    EXPECT_EQ(Snapshot(), after);
    EXPECT_EQ(styleEditor.StyleListChanges(),
              QStringList({"DeleteStyleDirect Custom Items", "AddCustomItemStyle Theme Items"}));
    EXPECT_EQ(styles.Count(), 5);  // four permanent styles and the theme's
}

TEST_F(UndoTest, CustomisationPassedToAStyleIsUndoneOnTheStyleAndItsElements) {
    // I1's own text colour goes to its style "Custom Items", which I5 uses too.
    Item("I5")->SelectedStyle = "Custom Items";
    // I1 starts with a colour that differs from its style's #112233, and with the flag set.
    Item("I1")->FontColor1 = "#CC0000";
    Item("I1")->EnabledFontColor = true;
    const QString before = Snapshot();

    UndoFeature::OpenStep(Kind::StylesAndElements, "Undo Apply Customization to Assigned Style");
    SaveStyleForUndo("Custom Items", "I", true);
    // Both elements are saved before either changes, because I1 loses its flag and I5 takes the
    // new colour.
    for (const char* key : {"I1", "I5"}) SaveObjectForUndo(key, "Custom Items");
    Style<ItemObj>("Custom Items")->FontColor1 = "#CC0000";
    Item("I5")->FontColor1 = "#CC0000";
    Item("I1")->EnabledFontColor = false;
    SaveStyleForRedo("Custom Items", "I");
    for (const char* key : {"I1", "I5"}) SaveObjectForRedo(key, "Custom Items");
    const QString after = Snapshot();

    PerformUndo();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Style<ItemObj>("Custom Items")->FontColor1, "#112233");
    // Snapshot does not print this flag, so it is checked on the record.
    EXPECT_TRUE(Item("I1")->EnabledFontColor);
    PerformRedo();
    EXPECT_EQ(Snapshot(), after);
    EXPECT_EQ(Style<ItemObj>("Custom Items")->FontColor1, "#CC0000");
    EXPECT_FALSE(Item("I1")->EnabledFontColor);
}

TEST_F(UndoTest, RenamedStyleTakesItsElementsAndListEntryBackAndForth) {
    Item("I5")->SelectedStyle = "Custom Items";
    // I6 uses another style and must come through the undo with it unchanged.
    const QString otherStyle = Item("I6")->SelectedStyle;

    UndoFeature::OpenStep(Kind::StyleRenamed, "Undo Rename Style");
    SaveStyleForUndo("Custom Items", "I", false);
    // The saved copy carries the old name and this field the new one, so the level knows both ends
    // of the rename.
    UndoStyleName(1) = "Buttons";
    RecordColl& styles = StyleEditorFrame::MyStylesColl();
    // Holding the record here keeps it alive while it is in no collection, so the same object goes
    // back in under the new name.
    const RecordPtr record = styles.Item("Custom Items");
    styles.Remove("Custom Items");
    styles.Add(record, "Buttons");
    StyleEditorFrame::ChangeLViewText("Custom Items", "Buttons");
    // Elements refer to their style by name and have to follow the rename. No element is saved in
    // this step, yet the undo is expected to switch I1 and I5 back.
    for (const char* key : {"I1", "I5"}) Item(key)->SelectedStyle = "Buttons";

    styleEditor.Calls.clear();
    PerformUndo();
    EXPECT_TRUE(styles.Contains("Custom Items"));
    EXPECT_FALSE(styles.Contains("Buttons"));
    for (const char* key : {"I1", "I5"}) EXPECT_EQ(Item(key)->SelectedStyle, "Custom Items") << key;
    EXPECT_EQ(Item("I6")->SelectedStyle, otherStyle);
    EXPECT_TRUE(styleEditor.Calls.contains("ChangeLViewText Buttons > Custom Items"));

    PerformRedo();
    EXPECT_TRUE(styles.Contains("Buttons"));
    EXPECT_FALSE(styles.Contains("Custom Items"));
    for (const char* key : {"I1", "I5"}) EXPECT_EQ(Item(key)->SelectedStyle, "Buttons") << key;
    EXPECT_EQ(styleEditor.Calls.last(), "ClickListItem Buttons");
}

TEST_F(UndoTest, ImportedThemeStylesLeaveAndReturnAsCustomStyles) {
    UndoFeature::OpenStep(Kind::ThemeImported, "Undo Import Theme to Style Editor");
    styleEditor.AddCustomGroupStyle("Theme Group");
    styleEditor.AddCustomItemStyle("Theme Item");
    Style<SubmenuObj>("Theme Group")->BGColor = "#123456";
    // The styles are saved after they have been added and filled, since undo only has to take them
    // away while redo needs their values. That is how #123456 comes back below.
    SaveStyleForUndo("Theme Group", "G", true);
    UndoTV(1).Item("Theme Group")->SetTag(QStringLiteral("G"));
    SaveStyleForUndo("Theme Item", "I", true);
    UndoTV(1).Item("Theme Item")->SetTag(QStringLiteral("I"));

    PerformUndo();
    RecordColl& styles = StyleEditorFrame::MyStylesColl();
    EXPECT_FALSE(styles.Contains("Theme Group"));
    EXPECT_FALSE(styles.Contains("Theme Item"));
    EXPECT_EQ(styleEditor.Calls.last(), "ClickNextAvailableListItem G");
    PerformRedo();
    ASSERT_NE(Style<SubmenuObj>("Theme Group"), nullptr);
    EXPECT_EQ(Style<SubmenuObj>("Theme Group")->BGColor, "#123456");
    EXPECT_NE(Style<ItemObj>("Theme Item"), nullptr);
}

// A level that names a key that is missing (or adds one that is taken)
// changes nothing at all; both histories are emptied and the user told.
TEST_F(UndoTest, ALevelThatNoLongerFitsChangesNothingAndEmptiesTheHistory) {
    struct Case {
        const char* name;
        std::function<void(UndoTest&)> prepare;  // records a step and breaks the model behind its back
        bool redo;
    };
    const Case cases[] = {
        {"deleted item's neighbour gone",
         [](UndoTest& t) {
             // I5 is the last item in S3 and I4 its only neighbour. Deleting I4 directly records
             // no step, so the undo finds no place for I5.
             t.DeleteStep("I5", Kind::ItemDeleted);
             TreeEditor::DeleteNodeBranch(t.Node("I4"));
         },
         false},
        {"one of three elements gone",
         [](UndoTest& t) {
             // Only the middle element goes missing, so an undo that worked through the keys
             // without checking them first would already have changed I1.
             UndoFeature::OpenStep(Kind::ElementValues, "Undo Apply");
             for (const char* key : {"I1", "I4", "I6"}) {
                 SaveObjectForUndo(key);
                 t.Item(key)->FontColor1 = "#FF0000";
                 SaveObjectForRedo(key);
             }
             TreeEditor::DeleteNodeBranch(t.Node("I4"));
         },
         false},
        {"imported style name taken again",
         [](UndoTest&) {
             // The undo removes both styles and then "Theme B" is taken by an item style. A redo
             // that added "Theme A" before noticing the clash would show up in the list of style
             // keys.
             UndoFeature::OpenStep(Kind::ThemeImported, "Undo Import Theme to Style Editor");
             for (const char* name : {"Theme A", "Theme B"}) {
                 StyleEditorStandIn().AddCustomGroupStyle(name);
                 SaveStyleForUndo(name, "G", true);
             }
             PerformUndo();
             StyleEditorStandIn().AddCustomItemStyle("Theme B");
         },
         true},
        {"moved item lost its neighbour",
         [](UndoTest& t) {
             // I6 moves up past I2, so I2 is the neighbour it has to return to. I6 itself is still
             // in the tree; only the reference is gone.
             t.MoveStep("I6", true);
             t.tree.Remove(t.Node("I2"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The message recorder lives on through TearDown and SetUp, so the boxes are counted from
        // here. Taking the count before prepare also catches a box shown while the step is being
        // set up.
        const int boxesBefore = int(boxes.Requests().size());
        c.prepare(*this);
        // Taken after the model has been broken, because this is the state that the refused step
        // must leave alone.
        const QString before = Snapshot();
        const QStringList stylesBefore = StyleEditorFrame::MyStylesColl().Keys();

        if (c.redo) PerformRedo();
        else PerformUndo();
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(StyleEditorFrame::MyStylesColl().Keys(), stylesBefore);
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_EQ(RedoCount(), 0);
        EXPECT_FALSE(undoCommand.isEnabled());
        EXPECT_FALSE(redoCommand.isEnabled());
        // Stops the test if the count is wrong, so the last request read below is the one made by
        // this case.
        ASSERT_EQ(boxes.Requests().size(), boxesBefore + 1);
        EXPECT_TRUE(boxes.Requests().last().Prompt.contains("has not been changed"));
    }
}
