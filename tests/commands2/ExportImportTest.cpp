/*
 * Runs the export and import commands, the navigation import, the theme gallery commands and the
 * theme export on a main window, and checks what reaches the disk, the message boxes and the
 * global project state. A test first sets up the answers (chooserAnswers for the file chooser,
 * boxes for the message boxes, onModal for a modal window), then calls the command and reads the
 * results. An empty chooser queue counts as Cancel. The export tests share a fixture with a named,
 * changed project, so that a side effect on the open project shows up.
 */
#include "CommandsTestSupport.h"
#include "styles/gallery/GalleryWindow.h"

#include "editor/UndoCommands.h"
#include "projectfile/ProjectFile.h"
#include "publish/NavigationImport.h"
#include "styles/frmSaveStyle.h"
#include "styles/frmGalleryWindow.h"
#include "toolkit/WindowHelpers.h"

#include <QAction>
#include <QLineEdit>
#include <pugixml.hpp>

namespace {
// The prompt is compared as a whole, so the \r\n breaks and the blank lines count as much as the
// words.
const QString SuccessText = QStringLiteral(
    "Your menu project has been successfully exported.\r\n\r\n"
    "The linked images (if any) of the exported project have been added\r\n"
    "to an \"assets\" folder located next to the exported .orv file.\r\n\r\n"
    "This action does not affect the image locations of the currently loaded .orv file.");

// Reads the mark that tells an exported copy: the attribute nm of the element ex under the root.
// pugixml answers an absent element or attribute with an empty text, so an unmarked project gives
// "" while a file that does not parse gives "<unreadable>", and a failed check shows which of the
// two happened.
QString exportMark(const QString& path) {
    pugi::xml_document doc;
    if (!doc.load_file(path.toLocal8Bit().constData())) return QStringLiteral("<unreadable>");
    return QString::fromUtf8(doc.document_element().child("ex").attribute("nm").value());
}
} // namespace

// Gives the open project a folder, a name, a caption, a recent-files entry and unsaved changes,
// all different from what an export writes. ExpectOpenProjectUntouched() compares against these
// same values, so a change in SetUp() has to be repeated there.
class ExportTest : public CommandsTest {
protected:
    // The base SetUp() has to run first: it creates w and sets IsDirty to false at its end, which
    // would wipe out the unsaved state set here.
    void SetUp() override {
        CommandsTest::SetUp();
        // The open project's own file, changed since its last save.
        Constants::ProjectFolder = Path(QStringLiteral("own"));
        Constants::ProjectFileName = QStringLiteral("own.orv");
        w->setWindowTitle(frmMain::CaptionBase() + QStringLiteral(" - own.orv"));
        w->UpdateMRUList(Constants::ProjectFolder, Constants::ProjectFileName);
        Constants::IsDirty = true;
    }
    // An export that behaved like Save As would change the folder, the name or the caption, add
    // its copy to the recent files, or clear the dirty flag. Each of these is checked.
    void ExpectOpenProjectUntouched() {
        EXPECT_EQ(Constants::ProjectFolder, Path(QStringLiteral("own")));
        EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("own.orv"));
        // windowTitle() returns Qt's modified marker [*] as plain text, so it stands in the
        // expected caption although SetUp() passed the caption without it.
        EXPECT_EQ(w->windowTitle(), frmMain::CaptionBase() + QStringLiteral(" - own.orv[*]"));
        EXPECT_EQ(w->MRUFileName[1], QStringLiteral("own.orv"));
        // Entry 1 is the project's own file; a second entry would mean that the exported copy was
        // added to the recent files.
        EXPECT_TRUE(w->MRUFileName[2].isEmpty());
        EXPECT_TRUE(Constants::IsDirty);
    }
};

