// The header and footer editor opened as the group grids open it: Yes and No
// as one undo step in the menu view and in the style view, edits of the
// header or footer item from its grid, the cover over the grid, closing.
//
// The project (the undo tests' one) gets three groups besides the main menu:
//   S3      style "Blue", its Has Header and header colour not customised
//   custom  style "Blue", Has Header and the header colour customised
//   red     style "Red"
#include "../undo/UndoTestSupport.h"
#include "Waits.h"

#include "base/HelpService.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmBorder.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/PropertyDialogBinding.h"
#include "grids/FlexGrid.h"
#include "grids/group/IGroupGrid.h"
#include "grids/item/orvItemGrid.h"
#include "editor/IStyleEditor.h"
#include "editor/RecordGridBinding.h"
#include "editor/UndoCommands.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// A group grid that keeps its values and the rows it repainted.
class RowGrid : public IGroupGrid {
public:
    // The name goes through QLatin1String, so it has to be plain Latin-1 text such as "prctlMenu".
    explicit RowGrid(const char* name) : name_(QLatin1String(name)) {}
    // Keyed by grid row. A row that was not set reads back as an invalid QVariant, not as an
    // error.
    QHash<qint16, QVariant> Values;
    // Filled by RefreshPropertyValuesNew alone. The refresh of the whole grid does nothing here,
    // so finding a row in this list proves that this one row was repainted.
    QList<qint16> Repainted;
    void SetProperty(qint16 row, const QVariant& value) override { Values[row] = value; }
    QVariant GetProperty(qint16 row) override { return Values.value(row); }
    // Customisation flags are dropped and read back as false, so the tests check them on the
    // records and not on this grid.
    void SetEnabled(qint16, bool) override {}
    bool GetEnabled(qint16) override { return false; }
    void SetStyle(const QString&) override {}
    void RefreshPropertyValues() override {}
    void RefreshPropertyValuesNew(qint16 row) override { Repainted << row; }
    void RefreshImagePropertyValues() override {}
    QString Name() const override { return name_; }

private:
    QString name_;
};

// The group grid's cell that the editor writes Yes or No into.
struct Cell : IPropertyDialogTarget {
    // Oldest first, and not cleared between two Open calls of one test, so an empty list covers
    // all the openings made so far.
    QStringList Texts;
    void changeTxtEntry(const QString& text) override { Texts << text; }
};

constexpr qint16 TextColor = 14;
const QString Blue = QStringLiteral("Blue");

} // namespace

class HeaderFooterTest : public UndoTest {
protected:
    RowGrid menuGrid{"prctlMenu"};
    RowGrid submenuGrid{"prctlSubmenu"};
    RowGrid styleGrid{"prctlGroupStyle"};
    Cell cell;
    // Keys of the groups added in SetUp. They come from the tree, so they are known only after
    // AddGroup has run.
    QString custom, red;
    // 1 is the menu view and 2 the style view. Set it before Open, so that the whole test runs in
    // one view.
    int tab = 1;
    // Borrowed from frmHeaderFooter::Instance. The window outlives a test, so whatever a test
    // leaves in it has to be undone in TearDown.
    frmHeaderFooter* w = nullptr;

