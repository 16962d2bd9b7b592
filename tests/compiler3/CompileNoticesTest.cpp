// The notice before a compile, the update reminder and its follow-up.
#include "Compiler3Fixture.h"
#include "toolkit/HelpTopics.h"
#include "base/Settings.h"
#include "compiler/frmCheckForUpdates.h"
#include "compiler/frmCheckForUpdates2.h"
#include "compiler/frmCompileMenuWarning.h"
#include "compiler/frmCorrupted.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using CompileNotices = Compiler3Test;

namespace {
// Collects the text of the labels at any depth below the widget, since findChildren searches
// recursively. A check with contains on the result needs a label's whole text, not a part of it.
QStringList texts(const QWidget& w) {
    QStringList all;
    for (const QLabel* l : w.findChildren<QLabel*>()) all << l->text();
    return all;
}
} // namespace

TEST_F(CompileNotices, SwitchingTheNoticeOffIsStoredAtEveryClick) {
    frmCompileMenuWarning notice(main.get());
    notice.show();
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Using Orvanta with your favorite Web Authoring tool"));
    EXPECT_FALSE(notice.Check1->isChecked());
    EXPECT_EQ(notice.Check1->text(), QStringLiteral("Do not show this dialog in the future"));
    // The made-up default tells a setting that was never stored from one stored as an empty
    // string.
    EXPECT_EQ(Settings::Get(QStringLiteral("DontShowCompileWarningDialog2"), QStringLiteral("<none>")),
              QStringLiteral("<none>"));
    notice.Check1->click();
    EXPECT_EQ(Settings::Get(QStringLiteral("DontShowCompileWarningDialog2")), QStringLiteral("1"));
    // Clearing the box stores "0" and does not remove the setting. Both values are read before
    // Continue is clicked, so storing does not depend on how the notice is closed.
    notice.Check1->click();
    EXPECT_EQ(Settings::Get(QStringLiteral("DontShowCompileWarningDialog2")), QStringLiteral("0"));
    EXPECT_EQ(notice.cmdOK->text(), QStringLiteral("Continue"));
    notice.cmdOK->click();
    EXPECT_FALSE(notice.isVisible());
}

TEST_F(CompileNotices, NoticeHelpLinkReportsAMissingHelpPage) {
    Constants::HelpFile = scratch.path() + QStringLiteral("/orvhelp.chm");  // no help pages there
    frmCompileMenuWarning notice(main.get());
    notice.show();
    QTest::mouseClick(notice.Label8, Qt::LeftButton);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QString());
    EXPECT_EQ(boxes.Requests()[0].Buttons, QList<int>{vbOK});
    // Zero means that no help window was opened: the click ended in the message box.
    EXPECT_EQ(HelpCommands::HelpWindowHandle, 0);
}

TEST_F(CompileNotices, ReminderRequestsTheCheckOrShowsWhereItIsFoundLater) {
    {
        frmCheckForUpdates reminder;
        reminder.show();
        EXPECT_EQ(reminder.windowTitle(), QStringLiteral("Compile Menu"));
        EXPECT_TRUE(texts(reminder).contains(QStringLiteral("REMINDER: Check for Updates")));
        reminder.Command1->click();
        EXPECT_TRUE(frmCheckForUpdates::UpdateCheckRequested);
        EXPECT_FALSE(reminder.isVisible());
        EXPECT_TRUE(shown.isEmpty());
    }
    // The flag is static and outlives the reminder, so the first block's true would spoil the
    // checks for false below.
    frmCheckForUpdates::UpdateCheckRequested = false;
    {
        // Declared outside the handler because the follow-up form is read while it is being shown;
        // these copies can still be checked after it has gone.
        QString followUpButton;
        QStringList followUpTexts;
        onModal = [&](QDialog& form) {
            // The cast is unchecked and relies on this being the one form shown here, which the
            // comparison of shown confirms afterwards.
            auto& f = static_cast<frmCheckForUpdates2&>(form);
            followUpButton = f.Command2->text();
            followUpTexts = texts(f);
            f.Command2->click();
            return int(QDialog::Accepted);
        };
        frmCheckForUpdates reminder;
        reminder.show();
        // The handler runs within this click, so the copied texts are filled in by the time the
        // next line runs.
        reminder.Command2->click();
        EXPECT_FALSE(reminder.isVisible());
        EXPECT_EQ(shown, QStringList{QStringLiteral("frmCheckForUpdates2")});
        EXPECT_EQ(followUpButton, QStringLiteral("Continue with Compilation"));
        EXPECT_TRUE(followUpTexts.contains(QStringLiteral("not to check")));
        EXPECT_FALSE(frmCheckForUpdates::UpdateCheckRequested);
    }
    // Without this, the follow-up form recorded above would fail the last block's check that
    // nothing was shown.
    shown.clear();
    {
        frmCheckForUpdates reminder;
        reminder.show();
        // Closing the window is a third way out: it neither requests the check nor brings up the
        // follow-up, as Command2 does.
        reminder.close();
        EXPECT_FALSE(frmCheckForUpdates::UpdateCheckRequested);
        EXPECT_TRUE(shown.isEmpty());
    }
}

TEST_F(CompileNotices, DamagedInstallationNoticeOnlyCloses) {
    frmCorrupted notice;
    notice.show();
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Corrupted Orvanta Installation"));
    // The links show the maker's address and the support address; only web
    // and mail addresses are opened.
    EXPECT_TRUE(notice.Label5->text().contains(QStringLiteral(">") + Constants::MakerSupportAddress() + u'<'));
    // The signal is emitted directly, so the test needs no mouse position inside the label's text.
    // The addresses arrive in opened in the order of the two calls, web first and mail second.
    emit notice.Label3->linkActivated(Constants::MakerWebSite());
    emit notice.Label5->linkActivated(QStringLiteral("mailto:") + Constants::MakerSupportAddress());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
    notice.cmdOK->click();
    EXPECT_FALSE(notice.isVisible());
    // Closing the notice must leave the main window usable and still registered as MainForm.
    EXPECT_TRUE(main->isEnabled());
    EXPECT_NE(MainForm, nullptr);
}