// The chosen name gets .orv only when it has no such ending, in whatever case: "x" becomes x.orv,
// "y.ORV" stays as it is. The assets folder takes the name without the ending, so the two runs
// give x-assets and y-assets.
TEST_F(ExportTest, WritesAMarkedCopyWithItsAssetsAndLeavesTheOpenProjectAlone) {
    struct Case {
        const char* chosen;
        const char* written;
        const char* assets;
    };
    for (const Case& c : {Case{"x", "x.orv", "x-assets"}, Case{"y.ORV", "y.ORV", "y-assets"}}) {
        SCOPED_TRACE(c.chosen);
        chooserAnswers = {Path(QLatin1String(c.chosen))};
        // Titles pile up over the runs; cleared here, the list must hold exactly this run's one
        // chooser.
        chooserTitles.clear();
        w->mnuFileExport_Click();
        EXPECT_EQ(chooserTitles, QStringList{QStringLiteral("Export File")});
        EXPECT_EQ(exportMark(Path(QLatin1String(c.written))), QStringLiteral("1"));
        EXPECT_TRUE(QFileInfo(Path(QLatin1String(c.assets))).isDir());
        ExpectOpenProjectUntouched();
        // last() may not be called on an empty list, so the test stops here when no box came up.
        ASSERT_FALSE(boxes.Requests().isEmpty());
        const auto& box = boxes.Requests().last();
        EXPECT_EQ(box.Title, QStringLiteral("Successful Project Export"));
        EXPECT_EQ(box.Prompt, SuccessText);
        EXPECT_EQ(box.Style, 16384);
        EXPECT_EQ(box.HelpFile, Constants::ProgramFolder() + QStringLiteral("/orvhelp.chm"));
        EXPECT_EQ(box.HelpContext, 1510);
    }
    // The upper-case ending must not get a second one. Two boxes for two runs also show that no
    // overwrite question or error came in between.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("y.ORV.orv"))));
    EXPECT_EQ(boxes.Requests().size(), 2);
}

// The first run chooses "x" while x.orv exists, so the question can only come up if the ending is
// added before the check for an existing file. After No the old bytes stay and no further box
// follows; after Yes the same file holds a marked export.
TEST_F(ExportTest, AnExistingFileIsReplacedOnlyAfterYes) {
    WriteFile(Path(QStringLiteral("x.orv")), "keep me");
    chooserAnswers = {Path(QStringLiteral("x"))};
    boxes.QueueAnswer(APIsConstants::vbNo);
    w->mnuFileExport_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("The file you specified already exists. Overwrite?"));
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("File already exists"));
    EXPECT_EQ(boxes.Requests()[0].Style, 36);
    EXPECT_EQ(Bytes(Path(QStringLiteral("x.orv"))), QByteArray("keep me"));

    chooserAnswers = {Path(QStringLiteral("x.orv"))};
    boxes.QueueAnswer(APIsConstants::vbYes);
    w->mnuFileExport_Click();
    EXPECT_EQ(exportMark(Path(QStringLiteral("x.orv"))), QStringLiteral("1"));
    EXPECT_EQ(boxes.Requests().last().Title, QStringLiteral("Successful Project Export"));
}

// Three ways to end without success, one after the other: Cancel, a target folder that cannot be
// made, and a picture that cannot be copied. The box count runs on through the test: 0, then 1,
// then 2.
TEST_F(ExportTest, CancelWritesNothingAndAFailedWriteIsNotReportedAsSuccess) {
    chooserAnswers = {std::nullopt};
    w->mnuFileExport_Click();
    EXPECT_TRUE(boxes.Requests().isEmpty());
    // The filter lists files only, so folders in the scratch folder would not make this fail.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A folder that cannot be made: its place is taken by a file.
    WriteFile(Path(QStringLiteral("blocker")), "file");
    // The target needs a folder named blocker, but a file has that name. Only the success title is
    // ruled out; the wording of the error is left open.
    chooserAnswers = {Path(QStringLiteral("blocker/x"))};
    w->mnuFileExport_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_NE(boxes.Requests()[0].Title, QStringLiteral("Successful Project Export"));
    // The flag is global, so an export that fails halfway has to switch it off too, or it would
    // still be on for the next save.
    EXPECT_FALSE(Constants::IsExportCopy);
    ExpectOpenProjectUntouched();

    // A picture that cannot be copied: its place in the assets folder is taken by a folder.
    WriteFile(Path(QStringLiteral("logo.gif")), "GIF89a picture");
    // The picture itself exists and can be read; it is the target z-assets/logo.gif, already a
    // folder, that makes the copy fail.
    Constants::ProjectImages.Add(Path(QStringLiteral("logo.gif")), false);
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("z-assets/logo.gif"))));
    chooserAnswers = {Path(QStringLiteral("z"))};
    w->mnuFileExport_Click();
    // One box from the blocked folder and one from this run: the error is not followed by a
    // success message.
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(boxes.Requests()[1].Title, QStringLiteral("File or Folder access Error"));
    EXPECT_TRUE(boxes.Requests()[1].Prompt.contains(QStringLiteral("logo.gif: "))) << boxes.Requests()[1].Prompt.toStdString();
    EXPECT_FALSE(Constants::IsExportCopy);
    ExpectOpenProjectUntouched();
}

