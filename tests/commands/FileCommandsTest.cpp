// File New, Open, the recent projects, Save and Save As, driven through the
// main window.
#include "CommandsFixture.h"
#include "editor/PickedValues.h"

#include "app/ProjectOpening.h"
#include "model/ItemObj.h"
#include "editor/IStyleEditor.h"
#include "editor/UndoCommands.h"
#include "publish/preview/BrowserView.h"

#include <QLabel>

#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <optional>
#include <utility>

using namespace APIsConstants;

namespace {
// Qt's windowTitle() gives the text back with the [*] mark still in it, so captions here compare
// equal whether or not the window is flagged as modified.
const QString kUntitled = QStringLiteral("Orvanta PRO ver 4.2 - Untitled[*]");
const QString kSaveQuestion =
    QStringLiteral("Do you want to save the changes you made to the menu you are currently editing?");
} // namespace

// New has to clear state, so the test first makes that state non-empty: an extra item, picked
// values and an undo step. The two ASSERTs before New matter, because without them the later
// EXPECT_FALSE checks could pass on values that had not been set at all.
TEST_F(CommandsTest, NewWithoutSampleItemsGivesOneItemAndAClearProject) {
    Start(false);
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1"}));
    // The records are expected in another order than the tree, I1 before M0, so this list cannot
    // be swapped for the Shape() one above.
    EXPECT_EQ(RecordKeys(), (QStringList{"I1", "M0"}));
    // Dirty the project, pick values and record a step; New takes all of it back.
    w->SelectNode(QStringLiteral("I1"));
    w->mnuItemAddItem_Click();
    w->PickAllPropertyValues();
    ASSERT_TRUE(PickedValues::ItemCopied);
    ASSERT_TRUE(w->mnuEditUndo->isEnabled());
    // The answer has to be queued before the click, since the box is answered while the click is
    // still running. No lets New go on and drop the added item.
    boxes.QueueAnswer(vbNo);
    w->mnuFileNew_Click();
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1"}));
    for (const char* style : {"Main Group Style", "Main Items Style", "Sub Groups Style", "Sub Items Style"})
        EXPECT_TRUE(StyleEditorFrame::MyStylesColl().Contains(QLatin1String(style))) << style;
    // Together with the four names checked above, the count shows that nothing else is in the
    // collection, such as styles left over from the project before.
    EXPECT_EQ(StyleEditorFrame::MyStylesColl().Count(), 4);
    EXPECT_FALSE(w->mnuEditUndo->isEnabled());
    EXPECT_FALSE(w->mnuEditRedo->isEnabled());
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_EQ(w->windowTitle(), kUntitled);
    EXPECT_FALSE(PickedValues::ItemCopied);
    EXPECT_FALSE(PickedValues::GroupCopied);
    EXPECT_FALSE(PickedValues::ValuePicked);
    EXPECT_EQ(PickedValues::CopiedElementKind, 0);
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("M0"));
    // isVisibleTo asks whether the control would show if the window did, so the check holds even
    // if the window itself is not on screen.
    EXPECT_TRUE(w->prctlMenu->isVisibleTo(w.get()));
}

