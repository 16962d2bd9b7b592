// The project-properties dialog: loading, pages, inputs, Apply, OK and Cancel.
#include "Compiler3Fixture.h"
#include "Waits.h"
#include "compiler/frmProperties.h"
#include "base/Settings.h"
#include "compiler/frmAdvancedOptions.h"
#include "compiler/frmFrameWizard1.h"
#include "toolkit/orvButton.h"
#include "colour/orvColorPicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

using PropertiesDialogTest = Compiler3Test;

namespace {
// The expected colours come from the palette, so the checks do not depend on the platform's theme:
// button colour for a disabled box, base colour for an enabled one.
QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }
QColor windowColour() { return QApplication::palette().color(QPalette::Base); }

// The iterator needs a non-const tree, but nothing is changed through it. It goes depth first, so
// a parent's key comes before those of its children.
QStringList nodeKeys(const QTreeWidget* tree) {
    QStringList keys;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        keys << (*it)->data(0, Qt::UserRole).toString();
    return keys;
}

// The page frame shown, 1 to 9; 0 when none.
int shownPage(const frmProperties* p) {
    // Returns the lowest visible page. The window must already be shown, since isVisible is false
    // for the children of a hidden one.
    for (int i = 1; i < 10; ++i)
        if (p->mFrame[i]->isVisible()) return i;
    return 0;
}

// True only when all three rows are enabled in every part. False therefore means that at least one
// part is disabled, not that all are.
bool subfolderRowsEnabled(const frmProperties* p) {
    bool all = true;
    for (int i = 0; i < 3; ++i) all = all && p->Label21[i]->isEnabled() && p->btnAdvOptions[i]->isEnabled();
    return all && p->lblMenuSub->isEnabled() && p->lblLibraries->isEnabled() && p->lblImages->isEnabled();
}
} // namespace

// Follows a project without a site root: the box shows a placeholder text and the subfolder rows
// are locked, because a subfolder has no meaning until there is a root. Choosing a folder unlocks
// both.
TEST_F(PropertiesDialogTest, NewProjectFromToolsMenuWaitsForASiteRootBeforeItsSubfolders) {
    frmProperties* p = OpenProperties();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Project Properties"));
    EXPECT_EQ(nodeKeys(p->tv1), (QStringList{"A3", "A31", "A32", "A33", "A34", "A35", "A36", "A1", "A2"}));
    // No page chosen by the opener: the compile overview.
    EXPECT_EQ(p->SelectedKey(), QStringLiteral("A3"));
    EXPECT_EQ(shownPage(p), 8);
    EXPECT_EQ(p->HelpContextID, 2650);

    EXPECT_EQ(p->txtWebsite->text(), QStringLiteral("not specified yet"));
    EXPECT_FALSE(p->txtWebsite->isEnabled());
    EXPECT_EQ(p->txtWebsite->palette().color(QPalette::Base), buttonFace());
    EXPECT_FALSE(subfolderRowsEnabled(p));
    EXPECT_EQ(p->lblMenuSub->text(), QStringLiteral("/"));
    EXPECT_EQ(p->lblLibraries->text(), QStringLiteral("/orvdata"));

    // A cancelled browser changes nothing.
    folderAnswer.clear();
    // An empty answer is how the folder browser reports that it was cancelled.
    p->btnBrowse->click();
    EXPECT_EQ(p->txtWebsite->text(), QStringLiteral("not specified yet"));
    EXPECT_FALSE(subfolderRowsEnabled(p));

    folderAnswer = site;
    p->btnBrowse->click();
    // The cancelled call was recorded too, so the second request is at index 1.
    ASSERT_EQ(browsed.size(), 2);
    EXPECT_EQ(browsed[1].Title, QStringLiteral("Where is your Web Site locally stored?"));
    EXPECT_EQ(browsed[1].RootFolder, QString());
    // The dialog adds the closing '/' that the chosen folder lacks.
    EXPECT_EQ(p->txtWebsite->text(), site + u'/');
    EXPECT_TRUE(p->txtWebsite->isEnabled());
    EXPECT_EQ(p->txtWebsite->palette().color(QPalette::Base), windowColour());
    EXPECT_TRUE(subfolderRowsEnabled(p));
}

