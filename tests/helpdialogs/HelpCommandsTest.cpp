/*
 * Checks that the help, web and update commands lead to the right page, called directly as well as
 * through the main window's menus and toolbar. Local pages and web pages both pass through the
 * shell-open handler, which is replaced with a list, so a command's effect is read from that list.
 * Failures show up as recorded message boxes, and modal dialogs as recorded form names. Further
 * tests read the help pages themselves and check their links. HelpWindowHandle and the update
 * request are static and outlive one command, so the tests set them before relying on them.
 */
#include "HelpDialogsFixture.h"
#include "toolkit/HelpTopics.h"
#include "compiler/frmCheckForUpdates.h"

#include "app/HelpCommands.h"
#include "base/HelpService.h"
#include "compiler/frmCompileCompleted.h"
#include "compiler/frmProperties.h"
#include "toolkit/orvButton.h"

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>

namespace {
// One Help menu command and the page file it must open. The table's order matters below, where
// message boxes are compared by their position.
struct HelpCase {
    const char* name;
    void (*command)();
    const char* page;
};
const HelpCase HelpCases[] = {
    {"Contents", HelpCommands::mnuHelpContents_Click, "index.html"},
    {"Search", HelpCommands::mnuHelpSearchForHelpOn_Click, "topics.html"},
    {"HowDoI", HelpCommands::mnuHelpHowDoI_Click, "2280.html"},
    {"Optimization", HelpCommands::mnuHelpPerformanceIssues_Click, "2300.html"},
};
} // namespace

TEST_F(HelpDialogsTest, HelpCommandsOpenTheirPagesOfTheHelpFolder) {
    for (const HelpCase& c : HelpCases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // Cleared for each command, so that a handle left by the one before can't satisfy the
        // check after the call.
        HelpCommands::HelpWindowHandle = 0;
        c.command();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(Constants::ProgramFolder() + QStringLiteral("/help/") + c.page));
        EXPECT_NE(HelpCommands::HelpWindowHandle, 0);
    }
    EXPECT_TRUE(boxes.Requests().isEmpty());
}

