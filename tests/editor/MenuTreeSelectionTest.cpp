// The selected node and scrolling into view of the headless tree.
#include "model/MenuTree.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(MenuTreeSelection, SelectionEndsWithItsSubtreeAndEnsureVisibleOpensTheWayDown) {
    struct Log : MenuTreeObserver {
        QStringList events;
        void SelectionChanged(MenuTreeNode* n) override { events << "select " + (n ? n->Key() : QString("-")); }
        void NodeEnsureVisible(MenuTreeNode* n) override { events << "show " + n->Key(); }
    } log;
    MenuTree t;
    t.Add(nullptr, TreeRelation::tvwLast, "M0", "Main");
    t.Add("M0", TreeRelation::tvwChild, "I1", "One");
    t.Add("I1", TreeRelation::tvwChild, "S2", "Sub");
    t.Add("S2", TreeRelation::tvwChild, "I3", "Three");
    t.SetObserver(&log);

    // Opens the ancestors M0, I1 and S2 but not I3 itself, and reports one event for I3.
    t.Item("I3")->EnsureVisible();
    EXPECT_TRUE(t.Item("M0")->Expanded());
    EXPECT_TRUE(t.Item("S2")->Expanded());
    EXPECT_FALSE(t.Item("I3")->Expanded());

    t.SetSelectedItem(t.Item("I3"));
    t.SetSelectedItem(t.Item("I3"));  // unchanged: no event
    EXPECT_TRUE(t.Item("I3")->Selected());
    // I3 lies two levels below I1 and goes with it, so the selection must become null instead of
    // pointing at a removed node.
    t.Remove("I1");
    EXPECT_EQ(t.SelectedItem(), nullptr);
    MenuTree other;
    other.Add(nullptr, TreeRelation::tvwLast, "X", "x");
    EXPECT_EQ(ErrorOf([&] { t.SetSelectedItem(other.First()); }), TreeErr::ElementNotFound);
    // The repeated selection, the removal and the refused node of another tree leave no entry, so
    // two events remain.
    EXPECT_EQ(log.events, (QStringList{"show I3", "select I3"}));
}
