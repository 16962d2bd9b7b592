// A user's main job, done on a plain X desktop with the built program: real
// clicks and keys at the places where the widgets are on the screen, and after
// every step a screenshot from the X server that must show every window and
// pop-up painted and the widgets the step needs on the screen.  The
// screenshots land in build/journey-shots/ (NN-step.png) with the steps'
// outcomes (journey.log) and the program's output (program.log).
#include "Desktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

using Journey::Desktop;
using Journey::RectOf;

namespace {

struct StepFailed {};

QString Json(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
bool Found(const QJsonObject& o) { return o.value(QStringLiteral("found")).toBool(); }
QString Text(const QJsonObject& o, const char* key = "text") { return o.value(QLatin1String(key)).toString(); }


void WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class JourneyTest : public ::testing::Test {
protected:
    Desktop d{QStringLiteral(ORV_SHOTS_DIR)};
    int step_ = 0;

    static int Failures() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    void Note(const QString& line) {
        QFile log(d.Shots() + QStringLiteral("/journey.log"));
        if (log.open(QIODevice::Append | QIODevice::Text)) QTextStream(&log) << line << '\n';
    }

    [[noreturn]] void Fail(const QString& why) {
        ADD_FAILURE() << why.toStdString();
        Note(QStringLiteral("    ") + why);
        throw StepFailed{};
    }
    void Check(bool ok, const QString& why) {
        if (!ok) Fail(why);
    }

    // Runs one step, then grabs the screen: every visible window must be painted.
    void Step(const QString& name, const std::function<void()>& body) {
        const int before = Failures();
        const QString shot = QStringLiteral("%1-%2").arg(++step_, 2, 10, QLatin1Char('0')).arg(name);
        Note(QStringLiteral("step %1").arg(shot));
        if (!d.ProgramRunning()) {
            ADD_FAILURE() << "step " << shot.toStdString() << ": the program is no longer running";
            return;
        }
        try {
            body();
        } catch (const StepFailed&) {
        }
        ShotCheck(shot);
        const bool failed = Failures() > before;
        Note(failed ? QStringLiteral("    FAILED") : QStringLiteral("    passed"));
        if (failed) Recover();
    }

    // A screenshot (saved as name.png); a window of one colour fails the
    // step once it has had up to the wait ceiling to paint: on a busy machine
    // the X server shows a new window's pixels in their own time.
    void ShotCheck(const QString& name) {
        QStringList faults = d.Shot(name);
        for (const QDeadlineTimer ceiling(TestSupport::kWaitCeilingMs); !faults.isEmpty() && !ceiling.hasExpired(); faults = d.Shot(name))
            Desktop::Pause(250);
        for (const QString& fault : faults) {
            ADD_FAILURE() << name.toStdString() << ": " << fault.toStdString();
            Note(QStringLiteral("    ") + fault);
        }
    }

    // Until the window (object name or title) has the keys, as a user sees
    // it come to the front before typing into it.
    void NeedKeys(const QString& window) {
        const QJsonObject f = d.WaitKeysTo(window);
        Check(Desktop::HasKeys(f, window), QStringLiteral("%1 does not have the keys; they go to %2 in %3")
                                               .arg(window, Text(f, "focusPath"), Text(f, "activeWindow")));
    }
    // A key to the question the program asks (a message box, else a modal
    // window), once it has the keys; false when none is open.
    bool KeyToQuestion(const QString& key) {
        QString question;
        for (const bool box : {false, true})
            for (const QJsonObject& w : d.Windows())
                if (box ? Text(w, "class") == QLatin1String("QMessageBox") : w.value(QStringLiteral("modal")).toBool())
                    question = Text(w, "name").isEmpty() ? Text(w, "title") : Text(w, "name");
        if (question.isEmpty() || !Desktop::HasKeys(d.WaitKeysTo(question), question)) return false;
        d.Key(key);
        return true;
    }

    // After a failed step: close what the step left open, as a user would with Esc.
    void Recover() {
        for (int i = 0; i < 4 && d.Windows().size() > 1; ++i) d.Key(QStringLiteral("Escape"));
    }

    // A widget the step needs, visible on the screen (inside the window `in` when given).
    QJsonObject Need(const QString& path, const QString& in = {}) {
        const QJsonObject o = d.WaitVisible(path);
        if (!Found(o)) Fail(QStringLiteral("needs %1 on the screen; the probe says %2").arg(path, Json(d.Widget(path))));
        if (!in.isEmpty() && Text(o, "windowName") != in && Text(o, "window") != in)
            Fail(QStringLiteral("needs %1 in window %2; it is in \"%3\" (%4)").arg(path, in, Text(o, "window"), Text(o, "windowName")));
        return o;
    }
    QJsonObject NeedWindow(const QString& name) {
        const QJsonObject o = d.WaitWindow(name);
        if (!Found(o)) Fail(QStringLiteral("window %1 does not appear; open: %2").arg(name, WindowNames()));
        // A user looks at a new window for a moment before using it.
        Desktop::Pause(1000);
        return o;
    }
    void NeedWindowGone(const QString& name) {
        if (!d.WaitWindowGone(name)) Fail(QStringLiteral("window %1 stays open").arg(name));
    }
    // Closes a window by its button when it is still open.
    void CloseIfOpen(const QString& window, const QString& button) {
        if (Found(d.Window(window))) ClickOn(window + QLatin1Char('/') + button);
        NeedWindowGone(window);
    }
    QString WindowNames() {
        QStringList names;
        for (const QJsonObject& w : d.Windows())
            names << QStringLiteral("%1 \"%2\"").arg(Text(w, "name"), Text(w, "title"));
        return names.join(QStringLiteral(", "));
    }

    void ClickOn(const QString& path, const QString& in = {}) { d.Click(RectOf(Need(path, in)).center()); }

    // Opens a menu of the menu bar and clicks one of its commands (through submenus).
    void Menu(const QStringList& chain) {
        for (const QString& name : chain) {
            const QJsonObject a = d.WaitFor([&] { return d.Action(name); }, Found);
            if (!Found(a)) Fail(QStringLiteral("menu command %1 is not on the screen").arg(name));
            if (!a.value(QStringLiteral("enabled")).toBool()) Fail(QStringLiteral("menu command %1 is disabled").arg(name));
            d.Click(RectOf(a).center());
        }
    }

    QJsonObject NeedItem(const QString& view, const QString& text, int which = 0) {
        const QJsonObject o = d.WaitFor([&] { return d.Item(view, text + QStringLiteral("\t") + QString::number(which)); },
                                        [](const QJsonObject& i) { return Found(i) && i.value(QStringLiteral("visible")).toBool(); });
        if (!Found(o) || !o.value(QStringLiteral("visible")).toBool())
            Fail(QStringLiteral("needs item \"%1\" of %2 on the screen; the probe says %3").arg(text, view, Json(o)));
        return o;
    }
    // A click on an item of the tree (the `which`-th with that text), then
    // the item current: the grids show its node.
    void ClickTreeItem(const QString& text, int which = 0) {
        const QString view = QStringLiteral("tvTreeView");
        d.Click(RectOf(NeedItem(view, text, which)).center());
        const QJsonObject now = d.WaitFor([&] { return d.Item(view, text + QStringLiteral("\t") + QString::number(which)); },
                                          [](const QJsonObject& o) { return o.value(QStringLiteral("current")).toBool(); });
        Check(now.value(QStringLiteral("current")).toBool(), QStringLiteral("a click on \"%1\" did not make it current").arg(text));
    }
    int TreeRows() { return d.Item(QStringLiteral("tvTreeView"), QStringLiteral("Item")).value(QStringLiteral("rows")).toInt(); }

    // The row of a property grid (host/Grid) whose caption is `caption`, brought
    // on the screen as a user does: the style rows through the bar's Customize
    // button, then the grid's scroll arrows.
    QJsonObject NeedRow(const QString& host, const QString& caption) {
        const QString grid = host + QStringLiteral("/Grid");
        const auto shown = [&] { return d.Cell(grid, caption).value(QStringLiteral("visible")).toBool(); };
        const auto scroll = [&](bool down) {
            const QRect r = RectOf(Need(grid));
            const QPoint arrow = down ? QPoint(r.right() - 7, r.bottom() - 6) : QPoint(r.right() - 7, r.top() + 6);
            for (int i = 0; i < 25 && !shown(); ++i) d.Click(arrow);
        };
        if (!shown() && Found(d.Cell(grid, caption))) {
            scroll(true);
            scroll(false);
            const QJsonObject custom = d.Widget(host + QStringLiteral("/btnCustom"));
            if (!shown() && custom.value(QStringLiteral("visible")).toBool() && Text(custom) == QLatin1String("Customize")) {
                d.Click(RectOf(custom).center());
                scroll(true);
            }
        }
        const QJsonObject o = d.Cell(grid, caption);
        if (!o.value(QStringLiteral("visible")).toBool())
            Fail(QStringLiteral("needs the row \"%1\" of %2 on the screen; the probe says %3").arg(caption, grid, Json(o)));
        return o;
    }
    // Clicks the value cell of a grid row.
    void ClickValue(const QString& host, const QString& caption) {
        d.Click(RectOf(NeedRow(host, caption).value(QStringLiteral("value")).toObject()).center());
    }
    // The "..." of the current cell opens the property's dialog.
    void ClickEllipsis(const QString& host, const QString& dialog) {
        const QJsonObject button = Need(host + QStringLiteral("/btnButton"), QStringLiteral("frmMain"));
        ShotCheck(QStringLiteral("%1-button-%2").arg(step_, 2, 10, QLatin1Char('0')).arg(dialog));
        d.Click(RectOf(button).center());
        NeedWindow(dialog);
    }
    // Text Size through its "..." and the text size dialog: the size typed, Enter.
    void SetTextSize(const QString& host, int pixels) {
        ClickValue(host, QStringLiteral("Text Size"));
        ClickEllipsis(host, QStringLiteral("frmFontSize"));
        ShotCheck(QStringLiteral("%1-text-size-dialog-open").arg(step_, 2, 10, QLatin1Char('0')));
        d.Click(RectOf(Need(QStringLiteral("frmFontSize/txtCSSSize"))).center());
        d.Key(QStringLiteral("ctrl+a"));
        d.Type(QString::number(pixels));
        d.Key(QStringLiteral("Return"));
        NeedWindowGone(QStringLiteral("frmFontSize"));
        const QString want = QStringLiteral("%1px").arg(pixels);
        const QString value = RowValueOnce(host, QStringLiteral("Text Size"), [&](const QString& v) { return v == want; });
        Check(value == want,
              QStringLiteral("the Text Size of %1 shows \"%2\" after %3, Enter").arg(host, value).arg(pixels));
    }
    // The Menu Editor or the Style Editor tab, by a click on the tab.
    void EditorTab(bool styleEditor) {
        const QString shows = styleEditor ? QStringLiteral("StyleEditorFrame") : QStringLiteral("tvTreeView");
        if (d.Widget(shows).value(QStringLiteral("visible")).toBool()) return;
        d.Click(RectOf(Need(QStringLiteral("TabStrip1"), QStringLiteral("frmMain"))).topLeft() + QPoint(styleEditor ? 164 : 55, 12));
        Need(shows, QStringLiteral("frmMain"));
    }
    // The row's value once it satisfies `ok` (or the wait ceiling passed):
    // the program shows what the user did in its own time.
    QString RowValueOnce(const QString& host, const QString& caption, const std::function<bool(const QString&)>& ok) {
        return Text(d.WaitFor([&] { return QJsonObject{{QStringLiteral("text"), RowValue(host, caption)}}; },
                              [&](const QJsonObject& o) { return ok(Text(o)); }));
    }
    // A row's value as the user sees it: the cell's text, or the open cell editor's over it.
    QString RowValue(const QString& host, const QString& caption) {
        const QJsonObject cell = d.Cell(host + QStringLiteral("/Grid"), caption);
        const QString value = Text(cell, "valueText").trimmed();
        const QJsonObject editor = d.Widget(host + QStringLiteral("/txtEntry"));
        if (value.isEmpty() && cell.value(QStringLiteral("current")).toBool() && editor.value(QStringLiteral("visible")).toBool())
            return Text(editor).trimmed();
        return value;
    }

    // The rows the menu tree shows (text, place, depth, children, expanded,
    // current, label editor), and the number of undo steps.
    QJsonArray TreeRowList() { return d.Ask(QStringLiteral("rows\ttvTreeView")).value(QStringLiteral("rows")).toArray(); }
    int UndoSteps() { return d.Ask(QStringLiteral("undo")).value(QStringLiteral("undo")).toInt(); }
    // The tree's row with that text; fails the step when there is none.
    QJsonObject TreeRow(const QString& text) {
        for (const QJsonValue& row : TreeRowList())
            if (Text(row.toObject()) == text) return row.toObject();
        Fail(QStringLiteral("no tree row \"%1\"").arg(text));
    }
    // The first item (below the main menu) that has a submenu.
    QJsonObject SubmenuItemRow() {
        for (const QJsonValue& row : TreeRowList())
            if (row.toObject().value(QStringLiteral("depth")).toInt() > 0 && row.toObject().value(QStringLiteral("children")).toBool())
                return row.toObject();
        Fail(QStringLiteral("no item with a submenu in the tree"));
    }
    QJsonObject CurrentTreeRow() {
        for (const QJsonValue& row : TreeRowList())
            if (row.toObject().value(QStringLiteral("current")).toBool()) return row.toObject();
        return {};
    }
    QString LabelEditorText() {
        for (const QJsonValue& row : TreeRowList())
            if (row.toObject().value(QStringLiteral("editing")).toBool()) return Text(row.toObject(), "editorText");
        return {};
    }
    bool LabelEditorOpen() {
        for (const QJsonValue& row : TreeRowList())
            if (row.toObject().value(QStringLiteral("editing")).toBool()) return true;
        return false;
    }
    // A click on a row's text, right of its icon.
    void ClickLabel(const QJsonObject& row) {
        const QRect r = RectOf(row);
        d.Click(QPoint(r.left() + 30, r.center().y()));
    }
    // A click on a row's text, then the row current (the grids show its
    // node), then a user's pause: a click on the label soon after would be
    // taken for a second one, which edits it.
    void SelectRow(const QJsonObject& row, int pauseMs = 700) {
        ClickLabel(row);
        const QString text = Text(row);
        const QJsonObject now = d.WaitFor([&] { return CurrentTreeRow(); }, [&](const QJsonObject& o) { return Text(o) == text; });
        Check(Text(now) == text, QStringLiteral("a click on \"%1\" made \"%2\" current").arg(text, Text(now)));
        Desktop::Pause(pauseMs);
    }
    // The texts of the item grid's Text row: normal, over, down.
    QStringList ItemTexts() {
        const QJsonArray texts = d.Cell(QStringLiteral("prctlItem/Grid"), QStringLiteral("Text")).value(QStringLiteral("texts")).toArray();
        QStringList out;
        for (int c : {1, 3, 5}) out << texts.at(c).toString().trimmed();
        return out;
    }
    // Waits until the item grid's Text row shows `want`; fails with `why` otherwise.
    void ItemTextsAre(const QStringList& want, const QString& why) {
        const auto texts = [&] { return QJsonObject{{QStringLiteral("texts"), QJsonArray::fromStringList(ItemTexts())}}; };
        const QJsonObject got = d.WaitFor(texts, [&](const QJsonObject& o) { return o.value(QStringLiteral("texts")).toArray() == QJsonArray::fromStringList(want); });
        const QStringList now = ItemTexts();
        Check(now == want, QStringLiteral("%1: the Text row shows \"%2\", not \"%3\"").arg(why, now.join(QStringLiteral("\", \"")), want.join(QStringLiteral("\", \""))));
    }
    // An empty place of the tree, below its rows.
    QPoint TreeBlank() {
        const QRect r = RectOf(Need(QStringLiteral("tvTreeView"), QStringLiteral("frmMain")));
        return QPoint(r.left() + 40, r.bottom() - 30);
    }

    // The preview pane's pixels, from the X server.
    QImage Preview() {
        const QRect r = RectOf(Need(QStringLiteral("orvBrowser1")));
        return d.Grab().copy(r);
    }
    // The style editor's preview pane's pixels.
    QImage StylePreview() {
        const QRect r = RectOf(Need(QStringLiteral("StyleBroswer1")));
        return d.Grab().copy(r);
    }
    // True while an image is one colour: a pane that shows nothing yet.
    static bool OneColour(const QImage& image) {
        if (image.isNull()) return true;
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != first) return false;
        return true;
    }
    // Waits until the preview shows something else than `before`, then until
    // it has settled: the new page shows its main group with the group's
    // effect (a bar sliding in takes a quarter of a second), and the step's
    // screenshot is of the menu as it stays.
    void PreviewChanges(const QImage& before, const QString& after) {
        QImage now;
        for (QDeadlineTimer ceiling(TestSupport::kWaitCeilingMs); (now = Preview()) == before; Desktop::Pause(250))
            if (ceiling.hasExpired()) Fail(QStringLiteral("the preview did not change after %1").arg(after));
        PreviewSettles(after, now);
    }
    // Waits until the preview's pixels stay the same over two looks, each
    // longer apart than an effect lasts.
    void PreviewSettles(const QString& after, QImage now = {}) {
        if (now.isNull()) now = Preview();
        const QDeadlineTimer ceiling(TestSupport::kWaitCeilingMs);
        for (int same = 0; same < 2;) {
            if (ceiling.hasExpired()) Fail(QStringLiteral("the preview did not settle after %1").arg(after));
            Desktop::Pause(400);
            const QImage next = Preview();
            same = next == now ? same + 1 : 0;
            now = next;
        }
    }
};

} // namespace