// The argument of Start() decides whether sample items are used. The theme file is written before
// it, so the missing gallery at start-up cannot be put down to a theme that was not there yet.
TEST_F(CommandsTest, NewWithSampleItemsBuildsTheSampleTreeAndOffersTheGalleryOnlyLater) {
    Write(Constants::UserDataFolder() + QStringLiteral("/Theme Gallery/Ocean.orv"), "theme");
    Start(true);
    // The numbers in the keys run on across the letters: S4 comes after I3 in number, but stands
    // before it in the tree. Collapsed branches are listed too, since I2 is expected not to be
    // expanded just below.
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2", "S4", "I5", "I6", "I7", "I3"}));
    EXPECT_FALSE(Node(QStringLiteral("I2"))->Expanded());
    EXPECT_EQ(Constants::ElementColl.Item(QStringLiteral("I6"))->GetMember(QStringLiteral("SelectedStyle")).toString(),
              QStringLiteral("Sub Items Style"));
    EXPECT_FALSE(modalForms.contains(QStringLiteral("frmGallery"))) << "the start-up's New offers no gallery";
    w->mnuFileNew_Click();
    EXPECT_EQ(modalForms.count(QStringLiteral("frmGallery")), 1);
    // Without sample items no gallery either.
    w->mnuUseSampleItems->trigger();
    EXPECT_EQ(Settings::Get(QStringLiteral("Use Sample Items")), QStringLiteral("0"));
    w->mnuFileNew_Click();
    // modalForms keeps what earlier steps added, so a count that is still 1 means this second New
    // opened no gallery.
    EXPECT_EQ(modalForms.count(QStringLiteral("frmGallery")), 1);
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1"}));
}

// The same edited project goes through Cancel, then Yes with a cancelled chooser, then Yes with a
// name. The first two must leave it untouched, or the next step would start from a clean project
// and no question would be asked.
TEST_F(CommandsTest, SaveChangesQuestionGuardsNew) {
    Start(false);
    w->SelectNode(QStringLiteral("I1"));
    w->mnuItemAddItem_Click();
    ASSERT_TRUE(Constants::IsDirty);
    const QStringList edited = Shape();

    boxes.QueueAnswer(vbCancel);
    w->mnuFileNew_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, kSaveQuestion);
    EXPECT_EQ(boxes.Requests()[0].Style, 51);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Orvanta"));
    EXPECT_EQ(Shape(), edited);
    EXPECT_TRUE(Constants::IsDirty);

    // Yes on an unnamed project runs Save As; cancelling it stops New.
    boxes.QueueAnswer(vbYes);
    // No file name is queued in chosen, so the chooser that Yes leads to comes back cancelled.
    w->mnuFileNew_Click();
    ASSERT_EQ(choosers.size(), 1);
    EXPECT_EQ(choosers[0].Title, QStringLiteral("Save Menu As"));
    EXPECT_EQ(Shape(), edited);
    EXPECT_TRUE(Constants::IsDirty);

    // Yes with a name given saves, then New goes on.
    boxes.QueueAnswer(vbYes);
    chosen << FolderPath(QStringLiteral("kept"));
    w->mnuFileNew_Click();
    EXPECT_TRUE(QFileInfo::exists(FolderPath(QStringLiteral("kept.orv"))));
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1"}));
    // The project was named kept.orv a moment ago, so an untitled caption shows that New dropped
    // that name after the save.
    EXPECT_EQ(w->windowTitle(), kUntitled);
}

