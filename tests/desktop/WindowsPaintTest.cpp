// Every window the user opens paints on an X server without a GPU, with a
// window manager, whether the main window (which holds browser views) is
// maximised or not.  What is checked is what the X server shows: the
// screen is read back from the server and a window whose area is more than
// nine tenths one colour (a window left black) fails.
#include "../mainwin/MainWindowFixture.h"
#include "PrivateDesktop.h"
#include "Waits.h"

#include "base/APIsConstants.h"
#include "images/frmImageManager.h"
#include "model/ImagesObj.h"
#include "toolkit/PropertyValue.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr double MostOneColour = 0.9;

// Waits until the window is on screen and the X server shows it painted
// (less than MostOneColour of its area one colour, however long the program
// and the server take on a busy machine), then gives the share of the
// window's area held by one colour.  A window expected to stay one colour
// (`painted` false) is read after a pause that gives it time to paint.
double ShownColourShare(QWidget* window, bool painted = true) {
    EXPECT_TRUE(TestSupport::WaitExposed(window));
    QImage screen;
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (painted) {
        TestSupport::WaitUntil(
            [&] {
                screen = ScreenGrab::GrabScreen();
                return !screen.isNull() && ScreenGrab::LargestColourShare(screen, area) < MostOneColour;
            },
            QStringLiteral("\"%1\" painted on the screen").arg(window->objectName()));
    } else {
        QTest::qWait(2500);
        screen = ScreenGrab::GrabScreen();
    }
    if (screen.isNull()) {
        ADD_FAILURE() << "the screen could not be read from the X server";
        return 1.0;
    }
    // ORV_SCREEN_SHOTS names a folder that keeps what the server showed.
    if (const QString shots = qEnvironmentVariable("ORV_SCREEN_SHOTS"); !shots.isEmpty())
        screen.save(shots + u'/' + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).replace(u'/', u'_') +
                    u'_' + QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(".png"));
    return ScreenGrab::LargestColourShare(screen, area);
}

// Runs check on the first shown top-level window with that object name or
// title while the command that opens it (modally) runs, then closes it.
void WhileOpen(const QString& name, const std::function<void()>& command, const std::function<void(QWidget*)>& check) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (seen || !w->isVisible() || (w->objectName() != name && w->windowTitle() != name)) continue;
            seen = true;
            poll.stop();
            check(w);
            w->close();
        }
    });
    poll.start();
    command();
    EXPECT_TRUE(seen) << qPrintable(name) << " did not open";
}

} // namespace

class WindowsPaintTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ModalForms::SetHandler({});
        if (GetParam()) w->showMaximized();
        else w->showNormal();
        ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
        // The window manager frames (and maximises) the window in its own time.
        ASSERT_TRUE(TestSupport::WaitFramed(w.get()));
        TestSupport::WaitUntil([&] { return w->isMaximized() == GetParam(); }, QStringLiteral("the window's maximised state"));
        ASSERT_EQ(w->isMaximized(), GetParam());
    }
};

namespace {
QStringList warnings;
void keepWarning(QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; }
} // namespace

// The preview's pages load as the window shows; reading their addresses
// leaves nothing on the error output.
TEST_P(WindowsPaintTest, TheMainWindowPaints) {
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    w->orvBrowser1->RefreshPreview();
    EXPECT_LT(ShownColourShare(w.get()), MostOneColour);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(warnings.join(u'\n').contains(QLatin1String("FullyDecoded"))) << qPrintable(warnings.join(u'\n'));
}

TEST_P(WindowsPaintTest, CreateSiteMapPaints) {
    WhileOpen(QStringLiteral("frmExportTree"), [&] { w->mnuToolsCreateSiteMap->trigger(); },
              [](QWidget* site) { EXPECT_LT(ShownColourShare(site), MostOneColour) << "Create Site Map stayed blank"; });
}

TEST_P(WindowsPaintTest, TheThemeGalleryPaints) {
    WhileOpen(QStringLiteral("frmGallery"), [&] { w->mnuStyleOpenStyleLibrary->trigger(); },
              [](QWidget* gallery) { EXPECT_LT(ShownColourShare(gallery), MostOneColour) << "the gallery stayed blank"; });
}

TEST_P(WindowsPaintTest, AMessageBoxOverTheWindowPaints) {
    APIsConstants::SetMessageBoxHandler({});
    WhileOpen(
        QStringLiteral("Menu linked successfully!"),
        [] {
            APIsConstants::ShowMessageBox(QStringLiteral("The menu was linked to 1 page."),
                                          APIsConstants::vbOKOnly | APIsConstants::vbExclamation,
                                          QStringLiteral("Menu linked successfully!"));
        },
        [](QWidget* box) { EXPECT_LT(ShownColourShare(box), MostOneColour) << "the message box stayed blank"; });
    APIsConstants::SetMessageBoxHandler(TestSupport::DefaultTestAnswerer());
}

// The image manager opens as a grid's "..." opens it; the file chooser of
// "Add New Image" and the "Image Placement" list are opened by clicks.
TEST_P(WindowsPaintTest, TheImageManagersChooserAndPlacementListPaint) {
    // With an image chosen, so that its placement can be chosen too.
    QTemporaryDir folder;
    const QString logo = folder.filePath(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(logo));
    Constants::ProjectImages = ImagesObj();
    Constants::ProjectImages.Add(logo, false);
    frmImageManager* manager = frmImageManager::Instance();
    manager->TypeOfImage = 0;
    manager->setWindowTitle(QStringLiteral("Select Image"));
    Constants::PropertyValue = QStringLiteral("logo.png, Right of Text");
    manager->InitializeForm();
    WhileOpen(QStringLiteral("Select Image"), [&] { ModalForms::ShowModal(*manager); }, [&](QWidget*) {
        EXPECT_LT(ShownColourShare(manager), MostOneColour) << "the image manager stayed blank";
        WhileOpen(QStringLiteral("Choose Image File"), [&] { QTest::mouseClick(manager->cmdInsert, Qt::LeftButton); },
                  [](QWidget* chooser) { EXPECT_LT(ShownColourShare(chooser), MostOneColour) << "the file chooser stayed blank"; });

        ASSERT_TRUE(manager->cmbAlign->isVisible());
        QTest::mouseClick(manager->cmbAlign, Qt::LeftButton);
        QWidget* list = QApplication::activePopupWidget();
        ASSERT_TRUE(list && list->isAncestorOf(manager->cmbAlign->view())) << "the Image Placement list did not open";
        EXPECT_LT(ShownColourShare(list), MostOneColour) << "the Image Placement list stayed blank";
        manager->cmbAlign->hidePopup();
    });
    frmImageManager::Unload();
    Constants::ProjectImages = ImagesObj();
}

// The check sees a window that is really left one colour: a window that
// paints nothing but black, over the main window, fails it.
TEST_P(WindowsPaintTest, AWindowLeftBlackIsSeen) {
    QWidget black(w.get(), Qt::Dialog);
    black.setAutoFillBackground(true);
    QPalette palette = black.palette();
    palette.setColor(QPalette::Window, Qt::black);
    black.setPalette(palette);
    black.resize(300, 200);
    black.show();
    EXPECT_GT(ShownColourShare(&black, false), MostOneColour);
}

INSTANTIATE_TEST_SUITE_P(NormalAndMaximised, WindowsPaintTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Maximised" : "Normal";
                         });
