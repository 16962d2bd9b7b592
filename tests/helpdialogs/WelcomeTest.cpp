/*
 * Drives the welcome dialog as a user would: pick one of three choices, perhaps a row of the
 * recent list, then continue. Settings, files and folders are prepared before frmWelcome is built,
 * since its list is filled by then. The effects are read from the dialog, the main window's
 * caption, the project names in Constants and the mru settings. The onModal function, boxes and
 * the CommonDialog handler answer in the user's place, while shown and boxes.Requests() record
 * what came up.
 */
#include "HelpDialogsFixture.h"
#include "Waits.h"
#include "styles/gallery/GalleryWindow.h"

#include "app/frmWelcome.h"
#include "toolkit/orvButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {
QStringList rows(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}
// Letters 10 twips wide, dots 2: the marker is narrower than what it replaces.
long fixedMeasure(const QString& s) { return 10L * (s.size() - s.count(u'.')) + 2L * s.count(u'.'); }

// Chooses "Open an existing menu project", selects a row of the list and continues.
void continueWithRow(frmWelcome& welcome, int row) {
    // Option2 has to be clicked before the row is set, because the click enables the list and
    // itself selects row 0. Row 0 is the browse entry, so recent projects start at row 1.
    welcome.show();
    welcome.Option2->click();
    welcome.lstExistingMenus->setCurrentRow(row);
    welcome.cmdContinue->click();
}

// Recent entry n is a pair of settings: n = 2 writes mru2fp for the folder and mru2fn for the
// file. The entries are written one by one, so a test can leave gaps.
void setRecent(int n, const QString& folder, const QString& file) {
    Settings::Save(QStringLiteral("mru%1fp").arg(n), folder);
    Settings::Save(QStringLiteral("mru%1fn").arg(n), file);
}
} // namespace

// A text that is too wide loses one character a round at the marker, until it fits or the shortest
// form is reached. Fifteen letters measure 150. At width 146 the first round replaces G, and 14
// letters plus three dots are 140 + 6 = 146, which fits. At 145 this is one too wide, so H goes as
// well and 136 remains.
TEST(frmWelcome, ShortenPathToWidth) {
    frmWelcome::SetTextMeasure(fixedMeasure);
    struct Case {
        const char* name;
        const char* text;
        int width;
        const char* result;
    };
    // A marker already in the text counts towards its width: 12 letters and three dots are 126,
    // over 125, so the F before the marker goes and 116 fits. Width 0 cannot be met; "ABCD" stops
    // at "...D", and the empty text comes back as it is even for -1.
    const Case cases[] = {
        {"fits", "ABCDEFGHIJKLMNO", 150, "ABCDEFGHIJKLMNO"},
        {"first round drops the 7th character", "ABCDEFGHIJKLMNO", 146, "ABCDEF...HIJKLMNO"},
        {"second round drops the next one", "ABCDEFGHIJKLMNO", 145, "ABCDEF...IJKLMNO"},
        {"a marker in a text that fits stays", "AB...CD", 46, "AB...CD"},
        {"a marker of the text goes in the first round", "ABCDEF...GHIJKL", 125, "ABCDE...GHIJKL"},
        {"too narrow: the shortest text", "ABCD", 0, "...D"},
        {"too narrow, empty text", "", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frmWelcome::ShortenPathToWidth(QLatin1String(c.text), static_cast<qint16>(c.width)),
                  QLatin1String(c.result));
    }
    // The measure is static, so it is cleared again; otherwise the fixed widths would reach later
    // tests that shorten paths.
    frmWelcome::SetTextMeasure({});
}