    void SetUp() override {
        UndoTest::SetUp();
        TreeEditor::CreateDefaultMenu();
        // The handler reads the member at call time, so a test switches views just by assigning
        // tab.
        TreeEditor::SelectedTabHandler = [this] { return tab; };
        custom = AddGroup(QStringLiteral("I1"));
        red = AddGroup(QStringLiteral("I6"));
        StyleEditorStandIn().AddCustomGroupStyle(Blue);
        StyleEditorStandIn().AddCustomGroupStyle(QStringLiteral("Red"));
        for (const QString& name : {Blue, QStringLiteral("Red"), QStringLiteral("Sub Groups Style")})
            Style<GroupRecord>(name)->RefObj = RecordGrid::GroupStyle;
        Group("M0")->RefObj = RecordGrid::Menu;
        RecordGridBinding::SetGroupGrid(RecordGrid::GroupStyle, &styleGrid);
        RecordGridBinding::SetGroupGrid(RecordGrid::Menu, &menuGrid);
        RecordGridBinding::SetGroupGrid(RecordGrid::Submenu, &submenuGrid);
        // All three groups start alike on style Blue; the lines after the loop then make red and
        // custom different.
        for (const QString& key : {QStringLiteral("S3"), custom, red}) {
            Group(key)->RefObj = RecordGrid::Submenu;
            Group(key)->SelectedStyle = Blue;
            Group(key)->HeaderShow = 0;
        }
        Group(red)->SelectedStyle = QStringLiteral("Red");
        // These two flags mark the values as the group's own, so a change of style Blue must pass
        // them by.
        Group(custom)->EnabledSubHeaderShow = true;
        Group(custom)->HeaderItem().EnabledFontColor = true;
        // The groups hold #111111 and the style #222222. The difference lets a test tell a value
        // kept by the group from one taken from the style.
        for (const QString& key : {QStringLiteral("S3"), custom, red})
            Group(key)->HeaderItem().FontColor1 = QStringLiteral("#111111");
        Style<GroupRecord>(Blue)->HeaderShow = 0;
        Style<GroupRecord>(Blue)->HeaderItem().FontColor1 = QStringLiteral("#222222");
        // Forgets whatever the preparation recorded, so that UndoCount starts at 0 and step 1 is
        // the test's own.
        UndoFeature::ResetUndoRedo();
        w = frmHeaderFooter::Instance();
        // Cleared last, after the window exists, so that rebuilds and the dirty flag come from the
        // test alone.
        previewRebuilds = 0;
        Constants::IsDirty = false;
    }
    void TearDown() override {
        // The open cell is left first, while the records, the grids and the target it may still
        // write to exist.
        w->Grid()->LeaveCell();
        w->hide();
        // The target is a member of this fixture and dies with it, while the window stays.
        w->RefObj = nullptr;
        PropertyDialogs::UnloadAll();
        // Deletions put off with deleteLater wait for an event loop, which does not run here, so
        // they are carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window is still used after UnloadAll, so it must have survived it. The item is let
        // go so that no record of this test is held into the next one.
        w->EditedItem.reset();
        // The bindings are raw pointers to members of this fixture and must be gone before those
        // are destroyed.
        for (RecordGrid kind : {RecordGrid::GroupStyle, RecordGrid::Menu, RecordGrid::Submenu})
            RecordGridBinding::SetGroupGrid(kind, nullptr);
        UndoTest::TearDown();
    }

    QString AddGroup(const QString& itemKey) {
        // The new group hangs under the item's node, so its key is read from that node's child.
        TreeEditor::AddSubmenuNode(itemKey);
        return Node(itemKey)->Child()->Key();
    }
    // The grid's "..." button on the group's Has Header (Has Footer) cell.
    void Open(const QString& key, bool header, const QString& cellText) {
        // Initialize takes no arguments: node, cell text, target and the header or footer choice
        // must all be set before it is called.
        Constants::CurrentNode = key;
        frmHeaderFooter::HeaderFooterValue = cellText;
        w->RefObj = &cell;
        w->isHeader = header;
        w->Initialize();
        w->show();
    }
    // The grid on the row, with a new value in the first state, as a commit leaves it.
    void NewValue(qint16 row, const QString& value) const {
        // SetCell wants the grid line, SetProperty the row: for TextColor that is 15 and 14. No
        // Change signal results from this, so the tests emit Change or ChangeEnabled themselves.
        w->Grid()->Grid()->SetCell(row + 1, 1);
        w->Grid()->SetProperty(row, 1, value);
    }
    QString UndoCaption() const { return undoCommand.text(); }
    static std::shared_ptr<GroupRecord> Kept(const QString& key) {
        // Step 1 keeps two copies of a group. The one under the plain key is the state before the
        // edit; the one under "before" plus the key is, despite that word, the state after it.
        return std::dynamic_pointer_cast<GroupRecord>(UndoFeature::UndoObjects(1)->Item(key));
    }
};

