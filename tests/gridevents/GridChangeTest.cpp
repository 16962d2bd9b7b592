// Grid edits become undoable edits of the current element; moving to a cell
// feeds the help panes and the row popup.
#include "GridEventsTestSupport.h"

#include "editor/UndoCommands.h"
#include "publish/frmHelpTips.h"
#include "publish/orvHelpTips.h"

namespace U = UndoFeature;

// The fixture's item object stands in for the grid's signals: At names the current row, Change
// reports an edit there, and the window's handler turns that into an undo step on the selected
// element.
TEST_F(GridEventsTest, AValueChangeIsOneStepAndTheTextRowRenewsTheNodeText) {
    Select(QStringLiteral("I1"));
    // The row name carries four leading spaces for its indent; the caption checked below shows it
    // without them.
    item.At(6, QStringLiteral("    Tooltip"));
    emit item.Change(6);
    EXPECT_EQ(U::UndoCount(), 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Item <Tooltip> Value"));
    EXPECT_EQ(U::UndoKinds(1), 11);
    EXPECT_EQ(UndoNodes(), (QStringList{QStringLiteral("ROOT"), QStringLiteral("I1"), QStringLiteral("beforeI1")}));
    EXPECT_TRUE(Constants::IsDirty);
    // Taken after the tooltip edit and before the name edits, so it is the text that undoing only
    // the name steps must bring back.
    const QString before = NodeText(QStringLiteral("I1"));

    // Texts differing in case only are not equal.
    const struct {
        // The first three are the texts put in columns 1, 3 and 5 of row 0; the last is the node
        // text expected from them.
        const char *n1, *n2, *n3, *text;
    } cases[] = {{"Blog", "Blog", "Posts", "Blog - Blog - Posts"},
                 {"Home", "HOME", "Home", "Home - HOME - Home"},
                 {"Shop", "Shop", "Shop", "Shop"}};
    item.At(0, QStringLiteral("Text"));
    // The three names fold into one only when all agree exactly: Shop three times gives "Shop",
    // while Blog, Blog, Posts keeps its repeated Blog and "Home - HOME - Home" keeps all three
    // parts.
    for (const auto& c : cases) {
        w->prctlItem->SetProperty(0, 1, QLatin1String(c.n1));
        w->prctlItem->SetProperty(0, 3, QLatin1String(c.n2));
        w->prctlItem->SetProperty(0, 5, QLatin1String(c.n3));
        emit item.Change(0);
        EXPECT_EQ(NodeText(QStringLiteral("I1")), QLatin1String(c.text));
    }
    // One step from the tooltip and one from each of the three cases.
    EXPECT_EQ(U::UndoCount(), 4);
    U::PerformUndo();
    // Undoing the Shop case returns to the case before it, whose first name is Home.
    EXPECT_EQ(El<ItemObj>(QStringLiteral("I1"))->ItemName1, QStringLiteral("Home"));
    // Two more undos take back the HOME and Blog cases, leaving just the tooltip step. The names
    // are then equal again, so the node text is the same as the third name alone.
    for (int i = 0; i < 2; ++i) U::PerformUndo();
    EXPECT_EQ(El<ItemObj>(QStringLiteral("I1"))->ItemName3, NodeText(QStringLiteral("I1")));
    EXPECT_EQ(NodeText(QStringLiteral("I1")), before);
}

// The colour and its customised mark arrive by two signals but must travel as a pair: undo and
// redo have to move both, or the element would show a style colour marked as its own, or the
// reverse.
TEST_F(GridEventsTest, ACustomisedColourIsOneStepAndRemovingItGivesTheStyleValueBack) {
    Select(QStringLiteral("I1"));
    const QString styleColour = Style<ItemObj>(QStringLiteral("Main Items Style"))->FontColor1;
    // The row must start uncustomised, otherwise the undo below could not show that the mark is
    // cleared.
    ASSERT_FALSE(El(QStringLiteral("I1"))->GetEnabledValue(14));
    // Typing a colour into the row: the grid stores it and raises Change, then marks it and raises ChangeEnabled.
    item.At(14, QStringLiteral("Text Color"));
    // The cell is filled before Change is raised, in the order the real grid uses, so the new
    // colour is there when the handler runs.
    w->prctlItem->SetProperty(14, 1, QStringLiteral("#00FF00"));
    emit item.Change(14);
    w->prctlItem->SetEnabled(14, true);
    emit item.ChangeEnabled(14);
    EXPECT_EQ(U::UndoCount(), 1);
    EXPECT_EQ(Colour(QStringLiteral("I1")), QStringLiteral("#00FF00"));
    EXPECT_TRUE(El(QStringLiteral("I1"))->GetEnabledValue(14));
    U::PerformUndo();
    EXPECT_EQ(Colour(QStringLiteral("I1")), styleColour);
    EXPECT_FALSE(El(QStringLiteral("I1"))->GetEnabledValue(14));
    U::PerformRedo();
    EXPECT_EQ(Colour(QStringLiteral("I1")), QStringLiteral("#00FF00"));
    EXPECT_TRUE(El(QStringLiteral("I1"))->GetEnabledValue(14));

    // Switching a customisation on opens no step and leaves the project as it was.
    Constants::IsDirty = false;
    item.At(15, QStringLiteral("Content Padding"));
    w->prctlItem->SetEnabled(15, true);
    emit item.ChangeEnabled(15);
    // The redo brought the count back to 1, and switching on row 15 adds nothing to it.
    EXPECT_EQ(U::UndoCount(), 1);
    EXPECT_FALSE(Constants::IsDirty);

    Select(QStringLiteral("I1"));
    // Row 15 was current last; the removal works on the current row, so the colour row is named
    // again first.
    item.At(14, QStringLiteral("Text Color"));
    w->mnuApplyPopupRemove_Click();
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Remove Customization from Item <Text Color>"));
    EXPECT_EQ(Colour(QStringLiteral("I1")), styleColour);
    EXPECT_FALSE(El(QStringLiteral("I1"))->GetEnabledValue(14));
    // The grid's cell must fall back to the style's colour as well, not just the element.
    EXPECT_EQ(w->prctlItem->GetProperty(14, 1).toString(), styleColour);
    // The flag was cleared before row 15 was switched on and stayed clear, so it is the removal
    // that sets it.
    EXPECT_TRUE(Constants::IsDirty);
}

TEST_F(GridEventsTest, GroupHeaderEditsNameTheirGridAndRenewTheGroupsNodeText) {
    // A known group name fixes the part in braces, so the whole node text can be compared as "Shop
    // {gr2}".
    El(QStringLiteral("S4"))->SetMember(QStringLiteral("GroupName"), QStringLiteral("gr2"));
    Select(QStringLiteral("S4"));
    submenu.At(1, QStringLiteral("Header Text"));
    TreeEditor::prctlSubmenu->SetProperty(1, QStringLiteral("Shop"));
    emit submenu.Change(1);
    EXPECT_EQ(NodeText(QStringLiteral("S4")), QStringLiteral("Shop {gr2}"));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo <Header Text> Value"));
    // Another row leaves the node text alone.
    submenu.At(19, QStringLiteral("Background Color"));
    // The header cell now holds Other, but the change reported is for row 19, so the node text
    // must stay on Shop.
    TreeEditor::prctlSubmenu->SetProperty(1, QStringLiteral("Other"));
    emit submenu.Change(19);
    EXPECT_EQ(NodeText(QStringLiteral("S4")), QStringLiteral("Shop {gr2}"));

    Select(QStringLiteral("M0"));
    menu.At(1, QStringLiteral("Header Text"));
    w->prctlMenu->SetProperty(1, QStringLiteral("Top"));
    emit menu.Change(1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Group <Header Text> Value"));
    EXPECT_EQ(NodeText(QStringLiteral("M0")),
              QStringLiteral("Top {") + El(QStringLiteral("M0"))->GetMember(QStringLiteral("GroupName")).toString() + u'}');
}

TEST_F(GridEventsTest, RemovingTheMainMenusHasHeaderGivesItsHeaderItemTheStylesLookInTheSameStep) {
    const auto m0 = El<MenuObj>(QStringLiteral("M0"));
    const auto style = Style<SubmenuObj>(m0->SelectedStyle);
    m0->SetEnabledValue(18, true);
    // Header and footer items both get colours of their own, so the test can tell a removal
    // limited to the header from one that resets both.
    m0->HeaderItem().FontColor1 = QStringLiteral("#123456");
    m0->HeaderItem().SetEnabledValue(14, true);
    m0->FooterItem().FontColor1 = QStringLiteral("#654321");
    Select(QStringLiteral("M0"));
    menu.At(18, QStringLiteral("Has Header"));
    w->mnuApplyPopupRemove_Click();
    EXPECT_EQ(U::UndoCount(), 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Remove Customization from Group <Has Header>"));
    EXPECT_EQ(m0->HeaderItem().FontColor1, style->HeaderItem().FontColor1);
    // No customised mark may remain on the header item, or it would still count as having values
    // of its own.
    EXPECT_FALSE(m0->HeaderItem().EnabledProperties());
    EXPECT_EQ(m0->FooterItem().FontColor1, QStringLiteral("#654321"));
    U::PerformUndo();
    // The element is looked up again by its key after the undo, so the checks read what the
    // collection holds now and not the pointer taken earlier.
    const auto restored = El<MenuObj>(QStringLiteral("M0"));
    EXPECT_EQ(restored->HeaderItem().FontColor1, QStringLiteral("#123456"));
    EXPECT_TRUE(restored->GetEnabledValue(18));
}

TEST_F(GridEventsTest, ChangeStyleOfTheGridAssignsAStyleUnlessItIsTheSame) {
    Select(QStringLiteral("I1"));
    emit item.ChangeStyle(QStringLiteral("Main Items Style"));
    // I1 already uses this style, so assigning it again must not open a step.
    EXPECT_EQ(U::UndoCount(), 0);
    emit item.ChangeStyle(QStringLiteral("Sub Items Style"));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Item <Assigned Style> Value"));
    EXPECT_EQ(El<ItemObj>(QStringLiteral("I1"))->SelectedStyle, QStringLiteral("Sub Items Style"));
    EXPECT_EQ(Colour(QStringLiteral("I1")), Style<ItemObj>(QStringLiteral("Sub Items Style"))->FontColor1);
    EXPECT_EQ(w->prctlItem->StyleName(), QStringLiteral("Sub Items Style"));
}

// The window as it starts, hearing its own grids.
class RealGridsTest : public CommandsTest {};

TEST_F(RealGridsTest, TheWindowsOwnGridsReachTheModel) {
    Start(true);
    // Clears whatever the start recorded, so that the counts below begin at zero.
    UndoFeature::ResetUndoRedo();
    Select(QStringLiteral("I1"));
    // No cell is altered first: the signal alone is enough to record a step, which shows that the
    // window is connected to its own grid.
    emit w->prctlItem->Change(0);
    EXPECT_EQ(U::UndoCount(), 1);
    Select(QStringLiteral("M0"));
    emit w->prctlMenu->Change(2);
    EXPECT_EQ(U::UndoCount(), 2);
    EXPECT_EQ(U::UndoKinds(1), 11);
    EXPECT_TRUE(Constants::IsDirty);
}

// ---------------------------------------------------------------- help panes and the row popup

namespace {
struct PopupState {
    bool pick, paste, remove, pass;
};
// Reads the enabled state of the popup's four actions in the order of the struct's fields; paste
// is the action named mnuApplyPopupValue.
PopupState popup(const frmMain& w) {
    return {w.mnuApplyPopupPick->isEnabled(), w.mnuApplyPopupValue->isEnabled(), w.mnuApplyPopupRemove->isEnabled(),
            w.mnuApplyPopupApplyCustom->isEnabled()};
}
} // namespace

TEST_F(GridEventsTest, MovingToACellFeedsBothHelpPanesAndNamesTheRowInThePopup) {
    // The mark is set on row 14 so that the popup has a customisation to offer for removal and for
    // passing on.
    El(QStringLiteral("I1"))->SetEnabledValue(14, true);
    Select(QStringLiteral("I1"));
    item.At(14, QStringLiteral("Text Color"));
    emit item.HelpPaneInfoChange();
    // The main window's pane and the one in the separate help window must both follow the cell.
    for (orvHelpTips* pane : {w->orvHelpTips[0], frmHelpTips::Instance()->HelpPane}) {
        EXPECT_EQ(pane->PropertyName, QStringLiteral("Text Color"));
        EXPECT_EQ(pane->HelpID, 1014);
    }
    EXPECT_EQ(item.HelpContext, 1014);
    EXPECT_EQ(w->mnuApplyPopupPick->text(), QStringLiteral("Copy <Item Text Color> Values"));
    EXPECT_EQ(w->mnuApplyPopupValue->text(), QStringLiteral("Paste <Item Text Color> Values"));
    const PopupState s = popup(*w);
    EXPECT_TRUE(s.pick);
    EXPECT_FALSE(s.paste);
    EXPECT_TRUE(s.remove && s.pass);

    Select(QStringLiteral("M0"));
    // Row 3 is listed as a wide row before the signal is raised; the popup then refuses the copy
    // and words it with "Value" in the singular.
    menu.MenuWideRows = {3};
    menu.At(3, QStringLiteral("Positioning"));
    emit menu.HelpPaneInfoChange();
    EXPECT_FALSE(w->mnuApplyPopupPick->isEnabled());
    EXPECT_EQ(w->mnuApplyPopupPick->text(), QStringLiteral("Copy <Group Positioning> Value"));
    EXPECT_FALSE(w->mnuApplyPopupRemove->isEnabled());
}

// Each case writes the picked state directly instead of copying through the popup, then moves to a
// cell and reads whether paste is enabled.
TEST_F(GridEventsTest, PasteIsOfferedOnTheRowsThePickedValuesFit) {
    using namespace Constants;
    struct Case {
        const char* what;
        std::function<void()> pick;
        FakeGridEvents* grid;
        const char* key;
        qint16 row;
        const char* name;
        bool paste;
    };
    auto itemStyle = [] {
        PickedValues::CopiedElementKind = 1, PickedValues::ItemCopied = true, PickedValues::CopiedItemSource = 1, PickedValues::ValuePicked = false;
    };
    // Differs from the item style pick only in its source, and that alone decides row 6: a tree
    // item's tooltip can be pasted, a style's cannot.
    auto treeItem = [] {
        PickedValues::CopiedElementKind = 1, PickedValues::ItemCopied = true, PickedValues::CopiedItemSource = 0, PickedValues::ValuePicked = false;
    };
    auto mainMenu = [] {
        PickedValues::CopiedElementKind = 2, PickedValues::GroupCopied = true, PickedValues::CopiedGroupSource = 0, PickedValues::ValuePicked = false;
    };
    // A single value picked on the main menu's row 20 is held as row 16, the submenu's row for the
    // same "Appears - How". It therefore fits submenu row 16 and main menu row 20, but not submenu
    // row 15 or main menu row 21.
    auto menuRow20 = [] {
        PickedValues::CopiedElementKind = 2, PickedValues::GroupCopied = true, PickedValues::CopiedGroupSource = 0, PickedValues::ValuePicked = true, PickedValues::PickedRow = 16;
    };
    const Case cases[] = {
        {"item style, style row", itemStyle, &item, "I1", 14, "Text Color", true},
        {"item style, content row", itemStyle, &item, "I1", 6, "    Tooltip", false},
        {"tree item, content row", treeItem, &item, "I1", 6, "    Tooltip", true},
        {"main menu, group's When", mainMenu, &submenu, "S4", 14, "Appears - When", false},
        {"main menu, group's How", mainMenu, &submenu, "S4", 16, "Appears - How", true},
        {"menu row 20, group row 16", menuRow20, &submenu, "S4", 16, "Appears - How", true},
        {"menu row 20, group row 15", menuRow20, &submenu, "S4", 15, "Appears - Where", false},
        {"menu row 20, menu row 20", menuRow20, &menu, "M0", 20, "Appears - How", true},
        {"menu row 20, menu row 21", menuRow20, &menu, "M0", 21, "Opacity*", false},
    };
    for (const Case& c : cases) {
        // The picked state must be in place before the signal, since paste is checked right after
        // it with no further refresh.
        c.pick();
        Select(QLatin1String(c.key));
        c.grid->At(c.row, QLatin1String(c.name));
        emit c.grid->HelpPaneInfoChange();
        EXPECT_EQ(w->mnuApplyPopupValue->isEnabled(), c.paste) << c.what;
    }
}
