/*
 * Runs the Compile command, mnuToolsCompileMenu_Click, from the settings in the global Constants
 * to the files in a temporary site folder, with nobody at the screen. The fixture places three
 * recorders around it: a host that counts callbacks, FormRecorder for the modal windows and
 * MessageBoxRecorder for the questions, whose answers are queued beforehand. The tests compare the
 * windows, the prompts and the bytes on the disk with what the settings call for. The project
 * state is global, so SetUp and TearDown reset it around each test, and loops over cases undo by
 * hand what the case before changed. The last part does without the recorders and presses the
 * buttons of a real message box.
 */
#include "Compiler2TestSupport.h"
#include "OtherUser.h"
#include "TestSupport.h"

#include "base/Settings.h"
#include "base/WriteRecovery.h"
#include "compiler/CompileCommand.h"
#include "compiler/frmCheckForUpdates.h"
#include "compiler/frmCompileMenuWarning.h"
#include "compiler/frmGuess.h"
#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "compiler/CompileSettings.h"
#include "compiler/frmCompileCompleted.h"
#include "compiler/frmCompileCompletedCF.h"
#include "compiler/frmProperties.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QMessageBox>
#include <QPair>
#include <QUrl>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Compiler2Test;
using namespace APIsConstants;

namespace {

// Counts the calls the command makes back into the program and fixes the date at 1 May 2024, so
// that the update reminder's day arithmetic does not depend on the day the tests run.
class TestHost : public CompileHost {
public:
    QDate today{2024, 5, 1};
    int propertiesOpened = 0;
    int commits = 0;
    int timersEnabled = 0;
    void CommitPropertyEdits() override { ++commits; }
    // Passes the call on after counting it, so that frmProperties really opens and FormRecorder
    // sees it. A bare counter would leave forms.Shown empty in the test that answers No to
    // creating Site_Root.
    void mnuToolsCompileProperties_Click() override {
        ++propertiesOpened;
        CompileHost::mnuToolsCompileProperties_Click();
    }
    QDate Today() override { return today; }
    void EnableUpdateCheckTimer() override { ++timersEnabled; }
};

} // namespace

// The recorders are members, so their handlers are in place before SetUp runs and go only after
// TearDown. A test must queue an answer for a question that needs other than its default.
class CompileCommandTest : public CompilerTest {
protected:
    void SetUp() override {
        CompilerTest::SetUp();
        // Must come before SiteRootFolder is set below, because the reset empties it. It also
        // gives the defaults the tests count on: menu name "menu", libraries and images in
        // "orvdata".
        CompileSettings::ResetProjectSettings();
        CompileCommand::SetHost(&host);
        ASSERT_TRUE(dir.isValid());
        // Keeps its closing slash: the tests append file names to it directly.
        site = dir.path() + "/site/";
        ASSERT_TRUE(QDir().mkpath(site));
        Constants::SiteRootFolder = site;
        AddMainMenu();
        AddItem("M0", "I1", "Home");
    }
    void TearDown() override {
        // The host is a member of this fixture and dies with it, so the command must let go of the
        // pointer first.
        CompileCommand::SetHost(nullptr);
        frmCompileCompleted::Unload();
        frmCompileCompletedCF::Unload();
        frmProperties::Unload();
        Constants::ShowOffsetsNote = false;
        // These flags are static and would otherwise carry a request or a confirmation from one
        // test into the next.
        frmCheckForUpdates::UpdateCheckRequested = false;
        frmProperties::CompileConfirmed = frmProperties::PropertiesConfirmed = false;
        CompileSettings::ResetProjectSettings();
        CompilerTest::TearDown();
    }

    void compile() { CompileCommand::mnuToolsCompileMenu_Click(); }
    // Cleaned because the replacement prompt is compared letter for letter with this path.
    QString menuFile(const QString& name = "menu.js") const { return QDir::cleanPath(site + name); }
    static QStringList prompts(const TestSupport::MessageBoxRecorder& r) {
        QStringList p;
        for (const auto& q : r.Requests()) p << q.Prompt;
        return p;
    }
    // The text the builder gives for the current project, as the command asks for it.
    QString builderText(const QString& libraryPath, const QString& imagesPath, bool includeSubmenus = true) {
        // The builder is run under the same flag as in a real compile. The flag is global and is
        // put back below, since tests expect it false once a compile has ended.
        Constants::IsCompiling = true;
        // Read after a compile, which sets CompiledMenuFolder to the folder of the menu just
        // written. The builder gets a local copy, so the stored folder stays as the compile left
        // it.
        QString folder = Constants::CompiledMenuFolder;
        const QString text = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeCompile, folder, libraryPath,
                                                                  imagesPath, "menu", includeSubmenus, false);
        Constants::IsCompiling = false;
        return text;
    }

    // Declared first, so the user's settings are already isolated when the other members are built
    // and stay so until those are gone.
    TestSupport::IsolatedUserState user;
    TestHost host;
    QTemporaryDir dir;
    QString site;
    // With no Answer set, each window gets Rejected.
    FormRecorder forms;
    TestSupport::MessageBoxRecorder boxes;
};

