// The examples dialog and the live-examples window, with the real browser engine.
#include "../helpdialogs/HelpDialogsFixture.h"

#include "app/frmExamples.h"
#include "app/frmWelcome.h"
#include "toolkit/orvButton.h"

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
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) ADD_FAILURE() << "the page never answered";
    return result;
}

// Waits until the view shows the page and its load has finished.
bool waitForPage(QWebEngineView* view, const QString& fileName) {
    return QTest::qWaitFor(
        [&] {
            return view->url().fileName() == fileName &&
                   evaluate(view, QStringLiteral("document.readyState")).toString() == QLatin1String("complete");
        },
        15000);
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
    EXPECT_TRUE(examples.Option2->isChecked());
    EXPECT_EQ(items(examples.cboExample), (QStringList{QStringLiteral("Graphite"), QStringLiteral("Ocean Blue")}));
    EXPECT_EQ(examples.cboExample->currentIndex(), 0);
    EXPECT_EQ(Constants::ProjectFolder, Constants::ProgramFolder() + QStringLiteral("/Theme Gallery"));
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Graphite.orv"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Orvanta PRO ver 4.2 - Graphite.orv"));
    EXPECT_FALSE(Constants::ExampleOpening);
    EXPECT_TRUE(boxes.Requests().isEmpty());
    ASSERT_TRUE(waitForPage(examples.WebBrowser, QStringLiteral("preview.html")));
    // The preview's full-page table is hidden once the page has loaded.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(examples.WebBrowser, QStringLiteral("getComputedStyle(document.getElementById('master'))"
                                                               ".visibility"))
                       .toString() == QLatin1String("hidden");
        },
        10000));
}

TEST_F(ExamplesTest, SwitchingSetsOpensTheFirstExampleOfTheOtherSet) {
    frmExamples examples(main.get());
    examples.show();
    examples.Option1->click();
    EXPECT_EQ(items(examples.cboExample),
              (QStringList{QStringLiteral("Horizontal Bar"), QStringLiteral("Side Menu")}));
    EXPECT_EQ(Constants::ProjectFolder, Constants::ProgramFolder() + QStringLiteral("/Examples"));
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Horizontal Bar.orv"));
    examples.cboExample->setCurrentIndex(1);
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Side Menu.orv"));
    examples.Option2->click();
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Graphite.orv"));
}

TEST_F(ExamplesTest, AnEmptySetShowsTheNoExamplesPageWithTheListDisabled) {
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

TEST_F(ExamplesTest, OkMakesTheExampleTheNewestRecentProjectAndTheFrameDoesNot) {
    {
        frmExamples examples(main.get());
        examples.show();
        examples.close();
        EXPECT_TRUE(Settings::GetMruFileName(1).isEmpty());
        EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Graphite.orv")) << "the example stays open";
    }
    frmExamples examples(main.get());
    examples.show();
    examples.cboExample->setCurrentIndex(1);
    examples.btnCancel->click();
    EXPECT_FALSE(examples.isVisible());
    EXPECT_EQ(Settings::GetMruFolder(1), Constants::ProgramFolder() + QStringLiteral("/Theme Gallery"));
    EXPECT_EQ(Settings::GetMruFileName(1), QStringLiteral("Ocean Blue.orv"));
}

TEST_F(ExamplesTest, TheWindowIsNeverSmallerThan5000Twips) {
    frmExamples examples(main.get());
    examples.show();
    examples.resize(50, 50);
    QTest::qWait(50);
    EXPECT_GE(examples.width() * Constants::TwipsPerPixelX, 5000);
    EXPECT_GE(examples.height() * Constants::TwipsPerPixelY, 5000);
    // The preview fills the room above the options.
    EXPECT_EQ(examples.WebBrowser->y(), 480 / Constants::TwipsPerPixelY);
    EXPECT_LT(examples.WebBrowser->geometry().bottom(), examples.Option2->y());
    EXPECT_LE(examples.btnCancel->geometry().right(), examples.width());
}

TEST_F(ExamplesTest, AnOlderExampleIsConvertedInTheUsersCopyWithoutAQuestion) {
    const QString folder = UseOwnProgramFolder();
    WriteFile(folder + QStringLiteral("/Theme Gallery/Old Theme.orv"), "orv300,\"c:\\web\",\"menu.js\"\r\n");
    frmExamples examples(main.get());
    examples.show();
    EXPECT_TRUE(boxes.Requests().isEmpty());
    const QString copy = Constants::UserDataFolder() + QStringLiteral("/Theme Gallery");
    EXPECT_EQ(Constants::ProjectFolder, copy);
    EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("Old Theme.orv"));
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/Old Theme.orv.bak")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Theme Gallery/Old Theme.orv.bak")));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/Old Theme_OldVersion.orv.bak")));
}

TEST_F(ExamplesTest, AnOlderProjectOpenedElsewhereAsksFirst) {
    const QString path = user.Folder() + QStringLiteral("/old.orv");
    WriteFile(path, "orv200,\"c:\\web\",\"menu.js\"\r\n");
    boxes.QueueAnswer(vbCancel);
    main->OpenFile(user.Folder(), QStringLiteral("old.orv"));
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Old file version detected"));
    EXPECT_FALSE(main->FileAccepted);
    EXPECT_FALSE(QFileInfo::exists(user.Folder() + QStringLiteral("/old_OldVersion.orv.bak")));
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
    Constants::KeepLiveExamples = false;
    second->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return !frmLiveExamples::IsLoaded(); }, 5000));
}

TEST_F(ExamplesTest, LiveExamplePagesComeOnlyFromTheirFolder) {
    frmLiveExamples* w = frmLiveExamples::ShowExample(QStringLiteral("../TIPOFDAY.TXT"), QStringLiteral("x"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->brwWebBrowser->url().isEmpty(); }, 10000));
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