TEST_F(PropertiesDialogTest, BrowserStartsInTheProjectFolderWhileNoSiteRootIsShown) {
    // The doubled slash shows that the start folder is tidied: "//projects" is expected as
    // "/projects/".
    Constants::ProjectFolder = scratch.path() + QStringLiteral("//projects");
    OpenProperties()->btnBrowse->click();
    ASSERT_EQ(browsed.size(), 1);
    EXPECT_EQ(browsed[0].InitialFolder, scratch.path() + QStringLiteral("/projects/"));

    // A site root, once there is one, is preferred to the project folder. The dialog is opened
    // again so that it loads the new setting.
    Constants::SiteRootFolder = site + u'/';
    OpenProperties()->btnBrowse->click();
    EXPECT_EQ(browsed[1].InitialFolder, site + u'/');
}

// An empty name counts as the default "menu". In both cases the custom box stays empty, so the
// default name is not mistaken for one typed by the user.
TEST_F(PropertiesDialogTest, MenuNameChoosesDefaultOrCustom) {
    const struct {
        const char* name;
        bool custom;
        const char* box;
    } cases[] = {{"menu", false, ""}, {"", false, ""}, {"main", true, "main"}};
    for (const auto& c : cases) {
        Constants::CompiledMenuName = QLatin1String(c.name);
        frmProperties* p = OpenProperties();
        EXPECT_EQ(p->OptName2->isChecked(), c.custom) << c.name;
        EXPECT_EQ(p->OptName1->isChecked(), !c.custom) << c.name;
        EXPECT_EQ(p->txtMenuJs->text(), QLatin1String(c.box)) << c.name;
    }
    // A click into the custom box chooses Custom.
    frmProperties* p = OpenProperties(QString(), QStringLiteral("A31"));
    // The page with the box was asked for when the dialog was opened, so the click lands on a box
    // the user could see.
    QTest::mouseClick(p->txtMenuJs, Qt::LeftButton);
    EXPECT_TRUE(p->OptName2->isChecked());
}

TEST_F(PropertiesDialogTest, PluginModeHasNoFolderFrameOrSharedBorderPages) {
    // Has to be set before the dialog is opened, since the pages are chosen when it loads.
    Constants::FPMode = true;
    frmProperties* p = OpenProperties();
    EXPECT_EQ(nodeKeys(p->tv1), (QStringList{"A3", "A33", "A35", "A36", "A1", "A2"}));
    // Link i on the overview leads to page "A3" plus (i + 1). Links 0, 1 and 3 therefore go
    // together with A31, A32 and A34, the keys absent from the tree above.
    for (int i : {0, 1, 3}) EXPECT_FALSE(p->lbl2tv[i]->isVisible()) << i;
    for (int i : {2, 4, 5}) EXPECT_TRUE(p->lbl2tv[i]->isVisible()) << i;
    // A page its opener asks for but the plug-in lacks shows nothing wrong.
    p->SelectNode(QStringLiteral("A31"));
    // Asking for a key that is not in the tree leaves the selection where it was.
    EXPECT_EQ(p->SelectedKey(), QStringLiteral("A3"));
}

TEST_F(PropertiesDialogTest, OverviewLinksAndTreeNodesSwitchPagesAndHelp) {
    frmProperties* p = OpenProperties();
    // Page numbers follow the links from 3 upwards but skip 8, which is the overview itself, so
    // the last link leads to 9.
    const struct {
        int link;
        int page;
        qint32 help;
    } cases[] = {{0, 3, 2580}, {1, 4, 2590}, {2, 5, 2600}, {3, 6, 2610}, {4, 7, 2800}, {5, 9, 3290}};
    for (const auto& c : cases) {
        // The links sit on the overview, so it is brought back before each click.
        p->tv1->setCurrentItem(p->Node(QStringLiteral("A3")));
        QTest::mouseClick(p->lbl2tv[c.link], Qt::LeftButton);
        EXPECT_EQ(shownPage(p), c.page) << c.link;
        EXPECT_EQ(p->HelpContextID, c.help) << c.link;
    }
    p->tv1->setCurrentItem(p->Node(QStringLiteral("A1")));
    EXPECT_EQ(shownPage(p), 1);
    EXPECT_EQ(p->HelpContextID, 3280);
    p->tv1->setCurrentItem(p->Node(QStringLiteral("A2")));
    EXPECT_EQ(shownPage(p), 2);
    EXPECT_EQ(p->HelpContextID, 3270);
}