TEST_F(CommandsTest, SaveAsAppendsTheExtensionAsksBeforeOverwritingAndNamesTheProject) {
    Start(false);
    // Table: the name typed, the file written.
    const std::pair<const char*, const char*> cases[] = {{"x", "x.orv"}, {"y.ORV", "y.ORV"}, {"z.orv", "z.orv"}};
    // The three names cover a missing extension, one in capitals and one in small letters. The
    // extension is matched without regard to case: y.ORV is written as typed and does not become
    // y.ORV.orv.
    for (const auto& [typed, written] : cases) {
        chosen << FolderPath(QLatin1String(typed));
        w->mnuFileSaveAs_Click();
        EXPECT_TRUE(QFileInfo::exists(FolderPath(QLatin1String(written)))) << typed;
        EXPECT_EQ(Constants::ProjectFileName, QLatin1String(written));
    }
    EXPECT_FALSE(QFileInfo::exists(FolderPath(QStringLiteral("y.ORV.orv"))));
    EXPECT_EQ(Constants::ProjectFolder, Folder());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - z.orv[*]"));
    EXPECT_EQ(Settings::GetMruFileName(1), QStringLiteral("z.orv"));
    EXPECT_EQ(Settings::GetMruFolder(1), Folder());
    EXPECT_FALSE(Constants::IsDirty);
    // None of the three files existed, so no overwrite question was due. An empty list here also
    // makes Requests()[0] below the box of the next Save As.
    EXPECT_TRUE(boxes.Requests().isEmpty());

    // An existing file: No writes nothing and keeps the names.
    Write(FolderPath(QStringLiteral("x.orv")), "old content");
    // The edit makes the project dirty again, so IsDirty can show that answering No did not count
    // as a save.
    w->SelectNode(QStringLiteral("I1"));
    w->mnuItemAddItem_Click();
    // The name is typed without its extension while the file on disk is x.orv. The question comes
    // up only if the extension is added before the check for an existing file.
    chosen << FolderPath(QStringLiteral("x"));
    boxes.QueueAnswer(vbNo);
    w->mnuFileSaveAs_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("The file you specified already exists. Overwrite?"));
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("File already exists"));
    EXPECT_EQ(boxes.Requests()[0].Style, 36);
    EXPECT_EQ(ReadAll(FolderPath(QStringLiteral("x.orv"))), QByteArray("old content"));
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("z.orv"));
    EXPECT_TRUE(Constants::IsDirty);
    // Yes overwrites; a file already in the recent list keeps its place there.
    chosen << FolderPath(QStringLiteral("x"));
    boxes.QueueAnswer(vbYes);
    w->mnuFileSaveAs_Click();
    // The text "old content" had no XML header, so the header proves that the file was replaced.
    EXPECT_TRUE(ReadAll(FolderPath(QStringLiteral("x.orv"))).startsWith("<?xml"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - x.orv[*]"));
    EXPECT_EQ(Settings::GetMruFileName(1), QStringLiteral("z.orv"));
    // The loop saved x, y and z in that order, which put z first and x third. Saving over x.orv
    // again leaves it third, although it is now the open project.
    EXPECT_EQ(Settings::GetMruFileName(3), QStringLiteral("x.orv"));
    // The chooser starts at the project's own file.
    EXPECT_EQ(choosers.last().FileName, FolderPath(QStringLiteral("z.orv")));
}

TEST_F(CommandsTest, SaveWritesInPlaceAndBecomesSaveAsWhenTheFolderIsGone) {
    Start(false);
    const QString folder = FolderPath(QStringLiteral("project"));
    QDir().mkpath(folder);
    chosen << folder + QStringLiteral("/menu");
    w->mnuFileSaveAs_Click();
    ASSERT_EQ(Constants::ProjectFolder, folder);
    w->SelectNode(QStringLiteral("I1"));
    w->mnuItemAddItem_Click();
    // The caption is taken while the project is dirty and compared after the save, so it must not
    // depend on the dirty state.
    const QString title = w->windowTitle();
    w->mnuFileSave_Click();
    // The one request counted here is the Save As that named the project; Save must not add a
    // second.
    EXPECT_EQ(choosers.size(), 1) << "a named project saves without a chooser";
    EXPECT_FALSE(Constants::IsDirty);
    // I2 is the key of the item added after the Save As, so finding it proves that the file was
    // written again and not merely left in place.
    EXPECT_TRUE(ReadAll(folder + QStringLiteral("/menu.orv")).contains("ke=\"I2\""));
    EXPECT_EQ(w->windowTitle(), title);

    // The project still names this folder. Were any of it left, Save could write in place and no
    // chooser would open, hence the ASSERT.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    w->mnuItemAddItem_Click();
    w->mnuFileSave_Click();  // cancelled
    ASSERT_EQ(choosers.size(), 2);
    EXPECT_EQ(choosers[1].Title, QStringLiteral("Save Menu As"));
    EXPECT_TRUE(Constants::IsDirty);
    // A cancelled Save As changes no names, even when the folder they point to no longer exists.
    EXPECT_EQ(Constants::ProjectFolder, folder);
}

// The test builds a program folder of its own, makes the program use it, opens an example from it
// and then saves. The order matters: the files must be in place before the override, and the
// documents folder must be set before the first Save.
TEST_F(CommandsTest, AnExampleOfTheProgramFolderIsSavedAsTheUsersOwnCopy) {
    Start(false);
    // A shipped example: a project in the program folder's Examples.
    const QString program = FolderPath(QStringLiteral("program"));
    const QString examples = program + QStringLiteral("/Examples");
    // The example is produced by the program's own Save As and then copied, so it is a project
    // file that the reader accepts.
    chosen << FolderPath(QStringLiteral("Sample"));
    w->mnuFileSaveAs_Click();
    QDir().mkpath(examples);
    QFile::copy(TestSupport::ProgramDir() + QStringLiteral("/orvlib.dat"), program + QStringLiteral("/orvlib.dat"));
    ASSERT_TRUE(QFile::copy(FolderPath(QStringLiteral("Sample.orv")), examples + QStringLiteral("/Sample.orv")));
    // These bytes are compared again after both saves, to show that the example was not written
    // to.
    const QByteArray shipped = ReadAll(examples + QStringLiteral("/Sample.orv"));
    const QString previousProgram = Constants::ProgramFolder();
    Constants::SetProgramFolderOverride(program);
    const QString documents = FolderPath(QStringLiteral("documents"));
    QDir().mkpath(documents);
    SetDocumentsFolderOverride(documents);

    // Opening this way goes round the menu and its chooser, so the recent list is updated by a
    // separate call, and no box has been recorded before the Save below.
    ASSERT_TRUE(ProjectOpening::OpenIntoMainWindow(examples, QStringLiteral("Sample.orv")));
    w->UpdateMRUList(Constants::ProjectFolder, Constants::ProjectFileName);
    EXPECT_NE(Settings::GetMruFolder(1), examples) << "the recent list never points into the program folder";
    w->SelectNode(QStringLiteral("I1"));
    w->mnuItemAddItem_Click();

    // Save acts as Save As from the documents folder, same file name; a
    // choice inside the program folder is refused and writes nothing.
    chosen << examples + QStringLiteral("/Sample.orv");
    w->mnuFileSave_Click();
    // Sample.orv already exists at the chosen place, yet a single box is recorded and it speaks of
    // the program folder: the refusal comes instead of the overwrite question.
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_TRUE(boxes.Requests()[0].Prompt.contains(QStringLiteral("program folder")));
    EXPECT_TRUE(Constants::IsDirty);
    chosen << documents + QStringLiteral("/Sample.orv");
    // The refusal left the project in the examples folder, so this Save opens a chooser once more.
    w->mnuFileSave_Click();
    EXPECT_EQ(choosers.last().Title, QStringLiteral("Save Menu As"));
    EXPECT_EQ(choosers.last().InitDir, documents);
    // The proposed path joins the documents folder with the name of the open project, not with the
    // path refused before.
    EXPECT_EQ(choosers.last().FileName, documents + QStringLiteral("/Sample.orv"));
    EXPECT_EQ(ReadAll(examples + QStringLiteral("/Sample.orv")), shipped);
    EXPECT_TRUE(ReadAll(documents + QStringLiteral("/Sample.orv")).contains("ke=\"I2\""));
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_EQ(Constants::ProjectFolder, documents);
    EXPECT_EQ(Settings::GetMruFolder(1), documents);
    EXPECT_EQ(Settings::GetMruFileName(1), QStringLiteral("Sample.orv"));
    // The copy is the user's: the next Save writes it in place.
    const int asked = int(choosers.size());
    w->mnuItemAddItem_Click();
    w->mnuFileSave_Click();
    EXPECT_EQ(choosers.size(), asked);
    EXPECT_FALSE(Constants::IsDirty);

    // Both overrides are set outside the window object and would outlast this test, so they are
    // put back for whatever runs next.
    Constants::SetProgramFolderOverride(previousProgram);
    SetDocumentsFolderOverride(QString());
}

TEST_F(CommandsTest, OpenStartsInExamplesReportsMissingFilesAndKeepsTheProjectOnADamagedOne) {
    Start(false);
    // The first Open starts in the examples folder, a later one in the project's.
    w->mnuFileOpen_Click();
    // With nothing queued in chosen this Open is cancelled, but its request is still recorded and
    // can be examined.
    ASSERT_EQ(choosers.size(), 1);
    EXPECT_EQ(choosers[0].Mode, CommonDialog::Mode::Open);
    EXPECT_EQ(choosers[0].Title, QStringLiteral("Open Menu"));
    EXPECT_EQ(choosers[0].Filter, QStringLiteral("Orvanta PRO Files (*.orv)|*.orv"));
    // Just the end of the path is compared, because the part before it depends on where the
    // program folder lies.
    EXPECT_TRUE(choosers[0].InitDir.endsWith(QStringLiteral("/Examples"))) << choosers[0].InitDir.toStdString();
    chosen << FolderPath(QStringLiteral("mine"));
    w->mnuFileSaveAs_Click();
    w->mnuFileOpen_Click();
    EXPECT_EQ(choosers.last().InitDir, Folder());

    // A missing file.
    chosen << FolderPath(QStringLiteral("nothing.orv"));
    w->mnuFileOpen_Click();
    // The project was saved just before and is clean, so the message is the first box and no save
    // question comes ahead of it.
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("The file you specified cannot be found."));
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("File Not Found"));
    EXPECT_EQ(boxes.Requests()[0].Style, 48);
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("mine.orv"));

    // A damaged file: the reader says why; project, names and caption stay.
    w->SelectNode(QStringLiteral("I1"));
    // The added item makes the project dirty. That brings up the save question during Open, and it
    // gives the project something to lose if the damaged file were allowed to replace it.
    w->mnuItemAddItem_Click();
    const QStringList shape = Shape();
    Write(FolderPath(QStringLiteral("damaged.orv")), "<?xml version=\"1.0\"?>\n<orv400><menuel><el pr=\"0\"");
    chosen << FolderPath(QStringLiteral("damaged.orv"));
    boxes.QueueAnswer(vbNo);  // do not save the changes
    w->mnuFileOpen_Click();
    // The boxes are counted over the whole test: the missing file, the save question, then the
    // reader's message at index 2.
    ASSERT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(boxes.Requests()[2].Title, QStringLiteral("Cannot Open File"));
    // Answering No gave up the changes, but the open failed, so the edited tree with its added
    // item must still be there.
    EXPECT_EQ(Shape(), shape);
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("mine.orv"));
    EXPECT_EQ(Constants::ProjectFolder, Folder());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - mine.orv[*]"));
}

