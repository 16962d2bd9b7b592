// The main window with its icon menus, tried as a user would.
#include "../mainwin/MainWindowFixture.h"
#include "dialogs/PropertyDialogs.h"
#include "editor/EditCommands.h"
#include "toolkit/menus/orvMenu.h"

#include <QDialog>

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
    PropertyDialogs::UnloadAll();
}

TEST_F(MainWindowTest, ACommandsIconFollowsItsCaption) {
    const QString before = w->mnuEditPaste->text();
    w->MenuIcons->SetIconIndex(before, 3);
    ChangeCaption(w->mnuEditPaste, QStringLiteral("&Paste Twice"));
    EXPECT_EQ(w->mnuEditPaste->text(), "&Paste Twice");
    EXPECT_EQ(w->MenuIcons->IconIndex("&Paste Twice"), 3);
    EXPECT_EQ(w->MenuIcons->IconIndex(before), -1);
}