TEST_F(CompileCommandTest, APlainCompileAsksNothingAndWritesTheBuildersTextAndTheLibraries) {
    compile();

    EXPECT_TRUE(boxes.Requests().isEmpty()) << prompts(boxes).join("\n").toStdString();
    // Both windows were answered Rejected, FormRecorder's default, and the compile still went
    // through: the warning notice informs and does not ask for leave.
    EXPECT_EQ(forms.Shown, (QStringList{"frmCompileMenuWarning", "frmCompileCompleted"}));
    EXPECT_EQ(Constants::CompiledMenuFile, "menu.js");
    EXPECT_EQ(Constants::CompiledMenuFolder, QDir::cleanPath(site));
    EXPECT_TRUE(QFileInfo::exists(site + "orvdata/orvlib0.js"));
    EXPECT_TRUE(QFileInfo::exists(site + "orvdata/orvlib7.js"));
    EXPECT_TRUE(QFileInfo::exists(site + "orvdata/dot.gif"));
    const QByteArray written = ReadBytes(menuFile());
    // The file holds the builder's text as UTF-8 plus one closing line break, which the command
    // adds itself.
    EXPECT_EQ(written, builderText("/orvdata", "/orvdata").toUtf8() + "\r\n");
    EXPECT_TRUE(written.contains("var orvLibraryPath='/orvdata';"));
    EXPECT_FALSE(Constants::IsCompiling);
    EXPECT_EQ(host.commits, 2);
    const frmCompileCompleted* summary = frmCompileCompleted::Instance();
    EXPECT_FALSE(summary->isDynMenu || summary->isActMenu);

    // Switched off, the notice stays away.
    Settings::Save("DontShowCompileWarningDialog2", "1");
    forms.Shown.clear();
    // menu.js is there from the first compile, so this one asks whether to replace it; the
    // question's default is No and would stop the compile.
    boxes.QueueAnswer(vbYes);
    compile();
    EXPECT_EQ(forms.Shown, QStringList{"frmCompileCompleted"});
}

// A compile over an earlier one's site waits for the disk once for each
// file it replaces (the menu file, each library file, dot.gif): none of them
// is a server page, so each has its bits beside the old one and no record
// of its write need be on the disk before the rename.
TEST_F(CompileCommandTest, ACompileWaitsForTheDiskOnceForEachFileItReplaces) {
    // Keeps frmCompileMenuWarning away, so that forms.Shown holds just the windows a test is
    // about. The same line opens most of the tests below for that reason.
    Settings::Save("DontShowCompileWarningDialog2", "1");
    compile();
    QStringList files;
    // The first compile supplies the list of files, so the test need not know the names of the
    // libraries.
    for (QDirIterator it(site, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) files << it.next();
    // With an empty list the flush count below could match as 0 against 0 and prove nothing.
    ASSERT_GE(files.size(), 9) << files.join(u' ').toStdString();
    for (const QString& file : std::as_const(files)) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("old bytes");
        f.close();
        ::chmod(QFile::encodeName(file).constData(), 0644);
    }
    // The counter is a running total, so only the difference counts. It is read after the first
    // compile and after the test's own writes, which leaves the second compile alone in the
    // measure.
    const quint64 before = WriteRecovery::FlushesSoFar();
    boxes.QueueAnswer(vbYes);   // the menu file is to be replaced
    compile();
    EXPECT_EQ(WriteRecovery::FlushesSoFar() - before, quint64(files.size()));
    for (const QString& file : std::as_const(files)) {
        EXPECT_NE(ReadBytes(file), "old bytes") << file.toStdString();
        // QFileDevice keeps the user, group and other bits in the three low hex digits and the
        // owner's in the digit above. The mask 0x777 drops the owner's digit, so the octal mode
        // 0644 set above reads 0x644 here: the new file has taken over the old one's mode.
        EXPECT_EQ(QFileInfo(file).permissions() & 0x777, QFileDevice::Permissions(0x644)) << file.toStdString();
    }
    // The one question is about the menu file; library files and dot.gif are replaced without
    // asking.
    EXPECT_EQ(boxes.Requests().size(), 1) << prompts(boxes).join("\n").toStdString();
}

