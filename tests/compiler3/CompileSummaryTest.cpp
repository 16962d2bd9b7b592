// The two compile summaries: what they list, how they shrink, the add-in
// variants, the way on to linking and the requested update check.
#include "Compiler3Fixture.h"
#include "Waits.h"
#include "compiler/frmCheckForUpdates.h"
#include "toolkit/DialogUnits.h"

#include <QApplication>
#include "compiler/frmDynamicLinkCode.h"
#include "publish/linking/frmInsertIntoWebPage1.h"
#include "toolkit/orvButton.h"

#include <QLabel>
#include <QLineEdit>

// Drives the one-file and cross-frame compile summaries as live windows and checks their labels,
// their height and the window each hands over to. A test sets Constants first and then opens a
// summary through OneFile or CrossFrame, which unload the earlier instance so that the new one
// starts from the current settings. A click on the attach button ends in the fixture's modal
// handler, which notes the form's name in shown and then calls onModal. That callback copies what
// the linking windows were given into plain members, because the checks run after the modal call
// has returned.
class CompileSummaryTest : public Compiler3Test {
protected:
    void SetUp() override {
        // The base set-up has to run first: site is empty until then, so the root would become a
        // bare "/", and the project settings are reset there.
        Compiler3Test::SetUp();
        Constants::SiteRootFolder = site + u'/';
        // Picks the form by its type. A form that is neither of the two, such as frmDynamicLink,
        // leaves the members untouched and is known by its name in shown alone.
        onModal = [this](QDialog& form) {
            if (auto* linking = qobject_cast<frmInsertIntoWebPage1*>(&form)) {
                menuDestination = linking->lblMenuDestination->text();
                submenusDestination = linking->lblSubmenusDestination->text();
                linkingIsDyn = linking->isDynMenu;
                linkingOwner = linking->parentWidget();
            }
            if (auto* code = qobject_cast<frmDynamicLinkCode*>(&form)) {
                codeName = code->MName;
                codeIsAct = code->isActMenu;
            }
            // Rejected ends the modal call at once, so the click that opened the form returns to
            // the test.
            return int(QDialog::Rejected);
        };
    }
    // The two flags are set between Instance and show, so the window already knows its add-in
    // variant when it appears. A later call unloads this instance, so a pointer from an earlier
    // call must not be used after it.
    frmCompileCompleted* OneFile(bool dyn = false, bool act = false) {
        frmCompileCompleted::Unload();
        frmCompileCompleted* s = frmCompileCompleted::Instance();
        s->isDynMenu = dyn;
        s->isActMenu = act;
        s->show();
        return s;
    }
    frmCompileCompletedCF* CrossFrame() {
        frmCompileCompletedCF::Unload();
        frmCompileCompletedCF* s = frmCompileCompletedCF::Instance();
        s->show();
        return s;
    }
    QString menuDestination, submenusDestination, codeName;
    // The start values are the opposite of what the tests expect, so a handler that did not run
    // cannot pass for a correct result.
    bool linkingIsDyn = true;
    bool codeIsAct = false;
    // A non-null marker that is compared but not dereferenced: finding nullptr later proves that
    // the handler stored the real parent.
    QWidget* linkingOwner = reinterpret_cast<QWidget*>(1);
};

TEST_F(CompileSummaryTest, OneFileSummaryListsTheMenuFileAndLinksTheAbsolutePath) {
    frmCompileCompleted* s = OneFile();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Menu compiled successfully!"));
    EXPECT_EQ(s->lblCompiledPath->text(), QStringLiteral("menu.js"));
    EXPECT_EQ(s->lblWebRoot->text(), site + u'/');
    EXPECT_EQ(s->focusWidget(), s->btnAttach);
    // The label shows the path relative to the site root, while linking needs the full one:
    // "menu.js" on the label becomes site + "/menu.js" in the linking window. The summary hides
    // itself as part of the same click.
    s->btnAttach->click();
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmInsertIntoWebPage1")});
    EXPECT_EQ(menuDestination, site + QStringLiteral("/menu.js"));
    // One file holds the whole menu here, so the second destination stays empty.
    EXPECT_EQ(submenusDestination, QString());
    EXPECT_FALSE(linkingIsDyn);
    EXPECT_EQ(linkingOwner, nullptr);
}