TEST_F(HeaderFooterTest, OpeningOnNoShowsTheCoverOnceActiveAndRecordsNothing) {
    Open(QStringLiteral("S3"), false, QStringLiteral("No, Do not show Footer"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Has Footer:"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Footer Style:"));
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->HelpContextID, 3160);
    EXPECT_EQ(w->Grid()->Grid()->RowHeight(25), 0);  // the "Has Submenu" image row
    EXPECT_EQ(UndoFeature::UndoCount(), 0);
    EXPECT_TRUE(cell.Texts.isEmpty());
    EXPECT_FALSE(Constants::IsDirty);

    // The cover is expected only after activation, which the test triggers itself.
    w->Form_Activate();
    ASSERT_TRUE(w->MaskPicture->isVisible());
    const QRect g = w->Grid()->geometry();
    // The cover leaves the top 300 twips of the grid free and is shorter by the same amount, so
    // both end at the same bottom edge.
    EXPECT_EQ(w->MaskPicture->geometry(), QRect(g.x(), g.y() + 300 / FlexGrid::TwipsPerPixel, g.width(),
                                                 g.height() - 300 / FlexGrid::TwipsPerPixel));
    // A click on the covered grid goes to the cover.
    ASSERT_TRUE(TestSupport::WaitExposed(w));
    // Three quarters of the way down the grid, well below the strip that the cover leaves free.
    const QPoint inGrid = g.center() + QPoint(0, g.height() / 4);
    EXPECT_EQ(w->childAt(inGrid), w->MaskPicture);
    const int row = w->Grid()->Grid()->Row();
    // The click goes to the window, not to a widget, so Qt itself finds what lies under the point.
    // Sent to the grid directly, it would bypass the cover.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, inGrid);
    EXPECT_EQ(w->Grid()->Grid()->Row(), row);
    EXPECT_EQ(UndoFeature::UndoCount(), 0);

    // Only the exact text opens on "Yes".
    Open(QStringLiteral("S3"), true, QStringLiteral("yes, show header"));
    // The comparison is case-sensitive: "yes, show header" counts as No.
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Has Header:"));
    EXPECT_EQ(w->HelpContextID, 3150);
    for (int topic : {3150, 3160})
        EXPECT_TRUE(QFileInfo::exists(HelpService::HelpPage(HelpService::ProgramHelpFile(), HelpService::HH_HELP_CONTEXT, topic)))
            << topic;
    Open(QStringLiteral("S3"), true, QStringLiteral("Yes, Show Header"));
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_FALSE(w->MaskPicture->isVisible());
    // After three openings nothing has been written back, so setting the options while
    // initialising does not count as the user's choice.
    EXPECT_TRUE(cell.Texts.isEmpty());
}

