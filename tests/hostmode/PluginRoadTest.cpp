// The plug-in mode as a user meets it: started by the web editor on a folder
// web, Generate Menu, a restart, Update Menu, and the failures on the way.
#include "HostWebFixture.h"
#include "styles/gallery/GalleryWindow.h"
#include "TestSupport.h"
#include "app/Module1.h"
#include "app/frmMain.h"
#include "base/Constants.h"
#include "editor/MenuEditor.h"
#include "images/frmImageManager.h"
#include "publish/frmWait.h"
#include "publish/frontpage/BorderSnippet.h"
#include "publish/frontpage/frmExistingOrv.h"
#include "styles/StyleCollection.h"
#include "styles/frmGalleryWindow.h"
#include "toolkit/ModalForms.h"
#include "toolkit/WindowHelpers.h"

#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <memory>

namespace {
QStringList childTexts(MenuTreeNode* node) {
    QStringList texts;
    for (MenuTreeNode* child : node->ChildNodes()) texts << child->Text();
    return texts;
}
QString member(const QString& key, const char* name) {
    return Constants::ElementColl.Item(key)->GetMember(QLatin1String(name)).toString();
}
} // namespace

// Runs the main window in plug-in mode without a user. Start builds a new frmMain from command
// arguments; its web requests reach the shared folder host through the factory, its dialogs go to
// a handler that answers them, and message boxes go to the recorder. Tests then read the menu
// tree, the files of the web, the host's log and the recorded prompts. The flags noHost and
// createNew steer the calls that follow, while the other plain fields record what the handler saw.
class PluginRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::IsDirty = false;
        Constants::FPMode = false;
        Constants::CurrentNode.clear();
        web.WriteStandardWeb();
        host = std::make_shared<FolderWebHost::HostApplication>();
        HostWeb::SetFactory([this] {
            // The lambda reads noHost when it is called, so a test can take the host away and give
            // it back between two starts.
            if (noHost) RaiseError(HostWeb::NoHost, QStringLiteral("ActiveX component can't create object"));
            return HostWeb::ApplicationPtr(host);
        });
        ModalForms::SetHandler([this](QDialog& form) {
            modalForms << form.objectName();
            // Runs the named task at once instead of showing the window. The task may bring up a
            // further dialog, which enters this handler again while the wait window is still
            // current.
            if (auto* wait = qobject_cast<frmWait*>(&form)) {
                waitTasks << wait->loadProcedure;
                wait->RunTask();
                return wait->result();
            }
            if (form.objectName() == QLatin1String("frmGallery")) galleryOptions = {frmGallery::Option1, frmGallery::Option2};
            if (auto* question = qobject_cast<frmExistingOrv*>(&form)) {
                // Taken while the question is up: the wait window must still be there with an
                // empty loadProcedure, so that it has no task left to start.
                waitEmptiedAtQuestion = frmWait::Current() && frmWait::Current()->loadProcedure.isEmpty();
                openOldSelected = question->Option1->isChecked();
                if (createNew) question->Option2->setChecked(true);
                question->Command1_Click();
            }
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override {
        // The window goes first, while the factory and the dialog handler it may call are still
        // set; both capture this fixture and must not outlast it.
        window.reset();
        HostWeb::SetFactory({});
        ModalForms::SetHandler({});
        Module1::SetCommandArguments({});
        Constants::FPMode = false;
    }

    // Acts as a restart of the program: the old window is destroyed before the new one is built,
    // and the dialog and task lists begin empty. The recorded message boxes are not cleared, so a
    // test that starts several times has to count from an earlier size.
    void Start(const QStringList& arguments) {
        window.reset();
        modalForms.clear();
        waitTasks.clear();
        Module1::SetCommandArguments(arguments);
        window = std::make_unique<frmMain>();
        window->Load();
        window->Form_Activate();
    }
    void StartOnWeb() { Start({QStringLiteral("App=FP"), QStringLiteral("URL=") + web.Path()}); }
    MenuTreeNode* MainMenu() const { return TreeEditor::tvTreeView().First(); }
    QStringList Prompts() const {
        QStringList prompts;
        for (const auto& r : boxes.Requests()) prompts << r.Prompt;
        return prompts;
    }
    // The menu files that Generate puts into the web must not stay behind in the user data folder,
    // after a failure as little as after a success.
    bool StagingEmpty() const {
        const QString folder = Constants::UserDataFolder();
        return !QFileInfo::exists(folder + QStringLiteral("/menu.js")) && !QFileInfo::exists(folder + QStringLiteral("/menu.orv")) &&
               !QFileInfo::exists(folder + QStringLiteral("/orvdata"));
    }
    QString Border(const char* page) const { return web.Property(QLatin1String(page), QStringLiteral("bottomborder")); }

    TestSupport::IsolatedUserState user;
    TestSupport::MessageBoxRecorder boxes;
    WebFolder web;
    std::shared_ptr<FolderWebHost::HostApplication> host;
    bool noHost = false;
    bool createNew = false;
    std::unique_ptr<frmMain> window;
    QStringList modalForms, waitTasks;
    // Starts as the opposite of what the gallery must show, so a gallery that never opened fails
    // the comparison.
    std::pair<bool, bool> galleryOptions{false, true};
    bool waitEmptiedAtQuestion = false;
    bool openOldSelected = false;
};

TEST_F(PluginRoadTest, StartBuildsTheMenuFromTheNavigationAndOffersTheGallery) {
    // Set to the wrong value beforehand; the start has to clear it.
    ThemeGallery::GalleryFromCommand = true;
    StartOnWeb();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - ") + web.Path() + QStringLiteral("[*]"));
    EXPECT_EQ(waitTasks, QStringList{QStringLiteral("FormActivate")});
    // Home gets no item; A opens a group named after it.
    ASSERT_EQ(childTexts(MainMenu()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Item A does not hold its pages directly: it holds one group, and the group holds A1 and A2.
    // B has no pages below it and so gets no group.
    MenuTreeNode* a = MainMenu()->ChildNodes()[0];
    ASSERT_EQ(a->Children(), 1);
    MenuTreeNode* group = a->Child();
    EXPECT_EQ(group->Text(), QStringLiteral("A"));
    EXPECT_EQ(member(group->Key(), "HeaderText"), QStringLiteral("A"));
    ASSERT_EQ(childTexts(group), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    const QString a2 = group->ChildNodes()[1]->Key();
    EXPECT_EQ(member(a2, "URL"), QStringLiteral("sub/a2.htm"));
    for (const char* name : {"ItemName1", "ItemName2", "ItemName3"}) EXPECT_EQ(member(a2, name), QStringLiteral("A2"));
    EXPECT_EQ(MainMenu()->ChildNodes()[1]->Children(), 0);
    // The gallery, modal, applying to the whole menu, opened by no command.
    EXPECT_TRUE(modalForms.contains(QStringLiteral("frmGallery")));
    EXPECT_EQ(galleryOptions, std::make_pair(true, false));
    EXPECT_FALSE(ThemeGallery::GalleryFromCommand);
    EXPECT_TRUE(boxes.Requests().isEmpty()) << Prompts().join(u'|').toStdString();
    EXPECT_TRUE(TreeEditor::AddFirstItemToSubmenu);
    EXPECT_EQ(host->WebCount(), 0);
}

TEST_F(PluginRoadTest, GenerateCopiesTheMenuIntoTheWebAndItsBottomBorder) {
    StartOnWeb();
    window->mnuToolsGenerateMenu_Click();
    EXPECT_EQ(waitTasks.last(), QStringLiteral("GenerateMenu"));
    EXPECT_TRUE(web.Exists(QStringLiteral("menu.js")));
    EXPECT_TRUE(web.Read(QStringLiteral("menu.orv")).startsWith("<?xml"));
    EXPECT_TRUE(web.Exists(QStringLiteral("orvdata/orvlib1.js")));
    // The border goes on below Home, where a page has no setting of its own.
    EXPECT_EQ(Border("a.htm"), QStringLiteral("True"));
    EXPECT_EQ(Border("a1.htm"), QStringLiteral("True"));
    EXPECT_EQ(Border("sub/a2.htm"), QStringLiteral("True"));
    EXPECT_EQ(Border("index.htm"), QString());
    EXPECT_EQ(Border("b.htm"), QStringLiteral("False"));
    // The stored body ends in two spaces and a line break. These are trimmed, then come two line
    // breaks and the block, and the head and the body tag with its attribute are unchanged.
    const QByteArray border = QByteArrayLiteral("<html><head></head><body bgcolor=\"white\">\r\n<p>Bottom</p>\r\n\r\n") +
                              PlugInFP::BuildBorderSnippet(QStringLiteral("menu.js")).toLatin1() + "</body></html>";
    EXPECT_EQ(web.Read(QStringLiteral("_borders/bottom.htm")), border);
    EXPECT_TRUE(StagingEmpty());
    ASSERT_FALSE(boxes.Requests().isEmpty());
    const auto& done = boxes.Requests().last();
    EXPECT_TRUE(done.Prompt.startsWith(QStringLiteral("Menu generated successfully!\r\n\r\nThe menu appears now")));
    EXPECT_EQ(done.HelpContext, 2870);
    EXPECT_TRUE(done.HelpButton);
    EXPECT_EQ(done.Title, QStringLiteral("Orvanta"));
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_EQ(host->WebCount(), 0);
    // One owner is left, the fixture, so the program has dropped its own reference to the host.
    EXPECT_EQ(host.use_count(), 1);

    // Again: no border setting changes, one block at the end, the theme kept.
    web.Write(QStringLiteral("_pageprops.ini"), web.Read(QStringLiteral("_pageprops.ini")).replace("[a1.htm]\nbottomborder=True\n", ""));
    window->mnuToolsGenerateMenu_Click();
    EXPECT_EQ(Border("a1.htm"), QString());
    EXPECT_EQ(Border("a.htm"), QStringLiteral("True"));
    EXPECT_EQ(web.Read(QStringLiteral("_borders/bottom.htm")), border);
    EXPECT_EQ(web.Property(QStringLiteral("_borders/bottom.htm"), QStringLiteral("theme")), QStringLiteral("Blue"));
    EXPECT_EQ(web.Property(QStringLiteral("_borders/bottom.htm"), QStringLiteral("themesettings")), QStringLiteral("3"));
    EXPECT_TRUE(boxes.Requests().last().Prompt.startsWith(QStringLiteral("Menu generated successfully!")));
}

TEST_F(PluginRoadTest, ARestartLoadsTheStoredMenuAndADeactivatedOneIsOffered) {
    StartOnWeb();
    // The navigation cannot produce this text, so finding it after a restart shows that the menu
    // came from the stored file.
    Constants::ElementColl.Item(QStringLiteral("M0"))->SetMember(QStringLiteral("HeaderText"), QStringLiteral("Stored"));
    window->mnuToolsGenerateMenu_Click();

    host->ClearLog();
    StartOnWeb();
    EXPECT_FALSE(host->Log().contains(QStringLiteral("NavigationRoot")));
    EXPECT_FALSE(modalForms.contains(QStringLiteral("frmGallery")));
    EXPECT_TRUE(window->ExistingMenuLoaded);
    EXPECT_EQ(member(QStringLiteral("M0"), "HeaderText"), QStringLiteral("Stored"));
    EXPECT_EQ(childTexts(MainMenu()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(web.Exists(QStringLiteral("menu.orv")));
    // Loading leaves menu.orv in the web under its own name; neither a "menu.orv.htm" beside it
    // nor a copy in the user data folder remains.
    EXPECT_FALSE(web.Exists(QStringLiteral("menu.orv.htm")));
    EXPECT_FALSE(QFileInfo::exists(Constants::UserDataFolder() + QStringLiteral("/menu.orv")));

    // Without its menu file the stored menu is offered, the wait task emptied first.
    QFile::remove(web.File(QStringLiteral("menu.js")));
    host->ClearLog();
    StartOnWeb();
    EXPECT_TRUE(modalForms.contains(QStringLiteral("frmExistingOrv")));
    EXPECT_TRUE(openOldSelected);
    EXPECT_TRUE(waitEmptiedAtQuestion);
    EXPECT_FALSE(host->Log().contains(QStringLiteral("NavigationRoot")));
    EXPECT_EQ(member(QStringLiteral("M0"), "HeaderText"), QStringLiteral("Stored"));

    createNew = true;
    // Now the handler picks the second option, so the navigation is read, the marker text is gone
    // and the gallery comes up as on a first start.
    StartOnWeb();
    EXPECT_TRUE(host->Log().contains(QStringLiteral("NavigationRoot")));
    EXPECT_NE(member(QStringLiteral("M0"), "HeaderText"), QStringLiteral("Stored"));
    EXPECT_TRUE(modalForms.contains(QStringLiteral("frmGallery")));
}

TEST_F(PluginRoadTest, AWebWithoutNavigationGetsAnEmptyMenuAndNoBlock) {
    // An empty nav element is a readable file, so this is no host error: the start goes on with an
    // empty menu and one notice.
    web.Write(QStringLiteral("_nav.xml"), "<nav/>");
    const QByteArray border = web.Read(QStringLiteral("_borders/bottom.htm"));
    StartOnWeb();
    EXPECT_EQ(MainMenu()->Children(), 0);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("No Navigation Tree has been found."));
    EXPECT_EQ(boxes.Requests()[0].Style, 48);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Orvanta"));

    // Generate still copies the menu files but leaves the border page as it was. Two boxes in all,
    // counting the one from the start, means that the notice takes the place of the success
    // message.
    window->mnuToolsGenerateMenu_Click();
    EXPECT_TRUE(web.Exists(QStringLiteral("menu.js")));
    EXPECT_TRUE(web.Exists(QStringLiteral("orvdata/orvlib1.js")));
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(boxes.Requests()[1].Prompt, QStringLiteral("No Navigation Tree has been found."));
    EXPECT_EQ(boxes.Requests()[1].Title, QStringLiteral("Navigation Tree not found"));
    EXPECT_EQ(web.Read(QStringLiteral("_borders/bottom.htm")), border);
    EXPECT_TRUE(StagingEmpty());
}

TEST_F(PluginRoadTest, HostFailuresAreToldAndTheHostIsLetGo) {
    // A web path that is no folder.
    Start({QStringLiteral("App=FP"), QStringLiteral("URL=") + web.File(QStringLiteral("index.htm"))});
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("No Web has been found. Please specify a correct Web folder."));
    EXPECT_TRUE(window->FPImportFailed);

    // No host at all.
    noHost = true;
    StartOnWeb();
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(boxes.Requests()[1].Title, QStringLiteral("Microsoft Frontpage not installed"));
    EXPECT_EQ(boxes.Requests()[1].Style, 16);
    EXPECT_TRUE(window->FPImportFailed);
    // The window stays usable after the failed start; Generate asks for the host again, meets the
    // same failure and tells it again, leaving no files behind.
    window->mnuToolsGenerateMenu_Click();
    ASSERT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(boxes.Requests()[2].Title, QStringLiteral("Microsoft Frontpage not installed"));
    EXPECT_TRUE(StagingEmpty());

    // Another host error in Generate: its text, no success; the web closed, the host released.
    noHost = false;
    StartOnWeb();
    // The later check counts from the size after this start, so one new box means that the error
    // was told and no success message followed.
    const int before = int(boxes.Requests().size());
    host->FailOn(QStringLiteral("AddFolder"), ErrNo::PermissionDenied, QStringLiteral("Permission denied"));
    window->mnuToolsGenerateMenu_Click();
    ASSERT_EQ(boxes.Requests().size(), before + 1);
    EXPECT_EQ(boxes.Requests().last().Prompt, QStringLiteral("Error: Permission denied"));
    EXPECT_EQ(host->WebCount(), 0);
    EXPECT_EQ(host.use_count(), 1);
    EXPECT_TRUE(StagingEmpty());

    // A web the host had open stays open.
    host->OpenWeb(web.Path());
    window->mnuToolsGenerateMenu_Click();
    EXPECT_TRUE(boxes.Requests().last().Prompt.startsWith(QStringLiteral("Menu generated successfully!")));
    EXPECT_EQ(host->WebCount(), 1);
}

TEST_F(PluginRoadTest, UpdateKeepsMenuWideSettingsAndAFailedOneChangesNothing) {
    StartOnWeb();
    const QString m0 = MainMenu()->Key();
    // Values are set on the main menu, in a style and in the project-wide settings, since Update
    // rebuilds the tree and has to carry all three kinds over.
    auto menu = Constants::ElementColl.Item(m0);
    menu->SetMember(QStringLiteral("HeaderText"), QStringLiteral("Top"));
    menu->SetMember(QStringLiteral("HorizontalDistanceFromCorner"), QStringLiteral("42"));
    menu->SetMember(QStringLiteral("MenuTypeNew"), QStringLiteral("1"));
    StyleEditorFrame::MyStylesColl().Item(QStringLiteral("Main Items Style"))->SetMember(QStringLiteral("BGColor1"), QStringLiteral("#123456"));
    Constants::IgnoreThirdState = 1;
    Constants::ComboFix = 1;
    Constants::AdvancedScript = QStringLiteral("kept();");
    // Against the standard navigation A2 is gone and the page "C & D" is new, so the tree has to
    // change. The label is escaped in the XML and must arrive decoded.
    web.Write(QStringLiteral("_nav.xml"),
              "<nav><page file=\"index.htm\" label=\"Home\"><page file=\"a.htm\" label=\"A\"><page file=\"a1.htm\" label=\"A1\"/></page>"
              "<page file=\"b.htm\" label=\"B\"/><page file=\"c.htm\" label=\"C &amp; D\"/></page></nav>");

    window->mnuToolsUpdateNavStructure_Click();
    EXPECT_EQ(waitTasks.last(), QStringLiteral("UpdateMenu"));
    ASSERT_EQ(childTexts(MainMenu()), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C & D")}));
    const QString root = MainMenu()->Key();
    EXPECT_EQ(member(root, "HeaderText"), QStringLiteral("Top"));
    EXPECT_EQ(member(root, "HorizontalDistanceFromCorner"), QStringLiteral("42"));
    EXPECT_EQ(member(root, "MenuTypeNew"), QStringLiteral("1"));
    EXPECT_EQ(StyleEditorFrame::MyStylesColl().Item(QStringLiteral("Main Group Style"))->GetMember(QStringLiteral("MenuTypeNew")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(StyleEditorFrame::MyStylesColl().Item(QStringLiteral("Main Items Style"))->GetMember(QStringLiteral("BGColor1")).toString(),
              QStringLiteral("#123456"));
    EXPECT_EQ(Constants::IgnoreThirdState, 1);
    EXPECT_EQ(Constants::ComboFix, 1);
    EXPECT_EQ(Constants::AdvancedScript, QStringLiteral("kept();"));
    const QString b = MainMenu()->ChildNodes()[1]->Key();
    // The changed style colour has to reach the newly made item as well. b.htm has no pages below
    // it, so its HasSubmenuImage members are all "n".
    EXPECT_EQ(member(b, "BGColor1"), QStringLiteral("#123456"));
    for (const char* name : {"HasSubmenuImage1", "HasSubmenuImage2", "HasSubmenuImage3"}) EXPECT_EQ(member(b, name), QStringLiteral("n"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - ") + web.Path() + QStringLiteral("[*]"));

    // An import that fails leaves the project as it was.
    const QStringList texts = childTexts(MainMenu());
    // Goes down from item A to its group and on to the group's first item, A1. The key is kept so
    // that the same element can be asked for after the failed import.
    const QString key = MainMenu()->ChildNodes()[0]->Child()->Child()->Key();
    Constants::IsDirty = true;
    host->FailOn(QStringLiteral("NavigationRoot"), ErrNo::PermissionDenied, QStringLiteral("Permission denied"));
    window->mnuToolsUpdateNavStructure_Click();
    EXPECT_EQ(boxes.Requests().last().Prompt, QStringLiteral("Permission denied"));
    EXPECT_EQ(childTexts(MainMenu()), texts);
    EXPECT_EQ(member(key, "ItemName1"), QStringLiteral("A1"));
    EXPECT_EQ(member(MainMenu()->Key(), "HeaderText"), QStringLiteral("Top"));
    EXPECT_EQ(StyleEditorFrame::MyStylesColl().Item(QStringLiteral("Main Items Style"))->GetMember(QStringLiteral("BGColor1")).toString(),
              QStringLiteral("#123456"));
    EXPECT_EQ(Constants::AdvancedScript, QStringLiteral("kept();"));
    // IsDirty was set before the call; a failed update must not make unsaved changes look saved.
    EXPECT_TRUE(Constants::IsDirty);
}

TEST_F(PluginRoadTest, TheWebAddressComesAfterTheFirstPluginArgument) {
    struct Case {
        QStringList arguments;
        const char* web;
    };
    // Letter case of the plug-in argument and an empty argument in between do not matter. A URL
    // argument that itself contains "App=FP" keeps that text as part of the address, giving
    // "x/App=FP", also when the plain plug-in argument stands behind it. Quotes around an address
    // with a space are taken off, and URL without "=" gives an empty address.
    const Case cases[] = {
        {{QStringLiteral("App=FP"), QStringLiteral("URL=webs/a")}, "webs/a"},
        {{QStringLiteral("app=fp"), QString(), QStringLiteral("URL=webs/a")}, "webs/a"},
        {{QStringLiteral("URL=x/App=FP"), QStringLiteral("APP=FP")}, "x/App=FP"},
        {{QStringLiteral("App=FP"), QStringLiteral("URL=\"my webs/a\"")}, "my webs/a"},
        {{QStringLiteral("App=FP"), QStringLiteral("URL")}, ""},
    };
    for (const Case& c : cases) {
        const int before = int(boxes.Requests().size());
        Start(c.arguments);
        // None of these addresses opens as a web, so the start fails with one box. HostWebURL can
        // still be compared, as it keeps the address that was tried.
        EXPECT_EQ(window->HostWebURL, QLatin1String(c.web)) << c.arguments.join(u' ').toStdString();
        ASSERT_EQ(boxes.Requests().size(), before + 1);
        EXPECT_EQ(boxes.Requests().last().Prompt, QStringLiteral("No Web has been found. Please specify a correct Web folder."));
        EXPECT_TRUE(window->FPImportFailed);
    }
}

TEST_F(PluginRoadTest, TheWaitWindowRunsOnlyTheTaskNamedExactly) {
    StartOnWeb();
    host->ClearLog();
    {
        frmWait wait(window.get());
        // The name differs from GenerateMenu in letter case alone and so matches no task: the host
        // is not asked and the result is not Accepted.
        wait.loadProcedure = QStringLiteral("generatemenu");
        wait.RunTask();
        EXPECT_TRUE(host->Log().isEmpty());
        EXPECT_NE(wait.result(), int(QDialog::Accepted));
        EXPECT_FALSE(web.Exists(QStringLiteral("menu.js")));
    }
    {
        // Cleared first, so that the true found below comes from this run; c carries the gallery's
        // index as text.
        frmImageManager::Instance()->GalleryLoaded[2] = false;
        frmWait wait(window.get());
        wait.loadProcedure = QStringLiteral("LoadPictures");
        wait.c = QStringLiteral("2");
        wait.RunTask();
        EXPECT_TRUE(frmImageManager::Instance()->GalleryLoaded[2]);
        EXPECT_EQ(wait.result(), int(QDialog::Accepted));
        frmImageManager::Unload();
    }
    {
        // Shown with its name emptied, the window runs nothing and stays.
        frmWait wait(window.get());
        wait.loadProcedure = QStringLiteral("GenerateMenu");
        wait.loadProcedure.clear();
        wait.show();
        // Lets the event loop run for 20 ms, so that a task started by a timer or by the show
        // event would have its chance before the checks.
        QTest::qWait(20);
        EXPECT_TRUE(wait.isVisible());
        EXPECT_TRUE(host->Log().isEmpty());
    }
}

TEST_F(PluginRoadTest, ClosingAChangedProjectWithYesGenerates) {
    StartOnWeb();
    Constants::IsDirty = true;
    // Answers the question about saving the changes. Yes in plug-in mode means Generate, so the
    // web gets its files, the project counts as saved and closing goes on.
    boxes.QueueAnswer(APIsConstants::vbYes);
    bool cancel = false;
    window->Form_QueryUnload(cancel, 0);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(waitTasks.last(), QStringLiteral("GenerateMenu"));
    EXPECT_TRUE(web.Exists(QStringLiteral("menu.js")));
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_TRUE(StagingEmpty());
}

TEST_F(PluginRoadTest, ToolsImportReadsTheNavigationOfAnyWeb) {
    Start({});
    // Outside plug-in mode a stored menu is not looked for.
    web.Write(QStringLiteral("menu.js"), "x");
    web.Write(QStringLiteral("menu.orv"), "x");
    APIsConstants::SetBrowseForFolderHandler([this](const APIsConstants::BrowseForFolderRequest&) { return web.Path(); });
    window->mnuToolsImport_Click();
    APIsConstants::SetBrowseForFolderHandler({});
    EXPECT_FALSE(window->FPImportFailed);
    EXPECT_EQ(childTexts(MainMenu()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("Import Succesfully Finished."));
    EXPECT_EQ(boxes.Requests()[0].Style, 64);
    // An import is a change not yet saved, which is also why the second import below asks first
    // and needs a queued answer.
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_EQ(host->WebCount(), 0);

    // A navigation file that names a page outside the web changes nothing.
    web.Write(QStringLiteral("_nav.xml"), "<nav><page file=\"../../etc/passwd\" label=\"X\"/><page file=\"b.htm\" label=\"B\"/></nav>");
    APIsConstants::SetBrowseForFolderHandler([this](const APIsConstants::BrowseForFolderRequest&) { return web.Path(); });
    boxes.QueueAnswer(APIsConstants::vbNo);  // keep the changes unsaved
    window->mnuToolsImport_Click();
    APIsConstants::SetBrowseForFolderHandler({});
    EXPECT_TRUE(window->FPImportFailed);
    EXPECT_TRUE(boxes.Requests().last().Prompt.contains(QStringLiteral("leads out of the web")));
    // b.htm alone would be a valid page; that the old tree is still there shows that nothing of a
    // partly bad file is taken over.
    EXPECT_EQ(childTexts(MainMenu()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(PluginRoadTest, AFailedReadOfTheStoredMenuLeavesItInTheWeb) {
    // Both files exist, so the start takes the stored menu; the content need not be a real
    // project, because the read fails first.
    web.Write(QStringLiteral("menu.js"), "x");
    web.Write(QStringLiteral("menu.orv"), "stored");
    host->FailOn(QStringLiteral("SaveAs"), ErrNo::PathFileAccess, QStringLiteral("Path/File access error"));
    StartOnWeb();
    EXPECT_EQ(boxes.Requests().last().Prompt, QStringLiteral("Path/File access error"));
    EXPECT_TRUE(window->FPImportFailed);
    // The failure must not leave the stored menu renamed or emptied: it stands under its old name
    // with its old bytes.
    EXPECT_EQ(web.Read(QStringLiteral("menu.orv")), QByteArray("stored"));
    EXPECT_FALSE(web.Exists(QStringLiteral("menu.orv.htm")));
    EXPECT_EQ(host->WebCount(), 0);
}

TEST_F(PluginRoadTest, ShownForRealTheWaitWindowRunsItsTaskOnceAndCloses) {
    StartOnWeb();
    window->mnuToolsGenerateMenu_Click();
    // The first run leaves a generated web behind; without menu.js the next start has to ask about
    // the stored menu while the wait window is up.
    QFile::remove(web.File(QStringLiteral("menu.js")));
    // The wait window runs its own modal loop; the question over it is answered.
    int waitShown = 0;
    ModalForms::SetHandler([&](QDialog& form) {
        if (auto* wait = qobject_cast<frmWait*>(&form)) {
            ++waitShown;
            // wait is also the context object, so the timer dies with the window and cannot reject
            // one that is already gone.
            QTimer::singleShot(10000, wait, &QDialog::reject);  // a task that never ends fails, not hangs
            // exec runs an event loop of its own, so the window starts its task itself here,
            // unlike under the fixture's handler, which calls RunTask.
            return wait->exec();
        }
        if (auto* question = qobject_cast<frmExistingOrv*>(&form)) question->Command1_Click();
        return int(QDialog::Rejected);
    });
    host->ClearLog();
    StartOnWeb();
    EXPECT_EQ(waitShown, 1);
    EXPECT_EQ(host->Log().filter(QStringLiteral("OpenWeb")).size(), 1);
    EXPECT_TRUE(window->ExistingMenuLoaded);
    EXPECT_EQ(childTexts(MainMenu()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(frmWait::Current(), nullptr);
}

TEST_F(PluginRoadTest, GenerateWritesNothingThroughALinkOutOfTheWeb) {
    OutsideFolder outside;

    // The properties link out: the border changes are refused.
    web.Link(QStringLiteral("_pageprops.ini"), outside.Victim());
    StartOnWeb();
    window->mnuToolsGenerateMenu_Click();
    EXPECT_EQ(boxes.Requests().last().Prompt,
              QStringLiteral("Error: The name \"_pageprops.ini\" leads out of the web."));
    outside.ExpectUntouched();

    // The border page is a dangling link out: its save is refused.
    QFile::remove(web.File(QStringLiteral("_pageprops.ini")));
    QFile::remove(web.File(QStringLiteral("menu.js")));
    web.Link(QStringLiteral("_borders/bottom.htm"), outside.Path() + QStringLiteral("/bottom.htm"));
    window->mnuToolsGenerateMenu_Click();
    EXPECT_EQ(boxes.Requests().last().Prompt,
              QStringLiteral("Error: The name \"_borders/bottom.htm\" leads out of the web."));
    outside.ExpectUntouched();
}

TEST_F(PluginRoadTest, ADamagedLibraryDataFileStopsGenerateWithItsNotice) {
    StartOnWeb();
    // A program folder whose library data file starts with a record of another build.
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    QFile shipped(Constants::ProgramFolder() + QStringLiteral("/orvlib.dat"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray bytes = shipped.readAll();
    ASSERT_GE(bytes.size(), 6);
    // Overwrites the first four bytes with the next build number in little-endian order and leaves
    // the rest as shipped, so the copy differs from a good file in that number alone.
    qToLittleEndian<qint32>(Constants::BuildNumber + 1, bytes.data());
    QFile damaged(program.path() + QStringLiteral("/orvlib.dat"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    ASSERT_EQ(damaged.write(bytes), bytes.size());
    damaged.close();
    Constants::SetProgramFolderOverride(program.path());
    // The guard undoes the process-wide override however the test is left and, being declared
    // after program, does so before that folder is deleted.
    const auto back = qScopeGuard([] { Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR)); });

    modalForms.clear();
    const qsizetype before = boxes.Requests().size();
    window->mnuToolsGenerateMenu_Click();
    EXPECT_EQ(modalForms.count(QStringLiteral("frmCorrupted")), 1) << modalForms.join(u',').toStdString();
    EXPECT_FALSE(web.Exists(QStringLiteral("menu.js")));
    for (const auto& box : boxes.Requests().mid(before))
        EXPECT_FALSE(box.Prompt.startsWith(QStringLiteral("Menu generated successfully!")));
    EXPECT_TRUE(StagingEmpty());
}
