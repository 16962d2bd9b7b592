// The tab strip and its caption page.
#include "TestSupport.h"
#include "toolkit/orvTabStrip.h"
#include "toolkit/orvTabStripCaptions.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Each TabClick as (previous, new).
struct Clicks {
    // The pairs are copied as each signal arrives. The lambda holds this and the connection lasts
    // as long as the strip, so a Clicks must stay where it was built and the strip must raise no
    // TabClick after it is gone.
    QList<QPair<int, int>> seen;
    explicit Clicks(orvTabStrip& s) {
        QObject::connect(&s, &orvTabStrip::TabClick, [this](int& previous, int& next) { seen.append({previous, next}); });
    }
};
} // namespace

TEST(TabStrip, PressesAndKeysSelectAndEveryAssignmentReportsTheTabSelected) {
    orvTabStrip s;
    s.resize(300, 100);
    s.show();
    Clicks clicks(s);
    s.setSelectedTab(2);
    // The unselected tab 1 reaches two pixels past its right edge.
    QTest::mousePress(&s, Qt::LeftButton, {}, {72, 10});
    EXPECT_EQ(s.SelectedTab(), 1);
    // Tab 1 has to be unselected again, since the extra reach is tested on an unselected tab: 72
    // still hit it, 74 does not and leaves tab 2 selected.
    s.setSelectedTab(2);
    QTest::mousePress(&s, Qt::LeftButton, {}, {74, 10});
    EXPECT_EQ(s.SelectedTab(), 2);
    QTest::mousePress(&s, Qt::RightButton, {}, {10, 10});
    EXPECT_EQ(s.SelectedTab(), 1);
    QTest::mousePress(&s, Qt::LeftButton, {}, {200, 10});  // beside every tab
    EXPECT_EQ(s.SelectedTab(), 1);
    // Drops the pairs from the presses, so the list compared below starts with the assignments
    // after this line.
    clicks.seen.clear();

    s.setTabs(3);
    s.setSelectedTab(9);
    EXPECT_EQ(s.SelectedTab(), 3);
    s.setSelectedTab(3);
    s.setSelectedTab(1);
    QTest::keyClick(&s, Qt::Key_Left);
    QTest::keyClick(&s, Qt::Key_Down);
    // In order: 9 is cut to the last tab, 3; selecting 3 again still reports; then 1 is selected;
    // Left on the first tab stays there and reports (1, 1); Down moves on to 2. Setting the number
    // of tabs to 3 reported nothing.
    const QList<QPair<int, int>> expected = {{1, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 2}};
    EXPECT_EQ(clicks.seen, expected);

    // Cutting the tabs below the selection moves it and reports that; growing does not.
    s.setTabs(5);
    s.setSelectedTab(4);
    clicks.seen.clear();
    s.setCaption(5, QStringLiteral("five"));
    // Tab 4 is selected and no longer exists, so the selection drops to 3 and (4, 3) is the only
    // pair. The caption of tab 5 is lost with its tab: growing to 6 brings back an empty one. A
    // count of 0 is refused and 6 stays.
    s.setTabs(3);
    EXPECT_EQ(s.SelectedTab(), 3);
    s.setTabs(6);
    s.setTabs(0);
    EXPECT_EQ(s.Tabs(), 6);
    EXPECT_EQ(s.Caption(5), QString());
    EXPECT_EQ(clicks.seen, (QList<QPair<int, int>>{{4, 3}}));
    // Captions are numbered from 1 to the tab count, so with six tabs both 7 and 0 raise error 9.
    EXPECT_EQ(ErrorOf([&] { s.Caption(7); }), 9);
    EXPECT_EQ(ErrorOf([&] { s.setCaption(0, QStringLiteral("x")); }), 9);

    // Out-of-range styles are ignored without a repaint.
    const qint64 before = s.Surface().cacheKey();
    s.SetStyle(8);
    s.setCaptionAlignment(9);
    EXPECT_EQ(s.Style(), 0);
    EXPECT_EQ(s.CaptionAlignment(), 4);
    EXPECT_EQ(s.Surface().cacheKey(), before);
}

TEST(TabStrip, SelectedTabGradientRunsInBandsFromTheDarkColour) {
    orvTabStrip s;
    s.resize(300, 100);
    s.setTabsHeight(22);
    // An empty caption keeps text out of the pixel column that is sampled below.
    s.setCaption(1, QString());
    // The colour is stored with blue in the high byte: 0xCB is 203, 0xBA is 186 and 0xB1 is 177,
    // which gives QColor(177, 186, 203).
    s.setTabColorActive(0xCBBAB1);
    const QImage& img = s.Surface();
    // The gradient covers rows 1..32 of tab 1 (bands of 3 from the bottom).
    const int x = 30;
    // The two lowest bands, rows 32 to 30 and 29 to 27, share the base colour. The next ones, 26
    // to 24 and 23 to 21, each get lighter. Ten bands of three use up rows 32 to 3, so the
    // lightest band has only rows 2 and 1 left.
    EXPECT_EQ(img.pixelColor(x, 32), QColor(177, 186, 203));
    EXPECT_EQ(img.pixelColor(x, 27), QColor(177, 186, 203));
    EXPECT_EQ(img.pixelColor(x, 26), QColor(181, 190, 206));
    EXPECT_EQ(img.pixelColor(x, 23), QColor(186, 194, 210));
    EXPECT_EQ(img.pixelColor(x, 1), QColor(216, 222, 233));
    EXPECT_EQ(img.pixelColor(x, 2), QColor(216, 222, 233));
    EXPECT_NE(img.pixelColor(x, 3), QColor(216, 222, 233));
}