TEST_F(HelpDialogsTest, WithoutTheHelpFolderTopicsAndSearchReportTheErrorAndContentsStaysSilent) {
    // The folder of the test's own holds no help subfolder, so no help page can be found in it.
    UseOwnProgramFolder();
    // Any value other than 0 will do: the 0 expected afterwards then shows that the failed
    // contents command cleared the handle.
    HelpCommands::HelpWindowHandle = 7;
    HelpCommands::mnuHelpContents_Click();
    EXPECT_TRUE(boxes.Requests().isEmpty());
    EXPECT_EQ(HelpCommands::HelpWindowHandle, 0);
    for (const HelpCase& c : HelpCases) {
        if (c.command == HelpCommands::mnuHelpContents_Click) continue;
        c.command();
    }
    ASSERT_EQ(boxes.Requests().size(), 3);
    for (const auto& r : boxes.Requests()) {
        EXPECT_EQ(r.Style, 0);
        EXPECT_TRUE(r.Title.isEmpty());
        EXPECT_TRUE(r.Prompt.contains(QStringLiteral("help page"))) << r.Prompt.toStdString();
    }
    // The boxes follow the table without Contents: 0 is Search, 1 is HowDoI and 2 is Optimization,
    // hence page 2280 at position 1.
    EXPECT_TRUE(boxes.Requests()[1].Prompt.contains(QStringLiteral("2280.html")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpDialogsTest, WebCommandsOpenTheMakersPagesOverHttps) {
    HelpCommands::mnuHelpVisitPeltrixOnTheWeb_Click();
    HelpCommands::mnuHelpOnlineSupportCenter_Click();
    HelpCommands::mnuUpdates_Click();
    ASSERT_EQ(opened.size(), 3);
    for (const QUrl& u : opened) {
        EXPECT_EQ(u.scheme(), QStringLiteral("https"));
        EXPECT_EQ(u.host(), QStringLiteral("www.peltrix.example"));
    }
    EXPECT_EQ(opened[0].path(), QStringLiteral("/"));
    EXPECT_EQ(opened[0].query(), QStringLiteral("source=app"));
    EXPECT_EQ(opened[1].path(), QStringLiteral("/support/orvanta/orvsupportinfo.php"));
    EXPECT_EQ(opened[2].path(), QStringLiteral("/checkforupdate.php"));
    EXPECT_EQ(opened[2].query(), QStringLiteral("b=632&p=P"));
}

TEST_F(HelpDialogsTest, AnUpdateCheckRequestedOnceOpensThePageOnceAfterTwoCompiles) {
    // Building the compile summary takes up the request: it clears the flag and starts the timer,
    // and the page opens only when the timer fires.
    frmCheckForUpdates::UpdateCheckRequested = true;
    frmCompileCompleted::Instance();
    EXPECT_FALSE(frmCheckForUpdates::UpdateCheckRequested);
    EXPECT_TRUE(HelpCommands::Timer2()->isActive());
    EXPECT_EQ(HelpCommands::Timer2()->interval(), 300);
    frmCompileCompleted::Unload();
    EXPECT_TRUE(opened.isEmpty()) << "the page waits for the timer";
    // The second compile's summary finds no request.
    frmCompileCompleted::Instance();
    frmCompileCompleted::Unload();
    // The wait is over three times the 300 ms interval, so a timer that kept running would add
    // further addresses to the list.
    QTest::qWait(1000);
    ASSERT_EQ(OpenedAddresses(), QStringList{QStringLiteral("https://www.peltrix.example/checkforupdate.php?b=632&p=P")});
    EXPECT_FALSE(HelpCommands::Timer2()->isActive());
}

TEST_F(HelpDialogsTest, TogglingTheWelcomeCommandTwiceRestoresTheSetting) {
    QAction* command = main->mnuToolsShowTipOnStartup;
    command->setChecked(true);
    HelpCommands::mnuToolsShowTipOnStartup_Click(command);
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(Settings::Get(QStringLiteral("Show Tips at Startup")), QStringLiteral("0"));
    HelpCommands::mnuToolsShowTipOnStartup_Click(command);
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(Settings::Get(QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
}

TEST_F(HelpDialogsTest, TipAndAboutCommandsShowTheirDialogsModally) {
    HelpCommands::mnuHelpTipOfTheDay_Click(main.get());
    HelpCommands::mnuHelpAbout_Click(main.get());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmTip"), QStringLiteral("frmAbout")}));
}

TEST(HelpService, MakerPagesStayOnTheMakersHost) {
    QList<QUrl> opened;
    // This test has no fixture, so it installs the handler itself. The handler holds a reference
    // to the local list and is taken out again before the list goes away.
    APIsConstants::SetShellOpenHandler([&](const QUrl& u) { opened.append(u); });
    // A path that tries to name another host stays a path of ours.
    HelpService::OpenMakerPage(QStringLiteral("@evil.example/x"));
    HelpService::OpenMakerPage(QStringLiteral("//evil.example/x"));
    APIsConstants::SetShellOpenHandler({});
    for (const QUrl& u : opened) EXPECT_EQ(u.host(), QStringLiteral("www.peltrix.example")) << u.toString().toStdString();
}

TEST_F(HelpDialogsTest, TheMainWindowsCommandsRunTheHandlers) {
    main->mnuHelpHowDoI->trigger();
    main->mnuHelpPerformanceIssues->trigger();
    main->mnuHelpSearchForHelpOn->trigger();
    main->ButtonBar[15]->click();   // the toolbar's help button: the contents
    main->mnuUpdates->trigger();
    const QString help = Constants::ProgramFolder() + QStringLiteral("/help/");
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(help + QStringLiteral("2280.html")),
                                   QUrl::fromLocalFile(help + QStringLiteral("2300.html")),
                                   QUrl::fromLocalFile(help + QStringLiteral("topics.html")),
                                   QUrl::fromLocalFile(help + QStringLiteral("index.html")),
                                   QUrl(QStringLiteral("https://www.peltrix.example/checkforupdate.php?b=632&p=P"))}));
    main->mnuHelpTipOfTheDay->trigger();
    main->mnuHelpAbout->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmTip"), QStringLiteral("frmAbout")}));

    // One trigger of the checked command clears it once.
    main->mnuToolsShowTipOnStartup->setChecked(true);
    // The mark must change once in all. If Qt toggled a checkable action and the handler then
    // flipped it again, the mark would end up set as before.
    main->mnuToolsShowTipOnStartup->trigger();
    EXPECT_FALSE(main->mnuToolsShowTipOnStartup->isChecked());
    EXPECT_EQ(Settings::Get(QStringLiteral("Show Tips at Startup")), QStringLiteral("0"));

    // The preferences are window-modal but don't block: trigger() returns while the dialog is
    // visible, so the test finds it among the main window's children by object name and closes it
    // itself.
    main->mnuToolsCustomize->trigger();
    QWidget* preferences = main->findChild<QWidget*>(QStringLiteral("frmApplProps"));
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_EQ(preferences->windowModality(), Qt::WindowModal);
    preferences->close();
}

TEST_F(HelpDialogsTest, EveryTopicTheProgramOpensHasAPageInTheContents) {
    QFile index(Constants::ProgramFolder() + QStringLiteral("/help/index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(index.readAll());
    // The pages of the project properties, by their Help button.
    frmProperties* properties = frmProperties::Load();
    QList<qint32> topics;
    // The iterator visits nested nodes too. Clearing the list for each node makes the count of 1
    // mean that this node's Help button opened one page.
    for (QTreeWidgetItemIterator it(properties->tv1); *it; ++it) {
        properties->tv1_NodeClick(*it);
        opened.clear();
        properties->cmdHelp->click();
        EXPECT_EQ(opened.size(), 1) << (*it)->text(0).toStdString();
        topics << properties->HelpContextID;
    }
    frmProperties::Unload();
    EXPECT_EQ(topics.size(), 9);
    // The Help menu, the preferences' pages, the compile notice and
    // summaries, the subfolders dialog, the older-project confirmation and
    // the link-update question; the link target and anchor dialogs.
    topics << 2280 << 2300 << 3300 << 3430 << 3410 << 3420 << 3390 << 2940 << 1040 << 1700 << 2580 << 3230 << 3530
           << 1500 << 1041;
    for (qint32 topic : topics) {
        SCOPED_TRACE(topic);
        // A topic passes when its page opens without an exception and the contents link to it:
        // 2280 needs the text href="2280.html".
        EXPECT_NO_THROW(HelpService::HtmlHelp(Constants::HelpFile, HelpService::HH_HELP_CONTEXT, topic));
        EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1.html\"").arg(topic)));
    }
}