// The project lists pictures whose files were moved away after they were
// added: the export, run from the menu, names each of them, and only them,
// and does not say that the images were added to the assets folder; the
// pictures that are there are copied.
TEST_F(ExportTest, APictureWhoseFileIsGoneIsNamedAndTheExportIsNotCalledDone) {
    const struct {
        const char* what;
        QStringList pictures;  // in the project's image list
        QStringList gone;      // moved away before the export
    } cases[] = {
        {"its one picture gone", {"logo.png"}, {"logo.png"}},
        {"one of two pictures gone", {"logo.png", "arrow.gif"}, {"arrow.gif"}},
    };
    // Numbers the folders and the copies, so that the second case works in pictures2 and copy2 and
    // finds nothing left by the first.
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pictures = Path(QStringLiteral("pictures%1").arg(++run));
        // A fresh list, or the lost picture of the first case would be reported again in the
        // second.
        Constants::ProjectImages = ImagesObj();
        for (const QString& name : c.pictures) {
            const bool png = name.endsWith(QLatin1String(".png"));
            WriteFile(pictures + u'/' + name, png ? QByteArray("\x89PNG\r\n\x1a\n picture") : QByteArray("GIF89a picture"));
            Constants::ProjectImages.Add(pictures + u'/' + name, false);
        }
        // The file is moved after it was added, so the list still names it. The new places,
        // moved-logo.png and moved-arrow.gif, differ between the cases; QFile::rename() fails when
        // the target exists.
        for (const QString& name : c.gone)
            ASSERT_TRUE(QFile::rename(pictures + u'/' + name, Path(QStringLiteral("moved-") + name)));

        const QString copy = QStringLiteral("copy%1").arg(run);
        chooserAnswers = {Path(copy)};
        // Boxes of earlier cases stay recorded, so the check is for exactly one more than before.
        const qsizetype asked = boxes.Requests().size();
        // Fired through the menu action, so the action's connection to the command is tested as
        // well.
        w->mnuFileExport->trigger();
        ASSERT_EQ(boxes.Requests().size(), asked + 1);
        const auto& box = boxes.Requests().last();
        EXPECT_EQ(box.Title, QStringLiteral("File or Folder access Error"));
        for (const QString& name : c.pictures) {
            // A picture is either named in the message or copied, never both. In the second case
            // arrow.gif is named and absent from copy2-assets, while logo.png is there and not
            // named.
            const bool gone = c.gone.contains(name);
            EXPECT_EQ(box.Prompt.contains(name + QStringLiteral(": ")), gone) << name.toStdString() << "\n"
                                                                              << box.Prompt.toStdString();
            EXPECT_EQ(QFileInfo::exists(Path(copy + QStringLiteral("-assets/") + name)), !gone) << name.toStdString();
        }
        // Lost pictures do not stop the project itself from being written and marked.
        EXPECT_EQ(exportMark(Path(copy + QStringLiteral(".orv"))), QStringLiteral("1"));
        EXPECT_FALSE(Constants::IsExportCopy);
        ExpectOpenProjectUntouched();
    }
}

// ---------------------------------------------------------------- FrontPage navigation import

TEST_F(CommandsTest, NavigationImportAsksFirstAndAFailedImportChangesNothing) {
    QStringList browsed;
    // The handler writes into the local list browsed by reference, so it has to be replaced before
    // the test ends.
    APIsConstants::SetBrowseForFolderHandler([&](const APIsConstants::BrowseForFolderRequest& r) {
        browsed << r.Title + u'|' + r.InitialFolder;
        return Path(QStringLiteral("web"));
    });
    Constants::ProjectFolder = dir.path();
    Constants::SiteRootFolder = QStringLiteral("/site/");
    const QString caption = w->windowTitle();

    // Cancel at the save-changes question stops before the folder browser.
    Constants::IsDirty = true;
    boxes.QueueAnswer(APIsConstants::vbCancel);
    w->mnuToolsImport_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Style, 51);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Orvanta"));
    EXPECT_TRUE(browsed.isEmpty());

    // No: the browser, then the import, which gives up with its message.
    boxes.QueueAnswer(APIsConstants::vbNo);
    // IsDirty is still true after the Cancel, so the question comes a second time. With the
    // import's own message that makes three boxes.
    w->mnuToolsImport_Click();
    EXPECT_EQ(browsed, QStringList{QStringLiteral("Select a FrontPage Web folder:|") + dir.path()});
    EXPECT_TRUE(w->FPImportFailed);
    ASSERT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(boxes.Requests()[2].Prompt, QStringLiteral("No Web has been found. Please specify a correct Web folder."));
    EXPECT_EQ(Constants::SiteRootFolder, QStringLiteral("/site/"));
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_TRUE(TreeEditor::AddFirstItemToSubmenu);

    // A cancelled browser imports nothing.
    Constants::IsDirty = false;
    // With no unsaved changes there is no question, and an empty folder name means Cancel, so the
    // count stays at three.
    APIsConstants::SetBrowseForFolderHandler([](const APIsConstants::BrowseForFolderRequest&) { return QString(); });
    w->mnuToolsImport_Click();
    EXPECT_EQ(boxes.Requests().size(), 3);
    APIsConstants::SetBrowseForFolderHandler({});
}

