// The main window's first activation, command line, keys, closing and clean-up.
#include "StartupFixture.h"

#include "base/Conversions.h"
#include "editor/MenuEditor.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "platform/CommonDialog.h"
#include "platform/Instances.h"
#include "publish/frmBrowserNew.h"
#include "publish/orvBrowser.h"
#include "toolkit/orvButton.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QTest>

// StartWindow has already run the first activation when it returns: the recorded welcome form and
// the cleared FirstActivation flag both show it. The values checked here are therefore the ones
// used when no setting is stored.
TEST_F(StartupTest, FirstStartWithEmptySettings) {
    StartWindow();
    EXPECT_EQ(Constants::PreviewBGColor, 16777215);
    EXPECT_EQ(Constants::AutoRefresh, 1);
    EXPECT_EQ(Constants::ProjectCharset, QStringLiteral("_autodetect_all"));
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmWelcome")});
    // Nothing stored: the preview splitter's first-start place in this window.
    EXPECT_EQ(window->WebSplitterTop, window->L.DefaultPreviewSplitterTop());
    EXPECT_EQ(window->L.imgSplitter2.Top, window->WebSplitterTop);
    EXPECT_TRUE(window->PreviewDocked);
    EXPECT_TRUE(window->AskSaveOnClose);
    EXPECT_TRUE(window->PanesReady);
    EXPECT_TRUE(window->PreviewsReady);
    // These two flags mark the start as done; while they stay cleared, a later activation must not
    // repeat it.
    EXPECT_FALSE(window->FirstActivation);
    EXPECT_FALSE(window->InitialLayoutPending);
    EXPECT_TRUE(window->mnuViewHelpTips->isChecked());
    EXPECT_TRUE(window->mnuViewPreview->isChecked());
    EXPECT_TRUE(window->mnuViewPreviewStyle->isChecked());
    EXPECT_FALSE(window->MenuPreviewInFront);
    EXPECT_TRUE(window->mnuUseSampleItems->isChecked());
    EXPECT_TRUE(window->mnuToolsShowTipOnStartup->isChecked());
    EXPECT_TRUE(window->mnuHelpOnlineSupportCenter->isVisible());
    EXPECT_FALSE(window->mnuToolsGenerateMenu->isVisible());
    // The design position, or further right where the new menu's node texts need it.
    EXPECT_GE(window->L.imgSplitter.Left, 2310);
    EXPECT_GT(window->EncodingTable.size(), 20);
    // "[*]" is Qt's place for the modified mark. windowTitle() returns it unreplaced, so the
    // expected titles contain it whether or not the project has changes.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - Untitled[*]"));
    // A later activation is the small one.
    window->Form_Activate();
    // Still one entry: the second activation did not bring the welcome form back.
    EXPECT_EQ(modalForms.size(), 1);
}

TEST_F(StartupTest, StoredPreferencesAndPanes) {
    // Settings are stored before StartWindow because they are read during the start. The key texts
    // are the stored names, spelling included ("Spliter2", "InLineBroswer"); a key spelt
    // differently here would not be found.
    Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    Settings::Save(QStringLiteral("Spliter2"), QStringLiteral("4000"));
    Settings::Save(QStringLiteral("SpLft"), QStringLiteral("3000"));
    // The stored "yes" works in reverse: it leaves the menu entry unchecked and the tips hidden.
    Settings::Save(QStringLiteral("HelpTips"), QStringLiteral("yes"));
    Settings::Save(QStringLiteral("MenuPreviewFront"), QStringLiteral("1"));
    Settings::Save(QStringLiteral("InLineBroswer"), QStringLiteral("0"));
    Settings::Save(QStringLiteral("BGColor"), QStringLiteral("255"));
    Settings::Save(QStringLiteral("CurrentEncode"), QStringLiteral("utf-8"));
    Settings::Save(QStringLiteral("CustomViewOpen"), QStringLiteral("1"));
    StartWindow();
    // The "0" for tips at startup suppresses the welcome form as well as clearing its menu entry.
    EXPECT_TRUE(modalForms.isEmpty());
    EXPECT_FALSE(window->mnuToolsShowTipOnStartup->isChecked());
    EXPECT_EQ(window->WebSplitterTop, 4000);
    EXPECT_EQ(window->L.imgSplitter.Left, 3000);
    EXPECT_FALSE(window->mnuViewHelpTips->isChecked());
    EXPECT_FALSE(window->L.orvHelpTips[0].Visible);
    // The menu preview to the front on the style tab docks a floating preview.
    EXPECT_TRUE(window->MenuPreviewInFront);
    EXPECT_TRUE(window->PreviewDocked);
    EXPECT_EQ(Constants::PreviewBGColor, 255);
    EXPECT_EQ(Constants::ProjectCharset, QStringLiteral("utf-8"));
    EXPECT_TRUE(window->prctlMenu->CustomizeViewOpen());
    EXPECT_TRUE(window->prctlItem->CustomizeViewOpen());
}