TEST_F(PropertiesDialogTest, OpenedForCompilingTheSiteRootFrameBlinksUntilAFolderIsChosen) {
    // Prepared step by step as an opener for compiling would do it, because OpenProperties has no
    // way to show the frame before the window appears.
    frmProperties* p = frmProperties::Load();
    p->actionToDo = QStringLiteral("compile");
    p->SelectNode(QStringLiteral("A31"));
    p->Shape1->show();
    p->show();
    EXPECT_EQ(shownPage(p), 3);
    EXPECT_TRUE(p->Shape1->isVisible());
    EXPECT_EQ(p->Timer1->interval(), 1000);
    EXPECT_TRUE(p->Timer1->isActive());
    // The border swaps its colour about every second, back and forth: the
    // swaps timed as the timer delivers them, over four intervals, since on a
    // busy machine a late delivery shortens the interval after it.
    EXPECT_EQ(p->Shape1BorderColor(), 0xDBBBA4);
    // The list begins with the starting colour, so it holds one entry more than the list of swap
    // times.
    QList<qint32> colours{p->Shape1BorderColor()};
    QList<qint64> swaps;
    QElapsedTimer clock;
    clock.start();
    const QMetaObject::Connection watch = QObject::connect(p->Timer1, &QTimer::timeout, p, [&] {
        // A tick that finds the colour unchanged is not counted, so the swap times hold real
        // changes only.
        if (p->Shape1BorderColor() == colours.last()) return;
        colours << p->Shape1BorderColor();
        swaps << clock.elapsed();
    });
    TestSupport::WaitUntil([&] { return swaps.size() >= 5; }, QStringLiteral("five swaps of the border's colour"));
    // The callback refers to local variables, so it is cut off before anything else runs.
    QObject::disconnect(watch);
    ASSERT_GE(swaps.size(), 5);
    EXPECT_EQ(colours.mid(0, 5), (QList<qint32>{0xDBBBA4, 0xEEE3DC, 0xDBBBA4, 0xEEE3DC, 0xDBBBA4}));
    // Five swaps span four intervals. Swaps at 1000 and 4900 ms give 3900 / 4 = 975, which passes.
    // There is no upper limit, so a slow machine cannot fail the test.
    EXPECT_GE((swaps[4] - swaps[0]) / 4, 900);  // from one swap to the next

    folderAnswer = site;
    // Choosing a folder answers what the blinking asked for, so both the frame and its timer stop.
    p->btnBrowse->click();
    EXPECT_FALSE(p->Shape1->isVisible());
    EXPECT_FALSE(p->Timer1->isActive());
}

TEST_F(PropertiesDialogTest, CrossFrameToggleAndTheStoredFrameAndOffset) {
    Constants::SubmenusFrameName = QStringLiteral("right");
    Constants::SubmenusFrameOffset = 25;
    frmProperties* p = OpenProperties(QString(), QStringLiteral("A32"));
    // The check box has no setting of its own here: it is on because a frame name is stored.
    EXPECT_TRUE(p->chkEnableCrossFrame->isChecked());
    EXPECT_EQ(p->txtSubmenusFrame->text(), QStringLiteral("right"));
    EXPECT_EQ(p->txtSubmenusFrameOffset->text(), QStringLiteral("25"));

    // Switching off empties both boxes at once, but the stored values change with Apply.
    p->chkEnableCrossFrame->click();  // off
    EXPECT_EQ(p->txtSubmenusFrame->text(), QString());
    EXPECT_EQ(p->txtSubmenusFrameOffset->text(), QString());
    EXPECT_FALSE(p->txtSubmenusFrame->isEnabled());
    EXPECT_FALSE(p->btnFindFrames->isEnabled());
    EXPECT_EQ(p->lblFrameOffset->palette().color(QPalette::WindowText), QColor(0x60, 0x60, 0x60));
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_EQ(Constants::SubmenusFrameName, QString());
    EXPECT_EQ(Constants::SubmenusFrameOffset, 0);

    // Put in while the feature is off, so that the 0 seen after switching on cannot be a leftover.
    p->txtSubmenusFrameOffset->setText(QStringLiteral("40"));
    p->chkEnableCrossFrame->click();  // on: the offset starts at 0 whatever it held
    EXPECT_EQ(p->txtSubmenusFrameOffset->text(), QStringLiteral("0"));
    EXPECT_TRUE(p->txtSubmenusFrameOffset->isEnabled());
    EXPECT_TRUE(p->btnFindFrames->isEnabled());

    // Text that is not a number and an empty box both store 0, and a negative offset is kept. The
    // last case has a valid 12 but no frame name, and without a frame the offset is stored as 0.
    const struct {
        const char* frame;
        const char* offset;
        qint32 stored;
    } cases[] = {{"sub", "abc", 0}, {"sub", "", 0}, {"sub", "12", 12}, {"sub", "-8", -8}, {"", "12", 0}};
    for (const auto& c : cases) {
        p->txtSubmenusFrame->setText(QLatin1String(c.frame));
        p->txtSubmenusFrameOffset->setText(QLatin1String(c.offset));
        ASSERT_TRUE(p->cmdApply_Click());
        EXPECT_EQ(Constants::SubmenusFrameName, QLatin1String(c.frame));
        EXPECT_EQ(Constants::SubmenusFrameOffset, c.stored) << c.frame << " " << c.offset;
    }
}

