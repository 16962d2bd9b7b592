// Adding and deleting nodes: keys, texts, styles, places, refusals, group names.
#include "EditorTestSupport.h"

#include <QGuiApplication>
#include <QPalette>

using APIsConstants::vbExclamation;

TEST_F(EditorTest, SampleMenuHasOneRecordPerNodeUnderOneKeyScheme) {
    BuildSample();
    EXPECT_EQ(TreeKeys(), (QStringList{"M0", "I1", "I2", "S3", "I4", "I5"}));
    EXPECT_EQ(RecordKeys(), (QStringList{"M0", "I1", "I2", "S3", "I4", "I5"}));
    EXPECT_EQ(ChildKeys("M0"), (QStringList{"I1", "I2"}));
    EXPECT_EQ(ChildKeys("S3"), (QStringList{"I4", "I5"}));
    EXPECT_EQ(TreeEditor::NextKeyNumber, 6);
    EXPECT_EQ(Node("M0")->Text(), "Main Menu Group {gr0}");
    EXPECT_EQ(Node("M0")->Image(), "mainmenu");
    EXPECT_EQ(Node("S3")->Image(), "menu");
    EXPECT_EQ(Node("I4")->Image(), "item");
    EXPECT_EQ(Record<MenuObj>("M0")->SelectedStyle, "Main Group Style");
    EXPECT_EQ(RecordGridBinding::GridOf(*Record<MenuObj>("M0")), &menuGrid);
    EXPECT_EQ(RecordGridBinding::GridOf(*Record<SubmenuObj>("S3")), &submenuGrid);
    EXPECT_EQ(RecordGridBinding::GridOf(*Record<ItemObj>("I4")), &itemGrid);
    EXPECT_EQ(Constants::CurrentNode, "I5");
    EXPECT_EQ(TreeEditor::LastClickedKey, "I5");
    EXPECT_TRUE(Constants::IsDirty);
}

TEST_F(EditorTest, OneCounterNumbersEveryKindAndNoNumberComesBack) {
    BuildSample();
    TreeEditor::NextKeyNumber = 7;
    TreeEditor::SelectNode("I1");
    TreeEditor::AddItemNode("I1");
    EXPECT_EQ(Constants::CurrentNode, "I7");
    auto group = TreeEditor::AddSubmenuNode("I7");
    ASSERT_TRUE(group);
    EXPECT_EQ(Node("I7")->Child()->Key(), "S8");
    EXPECT_EQ(ChildKeys("S8"), QStringList{"I9"});
    EXPECT_EQ(Constants::CurrentNode, "I9");
    EXPECT_TRUE(Node("I9")->Selected());

    TreeEditor::DeleteNodeBranch(Node("I7"));
    for (const char* gone : {"I7", "S8", "I9"}) {
        EXPECT_EQ(tree.Find(gone), nullptr) << gone;
        EXPECT_FALSE(Constants::ElementColl.Contains(gone)) << gone;
    }
    EXPECT_EQ(TreeKeys(), RecordKeys());
    TreeEditor::SelectNode("I1");
    TreeEditor::AddItemNode("I1");
    EXPECT_EQ(Constants::CurrentNode, "I10");
}

TEST_F(EditorTest, KeysGoOnPastSixteenBits) {
    BuildSample();
    TreeEditor::NextKeyNumber = 32767;
    TreeEditor::AddItemNode("I5");
    TreeEditor::AddItemNode("I32767");
    EXPECT_EQ(ChildKeys("S3"), (QStringList{"I4", "I5", "I32767", "I32768"}));
    EXPECT_EQ(TreeEditor::NextKeyNumber, 32769);
    EXPECT_TRUE(Constants::ElementColl.Contains("I32768"));
}

TEST_F(EditorTest, NewGroupNodeShowsHeaderTextAndUniqueGroupName) {
    BuildSample();
    TreeEditor::SelectNode("I1");
    auto group = TreeEditor::AddSubmenuNode("I1");
    const QString key = Node("I1")->Child()->Key();
    EXPECT_EQ(group->HeaderText(), "Submenu Group");
    EXPECT_EQ(group->GroupName, "gr2");
    EXPECT_EQ(Node(key)->Text(), "Submenu Group {gr2}");
    MenuTreeNode* first = Node(key)->Child();
    EXPECT_EQ(first->Text(), "Item");
    EXPECT_EQ(Record<ItemObj>(first->Key())->ItemName3, "Item");
    // The group's number is one less than its first item's.
    EXPECT_EQ(key.mid(1).toInt() + 1, first->Key().mid(1).toInt());
}

