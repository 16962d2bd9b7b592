// The editing commands' captions and states for the selected kind, the
// structure clipboard and the picked values, on real actions and buttons.
#include "EditorTestSupport.h"
#include "editor/PickedValues.h"

#include "toolkit/frmResource.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// What the Paste commands show on one node.
struct PasteState {
    // Names the node to select and is printed with every failure, so a broken row can be told from
    // the others.
    const char* key;
    bool enabled;
    // Text of the Edit menu command, with the & that marks its access key; the tip below belongs
    // to the button and has none.
    const char* caption;
    const char* tip;
};

} // namespace

// The rows lean on the sample menu's keys: I1 is a plain item, I2 an item whose submenu S3 holds
// I4 and I5, M0 the main menu. The next free key number is 6, so a test that adds nodes knows
// their keys in advance.
class EditCommandsTest : public EditorTest {
protected:
    // The base goes first: it empties the shared tree and sets the key counter back to 0, and
    // BuildSample relies on both to get the keys M0 to I5.
    void SetUp() override {
        EditorTest::SetUp();
        BuildSample();
    }

    void ExpectPaste(const PasteState& s) {
        // The states are read after a fresh selection, so a copy made just before shows up in them
        // whichever node was current.
        TreeEditor::SelectNode(s.key);
        EXPECT_EQ(commands.mnuEditPaste->isEnabled(), s.enabled) << s.key;
        EXPECT_EQ(commands.mnuItemPopupPaste->isEnabled(), s.enabled) << s.key;
        EXPECT_EQ(Button(5).Enable(), s.enabled) << s.key;
        EXPECT_EQ(commands.mnuEditPaste->text(), QLatin1String(s.caption)) << s.key;
        EXPECT_EQ(Button(5).ToolTip(), QLatin1String(s.tip)) << s.key;
    }

    // The button's icon shows the command's pictures, normal and greyed.
    static bool SamePictures(const orvButton& b, const frmResource::PictureArray& p) {
        // Asking the icon for the picture's own size avoids scaling, and the comparison goes
        // through QImage because QPixmap has no equality of its own.
        const auto shows = [&](const QPixmap& picture, QIcon::Mode mode) {
            return b.icon().pixmap(picture.size(), mode).toImage() == picture.toImage();
        };
        // Qt makes up a grey picture when an icon has no disabled one, so the second check tells
        // whether the command's own greyed picture was set.
        return shows(p[0], QIcon::Normal) && shows(p[1], QIcon::Disabled);
    }
};

// The clipboard goes from empty to an item to a group within one test, so the last step also shows
// an old caption being replaced: I1 reads Paste Item before it and Paste Submenu to Item after it.
TEST_F(EditCommandsTest, PasteFollowsTheStructureClipboard) {
    // Nothing copied: Paste is disabled everywhere.
    for (const PasteState& s : {PasteState{"I1", false, "&Paste Item", "Paste Item"},
                                PasteState{"I2", false, "&Paste Item", "Paste Item"},
                                PasteState{"S3", false, "&Paste Group", "Paste Group"},
                                PasteState{"M0", false, "&Paste Group", "Paste Group"}})
        ExpectPaste(s);

    // Items copied: enabled on every item, with or without a submenu.
    TreeEditor::CopyNodeBranch(Node("I4"));
    for (const PasteState& s : {PasteState{"I1", true, "&Paste Item", "Paste Item"},
                                PasteState{"I2", true, "&Paste Item", "Paste Item"},
                                PasteState{"S3", false, "&Paste Group", "Paste Group"}})
        ExpectPaste(s);
    // The last row selected S3, which changed the Edit menu's caption to Paste Group; the item
    // popup keeps the caption it got from I2.
    EXPECT_EQ(commands.mnuItemPopupPaste->text(), "&Paste Item");

    // A group copied: only on an item without a submenu.
    TreeEditor::CopyNodeBranch(Node("S3"));
    // I2 already owns S3, so it gets the submenu caption but stays disabled, while I1 has no
    // children and can take the group.
    for (const PasteState& s : {PasteState{"I2", false, "&Paste Submenu to Item", "Paste Submenu to Item"},
                                PasteState{"I1", true, "&Paste Submenu to Item", "Paste Submenu to Item"},
                                PasteState{"S3", false, "&Paste Group", "Paste Group"}})
        ExpectPaste(s);
    EXPECT_EQ(commands.mnuItemPopupPaste->text(), "&Paste Submenu to Item");
    // S3 is still selected and Paste is disabled, yet the button must carry the group command's
    // pictures in both modes.
    EXPECT_TRUE(SamePictures(Button(5), frmResource::pasteGroup()));
}

