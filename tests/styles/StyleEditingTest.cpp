// Editing a style value, renaming a custom style, and the help panes and
// value popup of the style grids.
#include "StyleEditorFixture.h"
#include "Waits.h"

#include "editor/RecordGridBinding.h"
#include "editor/UndoCommands.h"
#include "dialogs/frmHeaderFooter.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/group/orvSubmenuGrid.h"
#include "base/APIsConstants.h"
#include "publish/frmHelpTips.h"
#include "styles/gallery/GalleryWindow.h"
#include "publish/orvHelpTips.h"
#include "styles/StyleGridAccess.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace StyleEditorFrame;
namespace U = UndoFeature;

namespace {
QStringList levelKeys() {
    QStringList keys;
    for (const MenuTreeNode* n : U::UndoTV(1).Nodes()) keys << n->Key();
    return keys;
}
} // namespace

TEST_F(StyleEditorTest, AGroupStyleValueReachesOnlyTheGroupsFollowingItAsOneStep) {
    QStringList items, groups;
    for (int i = 0; i < 3; ++i) items << AddItem("M0");
    for (const QString& item : items) groups << AddGroup(item);
    const QString follows = groups[0], customised = groups[1], otherCase = groups[2];
    Group(customised)->SetEnabledValue(19, true);
    Group(customised)->BGColor = "#123456";
    Group(otherCase)->SelectedStyle = "sub groups style";
    const QString otherColour = Group(otherCase)->BGColor;
    const QString mainColour = Group("M0")->BGColor;
    const QString styleColour = Style<SubmenuObj>("Sub Groups Style")->BGColor;
    const int undoBefore = U::UndoCount();

    ClickListItem("Sub Groups Style");
    group->SetProperty(19, "#FF0000");
    group->CurrentRow = 19;
    Constants::IsDirty = false;
    RefreshFlag = false;
    previews = 0;
    emit group->Change(19);

    EXPECT_EQ(Style<SubmenuObj>("Sub Groups Style")->BGColor, "#FF0000");
    EXPECT_EQ(Group(follows)->BGColor, "#FF0000");
    EXPECT_EQ(Group(customised)->BGColor, "#123456");
    EXPECT_EQ(Group(otherCase)->BGColor, otherColour);
    EXPECT_EQ(Group("M0")->BGColor, mainColour);
    EXPECT_EQ(std::dynamic_pointer_cast<MenuObj>(Constants::StylePreviewColl.Item("M0"))->BGColor, "#FF0000");
    EXPECT_EQ(U::UndoCount(), undoBefore + 1);
    EXPECT_EQ(U::UndoKinds(1), U::Kind::StyleValue);
    EXPECT_EQ(UndoCaption(), "Undo Group <Background Color> Style Value");
    EXPECT_EQ(levelKeys(), QStringList({"STYLEROOT", "ROOT", U::StyleAfterPrefix + "Sub Groups Style", follows,
                                        "before" + follows}));
    EXPECT_EQ(U::UndoTV(1).Item("ROOT")->Text(), "Sub Groups Style");
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_EQ(previews, 0);

    U::PerformUndo();
    EXPECT_EQ(Style<SubmenuObj>("Sub Groups Style")->BGColor, styleColour);
    EXPECT_EQ(Group(follows)->BGColor, styleColour);
}

TEST_F(StyleEditorTest, HeaderRowsReachHeaderItemsAndEachKindReachesOnlyItsElements) {
    const QString item = AddItem("M0");
    const QString sub = AddGroup(item);
    auto style = Style<SubmenuObj>("Sub Groups Style");
    style->HeaderItem().FontColor1 = "#00AA00";
    ClickListItem("Sub Groups Style");
    group->SetProperty(12, 0);
    group->CurrentRow = 12;
    const QString itemColour = Item(item)->FontColor1;
    e->prctlGroupStyle_Change(12);
    EXPECT_EQ(Group(sub)->HeaderShow, 0);
    EXPECT_EQ(Group(sub)->HeaderItem().FontColor1, "#00AA00");
    EXPECT_EQ(Item(item)->FontColor1, itemColour);

    // An item style's edit reaches items, never a group's header item.
    Item(item)->SelectedStyle = "Main Items Style";
    const QString headerColour = Group("M0")->HeaderItem().FontColor1;
    ClickListItem("Main Items Style");
    e->prctlItemStyle->SetProperty(14, 1, "#0000CC");
    e->prctlItemStyle_Change(14);
    EXPECT_EQ(Item(item)->FontColor1, "#0000CC");
    EXPECT_EQ(Group("M0")->HeaderItem().FontColor1, headerColour);
    EXPECT_EQ(std::dynamic_pointer_cast<ItemObj>(Constants::StylePreviewColl.Item("I3"))->FontColor1, "#0000CC");

    // A style nobody uses still makes its step.
    AddCustomGroupStyle("Unused");
    ClickListItem("Unused");
    const int undoBefore = U::UndoCount();
    group->SetProperty(19, "#010203");
    group->CurrentRow = 19;
    e->prctlGroupStyle_Change(19);
    EXPECT_EQ(U::UndoCount(), undoBefore + 1);
    EXPECT_EQ(levelKeys(), QStringList({"STYLEROOT", "ROOT", U::StyleAfterPrefix + "Unused"}));
}

