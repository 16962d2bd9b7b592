// The menu tree shown in a real QTreeWidget, driven both ways.
#include "EditorTestSupport.h"

#include "editor/TreeViewAdapter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QTest>
#include <QTreeWidget>

namespace {

// The widget's items as "text" lines, children indented by two blanks.
QStringList shape(QTreeWidgetItem* item, int depth = 0) {
    QStringList out{QString(depth * 2, u' ') + item->text(0)};
    for (int i = 0; i < item->childCount(); ++i) out << shape(item->child(i), depth + 1);
    return out;
}

QStringList shape(QTreeWidget& view) {
    QStringList out;
    for (int i = 0; i < view.topLevelItemCount(); ++i) out << shape(view.topLevelItem(i));
    return out;
}

} // namespace

class TreeViewTest : public EditorTest {
protected:
    QTreeWidget view;
    std::unique_ptr<TreeViewAdapter> adapter;

    void SetUp() override {
        EditorTest::SetUp();
        adapter = std::make_unique<TreeViewAdapter>(tree, &view);
        view.resize(300, 400);
        view.show();
    }
    void TearDown() override {
        adapter.reset();
        EditorTest::TearDown();
    }
    QTreeWidgetItem* Item(const char* key) const { return adapter->ItemOf(Node(key)); }
};

TEST_F(TreeViewTest, TheWidgetShowsTheTreeAndItsCurrentNode) {
    BuildSample();
    TreeEditor::SelectNode("I1");
    TreeEditor::CopyNodeBranch(Node("I2"));
    TreeEditor::PasteNodeBranch(Node("I1"));
    Record<ItemObj>("I1")->ItemName1 = "Home";
    Node("I1")->SetText("Home");
    EXPECT_EQ(shape(view), (QStringList{"Main Menu Group {gr0}", "  Home", "  Item", "    Submenu Group {gr2}",
                                        "      Item", "      Item", "  Item", "    Submenu Group {gr1}", "      Item",
                                        "      Item"}));
    EXPECT_EQ(view.currentItem(), Item("I1"));
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(Item("I1")->background(0).color(), palette.color(QPalette::Highlight));
    EXPECT_EQ(Item("I5")->background(0).color(), palette.color(QPalette::Base));
    EXPECT_FALSE(Item("S3")->icon(0).isNull());
    EXPECT_TRUE(Item("S7")->isExpanded());  // pasted nodes are scrolled into view

    TreeEditor::DeleteNodeBranch(Node("I6"));
    EXPECT_EQ(view.topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(adapter->NodeOf(view.topLevelItem(0)->child(1)), Node("I2"));
    tree.Clear();
    EXPECT_EQ(view.topLevelItemCount(), 0);
}

// A branch built while the view was not told (an import) arrives in one go,
// each row under its parent, with the nodes' expanded states.
TEST_F(TreeViewTest, ChildrenAddedAsideAreShownAtOnceWithTheirExpandedStates) {
    BuildSample();
    tree.SetObserver(nullptr);
    MenuTreeNode* group = tree.Add(Node("I1"), TreeRelation::tvwChild, "S9", "Group", "menu");
    tree.Add(group, TreeRelation::tvwChild, "I10", "A", "item");
    MenuTreeNode* b = tree.Add(group, TreeRelation::tvwChild, "I11", "B", "item");
    tree.Add(b, TreeRelation::tvwChild, "S12", "Inner", "menu");
    group->SetExpanded(true);
    Node("I1")->SetExpanded(true);
    tree.SetObserver(adapter.get());
    adapter->ShowAddedChildren(Node("I1"));

    EXPECT_EQ(shape(view), (QStringList{"Main Menu Group {gr0}", "  Item", "    Group", "      A", "      B",
                                        "        Inner", "  Item", "    Submenu Group {gr1}", "      Item", "      Item"}));
    EXPECT_TRUE(Item("I1")->isExpanded());
    EXPECT_TRUE(Item("S9")->isExpanded());
    EXPECT_FALSE(Item("I11")->isExpanded());
    EXPECT_EQ(adapter->NodeOf(Item("S12")), Node("S12"));
}

TEST_F(TreeViewTest, ClickingANodeInTheWidgetMakesItCurrent) {
    BuildSample();
    QObject::connect(adapter.get(), &TreeViewAdapter::NodeClick, [&](MenuTreeNode* node) { TreeEditor::SelectNode(node); });
    QTreeWidgetItem* group = Item("S3");
    view.scrollToItem(group);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(group).center());
    EXPECT_EQ(tree.SelectedItem(), Node("S3"));
    EXPECT_EQ(Constants::CurrentNode, "S3");
    EXPECT_TRUE(submenuGrid.Shown);
    EXPECT_TRUE(commands.mnuSubmenuDeleteSubmenu->isEnabled());

    // Collapsing and expanding in the widget reach the tree.
    view.collapseItem(Item("I2"));
    EXPECT_FALSE(Node("I2")->Expanded());
    view.expandItem(Item("I2"));
    EXPECT_TRUE(Node("I2")->Expanded());
}

TEST_F(TreeViewTest, AnAdapterShowsWhatTheTreeHoldsAlready) {
    BuildSample();
    QTreeWidget second;
    {
        TreeViewAdapter other(TreeEditor::tvCopyTree(), &second);
        TreeEditor::CopyNodeBranch(Node("I2"));
        EXPECT_EQ(shape(second), (QStringList{"Item", "  Submenu Group {gr1}", "    Item", "    Item"}));
    }
    adapter.reset();
    QTreeWidget third;
    TreeViewAdapter late(tree, &third);
    EXPECT_EQ(shape(third).size(), 6);
    EXPECT_EQ(third.currentItem(), late.ItemOf(Node("I5")));
    EXPECT_TRUE(late.ItemOf(Node("S3"))->isExpanded());
}

TEST_F(TreeViewTest, TheColumnFitsTheWidestRowOnScreen) {
    BuildSample();
    const auto width = [&] {
        QApplication::processEvents();
        return view.columnWidth(0);
    };
    // What Qt's own measure gives the rows shown now (all of them fit on screen), each indented by its depth.
    const auto qtWidth = [&] {
        view.resizeColumnToContents(0);
        return view.columnWidth(0);
    };
    const int sample = width();
    EXPECT_EQ(sample, qtWidth());

    // A longer text in a shown row widens the column; in a hidden row it does not.
    Node("I4")->SetText(QString(80, u'w'));
    const int longText = width();
    EXPECT_GT(longText, sample + 200);
    EXPECT_EQ(longText, qtWidth());
    Node("I2")->SetExpanded(false);
    const int collapsed = width();
    EXPECT_LT(collapsed, sample);
    EXPECT_EQ(collapsed, qtWidth());
    Node("I2")->SetExpanded(true);
    EXPECT_EQ(width(), longText);

    // The row goes, and so does its width; a painted row never waits for the fit.
    TreeEditor::DeleteNodeBranch(Node("I4"));
    view.viewport()->repaint();
    EXPECT_LT(view.columnWidth(0), longText);

    // A long row below the screen widens the column once scrolled to.
    for (int i = 0; i < 60; ++i) TreeEditor::AddItemNode(QStringLiteral("M0"));
    TreeEditor::tvTreeView().Nodes().last()->SetText(QString(80, u'w'));
    view.scrollToTop();
    const int top = width();
    EXPECT_LT(top, longText);
    view.scrollToBottom();
    EXPECT_GT(width(), top + 200);
}
