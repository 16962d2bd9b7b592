/*
 * Runs the main window's tool commands and checks which dialogs open, what those dialogs were
 * given and which messages appear. The CommandsTest fixture collects what a command brings up:
 * form names in modalForms, message boxes in boxes, file chooser titles in chooserTitles. These
 * lists grow until cleared, so the counts below cover all commands run so far in a test. The
 * onModal hook looks into a dialog while it is open. Tests that redirect the program folder put it
 * back to ORV_PROGRAM_DIR at their end.
 */
#include "CommandsTestSupport.h"

#include "compiler/frmProperties.h"
#include "publish/frmGenSitemap.h"
#include "publish/frmWait.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

TEST_F(CommandsTest, ToolsCommandsOpenTheirWindowsPrepared) {
    struct Case {
        const char* name;
        void (frmMain::*command)();
        const char* form;
        // For frmWait this is "procedure|label", for frmGenSitemap "isROR n|title". It stays empty
        // for a form that none of the casts in the hook match, as with Link.
        const char* detail;  // what the window was given
    };
    const Case cases[] = {
        {"Project Properties", &frmMain::mnuToolsCompileProperties_Click, "frmProperties", ""},
        {"Generate Menu", &frmMain::mnuToolsGenerateMenu_Click, "frmWait", "GenerateMenu|Generating Menu ..."},
        {"Update Menu", &frmMain::mnuToolsUpdateNavStructure_Click, "frmWait", "UpdateMenu|Updating Menu ..."},
        {"Link", &frmMain::mnuToolsInsertMenuIntoWebpage_Click, "frmInsertIntoWebPage0", ""},
        {"Google", &frmMain::mnuCreateGoogle_Click, "frmGenSitemap", "isROR 0|Create Google Sitemap"},
        {"ROR", &frmMain::mnuCreateROR_Click, "frmGenSitemap", "isROR 1|Create ROR Sitemap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString detail;
        QWidget* owner = nullptr;
        // The hook captures this round's detail and owner by reference, so it has to be set anew
        // in each round before the command runs.
        onModal = [&](QDialog& form) {
            owner = form.parentWidget();
            if (auto* wait = qobject_cast<frmWait*>(&form))
                detail = wait->loadProcedure + u'|' + wait->Label1->text();
            if (auto* map = qobject_cast<frmGenSitemap*>(&form))
                detail = QStringLiteral("isROR %1|%2").arg(map->isROR).arg(map->windowTitle());
            if (auto* properties = qobject_cast<frmProperties*>(&form)) {
                detail = properties->actionToDo;
                properties->actionToDo = QStringLiteral("left over");
            }
        };
        modalForms.clear();
        (w.get()->*c.command)();
        // Comparing the whole list also shows that the command opened no second form.
        EXPECT_EQ(modalForms, QStringList{QLatin1String(c.form)});
        EXPECT_EQ(detail, QLatin1String(c.detail));
        EXPECT_EQ(owner, w.get());
    }
    // Generate Menu turns the shared-border support on and leaves it on.
    EXPECT_EQ(Constants::FrontPageSupport, 1);
    frmProperties::Unload();
}

TEST_F(CommandsTest, GenericSitemapNeedsAStyleSheetOfTheSitemapStylesFolder) {
    // An installation without styles: a program folder of its own.
    Constants::SetProgramFolderOverride(Path(QStringLiteral("program")));
    // No 'sitemap styles' folder exists yet, so the command ends in a message and opens no form.
    w->mnuToolsCreateSiteMap_Click();
    EXPECT_TRUE(modalForms.isEmpty());
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt,
              QStringLiteral("There is no style to view or there is no folder 'sitemap styles' in your Installation "
                             "Directory.\r\nPlease check your installation."));
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("File or Folder Not Found"));
    EXPECT_EQ(boxes.Requests()[0].Style, 48);

    // A folder without a style sheet counts as none; one .css is enough.
    const QString styles = Constants::UserDataFolder() + QStringLiteral("/sitemap styles");
    // The text file does not count as a style, so the same command adds a second message.
    WriteFile(styles + QStringLiteral("/readme.txt"), "x");
    w->mnuToolsCreateSiteMap_Click();
    EXPECT_EQ(boxes.Requests().size(), 2);
    WriteFile(styles + QStringLiteral("/blue.css"), "ul {}");
    w->mnuToolsCreateSiteMap_Click();
    // Still 2: with blue.css in place no third message came. The single form name below covers all
    // three calls, so only the last one opened the export window.
    EXPECT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmExportTree")});
    Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
}

TEST_F(CommandsTest, RefreshMenuPreviewBuildsThePreview) {
    const QString page = Constants::UserDataFolder() + QStringLiteral("/preview/main.html");
    // A page left by an earlier run would satisfy the check below, so it goes first.
    QFile::remove(page);
    w->mnuToolsPreview_Click();
    EXPECT_TRUE(QFileInfo::exists(page));
}

TEST_F(CommandsTest, TheMenusAndPopupsCarryTheCommands) {
    // Each command sits in its menu and runs its handler when chosen.
    EXPECT_TRUE(w->mnuFile->actions().contains(w->mnuFileImport));
    EXPECT_TRUE(w->mnuStyle->actions().contains(w->mnuStyleOpenStyleLibrary));
    EXPECT_TRUE(w->mnuStyle->actions().contains(w->mnuThemeImport));
    EXPECT_TRUE(w->mnuTools->actions().contains(w->mnuCreateSitemaps->menuAction()));
    // Comparing the whole list fixes the order and rules out extra entries; the contains() checks
    // above only ask for membership.
    EXPECT_EQ(w->mnuCreateSitemaps->actions(),
              (QList<QAction*>{w->mnuToolsCreateSiteMap, w->mnuCreateGoogle, w->mnuCreateROR}));
    EXPECT_EQ(w->mnuTextPopup->actions(), (QList<QAction*>{w->mnuTextCut, w->mnuTextCopy, w->mnuTextPaste}));
    EXPECT_EQ(w->mnuImagePopup->actions(),
              (QList<QAction*>{w->mnuAddImage, w->mnuDeleteImage, w->mnuRemoveUnlinkedImages, w->mnuEdiTSL}));
    EXPECT_EQ(w->mnuStylePopup->actions(), (QList<QAction*>{w->mnuChangeStyle, w->mnuCopyStyle, w->mnuPasteStyle}));

    Constants::SetProgramFolderOverride(Path(QStringLiteral("program")));  // no site-map styles
    // trigger() goes through the action and its connection, where the other tests call the handler
    // directly. Without styles the generic site map ends in a message, so frmGenSitemap from the
    // ROR command is the only form expected below.
    w->mnuFileExport->trigger();
    w->mnuCreateROR->trigger();
    w->mnuToolsCreateSiteMap->trigger();
    EXPECT_EQ(chooserTitles, QStringList{QStringLiteral("Export File")});
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmGenSitemap")});
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("File or Folder Not Found"));
    Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
}