TEST(HelpPages, EveryLinkOfTheHelpLeadsToAPageAndItsSection) {
    const QDir help(TestSupport::ProgramDir() + QStringLiteral("/help"));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    // Guards against an empty or wrong folder, with which the loop below would pass without
    // checking anything.
    ASSERT_GE(pages.size(), 20);
    // Group 1 is the part before the #, group 2 the section after it: href="2280.html#a" gives
    // 2280.html and a.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    for (const QString& page : pages) {
        QFile f(help.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = link.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // A link with a section alone, such as href="#a", points into the page it stands on.
            const QString target = match.captured(1).isEmpty() ? page : match.captured(1);
            SCOPED_TRACE((page + QStringLiteral(" -> ") + match.captured(0)).toStdString());
            // The target is looked up as a file relative to the help folder, so a web address in
            // an href would fail here.
            ASSERT_TRUE(QFileInfo::exists(help.filePath(target)));
            if (match.captured(2).isEmpty()) continue;
            QFile t(help.filePath(target));
            ASSERT_TRUE(t.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(t.readAll()).contains(QStringLiteral("id=\"%1\"").arg(match.captured(2))));
        }
    }
}

TEST_F(HelpDialogsTest, F1OpensTheContentsWhereNoControlHasATopicOfItsOwn) {
    opened.clear();
    QTest::keyClick(main->tvTreeView, Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(Constants::ProgramFolder() + QStringLiteral("/help/index.html")));
    EXPECT_EQ(main->mnuHelpContents->shortcut(), QKeySequence(Qt::Key_F1));
    // Other keys open nothing.
    QTest::keyClick(main->tvTreeView, Qt::Key_F2);
    EXPECT_EQ(opened.size(), 1);
}