TEST_F(CompileCommandTest, PathsReachTheBuilderInTheirCompileForm) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    // `stored` is the setting as the project holds it, `given` the form the builder and the
    // library writer get: a leading slash is added where it is missing, an empty path becomes "/"
    // and a path that has its slash stays as it is.
    struct Case {
        const char *stored, *given;
    } cases[] = {{"orvdata", "/orvdata"}, {"", "/"}, {"/../x", "/../x"}};
    Constants::MenuSubfolder = "menus";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removed for each case, so that no replacement question comes up.
        QFile::remove(site + "menus/menu.js");
        Constants::LibraryPathURL = c.stored;
        Constants::ImagesPathURL = "/";
        compile();
        const QByteArray written = ReadBytes(site + "menus/menu.js");
        EXPECT_TRUE(written.contains(QByteArray("var orvLibraryPath='") + c.given + "';"));
        EXPECT_TRUE(written.contains("var orvImagesPath='/';"));
        // The path counts from the menu's folder, not from Site_Root. "/../x" with the menu in
        // menus/ gives site/menus/../x, so orvlib0.js lands in site/x; "/" puts it beside the menu
        // file.
        EXPECT_TRUE(QFileInfo::exists(QDir::cleanPath(site + "menus/" + c.given) + "/orvlib0.js"));
    }
}

TEST_F(CompileCommandTest, ReplacingAnExistingMenuFileIsAskedAndHappensOnlyWhenTheNewTextIsWritten) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    ASSERT_TRUE(WriteBytes(menuFile(), "old menu"));

    // No: nothing is written.
    boxes.QueueAnswer(vbNo);
    compile();
    ASSERT_EQ(boxes.Requests().size(), 1);
    const MessageBoxRequest& q = boxes.Requests()[0];
    EXPECT_EQ(q.Prompt, menuFile() + " already exists.\rDo you want to replace it?");
    EXPECT_EQ(q.Title, "Compile Menu");
    EXPECT_EQ(q.Buttons, (QList<int>{vbYes, vbNo}));
    // No is the default, so a question dismissed without thought keeps the user's file.
    EXPECT_EQ(q.DefaultAnswer, vbNo);
    EXPECT_EQ(q.Icon, MsgIcon::Warning);
    EXPECT_EQ(ReadBytes(menuFile()), QByteArray("old menu"));
    // The question comes before the first write: a No leaves the library folder uncreated too.
    EXPECT_FALSE(QFileInfo::exists(site + "orvdata"));
    EXPECT_TRUE(forms.Shown.isEmpty());

    // Yes, read-only: replaced.
    QFile::setPermissions(menuFile(), QFile::ReadOwner | QFile::ReadGroup);
    boxes.QueueAnswer(vbYes);
    compile();
    EXPECT_TRUE(ReadBytes(menuFile()).startsWith("//----------DHTML Menu"));
    EXPECT_EQ(forms.Shown, QStringList{"frmCompileCompleted"});
}

// Saying Yes must not delete the old file at once, because a later question can still stop the
// compile. The root used here, <dir>/gone/../site/, shows it: the system cannot walk through the
// missing folder "gone", so the root counts as missing, while the cleaned path <dir>/site leads to
// the existing menu.js and brings up the replacement question first.
TEST_F(CompileCommandTest, YesThenCancelAtTheSiteRootQuestionKeepsTheOldFile) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    ASSERT_TRUE(WriteBytes(menuFile(), "old menu"));
    // A Site_Root whose written form names no folder, although its clean form does.
    Constants::SiteRootFolder = dir.path() + "/gone/../site/";
    // Answers are used in the order they are queued: Yes goes to the replacement question, Cancel
    // to the one about Site_Root.
    boxes.QueueAnswer(vbYes);
    boxes.QueueAnswer(vbCancel);
    compile();
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(boxes.Requests()[1].Title, "Site Root folder does not exist");
    EXPECT_EQ(ReadBytes(menuFile()), QByteArray("old menu"));
    EXPECT_TRUE(forms.Shown.isEmpty());
}

