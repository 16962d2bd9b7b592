// What a new user meets first in the main window: every menu's mnemonics
// choose one command each (Alt+F, X quits), the toolbar's pictures show at
// one size with or without captions, and the tips of the day describe the
// program as it is.
#include "MainWindowFixture.h"
#include "Waits.h"

#include "app/frmApplProps.h"
#include "model/ImagesObj.h"
#include "model/RecordColl.h"
#include "platform/CommonDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace {

// The captions of the actions of one menu (or of the menu bar) that share a
// mnemonic with another of the same menu, as "menu: a | b".
QStringList SharedMnemonics(const QString& menuName, const QList<QAction*>& actions) {
    std::map<QString, QStringList> byKey;
    for (const QAction* a : actions) {
        if (a->isSeparator() || a->text().isEmpty()) continue;
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        if (!key.isEmpty()) byKey[key.toString()] << a->text();
    }
    QStringList shared;
    for (const auto& [key, captions] : byKey)
        if (captions.size() > 1) shared << menuName + QStringLiteral(": ") + captions.join(QStringLiteral(" | "));
    return shared;
}

// Every menu of the window as it is now: the menu bar, its menus and their
// submenus, and the popup menus the window holds.
QStringList SharedMnemonicsOf(frmMain& w) {
    QStringList shared = SharedMnemonics(QStringLiteral("menu bar"), w.menuBar()->actions());
    QSet<QMenu*> menus;
    for (QMenu* m : w.findChildren<QMenu*>()) menus.insert(m);
    for (QAction* a : w.menuBar()->actions())
        if (a->menu()) menus.insert(a->menu());
    for (bool grown = true; grown;) {
        grown = false;
        for (QMenu* m : QSet<QMenu*>(menus))
            for (QAction* a : m->actions())
                if (a->menu() && !menus.contains(a->menu())) menus.insert(a->menu()), grown = true;
    }
    for (QMenu* m : menus) {
        const QString name = m->objectName().isEmpty() ? m->title() : m->objectName();
        shared << SharedMnemonics(name, m->actions());
    }
    return shared;
}

} // namespace

// In the menu editor with each kind of node selected and in the style
// editor (the captions of the edit commands follow what is selected).
TEST_F(MainWindowTest, EveryMenusMnemonicsAreUniqueWithinIt) {
    Show();
    EXPECT_EQ(SharedMnemonicsOf(*w), QStringList());
    for (const char* key : {"M0", "I1"}) {
        w->SelectNode(QLatin1String(key));
        QCoreApplication::processEvents();
        EXPECT_EQ(SharedMnemonicsOf(*w), QStringList()) << "with " << key << " selected";
    }
    w->mnuSubmenuAddSubmenu->trigger();  // the new group is selected
    QCoreApplication::processEvents();
    EXPECT_EQ(SharedMnemonicsOf(*w), QStringList()) << "with " << qPrintable(Constants::CurrentNode) << " selected";
    w->TabStrip1->setSelectedTab(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(SharedMnemonicsOf(*w), QStringList()) << "in the style editor";
    // The desktop's convention for quitting, the new user's first try.
    EXPECT_EQ(QKeySequence::mnemonic(w->mnuFileExit->text()), QKeySequence(Qt::ALT | Qt::Key_X));
}

TEST_F(MainWindowTest, AltFThenXQuits) {
    Show();
    w->activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(w.get()));
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
    QTest::keyClick(focused, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->mnuFile->isVisible(); }, QStringLiteral("the File menu"))) << "Alt+F did not open the File menu";
    const QStringList shownBefore = modalForms;
    QAction* quit = nullptr;
    QObject::connect(w->mnuFile, &QMenu::triggered, [&](QAction* a) { quit = a; });
    QTest::keyClick(w->mnuFile, Qt::Key_X);
    EXPECT_EQ(quit, w->mnuFileExit) << "X chose " << qPrintable(quit ? quit->text() : QStringLiteral("nothing"));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !w->isVisible(); }, QStringLiteral("the window closed"))) << "X in the File menu did not quit";
    EXPECT_FALSE(w->mnuFile->isVisible());
    EXPECT_EQ(modalForms, shownBefore) << "a dialog opened on the way";
}

