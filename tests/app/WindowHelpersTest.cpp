/*
 * Checks the helpers that windows and dialogs share: opening links and documents, unloading
 * dialogs, placing forms, counting running instances by title, copying trees, colouring menus,
 * tiling bitmaps and building the submenu script. Pure calculations are driven by tables, the rest
 * by real Qt widgets. Where a helper would reach the shell or ask for a folder, a handler set
 * beforehand takes the call, and the test clears it at the end. Tests that touch instance titles
 * or theme folders first create an IsolatedUserState.
 */
#include "TestSupport.h"

#include "base/Constants.h"
#include "base/FileHandling.h"
#include "dialogs/PropertyDialogs.h"
#include "platform/Instances.h"
#include "platform/TreeNodes.h"
#include "styles/frmGallery.h"
#include "toolkit/WindowHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

TEST(WindowHelpers, OpenWithShellOpensOnlyWebPagesMailAndDocuments) {
    QTemporaryDir dir;
    const QString doc = dir.path() + QStringLiteral("/page.html");
    const QString program = dir.path() + QStringLiteral("/run.sh");
    for (const QString& f : {doc, program}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Both files hold the same single byte, so the execute permission and the name are what tell
    // the program from the document.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QList<QUrl> opened;
    // The handler keeps a reference to the local list, so it has to be cleared before this test
    // returns; a later call would otherwise write to a list that no longer exists.
    SetShellOpenHandler([&](const QUrl& u) { opened.append(u); });
    struct Row { QString target; QString opens; };
    // An empty second field means that nothing may be opened. Accepted targets arrive as URLs: a
    // space becomes %20, the scheme is put in lower case, and a plain path becomes a file URL.
    const Row rows[] = {
        {QStringLiteral("https://example.com/help page.html?a=1"), QStringLiteral("https://example.com/help%20page.html?a=1")},
        {QStringLiteral("HTTP://example.com/"), QStringLiteral("http://example.com/")},
        {QStringLiteral("mailto:support@example.com"), QStringLiteral("mailto:support@example.com")},
        {doc, QUrl::fromLocalFile(doc).toString()},
        {QStringLiteral("file://") + doc, QUrl::fromLocalFile(doc).toString()},
        {dir.path(), QUrl::fromLocalFile(dir.path()).toString()},
        {program, QString()},                                   // never run a program
        {QStringLiteral("file://") + program, QString()},
        {dir.path() + QStringLiteral("/missing.html"), QString()},
        {QStringLiteral("page.html"), QString()},                // relative: no current-folder guesses
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("ftp://example.com/"), QString()},
        {QStringLiteral("http://"), QString()},
        {QString(), QString()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.target.toStdString());
        // The list is shared by all rows, so it is emptied first; the size check below then counts
        // this row's openings alone.
        opened.clear();
        OpenWithShell(r.target);
        if (r.opens.isEmpty()) {
            EXPECT_TRUE(opened.isEmpty());
        } else {
            ASSERT_EQ(opened.size(), 1);
            // The fully encoded form is compared because the default text form of a QUrl shows %20
            // as a space again.
            EXPECT_EQ(opened.front().toString(QUrl::FullyEncoded), r.opens);
        }
    }
    SetShellOpenHandler({});
}

namespace {
// A dialog that, like the header-and-footer window, unloads the others when it closes.
class CallsUnloadOnClose : public QDialog {
protected:
    // Unloading runs while this window is still handling its own close event.
    // UnloadPropertyDialogs must therefore leave the window alive, or the call to the base class
    // would run on a deleted object.
    void closeEvent(QCloseEvent* e) override {
        UnloadPropertyDialogs();
        QDialog::closeEvent(e);
    }
};
} // namespace