TEST_F(EditCommandsTest, EachKindSetsItsOwnCommands) {
    struct Case {
        const char* key;
        // The item's Delete has separate flags for enabled and shown, since it can be visible but
        // disabled. The group's Delete uses deleteGroup for both, and bar is the visibility of
        // mnuItemBar1.
        bool cut, deleteItem, deleteItemShown, deleteGroup, addItem, addSubmenu, bar;
        const char* cutCaption;
        const char* copyCaption;
        // One button serves both deletions, so it is enabled in the rows where either deleteItem
        // or deleteGroup is true.
        bool deleteButton;
        const char* deleteTip;
    };
    // I1 and I2 differ in addSubmenu alone, because I2 already has S3. M0 can be neither cut nor
    // deleted, and its tip names both kinds.
    const Case cases[] = {
        {"I1", true, true, true, false, true, true, true, "Cu&t Item", "&Copy Item", true, "Delete Item"},
        {"I2", true, true, true, false, true, false, true, "Cu&t Item", "&Copy Item", true, "Delete Item"},
        {"S3", true, false, false, true, false, false, true, "Cu&t Group", "&Copy Group", true, "Delete Group"},
        {"M0", false, false, false, false, false, false, false, "Cu&t Group", "&Copy Group", false,
         "Delete Item/Submenu"},
    };
    // The rows share one set of commands, so each selection must also undo what the row before
    // left: S3 hides the item's Delete that I2 showed.
    for (const Case& c : cases) {
        TreeEditor::SelectNode(c.key);
        EXPECT_EQ(commands.mnuEditCut->isEnabled(), c.cut) << c.key;
        EXPECT_EQ(Button(3).Enable(), c.cut) << c.key;
        EXPECT_EQ(commands.mnuEditCut->text(), QLatin1String(c.cutCaption)) << c.key;
        EXPECT_EQ(commands.mnuEditCopy->text(), QLatin1String(c.copyCaption)) << c.key;
        EXPECT_EQ(commands.mnuItemDeleteItem->isEnabled(), c.deleteItem) << c.key;
        EXPECT_EQ(commands.mnuItemDeleteItem->isVisible(), c.deleteItemShown) << c.key;
        EXPECT_EQ(commands.mnuSubmenuDeleteSubmenu->isEnabled(), c.deleteGroup) << c.key;
        EXPECT_EQ(commands.mnuSubmenuDeleteSubmenu->isVisible(), c.deleteGroup) << c.key;
        EXPECT_EQ(Button(9).Enable(), c.deleteButton) << c.key;
        EXPECT_EQ(Button(9).ToolTip(), QLatin1String(c.deleteTip)) << c.key;
        // The object name joins the message because the key alone would not tell which of the two
        // actions failed.
        for (QAction* a : {commands.mnuItemAddItem, commands.mnuAddSeparator})
            EXPECT_EQ(a->isEnabled(), c.addItem) << c.key << a->objectName().toStdString();
        EXPECT_EQ(Button(7).Enable(), c.addItem) << c.key;
        EXPECT_EQ(commands.mnuSubmenuAddSubmenu->isEnabled(), c.addSubmenu) << c.key;
        EXPECT_EQ(Button(8).Enable(), c.addSubmenu) << c.key;
        EXPECT_EQ(commands.mnuItemBar1->isVisible(), c.bar) << c.key;
        // The first letter of a key gives the node's kind. Items are left out here because their
        // moves depend on their place: I1 comes first in M0 and I2 last.
        if (c.key[0] != 'I') {
            EXPECT_FALSE(commands.mnuItemMoveItemUp->isEnabled()) << c.key;
            EXPECT_FALSE(commands.mnuItemMoveItemDown->isEnabled()) << c.key;
            EXPECT_FALSE(Button(10).Enable()) << c.key;
            EXPECT_FALSE(Button(11).Enable()) << c.key;
        }
    }
    // The main menu leaves Copy as it was; its refusal is the copy worker's.
    EXPECT_TRUE(commands.mnuEditCopy->isEnabled());
    // M0 was selected last, so Delete and Cut carry the group pictures although both are disabled
    // there.
    EXPECT_TRUE(SamePictures(Button(9), frmResource::delGroup()));
    EXPECT_TRUE(SamePictures(Button(3), frmResource::cutGroup()));
    TreeEditor::SelectNode("I1");
    EXPECT_TRUE(SamePictures(Button(9), frmResource::delItem()));
    EXPECT_TRUE(SamePictures(Button(4), frmResource::copyItem()));
}