namespace {

// Where a toolbar button shows ink: the pixels that differ from the button's
// ground (the toolbar's gradient, the same across each row, read at the
// button's left edge).
QRect InkOf(const QImage& face, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb ground = face.pixel(0, y);
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = face.pixel(x, y);
            if (qAbs(qRed(p) - qRed(ground)) + qAbs(qGreen(p) - qGreen(ground)) + qAbs(qBlue(p) - qBlue(ground)) > 60)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

// "Show text on toolbar buttons" switched off and on again in Customize
// Orvanta: the pictures of all buttons keep the one size of the toolbar's
// pictures, and each has a picture of that size of its own (not scaled).
TEST_F(MainWindowTest, ToolbarPicturesShareOneSizeWithAndWithoutCaptions) {
    Show();
    const int side = w->style()->pixelMetric(QStyle::PM_SmallIconSize);
    const auto customize = [&](bool captions) {
        frmApplProps dialog(w.get());
        dialog.show();
        if (dialog.chk4->isChecked() != captions) QTest::mouseClick(dialog.chk4, Qt::LeftButton, {}, QPoint(6, dialog.chk4->height() / 2));
        ASSERT_EQ(dialog.chk4->isChecked(), captions);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(frmMain::ShowButtonText != 0, captions);
    };
    // The toolbar's picture buttons (the narrow arrow beside Compile aside).
    QList<orvButton*> buttons;
    for (orvButton* b : w->ButtonBar)
        if (b && !b->text().isEmpty()) buttons << b;
    ASSERT_EQ(buttons.size(), 16);

    for (bool captions : {false, true}) {
        customize(captions);
        if (HasFatalFailure()) return;
        QStringList wrong;
        int largest = 0;
        for (orvButton* b : buttons) {
            const QImage face = b->grab().toImage();
            if (const QString shots = qEnvironmentVariable("ORV_SCREEN_SHOTS"); !shots.isEmpty())
                face.save(shots + QStringLiteral("/toolbar-%1-%2.png").arg(b->objectName()).arg(captions));
            // The picture's part of the face: all of it, or the part above the
            // caption (the picture and the caption are centred as one block).
            const int textHeight = captions ? QFontMetrics(b->font()).height() : 0;
            const int captionTop = captions ? (face.height() - side - textHeight) / 2 + side : face.height();
            const QRect pictureArea(0, 0, face.width(), captionTop);
            const QRect ink = InkOf(face, pictureArea);
            const QString name = b->text() + (captions ? QStringLiteral(" (captioned)") : QString());
            if (ink.isEmpty() || ink.width() > side || ink.height() > side)
                wrong << name + QStringLiteral(" %1x%2").arg(ink.width()).arg(ink.height());
            largest = qMax(largest, qMax(ink.width(), ink.height()));
            // A picture of its own at that size, drawn as it is.
            const QSize drawn = b->icon().actualSize(QSize(side, side));
            if (!b->icon().availableSizes().contains(drawn) || drawn.width() > side || drawn.height() > side)
                wrong << name + QStringLiteral(" has no picture of %1 pixels").arg(side);
            if (captions && InkOf(face, QRect(0, captionTop, face.width(), textHeight)).isEmpty())
                wrong << name + QStringLiteral(" shows no caption");
        }
        EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong.join(QStringLiteral("; "))) << " (pictures of " << side
                                     << " pixels, captions " << captions << ')';
        EXPECT_GE(largest, side - 3) << "the pictures are smaller than the toolbar's size";
    }
}

// Each tip that names a folder names a command that makes that folder, and
// every command it names makes it: run on a real project with an image, an
// ordinary Save and File > Export show which folders each writes beside
// the project file.
TEST_F(MainWindowTest, TipsNameOnlyFoldersTheProgramMakes) {
    QFile file(TestSupport::ProgramDir() + QStringLiteral("/TIPOFDAY.TXT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList tips = QString::fromLatin1(file.readAll()).split(u'\n');
    ASSERT_GT(tips.size(), 20);

    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("logo.png"));
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(picture));
    Constants::ProjectImages.Add(picture, false);

    // The folders a command makes, by name and by the part after the
    // written file's own name ("site-assets" also as "-assets").
    const auto foldersMadeBy = [&](QAction* command, const QString& name) {
        const QString written = folder.filePath(name + QStringLiteral(".orv"));
        const QStringList before = QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        CommonDialog::SetHandler([&](const CommonDialog&, CommonDialog::Mode) { return std::optional<QString>(written); });
        command->trigger();
        CommonDialog::SetHandler({});
        EXPECT_TRUE(QFileInfo::exists(written)) << qPrintable(command->text());
        QStringList made;
        for (const QString& dir : QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (before.contains(dir)) continue;
            made << dir;
            if (dir.startsWith(name)) made << dir.mid(name.size());
        }
        return made;
    };
    const std::map<QString, QStringList> made = {
        {QStringLiteral("Save"), foldersMadeBy(w->mnuFileSaveAs, QStringLiteral("saved"))},
        {QStringLiteral("Export"), foldersMadeBy(w->mnuFileExport, QStringLiteral("exported"))}};
    EXPECT_FALSE(made.at(QStringLiteral("Export")).isEmpty()) << "the export made no folder for its images";

    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    for (int i = 0; i < tips.size(); ++i) {
        const QString& tip = tips[i];
        if (!tip.contains(QLatin1String("folder"), Qt::CaseInsensitive)) continue;
        for (auto q = quoted.globalMatch(tip); q.hasNext();) {
            const QString named = q.next().captured(1);
            QStringList commands;
            for (const auto& [command, folders] : made) {
                if (!tip.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(command)))) continue;
                commands << command;
                EXPECT_TRUE(folders.contains(named))
                    << "tip " << i + 1 << " ties the folder \"" << qPrintable(named) << "\" to " << qPrintable(command)
                    << ", which makes " << qPrintable(folders.join(u',')) << ": " << qPrintable(tip);
            }
            EXPECT_FALSE(commands.isEmpty()) << "tip " << i + 1 << " names the folder \"" << qPrintable(named)
                                             << "\" without a command that makes it: " << qPrintable(tip);
        }
    }
}

