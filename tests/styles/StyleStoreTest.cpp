// The style store and its lists, selecting styles, and the main window's
// commands while a style is selected.
#include "StyleEditorFixture.h"
#include "Waits.h"
#include "editor/PickedValues.h"
#include "editor/RecordGridBinding.h"

#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"
#include "app/ProjectOpening.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include <QFile>
#include <QRegularExpression>

#include <QLabel>
#include <QMenu>

#include <QApplication>
#include <QListWidget>

using namespace StyleEditorFrame;

namespace {
// List 0 holds the permanent styles and list 1 the custom ones.
QStringList texts(int list) {
    QStringList out;
    for (const StyleListEntry& entry : LView(list)) out << entry.Text;
    return out;
}
QStringList positions() {
    QStringList out;
    for (const StyleListEntry& entry : LView(1)) out << entry.Position;
    return out;
}
} // namespace

// One custom style of each kind is added and an item style selected first, so that the reset has
// both lists' contents and a selection to undo.
TEST_F(StyleEditorTest, PermanentStylesReplaceEverythingAndLeaveTheMainGroupStyleSelected) {
    AddCustomItemStyle("Buttons");
    AddCustomGroupStyle("Boxes");
    ClickListItem("Main Items Style");
    AddPermanentStyles();

    EXPECT_EQ(MyStylesColl().Keys(),
              QStringList({"Main Group Style", "Sub Groups Style", "Main Items Style", "Sub Items Style"}));
    EXPECT_TRUE(LView(1).isEmpty());
    // The list order differs from the store's: the store keeps both group styles ahead of the item
    // styles, while the list alternates them.
    EXPECT_EQ(texts(0), QStringList({"Main Group Style", "Main Items Style", "Sub Groups Style", "Sub Items Style"}));
    EXPECT_EQ(Style<SubmenuObj>("Main Group Style")->AppearsHow(), "0,0");
    EXPECT_EQ(Style<SubmenuObj>("Sub Groups Style")->AppearsHow(), "2,0");
    EXPECT_EQ(SelectedType, 1);
    EXPECT_EQ(SelectedGroup, "Main Group Style");
    EXPECT_EQ(StyleEditorFrame::SelectedGroupStyleName, "Main Group Style");
    // The widget itself is checked as well as the list data behind it.
    EXPECT_EQ(e->LView0->count(), 4);

    // Custom styles follow the permanent ones in order of addition.
    AddCustomGroupStyle("B");
    AddCustomItemStyle("A");
    AddCustomGroupStyle("C");
    // Both kinds share one store, and these calls filter it by kind: adding B, A, C yields B, C
    // among the groups and A among the items.
    EXPECT_EQ(GetGroupColl(), QStringList({"Main Group Style", "Sub Groups Style", "B", "C"}));
    EXPECT_EQ(GetItemColl(), QStringList({"Main Items Style", "Sub Items Style", "A"}));
    // Equal pointers show that the filtered collection shares the stored record instead of copying
    // it, so a change through either reaches both.
    EXPECT_EQ(GetGroupCollObject().Item("C"), MyStylesColl().Item("C"));
    EXPECT_EQ(GetItemCollObject().Keys(), GetItemColl());
    // New records are bound to the style editor's grids.
    EXPECT_EQ(RecordGridBinding::GridOf(*Style<SubmenuObj>("B")), group);
    EXPECT_EQ(RecordGridBinding::GridOf(*Style<ItemObj>("A")), e->prctlItemStyle);
}

TEST_F(StyleEditorTest, NamesCompareExactlyButTheStoreRefusesCaseOnlyClashes) {
    EXPECT_TRUE(CheckExistingStyles("Sub Items Style"));
    EXPECT_FALSE(CheckExistingStyles("sub items style"));
    // Snapshot taken to prove that the refused add leaves nothing behind, neither in the store nor
    // in the custom list.
    const QStringList before = MyStylesColl().Keys();
    EXPECT_EQ(ErrorOf([] { AddCustomItemStyle("sub items style"); }), 457);
    EXPECT_EQ(MyStylesColl().Keys(), before);
    EXPECT_TRUE(LView(1).isEmpty());

    for (const char* name : {"A", "B", "C"}) AddCustomGroupStyle(name);
    // The second argument names a position as it stands before the move, and true means after it.
    // Position 00003 is C, so A, B, C becomes B, C, A, and the positions are numbered afresh.
    MoveTo("A", "00003", true);
    EXPECT_EQ(texts(1), QStringList({"B", "C", "A"}));
    EXPECT_EQ(positions(), QStringList({"00001", "00002", "00003"}));
    // With false the style lands in front of the target: 00001 is now B, so A returns to the top.
    MoveTo("A", "00001", false);
    EXPECT_EQ(texts(1), QStringList({"A", "B", "C"}));

    // Removing closes the gap; the elements naming the style keep the name.
    Group("M0")->SelectedStyle = "B";
    DeleteStyleDirect("B");
    EXPECT_EQ(texts(1), QStringList({"A", "C"}));
    EXPECT_EQ(positions(), QStringList({"00001", "00002"}));
    EXPECT_FALSE(MyStylesColl().Contains("B"));
    EXPECT_EQ(Group("M0")->SelectedStyle, "B");
    // Permanent styles cannot be deleted, and an unknown name cannot be renamed; both raise error
    // 5.
    EXPECT_EQ(ErrorOf([] { DeleteStyleDirect("Main Group Style"); }), 5);
    EXPECT_EQ(ErrorOf([] { ChangeLViewText("Nope", "X"); }), 5);

    // A store put back whole (a failed read does so) takes the lists along.
    RecordColl& store = MyStylesColl();
    // Holding the pointer keeps the record alive between Remove and Add.
    const RecordPtr c = store.Item("C");
    store.Remove("C");
    // Only the store is touched here, yet the custom list follows: C's entry goes and one named
    // after the new key D appears.
    store.Add(c, "D");
    EXPECT_EQ(texts(1), QStringList({"A", "D"}));
}