TEST_F(CompileCommandTest, AMissingSiteRootIsCreatedOnlyWhenTheUserSaysYes) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    const QString root = dir.path() + "/new/";
    Constants::SiteRootFolder = root;
    Constants::MenuSubfolder = "menus";
    Constants::LibrariesSubfolder = "js/lib";
    Constants::ImagesSubfolder = "pics";
    // Turns the folders just set into paths from the menu's folder: "js/lib" with the menu in
    // "menus" becomes "/../js/lib". Without this call the URLs would still be "/orvdata" from the
    // reset and the libraries would go to menus/orvdata.
    CompileSettings::DerivePathURLs();

    // Cancel and No both leave the disk alone, but only No goes on to open the compile properties,
    // as propertiesOpened shows in the two steps.
    boxes.QueueAnswer(vbCancel);
    compile();
    ASSERT_EQ(boxes.Requests().size(), 1);
    const MessageBoxRequest& q = boxes.Requests()[0];
    EXPECT_EQ(q.Prompt, "The following folder you specified as a Site Root folder does not exist.\r\n'" + root +
                            "'\r\n\r\nWould you like Orvanta to create this folder for you?\r\n\r\nIf you select "
                            "\"No\", the compile process will stop so that you specify an existing folder.");
    EXPECT_EQ(q.Buttons, (QList<int>{vbYes, vbNo, vbCancel}));
    EXPECT_EQ(q.DefaultAnswer, vbNo);
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_EQ(host.propertiesOpened, 0);

    // No: the compile properties open (plain), nothing is written.
    boxes.QueueAnswer(vbNo);
    compile();
    EXPECT_EQ(host.propertiesOpened, 1);
    EXPECT_EQ(forms.Shown, QStringList{"frmProperties"});
    // An empty actionToDo marks an ordinary opening. The opening on behalf of a compile, in the
    // test without a Site_Root, carries "compile" instead.
    EXPECT_TRUE(frmProperties::Instance()->actionToDo.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root));

    // Yes: root, menu, library and images folders.
    forms.Shown.clear();
    boxes.QueueAnswer(vbYes);
    compile();
    EXPECT_TRUE(QFileInfo::exists(root + "menus/menu.js"));
    EXPECT_TRUE(QFileInfo::exists(root + "js/lib/orvlib0.js"));
    // The images folder is checked by itself because it is apart from the libraries here; with the
    // default settings the two are the same folder.
    EXPECT_TRUE(QFileInfo(root + "pics").isDir());
    EXPECT_EQ(forms.Shown, QStringList{"frmCompileCompleted"});
}

TEST_F(CompileCommandTest, WithoutASiteRootTheFoldersPageIsAskedFor) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    // An empty root is treated differently from a missing folder: there is nothing to offer to
    // create, so the properties window is opened for the user to name one.
    Constants::SiteRootFolder.clear();
    frmProperties::CompileConfirmed = true;  // left over from an earlier opening
    // Plays a user who cancels. The checks run inside the handler because they concern the
    // window's state while it is showing.
    forms.Answer = [](QDialog& form) {
        auto* properties = qobject_cast<frmProperties*>(&form);
        EXPECT_NE(properties, nullptr);
        if (!properties) return int(QDialog::Rejected);
        EXPECT_EQ(properties->actionToDo, "compile");
        EXPECT_EQ(properties->SelectedKey(), "A31");
        EXPECT_FALSE(properties->Shape1->isHidden());
        // Clicking the real button runs the form's own code, and result() then passes on the
        // outcome that code set.
        properties->cmdCancel->click();
        return properties->result();
    };
    compile();
    EXPECT_EQ(forms.Shown, QStringList{"frmProperties"});
    // The command must clear the flag before it opens the window. A leftover true would make the
    // cancelled window look confirmed and let the compile go on.
    EXPECT_FALSE(frmProperties::CompileConfirmed);
    EXPECT_TRUE(QDir(site).isEmpty());
    EXPECT_EQ(Settings::Get("lcd"), "");  // no reminder bookkeeping on this road

    // Confirmed with a folder typed in: the compile goes on.
    forms.Shown.clear();
    forms.Answer = [this](QDialog& form) {
        if (auto* properties = qobject_cast<frmProperties*>(&form)) {
            properties->txtWebsite->setText(site);
            // Queued before OK is pressed, so that it is waiting when the question about the
            // location, checked at the end, is asked.
            boxes.QueueAnswer(vbYes);
            properties->cmdOK->click();
        }
        return int(QDialog::Accepted);
    };
    compile();
    EXPECT_EQ(forms.Shown, (QStringList{"frmProperties", "frmCompileCompleted"}));
    EXPECT_TRUE(QFileInfo::exists(menuFile()));
    // Being the last prompt, it also shows that no replacement question followed: the site was
    // still empty.
    EXPECT_TRUE(prompts(boxes).last().startsWith("You are about to compile your menu at the following location:"));
}