// A style named like an element keeps its own copy beside the element's.
TEST_F(StyleEditorTest, AStyleNamedLikeAnElementIsUndoneWithIt) {
    const QString item = AddItem("M0");
    AddCustomItemStyle(item);
    Item(item)->SelectedStyle = item;
    auto style = Style<ItemObj>(item);
    const QString colour = style->FontColor1;
    Item(item)->FontColor1 = colour;
    ClickListItem(item);
    e->prctlItemStyle->SetProperty(14, 1, "#0000CC");
    e->prctlItemStyle_Change(14);
    EXPECT_EQ(Item(item)->FontColor1, "#0000CC");
    EXPECT_TRUE(U::UndoObjects(1)->Contains(item));
    EXPECT_TRUE(U::UndoObjects(1)->Contains(U::StyleBeforePrefix + item));

    U::PerformUndo();
    EXPECT_EQ(Style<ItemObj>(item)->FontColor1, colour);
    EXPECT_EQ(Item(item)->FontColor1, colour);
    U::PerformRedo();
    EXPECT_EQ(Style<ItemObj>(item)->FontColor1, "#0000CC");
    EXPECT_EQ(Item(item)->FontColor1, "#0000CC");
}

TEST_F(StyleEditorTest, RenamingACustomStyleRenamesItsUsersInOneStep) {
    const QString a = AddGroup(AddItem("M0"));
    const QString b = AddGroup(AddItem("M0"));
    AddCustomGroupStyle("Blue");
    AddCustomGroupStyle("Red");
    for (const QString& key : {QString("M0"), a, b}) Group(key)->SelectedStyle = "Blue";
    ClickListItem("Blue");
    auto rename = [this](QString name) {
        bool cancel = false;
        e->LView_AfterLabelEdit(1, cancel, name);
        return !cancel;
    };
    Constants::IsDirty = false;
    ASSERT_TRUE(rename("Ocean"));
    for (const QString& key : {QString("M0"), a, b}) EXPECT_EQ(Group(key)->SelectedStyle, "Ocean");
    EXPECT_FALSE(MyStylesColl().Contains("Blue"));
    EXPECT_EQ(MyStylesColl().Keys().last(), "Ocean");
    EXPECT_EQ(GetGroupColl(), QStringList({"Main Group Style", "Sub Groups Style", "Ocean", "Red"}));
    EXPECT_EQ(SelectedGroup, "Ocean");
    EXPECT_EQ(StyleEditorFrame::SelectedGroupStyleName, "Ocean");
    EXPECT_EQ(e->lblGroup->text(), "Ocean");
    EXPECT_EQ(UndoCaption(), "Undo Rename Style");
    EXPECT_EQ(U::UndoKinds(1), U::Kind::StyleRenamed);
    EXPECT_TRUE(Constants::IsDirty);
    U::PerformUndo();
    for (const QString& key : {QString("M0"), a, b}) EXPECT_EQ(Group(key)->SelectedStyle, "Blue");
    EXPECT_EQ(GetGroupColl(), QStringList({"Main Group Style", "Sub Groups Style", "Blue", "Red"}));
    U::PerformRedo();
    EXPECT_EQ(Group(a)->SelectedStyle, "Ocean");

    // Clashes, exact or in letter case only, and empty names change nothing.
    AddCustomGroupStyle("Blue");
    ClickListItem("Blue");
    const int steps = U::UndoCount();
    const QStringList keys = MyStylesColl().Keys();
    for (const char* name : {"ocean", "Red", "", "   "}) {
        EXPECT_FALSE(rename(name)) << name;
        EXPECT_EQ(MyStylesColl().Keys(), keys);
        EXPECT_EQ(U::UndoCount(), steps);
    }
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(boxes.Requests()[0].Title, "Style Name already exists");
    EXPECT_EQ(boxes.Requests()[0].Prompt, "The Style Name you provided already exists.\r\nPlease use another Style Name.");

    // The style's own name in another letter case is taken; a long name is cut.
    EXPECT_TRUE(rename("BLUE"));
    EXPECT_TRUE(GetGroupColl().contains("BLUE"));
    EXPECT_TRUE(rename("A name of twenty chars"));
    EXPECT_TRUE(MyStylesColl().Contains("A name of twenty"));
    EXPECT_EQ(SelectedGroup, "A name of twenty");
}