TEST_F(EditCommandsTest, MovesFollowThePlaceAmongSiblings) {
    TreeEditor::SelectNode("I1");
    // One call takes two key numbers, because AddFirstItemToSubmenu is on and the new group gets
    // an item at once.
    TreeEditor::AddSubmenuNode("I1");  // S6 with its only item I7
    struct Case {
        const char* key;
        bool up, down;
    };
    // I4 leads I5 in S3, so it can go down and I5 up. I7 has no sibling and can go neither way; I2
    // follows I1 in M0 and can go up.
    for (const Case& c : {Case{"I4", false, true}, Case{"I5", true, false}, Case{"I7", false, false},
                          Case{"I2", true, false}}) {
        TreeEditor::SelectNode(c.key);
        EXPECT_EQ(commands.mnuItemMoveItemUp->isEnabled(), c.up) << c.key;
        EXPECT_EQ(commands.mnuItemPopupMoveItemUp->isEnabled(), c.up) << c.key;
        EXPECT_EQ(Button(10).Enable(), c.up) << c.key;
        EXPECT_EQ(commands.mnuItemMoveItemDown->isEnabled(), c.down) << c.key;
        EXPECT_EQ(commands.mnuItemPopupMoveItemDown->isEnabled(), c.down) << c.key;
        EXPECT_EQ(Button(11).Enable(), c.down) << c.key;
    }
}

TEST_F(EditCommandsTest, PasteValuesFollowsTheKindPickedLast) {
    struct Case {
        quint8 kind;
        const char* key;
        bool enabled;
        const char* caption;
        // A pointer to member lets a static table name the popup action of the row's kind; it is
        // applied to the fixture's commands in the loop.
        QAction* EditCommands::*popup;
    };
    // Values picked from an item fit items; those picked from a group fit a group and the main
    // menu. The caption follows the selected node instead, so S3 reads Group for both kinds.
    const Case cases[] = {
        {1, "I4", true, "Paste &Values to Item", &EditCommands::mnuItemPopupApplyMultiple},
        {1, "S3", false, "Paste &Values to Group", &EditCommands::mnuSubmenuPopupApplyMultiple},
        {1, "M0", false, "Paste &Values to Group", &EditCommands::mnuMenuPopupApplyMultiple},
        {2, "S3", true, "Paste &Values to Group", &EditCommands::mnuSubmenuPopupApplyMultiple},
        {2, "M0", true, "Paste &Values to Group", &EditCommands::mnuMenuPopupApplyMultiple},
        {2, "I4", false, "Paste &Values to Item", &EditCommands::mnuItemPopupApplyMultiple},
    };
    for (const Case& c : cases) {
        // The picked state is planted directly and has to be in place before SelectNode, after
        // which the commands are read.
        PickedValues::CopiedElementKind = c.kind;
        PickedValues::ItemCopied = c.kind == 1;
        PickedValues::GroupCopied = c.kind == 2;
        TreeEditor::SelectNode(c.key);
        // The kind is a quint8, which a stream would print as a character, hence the cast to int.
        EXPECT_EQ(commands.mnuEditApplyMultiple->isEnabled(), c.enabled) << c.key << int(c.kind);
        EXPECT_EQ(Button(6).Enable(), c.enabled) << c.key << int(c.kind);
        // The parentheses are needed: -> binds tighter than .* and would otherwise be applied to
        // the member pointer.
        EXPECT_EQ((commands.*c.popup)->isEnabled(), c.enabled) << c.key << int(c.kind);
        EXPECT_EQ(commands.mnuEditApplyMultiple->text(), QLatin1String(c.caption)) << c.key;
    }
    // The kind alone is not enough: the values must be held.
    PickedValues::CopiedElementKind = 1;
    // The first row had this kind and node and was enabled. GroupCopied is still true from the
    // last row, so a held group must not stand in for the missing item.
    PickedValues::ItemCopied = false;
    TreeEditor::SelectNode("I4");
    EXPECT_FALSE(commands.mnuEditApplyMultiple->isEnabled());
}