TEST_F(CompileCommandTest, AnOlderProjectsGuessedRootIsOfferedInstead) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    Constants::SiteRootFolder.clear();
    // With Site_Root empty, a filled LegacyCompileFolder makes the command open frmGuess where it
    // would otherwise open frmProperties.
    Constants::LegacyCompileFolder = site;
    // Starts from false, so that the true expected below can only come from this compile: taking
    // the guess changes the project.
    Constants::IsDirty = false;
    forms.Answer = [](QDialog& form) {
        if (auto* guess = qobject_cast<frmGuess*>(&form)) {
            EXPECT_EQ(guess->actionToDo, "compile");
            // This button takes the guess: afterwards SiteRootFolder is the legacy folder and the
            // compile goes on without frmProperties.
            guess->Command2->click();
        }
        return int(QDialog::Accepted);
    };
    compile();
    EXPECT_EQ(forms.Shown, (QStringList{"frmGuess", "frmCompileCompleted"}));
    EXPECT_EQ(Constants::SiteRootFolder, site);
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_TRUE(QFileInfo::exists(menuFile()));
}

TEST_F(CompileCommandTest, TheUpdateReminderComesEveryFifteenDays) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    // Day numbers count from 30 December 1899. The setting "lcd" holds the day the current
    // interval began, as decimal text.
    const qint32 today = CompileCommand::DayNumber(host.today);
    EXPECT_EQ(today, 45413);  // 1 May 2024
    // With no value, or one that is not a number, the interval starts today without a reminder. A
    // difference of 45413 - 45399 = 14 leaves the value alone; 45413 - 45398 = 15 brings the
    // reminder and starts a new interval.
    struct Case {
        const char* stored;
        bool reminded;
        QString after;
    } cases[] = {
        {nullptr, false, QString::number(today)},
        {"abc", false, QString::number(today)},
        {"45399", false, "45399"},  // 14 days
        {"45398", true, QString::number(today)},  // 15 days
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // Without a menu file there is no replacement question, whose default No would stop the
        // compile.
        QFile::remove(menuFile());
        Settings::SetSettingsFile(user.SettingsFile());  // the store let go of, then emptied
        QFile::remove(user.SettingsFile());
        // Saved again in each round, since the settings file that held it has just been removed.
        Settings::Save("DontShowCompileWarningDialog2", "1");
        // A null `stored` leaves the key out altogether, which is not the same case as a value
        // that cannot be read.
        if (c.stored) Settings::Save("lcd", c.stored);
        forms.Shown.clear();
        compile();
        EXPECT_EQ(forms.Shown.contains("frmCheckForUpdates"), c.reminded);
        EXPECT_EQ(Settings::Get("lcd"), c.after);
    }
}

TEST_F(CompileCommandTest, ARequestedUpdateCheckIsStartedByTheSummary) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    // Day 100 lies far more than 15 days before 45413, so the reminder is due.
    Settings::Save("lcd", "100");
    forms.Answer = [](QDialog& form) {
        // The handler is also called for the summary; the cast picks out the reminder, and other
        // windows are just accepted.
        if (auto* reminder = qobject_cast<frmCheckForUpdates*>(&form)) reminder->Command1->click();
        return int(QDialog::Accepted);
    };
    compile();
    EXPECT_EQ(forms.Shown, (QStringList{"frmCheckForUpdates", "frmCompileCompleted"}));
    // The request is used up once the timer has been started, so it cannot start a second check
    // later.
    EXPECT_FALSE(frmCheckForUpdates::UpdateCheckRequested);
    EXPECT_EQ(host.timersEnabled, 1);

    // The next compile's summary opens nothing.
    compile();
    EXPECT_EQ(host.timersEnabled, 1);
}

// A frame name alone does not split the menu; there must also be a group, whose submenu can go
// into a file of its own. The same project is compiled before and after it gets one.
TEST_F(CompileCommandTest, ACrossFrameMenuWithGroupsWritesTwoFiles) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    Constants::SubmenusFrameName = "main";
    compile();  // no group yet: one file
    EXPECT_EQ(forms.Shown, QStringList{"frmCompileCompleted"});
    EXPECT_FALSE(QFileInfo::exists(menuFile("menu_sub.js")));
    EXPECT_EQ(ReadBytes(menuFile()), builderText("/orvdata", "/orvdata").toUtf8() + "\r\n");

    // Hangs group S2 under the item I1 that SetUp added; its leaf then gives the submenu file a
    // text to look for.
    AddGroup("I1", "S2", "gr1");
    AddItem("S2", "I3", "Leaf9");
    QFile::remove(menuFile());
    forms.Shown.clear();
    compile();
    EXPECT_EQ(forms.Shown, QStringList{"frmCompileCompletedCF"});
    const QByteArray main = ReadBytes(menuFile()), sub = ReadBytes(menuFile("menu_sub.js"));
    // The main file equals the builder's text with includeSubmenus false, so the submenus are left
    // out of it and not written twice.
    EXPECT_EQ(main, builderText("/orvdata", "/orvdata", false).toUtf8() + "\r\n");
    QString folder = Constants::CompiledMenuFolder;
    // Set by hand around the direct call, as builderText does for the main file.
    Constants::IsCompiling = true;
    const QString subText = CreateMenuRoutines::GenerateSubmenusCode(CurrentProject(), folder, "menu_sub", "/orvdata", "/orvdata");
    Constants::IsCompiling = false;
    EXPECT_EQ(sub, subText.toUtf8() + "\r\n");
    // Checks the split without leaning on the builder: the comparisons above would still hold if
    // both sides put the leaf in the wrong file.
    EXPECT_TRUE(sub.contains("Leaf9"));
    EXPECT_FALSE(main.contains("Leaf9"));
}

