// The panes around the previews: the title strip, the floating windows with
// their painted frame, the preview options, the help tips and the style
// preview's clean-up.
#include "../mainwin/MainWindowFixture.h"
#include "Waits.h"
#include "toolkit/DialogUnits.h"

#include "colour/orvColorPicker.h"
#include "publish/FloatingPaneWindow.h"
#include "publish/preview/BrowserView.h"
#include "toolkit/DialogLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes an empty file together with its folders, as QFile creates no folders itself. The assertion
// leaves only this helper when it fails; the calling test goes on.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// A mouse event sent straight to a widget, at a point inside it.
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // Qt expects a move to name no button of its own; the ones held down travel in the buttons
    // argument.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The global point is worked out when the event is built, so the same local point lies
    // elsewhere on the screen once the window has moved.
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// At 96 dots to the inch a pixel is 1440 / 96 = 15 twips. The tests fix this scale so that their
// numbers do not depend on the display.
constexpr int TwipsPerPixel = 15;

} // namespace

// ---------------------------------------------------------------- title strip

TEST(TitleStrip, DoubleClickMinimisesAnOpenPaneAndRestoresALowOne) {
    Constants::TwipsPerPixelX = Constants::TwipsPerPixelY = TwipsPerPixel;
    orvBrowser pane;
    QSignalSpy minimised(&pane, &orvBrowser::OnMinimize), restored(&pane, &orvBrowser::OnMaximize);
    struct Case {
        int heightPx;   // 27 px = 405 twips, 26 px = 390 twips
        bool movable;
        int minimise, restore;
    };
    // The first two heights sit on either side of the limit between an open and a low pane. The
    // third case is as high as the first, but a movable pane must send neither signal.
    for (const Case c : {Case{27, false, 1, 0}, Case{26, false, 0, 1}, Case{27, true, 0, 0}}) {
        minimised.clear();
        restored.clear();
        pane.Movable = c.movable;
        pane.resize(300, c.heightPx);
        QTest::mouseDClick(pane.TitleStrip(), Qt::LeftButton, {}, QPoint(40, 5));
        EXPECT_EQ(minimised.size(), c.minimise) << c.heightPx << c.movable;
        EXPECT_EQ(restored.size(), c.restore) << c.heightPx << c.movable;
    }
    // Minimise and restore share one place: restore shows after a minimise.
    pane.MinimizeButton()->click();
    // The pane itself is never shown, so isVisible() would be false for every button;
    // isVisibleTo() asks whether the button would show along with the pane.
    EXPECT_TRUE(pane.MaximizeButton()->isVisibleTo(&pane));
    EXPECT_FALSE(pane.MinimizeButton()->isVisibleTo(&pane));
    pane.MaximizeButton()->click();
    EXPECT_TRUE(pane.MinimizeButton()->isVisibleTo(&pane));
    EXPECT_FALSE(pane.MaximizeButton()->isVisibleTo(&pane));
    // The style tab's menu preview: a switch button instead of the other three.
    pane.MakeSwitchVisible();
    EXPECT_TRUE(pane.SwitchButton()->isVisibleTo(&pane));
    for (QToolButton* b : {pane.MinimizeButton(), pane.MaximizeButton(), pane.DetachButton()})
        EXPECT_FALSE(b->isVisibleTo(&pane)) << b->objectName().toStdString();
}

// ---------------------------------------------------------------- floating windows

TEST(FloatingFrame, HitTestOfThePaintedFrame) {
    // The edges answer 10 left, 11 right, 12 top and 15 bottom, the corners 13 to 17 without 15,
    // the inside 1 and anything outside 0. Columns run from 0 to 299, so x = 300 is already
    // outside. The edge is 4 pixels deep: y = 3 is still the top edge and y = 196 is already the
    // bottom one.
    const int W = 300, H = 200;
    struct Case {
        int x, y, code;
    };
    const Case cases[] = {{2, H - 2, 16}, {W - 1, 0, 14}, {5, 5, 1},  {0, 0, 13},     {W - 4, H - 1, 17},
                          {0, 100, 10},   {W - 1, 100, 11}, {100, 3, 12}, {100, H - 4, 15}, {-1, 5, 0},
                          {W, 5, 0},      {5, H, 0}};
    for (const Case& c : cases) EXPECT_EQ(FloatingPaneWindow::FrameHitTest(c.x, c.y, W, H), c.code) << c.x << "," << c.y;
}

