// The examples dialog and the live-examples window, with the real browser engine.
#include "../helpdialogs/HelpDialogsFixture.h"

#include "toolkit/DialogLook.h"
#include "app/frmExamples.h"
#include "publish/frmLiveExamples.h"
#include "app/frmWelcome.h"
#include "Waits.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Runs a script in the page and waits for its answer.
QVariant evaluate(QWebEngineView* view, const QString& script) {
    // runJavaScript answers later, through the callback, so the function keeps waiting until done
    // is set. The flag is separate because the answer itself may be an invalid QVariant, as for a
    // script that returns undefined. When no answer comes, the test is marked as failed but goes
    // on with the empty result.
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!TestSupport::WaitUntil([&] { return done; }, QStringLiteral("the page's answer to ") + script))
        ADD_FAILURE() << "the page never answered";
    return result;
}

// Waits until the view shows the page and its load has finished.
bool waitForPage(QWebEngineView* view, const QString& fileName) {
    return TestSupport::WaitUntil(
        [&] {
            // The name is compared first, so no script is sent while another address is still
            // shown. Just the file name counts, not the folder. readyState then tells a page that
            // is merely addressed from one that is loaded; the evaluate call waits inside this
            // wait.
            return view->url().fileName() == fileName &&
                   evaluate(view, QStringLiteral("document.readyState")).toString() == QLatin1String("complete");
        },
        QStringLiteral("the load of ") + fileName);
}
} // namespace

class ExamplesTest : public HelpDialogsTest {
protected:
    void SetUp() override {
        HelpDialogsTest::SetUp();
        main->PreviewsReady = true;
    }
};

TEST_F(ExamplesTest, OpensOnTheThemeSetWithTheFirstExampleOpenedAndPreviewed) {
    frmExamples examples(main.get());
    examples.show();
    EXPECT_EQ(examples.windowTitle(), QStringLiteral("Open Example"));
    // Option2 is the choice for the themes and Option1 the one for the examples. The first entry
    // is opened without a pick, which is why the project names and the caption already point to
    // "(Default).orv" here.
    EXPECT_TRUE(examples.Option2->isChecked());
    EXPECT_EQ(items(examples.cboExample), (QStringList{QStringLiteral("(Default)"), QStringLiteral("Graphite"),
                                                       QStringLiteral("Ocean Blue"), QStringLiteral("Slate Arrows")}));
    EXPECT_EQ(examples.cboExample->currentIndex(), 0);
    EXPECT_EQ(Constants::ProjectFolder, Constants::ProgramFolder() + QStringLiteral("/Theme Gallery"));
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("(Default).orv"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - (Default).orv[*]"));
    EXPECT_FALSE(Constants::ExampleOpening);
    EXPECT_TRUE(boxes.Requests().isEmpty());
    ASSERT_TRUE(waitForPage(examples.WebBrowser, QStringLiteral("preview.html")));
    // The preview's full-page table is hidden once the page has loaded.
    EXPECT_TRUE(TestSupport::WaitUntil(
        [&] {
            return evaluate(examples.WebBrowser, QStringLiteral("getComputedStyle(document.getElementById('master'))"
                                                               ".visibility"))
                       .toString() == QLatin1String("hidden");
        },
        QStringLiteral("the preview's table hidden")));
}

TEST_F(ExamplesTest, SwitchingSetsOpensTheFirstExampleOfTheOtherSet) {
    frmExamples examples(main.get());
    examples.show();
    // A change of set refills the list and opens its entry 0, and a changed index opens that
    // entry. So the project name goes from "(Default).orv" to "Horizontal Bar.orv", to "Side
    // Menu.orv" at index 1 and back to "(Default).orv".
    examples.Option1->click();
    EXPECT_EQ(items(examples.cboExample),
              (QStringList{QStringLiteral("Horizontal Bar"), QStringLiteral("Side Menu")}));
    EXPECT_EQ(Constants::ProjectFolder, Constants::ProgramFolder() + QStringLiteral("/Examples"));
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Horizontal Bar.orv"));
    examples.cboExample->setCurrentIndex(1);
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Side Menu.orv"));
    examples.Option2->click();
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("(Default).orv"));
}