namespace {

// A menu entry's caption as the user reads it: no '&', no "...", no shortcut.
QString Caption(const QString& text) {
    QString caption = text.section(u'\t', 0, 0);
    caption.remove(u'&');
    if (caption.endsWith(QLatin1String("..."))) caption.chop(3);
    return caption.trimmed();
}

// The entries of each menu and of its submenus, by caption (a submenu by its
// title), added to those the menu showed before: a caption that follows the
// selection is known by each of its texts.
using Entries = std::map<QString, QMenu*>;
void AddEntries(QMenu* menu, std::map<QMenu*, Entries>& known, Entries* into = nullptr) {
    Entries& entries = into ? *into : known[menu];
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->text().isEmpty()) continue;
        entries.emplace(Caption(a->text()), a->menu());
        if (!a->menu()) continue;
        AddEntries(a->menu(), known);
        AddEntries(a->menu(), known, &entries);
    }
}

bool WordEdge(const QString& text, qsizetype at) {
    return at <= 0 || at >= text.size() || !text[at].isLetterOrNumber() || !text[at - 1].isLetterOrNumber();
}

} // namespace

// A tip that names a menu entry, as "Entry (Tools menu)" or as
// "File > Entry" (deeper with more " > "), names one the menus hold.
TEST_F(MainWindowTest, TipsNameMenuEntriesThatExist) {
    QFile file(TestSupport::ProgramDir() + QStringLiteral("/TIPOFDAY.TXT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList tips = QString::fromLatin1(file.readAll()).split(u'\n');

    std::map<QString, QMenu*> menus;
    for (QAction* a : w->menuBar()->actions())
        if (a->menu()) menus.emplace(Caption(a->text()).toLower(), a->menu());
    ASSERT_TRUE(menus.count(QStringLiteral("tools")));
    // The entries as each element of the menu, selected, shows them.
    std::map<QMenu*, Entries> known;
    for (const QString& key : Constants::ElementColl.Keys()) {
        w->SelectNode(key);
        for (const auto& menu : menus) AddEntries(menu.second, known);
    }

    static const QRegularExpression inMenu(QStringLiteral("\\((\\w+) menu\\)"));
    static const QRegularExpression path(QStringLiteral("\\b(\\w+) > "));
    int named = 0;
    for (int i = 0; i < tips.size(); ++i) {
        const QString tip = tips[i].trimmed();
        const auto where = [&](const QString& what) {
            return QStringLiteral("tip %1 %2: %3").arg(i + 1).arg(what, tip).toStdString();
        };
        // "Entry (Menu menu)": the words before the brackets end with an entry's caption.
        for (auto m = inMenu.globalMatch(tip); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            ++named;
            const auto menu = menus.find(match.captured(1).toLower());
            if (menu == menus.end()) {
                ADD_FAILURE() << where(QStringLiteral("names a menu the menu bar lacks"));
                continue;
            }
            const QString before = tip.left(match.capturedStart()).trimmed();
            bool found = false;
            for (const auto& entry : known[menu->second])
                found = found || (before.endsWith(entry.first) && WordEdge(before, before.size() - entry.first.size()));
            EXPECT_TRUE(found) << where(QStringLiteral("names an entry the %1 menu lacks").arg(match.captured(1)));
        }
        // "Menu > Entry > Entry": each step an entry of the menu before it.
        for (auto m = path.globalMatch(tip); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            const auto top = menus.find(match.captured(1).toLower());
            if (top == menus.end()) continue;
            ++named;
            QMenu* menu = top->second;
            QString rest = tip.mid(match.capturedEnd());
            while (menu) {
                QString longest;
                QMenu* next = nullptr;
                for (const auto& [caption, submenu] : known[menu])
                    if (rest.startsWith(caption) && WordEdge(rest, caption.size()) && caption.size() > longest.size())
                        longest = caption, next = submenu;
                if (longest.isEmpty()) {
                    ADD_FAILURE() << where(QStringLiteral("names an entry \"%1\" lacks").arg(Caption(menu->title())));
                    break;
                }
                rest = rest.mid(longest.size());
                if (!rest.startsWith(QLatin1String(" > "))) break;
                rest = rest.mid(3);
                menu = next;
            }
        }
    }
    // The tips name entries in both ways.
    EXPECT_GE(named, 4);
}