TEST_F(HelpDialogsTest, TheWelcomeDialogOpensOnCreateNewWithTheRecentProjects) {
    setRecent(1, QStringLiteral("/sites/shop"), QStringLiteral("menu.orv"));
    // Entry 2 has neither folder nor file and is left out of the list without ending it: entry 3
    // still appears. Its missing folder leaves just the separator in front, "/loose.orv".
    setRecent(2, QString(), QString());
    setRecent(3, QString(), QStringLiteral("loose.orv"));
    frmWelcome welcome(main.get());
    EXPECT_EQ(welcome.windowTitle(), QStringLiteral("Welcome to Orvanta PRO ver 4.2"));
    EXPECT_TRUE(welcome.Option1->isChecked());
    EXPECT_FALSE(welcome.lstExistingMenus->isEnabled());
    // The list has a current row only while its choice is active: -1 under Option1 and Option3, 0
    // as soon as Option2 is clicked.
    EXPECT_EQ(welcome.lstExistingMenus->currentRow(), -1);
    EXPECT_EQ(rows(welcome.lstExistingMenus),
              (QStringList{QStringLiteral("Browse for more files..."), QStringLiteral("/sites/shop/menu.orv"),
                           QStringLiteral("/loose.orv")}));
    EXPECT_TRUE(welcome.Tips.TipList.contains(welcome.lblTipText->text()));

    welcome.Option2->click();
    EXPECT_TRUE(welcome.lstExistingMenus->isEnabled());
    EXPECT_EQ(welcome.lstExistingMenus->currentRow(), 0);
    welcome.Option3->click();
    EXPECT_FALSE(welcome.lstExistingMenus->isEnabled());
    EXPECT_EQ(welcome.lstExistingMenus->currentRow(), -1);
}

TEST_F(HelpDialogsTest, WithoutRecentProjectsOnlyBrowseIsListed) {
    frmWelcome welcome(main.get());
    EXPECT_EQ(rows(welcome.lstExistingMenus), QStringList{QStringLiteral("Browse for more files...")});
}

TEST_F(HelpDialogsTest, ALongRecentPathIsShortenedToTheListsWidth) {
    // "/home/" is six characters long, just the part that shortening keeps in front of the marker
    // here, and the file name survives because characters go from the middle. Row 1 is looked at
    // because row 0 is the browse entry.
    const QString longFolder = QStringLiteral("/home/someone/web sites/a very long folder name/that goes on and on");
    setRecent(1, longFolder, QStringLiteral("menu.orv"));
    frmWelcome welcome(main.get());
    const QString shown = welcome.lstExistingMenus->item(1)->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("..."))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("menu.orv"))) << shown.toStdString();
}

