// The Theme Gallery window: its pages, options, geometry, keys and deleting.
#include "GalleryFixture.h"
#include "Waits.h"
#include "styles/gallery/GalleryWindow.h"

#include "styles/gallery/SampleMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <sys/stat.h>

using namespace ThemeGallery;

// Works the gallery window through OpenGallery, which shows it, runs the test's lambda on it and
// closes it if it is still open. Widgets are checked inside the lambda; settings, globals and
// files that must outlast the window are checked after the call. Themes are put into the folders
// before the opening that lists them. Addresses go to a handler that only collects them, so no
// browser is started.
TEST_F(GalleryTest, AnEmptyGalleryShowsItsPageWithEverythingDisabled) {
    OpenGallery(true, false, [&](GalleryWindow& g) {
        EXPECT_TRUE(g.Browser->LastPath().endsWith("/nostyles.html"));
        // The page is taken from the program folder, which the fixture has redirected to a
        // temporary one.
        EXPECT_EQ(QFileInfo(g.Browser->LastPath()).absolutePath(), program.path());
        EXPECT_FALSE(g.btnApply->isEnabled());
        EXPECT_FALSE(g.lstStyles->isEnabled());
        EXPECT_FALSE(g.Frame1->isEnabled());
        EXPECT_FALSE(g.btnDeleteStyle->isEnabled());
        // The flag holds only while the window is open, hence the opposite check after the call.
        EXPECT_TRUE(GalleryState::isGallery);
    });
    EXPECT_FALSE(GalleryState::isGallery);
}

TEST_F(GalleryTest, SelectingShowsThePreviewOrTheInvalidPageWithItsReason) {
    CopyFixture("themes/ozs200.ozs", UserGallery() + "/Good.ozs");
    Write(UserGallery() + "/Bad.ozs", "hello\r\n");
    // Values unlike each other, so that the checks at the end would notice any change the preview
    // made to the project's menu position.
    Constants::RelativeCorner = 2;
    Constants::MainMenuX = 40;
    Constants::MainMenuY = 50;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        ASSERT_EQ(g.lstStyles->count(), 2);
        // "Bad" sorts before "Good", so the window opens on the unreadable theme and has to
        // recover when the second row is chosen.
        EXPECT_EQ(g.lstStyles->currentItem()->text(), "Bad (v3)");  // the first is selected
        EXPECT_TRUE(g.Browser->LastPath().endsWith("/invalidstyle.html"));
        EXPECT_FALSE(g.btnApply->isEnabled());
        EXPECT_TRUE(g.btnDeleteStyle->isEnabled());  // it can still go
        EXPECT_TRUE(g.txtDescr->toPlainText().contains("not a theme"));

        g.lstStyles->setCurrentRow(1);
        EXPECT_EQ(g.Browser->LastPath(), PreviewFolder() + "/stylepreview2.html");
        EXPECT_TRUE(g.btnApply->isEnabled());
        EXPECT_EQ(g.txtAuthorName->text(), "Jo");
        EXPECT_EQ(g.txtAuthorUrl->text(), "http://x");
        EXPECT_EQ(g.txtDescr->toPlainText(), "Nice");
        EXPECT_EQ(g.txtAuthorUrl->cursor().shape(), Qt::PointingHandCursor);
        // The click writes the preview page again, so the file the browser shows must now have the
        // black background.
        g.chkDark->click();
        EXPECT_TRUE(Read(g.Browser->LastPath()).contains("bgcolor='#000000'"));
    });
    // The sample menu's main group never moves the open project's menu.
    EXPECT_EQ(Constants::RelativeCorner, 2);
    EXPECT_EQ(Constants::MainMenuX, 40);
    EXPECT_EQ(Constants::MainMenuY, 50);
}