TEST_F(PropertiesDialogTest, FramesFinderAsksTheWizardForTheSubmenusFrame) {
    frmProperties* p = OpenProperties(QString(), QStringLiteral("A32"));
    // Switches cross-frame on first, since the finder button is disabled while it is off and a
    // click on a disabled button does nothing.
    p->chkEnableCrossFrame->click();
    QTemporaryDir pages;
    const QString frameset = pages.filePath(QStringLiteral("index.html"));
    {
        // The file object ends with this block, so the page is closed and fully written before the
        // wizard reads it.
        QFile f(frameset);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<frameset><frame name=\"nav\"><frame name=\"contents\"></frameset>");
    }
    QString step1;
    QString step2;
    // Plays the user's part in the wizard. The texts are copied because the form is not at hand
    // once the click has returned.
    onModal = [&](QDialog& form) {
        auto& wizard = static_cast<frmFrameWizard1&>(form);
        step1 = wizard.Label1->text();
        step2 = wizard.Label5->text();
        wizard.txtFile->setText(frameset);
        wizard.btnNext->click();
        // Rows count from 0 in the order of the page, so row 1 is the second frame, "contents".
        wizard.lstFrames->setCurrentRow(1);
        wizard.btnFinish->click();
        return int(QDialog::Accepted);
    };
    p->btnFindFrames->click();
    EXPECT_EQ(step1, QStringLiteral("This Wizard will help you choose the appropriate frame where you want your "
                                    "Submenus to appear."));
    EXPECT_EQ(step2, QStringLiteral("Please select the frame where you want your <Link> to appear and click finish."));
    EXPECT_EQ(p->txtSubmenusFrame->text(), QStringLiteral("contents"));

    // Cancelled: the box keeps its frame.
    onModal = [](QDialog& form) {
        // The box already holds "contents" from the first run, so an emptied or replaced value
        // would be noticed.
        static_cast<frmFrameWizard1&>(form).btnCancel[0]->click();
        return int(QDialog::Rejected);
    };
    p->btnFindFrames->click();
    EXPECT_EQ(p->txtSubmenusFrame->text(), QStringLiteral("contents"));
}

// Fills the inputs, applies and then cancels. Cancel drops only what has not been applied, so the
// settings must survive it.
TEST_F(PropertiesDialogTest, ApplyWritesEverySettingAndCancelAfterApplyKeepsIt) {
    Constants::SiteRootFolder = site + u'/';
    frmProperties* p = OpenProperties(QString(), QStringLiteral("A31"));
    p->OptName2->setChecked(true);
    p->txtMenuJs->setText(QStringLiteral("   "));
    p->chkIgnoreThirdState->setChecked(true);
    p->chkComboFix->setChecked(true);
    p->chkFrontPage->setChecked(true);
    p->chkRTL->setChecked(true);
    p->txtAdvanced->setPlainText(QStringLiteral("var a = 1;\nvar b = 2;"));
    p->txtAuthorName->setText(QStringLiteral("Ann"));
    p->txtAuthorUrl->setText(QStringLiteral("https://example.org"));
    p->txtDescr->setPlainText(QStringLiteral("two\nlines"));
    // Longer than the limit on purpose: of the 120 characters, the first 100 are stored.
    p->txtNotes->setPlainText(QString(120, u'n'));
    // Sets the dialog's working copy directly, in place of choosing the folder through its button.
    // The matching address gets a leading '/', so "lib" becomes "/lib".
    p->tmpLibraryPath = QStringLiteral("lib");
    ASSERT_TRUE(p->cmdApply_Click());
    p->cmdCancel->click();

    using namespace Constants;
    EXPECT_TRUE(IsDirty);
    EXPECT_EQ(CompiledMenuName, QStringLiteral("menu"));  // a name of blanks only
    EXPECT_EQ(SiteRootFolder, site + u'/');
    EXPECT_EQ(LibrariesSubfolder, QStringLiteral("lib"));
    EXPECT_EQ(LibraryPathURL, QStringLiteral("/lib"));
    EXPECT_EQ(ImagesPathURL, QStringLiteral("/orvdata"));
    EXPECT_EQ(IgnoreThirdState, 1);
    EXPECT_EQ(ComboFix, 1);
    EXPECT_EQ(FrontPageSupport, 1);
    EXPECT_EQ(ProjectRTL, 1);
    EXPECT_EQ(AdvancedScript, QStringLiteral("var a = 1;\nvar b = 2;"));
    EXPECT_EQ(AuthorName, QStringLiteral("Ann"));
    EXPECT_EQ(AuthorURL, QStringLiteral("https://example.org"));
    EXPECT_EQ(ProjectDescription, QStringLiteral("two\nlines"));
    EXPECT_EQ(DesignNotes, QString(100, u'n'));
    // Apply alone raises neither flag; confirming is left to OK.
    EXPECT_FALSE(frmProperties::PropertiesConfirmed);
    EXPECT_FALSE(frmProperties::CompileConfirmed);
    EXPECT_TRUE(boxes.Requests().isEmpty());

    // A name typed with blanks round it keeps them.
    p = OpenProperties();
    p->OptName2->setChecked(true);
    p->txtMenuJs->setText(QStringLiteral(" nav "));
    ASSERT_TRUE(p->cmdApply_Click());
    // Blanks matter only when the name has nothing else: "   " falls back to "menu", while " nav "
    // is stored unchanged.
    EXPECT_EQ(CompiledMenuName, QStringLiteral(" nav "));
}