namespace {
// Notes, at the first paint of a widget, whether a file exists.
class FileAtPaint : public QObject {
public:
    FileAtPaint(QWidget* widget, QString path) : path_(std::move(path)) { widget->installEventFilter(this); }
    // Empty means that no paint has come yet, which is different from false, a paint that came
    // while the file was missing.
    std::optional<bool> Existed;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // !Existed asks whether a value is held, not whether it is true. A first result of false
        // is therefore kept, and later paints cannot overwrite it once the file has been written.
        if (event->type() == QEvent::Paint && !Existed) Existed = QFile::exists(path_);
        // Returning false passes the event on to the widget; true would swallow it and the widget
        // would not paint.
        return false;
    }

private:
    QString path_;
};
// What the panes were asked to load, each page with what its script said
// at that moment (empty: there was no script).
class ScriptAtNavigate : public IBrowserView {
public:
    // The label belongs to its Qt parent, which deletes it, so this class holds a plain pointer
    // and does no cleanup.
    explicit ScriptAtNavigate(QWidget* parent) : label_(new QLabel(parent)) {}
    QWidget* Widget() override { return label_; }
    void Navigate(const QString& page) override {
        // The script is looked for beside the page: /preview/main.html leads to
        // /preview/preview.js. Any page with another name is taken for the style preview.
        const QString script = page.endsWith(QStringLiteral("/main.html"))
                                   ? QFileInfo(page).path() + QStringLiteral("/preview.js")
                                   : QFileInfo(page).path() + QStringLiteral("/stylepreview.js");
        QFile f(script);
        // The script is read during the call, so the entry keeps what was on disk at that moment.
        // A script written after the page was loaded cannot make a test pass.
        Loads().append({page, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()});
    }
    // The views are created by the factory and the test holds no pointer to them, so they share
    // one list. It outlives the views and has to be cleared before a measurement.
    static QList<std::pair<QString, QByteArray>>& Loads() {
        static QList<std::pair<QString, QByteArray>> loads;
        return loads;
    }

private:
    QLabel* label_;
};
} // namespace