TEST_F(StartupTest, FloatingPreviewFromTheSettings) {
    Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    // The same "0" as in the test before, but without MenuPreviewFront, so the preview stays
    // floating.
    Settings::Save(QStringLiteral("InLineBroswer"), QStringLiteral("0"));
    StartWindow();
    EXPECT_FALSE(window->PreviewDocked);
    // The entry tells whether a preview is shown at all, not where, so it is checked for a
    // floating preview too.
    EXPECT_TRUE(window->mnuViewPreview->isChecked());
    // Checked before Instance() is called, so the test ends here if the start did not load the
    // form.
    ASSERT_TRUE(frmBrowserNew::IsLoaded());
    EXPECT_TRUE(frmBrowserNew::Instance()->isVisible());
    EXPECT_FALSE(window->L.orvBrowser1.Visible);
}

TEST_F(StartupTest, QuotedProjectPathWithBlanksOpens) {
    // The blank in the folder name splits the quoted path into one argument ending in "/my" and
    // another beginning with "menus/". The start has to join them with a blank again and take off
    // the quotes before it looks for the file.
    const QString path = WriteProject(QStringLiteral("my menus/menu.orv"));
    // The shell passes the quoted path; split at blanks it arrives as two arguments.
    StartWindow(QString(u'"' + path + u'"').split(u' '));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - menu.orv[*]"));
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("menu.orv"));
    EXPECT_EQ(Constants::ProjectFolder, files.filePath(QStringLiteral("my menus")));
    // The recent list keeps folder and file name under separate keys, numbered from 1.
    EXPECT_EQ(Settings::Get(QStringLiteral("mru1fp")), files.filePath(QStringLiteral("my menus")));
    EXPECT_EQ(Settings::Get(QStringLiteral("mru1fn")), QStringLiteral("menu.orv"));
    EXPECT_FALSE(modalForms.contains(QStringLiteral("frmWelcome")));  // a project was opened: no welcome
    // Opening from the command line also writes the preview page, with no further step by the
    // user.
    EXPECT_TRUE(QFileInfo::exists(Constants::UserDataFolder() + QStringLiteral("/preview/main.html")));
}

TEST_F(StartupTest, RelativeProjectPathIsTakenFromTheCurrentFolder) {
    WriteProject(QStringLiteral("menu.orv"));
    // The current folder belongs to the whole process. It is put back right after the start,
    // before the checks, so that later tests do not run in this test's folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(files.path());
    StartWindow({QStringLiteral("menu.orv")});
    QDir::setCurrent(previous);
    // The relative name must be stored as a full folder, since the current folder has already
    // changed back by now.
    EXPECT_EQ(Constants::ProjectFolder, files.path());
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("menu.orv"));
}

TEST_F(StartupTest, FolderOnTheCommandLineBecomesTheSiteRoot) {
    StartWindow({files.path()});
    // The site root ends in a slash, unlike ProjectFolder, which is stored without one.
    EXPECT_EQ(Constants::SiteRootFolder, files.path() + u'/');
    // A folder opens no project, so the welcome form appears as in a start without arguments.
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmWelcome")});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - Untitled[*]"));
}

TEST_F(StartupTest, MissingPathStartsANewProjectSilently) {
    // The recorder has to exist before the start, because a message box would come up during it.
    TestSupport::MessageBoxRecorder boxes;
    StartWindow({files.filePath(QStringLiteral("nothing here.orv"))});
    EXPECT_TRUE(boxes.Requests().isEmpty());
    EXPECT_TRUE(Constants::ProjectFileName.isEmpty());
    EXPECT_TRUE(Constants::SiteRootFolder.isEmpty());
    // The start falls back to a new project, with its main menu as the current node.
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("M0"));
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmWelcome")});
}