// Fixture for the windows that exist once at a time, fetched with Instance() and ended with
// Unload(). Both are unloaded after each test, before the main window goes, so that no test begins
// with a window left open by another.
class FloatingWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        // Set before the main window is built, so that sizes converted during its construction
        // already use this scale.
        Constants::TwipsPerPixelX = Constants::TwipsPerPixelY = TwipsPerPixel;
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        frmBrowserNew::Unload();
        frmHelpTips::Unload();
        MainWindowTest::TearDown();
    }
};

TEST_F(FloatingWindowTest, FirstFloatIsCentredAndTheFrameKeepsTheLeastSize) {
    frmBrowserNew* f = frmBrowserNew::Instance();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Halving an odd remainder loses half a pixel, hence the tolerance of one.
    EXPECT_NEAR(f->x(), (screen.width() - f->width()) / 2, 1);
    EXPECT_NEAR(f->y(), (screen.height() - f->height()) / 2, 1);
    // The pane fills the inside of the 4-pixel frame and moves the window.
    EXPECT_EQ(f->orvBrowser1->geometry(), QRect(4, 4, f->width() - 8, f->height() - 8));
    EXPECT_TRUE(f->orvBrowser1->Movable);
    // The button that detaches a docked pane serves here to bring it back, so its tip changes;
    // minimise and restore are not offered in a floating window.
    EXPECT_EQ(f->orvBrowser1->DetachButton()->toolTip(), QStringLiteral("Attach Window"));
    EXPECT_FALSE(f->orvBrowser1->MinimizeButton()->isVisibleTo(f));
    EXPECT_FALSE(f->orvBrowser1->MaximizeButton()->isVisibleTo(f));

    // 150 x 80 pixels would be 2250 x 1200 twips, so both sides are raised to the least size of
    // 3000 x 1500, which is 200 x 100 pixels.
    f->resize(150, 80);
    EXPECT_EQ(f->width() * TwipsPerPixel, 3000);
    EXPECT_EQ(f->height() * TwipsPerPixel, 1500);

    // Position and size go to the settings at unload, in twips, and come back.
    f->setGeometry(30, 40, 400, 300);
    frmBrowserNew::Unload();
    // 30 pixels from the left are 450 twips and 300 pixels of height are 4500. The top and the
    // width are covered by the geometry check, where a new instance has to read all four back.
    EXPECT_EQ(Settings::Get(QStringLiteral("PreviewLeft")), QStringLiteral("450"));
    EXPECT_EQ(Settings::Get(QStringLiteral("PreviewHeight")), QStringLiteral("4500"));
    EXPECT_EQ(frmBrowserNew::Instance()->geometry(), QRect(30, 40, 400, 300));
}

TEST_F(FloatingWindowTest, DraggingTheFrameAndTheTitle) {
    frmBrowserNew* f = frmBrowserNew::Instance();
    f->setGeometry(100, 100, 400, 300);
    f->show();
    ASSERT_TRUE(TestSupport::WaitExposed(f));
    // The bottom-right corner follows the pointer.
    sendMouse(f, QEvent::MouseButtonPress, QPoint(398, 298), Qt::LeftButton);
    // The press was 2 pixels inside the corner of a 400 x 300 window. Moving by 50 and 30 adds
    // exactly that to the size, so the distance between pointer and corner is kept.
    sendMouse(f, QEvent::MouseMove, QPoint(448, 328), Qt::LeftButton);
    sendMouse(f, QEvent::MouseButtonRelease, QPoint(448, 328), Qt::NoButton);
    EXPECT_EQ(f->size(), QSize(450, 330));
    // Dragged inward past the least size, it stops there.
    const QRect before = f->geometry();
    // The left edge is pulled 440 pixels to the right, which would leave 450 - 440 = 10 pixels of
    // width. The window stops at 200 pixels, so its left side moves by 250 only.
    sendMouse(f, QEvent::MouseButtonPress, QPoint(1, 150), Qt::LeftButton);
    sendMouse(f, QEvent::MouseMove, QPoint(441, 150), Qt::LeftButton);
    sendMouse(f, QEvent::MouseButtonRelease, QPoint(441, 150), Qt::NoButton);
    EXPECT_EQ(f->width() * TwipsPerPixel, 3000);
    // The opposite edge must stay where it was; otherwise a drag beyond the limit would push the
    // whole window along.
    EXPECT_EQ(f->geometry().right(), before.right());
    // The pane's title strip moves the window.
    const QPoint at = f->pos();
    QWidget* title = f->orvBrowser1->TitleStrip();
    sendMouse(title, QEvent::MouseButtonPress, QPoint(30, 5), Qt::LeftButton);
    // The pointer goes 25 to the right and 10 down, and the window has to follow by the same
    // amount.
    sendMouse(title, QEvent::MouseMove, QPoint(55, 15), Qt::LeftButton);
    // The window has moved by now, so this local point maps to a new place on the screen. The
    // release must not be taken for another step of the drag.
    sendMouse(title, QEvent::MouseButtonRelease, QPoint(55, 15), Qt::NoButton);
    EXPECT_EQ(f->pos(), at + QPoint(25, 10));
}