TEST_F(StyleEditorTest, StylesAreCopiedOntoTheSampleMenu) {
    RecordColl& sample = Constants::StylePreviewColl;
    AddCustomGroupStyle("Blue");
    // The selected name is deliberately different from the copied style, because the sample menu's
    // header shows the selected group style and not the one being copied.
    StyleEditorFrame::SelectedGroupStyleName = "Main Group Style";
    CopyMyStylesToStyleElement("Blue", "G");
    auto menu = std::dynamic_pointer_cast<MenuObj>(sample.Item("M0"));
    EXPECT_EQ(menu->HeaderText(), "Main Group Style");

    auto style = Style<ItemObj>("Main Items Style");
    // Two slots carry a conditional image and the third the value "n", so the checks below can
    // tell a rewritten condition from a value passed through.
    style->SetHasSubmenuImageNew(1, "arrow.gif, When Submenu Exists");
    style->SetHasSubmenuImageNew(2, "arrow.gif, When Submenu Exists");
    style->SetHasSubmenuImageNew(3, "n");
    Style<SubmenuObj>("Blue")->BGColor = "#123456";
    // Copying takes the values as they are at the call, so the changed colour needs a second copy
    // to reach the sample.
    CopyMyStylesToStyleElement("Blue", "G");
    EXPECT_EQ(menu->BGColor, "#123456");
    // One item style is applied to all three sample items, and each shows the style's name in its
    // three name parts.
    CopyMyStylesToStyleElement("Main Items Style", "I");
    for (const char* key : {"I1", "I2", "I3"}) {
        auto item = std::dynamic_pointer_cast<ItemObj>(sample.Item(key));
        EXPECT_EQ(item->ItemName1 + item->ItemName2 + item->ItemName3, QString("Main Items Style").repeated(3));
    }
    // The same source value ends up differently per item: I2 has its condition turned into
    // "Always", while I1 keeps "When Submenu Exists". The "n" in slot 3 is not altered.
    EXPECT_EQ(std::dynamic_pointer_cast<ItemObj>(sample.Item("I2"))->HasSubmenuImageNew(2), "arrow.gif, Always");
    EXPECT_EQ(std::dynamic_pointer_cast<ItemObj>(sample.Item("I2"))->HasSubmenuImageNew(3), "n");
    EXPECT_EQ(std::dynamic_pointer_cast<ItemObj>(sample.Item("I1"))->HasSubmenuImageNew(1),
              "arrow.gif, When Submenu Exists");
    // Copying an item style also resets the sample menu around the items: the "#123456" set by the
    // group copy above is back to "n", with no header, footer or border.
    EXPECT_EQ(menu->HeaderShow, 0);
    EXPECT_EQ(menu->FooterShow, 0);
    EXPECT_EQ(menu->BGColor, "n");
    EXPECT_EQ(menu->MenuBorder(), "none");
    EXPECT_EQ(menu->AppearsHow(), "0,0");
}