TEST_F(StartupTest, DamagedProjectLeavesNamesCaptionAndRecentListAlone) {
    // The file exists but its content is no project. Unlike a missing path, this is reported to
    // the user.
    const QString path = WriteFile(QStringLiteral("broken.orv"), "this is no project\n");
    TestSupport::MessageBoxRecorder boxes;
    StartWindow({path});
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("This file is not a valid Orvanta file."));
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Cannot Open File"));
    // The names may only change once the project has loaded. Otherwise a later save could go to
    // the file that failed to open.
    EXPECT_TRUE(Constants::ProjectFileName.isEmpty());
    EXPECT_TRUE(Constants::ProjectFolder.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - Untitled[*]"));
    // A file that could not be opened must not enter the recent list, neither in the settings nor
    // in the menu.
    EXPECT_TRUE(Settings::Get(QStringLiteral("mru1fn")).isEmpty());
    EXPECT_FALSE(window->mnuFileMRU[1]->isVisible());
}

TEST_F(StartupTest, PluginModeFromItsOwnArgument) {
    // "app=fp" switches to plugin mode as an argument of its own, here between two others.
    StartWindow({QStringLiteral("/host/web"), QStringLiteral("app=fp"), QStringLiteral("x")});
    EXPECT_TRUE(Constants::FPMode);
    // menuAction() is the entry that stands for a whole menu; hiding it hides the menu with all
    // its commands.
    for (QAction* a : {window->mnuFileNew, window->mnuFileOpen, window->mnuFileSave, window->mnuFileSaveAs,
                       window->mnuEdit->menuAction(), window->mnuItem->menuAction(), window->mnuToolsCompileMenu,
                       window->mnuAddIns->menuAction(), window->mnuFileMRU[1]})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_TRUE(window->mnuToolsGenerateMenu->isVisible());
    EXPECT_TRUE(window->mnuToolsUpdateNavStructure->isVisible());
    for (int i : {0, 1, 2, 14}) EXPECT_FALSE(window->ButtonBar[i]->Enable()) << i;
    // Add Item follows the current node, the main menu after the start.
    EXPECT_FALSE(window->ButtonBar[7]->Enable());
    EXPECT_EQ(window->ButtonBar[13]->toolTip(), QStringLiteral("Generate Menu"));
    EXPECT_EQ(waitTask.first, QStringLiteral("FormActivate"));
    // The wait form's task receives all the arguments, joined with blanks in their order, and not
    // just the first.
    EXPECT_EQ(waitTask.second, QStringLiteral("/host/web app=fp x"));
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmWait")});  // no welcome
    // Sample items stay the user's choice.
    EXPECT_EQ(Constants::UseSampleItems, 1);
}

TEST_F(StartupTest, PathContainingThePluginWordOpensNormally) {
    // The plugin word is here part of a longer argument. Searching the joined command line for it
    // would wrongly switch the mode, so each argument has to be compared as a whole.
    const QString path = WriteProject(QStringLiteral("app=fp/menu.orv"));
    StartWindow({path});
    EXPECT_FALSE(Constants::FPMode);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - menu.orv[*]"));
    EXPECT_TRUE(waitTask.first.isEmpty());
}

TEST_F(StartupTest, F5RunsThePreviewButtonOtherKeysNothing) {
    StartWindow();
    const QString page = Constants::UserDataFolder() + QStringLiteral("/preview/main.html");
    // Removed so that its presence further down can only come from the key press.
    QFile::remove(page);
    // The keys on either side of F5 must leave the page unwritten.
    QTest::keyClick(window.get(), Qt::Key_F6);
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_FALSE(QFileInfo::exists(page));
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_TRUE(QFileInfo::exists(page));
    // Writing the page is not enough: the docked browser has to show it as well.
    EXPECT_EQ(window->orvBrowser1->LoadedPage(), page);
}