TEST_F(FloatingWindowTest, HelpTipsWindowTakesItsPlaceOnlyWithAStoredHeight) {
    auto store = [](const char* key, const char* twips) { Settings::Save(QLatin1String(key), QLatin1String(twips)); };
    store("HelpTipsLeft", "1500");
    store("HelpTipsWidth", "6000");
    // Without a stored height the other values are ignored as well: the stored width would have
    // given 400 pixels and the stored left 100.
    EXPECT_EQ(frmHelpTips::Instance()->size(), QSize(320, 200));   // its design size
    EXPECT_NE(frmHelpTips::Instance()->x(), 100);
    // The values are stored again after this call, so that nothing the unloading may write can
    // stand in their place.
    frmHelpTips::Unload();
    store("HelpTipsLeft", "1500");
    store("HelpTipsTop", "3000");
    store("HelpTipsWidth", "6000");
    store("HelpTipsHeight", "4500");
    // In pixels the stored twips are 1500 / 15 = 100, 3000 / 15 = 200, 6000 / 15 = 400 and 4500 /
    // 15 = 300.
    EXPECT_EQ(frmHelpTips::Instance()->geometry(), QRect(100, 200, 400, 300));
}

// ---------------------------------------------------------------- preview options

class OptionsTest : public MainWindowTest {
protected:
    // Starts from a new project with the sample items and a written style preview.
    void SetUp() override {
        MainWindowTest::SetUp();
        Constants::UseSampleItems = 1;
        w->mnuFileNew_Click();
        w->CreateStylePreviewFile();
        // Cleared after the setup, so that a later check of the flag speaks only of what the
        // options panel did.
        Constants::IsDirty = false;
        options = frmBrowserOptions::Instance();
    }
    void TearDown() override {
        // The handler set in a test refers to that test's local variables, which are gone by now,
        // so it must not stay installed.
        orvColorPicker::SetHandler({});
        frmBrowserOptions::Unload();
        MainWindowTest::TearDown();
    }
    // The layout is chosen before the panel is shown. Activation is called directly, so the test
    // does not depend on the window system handing over the focus.
    void Open(bool forStylePreview) {
        options->FixBGColorControls(forStylePreview);
        options->show();
        options->Form_Activate();
    }
    // Both pages are read from disk at each call, so a check sees the latest build and not an
    // earlier copy.
    QByteArray MenuPage() const { return readFile(Constants::UserDataFolder() + QStringLiteral("/preview/preview.html")); }
    QByteArray StylePage() const {
        return readFile(Constants::UserDataFolder() + QStringLiteral("/Theme Gallery/stylepreview.html"));
    }
    frmBrowserOptions* options = nullptr;
};

TEST_F(OptionsTest, LayoutForEachPane) {
    Constants::TwipsPerPixelY = TwipsPerPixel;
    Open(true);
    EXPECT_TRUE(options->chkRefreshAuto->isHidden());
    // The design's twips, in the window's own pixels.
    EXPECT_EQ(options->picColor->y(), DialogUnits::ToPixelsY(300, options));
    Open(false);
    EXPECT_FALSE(options->chkRefreshAuto->isHidden());
    // The colour box has a different height in each layout: 300 twips for the style preview and
    // 120 for the menu preview, where the refresh box is also offered.
    EXPECT_EQ(options->picColor->y(), DialogUnits::ToPixelsY(120, options));
    EXPECT_EQ(options->btnColor->geometry(), options->picColor->geometry());
    // Esc and losing the focus close it.
    QTest::keyClick(options, Qt::Key_Escape);
    EXPECT_FALSE(options->isVisible());
    Open(false);
    // The event is sent by hand, so no second window has to take the focus.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(options, &deactivate);
    EXPECT_FALSE(options->isVisible());
}