TEST_F(GalleryTest, TheAuthorLinkOpensOnlyWebAndMailAddresses) {
    // One entry is enough to keep the window out of its empty state, in which the list and Frame1
    // are disabled.
    Write(UserGallery() + "/T.ozs", "ozs200\r\n");
    QList<QUrl> opened;
    APIsConstants::SetShellOpenHandler([&](const QUrl& u) { opened << u; });
    OpenGallery(true, false, [&](GalleryWindow& g) {
        // Only the first two may open. The file address, the bare path and the blanks are dropped,
        // and the download button adds the third address counted below.
        for (const char* url : {"http://x.example", "mailto:jo@x.example", "file:///bin/sh", "/bin/sh", "   "}) {
            g.txtAuthorUrl->setText(QLatin1String(url));
            g.txtAuthorUrl_Click();
        }
        g.orvDown->click();
    });
    // The handler refers to the local list, so it has to be removed before the test returns.
    APIsConstants::SetShellOpenHandler({});
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toString(), "http://x.example");
    EXPECT_EQ(opened[1].scheme(), "mailto");
    EXPECT_TRUE(opened[2].toString().endsWith("/orvthemes.php?source=app"));
}

// Enter presses Select, wherever the focus is in the window, never the
// "Download more Themes" button below the list.
TEST_F(GalleryTest, EnterPressesSelect) {
    // The theme has to be readable, because Select stays disabled for an invalid one and Enter
    // would then prove nothing.
    CopyFixture("themes/ozs200.ozs", UserGallery() + "/Good.ozs");
    ThemeGallery::GalleryFromCommand = false;
    QList<QUrl> opened;
    APIsConstants::SetShellOpenHandler([&](const QUrl& u) { opened << u; });
    int result = OpenGallery(true, false, [&](GalleryWindow& g) {
        g.activateWindow();
        // Keyboard focus needs an active window, so the test waits for it. A failed ASSERT leaves
        // only the lambda; OpenGallery then rejects the window, and the check of the result below
        // fails as well.
        ASSERT_TRUE(TestSupport::WaitActive(&g));
        ASSERT_TRUE(g.btnApply->isEnabled());
        EXPECT_TRUE(g.btnApply->isDefault());
        EXPECT_FALSE(g.orvDown->isDefault());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_EQ(focus, g.lstStyles);
        // The key is sent to the list, which has the focus, and must reach the default button from
        // there.
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(g.isVisible());
    });
    APIsConstants::SetShellOpenHandler({});
    EXPECT_TRUE(opened.isEmpty()) << qPrintable(opened.value(0).toString());
    EXPECT_EQ(result, int(QDialog::Accepted));
}

TEST_F(GalleryTest, GeometryIsKeptAndNeverBelowTheMinimum) {
    Settings::Save("GalleryWidth", "300");  // a stored size below the minimum
    Settings::Save("GalleryHeight", "300");
    // Settings and minimum sizes are in twips, while Qt's sizes are in pixels, hence the factors.
    // At 15 twips to a pixel, 700 pixels would be stored as 10500, and the stored 300 would be
    // just 20 pixels.
    const int tx = Constants::TwipsPerPixelX, ty = Constants::TwipsPerPixelY;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        EXPECT_GE(g.width() * tx, GalleryWindow::MinWidthTwips);
        EXPECT_GE(g.height() * ty, GalleryWindow::MinHeightTwips);
        // The minimum binds the open window too, not only the size restored from the settings.
        g.resize(10, 10);
        EXPECT_GE(g.width() * tx, GalleryWindow::MinWidthTwips);
        // This size lies above the minimum, so it must be stored unchanged on closing and come
        // back at the next opening.
        g.setGeometry(40, 50, 700, 650);
    });
    EXPECT_EQ(Settings::Get("GalleryWidth"), QString::number(700 * tx));
    EXPECT_EQ(Settings::Get("GalleryHeight"), QString::number(650 * ty));
    EXPECT_FALSE(Settings::Get("GalleryLeft").isEmpty());
    OpenGallery(true, false, [&](GalleryWindow& g) {
        EXPECT_EQ(g.size(), QSize(700, 650));
    });
}