TEST_F(ExamplesTest, AnEmptySetShowsTheNoExamplesPageWithTheListDisabled) {
    // The program folder used here holds no themes, so the set that is chosen at the start is
    // empty. The page for this case comes from the program folder too and has to be copied in
    // before the dialog is built.
    const QString folder = UseOwnProgramFolder();
    QFile::copy(TestSupport::ProgramDir() + QStringLiteral("/noexamples.html"), folder + QStringLiteral("/noexamples.html"));
    frmExamples examples(main.get());
    examples.show();
    EXPECT_EQ(examples.cboExample->count(), 0);
    EXPECT_FALSE(examples.cboExample->isEnabled());
    EXPECT_TRUE(Constants::ProjectFileName.isEmpty());
    ASSERT_TRUE(waitForPage(examples.WebBrowser, QStringLiteral("noexamples.html")));
    EXPECT_TRUE(evaluate(examples.WebBrowser, QStringLiteral("document.body.innerText")).toString().contains(
        QStringLiteral("No examples")));
}

TEST_F(ExamplesTest, OkKeepsTheExampleOpenButOutOfTheRecentProjectsAsTheFrameDoes) {
    {
        // The first dialog lives in its own scope, so it is gone before the second is built.
        // Closing it without picking anything still leaves the example it opened at the start as
        // the current project.
        frmExamples examples(main.get());
        examples.show();
        examples.close();
        EXPECT_TRUE(Settings::GetMruFileName(1).isEmpty());
        EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("(Default).orv")) << "the example stays open";
    }
    frmExamples examples(main.get());
    examples.show();
    examples.cboExample->setCurrentIndex(1);
    examples.btnCancel->click();
    EXPECT_FALSE(examples.isVisible());
    // A shipped example is opened from its own menu: the recent list never points into the program folder.
    EXPECT_EQ(Constants::ProjectFolder, Constants::ProgramFolder() + QStringLiteral("/Theme Gallery"));
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Graphite.orv"));
    EXPECT_TRUE(Settings::GetMruFileName(1).isEmpty());
    EXPECT_TRUE(Settings::GetMruFolder(1).isEmpty());
}

TEST_F(ExamplesTest, TheWindowIsNeverSmallerThan5000Twips) {
    frmExamples examples(main.get());
    examples.show();
    // 50 pixels is far below the limit: at 15 twips to a pixel, for instance, it is 750 twips, and
    // the smallest width allowed is 334 pixels, since 333 give 4995 and 334 give 5010.
    examples.resize(50, 50);
    // The window system's answer to the resize comes in its own time.
    TestSupport::WaitUntil(
        [&] {
            return examples.width() * Constants::TwipsPerPixelX >= 5000 && examples.height() * Constants::TwipsPerPixelY >= 5000;
        },
        QStringLiteral("the window back at its smallest size"));
    EXPECT_GE(examples.width() * Constants::TwipsPerPixelX, 5000);
    EXPECT_GE(examples.height() * Constants::TwipsPerPixelY, 5000);
    // The preview fills the room above the options.
    EXPECT_EQ(examples.WebBrowser->y(), 480 / Constants::TwipsPerPixelY);
    EXPECT_LT(examples.WebBrowser->geometry().bottom(), examples.Option2->y());
    EXPECT_LE(examples.btnCancel->geometry().right(), examples.width());
}