TEST(WindowHelpers, UnloadPropertyDialogsClosesAllButKeepsHeaderFooter) {
    // QPointer turns null when its widget is deleted, so the checks below can tell a deleted
    // dialog from a hidden one without touching freed memory.
    QPointer<QWidget> border = PropertyDialogs::Instance<QDialog>(QStringLiteral("frmBorder"));
    QPointer<QWidget> sep = PropertyDialogs::Instance<QDialog>(QStringLiteral("frmSeparator"));
    QPointer<QWidget> hf = PropertyDialogs::Instance<CallsUnloadOnClose>(QStringLiteral("frmHeaderFooter"));
    border->show();
    hf->show();
    // Asking again under the same name gives the existing dialog, not a second one.
    EXPECT_EQ(PropertyDialogs::Instance<QDialog>(QStringLiteral("frmBorder")), border.data());
    UnloadPropertyDialogs();
    // Deletions asked for with deleteLater() wait for an event loop, and none runs here. Sending
    // the pending DeferredDelete events carries them out before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(border.isNull());
    EXPECT_TRUE(sep.isNull());   // loaded but hidden: released too
    // This must stop the test on failure, since the next line uses the pointer.
    ASSERT_FALSE(hf.isNull());
    EXPECT_FALSE(hf->isVisible());
    EXPECT_EQ(PropertyDialogs::Find(QStringLiteral("frmHeaderFooter")), hf.data());
    EXPECT_EQ(PropertyDialogs::Find(QStringLiteral("frmBorder")), nullptr);
    // The next opening starts from a new instance.
    EXPECT_NE(PropertyDialogs::Instance<QDialog>(QStringLiteral("frmBorder")), nullptr);
    // Closing the header-and-footer window itself unloads the others.
    QPointer<QWidget> border2 = PropertyDialogs::Find(QStringLiteral("frmBorder"));
    hf->show();
    // This close goes through closeEvent above, which unloads the newly created frmBorder while
    // frmHeaderFooter itself survives.
    hf->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(border2.isNull());
    EXPECT_FALSE(hf.isNull());
    // Unloading never releases this dialog, so the test deletes it. The lookup must then forget
    // the name instead of returning a dangling pointer.
    delete hf.data();
    EXPECT_EQ(PropertyDialogs::Find(QStringLiteral("frmHeaderFooter")), nullptr);
}

TEST(WindowHelpers, BrowseForFolderGoesThroughItsAnswerer) {
    BrowseForFolderRequest seen;
    // The request is copied out so the test can check that title and starting folder arrive
    // unchanged. The answer ends in a slash, which BrowseForFolder is expected to drop.
    SetBrowseForFolderHandler([&](const BrowseForFolderRequest& r) {
        seen = r;
        return QStringLiteral("/site/menus/");
    });
    EXPECT_EQ(BrowseForFolder(nullptr, QStringLiteral("Select Site Root"), QStringLiteral("/site"), QString()),
              QStringLiteral("/site/menus"));
    EXPECT_EQ(seen.Title, QStringLiteral("Select Site Root"));
    EXPECT_EQ(seen.InitialFolder, QStringLiteral("/site"));
    // An empty answer means no folder was picked and must come back empty.
    SetBrowseForFolderHandler([](const BrowseForFolderRequest&) { return QString(); });
    EXPECT_EQ(BrowseForFolder(nullptr, QString(), QString(), QString()), QString());
    SetBrowseForFolderHandler({});
}

TEST(WindowHelpers, FormGoesUnderTheWindowInsideTheWorkArea) {
    const QRect work(0, 0, 800, 600);
    // The form starts at the window's left edge, directly under it. Where it would pass the right
    // or bottom edge of the work area, it is moved back by the excess: a window at y 570 puts the
    // form at 590, its end at 740 passes 600, so it goes to 600 - 150 = 450. Nothing holds the
    // result at zero, so a 900 x 700 form lands at -100, -100.
    struct Row { QRect window; QSize form; QPoint expected; };
    const Row rows[] = {
        {QRect(100, 100, 20, 20), QSize(200, 150), QPoint(100, 120)},   // room below: under the button
        {QRect(100, 570, 20, 20), QSize(200, 150), QPoint(100, 450)},   // 10 px above the bottom: bottom on it
        {QRect(100, 430, 20, 20), QSize(200, 150), QPoint(100, 450)},   // ends exactly on the bottom: stays under
        {QRect(100, 431, 20, 20), QSize(200, 150), QPoint(100, 450)},   // one pixel more: moved up
        {QRect(700, 100, 20, 20), QSize(200, 150), QPoint(600, 120)},   // too far right: right edge on the work area's
        {QRect(600, 100, 20, 20), QSize(200, 150), QPoint(600, 120)},   // right edge exactly on it
        {QRect(10, 10, 20, 20), QSize(900, 700), QPoint(-100, -100)},   // larger than the work area
    };
    for (const Row& r : rows)
        EXPECT_EQ(FormPositionNearWindow(work, r.window, r.form), r.expected) << r.window.x() << "," << r.window.y();

    // The same rule on real widgets and the screen's work area.
    QWidget host;
    host.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    auto* button = new QWidget(&host);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // The button ends 10 pixels above the bottom of the work area, so a dialog 150 high can't fit
    // below it and the upward move is what gets tested.
    button->setGeometry(20, avail.height() - 30, 20, 20);
    host.show();
    QWidget dialog;
    dialog.resize(200, 150);
    PositionFormNearWindow(button, &dialog);
    // QRect::bottom() is top + height - 1, the last row inside the rectangle, so one is added to
    // compare it with the edge of the work area.
    EXPECT_EQ(dialog.frameGeometry().bottom() + 1, avail.y() + avail.height());
    EXPECT_EQ(dialog.frameGeometry().left(), button->mapToGlobal(QPoint(0, 0)).x());
}