TEST_F(GalleryTest, OptionsAreKeptAsSettingsAndEscLeaves) {
    // The launch option is tried with the gallery not opened from a command, and the remove option
    // further down with it opened from one.
    ThemeGallery::GalleryFromCommand = false;
    Constants::UseSampleItems = 1;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        EXPECT_TRUE(g.chkLaunch->isChecked());
        g.chkLaunch->click();
        // The click changes the global at once, and the setting is checked after the window has
        // closed.
        EXPECT_EQ(Constants::UseSampleItems, 0);
        QTest::keyClick(&g, Qt::Key_Escape);
        EXPECT_FALSE(g.isVisible());
    });
    EXPECT_EQ(Settings::Get("Use Sample Items"), "0");
    // SetUp cleared this flag, so leaving the window, even with Esc, is what set it.
    EXPECT_TRUE(ThemeGallery::StartupNewMenuDone);

    ThemeGallery::GalleryFromCommand = true;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        EXPECT_FALSE(g.chkRemove->isChecked());
        // OpenGallery closes the window with reject, so the option is kept although no theme was
        // selected.
        g.chkRemove->click();
    });
    EXPECT_EQ(Settings::Get("RemoveCustomization"), "1");
    OpenGallery(true, false, [&](GalleryWindow& g) { EXPECT_TRUE(g.chkRemove->isChecked()); });
}

TEST_F(GalleryTest, EachOpeningStartsFromThePlainCaption) {
    QStringList captions;
    // A handler of its own replaces OpenGallery here: it notes the caption and rejects at once,
    // because only the title at each opening matters.
    ModalForms::SetHandler([&](QDialog& form) {
        captions << form.windowTitle();
        return int(QDialog::Rejected);
    });
    frmGallery::Load();
    frmGallery::Caption += " - Apply Theme to Menu";
    frmGallery::Show();
    // There is no Load before this second Show, so the added text must have gone with the first
    // one.
    frmGallery::Show();  // as File New opens it
    EXPECT_EQ(captions, QStringList({"Theme Gallery - Apply Theme to Menu", "Theme Gallery"}));
}

TEST_F(GalleryTest, DeleteRemovesExactlyTheThemeAndItsImages) {
    const QByteArray gif = "GIF89a";
    Write(UserGallery() + "/N.orv", "<?xml version=\"1.0\"?>\r\n<orv400><styleel/></orv400>");
    Write(UserGallery() + "/N-assets/a.gif", gif);
    Write(UserGallery() + "/N-assets/b.gif", gif);
    Write(UserGallery() + "/N2.orv", "x");              // a name that begins the same
    Write(UserGallery() + "/N2-assets/keep.gif", gif);
    Write(program.path() + "/outside/keep.gif", gif);
    // The link sits among the theme's images but points outside the gallery. Deleting the theme
    // must leave the file behind it alone.
    QFile::link(program.path() + "/outside", UserGallery() + "/N-assets/link");
    Write(ProgramGallery() + "/Built.orv", "x");
    Write(UserGallery() + "/(Default).orv", "x");

    // Two answers serve three presses of Delete: the press on "(Default)" must raise no box, or it
    // would use up the first answer.
    boxes->QueueAnswer(APIsConstants::vbNo);
    boxes->QueueAnswer(APIsConstants::vbYes);
    OpenGallery(true, false, [&](GalleryWindow& g) {
        EXPECT_EQ(g.lstStyles->count(), 4);
        g.SelectTheme("(Default)");
        EXPECT_FALSE(g.btnDeleteStyle->isEnabled());
        // The disabled button does not stop the key, so the key's own path must refuse this theme
        // as well.
        QTest::keyClick(g.lstStyles, Qt::Key_Delete);
        g.SelectTheme("Built");
        EXPECT_FALSE(g.btnDeleteStyle->isEnabled());  // the program's themes are read-only
        g.SelectTheme("N");
        QTest::keyClick(g.lstStyles, Qt::Key_Delete);  // No
        EXPECT_TRUE(QFileInfo::exists(UserGallery() + "/N.orv"));
        QTest::keyClick(g.lstStyles, Qt::Key_Delete);  // Yes
        // Of "(Default)", "Built", "N" and "N2" three remain, and the selection goes back to the
        // first row.
        EXPECT_EQ(g.lstStyles->count(), 3);
        EXPECT_EQ(g.lstStyles->currentRow(), 0);
        EXPECT_EQ(g.lstStyles->currentItem()->text(), "(Default)");
    });
    ASSERT_EQ(boxes->Requests().size(), 2);
    EXPECT_EQ(boxes->Requests()[0].Prompt,
              "You are about to permanently remove the selected theme from Gallery.\rProceed?");
    EXPECT_EQ(boxes->Requests()[0].Title, "Remove Theme from Gallery");
    EXPECT_EQ(boxes->Requests()[0].Style, 276);
    EXPECT_FALSE(QFileInfo::exists(UserGallery() + "/N.orv"));
    EXPECT_FALSE(QFileInfo::exists(UserGallery() + "/N-assets/a.gif"));
    EXPECT_TRUE(QFileInfo::exists(program.path() + "/outside/keep.gif"));  // a link is not followed
    EXPECT_TRUE(QFileInfo::exists(UserGallery() + "/N2.orv"));
    EXPECT_TRUE(QFileInfo::exists(UserGallery() + "/N2-assets/keep.gif"));
    EXPECT_TRUE(QFileInfo::exists(ProgramGallery() + "/Built.orv"));

    // Without the link the folder goes too; deleting the last theme empties the window.
    QDir(UserGallery()).removeRecursively();
    // A file that is no valid theme can be deleted too, like any other entry of the user's
    // gallery.
    Write(UserGallery() + "/Last.orv", "x");
    Write(UserGallery() + "/Last-assets/a.gif", gif);
    QDir(ProgramGallery()).removeRecursively();
    boxes->QueueAnswer(APIsConstants::vbYes);
    OpenGallery(true, false, [&](GalleryWindow& g) {
        QTest::keyClick(g.lstStyles, Qt::Key_Delete);
        EXPECT_EQ(g.lstStyles->count(), 0);
        EXPECT_TRUE(g.Browser->LastPath().endsWith("/nostyles.html"));
        EXPECT_FALSE(g.lstStyles->isEnabled());
    });
    EXPECT_FALSE(QFileInfo::exists(UserGallery() + "/Last-assets"));
}

