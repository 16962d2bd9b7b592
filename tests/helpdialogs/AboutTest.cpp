/*
 * Checks the version caption, the about box and the notice that a second program isn't installed.
 * The dialogs are built on the fixture's main window, and a click on a link ends up in the
 * fixture's list of opened addresses, so no browser starts. Closing is tested by visibility: a
 * dialog is shown without an event loop of its own, acted on, and then asked whether it is still
 * visible.
 */
#include "HelpDialogsFixture.h"

#include "toolkit/DialogLook.h"
#include "app/frmAbout.h"
#include "toolkit/orvButton.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

TEST(frmAbout, VersionText) {
    EXPECT_EQ(frmAbout::VersionText(4, 0, QStringLiteral("12")), QStringLiteral(" - Version 4.0 - Build #12"));
    EXPECT_EQ(frmAbout::VersionText(4, 2, QStringLiteral("632")), QStringLiteral(" - Version 4.2 - Build #632"));
}

TEST_F(HelpDialogsTest, TheAboutBoxShowsTheProgramAndItsVersion) {
    frmAbout about(main.get());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.lblTitle->text(), Constants::AppTitle());
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral(" - Version 4.2 - Build #632"));
    QTest::mouseClick(about.Label1, Qt::LeftButton);
    EXPECT_EQ(OpenedAddresses(), QStringList{QStringLiteral("https://www.peltrix.example/?source=app")});
}

TEST_F(HelpDialogsTest, EnterEscapeAndOkCloseTheAboutBox) {
    struct Case {
        const char* name;
        std::function<void(frmAbout&)> act;
    };
    // One action for each way to close the box. The loop builds a new box each time, since the
    // action before has hidden the last one.
    const Case cases[] = {
        {"Enter on a control", [](frmAbout& a) { QTest::keyClick(a.Label1, Qt::Key_Return); }},
        {"Escape", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
        {"OK", [](frmAbout& a) { a.cmdOK->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmAbout about(main.get());
        about.show();
        ASSERT_TRUE(about.isVisible());
        c.act(about);
        EXPECT_FALSE(about.isVisible());
    }
    // A letter key is the counter-check: the box closes on certain keys and not on just any key
    // press.
    frmAbout about(main.get());
    about.show();
    QTest::keyClick(&about, Qt::Key_A);
    EXPECT_TRUE(about.isVisible());
}

TEST_F(HelpDialogsTest, TheButtonImageNoticeLinksToTheDownloadPage) {
    frmTSL notice(main.get());
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Peltrix Tessorel not installed "));
    EXPECT_EQ(notice.Label1->text(),
              QStringLiteral("It appears that Peltrix Tessorel is not installed in your computer."));
    QTest::mouseClick(notice.Label5, Qt::LeftButton);
    EXPECT_EQ(OpenedAddresses(), QStringList{QStringLiteral("https://www.peltrix.example/tessorel")});
    notice.show();
    notice.cmdOK->click();
    EXPECT_FALSE(notice.isVisible());
}