TEST(WindowHelpers, FolderNameCheck) {
    TestSupport::MessageBoxRecorder boxes;
    QLineEdit box;
    struct Row { const char* text; bool invalid; };
    const Row rows[] = {
        {"menus\\sub", false}, {"menus/sub", false}, {"orvdata", false}, {"", false},
        {"a:b", true}, {"a*", true}, {"what?", true}, {"say\"", true}, {"<x>", true}, {"a|b", true},
    };
    for (const Row& r : rows) {
        box.setText(QString::fromLatin1(r.text));
        // The box is reused, so a selection must not carry over from an earlier row; valid names
        // are expected to leave nothing selected.
        box.deselect();
        EXPECT_EQ(IsInvalidFolderName(&box), r.invalid) << r.text;
        // A refused name ends up fully selected, ready to be typed over.
        EXPECT_EQ(box.selectedText(), r.invalid ? box.text() : QString()) << r.text;
    }
    // One box for each of the six invalid rows; the valid rows, the empty text among them, show
    // none.
    ASSERT_EQ(boxes.Requests().size(), 6);
    const auto& req = boxes.Requests().front();
    EXPECT_EQ(req.Style, 16);
    EXPECT_EQ(req.Title, QStringLiteral("Invalid character"));
    EXPECT_EQ(req.Prompt, QStringLiteral("A folder name cannot contain any of the following characters:\r"
                                         "/ : * ? \" < > |"));
}

TEST(WindowHelpers, CopyTextToClipboardTakesTheWholeBox) {
    QLineEdit line(QStringLiteral("var menu = 1;"));
    // Known old content makes sure that the text found afterwards came from this copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    CopyTextToClipboard(&line);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("var menu = 1;"));
    EXPECT_EQ(line.selectedText(), line.text());
    QPlainTextEdit code(QStringLiteral("<script>\nx();\n</script>"));
    CopyTextToClipboard(&code);
    // The line breaks must arrive as "\n". A text cursor's selectedText() would give U+2029
    // paragraph separators in their place.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("<script>\nx();\n</script>"));
}

TEST(WindowHelpers, CountWindowsByTitleSeesThisAndOtherInstances) {
    // Declared first, the state is destroyed last, after the instance entries below have let go of
    // their files.
    TestSupport::IsolatedUserState state;
    QWidget main, untitled, hiddenNeverShown;
    main.setWindowTitle(QStringLiteral("Orvanta PRO ver 4.2 - a.orv"));
    main.show();
    untitled.show();
    hiddenNeverShown.setWindowTitle(QStringLiteral("Orvanta PRO ver 4.2 - never shown"));
    // Another instance, running; one that ended and left its title behind; one with no title.
    Instances::InstanceEntry other(Instances::Folder(), QStringLiteral("other"));
    ASSERT_TRUE(other.IsHeld());
    other.SetTitle(QStringLiteral("ORVANTA PRO ver 4.2 - b.orv"));
    Instances::InstanceEntry blank(Instances::Folder(), QStringLiteral("blank"));
    blank.SetTitle(QString());
    // This title file has no InstanceEntry holding it, which is how an ended instance looks.
    // Counting must skip it and remove the file.
    const QString stale = Instances::Folder() + QStringLiteral("/ended.title");
    {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Orvanta PRO ver 4.2 - c.orv");
    }
    // The two are the shown main window and the instance "other". Without the exact flag a title
    // counts when it begins with the given text, whatever the case; the window never shown and the
    // ended instance are left out.
    EXPECT_EQ(CountWindowsByTitle(QStringLiteral("orvanta pro ver 4"), false), 2);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_EQ(CountWindowsByTitle(QStringLiteral("orvanta pro ver 4.2 - A.ORV"), true), 1);
    // With the exact flag the whole title has to match, still ignoring case, so a mere beginning
    // finds nothing.
    EXPECT_EQ(CountWindowsByTitle(QStringLiteral("orvanta pro ver 4"), true), 0);
    // Every title begins with the empty text, so this shows that windows and instances without a
    // title are left out of the count.
    main.setWindowTitle(QString());
    EXPECT_EQ(CountWindowsByTitle(QString(), false), 1);  // only the other instance's
}