TEST_F(StartupTest, CloseWithChangesAsksToSave) {
    // A handler that returns no value acts as a cancelled dialog, so Save As needs no user and
    // never yields a file name.
    CommonDialog::SetHandler([](const CommonDialog&, CommonDialog::Mode) { return std::optional<QString>(); });
    StartWindow();
    TestSupport::MessageBoxRecorder boxes;
    Constants::IsDirty = true;
    // Queued before close(), since the question is asked inside that call.
    boxes.QueueAnswer(vbCancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt,
              QStringLiteral("Do you want to save the changes you made to the menu you are currently editing?"));
    EXPECT_EQ(boxes.Requests()[0].Style, 51);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Orvanta"));
    EXPECT_TRUE(boxes.Requests()[0].HelpFile.isEmpty());
    // Yes, but the save does not happen (an unnamed project whose Save As is cancelled).
    boxes.QueueAnswer(vbYes);
    EXPECT_FALSE(window->close());
    // The failed save must leave the changes marked; if the flag were cleared, the next close
    // would drop them without asking.
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_FALSE(Settings::Get(QStringLiteral("Spliter2")).size());  // nothing stored yet
    // "No" gives up the changes and lets the window close. Only now are the settings stored, so a
    // cancelled close leaves the stored ones untouched.
    boxes.QueueAnswer(vbNo);
    EXPECT_TRUE(window->close());
    // One question for each of the three attempts to close.
    EXPECT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(Settings::Get(QStringLiteral("InLineBroswer")), QStringLiteral("1"));
    EXPECT_EQ(Settings::Get(QStringLiteral("Spliter2")), QString::number(window->L.imgSplitter2.Top));
    EXPECT_FALSE(Settings::Get(QStringLiteral("MainHeight")).isEmpty());
    // The handler is shared by the whole process and would otherwise answer the dialogs of later
    // tests.
    CommonDialog::SetHandler({});
}

TEST_F(StartupTest, UnchangedProjectClosesWithoutAQuestion) {
    StartWindow();
    TestSupport::MessageBoxRecorder boxes;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(boxes.Requests().isEmpty());
    // What was stored comes back at the next start.
    const long height = window->WindowHeight();
    // The first window is destroyed before the second starts, so the height can only come from the
    // settings.
    window.reset();
    StartWindow();
    EXPECT_EQ(window->WindowHeight(), height);
}