namespace {
// A whole project of an older text format.
QByteArray olderProject(const QString& name) {
    QFile f(TestSupport::FixturePath(QStringLiteral("oldprojects/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(ExamplesTest, AnOlderExampleIsConvertedInTheUsersCopyWithoutAQuestion) {
    const QString folder = UseOwnProgramFolder();
    WriteFile(folder + QStringLiteral("/Theme Gallery/Old Theme.orv"), olderProject(QStringLiteral("v300.orv")));
    frmExamples examples(main.get());
    examples.show();
    EXPECT_TRUE(boxes.Requests().isEmpty());
    // The conversion works on a copy under the user's data folder, and the project then points
    // there. Its backup keeps the full name with .bak added. The program folder gets no backup,
    // and the _OldVersion name, which a project opened through main->OpenFile gets in the next
    // test, is not used.
    const QString copy = Constants::UserDataFolder() + QStringLiteral("/Theme Gallery");
    EXPECT_EQ(Constants::ProjectFolder, copy);
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Old Theme.orv"));
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/Old Theme.orv.bak")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Theme Gallery/Old Theme.orv.bak")));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/Old Theme_OldVersion.orv.bak")));
}

TEST_F(ExamplesTest, AnOlderProjectOpenedElsewhereAsksFirst) {
    const QString path = user.Folder() + QStringLiteral("/old.orv");
    WriteFile(path, olderProject(QStringLiteral("v200.orv")));
    // Cancel is queued for the question. It has to stop the open before the backup is written, so
    // FileAccepted is false and no backup exists.
    boxes.QueueAnswer(vbCancel);
    main->OpenFile(user.Folder(), QStringLiteral("old.orv"));
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Old file version detected"));
    EXPECT_FALSE(main->FileAccepted);
    EXPECT_FALSE(QFileInfo::exists(user.Folder() + QStringLiteral("/old_OldVersion.orv.bak")));
    // No answer is queued for the second try, and the open goes through. The backup is named after
    // the project: old.orv leaves old_OldVersion.orv.bak.
    main->OpenFile(user.Folder(), QStringLiteral("old.orv"));
    EXPECT_TRUE(main->FileAccepted);
    EXPECT_TRUE(QFileInfo::exists(user.Folder() + QStringLiteral("/old_OldVersion.orv.bak")));
}

TEST_F(ExamplesTest, TheLiveExamplesWindowIsReusedUntilTheMainWindowUnloads) {
    frmLiveExamples* first = frmLiveExamples::ShowExample(QStringLiteral("LE_item_BG_color.html"),
                                                         QStringLiteral("Background Color"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Live Example for property: \"Background Color\""));
    ASSERT_TRUE(waitForPage(first->brwWebBrowser, QStringLiteral("LE_item_BG_color.html")));
    // Until KeepLiveExamples is lowered, closing just hides the window: it stays loaded, and the
    // next ShowExample brings the same object back with another page.
    first->close();
    EXPECT_TRUE(frmLiveExamples::IsLoaded());
    EXPECT_FALSE(first->isVisible());
    frmLiveExamples* second = frmLiveExamples::ShowExample(QStringLiteral("LE_group_opacity.html"),
                                                          QStringLiteral("Opacity"));
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->brwWebBrowser->geometry(), second->rect());
    ASSERT_TRUE(waitForPage(second->brwWebBrowser, QStringLiteral("LE_group_opacity.html")));
    // The main window's unload: closing now really unloads the window.
    frmLiveExamples::KeepLiveExamples = false;
    second->close();
    EXPECT_TRUE(TestSupport::WaitUntil([] { return !frmLiveExamples::IsLoaded(); }, QStringLiteral("the live examples' window unloaded")));
}

TEST_F(ExamplesTest, LiveExamplePagesComeOnlyFromTheirFolder) {
    // The tip file belongs one folder up, and this path would lead there. Just the last part of
    // the name is used, so the address ends in Live Examples/TIPOFDAY.TXT. The address is
    // compared, not the page, as no such file has to exist there.
    frmLiveExamples* w = frmLiveExamples::ShowExample(QStringLiteral("../TIPOFDAY.TXT"), QStringLiteral("x"));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !w->brwWebBrowser->url().isEmpty(); }, QStringLiteral("the example's address")));
    EXPECT_EQ(w->brwWebBrowser->url(),
              QUrl::fromLocalFile(Constants::ProgramFolder() + QStringLiteral("/Live Examples/TIPOFDAY.TXT")));
    frmLiveExamples::Unload();
}

TEST_F(ExamplesTest, TheWelcomeDialogsExampleChoiceShowsTheExamplesDialog) {
    onModal = [](QDialog&) { return int(QDialog::Rejected); };
    frmWelcome welcome(main.get());
    welcome.show();
    welcome.Option3->click();
    welcome.cmdContinue->click();
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmExamples")});
}