TEST_F(HeaderFooterTest, YesAndNoInTheMenuViewAreOneStepOnTheGroup) {
    // Starts from No, so that the click on Yes is a real change.
    Group("M0")->HeaderShow = 0;
    Open(QStringLiteral("M0"), true, QStringLiteral("No, Do not show Header"));
    w->Form_Activate();
    QTest::mouseClick(w->Option2, Qt::LeftButton);
    EXPECT_EQ(cell.Texts, QStringList{QStringLiteral("Yes, Show Header")});
    EXPECT_EQ(Group("M0")->HeaderShow, 1);
    // Choosing a value also marks it as the group's own, within the same step.
    EXPECT_TRUE(Group("M0")->EnabledSubHeaderShow);
    // The row depends on the grid: Has Header is row 18 in the menu grid but 12 in the submenu and
    // style grids, and Has Footer follows one row below it.
    EXPECT_TRUE(menuGrid.Repainted.contains(18));
    EXPECT_EQ(UndoFeature::UndoCount(), 1);
    EXPECT_EQ(UndoFeature::UndoKinds(1), Kind::ElementValue);
    // The tree kept with a menu step is the menu's, with ROOT at its top; a step in the style view
    // keeps the one with STYLEROOT.
    EXPECT_TRUE(UndoFeature::UndoTV(1).Find(QStringLiteral("ROOT")));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Group <Has Header> Value"));
    EXPECT_FALSE(w->MaskPicture->isVisible());
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_GE(previewRebuilds, 1);

    UndoFeature::PerformUndo();
    EXPECT_EQ(Group("M0")->HeaderShow, 0);
    // One undo takes back the value and the customised flag together.
    EXPECT_FALSE(Group("M0")->EnabledSubHeaderShow);

    Open(QStringLiteral("S3"), false, QStringLiteral("Yes, Show Footer"));
    // The record is set to 1 to match the Yes on which the editor was opened, so that No changes
    // it from 1 to 0.
    Group("S3")->FooterShow = 1;
    QTest::mouseClick(w->Option1, Qt::LeftButton);
    EXPECT_EQ(cell.Texts.last(), QStringLiteral("No, Do not show Footer"));
    EXPECT_EQ(Group("S3")->FooterShow, 0);
    EXPECT_TRUE(submenuGrid.Repainted.contains(13));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Group <Has Footer> Value"));
    // Choosing No brings the cover up directly, without a new activation.
    EXPECT_TRUE(w->MaskPicture->isVisible());
}

TEST_F(HeaderFooterTest, YesInTheStyleViewReachesTheStyleAndTheGroupsThatFollowIt) {
    tab = 2;
    StyleEditorFrame::SelectedGroupStyleName = Blue;
    // In the style view M0 is the preview's group, found in StylePreviewColl. The edit goes to
    // style Blue and from there to the groups.
    Open(QStringLiteral("M0"), true, QStringLiteral("No, Do not show Header"));
    QTest::mouseClick(w->Option2, Qt::LeftButton);
    EXPECT_EQ(Style<GroupRecord>(Blue)->HeaderShow, 1);
    EXPECT_TRUE(styleGrid.Repainted.contains(12));
    EXPECT_EQ(std::dynamic_pointer_cast<GroupRecord>(Constants::StylePreviewColl.Item("M0"))->HeaderShow, 1);
    EXPECT_EQ(Group("S3")->HeaderShow, 1);
    EXPECT_EQ(Group(custom)->HeaderShow, 0);  // customised
    EXPECT_EQ(Group(red)->HeaderShow, 0);     // another style
    EXPECT_EQ(UndoFeature::UndoCount(), 1);
    EXPECT_EQ(UndoFeature::UndoKinds(1), Kind::StyleValue);
    EXPECT_TRUE(UndoFeature::UndoTV(1).Find(QStringLiteral("STYLEROOT")));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Group <Has Header> Style Value"));

    UndoFeature::PerformUndo();
    EXPECT_EQ(Style<GroupRecord>(Blue)->HeaderShow, 0);
    // The group that followed the style goes back with it, in the same single step.
    EXPECT_EQ(Group("S3")->HeaderShow, 0);
}

