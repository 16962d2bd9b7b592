#include "editor/MenuTree.h"

#include "base/OrvError.h"

#include <gtest/gtest.h>

namespace {

QStringList keys(const QList<MenuTreeNode*>& nodes) {
    QStringList out;
    for (auto* n : nodes) out << n->Key();
    return out;
}

// M0 with items I1, I2; I1 opens S3 with item I4.
void buildSample(MenuTree& t) {
    t.Add(nullptr, TreeRelation::tvwLast, "M0", "Main");
    t.Add("M0", TreeRelation::tvwChild, "I1", "One");
    t.Add("M0", TreeRelation::tvwChild, "I2", "Two");
    t.Add("I1", TreeRelation::tvwChild, "S3", "Sub");
    t.Add("S3", TreeRelation::tvwChild, "I4", "Four");
}

} // namespace

TEST(MenuTree, RelationsPlaceNodesAmongSiblings) {
    struct Case {
        int relation;
        QStringList children;
    };
    const Case cases[] = {
        {TreeRelation::tvwNext, {"I1", "X", "I2"}},
        {TreeRelation::tvwPrevious, {"X", "I1", "I2"}},
        {TreeRelation::tvwFirst, {"X", "I1", "I2"}},
        {TreeRelation::tvwLast, {"I1", "I2", "X"}},
    };
    for (const auto& c : cases) {
        MenuTree t;
        buildSample(t);
        MenuTreeNode* x = t.Add("I1", c.relation, "X", "x", "item");
        EXPECT_EQ(keys(t.Item("M0")->ChildNodes()), c.children) << c.relation;
        EXPECT_EQ(x->Parent(), t.Item("M0"));
        // The collection keeps the order of adding, whatever the display order.
        EXPECT_EQ(keys(t.Nodes()), (QStringList{"M0", "I1", "I2", "S3", "I4", "X"}));
        EXPECT_EQ(x->Index(), 6);
    }
}

TEST(MenuTree, SiblingAndChildNavigation) {
    MenuTree t;
    buildSample(t);
    MenuTreeNode* i1 = t.Item("I1");
    EXPECT_EQ(i1->Next()->Key(), "I2");
    EXPECT_EQ(i1->Previous(), nullptr);
    EXPECT_EQ(t.Item("I2")->FirstSibling(), i1);
    EXPECT_EQ(i1->LastSibling()->Key(), "I2");
    EXPECT_EQ(i1->Children(), 1);
    EXPECT_EQ(i1->Child()->Key(), "S3");
    EXPECT_EQ(t.Item("I2")->Child(), nullptr);
    EXPECT_EQ(t.First()->Key(), "M0");
    EXPECT_EQ(t.Item(4)->Key(), "S3");
    // A second top-level node is a sibling of the first.
    t.Add(nullptr, TreeRelation::tvwLast, "M9", "Other");
    EXPECT_EQ(t.Item("M0")->Next()->Key(), "M9");
}

TEST(MenuTree, RemoveTakesTheSubtreeFromBothOrders) {
    MenuTree t;
    buildSample(t);
    t.Remove("I1");
    EXPECT_EQ(keys(t.Nodes()), (QStringList{"M0", "I2"}));
    EXPECT_EQ(keys(t.Item("M0")->ChildNodes()), (QStringList{"I2"}));
    EXPECT_EQ(t.Find("S3"), nullptr);
    EXPECT_EQ(t.Find("I4"), nullptr);
    // The keys are free again; a node made again goes to the end of the collection.
    t.Add("M0", TreeRelation::tvwChild, "S3", "again");
    EXPECT_EQ(t.Item(3)->Key(), "S3");
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_TRUE(t.Roots().isEmpty());
}

TEST(MenuTree, BadKeysRaiseAndChangeNothing) {
    MenuTree t;
    buildSample(t);
    auto errorOf = [](auto&& f) {
        try {
            f();
        } catch (const OrvError& e) {
            return e.Number;
        }
        return 0;
    };
    EXPECT_EQ(errorOf([&] { t.Add("M0", TreeRelation::tvwChild, "I2", "dup"); }), TreeErr::KeyNotUnique);
    EXPECT_EQ(errorOf([&] { t.Add("I99", TreeRelation::tvwChild, "I5", "x"); }), TreeErr::ElementNotFound);
    EXPECT_EQ(errorOf([&] { t.Add("M0", 7, "I5", "x"); }), ErrNo::InvalidArgument);
    EXPECT_EQ(errorOf([&] { t.Remove("I99"); }), TreeErr::ElementNotFound);
    EXPECT_EQ(errorOf([&] { t.Item(0); }), TreeErr::ElementNotFound);
    EXPECT_EQ(keys(t.Nodes()), (QStringList{"M0", "I1", "I2", "S3", "I4"}));
    EXPECT_EQ(t.Item("M0")->Children(), 2);
}

TEST(MenuTree, ObserverFollowsChanges) {
    struct Log : MenuTreeObserver {
        QStringList events;
        void NodeAdded(MenuTreeNode* n) override { events << "add " + n->Key(); }
        void NodeRemoving(MenuTreeNode* n) override { events << "remove " + n->Key(); }
        void NodeChanged(MenuTreeNode* n) override { events << "change " + n->Key(); }
        void TreeCleared() override { events << "clear"; }
    } log;
    MenuTree t;
    t.SetObserver(&log);
    t.Add(nullptr, TreeRelation::tvwLast, "M0", "Main");
    t.Item("M0")->SetText("Main");  // unchanged: no event
    t.Item("M0")->SetText("Menu");
    t.Item("M0")->SetExpanded(true);
    t.Remove("M0");
    t.Clear();
    EXPECT_EQ(log.events, (QStringList{"add M0", "change M0", "change M0", "remove M0", "clear"}));
}