TEST_F(StyleEditorTest, HelpPanesAndTheValuePopupFollowTheStyleGrids) {
    using namespace Constants;
    // The item-style grid on "Text Color".
    ClickListItem("Main Items Style");
    e->prctlItemStyle->Grid()->SetCell(14 + 1, 1);
    e->prctlItemStyle->EnterCell();
    const QString title = e->ItemGrid().GetHelpLabel1();
    ASSERT_EQ(title, "Text Color");
    EXPECT_EQ(w->orvHelpTips[1]->HelpLabel1()->text(), title);
    EXPECT_EQ(frmHelpTips::Instance()->HelpPane->HelpLabel1()->text(), title);
    EXPECT_FALSE(frmHelpTips::Instance()->isVisible());
    EXPECT_EQ(w->mnuApplyPopupPick->text(), "Copy <Item Text Color> Values");
    EXPECT_EQ(w->mnuApplyPopupValue->text(), "Paste <Item Text Color> Values");
    EXPECT_TRUE(w->mnuApplyPopupPick->isEnabled());
    EXPECT_FALSE(w->mnuApplyPopupValue->isEnabled());
    // Whole item values from an item paste on every row, and the item grid takes them.
    PickedValues::CopiedElementKind = 1;
    PickedValues::ItemCopied = true;
    PickedValues::CopiedItemSource = 0;
    FocusOnItem = false;
    e->prctlItemStyle_HelpPaneInfoChange();
    EXPECT_TRUE(w->mnuApplyPopupValue->isEnabled());
    EXPECT_TRUE(FocusOnItem);

    // The group-style grid: item values never paste there.
    group->CurrentRow = 18;
    group->HelpTitle = "Opacity";
    e->prctlGroupStyle_HelpPaneInfoChange();
    EXPECT_EQ(w->mnuApplyPopupPick->text(), "Copy <Group Opacity*> Value");
    EXPECT_EQ(w->orvHelpTips[1]->HelpLabel2()->toPlainText(), "help of Opacity*");
    EXPECT_EQ(e->prctlGroupStyle->property("HelpContextID").toInt(), 3018);
    EXPECT_FALSE(w->mnuApplyPopupValue->isEnabled());
    EXPECT_TRUE(FocusOnItem);

    // One value picked from group row 19: paste there only, caption kept.
    PickedValues::CopiedElementKind = 2;
    PickedValues::GroupCopied = true;
    PickedValues::ValuePicked = true;
    PickedValues::PickedRow = 19;
    w->mnuApplyPopupValue->setText("Apply Picked Value");
    for (qint16 row : {18, 19, 21}) {
        group->CurrentRow = row;
        e->prctlGroupStyle_HelpPaneInfoChange();
        EXPECT_EQ(w->mnuApplyPopupValue->isEnabled(), row == 19) << row;
        EXPECT_EQ(w->mnuApplyPopupValue->text(), "Apply Picked Value");
    }
    EXPECT_FALSE(FocusOnItem);

    // The whole main menu picked: every row but the three it lacks.
    PickedValues::ValuePicked = false;
    PickedValues::CopiedGroupSource = 0;
    for (qint16 row : {14, 15, 17, 19}) {
        group->CurrentRow = row;
        e->prctlGroupStyle_HelpPaneInfoChange();
        EXPECT_EQ(w->mnuApplyPopupValue->isEnabled(), row == 19) << row;
    }

    // A row without a help title: only Copy enabled and Paste disabled change.
    group->CurrentRow = 19;
    group->Flags[19] = true;
    e->prctlGroupStyle_HelpPaneInfoChange();
    ASSERT_TRUE(w->mnuApplyPopupRemove->isEnabled());
    w->mnuApplyPopupPick->setEnabled(false);
    group->HelpTitle.clear();
    group->Flags[19] = false;
    FocusOnItem = true;
    const QString pickCaption = w->mnuApplyPopupPick->text();
    e->prctlGroupStyle_HelpPaneInfoChange();
    EXPECT_FALSE(w->mnuApplyPopupValue->isEnabled());
    EXPECT_TRUE(w->mnuApplyPopupPick->isEnabled());
    EXPECT_EQ(w->mnuApplyPopupPick->text(), pickCaption);
    EXPECT_TRUE(w->mnuApplyPopupRemove->isEnabled());
    EXPECT_TRUE(FocusOnItem);
}