TEST_F(PropertiesDialogTest, PreviewSettingsGoThroughThePreviewOptionsWindow) {
    // The preview options window holds the encoding list and the refresh box that the properties
    // page mirrors, so its values serve as the reference.
    frmBrowserOptions* options = frmBrowserOptions::Instance();
    // The test picks the entry at index 1, which needs at least two entries.
    ASSERT_GE(options->cmbEncode->count(), 2);
    frmProperties* p = OpenProperties(QString(), QStringLiteral("A1"));
    EXPECT_EQ(p->cmbEncode->count(), options->cmbEncode->count());
    EXPECT_EQ(p->chkAutoRefresh->isChecked(), options->chkRefreshAuto->isChecked());

    // The encoding chosen by its description; the automatic refresh through
    // the options window's own box.
    const QString description = p->cmbEncode->itemText(1);
    p->cmbEncode->setCurrentIndex(1);
    // Set to the opposite of the current state, so that an Apply that did nothing would be
    // noticed.
    p->chkAutoRefresh->setChecked(!options->chkRefreshAuto->isChecked());
    const bool wanted = p->chkAutoRefresh->isChecked();
    QString webName;
    // Turns the description shown in the list into the charset name, returned through the second
    // argument. The project stores that name, not the description.
    main->ReturnWebData(description, webName);
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_EQ(Constants::ProjectCharset, webName);
    EXPECT_EQ(options->chkRefreshAuto->isChecked(), wanted);
    EXPECT_EQ(Constants::AutoRefresh, wanted ? 1 : 0);
    EXPECT_EQ(options->EncodeText(), description);

    // The colour swatch: cancelled keeps, chosen takes.
    orvColorPicker::SetHandler([](const orvColorPicker& picker) {
        EXPECT_FALSE(picker.ShowNone);
        return qint32(-2);
    });
    p->btnColor->click();
    EXPECT_EQ(p->SwatchColor(), Constants::PreviewBGColor);
    // After a choice the button is hidden again, and it comes back when the mouse moves over the
    // swatch. The move event is sent straight to the swatch, so the real pointer plays no part.
    EXPECT_FALSE(p->btnColor->isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p->picColor, &move);
    EXPECT_TRUE(p->btnColor->isVisible());
    orvColorPicker::SetHandler([](const orvColorPicker&) { return qint32(0x123456); });
    p->btnColor->click();
    // The handler is shared by the whole program and TearDown does not clear it, so it is removed
    // here to keep it out of later tests.
    orvColorPicker::SetHandler({});
    EXPECT_EQ(p->btnColor->BackColor(), 0x123456);
    // The chosen colour is first held by the button, and Apply then carries it into the project.
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_EQ(Constants::PreviewBGColor, 0x123456);
}

