#include "model/MenuTree.h"

#include "base/OrvError.h"

#include <QSet>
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

// Adopting moves the nodes themselves: the same addresses, in the order of
// the other tree's collection, children rebuilt in that order, the other tree
// left empty.  With an observer it is told each node as an add followed by
// its expanded state; without one the key index moves whole, and must still
// find, refuse and remove keys.
TEST(MenuTree, AdoptMovesTheNodesAsIfAddedInCollectionOrder) {
    struct Log : MenuTreeObserver {
        QStringList events;
        void NodeAdded(MenuTreeNode* n) override {
            // The node is already among its siblings when the view hears of it.
            const auto& siblings = n->Parent() ? n->Parent()->ChildNodes() : n->Tree()->Roots();
            events << QStringLiteral("add %1 at %2").arg(n->Key()).arg(siblings.indexOf(n));
        }
        void NodeChanged(MenuTreeNode* n) override { events << "change " + n->Key(); }
        void TreeCleared() override { events << "clear"; }
    };
    for (const bool observed : {false, true}) {
        SCOPED_TRACE(observed);
        Log log;
        MenuTree from;
        buildSample(from);
        // X goes before I1 on screen but was made last: after adopting it is
        // I1's last sibling, as copying the collection in order would make it.
        from.Add("I1", TreeRelation::tvwPrevious, "X", "x");
        from.Add("", TreeRelation::tvwLast, "", "no key");
        from.Item("S3")->SetExpanded(true);
        from.SetSelectedItem(from.Item("I2"));
        MenuTreeNode* s3 = from.Item("S3");

        MenuTree t;
        t.Add(nullptr, TreeRelation::tvwLast, "OLD", "old");
        if (observed) t.SetObserver(&log);
        t.Adopt(from);

        EXPECT_EQ(from.Count(), 0);
        EXPECT_TRUE(from.Roots().isEmpty());
        EXPECT_EQ(from.Find("M0"), nullptr);
        EXPECT_EQ(keys(t.Nodes()), (QStringList{"M0", "I1", "I2", "S3", "I4", "X", ""}));
        EXPECT_EQ(keys(t.Item("M0")->ChildNodes()), (QStringList{"I1", "I2", "X"}));
        EXPECT_EQ(t.Roots().size(), 2);
        EXPECT_EQ(t.Find("S3"), s3);
        EXPECT_EQ(s3->Tree(), &t);
        EXPECT_TRUE(s3->Expanded());
        EXPECT_EQ(t.SelectedItem(), nullptr);
        EXPECT_EQ(t.Find("OLD"), nullptr);
        EXPECT_EQ(s3->Index(), 4);
        if (observed) {
            EXPECT_EQ(log.events, (QStringList{"clear", "add M0 at 0", "add I1 at 0", "add I2 at 1", "add S3 at 0",
                                               "change S3", "add I4 at 0", "add X at 2", "add  at 1"}));
        }

        // The adopted index keeps working.
        EXPECT_THROW(t.Add("M0", TreeRelation::tvwChild, "I4", "dup"), OrvError);
        t.Remove("I1");
        EXPECT_EQ(t.Find("S3"), nullptr);
        EXPECT_EQ(t.Find("I2")->Key(), "I2");
        t.Add("M0", TreeRelation::tvwChild, "S3", "again");
        EXPECT_EQ(keys(t.Nodes()), (QStringList{"M0", "I2", "X", "", "S3"}));
        // The emptied tree is usable again.
        from.Add(nullptr, TreeRelation::tvwLast, "M0", "new");
        EXPECT_EQ(from.Item(1)->Key(), "M0");
    }
}

// The key index is open addressing with removals shifting entries back:
// many keys added and removed in turns, all of them still found exactly.
TEST(MenuTree, ManyAddsAndRemovalsKeepEveryKeyFound) {
    MenuTree t;
    t.Add(nullptr, TreeRelation::tvwLast, "M0", "Main");
    QSet<int> present;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 3000; ++i)
            if (!present.contains(i)) {
                t.Add("M0", TreeRelation::tvwChild, QStringLiteral("I%1").arg(i), "x");
                present.insert(i);
            }
        for (int i = round; i < 3000; i += 2 + round) {
            t.Remove(QStringLiteral("I%1").arg(i));
            present.remove(i);
        }
        for (int i = 0; i < 3000; ++i) {
            MenuTreeNode* n = t.Find(QStringLiteral("I%1").arg(i));
            ASSERT_EQ(n != nullptr, present.contains(i)) << round << ' ' << i;
            if (n) {
                EXPECT_EQ(n->Key(), QStringLiteral("I%1").arg(i));
            }
        }
        // Keys compare exactly.
        EXPECT_EQ(t.Find("i1"), nullptr);
        EXPECT_EQ(t.Count(), present.size() + 1);
    }
}