// The style editor with the program's own group-style grid: the submenu
// group grid in its style form.
class RealGroupStyleGridTest : public StyleEditorTest {
protected:
    RealGroupStyleGridTest() { realGroupGrid = true; }
};

TEST_F(RealGroupStyleGridTest, AValueTypedIntoTheGroupStyleGridReachesTheStyleAndItsGroups) {
    const QString follows = AddGroup(AddItem("M0"));
    auto* grid = w->findChild<orvSubmenuGrid*>(QStringLiteral("prctlGroupStyle"));
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->isStyleEditor());
    EXPECT_EQ(RecordGridBinding::GroupGrid(RecordGrid::GroupStyle), static_cast<IGroupGrid*>(grid));

    ClickListItem("Sub Groups Style");
    EXPECT_EQ(grid->GetProperty(19).toString(), Style<SubmenuObj>("Sub Groups Style")->BGColor);
    const int undoBefore = U::UndoCount();
    grid->Grid()->SetCell(19, 2);
    grid->TxtEntry()->setPlainText(QStringLiteral("#00ff00"));
    grid->LeaveCell();

    EXPECT_EQ(Style<SubmenuObj>("Sub Groups Style")->BGColor, "#00FF00");
    EXPECT_EQ(Group(follows)->BGColor, "#00FF00");
    EXPECT_EQ(U::UndoCount(), undoBefore + 1);
    EXPECT_EQ(UndoCaption(), "Undo Group <Background Color> Style Value");
    U::PerformUndo();
    EXPECT_NE(Style<SubmenuObj>("Sub Groups Style")->BGColor, "#00FF00");
    EXPECT_NE(Group(follows)->BGColor, "#00FF00");
}

// "No" in the footer editor opened from the group-style grid's Has Footer row
// is one step; leaving the cell afterwards records no second one, so one
// Undo gives the footer back to the style and to the groups that follow it.
TEST_F(RealGroupStyleGridTest, NoFooterIsOneStepThatOneUndoTakesBack) {
    const QString follows = AddGroup(AddItem("M0"));
    auto* grid = w->findChild<orvSubmenuGrid*>(QStringLiteral("prctlGroupStyle"));
    ASSERT_TRUE(grid);
    auto style = Style<SubmenuObj>("Sub Groups Style");
    style->FooterShow = 1;
    Group(follows)->FooterShow = 1;
    w->show();
    ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
    w->TabStrip1->setSelectedTab(2);
    ClickListItem("Sub Groups Style");
    const auto click = [grid](int row) {
        FlexGrid* sheet = grid->Grid();
        sheet->EnsureVisible(row);
        ASSERT_GE(sheet->RowPos(row), 0);
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {},
                          QPoint(FlexGrid::ToPixels(sheet->ColPos(2) + 60),
                                 FlexGrid::ToPixels(sheet->RowPos(row) + sheet->RowHeight(row) / 2)));
    };
    const int steps = U::UndoCount();

    click(13);  // Has Footer
    ASSERT_TRUE(grid->EditorOpen());
    EXPECT_EQ(grid->TxtEntry()->toPlainText(), QStringLiteral("Yes, Show Footer"));
    QTest::mouseClick(grid->Editor()->btnButton, Qt::LeftButton);
    ASSERT_TRUE(frmHeaderFooter::Visible());
    frmHeaderFooter* editor = frmHeaderFooter::Instance();
    QTest::mouseClick(editor->Option1, Qt::LeftButton);  // "No"
    EXPECT_EQ(U::UndoCount(), steps + 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Group <Has Footer> Style Value"));
    EXPECT_EQ(style->FooterShow, 0);
    EXPECT_EQ(Group(follows)->FooterShow, 0);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(frmHeaderFooter::Visible());
    click(19);  // another row: the Has Footer cell is left
    grid->LeaveCell();
    EXPECT_EQ(U::UndoCount(), steps + 1);

    U::PerformUndo();
    EXPECT_EQ(Style<SubmenuObj>("Sub Groups Style")->FooterShow, 1);
    EXPECT_EQ(Group(follows)->FooterShow, 1);
}