TEST_F(HeaderFooterTest, AnItemEditInTheMenuViewCustomisesTheGroupsRow) {
    struct Case {
        const char* key;
        bool header;
        RowGrid* grid;
        qint16 row;
    } cases[] = {{"S3", true, &submenuGrid, 12}, {"M0", false, &menuGrid, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case starts with an empty history, so that the count of 1 below holds for both.
        UndoFeature::ResetUndoRedo();
        const QString key = QLatin1String(c.key);
        // A reference into the live record, so the later checks see what the editor wrote.
        ItemObj& item = c.header ? Group(key)->HeaderItem() : Group(key)->FooterItem();
        item.EnabledFontColor = false;
        Open(key, c.header, c.header ? QStringLiteral("Yes, Show Header") : QStringLiteral("Yes, Show Footer"));
        const QString before = item.FontColor1;
        // Drops rows repainted while opening; only those of the edit may satisfy the check below.
        c.grid->Repainted.clear();
        NewValue(TextColor, QStringLiteral("#FF0000"));
        emit w->Grid()->Change(TextColor);
        EXPECT_EQ(UndoFeature::UndoCount(), 1);
        EXPECT_EQ(UndoFeature::UndoKinds(1), Kind::ElementValue);
        EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Item <Text Color> Value"));
        EXPECT_EQ(item.FontColor1, QStringLiteral("#FF0000"));
        const auto kept = Kept(key);
        // The copy from before the edit still has the flag off and the old colour, so one undo can
        // restore both.
        EXPECT_FALSE(c.header ? kept->EnabledSubHeaderShow : kept->EnabledSubFooterShow);
        EXPECT_EQ((c.header ? kept->HeaderItem() : kept->FooterItem()).FontColor1, before);
        // Editing a row of the item also makes Has Header or Has Footer the group's own value.
        EXPECT_TRUE(c.header ? Group(key)->EnabledSubHeaderShow : Group(key)->EnabledSubFooterShow);
        EXPECT_TRUE(c.grid->Repainted.contains(c.row));

        // The same commit customised the row: no new step, a new after copy.
        w->Grid()->SetEnabled(TextColor, true);
        emit w->Grid()->ChangeEnabled(TextColor);
        EXPECT_EQ(UndoFeature::UndoCount(), 1);
        const auto after = Kept(QStringLiteral("before") + key);
        EXPECT_TRUE((c.header ? after->HeaderItem() : after->FooterItem()).EnabledFontColor);
    }
}

TEST_F(HeaderFooterTest, AnItemEditInTheStyleViewReachesTheGroupsThatFollowTheStyle) {
    tab = 2;
    StyleEditorFrame::SelectedGroupStyleName = Blue;
    Open(QStringLiteral("M0"), true, QStringLiteral("Yes, Show Header"));
    NewValue(TextColor, QStringLiteral("#00FF00"));
    emit w->Grid()->Change(TextColor);
    auto preview = std::dynamic_pointer_cast<GroupRecord>(Constants::StylePreviewColl.Item("M0"));
    EXPECT_EQ(Style<GroupRecord>(Blue)->HeaderItem().FontColor1, QStringLiteral("#00FF00"));
    EXPECT_EQ(preview->HeaderItem().FontColor1, QStringLiteral("#00FF00"));
    EXPECT_EQ(Group("S3")->HeaderItem().FontColor1, QStringLiteral("#00FF00"));
    // The group's own colour, protected by EnabledFontColor.
    EXPECT_EQ(Group(custom)->HeaderItem().FontColor1, QStringLiteral("#111111"));
    EXPECT_EQ(Group(red)->HeaderItem().FontColor1, QStringLiteral("#111111"));
    EXPECT_EQ(UndoFeature::UndoCount(), 1);
    EXPECT_EQ(UndoFeature::UndoKinds(1), Kind::StyleValue);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Item <Text Color> Style Value"));

    UndoFeature::PerformUndo();
    EXPECT_EQ(Style<GroupRecord>(Blue)->HeaderItem().FontColor1, QStringLiteral("#222222"));
    // S3 returns to #111111, the value it held, and not to the style's #222222. Undo therefore
    // restores the group's earlier state instead of applying the style again.
    EXPECT_EQ(Group("S3")->HeaderItem().FontColor1, QStringLiteral("#111111"));
}

TEST_F(HeaderFooterTest, RemovingACustomisationShowsTheStylesValueAtOnce) {
    Open(custom, true, QStringLiteral("Yes, Show Header"));
    ASSERT_TRUE(w->Grid()->GetEnabled(TextColor));
    // RemoveCutomization takes no row; it works on the current cell, so the cell is selected
    // first.
    w->Grid()->Grid()->SetCell(TextColor + 1, 1);
    w->Grid()->RemoveCutomization();
    EXPECT_EQ(UndoFeature::UndoCount(), 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Remove Customization from Item <Text Color> Value"));
    EXPECT_FALSE(Group(custom)->HeaderItem().EnabledFontColor);
    // The group's own #111111 gives way to the style's #222222, in the record and in the visible
    // grid alike.
    EXPECT_EQ(Group(custom)->HeaderItem().FontColor1, QStringLiteral("#222222"));
    EXPECT_EQ(w->Grid()->GetProperty(TextColor, 1).toString(), QStringLiteral("#222222"));
    EXPECT_TRUE(Kept(custom)->HeaderItem().EnabledFontColor);
    EXPECT_FALSE(Kept(QStringLiteral("before") + custom)->HeaderItem().EnabledFontColor);
}

TEST_F(HeaderFooterTest, ACustomisationWithAnEmptyHistoryRecordsNothing) {
    Open(QStringLiteral("S3"), true, QStringLiteral("Yes, Show Header"));
    NewValue(TextColor, QStringLiteral("#0000FF"));
    w->Grid()->SetEnabled(TextColor, true);
    // No Change came before this, so there is no step whose after copy could be renewed, unlike in
    // the menu view test above.
    emit w->Grid()->ChangeEnabled(TextColor);
    EXPECT_EQ(UndoFeature::UndoCount(), 0);
    EXPECT_EQ(UndoFeature::UndoObjects(1)->Count(), 0);
    // The customisation itself still takes effect, although it can't be undone.
    EXPECT_TRUE(Group("S3")->HeaderItem().EnabledFontColor);
    EXPECT_TRUE(boxes.Requests().isEmpty());
}

TEST_F(HeaderFooterTest, AChangeWhileInitialisingRecordsNoStepButRebuildsThePreview) {
    Open(QStringLiteral("S3"), true, QStringLiteral("Yes, Show Header"));
    // Set after Open, so that only the handling of Change sees it. TearDown does not reset it,
    // hence the line that puts it back.
    w->IsLoading = true;
    NewValue(TextColor, QStringLiteral("#0000FF"));
    emit w->Grid()->Change(TextColor);
    w->IsLoading = false;
    EXPECT_EQ(UndoFeature::UndoCount(), 0);
    EXPECT_EQ(previewRebuilds, 1);
    EXPECT_TRUE(Constants::IsDirty);
}

TEST_F(HeaderFooterTest, EscCommitsTheCellThenClosesTheDialogsOpenedFromTheGrid) {
    Open(QStringLiteral("S3"), true, QStringLiteral("Yes, Show Header"));
    ASSERT_TRUE(TestSupport::WaitExposed(w));
    w->Grid()->Grid()->SetCell(TextColor + 1, 1);
    ASSERT_TRUE(w->Grid()->EditorOpen());
    // Typed into the cell editor but not committed; the record must get it through Esc alone.
    w->Grid()->TxtEntry()->setPlainText(QStringLiteral("#ABCDEF"));
    QToolButton button;
    // The grid's handle is passed along, which ties this dialog to the grid it was opened from.
    QPointer<frmBorder> border = frmBorder::Open(&button, QStringLiteral("none"), true,
                                                 PropertyDialogBinding::HandleOf(w->Grid()));
    // A single key press has to do all three things: commit the cell, close the border dialog and
    // hide the window.
    QTest::keyClick(w->Grid()->TxtEntry(), Qt::Key_Escape);
    EXPECT_EQ(Group("S3")->HeaderItem().FontColor1, QStringLiteral("#ABCDEF"));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Item <Text Color> Value"));
    EXPECT_FALSE(PropertyDialogs::Find(QStringLiteral("frmBorder")));
    EXPECT_FALSE(w->isVisible());
    // The window stays, and with it the grid the header items name.
    EXPECT_EQ(frmHeaderFooter::Instance(), w);
    EXPECT_EQ(PropertyDialogs::Find(QStringLiteral("frmHeaderFooter")), w);
    EXPECT_EQ(RecordGridBinding::GridOf(Group("S3")->HeaderItem()), frmHeaderFooter::prctlItem());
}