TEST_F(JourneyTest, BuildsStylesSavesCompilesAndLinksAMenu) {
    const QString error = d.Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString work = d.Home() + QStringLiteral("/work");
    const QString site = work + QStringLiteral("/site");
    const QString project = work + QStringLiteral("/journey.orv");
    QDir().mkpath(site);
    for (const char* page : {"index.html", "about.html"})
        WriteFile(site + QLatin1Char('/') + QLatin1String(page),
                  "<html><head><title>Page</title></head><body><p>Page</p></body></html>\n");
    WriteFile(work + QStringLiteral("/logo.png"),
              QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAIElEQVR42mNk+M9AEmAcVTCqYFTBqIJRBaMKRhWQDgAA0G8BAf3RdH0AAAAASUVORK5CYII="));

    Step(QStringLiteral("welcome-new-menu"), [&] {
        NeedWindow(QStringLiteral("frmWelcome"));
        ClickOn(QStringLiteral("frmWelcome/Option1"));
        ClickOn(QStringLiteral("frmWelcome/cmdContinue"));
        NeedWindowGone(QStringLiteral("frmWelcome"));
    });

    Step(QStringLiteral("theme-gallery-for-new-menu"), [&] {
        NeedWindow(QStringLiteral("frmGallery"));
        ShotCheck(QStringLiteral("theme-gallery-open"));
        // Plain new menus from now on: the journey builds its own items.
        const QJsonObject launch = Need(QStringLiteral("frmGallery/chkLaunch"));
        if (launch.value(QStringLiteral("checked")).toBool()) d.Click(RectOf(launch).center());
        ClickOn(QStringLiteral("frmGallery/btnApply"));
        NeedWindowGone(QStringLiteral("frmGallery"));
        Need(QStringLiteral("tvTreeView"), QStringLiteral("frmMain"));
        Need(QStringLiteral("orvBrowser1"), QStringLiteral("frmMain"));
    });

    // Applies a theme through Style > Apply Theme to Menu.
    const auto applyTheme = [&](const QString& theme, const QString& shot) {
        EditorTab(false);
        const QImage before = Preview();
        Menu({QStringLiteral("mnuStyle"), QStringLiteral("mnuStyleOpenStyleLibrary")});
        NeedWindow(QStringLiteral("frmGallery"));
        // As it opens, before anything in it is touched: a window that stays black shows here.
        Desktop::Pause(1500);
        ShotCheck(shot + QStringLiteral("-opened"));
        d.Click(RectOf(NeedItem(QStringLiteral("frmGallery/lstStyles"), theme)).center());
        Desktop::Pause(1000);
        ShotCheck(shot);
        ClickOn(QStringLiteral("frmGallery/btnApply"));
        // The question whether to apply it, when there is one, is answered Yes.
        for (QDeadlineTimer ceiling(TestSupport::kWaitCeilingMs); !ceiling.hasExpired() && !d.WaitWindowGone(QStringLiteral("frmGallery"), 1000);)
            if (d.Windows().size() > 2) KeyToQuestion(QStringLiteral("Return"));
        NeedWindowGone(QStringLiteral("frmGallery"));
        PreviewChanges(before, QStringLiteral("applying the theme ") + theme);
    };

    const auto toggleMaximised = [&](bool want) {
        const QJsonObject main = NeedWindow(QStringLiteral("frmMain"));
        if (main.value(QStringLiteral("maximized")).toBool() == want) return;
        // A double click on the title bar, as a user maximises a window.
        d.DoubleClick(RectOf(main).topLeft() + QPoint(RectOf(main).width() / 2, -10));
        const QJsonObject after = d.WaitFor([&] { return d.Window(QStringLiteral("frmMain")); },
                                            [&](const QJsonObject& o) { return o.value(QStringLiteral("maximized")).toBool() == want; });
        Check(after.value(QStringLiteral("maximized")).toBool() == want, QStringLiteral("the main window did not change its maximised state"));
        Desktop::Pause(1000);
    };

    Step(QStringLiteral("theme-maximised"), [&] {
        toggleMaximised(true);
        applyTheme(QStringLiteral("Ocean Blue"), QStringLiteral("theme-gallery-maximised"));
        toggleMaximised(false);
    });

    Step(QStringLiteral("three-items"), [&] {
        NeedItem(QStringLiteral("tvTreeView"), QStringLiteral("Item"));
        const int rows = TreeRows();
        for (int i = 0; i < 3; ++i) {
            const QImage before = Preview();
            ClickTreeItem(QStringLiteral("Item"));
            Menu({QStringLiteral("mnuItem"), QStringLiteral("mnuItemAddItem")});
            d.WaitFor([&] { return QJsonObject{{QStringLiteral("rows"), TreeRows()}}; },
                      [&](const QJsonObject& o) { return o.value(QStringLiteral("rows")).toInt() == rows + i + 1; });
            Check(TreeRows() == rows + i + 1, QStringLiteral("Add Item did not add a row to the tree"));
            PreviewChanges(before, QStringLiteral("Add Item"));
        }
    });

    Step(QStringLiteral("submenu"), [&] {
        const int rows = TreeRows();
        ClickTreeItem(QStringLiteral("Item"), 1);
        Menu({QStringLiteral("mnuSubmenu"), QStringLiteral("mnuSubmenuAddSubmenu")});
        d.WaitFor([&] { return QJsonObject{{QStringLiteral("rows"), TreeRows()}}; },
                  [&](const QJsonObject& o) { return o.value(QStringLiteral("rows")).toInt() > rows; });
        // The new group and its first item.
        Check(TreeRows() == rows + 2, QStringLiteral("Add Submenu Group made %1 tree rows, not 2").arg(TreeRows() - rows));
        Need(QStringLiteral("prctlItem/Grid"), QStringLiteral("frmMain"));
    });

    Step(QStringLiteral("rename-in-tree"), [&] {
        const QImage before = Preview();
        ClickTreeItem(QStringLiteral("Item"), 0);
        d.Key(QStringLiteral("F2"));
        d.Key(QStringLiteral("ctrl+a"));
        d.Type(QStringLiteral("Products"));
        d.Key(QStringLiteral("Return"));
        NeedItem(QStringLiteral("tvTreeView"), QStringLiteral("Products"));
        PreviewChanges(before, QStringLiteral("renaming an item in the tree"));
    });

    Step(QStringLiteral("rename-in-grid"), [&] {
        ClickTreeItem(QStringLiteral("Item"), 0);
        const QImage before = Preview();
        ClickValue(QStringLiteral("prctlItem"), QStringLiteral("Text"));
        d.Type(QStringLiteral("Services"));
        d.Key(QStringLiteral("Return"));
        const auto text = [&] { return QJsonObject{{QStringLiteral("text"), RowValue(QStringLiteral("prctlItem"), QStringLiteral("Text"))}}; };
        const QString shown = Text(d.WaitFor(text, [](const QJsonObject& o) { return Text(o) == QLatin1String("Services"); }));
        Check(shown == QLatin1String("Services"),
              QStringLiteral("typing \"Services\" into the Text cell left \"%1\" in it").arg(shown));
        PreviewChanges(before, QStringLiteral("renaming an item in the grid"));
    });

    // An item with a submenu, its Normal text differing from the others: the
    // tree joins the three texts in its label.
    QString label;
    Step(QStringLiteral("item-with-differing-texts"), [&] {
        ClickLabel(SubmenuItemRow());
        ClickValue(QStringLiteral("prctlItem"), QStringLiteral("Text"));
        d.Key(QStringLiteral("ctrl+a"));
        d.Type(QStringLiteral("Contact"));
        d.Key(QStringLiteral("Return"));
        const QJsonObject current = d.WaitFor([&] { return CurrentTreeRow(); },
                                              [](const QJsonObject& o) { return Text(o).startsWith(QStringLiteral("Contact - ")); });
        label = Text(current);
        Check(label.startsWith(QStringLiteral("Contact - ")), QStringLiteral("the item's label is \"%1\"").arg(label));
    });

    // The expand arrow of the selected item, then a click elsewhere: no label
    // editor, no text changed, no undo step.
    Step(QStringLiteral("expand-arrow-edits-nothing"), [&] {
        // Another item clicked, then this one: a click on its text now would edit its label.
        SelectRow(TreeRow(QStringLiteral("Products")), 800);
        SelectRow(SubmenuItemRow(), 800);
        label = Text(SubmenuItemRow());
        const QStringList texts = ItemTexts();
        const int steps = UndoSteps();
        const QJsonObject row = SubmenuItemRow();
        const int indentation = d.Ask(QStringLiteral("rows\ttvTreeView")).value(QStringLiteral("indentation")).toInt();
        const QRect r = RectOf(row);
        d.Click(QPoint(r.left() - indentation / 2, r.center().y()));
        const bool expanded = row.value(QStringLiteral("expanded")).toBool();
        const QJsonObject folded = d.WaitFor([&] { return SubmenuItemRow(); },
                                             [&](const QJsonObject& o) { return o.value(QStringLiteral("expanded")).toBool() != expanded; });
        // Time for a label editor to open, should the click open one.
        Desktop::Pause(700);
        ShotCheck(QStringLiteral("%1-after-arrow-click").arg(step_, 2, 10, QLatin1Char('0')));
        Check(!LabelEditorOpen(), QStringLiteral("a click on the expand arrow opened the label editor holding \"%1\"").arg(LabelEditorText()));
        Check(folded.value(QStringLiteral("expanded")).toBool() != expanded, QStringLiteral("the expand arrow did not fold or unfold the item"));
        d.Click(TreeBlank());
        Desktop::Pause(500);
        ItemTextsAre(texts, QStringLiteral("after a click on the expand arrow and one elsewhere"));
        Check(Text(SubmenuItemRow()) == label, QStringLiteral("the item's label \"%1\" became \"%2\"").arg(label, Text(SubmenuItemRow())));
        Check(UndoSteps() == steps, QStringLiteral("a click on the expand arrow added %1 undo steps").arg(UndoSteps() - steps));
    });

    // A second click on the label opens its editor with the label selected;
    // left unchanged it changes no text.
    Step(QStringLiteral("unchanged-label-edit"), [&] {
        label = Text(SubmenuItemRow());
        const QStringList texts = ItemTexts();
        ClickLabel(SubmenuItemRow());
        Desktop::Pause(800);
        if (!LabelEditorOpen()) ClickLabel(SubmenuItemRow());
        const QJsonObject open = d.WaitFor([&] { return QJsonObject{{QStringLiteral("found"), LabelEditorOpen()}}; }, Found);
        Check(Found(open), QStringLiteral("a second click on the label did not open its editor"));
        ShotCheck(QStringLiteral("%1-label-editor-open").arg(step_, 2, 10, QLatin1Char('0')));
        for (const QJsonValue& row : TreeRowList())
            if (row.toObject().value(QStringLiteral("editing")).toBool())
                Check(Text(row.toObject(), "editorSelected") == label,
                      QStringLiteral("the label editor opens with \"%1\" of \"%2\" selected").arg(Text(row.toObject(), "editorSelected"), label));
        d.Click(TreeBlank());
        d.WaitFor([&] { return QJsonObject{{QStringLiteral("found"), LabelEditorOpen()}}; }, [](const QJsonObject& o) { return !Found(o); });
        Check(!LabelEditorOpen(), QStringLiteral("the label editor stays open after a click elsewhere"));
        ItemTextsAre(texts, QStringLiteral("after the label was left unchanged"));
        Check(Text(SubmenuItemRow()) == label, QStringLiteral("the item's label \"%1\" became \"%2\"").arg(label, Text(SubmenuItemRow())));
    });

    // Enter in the Text cell moves to the next cell with its text selected:
    // what is typed replaces it.
    Step(QStringLiteral("enter-selects-next-cell"), [&] {
        ClickLabel(SubmenuItemRow());
        const QStringList texts = ItemTexts();
        ClickValue(QStringLiteral("prctlItem"), QStringLiteral("Text"));
        d.Key(QStringLiteral("ctrl+a"));
        d.Type(QStringLiteral("Support"));
        d.Key(QStringLiteral("Return"));
        d.Type(QStringLiteral("Hover"));
        d.Key(QStringLiteral("Return"));
        PreviewSettles(QStringLiteral("typing into the grid"));
        ShotCheck(QStringLiteral("%1-two-cells-typed").arg(step_, 2, 10, QLatin1Char('0')));
        ItemTextsAre({QStringLiteral("Support"), QStringLiteral("Hover"), texts[2]}, QStringLiteral("after typing into Normal, Enter, Over"));
    });

    // The undo keys from inside the grid: one step back, then the step before.
    Step(QStringLiteral("undo-keys-from-a-cell"), [&] {
        const QStringList texts = ItemTexts();
        ClickValue(QStringLiteral("prctlItem"), QStringLiteral("Text"));
        d.Key(QStringLiteral("ctrl+a"));
        d.Type(QStringLiteral("Sales"));
        d.Key(QStringLiteral("Return"));
        d.Key(QStringLiteral("ctrl+a"));
        d.Type(QStringLiteral("Hover2"));
        d.Key(QStringLiteral("Return"));
        ItemTextsAre({QStringLiteral("Sales"), QStringLiteral("Hover2"), texts[2]}, QStringLiteral("after typing into Normal and Over"));
        d.Key(QStringLiteral("ctrl+z"));
        ItemTextsAre({QStringLiteral("Sales"), texts[1], texts[2]}, QStringLiteral("after one Ctrl+Z in the grid"));
        d.Key(QStringLiteral("ctrl+z"));
        ItemTextsAre(texts, QStringLiteral("after a second Ctrl+Z in the grid"));
        // Esc in a cell gives the typing up and the keys back to the window.
        ClickValue(QStringLiteral("prctlItem"), QStringLiteral("Text"));
        d.Type(QStringLiteral("zzz"));
        d.Key(QStringLiteral("Escape"));
        ItemTextsAre(texts, QStringLiteral("after typing and Esc"));
        d.Key(QStringLiteral("ctrl+y"));
        ItemTextsAre({QStringLiteral("Sales"), texts[1], texts[2]}, QStringLiteral("after Esc and Ctrl+Y"));
        d.Key(QStringLiteral("ctrl+z"));
        ItemTextsAre(texts, QStringLiteral("after Ctrl+Z"));
    });

    // Press on the current item, drag to another, release: the item
    // highlighted is the one the grid edits.
    Step(QStringLiteral("drag-in-tree"), [&] {
        const auto textOf = [&](const QString& text) {
            const QRect r = RectOf(TreeRow(text));
            return QPoint(r.left() + 30, r.center().y());
        };
        d.Click(textOf(QStringLiteral("Products")));
        const auto current = [&] { return CurrentTreeRow(); };
        Check(Text(d.WaitFor(current, [](const QJsonObject& o) { return Text(o) == QLatin1String("Products"); })) ==
                  QLatin1String("Products"),
              QStringLiteral("a click on \"Products\" did not make it current"));
        label = Text(SubmenuItemRow());
        d.Drag(textOf(QStringLiteral("Products")), textOf(label));
        const QJsonObject dragged = d.WaitFor(current, [&](const QJsonObject& o) { return Text(o) == label; });
        Check(Text(dragged) == label, QStringLiteral("the drag highlighted \"%1\"").arg(Text(dragged)));
        ClickValue(QStringLiteral("prctlItem"), QStringLiteral("Text"));
        d.Key(QStringLiteral("ctrl+a"));
        d.Type(QStringLiteral("Dragged"));
        d.Key(QStringLiteral("Return"));
        const QJsonObject renamed = d.WaitFor(current, [](const QJsonObject& o) { return Text(o).startsWith(QStringLiteral("Dragged")); });
        PreviewSettles(QStringLiteral("typing into the grid"));
        ShotCheck(QStringLiteral("%1-typed-after-drag").arg(step_, 2, 10, QLatin1Char('0')));
        Check(Text(renamed).startsWith(QStringLiteral("Dragged")),
              QStringLiteral("typing into the Text cell after the drag renamed another item; the highlighted one shows \"%1\"").arg(Text(renamed)));
        Check(Found(d.Item(QStringLiteral("tvTreeView"), QStringLiteral("Products"))), QStringLiteral("\"Products\" was renamed"));
        // The item's own texts back for the steps that follow.
        d.Key(QStringLiteral("ctrl+z"));
        NeedItem(QStringLiteral("tvTreeView"), label);
    });

    // Tab and Shift+Tab in the item grid walk its cells as Enter does: the
    // texts passed over stay, the focus stays in the open cell of the grid,
    // the cell editor is one line inside its row, and leaving for another
    // item changes nothing and adds no undo step.
    Step(QStringLiteral("tab-through-cells"), [&] {
        const QString grid = QStringLiteral("prctlItem/Grid");
        const QString item = QStringLiteral("Products");
        // Another item of the menu, to leave the cell for.
        QString other;
        for (const QJsonValue& row : TreeRowList())
            if (row.toObject().value(QStringLiteral("depth")).toInt() > 0 && Text(row.toObject()) != item && other.isEmpty())
                other = Text(row.toObject());
        Check(!other.isEmpty(), QStringLiteral("no item besides \"%1\" in the tree").arg(item));
        SelectRow(TreeRow(item));
        // The Text, Image and Link rows' texts, and the tree's labels.
        const auto shown = [&] {
            QStringList out;
            for (const QString& caption : {QStringLiteral("Text"), QStringLiteral("Image"), QStringLiteral("Link")})
                for (const QJsonValue& t : d.Cell(grid, caption).value(QStringLiteral("texts")).toArray()) out << t.toString().trimmed();
            for (const QJsonValue& row : TreeRowList()) out << Text(row.toObject());
            return out;
        };
        const QStringList before = shown();
        const int steps = UndoSteps();
        const auto cellNow = [&] {
            const QJsonObject c = d.Cell(grid, QStringLiteral("Text"));
            return QStringLiteral("%1,%2").arg(c.value(QStringLiteral("currentRow")).toInt()).arg(c.value(QStringLiteral("currentCol")).toInt());
        };
        // A key into the open cell; the cell it reaches, the focus still in the grid's open editor.
        const auto press = [&](const QString& key, const QString& want) {
            d.Key(key);
            const QJsonObject got = d.WaitFor([&] { return QJsonObject{{QStringLiteral("text"), cellNow()}}; },
                                              [&](const QJsonObject& o) { return Text(o) == want; });
            Check(Text(got) == want, QStringLiteral("%1 reached the cell %2, not %3").arg(key, Text(got), want));
            const QJsonObject focus = d.WaitFor([&] { return d.Focus(); }, [](const QJsonObject& f) {
                return Text(f, "focusPath").contains(QStringLiteral("/prctlItem/")) &&
                       (Text(f, "focus") == QLatin1String("txtEntry") || Text(f, "focus") == QLatin1String("txtFrame2"));
            });
            Check(Text(focus, "focusPath").contains(QStringLiteral("/prctlItem/")),
                  QStringLiteral("after %1 the focus is on %2 (%3)").arg(key, Text(focus, "focusPath"), Text(focus, "focusClass")));
        };
        ClickValue(QStringLiteral("prctlItem"), QStringLiteral("Text"));
        const QString entered = Text(d.WaitFor([&] { return QJsonObject{{QStringLiteral("text"), cellNow()}}; },
                                               [](const QJsonObject& o) { return Text(o) == QLatin1String("1,1"); }));
        Check(entered == QLatin1String("1,1"), QStringLiteral("a click on the Text cell made %1 current").arg(entered));
        const QStringList forward{QStringLiteral("1,3"), QStringLiteral("1,5"), QStringLiteral("2,1"),
                                  QStringLiteral("2,3"), QStringLiteral("2,5"), QStringLiteral("3,5")};
        for (const QString& want : forward) {
            press(QStringLiteral("Tab"), want);
            if (want == QLatin1String("2,1")) {
                // The Image cell's editor lies inside its row.
                const QRect frame = RectOf(Need(QStringLiteral("prctlItem/txtFrame2")));
                const QRect cell = RectOf(NeedRow(QStringLiteral("prctlItem"), QStringLiteral("Image")).value(QStringLiteral("value")).toObject());
                ShotCheck(QStringLiteral("%1-image-cell-open").arg(step_, 2, 10, QLatin1Char('0')));
                Check(frame.bottom() <= cell.bottom() + 1,
                      QStringLiteral("the Image cell's editor reaches %1 px below its row").arg(frame.bottom() - cell.bottom()));
            }
        }
        ShotCheck(QStringLiteral("%1-tabbed-to-link").arg(step_, 2, 10, QLatin1Char('0')));
        const QStringList backward{QStringLiteral("2,5"), QStringLiteral("2,3"), QStringLiteral("2,1"),
                                   QStringLiteral("1,5"), QStringLiteral("1,3"), QStringLiteral("1,1")};
        for (const QString& want : backward) press(QStringLiteral("shift+Tab"), want);
        ShotCheck(QStringLiteral("%1-shift-tabbed-back").arg(step_, 2, 10, QLatin1Char('0')));
        // Another item, then this one again: every text as it was, no undo step.
        SelectRow(TreeRow(other));
        Check(UndoSteps() == steps, QStringLiteral("tabbing through the cells added %1 undo steps").arg(UndoSteps() - steps));
        SelectRow(TreeRow(item));
        const QStringList after = shown();
        Check(after == before, QStringLiteral("tabbing through the cells changed the texts \"%1\" into \"%2\"")
                                   .arg(before.join(QStringLiteral("|")), after.join(QStringLiteral("|"))));
    });

    // A group grid's dialog takes the keys as it opens: Shift+Tab and Enter
    // stay in it (Enter stores what it shows), a click on its Offset X arrow
    // writes into the Positioning cell that opened it, and a click on a tree
    // node stores that value alone: no other cell and no group name changed,
    // one undo step, the dialog's own.
    Step(QStringLiteral("group-dialog-keys"), [&] {
        EditorTab(false);
        QJsonObject group;
        for (const QJsonValue& row : TreeRowList())
            if (row.toObject().value(QStringLiteral("depth")).toInt() == 0 && group.isEmpty()) group = row.toObject();
        Check(!group.isEmpty(), QStringLiteral("no group in the tree"));
        const QString name = Text(group);
        SelectRow(group);
        const QString grid = QStringLiteral("prctlMenu");
        const QString header = RowValue(grid, QStringLiteral("Header Text"));
        const QString positioning = RowValue(grid, QStringLiteral("Positioning"));
        const int steps = UndoSteps();
        const auto positioningCurrent = [&] {
            return d.Cell(grid + QStringLiteral("/Grid"), QStringLiteral("Positioning")).value(QStringLiteral("current")).toBool();
        };
        const auto dialogHasKeys = [&] { NeedKeys(QStringLiteral("frmMenuPosition")); };
        ClickValue(grid, QStringLiteral("Positioning"));
        ClickEllipsis(grid, QStringLiteral("frmMenuPosition"));
        dialogHasKeys();
        d.Key(QStringLiteral("shift+Tab"));
        d.Key(QStringLiteral("Return"));
        NeedWindowGone(QStringLiteral("frmMenuPosition"));
        Check(positioningCurrent(), QStringLiteral("Shift+Tab and Enter moved the grid off Positioning"));
        Check(UndoSteps() == steps, QStringLiteral("Shift+Tab and Enter in the dialog added %1 undo steps").arg(UndoSteps() - steps));

        ClickEllipsis(grid, QStringLiteral("frmMenuPosition"));
        dialogHasKeys();
        d.Key(QStringLiteral("shift+Tab"));
        const QString offset = Text(Need(QStringLiteral("frmMenuPosition/txtLeft")));
        const QRect arrow = RectOf(Need(QStringLiteral("frmMenuPosition/scrollLeft")));
        d.Click(QPoint(arrow.center().x(), arrow.top() + 5));
        const QJsonObject raised = d.WaitFor([&] { return d.Widget(QStringLiteral("frmMenuPosition/txtLeft")); },
                                             [&](const QJsonObject& o) { return Text(o) != offset; });
        ShotCheck(QStringLiteral("%1-offset-raised").arg(step_, 2, 10, QLatin1Char('0')));
        Check(Text(raised) != offset, QStringLiteral("the Offset X arrow left the offset at %1").arg(offset));
        Check(positioningCurrent(), QStringLiteral("the grid left Positioning while the dialog was open"));
        const QString written = Text(d.Widget(grid + QStringLiteral("/txtEntry")));
        Check(written != positioning, QStringLiteral("the Positioning cell still reads \"%1\"").arg(written));

        // Another node of the tree, then the group again.
        for (const QJsonValue& row : TreeRowList())
            if (row.toObject().value(QStringLiteral("depth")).toInt() > 0) {
                ClickLabel(row.toObject());
                break;
            }
        NeedWindowGone(QStringLiteral("frmMenuPosition"));
        Desktop::Pause(700);
        SelectRow(TreeRow(name));
        Check(RowValue(grid, QStringLiteral("Header Text")) == header,
              QStringLiteral("the group's Header Text became \"%1\"").arg(RowValue(grid, QStringLiteral("Header Text"))));
        Check(RowValue(grid, QStringLiteral("Positioning")) == written,
              QStringLiteral("the group's Positioning reads \"%1\", the dialog wrote \"%2\"").arg(RowValue(grid, QStringLiteral("Positioning")), written));
        const QJsonObject undo = d.Ask(QStringLiteral("undo"));
        Check(UndoSteps() == steps + 1, QStringLiteral("%1 undo steps were added, the newest \"%2\"").arg(UndoSteps() - steps).arg(Text(undo, "caption")));
        Check(Text(undo, "caption") == QLatin1String("Undo Group <Positioning> Value"),
              QStringLiteral("the newest undo step is \"%1\"").arg(Text(undo, "caption")));
        // The sample's positioning back for the steps that follow.
        d.Key(QStringLiteral("ctrl+z"));
    });

    // The appearance effect dialog of a submenu group by the keys alone: the
    // method list's moves and the direction list's are written into the
    // Appears - How cell as they are made, as a click writes them; a method
    // without a direction greys the direction list, which Tab then passes
    // by; Enter keeps the value shown with one undo step, the dialog's own.
    Step(QStringLiteral("appears-how-keys"), [&] {
        EditorTab(false);
        const auto submenuGroup = [&] {
            for (const QJsonValue& row : TreeRowList()) {
                const QJsonObject r = row.toObject();
                if (r.value(QStringLiteral("depth")).toInt() > 0 && Text(r).endsWith(u'}')) return r;
            }
            return QJsonObject();
        };
        QJsonObject group = submenuGroup();
        if (group.isEmpty()) {
            // The item's expand arrow shows its group.
            const QJsonObject item = SubmenuItemRow();
            const int indentation = d.Ask(QStringLiteral("rows\ttvTreeView")).value(QStringLiteral("indentation")).toInt();
            d.Click(QPoint(RectOf(item).left() - indentation / 2, RectOf(item).center().y()));
            group = d.WaitFor(submenuGroup, [](const QJsonObject& o) { return !o.isEmpty(); });
        }
        Check(!group.isEmpty(), QStringLiteral("no submenu group in the tree"));
        SelectRow(group);
        const QString grid = QStringLiteral("prctlSubmenu");
        const QString before = RowValue(grid, QStringLiteral("Appears - How"));
        const int steps = UndoSteps();
        ClickValue(grid, QStringLiteral("Appears - How"));
        ClickEllipsis(grid, QStringLiteral("frmAppearsHow"));
        NeedKeys(QStringLiteral("frmAppearsHow"));
        // What the dialog shows: the method, and the direction where its list can be used.
        const auto shown = [&] {
            const QJsonObject directions = d.Widget(QStringLiteral("frmAppearsHow/ListView"));
            const bool usable = directions.value(QStringLiteral("enabled")).toBool();
            return Text(d.Widget(QStringLiteral("frmAppearsHow/lstAppear"))) + QStringLiteral(", ") +
                   (usable ? Text(directions) : QStringLiteral("Auto"));
        };
        for (const char* key : {"Down", "Down", "Tab", "Down", "Down"}) {
            d.Key(QLatin1String(key));
            const QJsonObject cell = d.WaitFor([&] { return d.Widget(grid + QStringLiteral("/txtEntry")); },
                                               [&](const QJsonObject& o) { return Text(o) == shown(); });
            Check(Text(cell) == shown(), QStringLiteral("after %1 the dialog shows \"%2\", the cell reads \"%3\"").arg(QLatin1String(key), shown(), Text(cell)));
        }
        const QString written = shown();
        ShotCheck(QStringLiteral("%1-chosen-by-keys").arg(step_, 2, 10, QLatin1Char('0')));
        Check(written != before, QStringLiteral("the keys left the value at \"%1\"").arg(before));
        d.Key(QStringLiteral("Return"));
        NeedWindowGone(QStringLiteral("frmAppearsHow"));
        Check(RowValue(grid, QStringLiteral("Appears - How")) == written,
              QStringLiteral("after Enter the cell reads \"%1\", the dialog showed \"%2\"").arg(RowValue(grid, QStringLiteral("Appears - How")), written));
        const QJsonObject undo = d.Ask(QStringLiteral("undo"));
        Check(UndoSteps() == steps + 1, QStringLiteral("%1 undo steps were added, the newest \"%2\"").arg(UndoSteps() - steps).arg(Text(undo, "caption")));
        Check(Text(undo, "caption").contains(QStringLiteral("<Appears - How>")),
              QStringLiteral("the newest undo step is \"%1\"").arg(Text(undo, "caption")));
        // The group's own effect back for the steps that follow.
        d.Key(QStringLiteral("ctrl+z"));
    });

    Step(QStringLiteral("text-size-dialog"), [&] {
        ClickTreeItem(QStringLiteral("Products"));
        const QImage before = Preview();
        SetTextSize(QStringLiteral("prctlItem"), 18);
        PreviewChanges(before, QStringLiteral("Text Size 18"));
    });

    QString colourBefore, colourAfter;
    Step(QStringLiteral("colour-picker"), [&] {
        ClickTreeItem(QStringLiteral("Products"));
        const QImage before = Preview();
        colourBefore = RowValue(QStringLiteral("prctlItem"), QStringLiteral("Text Color"));
        ClickValue(QStringLiteral("prctlItem"), QStringLiteral("Text Color"));
        // The colour sample at the cell's left opens the picker, as does a "..." where there is one.
        if (d.Widget(QStringLiteral("prctlItem/btnButton")).value(QStringLiteral("visible")).toBool()) {
            ClickEllipsis(QStringLiteral("prctlItem"), QStringLiteral("frmColorDialog"));
        } else {
            const QRect value = RectOf(NeedRow(QStringLiteral("prctlItem"), QStringLiteral("Text Color")).value(QStringLiteral("value")).toObject());
            d.Click(QPoint(value.left() + 10, value.center().y()));
        }
        const QJsonObject dialog = NeedWindow(QStringLiteral("frmColorDialog"));
        ShotCheck(QStringLiteral("colour-dialog-open"));
        // A click into the colour field, in the dialog's upper left part, picks a colour.
        const QRect r = RectOf(dialog);
        d.Click(QPoint(r.left() + r.width() / 4, r.top() + r.height() / 3));
        ClickOn(QStringLiteral("frmColorDialog/Command1"));
        NeedWindowGone(QStringLiteral("frmColorDialog"));
        colourAfter = RowValueOnce(QStringLiteral("prctlItem"), QStringLiteral("Text Color"), [&](const QString& v) { return v != colourBefore; });
        Check(colourAfter != colourBefore, QStringLiteral("the Text Color cell still shows \"%1\"").arg(colourBefore));
        PreviewChanges(before, QStringLiteral("picking a colour"));
    });

    Step(QStringLiteral("undo-redo-keys"), [&] {
        Check(!colourAfter.isEmpty() && colourAfter != colourBefore, QStringLiteral("no colour edit to undo"));
        ClickTreeItem(QStringLiteral("Products"));
        QImage before = Preview();
        const auto colour = [&] { return QJsonObject{{QStringLiteral("text"), RowValue(QStringLiteral("prctlItem"), QStringLiteral("Text Color"))}}; };
        const auto is = [](const QString& t) { return [t](const QJsonObject& o) { return Text(o) == t; }; };
        d.Key(QStringLiteral("ctrl+z"));
        Check(Text(d.WaitFor(colour, is(colourBefore))) == colourBefore,
              QStringLiteral("Ctrl+Z did not take the colour back to %1").arg(colourBefore));
        PreviewChanges(before, QStringLiteral("Ctrl+Z"));
        before = Preview();
        d.Key(QStringLiteral("ctrl+y"));
        Check(Text(d.WaitFor(colour, is(colourAfter))) == colourAfter,
              QStringLiteral("Ctrl+Y did not bring the colour %1 back").arg(colourAfter));
        PreviewChanges(before, QStringLiteral("Ctrl+Y"));
    });

    Step(QStringLiteral("style-value"), [&] {
        EditorTab(true);
        d.Click(RectOf(NeedItem(QStringLiteral("StyleEditorFrame/LView0"), QStringLiteral("Main Items Style"))).center());
        SetTextSize(QStringLiteral("prctlItemStyle"), 15);
        // The style preview shows the edited style, not an empty page.
        QImage shown;
        for (QDeadlineTimer ceiling(TestSupport::kWaitCeilingMs); OneColour(shown = StylePreview()) && !ceiling.hasExpired();)
            Desktop::Pause(250);
        Check(!OneColour(shown), QStringLiteral("the style preview shows nothing after the Text Size edit"));
    });

    Step(QStringLiteral("theme-not-maximised"), [&] { applyTheme(QStringLiteral("Graphite"), QStringLiteral("theme-gallery-normal")); });

    Step(QStringLiteral("image-manager"), [&] {
        EditorTab(false);
        ClickTreeItem(QStringLiteral("Products"));
        ClickValue(QStringLiteral("prctlItem"), QStringLiteral("Image"));
        ClickEllipsis(QStringLiteral("prctlItem"), QStringLiteral("frmImageManager"));
        ShotCheck(QStringLiteral("image-manager-open"));
        ClickOn(QStringLiteral("frmImageManager/cmdInsert"));
        const QJsonObject name = Need(QStringLiteral("fileNameEdit"));
        ShotCheck(QStringLiteral("image-chooser-open"));
        d.Click(RectOf(name).center());
        d.Type(work + QStringLiteral("/logo.png"));
        d.Key(QStringLiteral("Return"));
        NeedItem(QStringLiteral("frmImageManager/LView"), QStringLiteral("logo.png"));
        const QJsonObject align = Need(QStringLiteral("frmImageManager/cmbAlign"));
        d.Click(RectOf(align).center());
        ShotCheck(QStringLiteral("image-placement-list"));
        d.Key(QStringLiteral("Escape"));
        ClickOn(QStringLiteral("frmImageManager/cmdSelect"));
        NeedWindowGone(QStringLiteral("frmImageManager"));
        const QString value =
            RowValueOnce(QStringLiteral("prctlItem"), QStringLiteral("Image"), [](const QString& v) { return v.contains(QStringLiteral("logo")); });
        Check(value.contains(QStringLiteral("logo")), QStringLiteral("the Image cell shows \"%1\"").arg(value));
    });

    // Answers a file chooser with a full path.
    const auto chooseFile = [&](const QString& path) {
        const QJsonObject name = Need(QStringLiteral("fileNameEdit"));
        d.Click(RectOf(name).center());
        d.Key(QStringLiteral("ctrl+a"));
        d.Type(path);
        d.Key(QStringLiteral("Return"));
    };

    // What the saved project must bring back.
    QStringList savedLabels;
    QString savedSize;
    Step(QStringLiteral("save"), [&] {
        EditorTab(false);
        for (const QString& label : {QStringLiteral("Products"), QStringLiteral("Services")})
            if (Found(d.Item(QStringLiteral("tvTreeView"), label))) savedLabels << label;
        ClickTreeItem(QStringLiteral("Products"));
        savedSize = RowValue(QStringLiteral("prctlItem"), QStringLiteral("Text Size"));
        Menu({QStringLiteral("mnuFile"), QStringLiteral("mnuFileSaveAs")});
        chooseFile(project);
        const QJsonObject saved = d.WaitFor([&] { return QJsonObject{{QStringLiteral("found"), QFileInfo::exists(project)}}; }, Found);
        Check(Found(saved), QStringLiteral("no project file at %1").arg(project));
        const QJsonObject main = d.WaitFor([&] { return d.Window(QStringLiteral("frmMain")); },
                                           [](const QJsonObject& w) { return Text(w, "title").contains(QStringLiteral("journey")); });
        Check(Text(main, "title").contains(QStringLiteral("journey")), QStringLiteral("the title does not name the project: %1").arg(Text(main, "title")));
    });

    Step(QStringLiteral("reopen"), [&] {
        Menu({QStringLiteral("mnuFile"), QStringLiteral("mnuFileNew")});
        d.WaitFor([&] { return d.Item(QStringLiteral("tvTreeView"), QStringLiteral("Products")); },
                  [](const QJsonObject& o) { return !Found(o); });
        Menu({QStringLiteral("mnuFile"), QStringLiteral("mnuFileOpen")});
        chooseFile(project);
        for (const QString& label : savedLabels) NeedItem(QStringLiteral("tvTreeView"), label);
        ClickTreeItem(QStringLiteral("Products"));
        const QString size = RowValue(QStringLiteral("prctlItem"), QStringLiteral("Text Size"));
        Check(size == savedSize, QStringLiteral("after reopening the Text Size shows \"%1\", saved was \"%2\"").arg(size, savedSize));
    });

    // Answers each message box that comes up with Return until `done` holds
    // (or the wait ceiling passes); the boxes are screenshot.
    const auto answerBoxesUntil = [&](const std::function<bool()>& done, const QString& shot) {
        QDeadlineTimer ceiling(TestSupport::kWaitCeilingMs);
        for (int n = 0; !done() && !ceiling.hasExpired();) {
            for (const QJsonObject& w : d.Windows())
                if (Text(w, "class") == QLatin1String("QMessageBox")) {
                    ShotCheck(QStringLiteral("%1-box%2").arg(shot).arg(++n));
                    KeyToQuestion(QStringLiteral("Return"));
                    break;
                }
            Desktop::Pause(500);
        }
    };
    const auto filesIn = [](const QString& folder, const QString& pattern) {
        return QDir(folder).entryList({pattern}, QDir::Files);
    };

    Step(QStringLiteral("compile"), [&] {
        Menu({QStringLiteral("mnuTools"), QStringLiteral("mnuToolsCompileMenu")});
        NeedWindow(QStringLiteral("frmCompileMenuWarning"));
        ClickOn(QStringLiteral("frmCompileMenuWarning/cmdOK"));
        // The first compile asks where the web site is.
        NeedWindow(QStringLiteral("frmProperties"));
        ShotCheck(QStringLiteral("compile-properties"));
        ClickOn(QStringLiteral("frmProperties/btnBrowse"));
        chooseFile(site);
        const QJsonObject root = d.WaitFor([&] { return d.Widget(QStringLiteral("frmProperties/txtWebsite")); },
                                           [&](const QJsonObject& o) { return Text(o).contains(QStringLiteral("site")); });
        Check(Text(root).contains(QStringLiteral("site")), QStringLiteral("the site folder shows \"%1\"").arg(Text(root)));
        ClickOn(QStringLiteral("frmProperties/cmdOK"));
        // "Compile the menu into ...?" is answered Yes.
        answerBoxesUntil([&] { return Found(d.Window(QStringLiteral("Menu compiled successfully!"))); },
                         QStringLiteral("compile-question"));
        const QJsonObject done = NeedWindow(QStringLiteral("Menu compiled successfully!"));
        ShotCheck(QStringLiteral("compiled-message"));
        ClickOn(QStringLiteral("btnClose"), Text(done, "title"));
        NeedWindowGone(Text(done, "title"));
        Check(!filesIn(site, QStringLiteral("*.js")).isEmpty(), QStringLiteral("no compiled menu in %1").arg(site));
    });

    Step(QStringLiteral("link-two-pages"), [&] {
        Menu({QStringLiteral("mnuTools"), QStringLiteral("mnuToolsInsertMenuIntoWebpage")});
        NeedWindow(QStringLiteral("frmInsertIntoWebPage0"));
        ClickOn(QStringLiteral("frmInsertIntoWebPage0/cmdOK"));
        NeedWindow(QStringLiteral("frmInsertIntoWebPage1"));
        int chosen = 0;
        for (const QString& page : {QStringLiteral("index.html"), QStringLiteral("about.html")}) {
            d.Click(RectOf(NeedItem(QStringLiteral("frmInsertIntoWebPage1/FilesList"), page)).center());
            ClickOn(QStringLiteral("frmInsertIntoWebPage1/cmbAddToList"));
            ++chosen;
            const auto listed = [&] { return d.Item(QStringLiteral("frmInsertIntoWebPage1/lvDest"), page); };
            Check(d.WaitFor(listed, [&](const QJsonObject& o) { return o.value(QStringLiteral("rows")).toInt() == chosen; })
                          .value(QStringLiteral("rows")).toInt() == chosen,
                  QStringLiteral("%1 did not go into the list of pages to link").arg(page));
        }
        ShotCheck(QStringLiteral("link-pages-chosen"));
        ClickOn(QStringLiteral("frmInsertIntoWebPage1/cmdLink"));
        const QJsonObject box = NeedWindow(QStringLiteral("Menu linked successfully!"));
        ShotCheck(QStringLiteral("linked-message"));
        // Whether to see the pages in the browser: No.
        NeedKeys(Text(box, "title"));
        d.Key(QStringLiteral("alt+n"));
        NeedWindowGone(Text(box, "title"));
        for (const char* page : {"index.html", "about.html"})
            Check(ReadFile(site + QLatin1Char('/') + QLatin1String(page)).contains(".js"),
                  QStringLiteral("%1 does not load the compiled menu").arg(QLatin1String(page)));
        d.WaitWindowGone(QStringLiteral("frmInsertIntoWebPage1"), 2000);
        CloseIfOpen(QStringLiteral("frmInsertIntoWebPage1"), QStringLiteral("cmdCancel"));
    });

    Step(QStringLiteral("generic-site-map"), [&] {
        Menu({QStringLiteral("mnuTools"), QStringLiteral("mnuCreateSitemaps"), QStringLiteral("mnuToolsCreateSiteMap")});
        NeedWindow(QStringLiteral("frmExportTree"));
        ShotCheck(QStringLiteral("generic-site-map-open"));
        ClickOn(QStringLiteral("frmExportTree/btnApply"));
        chooseFile(work + QStringLiteral("/sitemap.html"));
        answerBoxesUntil([&] { return QFileInfo::exists(work + QStringLiteral("/sitemap.html")) && d.Windows().size() <= 2; },
                         QStringLiteral("generic-site-map"));
        Check(QFileInfo::exists(work + QStringLiteral("/sitemap.html")), QStringLiteral("no site map page was written"));
        CloseIfOpen(QStringLiteral("frmExportTree"), QStringLiteral("btnCancel"));
    });

    Step(QStringLiteral("search-engine-site-map"), [&] {
        Menu({QStringLiteral("mnuTools"), QStringLiteral("mnuCreateSitemaps"), QStringLiteral("mnuCreateGoogle")});
        NeedWindow(QStringLiteral("frmGenSitemap"));
        ShotCheck(QStringLiteral("search-engine-site-map-open"));
        d.Click(RectOf(Need(QStringLiteral("frmGenSitemap/txtWebsite"))).center());
        d.Key(QStringLiteral("ctrl+a"));
        d.Type(QStringLiteral("http://www.example.com/"));
        ClickOn(QStringLiteral("frmGenSitemap/cmdGenerate"));
        answerBoxesUntil([&] { return !filesIn(site, QStringLiteral("*.xml")).isEmpty() && !Found(d.Window(QStringLiteral("frmGenSitemap"))); },
                         QStringLiteral("search-engine-site-map"));
        Check(!filesIn(site, QStringLiteral("*.xml")).isEmpty(), QStringLiteral("no site map file in %1").arg(site));
        CloseIfOpen(QStringLiteral("frmGenSitemap"), QStringLiteral("cmdCancel"));
    });

    Step(QStringLiteral("quit"), [&] {
        Menu({QStringLiteral("mnuFile"), QStringLiteral("mnuFileExit")});
        for (QDeadlineTimer ceiling(TestSupport::kWaitCeilingMs); !ceiling.hasExpired() && d.ProgramRunning() && d.WaitForExit(500) < 0;)
            if (d.Windows().size() > 1) d.Key(QStringLiteral("alt+n"));
    });
    EXPECT_EQ(d.WaitForExit(), 0) << "the program did not end cleanly after File > Exit";
}