TEST_F(CompileSummaryTest, CrossFrameSummaryListsAndLinksBothFiles) {
    Constants::MenuSubfolder = QStringLiteral("js");
    Constants::CompiledMenuName = QStringLiteral("nav");
    frmCompileCompletedCF* s = CrossFrame();
    EXPECT_EQ(s->lblCompiledPath->text(), QStringLiteral("js/nav.js"));
    // The second file takes the menu's name with "_sub" before the extension: "nav" in folder "js"
    // gives js/nav.js and js/nav_sub.js.
    EXPECT_EQ(s->lblCompiledPath2->text(), QStringLiteral("js/nav_sub.js"));
    s->btnAttach->click();
    EXPECT_EQ(menuDestination, site + QStringLiteral("/js/nav.js"));
    EXPECT_EQ(submenusDestination, site + QStringLiteral("/js/nav_sub.js"));
    // The one-file summary builds its path from the same two settings.
    EXPECT_EQ(OneFile()->lblCompiledPath->text(), QStringLiteral("js/nav.js"));
}

TEST_F(CompileSummaryTest, LinkingGetsTheFolderTheMenuWasWrittenTo) {
    // A Site_Root stored without its closing separator (typed on the command
    // line, or in a file from elsewhere) still has the subfolder below it.
    Constants::SiteRootFolder = site;
    Constants::MenuSubfolder = QStringLiteral("js");
    // Plain joining of root and subfolder would give ".../sitejs/menu.js"; the expected path has
    // exactly one separator at each joint.
    CrossFrame()->btnAttach->click();
    EXPECT_EQ(menuDestination, site + QStringLiteral("/js/menu.js"));
    EXPECT_EQ(submenusDestination, site + QStringLiteral("/js/menu_sub.js"));
    Constants::MenuSubfolder.clear();
    // With no subfolder the separator must still come between the root and the file name.
    OneFile()->btnAttach->click();
    EXPECT_EQ(menuDestination, site + QStringLiteral("/menu.js"));
}

TEST_F(CompileSummaryTest, SharedLibraryAndImageFolderDropsTheImagesRow) {
    // The heading starts with 3 in the cross-frame summary, whose second menu file takes a place
    // in the list, and with 2 in the one-file summary. Equal folder names add the words about menu
    // images.
    const struct {
        bool crossFrame;
        const char* libraries;
        const char* images;
        const char* heading;
    } cases[] = {
        {false, "lib", "img", "2) The subfolder that contains the required menu-building libraries (orvlibX.js):"},
        {false, "orvdata", "orvdata",
         "2) The subfolder that contains the required menu-building libraries (orvlibX.js) and any menu images:"},
        {true, "lib", "img", "3) The subfolder that contains the required menu-building libraries (orvlibX.js):"},
        {true, "orvdata", "orvdata",
         "3) The subfolder that contains the required menu-building libraries (orvlibX.js) and any menu images:"}};
    // Indexed by crossFrame and then shared, both bools used as 0 or 1, so heights[1][0] is the
    // cross-frame window with separate folders.
    int heights[2][2] = {};
    for (const auto& c : cases) {
        Constants::LibrariesSubfolder = QLatin1String(c.libraries);
        Constants::ImagesSubfolder = QLatin1String(c.images);
        // The two helpers return different pointer types, so one arm is cast to the common base to
        // give the conditional expression a single type.
        CompileSummary* s = c.crossFrame ? static_cast<CompileSummary*>(CrossFrame()) : OneFile();
        const bool shared = QLatin1String(c.libraries) == QLatin1String(c.images);
        EXPECT_EQ(s->lblLibrariesTitle->text(), QLatin1String(c.heading));
        EXPECT_EQ(s->lblLibraries->text(), QLatin1String(c.libraries));
        // isVisible is true only for a widget whose window is shown too, which the helpers have
        // seen to.
        EXPECT_EQ(s->lblImages->isVisible(), !shared);
        EXPECT_EQ(s->lblImagesTitle->isVisible(), !shared);
        if (!shared) {
            EXPECT_EQ(s->lblImages->text(), QLatin1String(c.images));
        }
        heights[c.crossFrame][shared] = s->height();
        // The step of the design (600 and 720 twips), in the window's own pixels.
        EXPECT_EQ(s->MoveStep(), DialogUnits::ToPixelsY(c.crossFrame ? 720 : 600, s));
    }
    // Separate folders keep the images row, so that window is taller than the shared one by
    // exactly one step.
    EXPECT_EQ(heights[0][0] - heights[0][1], DialogUnits::ToPixelsY(600, QApplication::font()));
    EXPECT_EQ(heights[1][0] - heights[1][1], DialogUnits::ToPixelsY(720, QApplication::font()));
}