// Themes that are links to a FIFO or to a device without end are not themes:
// the gallery lists the real ones and opens at once.  Should a reader wait
// on one, the watchdog opens the FIFO's other end and fails the test, or
// ends the program when the reader never returns.
TEST_F(GalleryTest, LinksToAFifoOrADeviceAreNoThemesAndHangNothing) {
    const QString fifo = program.path() + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    CopyFixture("themes/ozs200.ozs", UserGallery() + "/Good.ozs");
    // The links carry both theme suffixes, so a filter by name alone would let them through, and
    // each kind of reader is put to the test.
    ASSERT_TRUE(QFile::link(fifo, UserGallery() + "/A Pipe.orv"));
    ASSERT_TRUE(QFile::link(fifo, UserGallery() + "/B Pipe.ozs"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), UserGallery() + "/Endless.orv"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), UserGallery() + "/Endless2.ozs"));

    // The watchdog has to run before the gallery opens, as listing or previewing could already
    // block on the FIFO.
    TestSupport::FifoWatchdog watchdog(fifo);
    QStringList listed;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        for (int i = 0; i < g.lstStyles->count(); ++i) listed << g.lstStyles->item(i)->text();
        EXPECT_TRUE(g.btnApply->isEnabled());  // the first row, the good theme, was read
    });
    EXPECT_EQ(listed, QStringList{QStringLiteral("Good (v3)")});

    // Asked for one by name, the reader refuses it with a reason.
    for (const char* name : {"A Pipe.orv", "B Pipe.ozs", "Endless.orv", "Endless2.ozs"}) {
        // EntryOf goes round the scan, so the reader's own check is tested here. Reading /dev/zero
        // to its end would never finish.
        EXPECT_FALSE(ThemeGallery::ReadSelectedTheme(EntryOf(UserGallery() + u'/' + QLatin1String(name)))) << name;
        EXPECT_TRUE(ThemeGallery::ThemeRecords().Problem.startsWith("The theme file cannot be read")) << name;
    }
    // Finish comes last, so that the watchdog also covers the reads by name.
    EXPECT_TRUE(watchdog.Finish()) << "a reader waited on a special file";
}