TEST_F(PropertiesDialogTest, OkFromToolsMenuConfirmsAndRebuildsPreviewsApplyForCompilingDoesNot) {
    const QString previewPage = Constants::UserDataFolder() + QStringLiteral("/preview/main.html");
    // A page left by an earlier run would satisfy the check further down, so it is removed first.
    QFile::remove(previewPage);
    frmProperties* p = OpenProperties(QStringLiteral("compile"));
    // When the dialog was opened for compiling, Apply leaves the preview unbuilt.
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_FALSE(QFileInfo::exists(previewPage));

    p = OpenProperties();
    // With no action given, OK raises PropertiesConfirmed, closes the window and writes the
    // preview page.
    p->cmdOK->click();
    EXPECT_TRUE(frmProperties::PropertiesConfirmed);
    EXPECT_FALSE(frmProperties::CompileConfirmed);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(QFileInfo::exists(previewPage));

    // "openurl" is an ordinary opening inside the dialog.
    frmProperties::PropertiesConfirmed = false;
    // Any action other than "compile" used here ends in the same flag as no action at all.
    OpenProperties(QStringLiteral("openurl"))->cmdOK->click();
    EXPECT_TRUE(frmProperties::PropertiesConfirmed);

    // Cancel and the close box set nothing.
    frmProperties::PropertiesConfirmed = false;
    OpenProperties()->cmdCancel->click();
    OpenProperties()->close();
    EXPECT_FALSE(frmProperties::PropertiesConfirmed);
}

TEST_F(PropertiesDialogTest, OkForCompilingConfirmsTheLocation) {
    // No Site_Root: the window closes at once, nothing asked, nothing confirmed.
    frmProperties* p = OpenProperties(QStringLiteral("compile"));
    // The root is still empty, so there is no location to ask about.
    p->cmdOK->click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(frmProperties::CompileConfirmed);
    EXPECT_FALSE(frmProperties::PropertiesConfirmed);
    EXPECT_TRUE(boxes.Requests().isEmpty());

    Constants::SiteRootFolder = site + u'/';
    Constants::CompiledMenuName = QStringLiteral("main");
    Constants::MenuSubfolder = QStringLiteral("menus");
    // The answer is queued before the click, because the question is asked and answered inside it.
    boxes.QueueAnswer(vbYes);
    OpenProperties(QStringLiteral("compile"))->cmdOK->click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    const APIsConstants::MessageBoxRequest& r = boxes.Requests()[0];
    // The location is put together from root, subfolder and name: site, then "/menus/", then
    // "main" with ".js" added.
    EXPECT_EQ(r.Prompt, QStringLiteral("You are about to compile your menu at the following location:\r\n\r\n") + site +
                            QStringLiteral("/menus/main.js\r\n\r\nContinue?"));
    EXPECT_EQ(r.Title, QStringLiteral("Compile menu"));
    EXPECT_EQ(r.Buttons, (QList<int>{vbYes, vbNo}));
    EXPECT_EQ(r.Icon, APIsConstants::MsgIcon::Warning);
    EXPECT_TRUE(r.HelpFile.isEmpty());
    EXPECT_TRUE(frmProperties::CompileConfirmed);
    EXPECT_FALSE(frmProperties::PropertiesConfirmed);

    // No: closed with the settings applied, the compile not confirmed.
    frmProperties::CompileConfirmed = false;
    boxes.QueueAnswer(vbNo);
    p = OpenProperties(QStringLiteral("compile"));
    // Changed so that the test can tell the two effects apart: the settings are written even
    // though the question is answered with No.
    p->chkComboFix->setChecked(true);
    p->cmdOK->click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(Constants::ComboFix, 1);
    EXPECT_FALSE(frmProperties::CompileConfirmed);
}

TEST_F(PropertiesDialogTest, LongCompileLocationIsShortenedForDisplay) {
    // The folder is 1 + 79 = 80 characters long. Its first 30 and last 31 stay, with "..." between
    // them, which makes 64; the file name is added whole.
    const QString folder = QStringLiteral("/") + QString(79, u'a');
    const QString text = frmProperties::CompileLocationQuestion(folder, QStringLiteral("menu.js"));
    EXPECT_TRUE(text.contains(folder.left(30) + QStringLiteral("...") + folder.right(31) + QStringLiteral("/menu.js")));
    // A folder of 1 + 69 = 70 characters is still shown in full.
    const QString seventy = QStringLiteral("/") + QString(69, u'b');
    EXPECT_TRUE(frmProperties::CompileLocationQuestion(seventy, QStringLiteral("m.js")).contains(seventy + QStringLiteral("/m.js")));
}