TEST_F(CompileSummaryTest, AddInSummariesNameTheAddInLibraries) {
    Constants::LibrariesSubfolder = QStringLiteral("lib");
    frmCompileCompleted* s = OneFile(true, false);
    // Only the start of the heading is compared; whether it goes on to mention images depends on
    // the two folder names.
    EXPECT_TRUE(s->lblLibrariesTitle->text().startsWith(
        QStringLiteral("2) The subfolder that contains the required menu-building libraries (orv*.js)")));
    EXPECT_EQ(s->lblLibraries->text(), QStringLiteral("lib"));
    s->btnAttach->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmDynamicLink")});

    // The list of shown forms grows through the test, so it is emptied before the second exact
    // comparison.
    shown.clear();
    Constants::CompiledMenuName = QStringLiteral("shop");
    s = OneFile(false, true);
    EXPECT_TRUE(s->lblLibrariesTitle->text().contains(QStringLiteral("(orv*.js)")));
    // LibrariesSubfolder still holds "lib" here: this variant leaves both folder labels empty
    // whatever the settings say.
    EXPECT_EQ(s->lblLibraries->text(), QString());
    EXPECT_EQ(s->lblImages->text(), QString());
    s->btnAttach->click();
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmDynamicLinkCode")});
    EXPECT_EQ(codeName, QStringLiteral("shop"));
    EXPECT_TRUE(codeIsAct);

    // An ordinary compile keeps the designed heading.
    EXPECT_TRUE(OneFile()->lblLibrariesTitle->text().contains(QStringLiteral("(orvlibX.js)")));
}

TEST_F(CompileSummaryTest, EscapeAndCloseOpenNoLinkingWindow) {
    frmCompileCompleted* s = OneFile();
    // Three ways of leaving are tried: the Escape key, the Close button and closing the window
    // itself. The list of modal forms must stay empty through all of them.
    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
    frmCompileCompletedCF* cf = CrossFrame();
    cf->btnClose->click();
    EXPECT_FALSE(cf->isVisible());
    OneFile()->close();
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CompileSummaryTest, SiteRootLinkOpensAnExistingFolderOnly) {
    frmCompileCompleted* s = OneFile();
    QTest::mouseClick(s->lblWebRoot, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    // The root is stored with a closing '/', but the folder is opened without it.
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(site));
    // This folder is not created, so the click must leave the count of opened addresses at 1.
    Constants::SiteRootFolder = scratch.path() + QStringLiteral("/gone/");
    QTest::mouseClick(OneFile()->lblWebRoot, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(CompileSummaryTest, RequestedUpdateCheckOpensTheUpdatePageOnceFromTheFirstSummary) {
    frmCheckForUpdates::UpdateCheckRequested = true;
    OneFile();
    // The request is cleared while the first summary is being shown, before the page opens, so the
    // summary opened next finds nothing to act on.
    EXPECT_FALSE(frmCheckForUpdates::UpdateCheckRequested);
    CrossFrame();
    TestSupport::WaitUntil([&] { return !opened.isEmpty(); }, QStringLiteral("the update page opened"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toString().contains(QStringLiteral("checkforupdate.php?b=")));
    // The page opens some time after the window, so a second opening could come late as well; the
    // extra half second gives it time to show up.
    QTest::qWait(500);
    EXPECT_EQ(opened.size(), 1);

    // The cross-frame summary consumes a request the same way.
    frmCheckForUpdates::UpdateCheckRequested = true;
    CrossFrame();
    TestSupport::WaitUntil([&] { return opened.size() >= 2; }, QStringLiteral("the update page opened again"));
    EXPECT_EQ(opened.size(), 2);
}
// Every label of both summaries shows its first line whole: the one-file
// summary's first heading ends with a line break, which a label centred on
// its two lines would push half out of its top.
TEST_F(CompileSummaryTest, EveryLabelShowsItsFirstLineWhole) {
    // The casts give both pointers the one type that the braced list needs.
    for (QDialog* s : {static_cast<QDialog*>(OneFile()), static_cast<QDialog*>(CrossFrame())}) {
        QApplication::processEvents();
        for (QLabel* l : s->findChildren<QLabel*>()) {
            // The line count below comes from the line breaks in the text, which says nothing
            // about a label that wraps by itself.
            if (l->text().isEmpty() || l->wordWrap()) continue;
            const QFontMetrics fm(l->font());
            const int lines = int(l->text().count(u'\n')) + 1;
            const int textHeight = lines * fm.lineSpacing();
            const int h = l->contentsRect().height();
            const Qt::Alignment a = l->alignment();
            // Works out where the text starts inside the label. Two lines of 16 pixels in a label
            // 20 high start at (20 - 32) / 2 = -6 when centred, which fails, and at 0 when aligned
            // to the top, which passes.
            const int top = a & Qt::AlignTop ? 0 : a & Qt::AlignBottom ? h - textHeight : (h - textHeight) / 2;
            EXPECT_GE(top, 0) << l->text().toStdString();
            // Only the first line has to fit, so fm.height() is used here and not the height of
            // the whole text.
            EXPECT_LE(top + fm.height(), h) << l->text().toStdString();
        }
    }
}
