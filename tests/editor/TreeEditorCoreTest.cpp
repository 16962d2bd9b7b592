// The current node, its colours and the grids that follow it.
#include "EditorTestSupport.h"

#include "dialogs/frmHeaderFooter.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// The palette is read at each call, so the expected colours follow whatever palette the
// application runs with.
QColor paletteColor(QPalette::ColorRole role) { return QGuiApplication::palette().color(role); }
} // namespace

TEST_F(EditorTest, SelectingAnItemShowsOnlyItsFilledGridAndHighlightsIt) {
    BuildSample();
    Record<ItemObj>("I1")->ItemName1 = "Home";
    Record<ItemObj>("I1")->SelectedStyle = "Sub Items Style";
    // Read after BuildSample, whose own selections may count too, so that the check below measures
    // this one SelectNode call.
    const int leaves = itemGrid.Leaves;
    TreeEditor::SelectNode("I1");

    EXPECT_TRUE(itemGrid.Shown);
    EXPECT_FALSE(menuGrid.Shown);
    EXPECT_FALSE(submenuGrid.Shown);
    EXPECT_EQ(itemGrid.Style, "Sub Items Style");  // the grid holds I1's values
    EXPECT_EQ(itemGrid.Leaves, leaves + 1);        // edits were committed first
    EXPECT_EQ(Constants::CurrentNode, "I1");
    EXPECT_TRUE(Node("I1")->Selected());
    EXPECT_EQ(Node("I1")->BackColor(), paletteColor(QPalette::Highlight));
    EXPECT_EQ(Node("I1")->ForeColor(), paletteColor(QPalette::HighlightedText));
    // The node current before (I5) has the window colours again.
    EXPECT_EQ(Node("I5")->BackColor(), paletteColor(QPalette::Base));
    EXPECT_EQ(Node("I5")->ForeColor(), paletteColor(QPalette::Text));
    EXPECT_EQ(commands.mnuEditCut->text(), "Cu&t Item");

    // Selecting it again keeps it highlighted.
    TreeEditor::SelectNode("I1");
    EXPECT_EQ(Node("I1")->BackColor(), paletteColor(QPalette::Highlight));

    // Each kind shows its own grid.
    struct Case {
        const char* key;
        IGridControl* shown;
    };
    // The cases run on one tree without a rebuild, so each pass also checks that the grid opened
    // before it is hidden again: M0 has to close the item grid that I1 opened.
    for (const Case& c : {Case{"M0", &menuGrid}, Case{"S3", &submenuGrid}, Case{"I4", &itemGrid}}) {
        TreeEditor::SelectNode(c.key);
        // The casts give the braced list a single element type, which the loop needs to deduce it,
        // and let each address be compared with c.shown.
        for (IGridControl* g : {static_cast<IGridControl*>(&menuGrid), static_cast<IGridControl*>(&submenuGrid),
                                static_cast<IGridControl*>(&itemGrid)})
            EXPECT_EQ(g->Visible(), g == c.shown) << c.key;
    }
}

TEST_F(EditorTest, SelectingNothingOnlyCommitsTheGrids) {
    BuildSample();
    // With I4 current there is a shown grid, a filled record and a highlight that a null selection
    // could wrongly clear.
    TreeEditor::SelectNode("I4");
    const int fills = itemGrid.Fills;
    // The order is menu, submenu, item; the indexes 0 to 2 below rely on it.
    const int leaves[] = {menuGrid.Leaves, submenuGrid.Leaves, itemGrid.Leaves};
    // The cast picks the overload that takes a node rather than a key.
    TreeEditor::SelectNode(static_cast<MenuTreeNode*>(nullptr));
    EXPECT_EQ(menuGrid.Leaves, leaves[0] + 1);
    EXPECT_EQ(submenuGrid.Leaves, leaves[1] + 1);
    EXPECT_EQ(itemGrid.Leaves, leaves[2] + 1);
    EXPECT_EQ(Constants::CurrentNode, "I4");
    EXPECT_TRUE(itemGrid.Shown);
    // Committing writes the grid's edits out but must not read the record in again, so Leaves
    // rises by one while Fills stays.
    EXPECT_EQ(itemGrid.Fills, fills);
    EXPECT_EQ(Node("I4")->BackColor(), paletteColor(QPalette::Highlight));
}