TEST_F(PropertiesDialogTest, MovedMenuAsksWhetherLocalLinksFollow) {
    // One link that depends on the menu's folder and one that does not: the first is the reason
    // for the question, the second must come through unchanged.
    auto local = AddItem(QStringLiteral("I1"), QStringLiteral("pages/a.html"));
    auto web = AddItem(QStringLiteral("I2"), QStringLiteral("https://example.org/x.html"));
    Constants::SiteRootFolder = site + u'/';
    frmProperties* p = OpenProperties();
    // Moves the menu from the root into menus/, which is what makes Apply ask.
    p->tmpMenuPath = QStringLiteral("menus");
    boxes.QueueAnswer(vbNo);
    ASSERT_TRUE(p->cmdApply_Click());
    ASSERT_EQ(boxes.Requests().size(), 1);
    const APIsConstants::MessageBoxRequest& r = boxes.Requests()[0];
    EXPECT_EQ(r.Prompt, QStringLiteral("Changes have been made to Web Site Root.\r\nDo you want all <Link> properties "
                                       "to be updated accordingly?"));
    EXPECT_EQ(r.Title, QStringLiteral("Orvanta"));
    EXPECT_EQ(r.Buttons, (QList<int>{vbYes, vbNo}));
    EXPECT_EQ(r.DefaultAnswer, vbNo);
    EXPECT_EQ(r.Icon, APIsConstants::MsgIcon::Warning);
    EXPECT_TRUE(r.HelpButton);
    EXPECT_TRUE(r.HasHelpContext);
    EXPECT_EQ(r.HelpContext, 3530);
    // After No the menu has moved but the link keeps its old text.
    EXPECT_EQ(local->URL, QStringLiteral("pages/a.html"));

    // Back at the root: asked again, and Yes rebases from the last applied
    // location; a further Apply at the same place asks nothing.
    p->tmpMenuPath.clear();
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_EQ(boxes.Requests().size(), 2);
    p->tmpMenuPath = QStringLiteral("menus");
    // This time the move from the root to menus/ is answered with Yes, so "pages/a.html" gains one
    // "../".
    boxes.QueueAnswer(vbYes);
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(local->URL, QStringLiteral("../pages/a.html"));
    EXPECT_EQ(web->URL, QStringLiteral("https://example.org/x.html"));
    // The location has not changed since the last Apply. Rebasing a second time would add another
    // "../", so the unchanged link shows that it happened once.
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(local->URL, QStringLiteral("../pages/a.html"));
}

TEST_F(PropertiesDialogTest, LinksFollowTheMenuBelowASiteRootStoredWithoutSeparator) {
    auto local = AddItem(QStringLiteral("I1"), QStringLiteral("pages/a.html"));
    // Joined without a separator, the new folder would be ".../sitemenus" and the link would
    // become "../site/pages/a.html". The expected "../pages/a.html" shows that the folder lies
    // below the root.
    Constants::SiteRootFolder = site;  // no closing '/'
    frmProperties* p = OpenProperties();
    p->tmpMenuPath = QStringLiteral("menus");
    boxes.QueueAnswer(vbYes);
    ASSERT_TRUE(p->cmdApply_Click());
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(local->URL, QStringLiteral("../pages/a.html"));
}

TEST_F(PropertiesDialogTest, NoSiteRootAtLoadOrNoLocalLinkNeverAsks) {
    AddItem(QStringLiteral("I1"), QStringLiteral("a.html"));
    // The link is local, but the dialog was loaded without a root, so there is no old location
    // from which it could be rebased.
    frmProperties* p = OpenProperties();
    folderAnswer = site;
    p->btnBrowse->click();
    p->tmpMenuPath = QStringLiteral("menus");
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_TRUE(boxes.Requests().isEmpty());
    EXPECT_EQ(Constants::SiteRootFolder, site + u'/');

    // Second half: a root is stored now, and the only item left has a mail link.
    Constants::ElementColl.Clear();
    TreeEditor::tvTreeView().Clear();
    AddItem(QStringLiteral("I1"), QStringLiteral("mailto:me@example.org"));
    p = OpenProperties();
    // The first Apply stored "menus", so emptying the path moves the menu back to the root. The
    // move alone raises no question when no link is local.
    p->tmpMenuPath.clear();
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_TRUE(boxes.Requests().isEmpty());
}

TEST_F(PropertiesDialogTest, GuessedSiteRootIsOfferedOnlyWhileTheProjectHasNone) {
    Constants::LegacyCompileFolder = site + u'/';
    AddItem(QStringLiteral("I1"), QStringLiteral("a.html"));
    // The guess fills the box at load and counts as a root there: the box and the subfolder rows
    // are enabled.
    frmProperties* p = OpenProperties();
    EXPECT_EQ(p->txtWebsite->text(), site + u'/');
    EXPECT_TRUE(p->txtWebsite->isEnabled());
    EXPECT_TRUE(subfolderRowsEnabled(p));
    p->tmpMenuPath = QStringLiteral("menus");
    // Only with this Apply does the guess become the project's own root.
    ASSERT_TRUE(p->cmdApply_Click());
    EXPECT_EQ(Constants::SiteRootFolder, site + u'/');
    EXPECT_TRUE(boxes.Requests().isEmpty());  // no Site_Root at load: no link question

    // A Site_Root chosen later is never replaced by the old guess.
    const QString other = scratch.path() + QStringLiteral("/other/");
    Constants::SiteRootFolder = other;
    // LegacyCompileFolder still holds the old guess at this point, so the stored root has to win
    // over it.
    EXPECT_EQ(OpenProperties()->txtWebsite->text(), other);
}