TEST_F(ExamplesTest, FileOpenExampleOffersToSaveAChangedProjectThenShowsTheExamples) {
    // A save that does not happen: Save As is cancelled.
    CommonDialog::SetHandler([](const CommonDialog&, CommonDialog::Mode) -> std::optional<QString> { return {}; });
    QString openedExample;
    // The project name is taken while the dialog is up, so it proves that the first example is
    // opened before the user answers. The function serves all rounds, and openedExample is cleared
    // in each of them.
    onModal = [&](QDialog&) {
        openedExample = Constants::ProjectFileName;
        return int(QDialog::Accepted);
    };
    struct Case {
        const char* name;
        bool dirty;
        int answer;  // 0: no question
        bool shows;
    };
    const Case cases[] = {{"unchanged project: no question", false, 0, true},
                          {"Cancel stops", true, vbCancel, false},
                          {"Yes with a save that did not happen stops", true, vbYes, false},
                          {"No goes on without saving", true, vbNo, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        openedExample.clear();
        // Requests() keeps growing over the rounds, so each one compares with the count before it:
        // one more when a question is expected, the same otherwise.
        const qsizetype asked = boxes.Requests().size();
        Constants::IsDirty = c.dirty;
        // Without a file name, the save after Yes has to ask for one, and the handler above
        // cancels that Save As.
        Constants::ProjectFileName.clear();
        // Tab 2 is chosen so that the move to tab 1 can be seen. It happens when the examples are
        // shown; a stopped command leaves the tab as it was.
        main->TabStrip1->setSelectedTab(2);
        if (c.answer) boxes.QueueAnswer(c.answer);
        main->mnuFileOpenExample->trigger();
        if (c.answer) {
            ASSERT_EQ(boxes.Requests().size(), asked + 1);
            const auto& box = boxes.Requests().last();
            EXPECT_EQ(box.Prompt,
                      QStringLiteral("Do you want to save the changes you made to the menu you are currently editing?"));
            EXPECT_EQ(box.Style, 51);
            EXPECT_EQ(box.Title, QStringLiteral("Orvanta"));
        } else {
            EXPECT_EQ(boxes.Requests().size(), asked);
        }
        if (!c.shows) {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(main->TabStrip1->SelectedTab(), 2);
            continue;
        }
        EXPECT_EQ(shown, QStringList{QStringLiteral("frmExamples")});
        EXPECT_EQ(main->TabStrip1->SelectedTab(), 1);
        EXPECT_EQ(openedExample, QStringLiteral("(Default).orv")) << "the dialog opened its first example";
    }
}

TEST_F(ExamplesTest, TheDownloadLinkOpensTheMakersThemesPage) {
    frmExamples examples(main.get());
    QTest::mouseClick(examples.lbl2tv, Qt::LeftButton);
    EXPECT_EQ(OpenedAddresses(), QStringList{QStringLiteral("https://www.peltrix.example/orvthemes.php?source=app")});
}

namespace {
// A page that keeps the script errors it reports.
class ErrorRecordingPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList Errors;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString&) override {
        if (level == ErrorMessageLevel) Errors << QStringLiteral("%1 (line %2)").arg(message).arg(line);
    }
};
} // namespace

TEST_F(ExamplesTest, EveryLiveExamplePageShowsStyledAndWithoutScriptErrors) {
    const QStringList pages = QDir(Constants::ProgramFolder() + QStringLiteral("/Live Examples"))
                                  .entryList({QStringLiteral("LE_*.html")}, QDir::Files, QDir::Name);
    // A wrong folder would give an empty list and a loop that checks nothing, so a least number of
    // pages is asked for first.
    ASSERT_GE(pages.size(), 50);
    frmLiveExamples* w = frmLiveExamples::ShowExample(pages.first(), QStringLiteral("x"));
    // The window has to exist before its page can be replaced, so the first example is shown once
    // with the standard page and again in the loop. The view is the new page's parent and deletes
    // it.
    auto* page = new ErrorRecordingPage(w->brwWebBrowser);
    w->brwWebBrowser->setPage(page);
    for (const QString& name : pages) {
        SCOPED_TRACE(name.toStdString());
        page->Errors.clear();
        // The spy is made before the load is started, so the signal cannot be missed, and anew for
        // each page, so first() is this page's load. Its first argument tells whether the load
        // succeeded.
        QSignalSpy loaded(w->brwWebBrowser, &QWebEngineView::loadFinished);
        frmLiveExamples::ShowExample(name, QStringLiteral("x"));
        ASSERT_TRUE(loaded.wait(TestSupport::kWaitCeilingMs)) << "the example never loaded";
        EXPECT_TRUE(loaded.first().first().toBool());
        // The note is drawn by the folder's style sheet.
        EXPECT_EQ(evaluate(w->brwWebBrowser,
                           QStringLiteral("getComputedStyle(document.querySelector('.note')).borderTopStyle"))
                      .toString(),
                  QStringLiteral("solid"));
        EXPECT_FALSE(evaluate(w->brwWebBrowser, QStringLiteral("document.title")).toString().isEmpty());
        EXPECT_TRUE(page->Errors.isEmpty()) << page->Errors.join(u'\n').toStdString();
    }
    frmLiveExamples::Unload();
    EXPECT_TRUE(TestSupport::WaitUntil([] { return !frmLiveExamples::IsLoaded(); }, QStringLiteral("the live examples' window unloaded")));
}