// The style editor's item-style grid driven by the mouse, as the user does.
class ItemStyleCellTest : public StyleEditorTest {
protected:
    static constexpr int FontRow = 12;  // "Text Font"
    void SetUp() override {
        StyleEditorTest::SetUp();
        grid = e->prctlItemStyle;
        w->show();
        ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
        w->TabStrip1->setSelectedTab(2);
        ClickListItem("Main Items Style");
        w->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(w.get()));
    }
    void ClickCell(int row, int col) {
        FlexGrid* sheet = grid->Grid();
        sheet->EnsureVisible(row);
        ASSERT_GE(sheet->RowPos(row), 0);
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {},
                          QPoint(FlexGrid::ToPixels(sheet->ColPos(col) + sheet->ColWidth(col) / 2),
                                 FlexGrid::ToPixels(sheet->RowPos(row) + sheet->RowHeight(row) / 2)));
    }
    // The font chosen from the cell's drop-down list with the keys.
    void ChooseFont(const QString& font) {
        ClickCell(FontRow, 1);
        ASSERT_TRUE(grid->EditorOpen());
        QTest::mouseClick(grid->Editor()->btnButton, Qt::LeftButton);
        QComboBox* list = grid->Editor()->cmbList;
        ASSERT_TRUE(list->view()->isVisible());
        const int at = list->findText(font);
        ASSERT_GE(at, 0) << qPrintable(font);
        list->view()->setCurrentIndex(list->model()->index(at, 0));
        QTest::keyClick(list->view(), Qt::Key_Return);
    }
    QString Shown(int row, int col) const { return grid->Grid()->TextMatrix(row, col); }
    // Theme > Apply Theme to Menu with the gallery's "Ocean Blue", by clicks.
    void ApplyOceanBlue() {
        boxes.QueueAnswer(APIsConstants::vbYes);
        bool applied = false;
        ModalForms::SetHandler([&applied](QDialog& form) {
            auto* gallery = dynamic_cast<ThemeGallery::GalleryWindow*>(&form);
            if (!gallery) return int(QDialog::Rejected);
            gallery->show();
            if (gallery->SelectTheme(QStringLiteral("Ocean Blue"))) QTest::mouseClick(gallery->btnApply, Qt::LeftButton);
            applied = gallery->result() == QDialog::Accepted;
            return gallery->result();
        });
        w->mnuStyleOpenStyleLibrary->trigger();
        ModalForms::SetHandler([](QDialog&) { return int(QDialog::Rejected); });
        ASSERT_TRUE(applied);
        w->TabStrip1->setSelectedTab(2);
        ClickListItem("Main Items Style");
    }
    static QString StyleFont() { return Style<ItemObj>("Main Items Style")->FontFamily1; }

    orvItemGrid* grid = nullptr;
};

// After an undo or a redo the cell shows the style's value again, also once
// another cell was clicked, and leaving it writes nothing back.
TEST_F(ItemStyleCellTest, UndoAndRedoShowTheStylesValueInTheCell) {
    ApplyOceanBlue();
    const QString before = StyleFont();
    ASSERT_NE(before, "DejaVu Serif");
    ChooseFont("DejaVu Serif");
    ASSERT_EQ(StyleFont(), "DejaVu Serif");
    const int steps = U::UndoCount();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StyleFont(), before);
    EXPECT_EQ(Shown(FontRow, 1).trimmed(), before.isEmpty() ? QString() : before);
    if (grid->EditorOpen()) {
        EXPECT_NE(grid->TxtEntry()->toPlainText(), "DejaVu Serif");
    }
    ClickCell(FontRow - 2, 1);
    EXPECT_NE(Shown(FontRow, 1), "DejaVu Serif");
    EXPECT_EQ(StyleFont(), before);
    EXPECT_EQ(U::UndoCount(), steps - 1);

    w->mnuEditRedo->trigger();
    EXPECT_EQ(StyleFont(), "DejaVu Serif");
    EXPECT_EQ(Shown(FontRow, 1), "DejaVu Serif");
}

