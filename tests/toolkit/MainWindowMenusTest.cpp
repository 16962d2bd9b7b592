// The main window with its icon menus, tried as a user would.
#include "../mainwin/MainWindowFixture.h"
#include "dialogs/PropertyDialogs.h"
#include "editor/EditCommands.h"
#include "toolkit/menus/orvMenu.h"

#include <QDialog>

// The two halves differ in one thing, whether MenuIcons is still attached. With it, minimising
// destroys frmBorder; after Detach the same steps leave the dialog alive. The limit of 500 by 500
// is checked by asking for 300 by 200 and letting the events run.
TEST_F(MainWindowTest, TheWindowStaysAtLeast500By500AndMinimisingClosesPropertyDialogs) {
    ASSERT_TRUE(w->MenuIcons);
    EXPECT_EQ(w->MenuIcons->MenuBackgroundColor(), 0xF1F1F1);
    Show();
    w->resize(300, 200);
    QApplication::processEvents();
    EXPECT_GE(w->width(), 500);
    EXPECT_GE(w->height(), 500);

    QPointer<QWidget> border = PropertyDialogs::Instance<QDialog>(QStringLiteral("frmBorder"));
    border->show();
    w->setWindowState(Qt::WindowMinimized);
    // A deferred delete waits for its own event, which processEvents does not deliver here, so it
    // is sent by hand. Otherwise the pointer would still be set though the dialog was already
    // given up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(border.isNull());
    w->setWindowState(Qt::WindowNoState);

    // Without the icon menus the window's own handling is all there is.
    w->MenuIcons->Detach();
    border = PropertyDialogs::Instance<QDialog>(QStringLiteral("frmBorder"));
    border->show();
    w->setWindowState(Qt::WindowMinimized);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(border.isNull());
    w->setWindowState(Qt::WindowNoState);
    // This dialog outlived the minimising, so it has to be unloaded here or it would stay open
    // after the test.
    PropertyDialogs::UnloadAll();
}

TEST_F(MainWindowTest, ACommandsIconFollowsItsCaption) {
    const QString before = w->mnuEditPaste->text();
    w->MenuIcons->SetIconIndex(before, 3);
    ChangeCaption(w->mnuEditPaste, QStringLiteral("&Paste Twice"));
    EXPECT_EQ(w->mnuEditPaste->text(), "&Paste Twice");
    EXPECT_EQ(w->MenuIcons->IconIndex("&Paste Twice"), 3);
    // The entry moves with the caption and is not copied: the old text finds nothing, which
    // IconIndex reports as -1. Icon 0 is a real icon.
    EXPECT_EQ(w->MenuIcons->IconIndex(before), -1);
}

TEST_F(MainWindowTest, CommandsKeepTheirToolbarIconsThroughCaptionChanges) {
    orvMenu* icons = w->MenuIcons;
    ASSERT_TRUE(icons);
    ASSERT_GE(w->imlToolbarIcons.size(), 39);  // 20 pictures and the greyed 1 to 19
    // Looks up by the text the command has at that moment, so the same call follows it through
    // each change.
    auto iconOf = [&](QAction* a) { return icons->IconIndex(a->text()); };
    auto command = [&](const char* name) {
        QAction* a = w->findChild<QAction*>(QLatin1String(name));
        EXPECT_TRUE(a) << name;
        return a;
    };
    // Registered under the captions the commands carry at load.
    EXPECT_EQ(iconOf(w->mnuFileNew), 1);
    EXPECT_EQ(iconOf(w->mnuHelpContents), 17);
    EXPECT_EQ(iconOf(w->mnuAddImage), 0);
    EXPECT_EQ(icons->IconIndex("Pick <Header Text> Value"), 5);

    ChangeCaption(w->mnuEditCut, QStringLiteral("Cu&t Group"));
    EXPECT_EQ(iconOf(w->mnuEditCut), 4);
    // Changing back moves the entry back as well, so icon 4 survives the round trip.
    ChangeCaption(w->mnuEditCut, QStringLiteral("Cu&t"));
    EXPECT_EQ(iconOf(w->mnuEditCut), 4);

    // One entry per caption: the command still called "Copy Group" loses it.
    QAction* subCopy = command("mnuSubActionsCopy");
    // Both commands start as "Copy Group" and so share one entry. Renaming the first carries icon
    // 5 away to "Copy This Group".
    QAction* pickStyle = command("mnuMenuPopupPickStyle");
    ChangeCaption(subCopy, QStringLiteral("Copy This Group"));
    EXPECT_EQ(iconOf(subCopy), 5);
    EXPECT_EQ(pickStyle->text(), QStringLiteral("Copy Group"));
    EXPECT_EQ(iconOf(pickStyle), -1);

    ChangeCaption(w->mnuEditPick, QStringLiteral("Pick Values Now"));
    EXPECT_EQ(iconOf(w->mnuEditPick), -1);

    EXPECT_EQ(iconOf(w->mnuEditApplyMultiple), 19);
    ChangeCaption(w->mnuEditApplyMultiple, QStringLiteral("Paste &Values to Group"));
    EXPECT_EQ(iconOf(w->mnuEditApplyMultiple), 19);

    // Where the menus draw no icons the captions stay as they are.
    w->IsLegacyWindows = true;
    // With the flag up ChangeCaption does nothing to the text, so the "Cu&t" from the earlier
    // change must still be there.
    ChangeCaption(w->mnuEditCut, QStringLiteral("Cu&t Group"));
    w->IsLegacyWindows = false;
    EXPECT_EQ(w->mnuEditCut->text(), QStringLiteral("Cu&t"));
}