TEST_F(EditCommandsTest, TheMainMenusOnlyItemCannotBeDeleted) {
    // Deleting I2 takes S3 and its items along, which leaves I1 alone below M0.
    TreeEditor::DeleteNodeBranch(Node("I2"));
    TreeEditor::SelectNode("I1");
    EXPECT_FALSE(commands.mnuItemDeleteItem->isEnabled());
    EXPECT_TRUE(commands.mnuItemDeleteItem->isVisible());
    EXPECT_FALSE(commands.mnuItemPopupDeleteItem->isEnabled());
    EXPECT_FALSE(Button(9).Enable());
    EXPECT_EQ(Button(9).ToolTip(), "Delete Item");
    // A group's only item can go: the empty group goes with it.
    TreeEditor::SelectNode("I1");
    TreeEditor::AddSubmenuNode("I1");
    // No selection follows the call, so these checks also show that the new item I7 became
    // current: on I1 or on the new group the item's Delete would be disabled.
    EXPECT_TRUE(commands.mnuItemDeleteItem->isEnabled());
    EXPECT_TRUE(commands.mnuItemPopupDeleteItem->isEnabled());
    EXPECT_TRUE(Button(9).Enable());
}

TEST_F(EditCommandsTest, AnotherKindSetsOnlyPasteAndUndo) {
    int undoUpdates = 0;
    // The handler refers to a local counter, so it must not be called once the test body has
    // ended; reset() clears it.
    TreeEditor::UpdateUndoRedoMenusHandler = [&] { ++undoUpdates; };
    TreeEditor::CopyNodeBranch(Node("I4"));
    TreeEditor::SelectNode("S3");
    // The copy and the selection together give one update, so the count of 2 below comes from the
    // direct call.
    EXPECT_EQ(undoUpdates, 1);
    TreeEditor::UpdateEditCommands("style");
    EXPECT_EQ(undoUpdates, 2);
    // An item is on the clipboard. With S3 selected the caption would read Paste Group, so Paste
    // Item shows that the style kind took its own path.
    EXPECT_FALSE(commands.mnuEditPaste->isEnabled());
    EXPECT_EQ(commands.mnuEditPaste->text(), "&Paste Item");  // from the clipboard
    EXPECT_EQ(commands.mnuEditCut->text(), "Cu&t Group");      // left as the group set it
    EXPECT_TRUE(commands.mnuSubmenuDeleteSubmenu->isVisible());
}

TEST_F(EditCommandsTest, HostedCommandsAndButtonsActOnTheirStates) {
    // A menu does not take ownership of actions added to it, so this local one can go while the
    // commands keep theirs.
    QMenu itemMenu;
    for (QAction* a : {commands.mnuItemAddItem, commands.mnuSubmenuAddSubmenu, commands.mnuItemBar1,
                       commands.mnuItemDeleteItem, commands.mnuSubmenuDeleteSubmenu})
        itemMenu.addAction(a);
    QWidget toolbar;
    // The toolbar becomes the button's parent and would delete it on leaving the test, though the
    // fixture's unique_ptr owns it. The last line therefore takes it back.
    Button(8).setParent(&toolbar);
    Button(8).setGeometry(0, 0, 32, 32);
    toolbar.show();
    QSignalSpy clicks(&Button(8), &orvButton::Click);
    QSignalSpy triggered(commands.mnuItemAddItem, &QAction::triggered);

    TreeEditor::SelectNode("I2");  // has a submenu: no second one
    QTest::mouseClick(&Button(8), Qt::LeftButton);
    commands.mnuItemAddItem->trigger();
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(triggered.count(), 1);

    TreeEditor::SelectNode("M0");
    commands.mnuItemAddItem->trigger();
    EXPECT_EQ(triggered.count(), 1);  // disabled on the main menu

    TreeEditor::SelectNode("I1");
    QTest::mouseClick(&Button(8), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // The signal carries the index the button was constructed with.
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 8);
    // Must come before the toolbar is destroyed, or the button would be deleted twice. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached.
    Button(8).setParent(nullptr);
}