TEST_F(EditorTest, SelectingANodeWithoutRecordSkipsOnlyTheFill) {
    BuildSample();
    // Added straight to the tree and not through TreeEditor, so no record is stored under I40 and
    // there is nothing to fill the grid from.
    tree.Add("M0", TreeRelation::tvwChild, "I40", "orphan", "item");
    TreeEditor::SelectNode("I40");
    EXPECT_EQ(Constants::CurrentNode, "I40");
    EXPECT_TRUE(itemGrid.Shown);
    EXPECT_EQ(commands.mnuEditCut->text(), "Cu&t Item");
}

TEST_F(EditorTest, SynchronizingTakesTheTreesSelectionAndRefills) {
    BuildSample();
    TreeEditor::SelectNode("I4");
    // This moves only the tree's own selection. Constants::CurrentNode stays at I4 until the
    // synchronizing call below picks up the change.
    tree.SetSelectedItem(Node("S3"));  // as a click in the view does
    const int fills = submenuGrid.Fills;
    // Taken while the command states still belong to I4, an item, so a refresh for the submenu S3
    // would show up as a different caption.
    const QString caption = commands.mnuEditCut->text();
    TreeEditor::SynchronizePropertyControlWithTree();
    EXPECT_EQ(Constants::CurrentNode, "S3");
    EXPECT_EQ(submenuGrid.Fills, fills + 1);
    EXPECT_TRUE(submenuGrid.Shown);
    EXPECT_FALSE(itemGrid.Shown);
    EXPECT_EQ(commands.mnuEditCut->text(), caption);  // command states untouched
    EXPECT_EQ(Node("I4")->BackColor(), paletteColor(QPalette::Highlight));  // colours too

    // Without a selection this call raises an error, unlike SelectNode, which accepts a null node
    // and just commits the grids.
    tree.SetSelectedItem(nullptr);
    EXPECT_EQ(ErrorOf([&] { TreeEditor::SynchronizePropertyControlWithTree(); }), ErrNo::ObjectRequired);
}

TEST_F(EditorTest, ImageSynchronizationFollowsTheViewTab) {
    BuildSample();
    TreeEditor::SelectNode("S3");
    // Kept for the comparison below: after synchronizing, the header item of S3 must be bound to
    // this grid and not to one of the three property grids.
    IItemGrid* headFoot = frmHeaderFooter::prctlItem();
    Record<SubmenuObj>("S3")->HeaderImage("logo.gif");

    int tab = 1;
    // The handler captures tab by reference, so assigning to tab further down switches the view
    // without installing another handler.
    TreeEditor::SelectedTabHandler = [&] { return tab; };
    const int fills = submenuGrid.Fills;
    TreeEditor::SynchronizeImagePropertiesWithTree();
    // An absolute count: neither BuildSample nor SelectNode may have filled image rows before this
    // point.
    EXPECT_EQ(submenuGrid.ImageFills, 1);
    EXPECT_EQ(submenuGrid.Fills, fills);  // image rows only
    EXPECT_EQ(submenuGrid.Values.value(2).toString(), "logo.gif");
    EXPECT_TRUE(submenuGrid.Shown);
    EXPECT_EQ(RecordGridBinding::GridOf(Record<SubmenuObj>("S3")->HeaderItem()), headFoot);

    // On the style tab the menu tree, the current node and the grids stay as they are.
    tab = 2;
    // The selection leaves S3 on purpose. If the call below still followed the menu tree,
    // CurrentNode would become I1 and the item grid would open.
    tree.SetSelectedItem(Node("I1"));
    // SelectedType decides which style grid is refilled: 1 leads to the group style grid and 0,
    // set further down, to the item style grid.
    StyleEditorFrame::SelectedType = 1;
    StyleEditorFrame::SelectedGroup = "Sub Groups Style";
    TreeEditor::SynchronizeImagePropertiesWithTree();
    EXPECT_EQ(groupStyleGrid.ImageFills, 1);
    StyleEditorFrame::SelectedType = 0;
    StyleEditorFrame::SelectedItem = "Sub Items Style";
    TreeEditor::SynchronizeImagePropertiesWithTree();
    EXPECT_EQ(itemStyleGrid.ImageFills, 1);
    EXPECT_EQ(Constants::CurrentNode, "S3");
    EXPECT_EQ(submenuGrid.ImageFills, 1);
    EXPECT_TRUE(submenuGrid.Shown);
    EXPECT_FALSE(itemGrid.Shown);
    EXPECT_EQ(Node("S3")->BackColor(), paletteColor(QPalette::Highlight));
}

