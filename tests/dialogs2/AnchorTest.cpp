// The anchor dialog over a small menu: the generated id and trigger code,
// the group's Anchor written at once, the flash of what changed, and the
// live example's placement.
#include "../editor/EditorTestSupport.h"

#include "dialogs/Corners.h"
#include "dialogs/SpinField.h"
#include "dialogs/frmAnchor.h"
#include "model/GroupRecord.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// Drives frmAnchor without showing it: the fixture gives two groups a known Anchor, a test
// constructs the dialog, makes picks, and compares its text boxes with the Anchor stored in the
// group records. The dialog writes to the selected group as soon as a value changes, so the checks
// read the record straight after each step. A flash is seen through the box's palette and ended by
// calling the timer's handler by hand. The last test needs no dialog and checks the placement
// arithmetic alone.
const QColor kFlash(128, 0, 0);
QColor back(const QLineEdit* box) { return box->palette().color(QPalette::Base); }
// Setting the index from code does not emit activated, which Qt keeps for a user's choice, so the
// signal is sent by hand after the index is in place.
void Pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}
} // namespace

class AnchorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        BuildSample();
        Constants::CompiledMenuName = QStringLiteral("nav");
        // Lowered here so that the first test can tell that opening the dialog raises it.
        Constants::IsDirty = false;
        auto main = Record<GroupRecord>(QStringLiteral("M0"));
        main->GroupName = QStringLiteral("gr0");
        main->HeaderText(QStringLiteral("Main"));
        main->Anchor = QStringLiteral("0,0,0,0");
        auto sub = Record<GroupRecord>(QStringLiteral("S3"));
        sub->GroupName = QStringLiteral("gr2");
        sub->HeaderText(QStringLiteral("Products"));
        // The fields are the index in cmbAnchor, the index in cmbPos, left and top. This one reads
        // as Bottom-Right (2), Top-Center (5), -3 and 8.
        sub->Anchor = QStringLiteral("2,5,-3,8");
    }
    void TearDown() override {
        // The name is static and outlives the test, so it is put back for tests that follow.
        Constants::CompiledMenuName = QStringLiteral("menu");
        EditorTest::TearDown();
    }
};

TEST_F(AnchorTest, OpeningShowsTheMainMenusAnchorAndWritesItBackWithoutAFlash) {
    frmAnchor d;
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_EQ(d.cmbGroup->count(), 2);
    EXPECT_EQ(d.cmbGroup->itemText(1), QStringLiteral("gr2 (Products)"));
    EXPECT_EQ(d.cmbAnchor->currentText(), QStringLiteral("Top-Left"));
    EXPECT_EQ(d.cmbPos->currentText(), QStringLiteral("Top-Left"));
    EXPECT_EQ(d.txtLeft->text(), QStringLiteral("0"));
    EXPECT_EQ(d.txtTop->text(), QStringLiteral("0"));
    EXPECT_EQ(d.txtID->text(), QStringLiteral("id=\"orvAnchor-nav-gr0\""));
    EXPECT_EQ(Record<GroupRecord>(QStringLiteral("M0"))->Anchor, QStringLiteral("0,0,0,0"));
    EXPECT_NE(back(d.txtTrigger), kFlash);
    EXPECT_FALSE(d.Timer1->isActive());

    // Anchors the dialog cannot read whole open all the same.
    for (const char* anchor : {"5,x", "9,9,0,0", ""}) {
        // Record gives access to the stored group itself, so the text set here is what the next
        // dialog loads.
        Record<GroupRecord>(QStringLiteral("M0"))->Anchor = QLatin1String(anchor);
        frmAnchor other;
        EXPECT_FALSE(other.txtTrigger->text().isEmpty()) << anchor;
    }
    // With no compiled name the id falls back to "menu" in the same place, giving
    // orvAnchor-menu-gr0.
    Constants::CompiledMenuName.clear();
    frmAnchor unnamed;
    EXPECT_EQ(unnamed.txtID->text(), QStringLiteral("id=\"orvAnchor-menu-gr0\""));
}