TEST_F(OptionsTest, BackgroundColourFromThePicker) {
    Constants::PreviewBGColor = 0x000000;
    Open(false);
    // The handler reads this variable through a reference, so assigning to it decides what the
    // next pick returns.
    qint32 answer = -2;
    orvColorPicker::SetHandler([&](const orvColorPicker&) { return answer; });
    options->btnColor_Click();   // cancelled
    EXPECT_EQ(Constants::PreviewBGColor, 0x000000);
    // A cancelled pick leaves the panel open for another try; only an accepted colour closes it.
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(options->HideOnDeactivate);

    answer = 0xFFFFFF;
    options->btnColor_Click();
    // White reads the same in either byte order, so this checks that the colour arrives in both
    // pages, not how its channels are arranged.
    EXPECT_EQ(Constants::PreviewBGColor, 0xFFFFFF);
    EXPECT_TRUE(MenuPage().contains("bgcolor='#FFFFFF'"));
    EXPECT_TRUE(StylePage().contains("bgcolor='#FFFFFF'"));
    EXPECT_FALSE(options->isVisible());
    // The preview's background is not treated as a change to the project.
    EXPECT_FALSE(Constants::IsDirty);
}

TEST_F(OptionsTest, AutomaticRefreshAndCharacterSet) {
    Constants::AutoRefresh = 1;
    Open(false);
    EXPECT_TRUE(options->chkRefreshAuto->isChecked());
    // Opening sets the check box from the setting. That must not pass for a click, which would
    // close the panel at once, as it does just below.
    EXPECT_TRUE(options->isVisible());
    options->chkRefreshAuto->click();
    EXPECT_EQ(Constants::AutoRefresh, 0);
    EXPECT_FALSE(MenuPage().contains("Tip:"));
    EXPECT_FALSE(options->isVisible());
    // Set elsewhere: the next opening shows it, without hiding the panel.
    Constants::AutoRefresh = 1;
    Open(false);
    EXPECT_TRUE(options->chkRefreshAuto->isChecked());
    EXPECT_TRUE(options->isVisible());
    // The click above took the tip out of the page, so the page must have been written again
    // during this opening.
    EXPECT_TRUE(MenuPage().contains("Tip:"));

    // While the main window fills the list, its selections are not choices.
    options->cmbEncode->clear();
    options->AddEncoding(QStringLiteral("Western European (Windows)"));
    // In both tables entry 0 is empty, and the name at place 1 belongs to the character set at
    // place 1.
    w->EncodingTable = {QString(), QStringLiteral("Western European (Windows)")};
    w->WebEncodingTable = {QString(), QStringLiteral("windows-1252")};
    Constants::ProjectCharset = QStringLiteral("_autodetect_all");
    options->NoExecutionCode = true;
    options->cmbEncode->setCurrentIndex(0);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is emitted by hand.
    emit options->cmbEncode->activated(0);
    EXPECT_EQ(Constants::ProjectCharset, QStringLiteral("_autodetect_all"));
    EXPECT_TRUE(options->isVisible());
    options->NoExecutionCode = false;
    // The same signal with the flag off counts as a choice: the shown name is turned into its
    // character set, and the panel closes.
    emit options->cmbEncode->activated(0);
    EXPECT_EQ(Constants::ProjectCharset, QStringLiteral("windows-1252"));
    EXPECT_EQ(options->txtEncode->text(), QStringLiteral("Western European (Windows)"));
    EXPECT_FALSE(options->isVisible());
    EXPECT_FALSE(Constants::IsDirty);
}

// ---------------------------------------------------------------- help tips

TEST(HelpTips, LinksFollowTheHelpGiven) {
    // The pane is shown because isVisible(), used below, is false for a child of a hidden widget.
    orvHelpTips pane;
    pane.resize(300, 200);
    pane.show();
    struct Case {
        qint32 helpId;
        const char* example;
        bool moreHelp, liveExample;
    };
    // The four cases cover each combination: a help number other than 0 brings the first link and
    // a file name that is not empty the second, independently of each other.
    for (const Case c : {Case{0, "", false, false}, Case{12, "", true, false}, Case{0, "a.html", false, true},
                         Case{12, "a.html", true, true}}) {
        // The number and the file name are given before the texts, since it is setting the text
        // that brings the links up to date.
        pane.HelpID = c.helpId;
        pane.ExampleFileName = QLatin1String(c.example);
        pane.SetHelpLabel1(QStringLiteral("Font Size"));
        pane.SetHelpLabel2(QStringLiteral("The size of the text."));
        EXPECT_EQ(pane.lblMoreHelp()->isVisible(), c.moreHelp) << c.helpId << c.example;
        EXPECT_EQ(pane.lblExamples()->isVisible(), c.liveExample) << c.helpId << c.example;
    }
    // An empty title hides both until the next help text.
    pane.SetHelpLabel1(QString());
    // The last case had both links showing, so their absence here is due to the empty title.
    EXPECT_FALSE(pane.lblMoreHelp()->isVisible());
    EXPECT_FALSE(pane.lblExamples()->isVisible());
    EXPECT_EQ(pane.HelpLabel1()->text(), QString());
}