TEST_F(EditorTest, PermanentStylesReplaceTheStyleList) {
    // A style put in beforehand shows that the list is replaced; if the permanent styles were
    // merely appended, "Old Style" would still be among the keys.
    StyleEditorFrame::MyStylesColl().Add(std::make_shared<ItemObj>(), "Old Style");
    StyleEditorFrame::AddPermanentStyles();
    EXPECT_EQ(StyleEditorFrame::MyStylesColl().Keys(),
              (QStringList{"Main Group Style", "Sub Groups Style", "Main Items Style", "Sub Items Style"}));
    // The keys say nothing about the type behind them. Group styles must be SubmenuObj records and
    // item styles ItemObj records, or casts like these yield null.
    EXPECT_TRUE(std::dynamic_pointer_cast<SubmenuObj>(StyleEditorFrame::MyStylesColl().Item("Sub Groups Style")));
    EXPECT_TRUE(std::dynamic_pointer_cast<ItemObj>(StyleEditorFrame::MyStylesColl().Item("Sub Items Style")));
    EXPECT_EQ(StyleEditorFrame::SelectedGroup, "Main Group Style");
    EXPECT_EQ(StyleEditorFrame::SelectedItem, "Main Items Style");
}

TEST_F(EditorTest, SampleMenuOfTheStylePreviewsIsBuiltWholeEveryTime) {
    MenuTree& sample = TreeEditor::StyleTvTreeView();
    // The second pass starts with the tree and the records already filled. As the keys are the
    // same each time, a build that did not empty both first would clash or leave more than four
    // entries.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        TreeEditor::CreateDefaultMenu();
        RecordColl& records = Constants::StylePreviewColl;
        // This has to stop the test on failure, because the lookups below go by these keys.
        ASSERT_EQ(records.Keys(), (QStringList{"M0", "I1", "I2", "I3"}));
        ASSERT_EQ(sample.Count(), 4);
        auto menu = std::dynamic_pointer_cast<MenuObj>(records.Item("M0"));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->NewMenuPosition(), "0,8,0,0,0");
        EXPECT_EQ(sample.Item("M0")->Text(), menu->HeaderText());
        EXPECT_EQ(sample.Item("M0")->Parent(), nullptr);
        QStringList children;
        for (const MenuTreeNode* n : sample.Item("M0")->ChildNodes()) children << n->Key();
        EXPECT_EQ(children, (QStringList{"I1", "I2", "I3"}));
        for (int i = 1; i <= 3; ++i) {
            const QString key = QStringLiteral("I%1").arg(i), text = QStringLiteral("Item%1").arg(i);
            auto item = std::dynamic_pointer_cast<ItemObj>(records.Item(key));
            ASSERT_TRUE(item) << i;
            EXPECT_EQ(item->ItemName1, text);
            EXPECT_EQ(item->ItemName2, text);
            EXPECT_EQ(item->ItemName3, text);
            // Only the second item carries the flag (i = 2 gives 1, while 1 and 3 give 0), yet
            // none of the three has a child node, so the flag must not be derived from the tree
            // here.
            EXPECT_EQ(item->HasSubmenu, i == 2 ? 1.0f : 0.0f) << i;
            EXPECT_EQ(sample.Item(key)->Text(), text);
            EXPECT_EQ(sample.Item(key)->Children(), 0);
        }
    }
    // The user's project is another collection.
    EXPECT_EQ(Constants::ElementColl.Count(), 0);
}