TEST(WindowHelpers, PublishedMainWindowFollowsItsTitle) {
    TestSupport::IsolatedUserState state;
    // Created with new because the test deletes it part way through to see its title file
    // disappear.
    auto* main = new QWidget;
    main->setWindowTitle(QStringLiteral("Orvanta PRO ver 4.2"));
    Instances::PublishMainWindow(main);
    // The title file is named after the process id, which keeps the entries of running instances
    // apart.
    const QString file = Instances::Folder() + u'/' + QString::number(QCoreApplication::applicationPid()) +
                         QStringLiteral(".title");
    auto titleOnDisk = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    EXPECT_EQ(titleOnDisk(), QStringLiteral("Orvanta PRO ver 4.2"));
    main->setWindowTitle(QStringLiteral("Orvanta PRO ver 4.2 - a.orv"));
    // The file follows the new title without a second call to PublishMainWindow.
    EXPECT_EQ(titleOnDisk(), QStringLiteral("Orvanta PRO ver 4.2 - a.orv"));
    // This instance's own entry is not counted twice.
    EXPECT_TRUE(Instances::OtherInstanceTitles().isEmpty());
    delete main;
    EXPECT_FALSE(QFile::exists(file));
}

TEST(WindowHelpers, CopyTreeNodesCopiesEveryNodeExpanded) {
    QTreeWidget source, target;
    // The selected image is set one above the normal image, so a copy that mixed up or dropped
    // either role would show in the expected text.
    auto node = [](const QString& key, const QString& text, int image) {
        auto* n = new QTreeWidgetItem(QStringList{text});
        n->setData(0, TreeNodes::KeyRole, key);
        n->setData(0, TreeNodes::ImageRole, image);
        n->setData(0, TreeNodes::SelectedImageRole, image + 1);
        return n;
    };
    auto* m0 = node(QStringLiteral("M0"), QStringLiteral("Main"), 1);
    source.addTopLevelItem(m0);
    auto* i1 = node(QStringLiteral("I1"), QStringLiteral("Home"), 17);
    m0->addChild(i1);
    auto* s1 = node(QStringLiteral("S1"), QStringLiteral("Sub {g1}"), 5);
    i1->addChild(s1);
    s1->addChild(node(QStringLiteral("I2"), QStringLiteral("Page"), 18));
    m0->addChild(node(QStringLiteral("I3"), QStringLiteral("About"), 17));
    m0->setExpanded(false);  // the source's state does not matter
    target.addTopLevelItem(node(QStringLiteral("X"), QStringLiteral("old"), 0));

    CopyTreeNodes(&source, &target);
    QStringList copied;
    // The iterator visits each node before its children and siblings in order. Together with the
    // parent's key in each line, the list proves both the nesting and the order of the copy:
    // "I1/S1/..." says that S1 sits under I1.
    for (QTreeWidgetItemIterator it(&target); *it; ++it) {
        const QTreeWidgetItem* n = *it;
        copied << QStringLiteral("%1/%2/%3/%4/%5")
                      .arg(n->parent() ? n->parent()->data(0, TreeNodes::KeyRole).toString() : QStringLiteral("-"),
                           n->data(0, TreeNodes::KeyRole).toString(), n->text(0))
                      .arg(n->data(0, TreeNodes::ImageRole).toInt())
                      .arg(n->data(0, TreeNodes::SelectedImageRole).toInt());
        // Only nodes with children are checked for being expanded. M0 was collapsed in the source
        // and must be open in the copy.
        if (n->childCount()) {
            EXPECT_TRUE(n->isExpanded()) << n->text(0).toStdString();
        }
    }
    EXPECT_EQ(copied, (QStringList{"-/M0/Main/1/2", "M0/I1/Home/17/18", "I1/S1/Sub {g1}/5/6", "S1/I2/Page/18/19",
                                   "M0/I3/About/17/18"}));
    QTreeWidget empty;
    // Copying an empty tree still clears the target first, so nothing of the earlier copy remains.
    CopyTreeNodes(&empty, &target);
    EXPECT_EQ(target.topLevelItemCount(), 0);
}