TEST_F(CompileCommandTest, FailedWritesAreReportedInPlaceOfTheSummary) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    // Each case blocks a different step: creating the menu's folder, writing one library, writing
    // the menu file. `named` is the part of the report that tells the user which path failed.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString named;
    } cases[] = {
        {"menu folder below a file", [&] {
             ASSERT_TRUE(WriteBytes(site + "menus", "a file"));
             Constants::MenuSubfolder = "menus";
         }, site + "menus: the folder could not be created: Not a directory"},
        {"library file that is a folder", [&] { ASSERT_TRUE(QDir().mkpath(site + "orvdata/orvlib3.js")); },
         site + "orvdata/orvlib3.js"},
        {"menu file that is a folder", [&] { ASSERT_TRUE(QDir().mkpath(site + "menu.js/x")); }, site + "menu.js"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the site, so that obstacles and files from the case before neither block this
        // one nor raise a replacement question.
        QDir(site).removeRecursively();
        QDir().mkpath(site);
        Constants::MenuSubfolder.clear();
        c.arrange();
        forms.Shown.clear();
        const qsizetype before = boxes.Requests().size();
        compile();
        // Exactly one new box: the first failure is reported once, and no further question or
        // report follows.
        ASSERT_EQ(boxes.Requests().size(), before + 1);
        const MessageBoxRequest& report = boxes.Requests().last();
        EXPECT_EQ(report.Title, "Compile Menu");
        EXPECT_TRUE(report.Prompt.contains(c.named)) << report.Prompt.toStdString();
        EXPECT_TRUE(forms.Shown.isEmpty());
        // isFile() and not exists(), because in the last case menu.js is there as a folder.
        EXPECT_FALSE(QFileInfo(menuFile()).isFile());
    }
}

// A folder the user may not write in: the system's reason, as a file's write tells it.
TEST_F(CompileCommandTest, AFolderThatCannotBeCreatedIsReportedWithTheSystemsReason) {
    // The compile must run as a user without write access, and only root can switch to one.
    if (geteuid() != 0) GTEST_SKIP() << "only root can run the compile as another user";
    Settings::Save("DontShowCompileWarningDialog2", "1");
    Constants::MenuSubfolder = "menus";
    // Others may list and enter the site but not write in it, so creating "menus" fails with
    // "Permission denied" and not with a path that cannot be reached.
    ASSERT_TRUE(QFile::setPermissions(site, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    // Declared outside the inner block, so that it outlasts the time spent as the other user.
    const OtherUser::PathOpen open(site);
    {
        // Hides the fixture's member of the same name. Just the compile runs in this block; the
        // checks follow after it.
        const OtherUser::AsUser user;
        ASSERT_TRUE(user.Ok());
        compile();
    }
    ASSERT_FALSE(boxes.Requests().isEmpty());
    const MessageBoxRequest& report = boxes.Requests().last();
    EXPECT_EQ(report.Title, "Compile Menu");
    EXPECT_TRUE(report.Prompt.contains(QDir::cleanPath(site + "menus") +
                                       ": the folder could not be created: Permission denied"))
        << report.Prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(site + "menus"));
}

TEST_F(CompileCommandTest, ADamagedLibraryStopsTheCompileAndTheProgramStaysOpen) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    // Replaces the program folder, and with it orvlib.dat, until the test ends; the destructor
    // sets the build's folder again.
    ScratchProgramFolder program;
    // The records become orvlib0.js, orvlib1.js and so on in their order. The third carries
    // another build number than the program's, which counts as damage.
    ASSERT_TRUE(program.Pack({{Constants::BuildNumber, "zero"},
                              {Constants::BuildNumber, "one"},
                              {Constants::BuildNumber + 1, "two"}}));
    Constants::IsDirty = true;
    compile();
    EXPECT_EQ(forms.Shown, QStringList{"frmCorrupted"});
    EXPECT_TRUE(boxes.Requests().isEmpty());
    // Libraries are written one by one as their records are read, so those before the damaged one
    // are already on the disk. The menu file comes after them and is not reached.
    EXPECT_EQ(ReadBytes(site + "orvdata/orvlib1.js"), QByteArray("one"));
    EXPECT_FALSE(QFileInfo::exists(site + "orvdata/orvlib2.js"));
    EXPECT_FALSE(QFileInfo::exists(menuFile()));
    EXPECT_TRUE(Constants::IsDirty);
    // The flag must be cleared on this early exit as well, or the program, which stays open, would
    // go on as if compiling.
    EXPECT_FALSE(Constants::IsCompiling);

    // A file that ends inside the third record's header: the same.
    ASSERT_TRUE(program.Pack({{Constants::BuildNumber, "zero"}, {Constants::BuildNumber, "one"}}));
    // A record header is 6 bytes, 4 for the build and 2 for the length. The two good records take
    // 10 and 9 bytes, so the file ends at byte 21, 2 bytes into the third header.
    ASSERT_TRUE(WriteBytes(program.Path() + "/orvlib.dat", ReadBytes(program.Path() + "/orvlib.dat") + "\x01\x02"));
    forms.Shown.clear();
    compile();
    EXPECT_EQ(forms.Shown, QStringList{"frmCorrupted"});
    EXPECT_FALSE(QFileInfo::exists(menuFile()));
}