TEST(HelpTips, ScrollBarOnlyWhileTheTextDoesNotFit) {
    orvHelpTips pane;
    pane.resize(300, 200);
    pane.show();
    ASSERT_TRUE(TestSupport::WaitExposed(&pane));
    QScrollBar* bar = pane.HelpLabel2()->verticalScrollBar();
    pane.SetHelpLabel2(QStringLiteral("Short."));
    // A change of layout may wait in the event queue, so the queue is worked off before each look
    // at the scroll bar.
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    pane.SetHelpLabel2(QStringLiteral("A line of help.\n").repeated(30));
    QApplication::processEvents();
    EXPECT_TRUE(bar->isVisible());
    // The text stays the same and only the room grows, so the bar has to follow a resize as well
    // as a new text.
    pane.resize(300, 900);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
}

TEST(HelpTips, MoreHelpWithoutATopicIsIgnored) {
    TestSupport::MessageBoxRecorder boxes;
    QStringList opened;
    // Links to be opened are collected in a list instead of reaching the desktop. The handler
    // refers to that local list and is therefore taken out again at the end.
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url.toString(); });
    orvHelpTips pane;
    pane.HelpID = 987654;
    pane.lblMoreHelp_Click();
    // Neither a message nor a page may result from a number that has no topic.
    EXPECT_TRUE(boxes.Requests().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    APIsConstants::SetShellOpenHandler({});
}

// ---------------------------------------------------------------- style preview

TEST_F(MainWindowTest, StylePreviewCleanUpWaitsForTheLastLoad) {
    const QString gallery = Constants::UserDataFolder() + QStringLiteral("/Theme Gallery");
    // The files the clean-up has to remove. The picture and the theme created after them stand in
    // the same folders and must survive, so the clean-up cannot simply empty a folder.
    const QStringList temporary = {"stylepreview.html", "stylepreview.js", "styletest.html", "styletest.js",
                                   "orvdata/orvlib1.js"};
    for (const QString& name : temporary) touch(gallery + u'/' + name);
    touch(gallery + QStringLiteral("/orvdata/arrow.gif"));
    touch(gallery + QStringLiteral("/theme.orv"));

    orvBrowserStyle* pane = w->StyleBroswer1;
    EXPECT_EQ(pane->Timer1()->interval(), 1500);
    const QUrl page = QUrl::fromLocalFile(gallery + QStringLiteral("/stylepreview.html"));
    pane->Navigate(page.toLocalFile());
    // Completion is reported by hand, so the order of loads and ticks is fixed and no real page
    // has to load.
    pane->Browser_NavigateComplete(page);
    EXPECT_TRUE(pane->Timer1()->isActive());
    // A second page before the tick: the clean-up waits for it to load.
    pane->Navigate(page.toLocalFile());
    // A tick at this point would delete the files while the second page is still reading them, so
    // starting a navigation stops the timer.
    EXPECT_FALSE(pane->Timer1()->isActive());
    pane->Browser_NavigateComplete(page);
    EXPECT_TRUE(pane->Timer1()->isActive());
    // The tick is called directly instead of waiting 1500 ms. It also has to stop the timer, so
    // that the clean-up runs once for each load.
    pane->Timer1_Timer();
    EXPECT_FALSE(pane->Timer1()->isActive());
    // The styletest files go too, although only the stylepreview page was loaded.
    for (const QString& name : temporary) EXPECT_FALSE(QFile::exists(gallery + u'/' + name)) << name.toStdString();
    EXPECT_TRUE(QFile::exists(gallery + QStringLiteral("/orvdata/arrow.gif")));
    EXPECT_TRUE(QFile::exists(gallery + QStringLiteral("/theme.orv")));
}