TEST(WindowHelpers, IndexTables) {
    // The mapped values have gaps: 14, 15 and 17 are not the icon of any item, so the way back
    // gives 0 for them, as it does for 24, just past the end.
    const std::pair<int, int> map[] = {{17, 11}, {18, 12}, {19, 13}, {20, 16}, {21, 18}, {22, 19},
                                       {23, 20}, {24, 21}, {25, 22}, {26, 23}};
    for (const auto& [in, out] : map) {
        EXPECT_EQ(MapItemIconIndex(in), out) << in;
        EXPECT_EQ(UnmapItemIconIndex(out), in) << out;
    }
    for (int none : {0, 16, 27}) EXPECT_EQ(MapItemIconIndex(none), 0) << none;
    for (int none : {14, 15, 17, 24}) EXPECT_EQ(UnmapItemIconIndex(none), 0) << none;
    // The codes 10 to 17 share four pointers in pairs, for example 10 and 11 both give 9. Codes on
    // either side of that range give 0.
    const std::pair<int, int> pointers[] = {{10, 9}, {11, 9}, {12, 7}, {15, 7}, {13, 8}, {17, 8},
                                            {14, 6}, {16, 6}, {1, 0}, {18, 0}};
    for (const auto& [code, pointer] : pointers) EXPECT_EQ(HitTestToMousePointer(code), pointer) << code;
    // The first argument fills the low 16 bits and the second the high 16 bits.
    EXPECT_EQ(MakeLong(5, 300), (300 << 16) | 5);
    EXPECT_EQ(MakeLong(-1, 2), 0x0002FFFF);  // the low word is not sign-extended
    EXPECT_EQ(MakeLong(0, -1), static_cast<qint32>(0xFFFF0000u));
}

