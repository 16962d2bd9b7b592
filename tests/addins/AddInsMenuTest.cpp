// The add-in set-up window and the Add-ins menu's commands.
#include "AddInsFixture.h"
#include "compiler/AddInComponents.h"
#include "compiler/frmDynamicLinkCode.h"
#include "compiler/frmDynamicMenus.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

// Adds nothing to AddInsTest; it gives these tests a suite name of their own.
class AddInsMenuTest : public AddInsTest {};

// OK counts as a change even when the stored option is left as it was: IsDirty starts false and
// must end true. The second window starts from the stored 2 and picks 1, which shows that a new
// choice is stored too.
TEST_F(AddInsMenuTest, ServerSideSetupOpensOnTheStoredOptionAndKeepsItOnOK) {
    Constants::ServerSideContent = 2;
    Constants::ActinicIncludeMenu = 1;
    Constants::IsDirty = false;
    frmDynamicMenus setup;
    setup.Initialize();
    EXPECT_TRUE(setup.Option1[2]->isChecked());
    // isHidden tells whether a frame was hidden explicitly. The window itself is never shown here,
    // so isVisible would be false for both frames.
    EXPECT_FALSE(setup.Frame1->isHidden());
    EXPECT_TRUE(setup.Frame2->isHidden());
    setup.comOK->click();
    EXPECT_EQ(Constants::ServerSideContent, 2);
    EXPECT_EQ(Constants::ActinicIncludeMenu, 1);
    EXPECT_TRUE(Constants::IsDirty);

    frmDynamicMenus other;
    other.Initialize();
    other.Option1[1]->click();
    other.comOK->click();
    EXPECT_EQ(Constants::ServerSideContent, 1);
}

TEST_F(AddInsMenuTest, ActinicSetupShowsOnlyItsOptionsAndStoresOneOnlyForInclude) {
    struct Case {
        int picked;
        qint16 stored;
    } cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        Constants::ServerSideContent = 2;
        // The setting starts at the opposite of the expected result, so a window that stored
        // nothing would fail: for the case {1, 1} it starts at 0.
        Constants::ActinicIncludeMenu = c.stored == 1 ? 0 : 1;
        frmDynamicMenus setup;
        setup.isActMenu = true;
        setup.Initialize();
        EXPECT_EQ(setup.windowTitle(), QStringLiteral("Setup Actinic Menu"));
        EXPECT_TRUE(setup.Frame1->isHidden());
        EXPECT_FALSE(setup.Frame2->isHidden());
        EXPECT_TRUE(setup.Option2[Constants::ActinicIncludeMenu]->isChecked());
        setup.Option2[c.picked]->click();
        setup.comOK->click();
        EXPECT_EQ(Constants::ActinicIncludeMenu, c.stored);
        EXPECT_EQ(Constants::ServerSideContent, 2);
    }
}

// Both option groups are clicked in both modes, and each click picks something other than the
// stored value (2 against 1, and 1 against 0), so a setting written despite Cancel would show up.
TEST_F(AddInsMenuTest, CancelKeepsBothSettingsAndTheChangedState) {
    for (bool actinic : {false, true}) {
        Constants::ServerSideContent = 1;
        Constants::ActinicIncludeMenu = 0;
        Constants::IsDirty = false;
        frmDynamicMenus setup;
        setup.isActMenu = actinic;
        setup.Initialize();
        setup.Option1[2]->click();
        setup.Option2[1]->click();
        setup.comCancel->click();
        EXPECT_EQ(Constants::ServerSideContent, 1);
        EXPECT_EQ(Constants::ActinicIncludeMenu, 0);
        EXPECT_FALSE(Constants::IsDirty);
    }
}