TEST_F(EditorTest, GroupNamesStartFromTheCounterAndSkipOnlyExactNamesInUse) {
    BuildSample();  // gr0 main menu, gr1 group S3
    Record<SubmenuObj>("S3")->GroupName = "gr3";
    Record<MenuObj>("M0")->GroupName = "GR1";  // another case is another name
    EXPECT_EQ(TreeEditor::GetUniqueGroupName(), "gr1");
    EXPECT_EQ(TreeEditor::GetUniqueGroupName(), "gr1");  // unused: the same name again
    Record<MenuObj>("M0")->GroupName = "gr1";
    EXPECT_EQ(TreeEditor::GetUniqueGroupName(), "gr2");
    Record<MenuObj>("M0")->GroupName = "gr2";
    EXPECT_EQ(TreeEditor::GetUniqueGroupName(), "gr4");  // gr2 and gr3 in use
    // The search starts at the counter (File New and Open set it back to 0).
    TreeEditor::GroupNameCounter = 0;
    EXPECT_EQ(TreeEditor::GetUniqueGroupName(), "gr0");
    // A deleted group's name is free again.
    TreeEditor::DeleteNodeBranch(Node("S3"));
    Record<MenuObj>("M0")->GroupName = "gr0";
    EXPECT_EQ(TreeEditor::GetUniqueGroupName(), "gr1");
}

TEST_F(EditorTest, SubmenuIsRefusedOffItemsAndOnItemsWithOne) {
    BuildSample();
    struct Case {
        const char* key;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"M0", "Cannot create submenu", "A submenu can descend only from an item, not from a menu or another submenu."},
        {"S3", "Cannot create submenu", "A submenu can descend only from an item, not from a menu or another submenu."},
        {"I2", "Submenu already exists", "You cannot create a submenu on an item that already has a submenu."},
    };
    Constants::IsDirty = false;
    for (const Case& c : cases) {
        const int asked = int(boxes.Requests().size());
        EXPECT_EQ(TreeEditor::AddSubmenuNode(c.key), nullptr) << c.key;
        ASSERT_EQ(boxes.Requests().size(), asked + 1) << c.key;
        const auto& box = boxes.Requests().last();
        EXPECT_EQ(box.Title, QLatin1String(c.title));
        EXPECT_EQ(box.Prompt, QLatin1String(c.text));
        EXPECT_EQ(box.Style, int(vbExclamation));
    }
    EXPECT_EQ(TreeKeys(), (QStringList{"M0", "I1", "I2", "S3", "I4", "I5"}));
    EXPECT_EQ(RecordKeys(), TreeKeys());
    EXPECT_EQ(TreeEditor::NextKeyNumber, 6);
    EXPECT_FALSE(Constants::IsDirty);
}

TEST_F(EditorTest, NewElementsTakeTheStyleOfTheirNeighbours) {
    BuildSample();
    auto& styles = StyleEditorFrame::MyStylesColl();
    auto customGroup = std::make_shared<SubmenuObj>();
    customGroup->BGColor = "#112233";
    styles.Add(customGroup, "Blue Groups");
    auto customItem = std::make_shared<ItemObj>();
    customItem->FontColor1 = "#445566";
    styles.Add(customItem, "Grey Items");
    Record<SubmenuObj>("S3")->SelectedStyle = "Blue Groups";
    Record<ItemObj>("I4")->SelectedStyle = "Grey Items";

    // On M0 the main items' style; after an item that item's style.
    TreeEditor::SelectNode("M0");
    auto mainItem = TreeEditor::AddItemNode("M0");
    EXPECT_EQ(mainItem->SelectedStyle, "Main Items Style");
    TreeEditor::SelectNode("I4");
    auto afterI4 = TreeEditor::AddItemNode("I4");
    EXPECT_EQ(afterI4->SelectedStyle, "Grey Items");
    EXPECT_EQ(afterI4->FontColor1, "#445566");  // the style's values came with it

    // A group below or above an item with a submenu takes that submenu's style.
    for (const char* item : {"I1", "I6"}) {
        TreeEditor::SelectNode(item);
        auto group = TreeEditor::AddSubmenuNode(item);
        EXPECT_EQ(group->SelectedStyle, "Blue Groups") << item;
        EXPECT_EQ(group->BGColor, "#112233") << item;
        // Its first item takes the item style of the other submenu's first item.
        auto first = Record<ItemObj>(Constants::CurrentNode);
        EXPECT_EQ(first->SelectedStyle, "Grey Items") << item;
    }
    // A group in a submenu with no other submenu beside it gets the permanent styles.
    TreeEditor::SelectNode("I4");
    auto nested = TreeEditor::AddSubmenuNode("I4");
    EXPECT_EQ(nested->SelectedStyle, "Sub Groups Style");
    EXPECT_EQ(Record<ItemObj>(Constants::CurrentNode)->SelectedStyle, "Sub Items Style");
}