TEST_F(StartupTest, MaximisedComesBackMaximisedAndAPlaceOffTheScreenIsBroughtOntoIt) {
    StartWindow();
    window->show();
    // Taken before maximising, because frameGeometry() then gives the maximised frame.
    const QRect normal = window->frameGeometry();
    window->showMaximized();
    ASSERT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->close());
    // The normal place is stored, not the maximised one, beside the flag.
    EXPECT_EQ(Settings::Get(QStringLiteral("MainMaximized")), QStringLiteral("1"));
    // Sizes are stored in twips, 15 to the pixel: a frame 600 pixels high is stored as 9000.
    EXPECT_EQ(Settings::GetLong(QStringLiteral("MainHeight"), 0), normal.height() * 15);
    EXPECT_EQ(Settings::GetLong(QStringLiteral("MainWidth"), 0), normal.width() * 15);
    window.reset();
    StartWindow();
    window->show();
    EXPECT_TRUE(window->isMaximized());
    // Leaving the maximised state before closing must store "0", not keep the earlier "1".
    window->showNormal();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(Settings::Get(QStringLiteral("MainMaximized")), QStringLiteral("0"));
    window.reset();

    // 20000 x 20000 twips at -5000, -5000: moved and shrunk onto the work area.
    const std::pair<const char*, int> offScreen[] = {
        {"MainLeft", -5000}, {"MainTop", -5000}, {"MainWidth", 20000}, {"MainHeight", 20000}};
    // Written after the last window is gone, so that its closing cannot overwrite them. At 15
    // twips to the pixel they ask for about 1333 x 1333 pixels at -333, -333.
    for (const auto& [key, value] : offScreen) Settings::SaveLong(QLatin1String(key), value);
    StartWindow();
    window->show();
    // The available geometry leaves out task bars and the like, and the frame includes title bar
    // and borders, so the whole window has to be within reach.
    const QRect work = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(work.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                                      << " in " << work.width() << "x" << work.height();
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(StartupTest, MinimisedCloseStoresNoWindowPlace) {
    StartWindow();
    window->setWindowState(Qt::WindowMinimized);
    // Changes a setting besides the window's place. The "0" found below shows that a minimised
    // close still stores the others.
    window->orvBrowser1_OnDetach();
    EXPECT_TRUE(window->close());
    // A minimised window has no useful place; storing one would spoil the next start, so the keys
    // stay unset.
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        EXPECT_TRUE(Settings::Get(QLatin1String(key)).isEmpty()) << key;
    EXPECT_EQ(Settings::Get(QStringLiteral("InLineBroswer")), QStringLiteral("0"));
    EXPECT_FALSE(Settings::Get(QStringLiteral("Spliter2")).isEmpty());
}

namespace {
// Paths below the user data folder, each with its leading slash. Some lie in nested folders, so
// the clean-up must remove folders too.
const char* TemporaryFiles[] = {"/Theme Gallery/orvdata/a.js", "/Theme Gallery/orvmenupath.gif",
                                "/Theme Gallery/stylepreview.html", "/Theme Gallery/stylepreview2.js",
                                "/preview/orvdata/orvlib1.js", "/preview/main.html", "/mrp.html", "/rrp.html"};

// Creates empty files, with their folders, since only their presence counts. Each QFile closes at
// the end of its scope, so no open handle hinders the deletion.
void MakeTemporaryFiles() {
    for (const char* f : TemporaryFiles) {
        const QString path = Constants::UserDataFolder() + QLatin1String(f);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A theme of the user's own stays.
    QFile keep(Constants::UserDataFolder() + QStringLiteral("/Theme Gallery/mine.orv"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
}

int RemainingTemporaryFiles() {
    int n = 0;
    // exists() counts as 0 or 1, so the sum is the number of files left.
    for (const char* f : TemporaryFiles) n += QFileInfo::exists(Constants::UserDataFolder() + QLatin1String(f));
    return n;
}
} // namespace

TEST_F(StartupTest, ClosingTheOnlyInstanceDeletesTheTemporaryFiles) {
    StartWindow();
    window->show();
    MakeTemporaryFiles();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(RemainingTemporaryFiles(), 0);
    // The emptied folders go as well. "Theme Gallery" itself has to stay, because the user's own
    // theme lies in it.
    EXPECT_FALSE(QFileInfo::exists(Constants::UserDataFolder() + QStringLiteral("/preview")));
    EXPECT_FALSE(QFileInfo::exists(Constants::UserDataFolder() + QStringLiteral("/Theme Gallery/orvdata")));
    EXPECT_TRUE(QFileInfo::exists(Constants::UserDataFolder() + QStringLiteral("/Theme Gallery/mine.orv")));
}

TEST_F(StartupTest, AnotherRunningInstanceKeepsTheTemporaryFiles) {
    StartWindow();
    window->show();
    // Stands for a second running program, registered in the folder the instances share. It stays
    // in scope until after close(), so the closing window still finds it.
    Instances::InstanceEntry other(Instances::Folder(), QStringLiteral("other-instance"));
    // Without a held entry the window would count as the only instance, and the test would prove
    // nothing.
    ASSERT_TRUE(other.IsHeld());
    other.SetTitle(QStringLiteral("Orvanta PRO ver 4.2 - other.orv"));
    MakeTemporaryFiles();
    EXPECT_TRUE(window->close());
    // Every file must remain, since the other instance may still be using them.
    EXPECT_EQ(RemainingTemporaryFiles(), static_cast<int>(std::size(TemporaryFiles)));
}

TEST_F(StartupTest, NoUserDataFolderMeansNoCleanUp) {
    // Made while the folder is still set, because the helper builds its paths from it.
    MakeTemporaryFiles();
    const QString saved = Constants::AppDataFolder;
    // With an empty folder the listed paths, such as "/preview/main.html", would point to the root
    // of the drive, so the clean-up must do nothing at all.
    Constants::AppDataFolder.clear();
    frmMain::DeleteTemporaryFiles();
    // Restored before counting, as the count looks the files up through UserDataFolder().
    Constants::AppDataFolder = saved;
    EXPECT_EQ(RemainingTemporaryFiles(), static_cast<int>(std::size(TemporaryFiles)));
}