TEST_F(AddInsMenuTest, LinkRowsFollowTheCompiledFilesBanner) {
    Constants::CompiledMenuName = QStringLiteral("nav");
    // Opening with WriteOnly empties the file, so each call replaces the banner. An ASSERT in a
    // lambda leaves only the lambda, not the test.
    auto compiled = [&](const QByteArray& first) {
        QFile f(site + QStringLiteral("/nav.js"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(first + "\r\nvar n=null;\r\n");
    };
    // The link commands are enabled or disabled as their menus are about to show, so the signals
    // are emitted by hand. The pair holds the server-side command first, then the Actinic one.
    auto open = [&] {
        emit main->mnuAddInsDynamicMenus->aboutToShow();
        emit main->mnuAddInsActinicMenus->aboutToShow();
        return std::pair{main->mnuAddInsDynLink->isEnabled(), main->mnuAddInsActLink->isEnabled()};
    };
    // No Site_Root: nothing to link.
    compiled("//----------DHTML Server-Side Menu, 632");
    EXPECT_EQ(open(), std::pair(false, false));
    Constants::SiteRootFolder = site + u'/';
    EXPECT_EQ(open(), std::pair(true, false));
    compiled("//----------DHTML Actinic Menu, 632");
    EXPECT_EQ(open(), std::pair(false, true));
    // A plain menu's banner shares its beginning and its number with the other two, so neither may
    // be enough to enable a link.
    compiled("//----------DHTML Menu, 632");
    EXPECT_EQ(open(), std::pair(false, false));
}

TEST_F(AddInsMenuTest, CommandsOpenTheirWindows) {
    MainMenu(0);
    Constants::CompiledMenuName = QStringLiteral("shop");
    // Both flags start at the opposite of the value first expected, so each check needs the window
    // to have really passed through onModal.
    bool setupAct = true, codeAct = false;
    QString codeName;
    onModal = [&](QDialog& form) {
        if (auto* s = qobject_cast<frmDynamicMenus*>(&form)) setupAct = s->isActMenu;
        if (auto* c = qobject_cast<frmDynamicLinkCode*>(&form)) {
            codeAct = c->isActMenu;
            codeName = c->MName;
        }
        EXPECT_EQ(form.parentWidget(), main.get());
        // Rejected closes each window as if cancelled, so no setting is changed on the way.
        return int(QDialog::Rejected);
    };
    main->mnuAddInsDynSetup->trigger();
    EXPECT_FALSE(setupAct);
    main->mnuAddInsActinicSetup->trigger();
    EXPECT_TRUE(setupAct);
    main->mnuAddInsDynLink->trigger();
    main->mnuAddInsActLink->trigger();
    EXPECT_TRUE(codeAct);
    EXPECT_EQ(codeName, QStringLiteral("shop"));
    // The list proves the order of the windows. It is also the only check on frmDynamicLink, which
    // the handler above does not look at.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmDynamicMenus"), QStringLiteral("frmDynamicMenus"),
                                  QStringLiteral("frmDynamicLink"), QStringLiteral("frmDynamicLinkCode")}));
    main->mnuAddInsView->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), QStringLiteral("/addins"));
    EXPECT_TRUE(main->mnuAddInsView->isVisible());
    EXPECT_EQ(main->mnuAddInsDynSetup->text(), QStringLiteral("Setup Server-Side Menu..."));
    EXPECT_EQ(main->mnuAddInsActinicSetup->text(), QStringLiteral("Setup Actinic Menu..."));
}

// The three cases are no file at all, a library with the wrong interface, and a proper one. The
// first two must give one message box each and the last none.
TEST_F(AddInsMenuTest, AboutLoadsOnlyAComponentOfItsKindFromTheProgramFolder) {
    struct Case {
        const char* buildCase;  // empty: no file
        bool missing;
    } cases[] = {{"", true}, {"ss_wrong_iid", true}, {"ss_123", false}};
    for (const Case& c : cases) {
        QTemporaryDir program;
        // An empty temporary folder becomes the program folder, so an add-in beside the real
        // program cannot affect the result.
        Constants::SetProgramFolderOverride(program.path());
        if (*c.buildCase) {
            const QString target = program.path() + QLatin1String(AddIns::ServerSideMenusPath);
            // QFile::copy does not create folders, so the target's path is made first.
            QDir().mkpath(QFileInfo(target).absolutePath());
            ASSERT_TRUE(QFile::copy(TestSupport::ProgramDir() + QStringLiteral("/tests/fakeaddins/") +
                                        QLatin1String(c.buildCase) + QStringLiteral("/orvServerSideMenus.so"),
                                    target));
        }
        // Message boxes pile up over the cases, so only the difference from this count belongs to
        // the current one.
        const qsizetype before = boxes.Requests().size();
        main->mnuAddInsAbout->trigger();
        // The folder is put back before the next ASSERT, which would leave the test at once on
        // failure and keep the override on a folder deleted with program.
        Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
        ASSERT_EQ(boxes.Requests().size() - before, c.missing ? 1 : 0) << c.buildCase;
        if (!c.missing) continue;
        const auto& box = boxes.Requests().back();
        EXPECT_EQ(box.Title, QStringLiteral("Corrupted or missing installation of Add-in"));
        EXPECT_EQ(box.Prompt, QStringLiteral("The installation of Server-Side Menus Add-in is missing or "
                                             "corrupted.\r\nPlease install Add-in and try again."));
        EXPECT_EQ(box.Style, 16);
    }
}