TEST(WindowHelpers, ColoursOfMenusAndSystemColours) {
    EXPECT_EQ(TranslateColor(0xCBBAB1), 0xCBBAB1);
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // With the top bit set, the low part is an index of a system colour, and 0x0F is the button
    // face, taken here from the active palette. The expected number is built with red in the
    // lowest byte. An unknown index, or a high byte such as 0x05, gives 0.
    EXPECT_EQ(TranslateColor(static_cast<qint32>(0x8000000Fu)), face.red() | face.green() << 8 | face.blue() << 16);
    EXPECT_EQ(TranslateColor(static_cast<qint32>(0x80000063u)), 0);
    EXPECT_EQ(TranslateColor(0x05000000), 0);

    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* recent = file->addMenu(QStringLiteral("Recent"));
    QMenu popup(&window);
    SetMenuBarColor(&window, 0xCBBAB1, false);
    // The bytes are in the opposite order to the number: 0xCBBAB1 has B1 as red, BA as green and
    // CB as blue.
    const QColor expected(0xB1, 0xBA, 0xCB);
    EXPECT_EQ(window.menuBar()->palette().color(QPalette::Window), expected);
    // With false as the last argument the colour stops at the bar; with true it also reaches the
    // menus below it, down to the nested "Recent".
    EXPECT_NE(file->palette().color(QPalette::Window), expected);
    SetMenuBarColor(&window, 0xCBBAB1, true);
    EXPECT_EQ(file->palette().color(QPalette::Window), expected);
    EXPECT_EQ(recent->palette().color(QPalette::Window), expected);
    SetSystemMenuColor(&window, 0x0000FF);
    // The popup belongs to the window but not to its menu bar, so it shows that SetSystemMenuColor
    // finds menus outside the bar.
    EXPECT_EQ(popup.palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST(WindowHelpers, TileBitmapAlignsTilesToTheDestination) {
    // Red changes with x and green with y, so all six pixels differ and a tile shifted by even one
    // pixel is noticed.
    QImage tile(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) tile.setPixel(x, y, qRgb(x * 80, y * 200, 7));
    struct Row { int x, y, w, h, offset; };
    // The rows cover a start at the origin, one inside a tile, offsets of 1 and 3, an area smaller
    // than the tile, and a height of 0 that must draw nothing.
    const Row rows[] = {{0, 0, 10, 7, 0}, {4, 5, 9, 6, 0}, {4, 5, 9, 6, 1}, {1, 1, 2, 1, 3}, {2, 2, 5, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h << " +" << r.offset);
        for (bool pixmap : {false, true}) {
            QImage canvas(16, 16, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            {
                // The inner block ends the painter before the canvas is read, so all drawing is
                // finished by then.
                QPainter p(&canvas);
                if (pixmap)
                    TileBitmap(p, r.x, r.y, r.w, r.h, QPixmap::fromImage(tile), 3, 2, r.offset);
                else
                    TileBitmap(p, r.x, r.y, r.w, r.h, tile, 3, 2, r.offset);
            }
            int wrong = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                    // Tiles are counted from the canvas origin, not from the corner of the filled
                    // area. At 4, 5 the first pixel is tile pixel 1, 1; an offset of 1 makes it 1,
                    // 0. Outside the area the white must be untouched.
                    const QRgb want = inside ? tile.pixel(x % 3, (y + r.offset) % 2) : qRgb(255, 255, 255);
                    // Wrong pixels are counted, so a bad tiling gives one failure per case instead
                    // of up to 256.
                    if (canvas.pixel(x, y) != want) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << (pixmap ? "pixmap" : "image");
        }
    }
}

TEST(WindowHelpers, ThemeAssetFolder) {
    TestSupport::IsolatedUserState state;
    // The selected style and v3 are static and outlive this test, which is why both are set back
    // at its end.
    frmGallery::StyleSelected = QStringLiteral("Blue Glass");
    frmGallery::v3 = false;
    // No user copy of the theme exists yet, so the program folder is the answer. The v3 flag picks
    // the ending: "-assets/" when false, "-images/" when true.
    EXPECT_EQ(GetThemeAssetFolder(), Constants::ProgramFolder() + QStringLiteral("/Theme Gallery/Blue Glass-assets/"));
    frmGallery::v3 = true;
    EXPECT_EQ(GetThemeAssetFolder(), Constants::ProgramFolder() + QStringLiteral("/Theme Gallery/Blue Glass-images/"));
    // A theme the user saved lives in the user's data folder.
    const QString mine = Constants::UserDataFolder() + QStringLiteral("/Theme Gallery/Blue Glass-images");
    // Creating the folder is all it takes to change the answer: the user's copy now comes before
    // the program's.
    CreateFolderPath(mine);
    EXPECT_EQ(GetThemeAssetFolder(), mine + u'/');
    frmGallery::StyleSelected.clear();
    frmGallery::v3 = false;
}

TEST(WindowHelpers, SubmenuOpenScript) {
    // The page may run this script before the menu exists, so SubOpen tries again every 50 ms
    // until orvm is defined.
    const QString head = QStringLiteral("<script>function SubOpen() {if (typeof(orvm)!='undefined') {");
    const QString tail = QStringLiteral("}else setTimeout('SubOpen();',50);}setTimeout('SubOpen()',50);</script>");
    auto open = [](const char* n) {
        return QStringLiteral("if (typeof(orvm[0].cn[%1])!='undefined') orvm[0].cn[%1].show(2);").arg(QLatin1String(n));
    };
    // The second argument leaves out the first entry, so "3!8!" opens only 8. The expected script
    // is written out in full here, which keeps this check independent of the head, tail and open
    // pieces used for the rows below.
    EXPECT_EQ(BuildSubmenuOpenScript(QStringLiteral("3!8!"), true),
              QStringLiteral("<script>function SubOpen() {if (typeof(orvm)!='undefined') {if "
                             "(typeof(orvm[0].cn[8])!='undefined') orvm[0].cn[8].show(2);}else "
                             "setTimeout('SubOpen();',50);}setTimeout('SubOpen()',50);</script>"));
    struct Row { const char* list; bool skip; QString body; };
    // An entry counts only when a "!" closes it and it consists of digits alone. In "!5! 6!" the
    // first entry is empty and the last starts with a space, so just 5 remains. A list with
    // nothing usable still gives the whole script around an empty body.
    const Row rows[] = {
        {"3!8!", false, open("3") + open("8")},
        {"3!8", false, open("3")},                      // the last entry lacks its "!"
        {"3", false, QString()},
        {"", true, QString()},
        {"12!x');alert(1);//!7!", false, open("12") + open("7")},  // only whole numbers reach the script
        {"!5! 6!", false, open("5")},
    };
    for (const Row& r : rows) EXPECT_EQ(BuildSubmenuOpenScript(QString::fromLatin1(r.list), r.skip), head + r.body + tail) << r.list;
}