// A name that matches no style exactly clears SelectedType to 0 but leaves the selected item, the
// focus and the preview count alone.
TEST_F(StyleEditorTest, SelectingStylesByNameAndKind) {
    ClickListItem("Main Items Style");
    e->LView0->setFocus();
    QWidget* focus = QApplication::focusWidget();
    const int previewsBefore = previews;
    for (const char* name : {"Nope", "main group style"}) {
        ClickListItem(name);
        EXPECT_EQ(SelectedType, 0) << name;
        EXPECT_EQ(SelectedItem, "Main Items Style");
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
    EXPECT_EQ(previews, previewsBefore);

    // Without custom group styles the call falls back to the main one; once A and B exist, it
    // picks A, the first custom style.
    ClickNextAvailableListItem("G");
    EXPECT_EQ(SelectedType, 1);
    EXPECT_EQ(SelectedGroup, "Main Group Style");

    AddCustomGroupStyle("A");
    AddCustomGroupStyle("B");
    RefreshFlag = false;
    // Zeroed so that only previews caused by the next selection count. The check asks for at least
    // one, leaving the exact number open.
    previews = 0;
    ClickNextAvailableListItem("G");
    EXPECT_EQ(SelectedGroup, "A");
    EXPECT_EQ(StyleEditorFrame::SelectedGroupStyleName, "A");
    EXPECT_EQ(SelectedEntry(1), "A");
    EXPECT_GE(previews, 1);

    ClickListItem("Sub Items Style");
    // Refreshing returns both kinds to their main styles and makes the group kind current, even
    // though a sub item style was selected just before.
    RefreshValuesOfStyleColl();
    EXPECT_EQ(SelectedType, 1);
    EXPECT_EQ(SelectedGroup, "Main Group Style");
    EXPECT_EQ(SelectedItem, "Main Items Style");
    EXPECT_EQ(StyleEditorFrame::SelectedItemStyleName, "Main Items Style");
}

TEST_F(StyleEditorTest, CommandsFollowTheSelectedStylesKind) {
    // Disabled up front so that the later checks can show that selecting a style changes the
    // captions of these commands without enabling them.
    for (QAction* a : {w->mnuEditCut, w->mnuEditCopy, w->mnuEditPaste}) a->setEnabled(false);
    // The style list's two commands show only in its right-click menu (a hidden
    // action reads as disabled); shown, they report the states they were given.
    EXPECT_FALSE(w->mnuStylePickStyle->isVisible());
    EXPECT_FALSE(w->mnuStyleApplySpecial->isVisible());
    for (QAction* a : {w->mnuStylePickStyle, w->mnuStyleApplySpecial}) a->setVisible(true);
    struct Case {
        const char* style;
        QStringList captions;
        QString copyTip;
    };
    const Case cases[] = {
        {"Sub Items Style",
         {"Paste &Values to Item Style", "&Copy Item Style", "&Paste Item", "Cu&t Item", "Copy Item Style",
          "Paste Values to Item Style"},
         "Copy Item Style"},
        {"Sub Groups Style",
         {"Paste &Values to Group Style", "&Copy Group Style", "&Paste Group", "Cu&t Group", "Copy Group Style",
          "Paste Values to Group Style"},
         "Copy Group Style"},
    };
    for (const Case& c : cases) {
        ClickListItem(c.style);
        // The order here must match the captions in the cases above, since the two lists are
        // compared position by position.
        const QStringList captions = {w->mnuEditApplyMultiple->text(), w->mnuEditCopy->text(),
                                      w->mnuEditPaste->text(),         w->mnuEditCut->text(),
                                      w->mnuStylePickStyle->text(),    w->mnuStyleApplySpecial->text()};
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(w->ButtonBar[4]->toolTip(), c.copyTip);
    }
    for (QAction* a : {w->mnuEditCut, w->mnuEditCopy, w->mnuEditPaste}) EXPECT_FALSE(a->isEnabled());

    // Paste Values to an item style: whole item values, or a style row.
    ClickListItem("Sub Items Style");
    // An item has been copied, but a single value from a row that is not a style row is picked as
    // well. The picked value decides, so the command stays disabled.
    PickedValues::CopiedElementKind = 1;
    PickedValues::ItemCopied = true;
    PickedValues::ValuePicked = true;
    PickedValues::PickedRowIsStyle = false;
    // The flags are plain statics that notify nobody, so the menu state has to be recomputed by
    // hand after each change.
    e->EnableDisableMenuItems();
    EXPECT_FALSE(w->mnuStyleApplySpecial->isEnabled());
    EXPECT_FALSE(w->ButtonBar[6]->Enable());
    // Nothing else changes, so the copied item as a whole now counts and the command becomes
    // available.
    PickedValues::ValuePicked = false;
    e->EnableDisableMenuItems();
    EXPECT_TRUE(w->mnuStyleApplySpecial->isEnabled());
    EXPECT_TRUE(w->mnuEditApplyMultiple->isEnabled());
    EXPECT_TRUE(w->ButtonBar[6]->Enable());
    // ... never to a group style.
    ClickListItem("Sub Groups Style");
    // No explicit recompute is needed here, because selecting the style already updates the
    // commands.
    EXPECT_FALSE(w->mnuStyleApplySpecial->isEnabled());
    for (QAction* a : {w->mnuEditCut, w->mnuEditCopy, w->mnuEditPaste}) EXPECT_FALSE(a->isEnabled());
}

TEST_F(StyleEditorTest, AClickBringsItsGridForwardAndTheRightButtonShowsTheStyleMenu) {
    w->show();
    // Real mouse and key events need an exposed window, so the test stops here if it does not
    // appear.
    ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
    w->TabStrip1->setSelectedTab(2);
    // Clicks go to the viewport, since item rectangles are in its coordinates and it receives a
    // list's mouse events. A failed assertion inside leaves only this lambda, not the test.
    auto click = [this](const QString& name, Qt::MouseButton button = Qt::LeftButton) {
        QListWidgetItem* item = e->LView0->findItems(name, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(e->LView0->viewport(), button, {}, e->LView0->visualItemRect(item).center());
    };
    click("Sub Groups Style");
    EXPECT_EQ(SelectedGroup, "Sub Groups Style");
    EXPECT_EQ(e->FrontGrid(), group);
    // Qt stacks later children above earlier ones, so the higher index means that the title strip
    // lies over the grid.
    EXPECT_GT(e->children().indexOf(e->picTitleLostGroup), e->children().indexOf(group));
    EXPECT_TRUE(e->BandShown());
    click("Main Items Style");
    EXPECT_EQ(e->FrontGrid(), e->prctlItemStyle);
    EXPECT_EQ(e->lblItem->text(), "Main Items Style");
    // Selecting an item style leaves the group label as it was, because each kind keeps its own
    // selection.
    EXPECT_EQ(e->lblGroup->text(), "Sub Groups Style");

    QMenu* shown = nullptr;
    bool commandsShown = false;
    // Visibility is sampled while the menu is being shown, as both commands are hidden again by
    // the time the click returns.
    frmMain::SetPopupMenuHandler([&](QMenu* menu) {
        shown = menu;
        commandsShown = w->mnuStylePickStyle->isVisible() && w->mnuStyleApplySpecial->isVisible();
    });
    click("Main Items Style", Qt::RightButton);
    // The handler refers to local variables, so it is removed as soon as the click is done.
    frmMain::SetPopupMenuHandler({});
    EXPECT_EQ(shown, w->mnuStyle);
    EXPECT_TRUE(commandsShown);
    EXPECT_FALSE(w->mnuStylePickStyle->isVisible());
    EXPECT_FALSE(w->mnuStyleApplySpecial->isVisible());

    // The arrow keys select as a click does.
    e->LView0->setFocus();
    // Main Items Style is the second row, so one step up reaches Main Group Style and brings the
    // group grid forward again.
    QTest::keyClick(e->LView0, Qt::Key_Up);
    EXPECT_EQ(SelectedType, 1);
    EXPECT_EQ(SelectedGroup, "Main Group Style");
    EXPECT_EQ(e->FrontGrid(), group);

    // F2 renames only in the custom list.
    const int undoBefore = UndoFeature::UndoCount();
    e->LView0->setFocus();
    QTest::keyClick(e->LView0, Qt::Key_F2);
    EXPECT_EQ(SelectedItem, "Main Items Style");
    EXPECT_EQ(UndoFeature::UndoCount(), undoBefore);
}

// A project file holding two styles whose names differ only in letter case
// cannot be stored: the open is refused and the open project stays whole.
TEST_F(StyleEditorTest, AProjectWithACaseOnlyStyleClashIsRefusedWhole) {
    AddCustomGroupStyle("Blue");
    const QString path = user.Folder() + "/clash.orv";
    ProjectFile::WriteProjectFile(CurrentProject(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The class [^>]* keeps the match inside a single tag, so exactly Blue's own element is
    // captured.
    const QRegularExpression blue(R"(<el tp="G" nm="Blue"[^>]*/>)");
    const QString element = blue.match(text).captured(0);
    // An empty match would make the replace below insert text throughout the file, so the test
    // stops here instead.
    ASSERT_FALSE(element.isEmpty());
    // The element is kept and followed by a copy named "blue", which gives the file two names that
    // differ only in case.
    text.replace(element, element + QString(element).replace(R"(nm="Blue")", R"(nm="blue")"));
    // Opening with WriteOnly alone truncates the file, so no old text is left behind the new.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();

    // Added after the file was written, so this style exists only in the open project and would be
    // lost if the refused file had replaced anything.
    AddCustomGroupStyle("Kept");
    EXPECT_FALSE(ProjectFile::OpenFile(user.Folder(), "clash.orv"));
    EXPECT_EQ(GetGroupColl(), QStringList({"Main Group Style", "Sub Groups Style", "Blue", "Kept"}));
    // Four permanent styles plus Blue and Kept make six; a half-read file would change the count.
    EXPECT_EQ(MyStylesColl().Count(), 6);
    // Guards the call to last(), which must not be made on an empty list.
    ASSERT_FALSE(boxes.Requests().isEmpty());
    EXPECT_EQ(boxes.Requests().last().Title, "Cannot Open File");
}