// A font the machine lacks shows as stored, in the cell and in its editor,
// and survives a click into the cell and out of it.
TEST_F(ItemStyleCellTest, AFontNotInstalledShowsAsStored) {
    const QString missing = "Tahoma, Arial, sans-serif";
    ApplyOceanBlue();
    ASSERT_EQ(StyleFont(), missing);
    EXPECT_EQ(Shown(FontRow, 1), missing);
    ClickCell(FontRow, 1);
    ASSERT_TRUE(grid->EditorOpen());
    EXPECT_EQ(grid->TxtEntry()->toPlainText(), missing);
    ClickCell(FontRow - 2, 1);
    EXPECT_EQ(Shown(FontRow, 1), missing);
    EXPECT_EQ(StyleFont(), missing);
}

// The user's road without a theme, every step a real click: the style tab,
// the style's entry, the font cell, its "..." button and the font in the
// drop-down list.  After the undo keys, Edit > Undo and the redo keys, what
// shows at the font cell is the style's value, also once another cell was
// clicked: no list left over the cell still shows the font chosen.
TEST_F(ItemStyleCellTest, AFontChosenByMouseIsShownUndoneAtItsCell) {
    w->TabStrip1->setSelectedTab(1);
    QTest::mousePress(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->TabRects()[1].center());
    ASSERT_EQ(w->TabStrip1->SelectedTab(), 2);
    const QList<QListWidgetItem*> entries = e->LView0->findItems("Main Items Style", Qt::MatchExactly);
    ASSERT_EQ(entries.size(), 1);
    e->LView0->scrollToItem(entries[0]);
    QTest::mouseClick(e->LView0->viewport(), Qt::LeftButton, {}, e->LView0->visualItemRect(entries[0]).center());
    ASSERT_TRUE(grid->isVisible());
    const QString before = StyleFont();
    ASSERT_NE(before, "DejaVu Serif");

    ClickCell(FontRow, 1);
    ASSERT_TRUE(grid->EditorOpen());
    QTest::mouseClick(grid->Editor()->btnButton, Qt::LeftButton);
    QComboBox* list = grid->Editor()->cmbList;
    ASSERT_TRUE(list->view()->isVisible());
    const QModelIndex font = list->model()->index(list->findText("DejaVu Serif"), 0);
    ASSERT_TRUE(font.isValid());
    list->view()->scrollTo(font);
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, list->view()->visualRect(font).center());
    TestSupport::WaitUntil([&] { return !list->view()->isVisible(); }, QStringLiteral("the font list closed"));
    ASSERT_FALSE(list->view()->isVisible());
    ASSERT_EQ(StyleFont(), "DejaVu Serif");

    FlexGrid* sheet = grid->Grid();
    // What the user sees at the font cell: the painted cell, or a widget laid
    // over it that shows a text.
    const auto seen = [&] {
        const QPoint at = sheet->viewport()->mapToGlobal(
            QPoint(FlexGrid::ToPixels(sheet->ColPos(1)) + 8,
                   FlexGrid::ToPixels(sheet->RowPos(FontRow) + sheet->RowHeight(FontRow) / 2)));
        QWidget* top = QApplication::widgetAt(at);
        for (QWidget* p = top; p; p = p->parentWidget()) {
            if (auto* box = qobject_cast<QComboBox*>(p)) return box->currentText().trimmed().toStdString();
            if (auto* entry = qobject_cast<QPlainTextEdit*>(p)) return entry->toPlainText().trimmed().toStdString();
            if (p == sheet) break;
        }
        return Shown(FontRow, 1).trimmed().toStdString();
    };
    const auto undone = [&](const char* road) {
        SCOPED_TRACE(road);
        EXPECT_EQ(StyleFont(), before);
        EXPECT_EQ(seen(), before.toStdString());
        ClickCell(FontRow - 2, 1);
        EXPECT_EQ(seen(), before.toStdString());
        ClickCell(FontRow + 1, 1);
        EXPECT_EQ(seen(), before.toStdString());
        EXPECT_EQ(StyleFont(), before);
    };
    EXPECT_EQ(seen(), "DejaVu Serif");
    // A window manager gives the window back its activation once the
    // drop-down closes; the bare test server does not.
    w->activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(w.get()));
    // The focus where the choice left it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    undone("Ctrl+Z");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(StyleFont(), "DejaVu Serif");
    EXPECT_EQ(seen(), "DejaVu Serif");

    w->mnuEditUndo->trigger();
    undone("Edit > Undo");
}