// The check is on where a path leads, not on whether it contains "..": "/../x" is accepted in an
// earlier test because the menu is in menus/ and the path ends at site/x. Here the menu is in the
// root itself, so "/../img" ends beside the site.
TEST_F(CompileCommandTest, NamesAndFoldersThatLeadOutsideTheSiteAreRefused) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"menu name with a path", [] { Constants::CompiledMenuName = "../evil"; }},
        {"blank menu name", [] { Constants::CompiledMenuName = "  "; }},
        {"menu name with a quote", [] { Constants::CompiledMenuName = "it's"; }},
        {"menu subfolder above the root", [] { Constants::MenuSubfolder = "../outside"; }},
        {"library path above the root", [] { Constants::LibraryPathURL = "/../../lib"; }},
        {"images path above the root", [] { Constants::ImagesPathURL = "/../img"; }},
        {"relative site root", [] { Constants::SiteRootFolder = "site/"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompileSettings::ResetProjectSettings();
        // The reset has just emptied it. It is set before arrange(), because the last case
        // replaces it with a relative path.
        Constants::SiteRootFolder = site;
        c.arrange();
        const qsizetype before = boxes.Requests().size();
        compile();
        ASSERT_EQ(boxes.Requests().size(), before + 1);
        EXPECT_TRUE(boxes.Requests().last().Prompt.endsWith("Nothing was compiled."));
        EXPECT_TRUE(forms.Shown.isEmpty());
        // A folder made from "../outside" would show up here beside "site".
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"site"});
        EXPECT_TRUE(QDir(site).isEmpty());
    }
}

// The project keeps the target of its last compile (the project file saves
// it, the page-linking window offers it): a compile that stops before its
// menu file is written leaves the one before.
TEST_F(CompileCommandTest, TheLastCompileTargetChangesOnlyWhenTheMenuFileIsWritten) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } stops[] = {
        {"No to replacing the menu file", [&] {
             ASSERT_TRUE(WriteBytes(menuFile(), "old menu"));
             boxes.QueueAnswer(vbNo);
         }},
        {"menu subfolder above the root", [] { Constants::MenuSubfolder = "../outside"; }},
        {"menu file that is a folder", [&] { ASSERT_TRUE(QDir().mkpath(site + "menu.js/x")); }},
    };
    for (const Case& c : stops) {
        SCOPED_TRACE(c.what);
        QDir(site).removeRecursively();
        QDir().mkpath(site);
        Constants::MenuSubfolder.clear();
        // Values that this project's settings cannot produce, so that an assignment made too early
        // would show.
        Constants::CompiledMenuFile = "last.js";
        Constants::CompiledMenuFolder = "/last";
        c.arrange();
        compile();
        EXPECT_TRUE(forms.Shown.isEmpty());
        EXPECT_EQ(Constants::CompiledMenuFile, "last.js");
        EXPECT_EQ(Constants::CompiledMenuFolder, "/last");
    }
    QDir(site).removeRecursively();
    QDir().mkpath(site);
    Constants::MenuSubfolder = "menus";
    // The counterpart to the stops: a compile that goes through does replace both values.
    compile();
    EXPECT_EQ(forms.Shown, QStringList{"frmCompileCompleted"});
    EXPECT_EQ(Constants::CompiledMenuFile, "menu.js");
    // The folder is kept in its clean form, without a closing separator.
    EXPECT_EQ(Constants::CompiledMenuFolder, QDir::cleanPath(site + "menus"));
}

