// The main window's menus of the property grids and the commands the grids
// run on it directly.
#include "CommandsFixture.h"

#include "grids/GridHost.h"

namespace {
// Names come in menu order, so a test can compare the whole list at once; a visible action without
// an object name still counts, as an empty string.
QStringList visibleEntries(const QMenu* menu) {
    QStringList names;
    for (QAction* a : menu->actions())
        if (a->isVisible()) names << a->objectName();
    return names;
}
} // namespace

TEST_F(CommandsTest, TheGridMenusShowWhatTheGridAsks) {
    Start();
    QList<QStringList> shown;
    // The names are taken inside the handler, while the menu is up, because entries hidden for one
    // popup are visible again afterwards.
    frmMain::SetPopupMenuHandler([&](QMenu* menu) { shown << visibleEntries(menu); });
    GridHost::Current().ShowRowPopup(false);
    GridHost::Current().ShowRowPopup(true);
    GridHost::Current().ShowStylePopup(QStringLiteral("Change to \"Main Items Style\""), false);
    GridHost::Current().ShowTextPopup(false, true);
    // The handler holds a reference to the local list, so it is cleared before the test can leave
    // this scope.
    frmMain::SetPopupMenuHandler({});
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], (QStringList{QStringLiteral("mnuApplyPopupPick"), QStringLiteral("mnuApplyPopupValue")}));
    EXPECT_EQ(shown[1].size(), 5);
    // The hidden entries come back once the menu is done.
    EXPECT_TRUE(w->mnuApplyPopupApplyCustom->isVisible());
    EXPECT_EQ(w->mnuApplyPopupApplyCustom->text(), QStringLiteral("Pass Customization to Assigned Style "));
    EXPECT_EQ(shown[2], (QStringList{QStringLiteral("mnuChangeStyle"), QStringLiteral("mnuCopyStyle"),
                                     QStringLiteral("mnuPasteStyle")}));
    EXPECT_EQ(w->mnuChangeStyle->text(), QStringLiteral("Change to \"Main Items Style\""));
    EXPECT_FALSE(w->mnuPasteStyle->isEnabled());
    // Unlike visibility, the enabled flags can still be read after the popup: asked with false and
    // true, it leaves Copy and Cut off and Paste on.
    EXPECT_FALSE(w->mnuTextCopy->isEnabled() || w->mnuTextCut->isEnabled());
    EXPECT_TRUE(w->mnuTextPaste->isEnabled());
}

TEST_F(CommandsTest, ChangeStyleSwitchesAnItemBetweenThePermanentStylesWithOneStep) {
    Start();
    Select(QStringLiteral("I1"));
    // This one record is read after both commands, so the style has to change in the record
    // itself, not in a replacement.
    const RecordPtr item = Constants::ElementColl.Item(QStringLiteral("I1"));
    const QString before = item->GetMember(QStringLiteral("SelectedStyle")).toString();
    ASSERT_EQ(before, QStringLiteral("Main Items Style"));
    // The command goes to the style its caption names, which the grid's style button writes.
    frmMain::SetPopupMenuHandler([](QMenu*) {});
    w->prctlItem->butStyle_MouseDown();
    w->mnuChangeStyle_Click();
    EXPECT_EQ(item->GetMember(QStringLiteral("SelectedStyle")).toString(), QStringLiteral("Sub Items Style"));
    EXPECT_EQ(w->prctlItem->StyleName(), QStringLiteral("Sub Items Style"));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Assign Style"));
    // The caption has to be written again: the item now has Sub Items Style, so the button must
    // name Main Items Style before the second command can switch back.
    w->prctlItem->butStyle_MouseDown();
    frmMain::SetPopupMenuHandler({});
    w->mnuChangeStyle_Click();
    EXPECT_EQ(item->GetMember(QStringLiteral("SelectedStyle")).toString(), QStringLiteral("Main Items Style"));
}