TEST_F(AnchorTest, PickingAGroupLoadsItsAnchorAndFlashesWhatChanged) {
    frmAnchor d;
    Pick(d.cmbGroup, 1);
    EXPECT_EQ(d.cmbAnchor->currentText(), QStringLiteral("Bottom-Right"));
    EXPECT_EQ(d.cmbPos->currentText(), QStringLiteral("Top-Center"));
    EXPECT_EQ(d.txtLeft->text(), QStringLiteral("-3"));
    EXPECT_EQ(d.txtTop->text(), QStringLiteral("8"));
    EXPECT_EQ(d.txtID->text(), QStringLiteral("id=\"orvAnchor-nav-gr2\""));
    EXPECT_EQ(d.txtTrigger->text(), QStringLiteral("onmouseover=\"orvShowGroup('nav-gr2',2,5,-3,8);\""));
    EXPECT_EQ(back(d.txtID), kFlash);
    EXPECT_EQ(back(d.txtTrigger), kFlash);
    EXPECT_EQ(d.Timer1->interval(), 100);
    EXPECT_TRUE(d.Timer1->isActive());
    // Ends the flash at once instead of waiting 100 ms in an event loop. Without this call the id
    // box would still be coloured and the check after the event pick would fail.
    d.Timer1_Timer();
    EXPECT_NE(back(d.txtID), kFlash);

    // The event appears in the trigger code but not in the id, so just the trigger box may flash.
    Pick(d.cmbEvent, 1);
    EXPECT_EQ(d.txtTrigger->text(), QStringLiteral("onmouseclick=\"orvShowGroup('nav-gr2',2,5,-3,8);\""));
    EXPECT_EQ(back(d.txtTrigger), kFlash);
    EXPECT_NE(back(d.txtID), kFlash);

    // Replaces the second field alone, 2,5,-3,8 becoming 2,8,-3,8. M0 must stay as it was, since
    // the write belongs to the selected group.
    Pick(d.cmbPos, 8);
    EXPECT_EQ(Record<GroupRecord>(QStringLiteral("S3"))->Anchor, QStringLiteral("2,8,-3,8"));
    EXPECT_EQ(Record<GroupRecord>(QStringLiteral("M0"))->Anchor, QStringLiteral("0,0,0,0"));

    // A lone "-" is written while typed and becomes 0 when the dialog goes.
    d.txtTop->setText(QStringLiteral("-"));
    EXPECT_EQ(Record<GroupRecord>(QStringLiteral("S3"))->Anchor, QStringLiteral("2,8,-3,-"));
    // The record and the trigger box are read while d still exists, so the 0 must come from the
    // Close button and not from the destructor.
    d.cmdClose->click();
    EXPECT_EQ(Record<GroupRecord>(QStringLiteral("S3"))->Anchor, QStringLiteral("2,8,-3,0"));
    EXPECT_EQ(d.txtTrigger->text(), QStringLiteral("onmouseclick=\"orvShowGroup('nav-gr2',2,8,-3,0);\""));
}

TEST(AnchorExample, TheChosenCornersMeet) {
    const QSizeF half(60, 60);
    const QSizeF group(600, 780);
    const Corners::AnchorExample centre = Corners::PlaceAnchorExample(8, 8, half, group);
    // Index 8 is the centre on both sides. Adding half of the 600 by 780 group to its top-left
    // gives its middle, which must be the same point as the marker's middle.
    EXPECT_EQ(centre.Group + QPointF(300, 390), QPointF(1545, 1447.5));
    EXPECT_EQ(centre.Marker + QPointF(60, 60), QPointF(1545, 1447.5));
    // Element bottom-right, group top-left; an index out of range is Top-Left.
    EXPECT_EQ(Corners::PlaceAnchorExample(2, 0, half, group).Group, QPointF(1980, 1785));
    EXPECT_EQ(Corners::PlaceAnchorExample(2, 12, half, group).Group, QPointF(1980, 1785));
    // The reverse pairing: 510 + 600 and 330 + 780 put the group's bottom-right at (1110, 1110),
    // the element's top-left. That corner and (1980, 1785) lie equally far from the centre (1545,
    // 1447.5).
    EXPECT_EQ(Corners::PlaceAnchorExample(0, 2, half, group).Group, QPointF(510, 330));
}