TEST_F(PropertiesDialogTest, UnsafeNamesAndSubfoldersAreRefusedWithNothingWritten) {
    Constants::SiteRootFolder = site + u'/';
    // The list mixes path separators, quotes, angle brackets, the two dot names and a control
    // character, each of which must be refused in a menu name.
    const char* const names[] = {"../x", "a/b", "a\\b", "q\"uote", "it's", "<b>", "a>b", "..", ".", "tab\there"};
    for (const char* name : names) {
        frmProperties* p = OpenProperties();
        p->OptName2->setChecked(true);
        p->txtMenuJs->setText(QString::fromUtf8(name));
        // A valid change made next to the bad name. It must not be stored either, so the names
        // have to be checked before the first setting is written.
        p->chkComboFix->setChecked(true);
        Constants::IsDirty = false;
        p->cmdOK->click();
        // The window stays open on the page with the name box, so the user can correct the entry.
        EXPECT_TRUE(p->isVisible()) << name;
        EXPECT_EQ(Constants::CompiledMenuName, QStringLiteral("menu")) << name;
        EXPECT_EQ(Constants::ComboFix, 0) << name;
        EXPECT_FALSE(Constants::IsDirty) << name;
        EXPECT_FALSE(frmProperties::PropertiesConfirmed) << name;
        EXPECT_EQ(p->SelectedKey(), QStringLiteral("A31")) << name;
    }
    // Each refused name brings exactly one message.
    EXPECT_EQ(boxes.Requests().size(), int(std::size(names)));
    EXPECT_TRUE(boxes.Requests()[0].Prompt.contains(QStringLiteral("../x")));

    // "js/../../out" goes one folder down and two up, so it ends outside the root although it does
    // not begin with "..". The others start outside it, by a parent step, an absolute path, a
    // network share or a drive.
    const char* const folders[] = {"../out", "js/../../out", "/etc", "\\\\server\\share", "c:\\temp"};
    for (const char* folder : folders) {
        for (int row = 0; row < 3; ++row) {
            frmProperties* p = OpenProperties();
            // Pointers to the three working copies let one loop try each folder in each row. They
            // are taken anew in every round because they belong to the dialog just opened.
            QString* copies[3] = {&p->tmpMenuPath, &p->tmpLibraryPath, &p->tmpImagesPath};
            *copies[row] = QString::fromUtf8(folder);
            EXPECT_FALSE(p->cmdApply_Click()) << folder << " row " << row;
            // All three stored folders are checked whichever row was bad, since one bad row must
            // hold back the others too.
            EXPECT_EQ(Constants::MenuSubfolder, QString());
            EXPECT_EQ(Constants::LibrariesSubfolder, QStringLiteral("orvdata"));
            EXPECT_EQ(Constants::ImagesSubfolder, QStringLiteral("orvdata"));
        }
    }
    // Nested folders inside Site_Root are fine, with either separator.
    frmProperties* p = OpenProperties();
    // Separators inside a subfolder are allowed, unlike in the menu name, as long as the path
    // stays below the root.
    p->tmpMenuPath = QStringLiteral("js/menus");
    p->tmpImagesPath = QStringLiteral("img\\menu");
    EXPECT_TRUE(p->cmdApply_Click());
    EXPECT_EQ(Constants::MenuSubfolder, QStringLiteral("js/menus"));
}

TEST_F(PropertiesDialogTest, PreviewOptionsModifyLinkOpensTheOptimizationPage) {
    frmBrowserOptions* options = frmBrowserOptions::Instance();
    options->show();
    QString page;
    // A marker that the dialog would not set, so the empty action expected below must have been
    // read in the handler.
    QString action = QStringLiteral("<unset>");
    onModal = [&](QDialog& form) {
        auto& p = static_cast<frmProperties&>(form);
        // Shown by the handler, which takes the place of the modal run, before the selected page
        // is read.
        p.show();
        page = p.SelectedKey();
        action = p.actionToDo;
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(options->lblPosition, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmProperties")});
    EXPECT_EQ(page, QStringLiteral("A33"));
    EXPECT_EQ(action, QString());
    // The preview options window is hidden once its link has led to the properties dialog.
    EXPECT_FALSE(options->isVisible());
}