TEST_F(HelpDialogsTest, ClickingTheStartupCaptionTwiceRestoresTheSetting) {
    Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    main->mnuToolsShowTipOnStartup->setChecked(false);
    frmWelcome welcome(main.get());
    EXPECT_FALSE(welcome.chkLoadTipsAtStartup->isChecked());
    QTest::mouseClick(welcome.Label3, Qt::LeftButton);
    EXPECT_EQ(Settings::Get(QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
    EXPECT_TRUE(main->mnuToolsShowTipOnStartup->isChecked());
    QTest::mouseClick(welcome.Label3, Qt::LeftButton);
    EXPECT_EQ(Settings::Get(QStringLiteral("Show Tips at Startup")), QStringLiteral("0"));
    EXPECT_FALSE(main->mnuToolsShowTipOnStartup->isChecked());
}

TEST_F(HelpDialogsTest, EscapeClosesTheWelcomeDialogDoingNothing) {
    frmWelcome welcome(main.get());
    welcome.show();
    // The key is sent to the list and not to the dialog, so this also covers closing from a child
    // widget. No project was opened, and the caption is still the base text with Qt's [*]
    // placeholder for the modified mark.
    QTest::keyClick(welcome.lstExistingMenus, Qt::Key_Escape);
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_EQ(welcome.result(), QDialog::Rejected);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(boxes.Requests().isEmpty());
    EXPECT_EQ(main->windowTitle(), frmMain::CaptionBase() + QStringLiteral("[*]"));
}

TEST_F(HelpDialogsTest, CreateNewOffersTheThemeGalleryOnlyWithSampleItemsAndThemes) {
    struct Case {
        const char* name;
        int useSampleItems;
        bool themes;
        bool gallery;
    };
    const Case cases[] = {{"sample items off", 0, true, false},
                          {"no theme in the gallery folder", 1, false, false},
                          {"sample items and themes", 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is set in each round, because the second case moves it to one without themes
        // and the third needs the real one back.
        if (c.themes)
            Constants::SetProgramFolderOverride(TestSupport::ProgramDir());
        else
            UseOwnProgramFolder();
        Constants::UseSampleItems = c.useSampleItems;
        // The three flags start at the opposite of what the gallery should find, so a handler that
        // leaves them alone is noticed.
        ThemeGallery::GalleryFromCommand = true;
        frmGallery::Option1 = false;
        frmGallery::Option2 = true;
        shown.clear();
        bool galleryFromMenu = true, option1 = false, option2 = true;
        // The flags are copied while the gallery is being shown, which is when their values
        // matter, and the locals start with values that would fail if this function were never
        // called.
        onModal = [&](QDialog&) {
            galleryFromMenu = ThemeGallery::GalleryFromCommand;
            option1 = frmGallery::Option1;
            option2 = frmGallery::Option2;
            return int(QDialog::Rejected);
        };
        frmWelcome welcome(main.get());
        welcome.show();
        welcome.cmdContinue->click();
        EXPECT_FALSE(welcome.isVisible());
        if (!c.gallery) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        EXPECT_EQ(shown, QStringList{QStringLiteral("frmGallery")});
        EXPECT_FALSE(galleryFromMenu);
        EXPECT_TRUE(option1);
        EXPECT_FALSE(option2);
    }
}

TEST_F(HelpDialogsTest, TheFirstBrowseStartsInTheExamplesAndCancelKeepsTheDialog) {
    QList<CommonDialog> asked;
    CommonDialog::SetHandler([&](const CommonDialog& d, CommonDialog::Mode) -> std::optional<QString> {
        asked.append(d);
        return std::nullopt;
    });
    Constants::ProjectFolder = QStringLiteral("/projects");
    frmWelcome welcome(main.get());
    welcome.show();
    welcome.Option2->click();
    welcome.cmdContinue->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].InitDir, Constants::ProgramFolder() + QStringLiteral("/Examples"));
    EXPECT_EQ(asked[0].DialogTitle, QStringLiteral("Open Menu"));
    EXPECT_EQ(asked[0].Filter, QStringLiteral("Orvanta Files (*.orv)|*.orv"));
    EXPECT_EQ(asked[0].Flags, 4);
    EXPECT_TRUE(asked[0].CancelError);
    // FirstOpen turns to "0" even though the browse was cancelled, so the next browse no longer
    // starts in the examples.
    EXPECT_EQ(Settings::Get(QStringLiteral("FirstOpen")), QStringLiteral("0"));
    EXPECT_TRUE(welcome.isVisible());
    EXPECT_TRUE(boxes.Requests().isEmpty());
    EXPECT_EQ(Constants::ProjectFolder, QStringLiteral("/projects"));
    // Later browses start in the folder of the current project.
    welcome.cmdContinue->click();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].InitDir, QStringLiteral("/projects"));
}

TEST_F(HelpDialogsTest, ARecentProjectThatIsGoneIsReportedAndTheDialogStays) {
    setRecent(1, user.Folder(), QStringLiteral("gone.orv"));
    frmWelcome welcome(main.get());
    continueWithRow(welcome, 1);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("The file you specified cannot be found."));
    EXPECT_EQ(boxes.Requests()[0].Style, 48);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("File Not Found"));
    EXPECT_TRUE(welcome.isVisible());
    EXPECT_TRUE(Constants::ProjectFileName.isEmpty());
}