// File > Open paints the project before it builds any preview.  The menu
// preview is built right after, and its pane loads it once it is written;
// the style preview, whose tab is not in front, is built when that tab is
// first shown, with the styles of the project opened.
TEST_F(CommandsTest, OpenBuildsTheMenuPreviewAfterThePaintAndTheStylePreviewWhenItsTabShows) {
    // The factory must be set before Start(), which creates the panes. They keep the view they
    // were given, so the recording factory can be put back straight after.
    BrowserViews::SetFactory([](QWidget* parent) { return std::make_unique<ScriptAtNavigate>(parent); });
    Start(false);
    BrowserViews::SetFactory([](QWidget* parent) { return BrowserViews::CreateRecording(parent); });
    auto item = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")));
    // This name and the colour below are markers. They are set straight on the records, saved into
    // mine.orv and later searched for in the preview scripts.
    item->ItemName1 = QStringLiteral("Opened item");
    auto style = std::dynamic_pointer_cast<ItemObj>(UndoFeature::StyleEditor().MyStylesColl().Item(QStringLiteral("Main Items Style")));
    style->FontColor1 = QStringLiteral("#123456");
    chosen << FolderPath(QStringLiteral("mine"));
    w->mnuFileSaveAs_Click();
    // New takes the markers out of the current project, so finding them later proves that they
    // came from the opened file. The project has just been saved, so no question is asked.
    w->mnuFileNew_Click();
    // Work that New left in the event queue runs now. If it ran after the scripts are removed, it
    // could write preview.js too early and spoil the check made at the paint.
    QCoreApplication::processEvents();

    const QString folder = Constants::UserDataFolder();
    const QString menuScript = folder + QStringLiteral("/preview/preview.js");
    const QString styleScript = folder + QStringLiteral("/Theme Gallery/stylepreview.js");
    QFile::remove(menuScript);
    QFile::remove(styleScript);
    ScriptAtNavigate::Loads().clear();
    // A scroll area draws its contents on its viewport, so the filter has to sit there and not on
    // the tree itself.
    const FileAtPaint probe(w->tvTreeView->viewport(), menuScript);
    chosen << FolderPath(QStringLiteral("mine.orv"));
    w->mnuFileOpen->trigger();
    ASSERT_EQ(Constants::ProjectFileName, QStringLiteral("mine.orv"));
    // The value is read on the next line, so the test must stop here if no paint was seen.
    ASSERT_TRUE(probe.Existed.has_value()) << "the open painted no tree";
    EXPECT_FALSE(*probe.Existed) << "the menu preview was built before the tree painted";

    QElapsedTimer clock;
    clock.start();
    // The menu preview is built from the event loop after Open returns. The loop ends at the first
    // load or at the time limit, and the ASSERT after it tells the two apart.
    while (ScriptAtNavigate::Loads().isEmpty() && clock.elapsed() < TestSupport::kWaitCeilingMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(ScriptAtNavigate::Loads().size(), 1);
    EXPECT_TRUE(ScriptAtNavigate::Loads()[0].first.endsWith(QStringLiteral("/preview/main.html")));
    EXPECT_TRUE(ScriptAtNavigate::Loads()[0].second.contains("Opened item")) << "the pane loaded no script of the project";
    // That something does not happen can be shown only by giving it time: a style preview queued
    // by mistake would get to run in this wait.
    QTest::qWait(50);
    EXPECT_FALSE(QFile::exists(styleScript)) << "the style preview was built with its tab behind";
    EXPECT_EQ(ScriptAtNavigate::Loads().size(), 1);

    // The style tab, clicked.
    QTest::mousePress(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->TabRects()[1].center());
    // TabRects() counts from 0 and SelectedTab() from 1, so a press on rectangle 1 selects tab 2.
    ASSERT_EQ(w->TabStrip1->SelectedTab(), 2);
    // No events are processed between the press and this check, so the style preview has to be
    // built and loaded within the press itself.
    ASSERT_EQ(ScriptAtNavigate::Loads().size(), 2);
    EXPECT_TRUE(ScriptAtNavigate::Loads()[1].first.endsWith(QStringLiteral("/Theme Gallery/stylepreview.html")));
    EXPECT_TRUE(ScriptAtNavigate::Loads()[1].second.contains("123456")) << "the style preview shows no style of the project";
    // Shown again, the tab builds nothing new.
    QTest::mousePress(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->TabRects()[0].center());
    QTest::mousePress(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->TabRects()[1].center());
    // Going to the first tab and back adds no load for either pane, so the count stays at one for
    // the menu and one for the style.
    EXPECT_EQ(ScriptAtNavigate::Loads().size(), 2);
    BrowserViews::SetFactory([](QWidget* parent) { return BrowserViews::CreateRecording(parent); });
}

TEST_F(CommandsTest, OpenAndRecentProjects) {
    Start(false);
    // The project stays open between the two rounds, so the edits add up: a.orv holds I1 and I2,
    // and b.orv holds I3 as well.
    for (const char* name : {"a", "b"}) {
        w->SelectNode(QStringLiteral("I1"));
        w->mnuItemAddItem_Click();
        chosen << FolderPath(QLatin1String(name));
        w->mnuFileSaveAs_Click();
    }
    ASSERT_EQ(Settings::GetMruFileName(1), QStringLiteral("b.orv"));
    ASSERT_EQ(Settings::GetMruFileName(2), QStringLiteral("a.orv"));
    w->mnuFileNew_Click();

    // Open puts a file that is not listed at the top of the list.
    ASSERT_TRUE(QFile::copy(FolderPath(QStringLiteral("a.orv")), FolderPath(QStringLiteral("c.orv"))));
    chosen << FolderPath(QStringLiteral("c.orv"));
    w->mnuFileOpen_Click();
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("c.orv"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - c.orv[*]"));
    // c.orv is a copy of a.orv, so it shows the tree as it was before I3 was added.
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I2"}));
    EXPECT_EQ(Settings::GetMruFileName(1), QStringLiteral("c.orv"));
    // The new entry moves the others down by one: c, b, a. The clicks on recent projects below
    // rely on these places.
    EXPECT_EQ(Settings::GetMruFileName(3), QStringLiteral("a.orv"));
    EXPECT_FALSE(w->mnuEditUndo->isEnabled());

    // A recent project opens without reordering the list.
    w->mnuFileMRU_Click(2);
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("b.orv"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - b.orv[*]"));
    // A new item goes in right after the selected one. I1 was selected both times, so I3, added
    // later, stands before I2.
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I3", "I2"}));
    EXPECT_EQ(Settings::GetMruFileName(1), QStringLiteral("c.orv"));
    EXPECT_EQ(Settings::GetMruFileName(2), QStringLiteral("b.orv"));
    // A recent project whose file went: the message, nothing else.
    QFile::remove(FolderPath(QStringLiteral("a.orv")));
    w->mnuFileMRU_Click(3);
    // This is the only box of the whole test: every New and Open before it started from a saved
    // project and had nothing to ask.
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("File Not Found"));
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("b.orv"));
}
