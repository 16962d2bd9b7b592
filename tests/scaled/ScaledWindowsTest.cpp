// The program at a scale factor of 1.5 (this folder's), on a desktop with a
// window manager: the preview's tip banner reads in the program's own font
// and size, and the Theme Gallery's frame stays inside the screen's work area.
#include "../mainwin/MainWindowFixture.h"
#include "PageWaits.h"
#include "Waits.h"
#include "PrivateDesktop.h"

#include "publish/preview/BrowserView.h"
#include "styles/gallery/GalleryWindow.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

void KeepShot(const QString& name) {
    if (const QString shots = qEnvironmentVariable("ORV_SCREEN_SHOTS"); !shots.isEmpty())
        ScreenGrab::GrabScreen().save(shots + u'/' + name + QStringLiteral(".png"));
}

QVariant Js(QWebEnginePage* page, const QString& expression) {
    bool done = false;
    QVariant value;
    page->runJavaScript(QStringLiteral("(function(){try{return %1;}catch(e){return null;}})()").arg(expression),
                        [&](const QVariant& v) {
                            value = v;
                            done = true;
                        });
    if (!TestSupport::WaitUntil([&] { return done; }, QStringLiteral("the page's answer to ") + expression))
        ADD_FAILURE() << "the page never answered";
    return value;
}

} // namespace

class ScaledWindowsTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_DOUBLE_EQ(qApp->primaryScreen()->devicePixelRatio(), 1.5);
        MainWindowTest::SetUp();
        w->showNormal();
        ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
        ASSERT_TRUE(TestSupport::WaitFramed(w.get()));
    }
};

// The tip banner of the automatically refreshed preview: the program's font
// family and pixel size, so its text is as wide as the program would draw it.
TEST_F(ScaledWindowsTest, ThePreviewTipUsesTheProgramFont) {
    Constants::AutoRefresh = 1;
    w->CreatePreviewFile();
    w->orvBrowser1->RefreshPreview();
    auto* view = qobject_cast<QWebEngineView*>(w->orvBrowser1->Browser()->Widget());
    ASSERT_NE(view, nullptr);
    const QString tip = QStringLiteral("frames['main'].document.querySelector('nobr')");
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return Js(view->page(), QStringLiteral("!!") + tip).toBool(); }, QStringLiteral("the preview's tip")));
    // Half a second of the page's own time for its fonts and layout.
    Js(view->page(), PageWaits::ClockStart(500));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return Js(view->page(), PageWaits::ClockDone()).toBool(); }, PageWaits::ClockDone()));
    KeepShot(QStringLiteral("preview-tip"));

    const QFont font = QApplication::font();
    const QString text = Js(view->page(), tip + QStringLiteral(".textContent")).toString();
    const double shownWidth = Js(view->page(), tip + QStringLiteral(".getBoundingClientRect().width")).toDouble();
    const double size = Js(view->page(), QStringLiteral("parseFloat(frames['main'].getComputedStyle(") + tip +
                                             QStringLiteral(").fontSize)"))
                            .toDouble();
    EXPECT_NEAR(size, QFontInfo(font).pixelSize(), 1.0);
    const double programWidth = QFontMetrics(font).horizontalAdvance(text);
    EXPECT_NEAR(shownWidth, programWidth, programWidth * 0.08) << qPrintable(text);
}

// The gallery opened from the Theme menu, at its designed size and at a
// size and place kept from a session at scale 1 (1100 x 860 pixels at 20, 10):
// its whole frame, title bar included, inside the screen's work area.
TEST_F(ScaledWindowsTest, TheThemeGalleryFitsTheScreen) {
    const int tx = Constants::TwipsPerPixelX, ty = Constants::TwipsPerPixelY;
    struct Case {
        const char* name;
        QString left, top, width, height;
    };
    const QList<Case> cases = {{"designed", {}, {}, {}, {}},
                               {"kept", QString::number(20 * tx), QString::number(10 * ty),
                                QString::number(1100 * tx), QString::number(860 * ty)}};
    for (const Case& c : cases) {
        Settings::Save(QStringLiteral("GalleryLeft"), c.left);
        Settings::Save(QStringLiteral("GalleryTop"), c.top);
        Settings::Save(QStringLiteral("GalleryWidth"), c.width);
        Settings::Save(QStringLiteral("GalleryHeight"), c.height);
        bool seen = false;
        ModalForms::SetHandler([&](QDialog& form) {
            auto* gallery = dynamic_cast<ThemeGallery::GalleryWindow*>(&form);
            if (!gallery) return int(QDialog::Rejected);
            seen = true;
            gallery->show();
            EXPECT_TRUE(TestSupport::WaitExposed(gallery));
            // The window manager frames and places the window in its own time.
            EXPECT_TRUE(TestSupport::WaitFramed(gallery));
            TestSupport::WaitUntil([&] { return gallery->screen()->availableGeometry().contains(gallery->frameGeometry()); },
                                   QStringLiteral("the gallery's frame inside the work area"));
            KeepShot(QStringLiteral("theme-gallery-") + QLatin1String(c.name));
            const QRect work = gallery->screen()->availableGeometry(), frame = gallery->frameGeometry();
            EXPECT_TRUE(work.contains(frame)) << c.name << ": frame " << frame.x() << ',' << frame.y() << ' '
                                              << frame.width() << 'x' << frame.height() << " on " << work.width()
                                              << 'x' << work.height();
            gallery->reject();
            return int(QDialog::Rejected);
        });
        w->mnuStyleOpenStyleLibrary_Click();
        EXPECT_TRUE(seen) << c.name;
    }
}