TEST_F(CompileCommandTest, TheOffsetsNoteComesWithItsHelpTopic) {
    Settings::Save("DontShowCompileWarningDialog2", "1");
    Constants::ShowOffsetsNote = true;
    compile();
    // The note is the only box and has only an OK button, so no answer is queued and the compile
    // goes on after it.
    ASSERT_EQ(boxes.Requests().size(), 1);
    const MessageBoxRequest& note = boxes.Requests()[0];
    EXPECT_EQ(note.Prompt, CompileCommand::OffsetsNoteText());
    EXPECT_TRUE(note.Prompt.startsWith("Note that prior to Orvanta v4.1 the following code was used for "
                                       "positioning:\r\n\r\n  <style type=\"text/css\">"));
    EXPECT_TRUE(note.Prompt.endsWith("left:Xpx; top:Ypx }</style>"));
    EXPECT_TRUE(note.HelpButton);
    EXPECT_EQ(note.HelpContext, 1040);
    EXPECT_EQ(note.HelpFile, Constants::ProgramFolder() + "/orvhelp.chm");
    EXPECT_EQ(note.Buttons, QList<int>{vbOK});
    EXPECT_TRUE(QFileInfo::exists(menuFile()));
    EXPECT_TRUE(Constants::ShowOffsetsNote);  // shown again at the next compile
}

namespace {

// Shows the offsets note in a real box, presses Help once and then OK.
// Returns the answer; `helpClicks` counts the times the box was there to press.
int pressHelpThenOK(int& helpClicks) {
    // With the handler removed, ShowMessageBox shows a real box. Its modal loop blocks this
    // function, so the buttons have to be pressed from timers that fire inside that loop.
    SetMessageBoxHandler({});
    int tries = 0;
    helpClicks = 0;
    // Captures the locals by reference, itself included, which holds because this function is
    // still waiting in ShowMessageBox while the timers run.
    std::function<void()> drive = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // The box may not be up at the first look. It is looked for every 10 ms, up to 500
            // times, about 5 seconds in all.
            if (++tries < 500) QTimer::singleShot(10, drive);
            return;
        }
        QAbstractButton *help = nullptr, *ok = nullptr;
        // The conditional picks the variable to assign to: the button labelled "Help" goes to
        // `help`, another one to `ok`.
        for (QAbstractButton* b : box->buttons()) (b->text() == "Help" ? help : ok) = b;
        // On the first pass the count is 0, becomes 1 and Help is pressed. On the second it is 1,
        // becomes 2 and OK is pressed. Without a Help button the count stays 0, because the
        // increment is not reached.
        if (!help || helpClicks++ > 0) {
            if (ok) ok->click();
            return;
        }
        help->click();
        // Asks for the second pass, which finds the box only if pressing Help did not close it.
        QTimer::singleShot(10, drive);
    };
    // Must be queued before the call below, which does not return until the box is closed.
    QTimer::singleShot(0, drive);
    const int answer = ShowMessageBox(CompileCommand::OffsetsNoteText(), vbOKOnly | vbExclamation | vbMsgBoxHelpButton,
                                      "Note about OFFSETS", Constants::ProgramFolder() + "/orvhelp.chm", "1040");
    // Puts back a handler that gives the default answer, so that a later test does not wait on a
    // real box.
    SetMessageBoxHandler([](const MessageBoxRequest& r) { return r.DefaultAnswer; });
    return answer;
}

} // namespace

TEST(MessageBoxHelpButton, OpensTheTopicAndLeavesTheQuestionOpen) {
    QList<QPair<QString, qint32>> opened;
    SetHelpTopicOpener([&](const QString& file, qint32 context) { opened.append({file, context}); });
    int helpClicks = 0;
    EXPECT_EQ(pressHelpThenOK(helpClicks), vbOK);
    // The opener refers to the local list and must not outlive it. Removing it also brings back
    // the program's own help viewer, which the second half tries.
    SetHelpTopicOpener({});
    EXPECT_EQ(helpClicks, 2);  // the box was there again after Help
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, Constants::ProgramFolder() + "/orvhelp.chm");
    EXPECT_EQ(opened[0].second, 1040);

    // The program's help viewer opens the topic's page.
    QList<QUrl> pages;
    // Catches the address the viewer would hand to the desktop, so that no browser opens.
    SetShellOpenHandler([&](const QUrl& url) { pages << url; });
    EXPECT_EQ(pressHelpThenOK(helpClicks), vbOK);
    SetShellOpenHandler({});
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].toLocalFile().endsWith("/help/1040.html")) << pages[0].toString().toStdString();
}