TEST(TabStrip, StoredSetDefaultsAndWritesEverythingButEmptyCaptions) {
    orvTabStrip s;
    s.ReadProperties(PropertyBag());
    EXPECT_EQ(s.TabsWidth(), 70);
    EXPECT_EQ(s.TabsHeight(), 20);
    EXPECT_EQ(s.Tabs(), 2);
    EXPECT_EQ(s.SelectedTab(), 1);
    EXPECT_EQ(s.Caption(1), QString());

    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("tabcount"), 3, QVariant());
    bag.WriteProperty(QStringLiteral("tabcaption1"), QStringLiteral("Menu Editor"), QVariant());
    bag.WriteProperty(QStringLiteral("tabcaption3"), QStringLiteral("Third"), QVariant());
    s.ReadProperties(bag);
    EXPECT_EQ(s.Caption(1), "Menu Editor");
    EXPECT_EQ(s.Caption(3), "Third");
    PropertyBag out;
    s.WriteProperties(out);
    // The fallback of -1 tells a stored value from a missing one: 70 and 1 are written although
    // they equal the defaults. Caption 2 was never set, and an empty caption is left out.
    EXPECT_EQ(out.ReadProperty(QStringLiteral("TABWIDE"), -1).toInt(), 70);
    EXPECT_EQ(out.ReadProperty(QStringLiteral("TabSelected"), -1).toInt(), 1);
    EXPECT_EQ(out.ReadProperty(QStringLiteral("tabcaption3"), QString()).toString(), "Third");
    EXPECT_FALSE(out.Contains(QStringLiteral("TABCAPTION2")));
    EXPECT_TRUE(out.Contains(QStringLiteral("TEXTCOLOR")));
}

TEST(TabStripCaptions, EditsTheListAndAppliesItInOrder) {
    orvTabStrip strip;
    strip.setTabs(3);
    for (int i = 1; i <= 3; ++i) strip.setCaption(i, QStringLiteral("c%1").arg(i));
    strip.setSelectedTab(3);
    // Attached after the selection is made, so the list holds only what the page causes.
    Clicks clicks(strip);
    orvTabStripCaptions page;
    page.SelectionChanged(&strip);
    EXPECT_EQ(page.cmbCaptions->count(), 3);
    EXPECT_EQ(page.txtCaption->text(), "c1");
    EXPECT_FALSE(page.Changed());

    page.cmd_Click(1);  // "Up" on the first entry
    EXPECT_FALSE(page.Changed());
    // The selection moves along with the entry, giving c2, c1, c3 with c1 still in the text box.
    // That is why the text typed next lands in row 1.
    page.cmd_Click(0);  // "Down"
    EXPECT_EQ(page.cmbCaptions->item(1)->text(), "c1");
    EXPECT_EQ(page.txtCaption->text(), "c1");
    EXPECT_TRUE(page.Changed());
    page.txtCaption->setText(QStringLiteral("first"));
    EXPECT_EQ(page.cmbCaptions->item(1)->text(), "first");
    // After a delete the entry that follows becomes the selected one, so the second delete removes
    // "c3" and leaves "c2".
    page.cmd_Click(3);  // "Delete" "first"
    page.cmd_Click(3);  // and "c3"
    EXPECT_EQ(page.cmbCaptions->count(), 1);
    page.cmd_Click(3);  // the last one stays
    EXPECT_EQ(page.cmbCaptions->count(), 1);

    // With nothing selected: text edits, "Down" and "Delete" do nothing, "Add" inserts at 0.
    page.cmbCaptions->setCurrentRow(-1);
    page.txtCaption->setText(QStringLiteral("lost"));
    page.cmd_Click(0);
    page.cmd_Click(3);
    EXPECT_EQ(page.cmbCaptions->item(0)->text(), "c2");
    page.cmbCaptions->setCurrentItem(nullptr);
    // The new empty entry is also selected, so the text set next goes into it.
    page.cmd_Click(2);
    ASSERT_EQ(page.cmbCaptions->count(), 2);
    EXPECT_EQ(page.cmbCaptions->item(0)->text(), QString());
    page.txtCaption->setText(QStringLiteral("new"));

    // Two entries are left for three tabs, so the strip is cut to two and its selection moves from
    // 3 to 2. That is the only TabClick: neither the edits on the page nor the new captions raise
    // one.
    page.ApplyChanges();
    EXPECT_EQ(strip.Tabs(), 2);
    EXPECT_EQ(strip.Caption(1), "new");
    EXPECT_EQ(strip.Caption(2), "c2");
    EXPECT_EQ(clicks.seen, (QList<QPair<int, int>>{{3, 2}}));
    EXPECT_FALSE(page.Changed());
}