// ---------------------------------------------------------------- theme commands

TEST_F(CommandsTest, ThemeCommandsOpenTheGalleryWithTheirOptionsAndCaption) {
    struct Case {
        void (frmMain::*command)();
        bool option1, option2;
        const char* caption;
    };
    const Case cases[] = {
        {&frmMain::mnuStyleOpenStyleLibrary_Click, true, false, "Theme Gallery - Apply Theme to Menu"},
        {&frmMain::mnuThemeImport_Click, false, true, "Theme Gallery - Import Theme to Style Editor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QString shownCaption;
        // Both start as the opposite of what is expected, so the checks fail if no window was
        // shown and the handler never ran.
        bool option1 = !c.option1, option2 = !c.option2;
        // The caption and the options are read while the window is up, before the fixture's
        // handler closes it. The lambda refers to locals of this pass and is replaced in the next
        // one before a window opens.
        onModal = [&](QDialog& form) {
            shownCaption = form.windowTitle();
            option1 = frmGallery::Option1;
            option2 = frmGallery::Option2;
        };
        // Cleared in each pass, so that each command has to set it itself.
        ThemeGallery::GalleryFromCommand = false;
        (w.get()->*c.command)();
        EXPECT_EQ(shownCaption, QLatin1String(c.caption));
        EXPECT_EQ(option1, c.option1);
        EXPECT_EQ(option2, c.option2);
        EXPECT_TRUE(ThemeGallery::GalleryFromCommand);
    }
    EXPECT_EQ(modalForms, (QStringList{QStringLiteral("frmGallery"), QStringLiteral("frmGallery")}));
}

// ---------------------------------------------------------------- Import Project, Export New Theme

TEST_F(CommandsTest, ImportProjectMergesTheChosenFileAsOneStep) {
    const int itemsBefore = Node(QStringLiteral("M0"))->ChildNodes().size();
    chooserAnswers = {std::nullopt};
    w->mnuFileImport_Click();
    EXPECT_EQ(chooserTitles, QStringList{QStringLiteral("Import Project")});
    EXPECT_EQ(Node(QStringLiteral("M0"))->ChildNodes().size(), itemsBefore);

    chooserAnswers = {TestSupport::FixturePath(QStringLiteral("projects/roundtrip.orv"))};
    w->mnuFileImport_Click();
    EXPECT_EQ(Node(QStringLiteral("M0"))->ChildNodes().size(), itemsBefore + 1);
    EXPECT_TRUE(Node(QStringLiteral("M0"))->ChildNodes().last()->Text().startsWith(QStringLiteral("Imported - ")));
    EXPECT_EQ(UndoFeature::mnuUndo()->text(), QStringLiteral("Undo Import Project"));
}

// The dialog hands its name over in the global ThemeExportName. A Cancel must leave that empty, or
// the old text would be written as a theme, here stale.orv.
TEST_F(CommandsTest, ExportNewThemeWritesAThemeOnlyWhenTheDialogNamesOne) {
    const QString gallery = ProjectFile::ThemeGalleryFolder();
    // Cancel: a name left from before is not used.
    Constants::ThemeExportName = QStringLiteral("stale");
    w->mnuStyleSaveStyle_Click();
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmSaveStyle")});
    EXPECT_TRUE(Constants::ThemeExportName.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gallery + QStringLiteral("/stale.orv")));

    onModal = [](QDialog& form) {
        auto* dialog = qobject_cast<frmSaveStyle*>(&form);
        ASSERT_NE(dialog, nullptr);
        dialog->txtStyleName->setText(QStringLiteral("Harbour"));
        // The fixture's handler still answers Rejected after this click, so the command has to go
        // by what the dialog stored and not by that answer.
        dialog->btnOK_Click();
    };
    w->mnuStyleSaveStyle_Click();
    EXPECT_TRUE(QFileInfo(gallery + QStringLiteral("/Harbour.orv")).isFile());
}