TEST_F(HelpDialogsTest, ABrowsedProjectOpensAndBecomesTheNewestRecentProject) {
    const QString folder = user.Folder() + QStringLiteral("/site");
    const QString path = CopyExample(folder, QStringLiteral("shop.orv"));
    setRecent(1, QStringLiteral("/other"), QStringLiteral("older.orv"));
    CommonDialog::SetHandler([&](const CommonDialog&, CommonDialog::Mode) -> std::optional<QString> { return path; });
    frmWelcome welcome(main.get());
    welcome.show();
    welcome.Option2->click();
    welcome.cmdContinue->click();
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_EQ(welcome.result(), QDialog::Accepted);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - shop.orv[*]"));
    EXPECT_EQ(Constants::ProjectFolder, folder);
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("shop.orv"));
    EXPECT_EQ(Settings::GetMruFolder(1), folder);
    EXPECT_EQ(Settings::GetMruFileName(1), QStringLiteral("shop.orv"));
    EXPECT_EQ(Settings::GetMruFileName(2), QStringLiteral("older.orv"));
    EXPECT_EQ(Settings::Get(QStringLiteral("FirstOpen")), QStringLiteral("0"));
    EXPECT_TRUE(boxes.Requests().isEmpty());
}

TEST_F(HelpDialogsTest, AListedRecentProjectKeepsItsPlace) {
    const QString folder = user.Folder() + QStringLiteral("/site");
    CopyExample(folder, QStringLiteral("shop.orv"));
    setRecent(1, QStringLiteral("/other"), QStringLiteral("older.orv"));
    // The opened project sits at place 2, which is row 2, below the browse entry and older.orv. It
    // stays there afterwards: opening from the list does not move an entry to the top, as browsing
    // does.
    setRecent(2, folder, QStringLiteral("shop.orv"));
    frmWelcome welcome(main.get());
    welcome.show();
    welcome.Option2->click();
    // The clicks are aimed at the row's place in the window, so the window must be exposed and
    // laid out first.
    ASSERT_TRUE(TestSupport::WaitExposed(&welcome));
    welcome.lstExistingMenus->setCurrentRow(2);
    // An item view takes a double click as a click followed by the double click.
    const QPoint row2 = welcome.lstExistingMenus->visualItemRect(welcome.lstExistingMenus->item(2)).center();
    QTest::mouseClick(welcome.lstExistingMenus->viewport(), Qt::LeftButton, {}, row2);
    QTest::mouseDClick(welcome.lstExistingMenus->viewport(), Qt::LeftButton, {}, row2);
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - shop.orv[*]"));
    EXPECT_EQ(Settings::GetMruFileName(1), QStringLiteral("older.orv"));
    EXPECT_EQ(Settings::GetMruFileName(2), QStringLiteral("shop.orv"));
    EXPECT_EQ(Settings::Get(QStringLiteral("FirstOpen")), QStringLiteral("0"));
}

TEST_F(HelpDialogsTest, ADamagedProjectChangesNeitherNamesCaptionNorList) {
    const QString folder = user.Folder() + QStringLiteral("/site");
    WriteFile(folder + QStringLiteral("/broken.orv"), "this is not a menu project\n");
    setRecent(1, folder, QStringLiteral("broken.orv"));
    Constants::ProjectFolder = QStringLiteral("/projects");
    Constants::ProjectFileName = QStringLiteral("current.orv");
    main->setWindowTitle(QStringLiteral("Orvanta PRO ver 4.2 - current.orv"));
    frmWelcome welcome(main.get());
    continueWithRow(welcome, 1);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Cannot Open File"));
    EXPECT_EQ(Constants::ProjectFolder, QStringLiteral("/projects"));
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("current.orv"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - current.orv[*]"));
    // broken.orv was already at place 1 before the open. The empty place 2 shows that the failed
    // open did not add it a second time.
    EXPECT_EQ(Settings::GetMruFileName(1), QStringLiteral("broken.orv"));
    EXPECT_TRUE(Settings::GetMruFileName(2).isEmpty());
    EXPECT_TRUE(welcome.isVisible());
}