TEST_F(EditorTest, AddItemGoesRightAfterAnItemOrAtTheEndOfAGroup) {
    BuildSample();
    TreeEditor::SelectNode("I2");
    TreeEditor::AddItemNode("I2");  // I2 keeps its submenu
    EXPECT_EQ(ChildKeys("M0"), (QStringList{"I1", "I2", "I6"}));
    EXPECT_EQ(ChildKeys("I2"), QStringList{"S3"});
    TreeEditor::SelectNode("S3");
    TreeEditor::AddItemNode("S3");
    EXPECT_EQ(ChildKeys("S3"), (QStringList{"I4", "I5", "I7"}));
    TreeEditor::SelectNode("I1");
    TreeEditor::AddItemNode("I1");
    EXPECT_EQ(ChildKeys("M0"), (QStringList{"I1", "I8", "I2", "I6"}));
    // The node collection keeps the order of making, the compiler's walk.
    EXPECT_EQ(TreeKeys(), (QStringList{"M0", "I1", "I2", "S3", "I4", "I5", "I6", "I7", "I8"}));
}

TEST_F(EditorTest, AddFailuresLeaveTreeAndRecordsInStep) {
    BuildSample();
    // An unknown place.
    EXPECT_EQ(ErrorOf([&] { TreeEditor::AddItemNode("I99"); }), TreeErr::ElementNotFound);
    // A style that is not in the style editor: the new item takes the permanent style of its kind.
    Record<ItemObj>("I5")->SelectedStyle = "Gone Style";
    TreeEditor::SelectNode("I5");
    EXPECT_EQ(TreeEditor::AddItemNode("I5")->SelectedStyle, "Sub Items Style");
    // A key already taken (a counter set too low).
    TreeEditor::NextKeyNumber = 4;
    EXPECT_NE(ErrorOf([&] { TreeEditor::AddItemNode("I5"); }), 0);
    EXPECT_EQ(TreeKeys(), (QStringList{"M0", "I1", "I2", "S3", "I4", "I5", "I6"}));
    EXPECT_EQ(RecordKeys(), TreeKeys());
}

TEST_F(EditorTest, NewMenuBuildCopiesTheMainMenuLookAndSkipsStyles) {
    TreeEditor::BuildingNewMenu = true;
    auto menu = TreeEditor::AddMainMenuNode();
    menu->BGColor = "#ABCDEF";
    TreeEditor::AddItemNode("M0");
    const int itemFills = itemGrid.Fills;
    auto group = TreeEditor::AddSubmenuNode("I1");
    TreeEditor::BuildingNewMenu = false;
    EXPECT_EQ(group->BGColor, "#ABCDEF");
    EXPECT_EQ(itemGrid.Fills, itemFills);  // item grids were not filled
    EXPECT_EQ(submenuGrid.Fills, 0);
    EXPECT_GT(menuGrid.Fills, 0);  // the main menu's grid always is
    EXPECT_EQ(ChildKeys("S2"), QStringList{"I3"});
}

TEST_F(EditorTest, DeletingAGroupTakesEveryRecordBelowIt) {
    BuildSample();
    TreeEditor::SelectNode("I4");
    TreeEditor::AddSubmenuNode("I4");  // S6 with I7 below I4
    TreeEditor::DeleteNodeBranch(Node("S3"));
    EXPECT_EQ(TreeKeys(), (QStringList{"M0", "I1", "I2"}));
    EXPECT_EQ(RecordKeys(), TreeKeys());
    EXPECT_EQ(ErrorOf([&] { TreeEditor::DeleteNodeBranch(nullptr); }), ErrNo::ObjectRequired);
}
