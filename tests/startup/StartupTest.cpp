// The start-up: installation check, registration, add-ins.
#include "StartupFixture.h"
#include "SystemRefusals.h"
#include "Waits.h"

#include "platform/DesktopRegistration.h"

#include "app/VBregSvr.h"
#include "compiler/AddInComponents.h"
#include "platform/Registry.h"
#include "publish/orvBrowser.h"
#include "publish/orvBrowserStyle.h"

#include <QAction>
#include <QCoreApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QLibrary>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {
// Builds a library file by hand: four bytes of build number, lowest byte first, then a 16-bit text
// length of 2, then the two characters of text. Build 293500 becomes 7C 7A 04 00. The ASSERT
// leaves only this helper, so a failed open marks the test as failed but its caller goes on.
void WriteLibraryFile(const QString& path, qint32 build) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const char header[6] = {char(build & 0xFF), char((build >> 8) & 0xFF), char((build >> 16) & 0xFF),
                            char((build >> 24) & 0xFF), 2, 0};
    f.write(header, 6);
    f.write("//");
}
} // namespace

// Both kinds of damage must stop Main before it makes the window or writes a file type. The null
// MainForm and the missing .orv key prove that order, and the recorder proves that no message box
// comes on top of the notice.
TEST_F(StartupTest, DamagedInstallationShowsOnlyItsNoticeAndRegistersNothing) {
    struct Case {
        const char* name;
        bool present;
        qint32 build;
    };
    // 293500 is one below the build that the next test accepts, so even a near miss counts as
    // damage. The missing case does not use its build number.
    for (const Case& c : {Case{"missing", false, 0}, Case{"other build", true, 293500}}) {
        SCOPED_TRACE(c.name);
        const QString path = program.filePath(QStringLiteral("orvlib.dat"));
        // SetUp has put a good library file here; left in place, it would make the missing case
        // pass as a sound installation.
        QFile::remove(path);
        if (c.present) WriteLibraryFile(path, c.build);
        modalForms.clear();
        TestSupport::MessageBoxRecorder boxes;
        EXPECT_FALSE(Module1::Main());
        EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmCorrupted")});
        EXPECT_TRUE(boxes.Requests().isEmpty());
        EXPECT_EQ(MainForm, nullptr);
        EXPECT_FALSE(Registry().KeyExists(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv")));
    }
}

// Relies on the copy made by SetUp. CheckLibraryDataFile returns nothing; its outcome is read from
// InstallationOK and LibraryRecord, which are shared state.
TEST_F(StartupTest, LibraryRecordOfThisBuildIsAccepted) {
    Module1::CheckLibraryDataFile();
    EXPECT_TRUE(Module1::InstallationOK);
    EXPECT_EQ(Module1::LibraryRecord.BuildNumber, 293501);
    EXPECT_FALSE(Module1::LibraryRecord.Text.isEmpty());
}

TEST_F(StartupTest, LibraryReadFailureIsToldAndTheStartGoesOn) {
    TestSupport::MessageBoxRecorder boxes;
    // The good file stays in the program folder, and only the device handed to the reader leads
    // nowhere. That separates a failed read, which is told and tolerated, from a missing file,
    // which stops the start.
    Module1::SetLibraryOpener([](const QString&) {
        return std::make_unique<QFile>(QStringLiteral("/nonexistent/folder/orvlib.dat"));
    });
    Module1::CheckLibraryDataFile();
    // The opener is shared by the whole process, so it is put back before the ASSERT below can
    // leave the test early and pass the failing one on to later tests.
    Module1::SetLibraryOpener({});
    EXPECT_TRUE(Module1::InstallationOK);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Orvanta PRO"));
    EXPECT_FALSE(boxes.Requests()[0].Prompt.isEmpty());
    EXPECT_EQ(boxes.Requests()[0].Buttons, QList<int>{vbOK});

    // A record cut short is a read error too, not a damaged installation.
    Module1::SetLibraryOpener([](const QString&) {
        auto b = std::make_unique<QBuffer>();
        // The header is sound: 7D 7A 04 00 is build 293501, but 10 00 promises 16 characters and
        // only two follow. The literal is split because "\x00ab" would read a and b as further hex
        // digits, and the size of 8 is given because a zero byte would otherwise end the data.
        b->setData(QByteArray("\x7D\x7A\x04\x00\x10\x00" "ab", 8));
        return b;
    });
    Module1::CheckLibraryDataFile();
    Module1::SetLibraryOpener({});
    EXPECT_TRUE(Module1::InstallationOK);
    // The recorder has been counting since the start of the test, so two means that the short
    // record added exactly one box.
    EXPECT_EQ(boxes.Requests().size(), 2);
}

TEST_F(StartupTest, FileTypesAndEditorEntries) {
    Registry registry;
    // The editor's key alone makes it count as installed, so it must exist before the registration
    // looks for hosts.
    registry.CreateKey(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Macromedia\\Dreamweaver MX 2004"));
    Module1::RegisterFileTypesAndHosts();
    const QString program = Module1::ProgramPath();
    ASSERT_EQ(program, Constants::ProgramFolder() + QStringLiteral("/Orvanta"));
    auto value = [&](const QString& key) {
        const auto v = registry.GetValue(Registry::HKEY_CLASSES_ROOT, key, QString());
        // The marker tells a value that is missing from one that is there but empty when a
        // comparison fails.
        return v ? v->Text : QStringLiteral("<none>");
    };
    EXPECT_EQ(value(QStringLiteral(".orv")), QStringLiteral("Orvanta.Document"));
    EXPECT_EQ(value(QStringLiteral("Orvanta.Document")), QStringLiteral("Orvanta Menu"));
    // The quotes keep a program path with spaces in one piece, and %1 passes on the file that was
    // opened. The style type's command further down has no %1, so it starts the program without a
    // file.
    EXPECT_EQ(value(QStringLiteral("Orvanta.Document\\shell\\open\\command")), u'"' + program + QStringLiteral("\" %1"));
    EXPECT_EQ(value(QStringLiteral("Orvanta.Document\\DefaultIcon")), program + QStringLiteral(",1"));
    EXPECT_EQ(value(QStringLiteral(".ozs")), QStringLiteral("Orvanta.Style"));
    EXPECT_EQ(value(QStringLiteral("Orvanta.Style")), QStringLiteral("Orvanta Menu Style"));
    EXPECT_EQ(value(QStringLiteral("Orvanta.Style\\shell\\open\\command")), u'"' + program + u'"');
    EXPECT_EQ(value(QStringLiteral("Orvanta.Style\\DefaultIcon")), program + QStringLiteral(",1"));

    const QString sub = QStringLiteral("Software\\Macromedia\\Dreamweaver MX 2004\\Peltrix Software\\Orvanta\\Pro 4");
    const auto installDir = registry.GetValue(Registry::HKEY_CURRENT_USER, sub, QStringLiteral("InstallDir"));
    ASSERT_TRUE(installDir.has_value());
    EXPECT_EQ(installDir->Text, Module1::InstallDirURL(program));
    EXPECT_EQ(registry.GetValue(Registry::HKEY_CURRENT_USER, sub, QStringLiteral("Priority"))->Text, QStringLiteral("50"));
    // Editors that are not installed get nothing.
    EXPECT_FALSE(registry.KeyExists(Registry::HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Macromedia\\Dreamweaver 8\\Peltrix Software")));
    // The editor's own key must stay missing as well. Writing a subkey could bring its parents
    // into being, and the editor would then look installed.
    EXPECT_FALSE(registry.KeyExists(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Macromedia\\Dreamweaver 8")));

    // The desktop's entry opens project files with the program that ran the start-up.
    QFile entry(DesktopRegistration::UserFolders().DataHome + QStringLiteral("/applications/orvanta.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The line breaks at both ends pin the whole Exec line. The path is that of the running
    // executable, not ProgramPath(), which points into the temporary folder; %f is the desktop
    // entry code for a single file.
    EXPECT_TRUE(QString::fromUtf8(entry.readAll())
                    .contains(QStringLiteral("\nExec=\"") + QCoreApplication::applicationFilePath() + QStringLiteral("\" %f\n")));
}

TEST(Registration, InstallDirURLs) {
    // The drive's colon turns into a bar and backslashes into slashes, while spaces stay as they
    // are.
    EXPECT_EQ(Module1::InstallDirURL(QStringLiteral("C:\\Program Files\\Orvanta\\Orvanta.exe")),
              QStringLiteral("file:///C|/Program Files/Orvanta/Orvanta.exe"));
    EXPECT_EQ(Module1::InstallDirURL(QStringLiteral("\\\\server\\tools\\Orvanta.exe")),
              QStringLiteral("file://///server/tools/Orvanta.exe"));
}

TEST(Registration, ValueTypes) {
    TestSupport::IsolatedUserState user;
    Registry registry;
    registry.CreateKey(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\T"));
    EXPECT_EQ(Module1::WriteRegistryValue(registry, Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\T"),
                                          QStringLiteral("n"), 4, 42),
              0);
    EXPECT_EQ(registry.GetValue(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\T"), QStringLiteral("n"))->Number, 42);
    // Type 3 also reports 0, yet no value can be read back afterwards: a result of 0 does not
    // prove that something was stored.
    EXPECT_EQ(Module1::WriteRegistryValue(registry, Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\T"),
                                          QStringLiteral("x"), 3, QStringLiteral("bin")),
              0);
    EXPECT_FALSE(registry.GetValue(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\T"), QStringLiteral("x")));
}

// ---------------------------------------------------------------- add-ins

TEST_F(StartupTest, AddInVersionsDecidePresenceAndNotice) {
    struct Case {
        const char* buildCase;
        const char* place;
        // What FindAddIns should leave behind: each add-in's presence, and its return value, which
        // asks for the notice. The two are independent: ss_m120 is present and still raises the
        // notice, while act_011 is absent and raises none.
        bool serverSide, actinic, notice;
    };
    const Case cases[] = {
        {"ss_105", AddIns::ServerSideMenusPath, false, false, true},
        {"ss_m120", AddIns::ServerSideMenusPath, true, false, true},
        {"ss_123", AddIns::ServerSideMenusPath, true, false, false},
        {"ss_wrong_iid", AddIns::ServerSideMenusPath, false, false, true},
        {"act_011", AddIns::ActinicMenusPath, false, false, false},
        {"act_123", AddIns::ActinicMenusPath, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildCase);
        // Must come before InstallAddIn, which works out its target from the program folder in
        // force.
        Constants::SetProgramFolderOverride(program.filePath(QLatin1String(c.buildCase)));
        InstallAddIn(QLatin1String(c.buildCase), c.place);
        // FindAddIns takes no window and still changes the menus of this one, so the window has to
        // exist before the call.
        frmMain w;
        EXPECT_EQ(Module1::FindAddIns(), c.notice);
        // SetUp clears the presence values once, not for each case. After ss_123 has set the
        // server-side one, ss_wrong_iid passes only if FindAddIns itself sets it back to 0.
        EXPECT_EQ(Constants::ServerSideAddInPresent != 0, c.serverSide);
        EXPECT_EQ(Constants::ActinicAddInPresent != 0, c.actinic);
        // The window is not shown here, so this reads the visibility set on the action, not what
        // is on the screen.
        EXPECT_EQ(w.mnuAddInsDynamicMenusAction->isVisible(), c.serverSide);
        EXPECT_EQ(w.mnuAddInsActinicMenusAction->isVisible(), c.actinic);
        // The parent menu shows as soon as one of its two entries does.
        EXPECT_EQ(w.mnuAddIns1->isVisible(), c.serverSide || c.actinic);
    }
}

TEST_F(StartupTest, NoAddInsFolder) {
    frmMain w;
    EXPECT_FALSE(Module1::FindAddIns());
    EXPECT_EQ(Constants::ServerSideAddInPresent, 0);
    EXPECT_EQ(Constants::ActinicAddInPresent, 0);
    EXPECT_FALSE(w.mnuAddIns1->isVisible());
}

TEST_F(StartupTest, RegistrationOutlastingTheWaitCountsAsAbsent) {
    Constants::SetProgramFolderOverride(program.filePath(QStringLiteral("slow")));
    InstallAddIn(QStringLiteral("ss_slow"), AddIns::ServerSideMenusPath);
    // 200 ms against a registration of 3 s leaves a wide margin, so the wait runs out well before
    // the component is done.
    VBregSvr::SetRegistrationWait(std::chrono::milliseconds(200));
    frmMain w;
    Module1::FindAddIns();
    // The component's registration (3 s) had not ended when the program went on.
    QLibrary component(Constants::ProgramFolder() + QLatin1String(AddIns::ServerSideMenusPath));
    // Loading the same path again gives the library already in the process, so the counter read
    // here is the one that the running registration will raise.
    ASSERT_TRUE(component.load()) << component.errorString().toStdString();
    const auto ended = reinterpret_cast<int (*)()>(component.resolve("FakeRegistrationsEnded"));
    ASSERT_NE(ended, nullptr);
    // Read straight after FindAddIns, as the count says something only while the 3 s are still
    // running.
    EXPECT_EQ(ended(), 0) << "the program waited for the registration to end";
    EXPECT_EQ(Constants::ServerSideAddInPresent, 0);
    EXPECT_FALSE(w.mnuAddInsDynamicMenusAction->isVisible());
    // The wait is shared by the whole process; the long one serves the second attempt below and
    // the tests after this one.
    VBregSvr::SetRegistrationWait(std::chrono::milliseconds(TestSupport::kWaitCeilingMs));
    // Given the time, the same component registers.
    EXPECT_TRUE(VBregSvr::RegisterComponent(Constants::ProgramFolder() + QLatin1String(AddIns::ServerSideMenusPath), true));
    // At least one, not exactly one: the registration given up on earlier keeps running and may
    // have ended by now too.
    EXPECT_GE(ended(), 1);
}

// Where the system starts no thread (a user at the process limit), the
// registration runs on the caller's thread and the add-in is there; it was
// counted as absent.  In a process of its own, as a death test runs.
TEST_F(StartupTest, RegistrationRunsOnTheCallersThreadWhereNoThreadStarts) {
    InstallAddIn(QStringLiteral("ss_123"), AddIns::ServerSideMenusPath);
    const QString component = Constants::ProgramFolder() + QLatin1String(AddIns::ServerSideMenusPath);
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child starts the test program afresh and runs this test again up to
    // EXPECT_EXIT. It therefore has a program folder of its own and none of the threads the parent
    // has started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [&] {
        // The refusal holds for the process, which is why it is made only in the child. If it
        // cannot be made, exit code 3 fails the test and the reason goes to the error output,
        // instead of the test passing with threads available.
        if (const QString why = TestSupport::RefuseNewThreads(); !why.isEmpty()) {
            std::fprintf(stderr, "threads not refused (%s)\n", qPrintable(why));
            std::_Exit(3);
        }
        const bool registered = VBregSvr::RegisterComponent(component, true);
        QLibrary library(component);
        // A library that does not load, or lacks the function, prints -1, which cannot match the
        // expected text.
        const auto ended = library.load() ? reinterpret_cast<int (*)()>(library.resolve("FakeRegistrationsEnded")) : nullptr;
        std::fprintf(stderr, "registered %d, ended %d\n", int(registered), ended ? ended() : -1);
        // The child has to end here, since a death test fails when its statement returns. _Exit
        // also skips the destructors and exit handlers.
        std::_Exit(0);
    };
    // The pattern is matched against the child's error output. "ended 1" shows that the
    // registration was complete when RegisterComponent returned.
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "registered 1, ended 1");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(StartupTest, RegistrationOfWhatIsNoComponentFails) {
    // Two ways to fail: a file that exists but is no library, and a path with nothing there.
    EXPECT_FALSE(VBregSvr::RegisterComponent(program.filePath(QStringLiteral("orvlib.dat")), true));
    EXPECT_FALSE(VBregSvr::RegisterComponent(program.filePath(QStringLiteral("none.so")), true));
}

TEST_F(StartupTest, OldServerSideAddInNoticeAfterTheWindowShows) {
    InstallAddIn(QStringLiteral("ss_105"), AddIns::ServerSideMenusPath);
    // Turns the start-up tips off, so that the list of modal forms below can be compared as a
    // whole.
    Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    ASSERT_TRUE(Module1::Main());
    ASSERT_NE(MainForm, nullptr);
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmDynamicMsg")});
    EXPECT_EQ(mainShownAtModal, QList<bool>{true});
    EXPECT_FALSE(MainForm->FirstActivation);
    EXPECT_TRUE(Registry().KeyExists(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv")));
}

namespace {
// Notes, at the first paint of a widget of the main window, which pages its
// two preview panes had been asked to load.
class PanesAtFirstPaint : public QObject {
public:
    // A filter on the application sees the events of all widgets in this thread, including a
    // window that does not exist yet. Qt drops the filter when this object is destroyed.
    PanesAtFirstPaint() { qApp->installEventFilter(this); }
    // Empty until the first paint, so that "not painted" differs from "painted with no page
    // loaded".
    std::optional<QStringList> Pages;

    static QStringList PanePages() { return {MainForm->orvBrowser1->LoadedPage(), MainForm->StyleBroswer1->LoadedPage()}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter runs before the widget handles its paint. Later paints are ignored, or they
        // would replace the first record with pages loaded since.
        if (event->type() == QEvent::Paint && !Pages && MainForm && widget && widget->window() == MainForm)
            Pages = PanePages();
        return false;
    }
};
} // namespace

// The main window paints before its preview panes start loading their pages
// (which come up after the window in any case); the pages are written at
// once and loaded right after the paint.
TEST_F(StartupTest, TheWindowPaintsBeforeItsPreviewPanesLoad) {
    Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    // Has to exist before Main, which may already paint the window.
    PanesAtFirstPaint probe;
    ASSERT_TRUE(Module1::Main());
    const QString folder = Constants::UserDataFolder();
    // Checked before the event loop is run here, so the pages must have been written within Main.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/preview/preview.js")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Theme Gallery/stylepreview.js")));
    QElapsedTimer clock;
    clock.start();
    while (!probe.Pages && clock.elapsed() < TestSupport::kWaitCeilingMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(probe.Pages.has_value()) << "the main window did not paint";
    EXPECT_EQ(*probe.Pages, (QStringList{QString(), QString()}));
    const auto loaded = [] {
        const QStringList pages = PanesAtFirstPaint::PanePages();
        return pages[0].endsWith(QStringLiteral("/preview/main.html")) &&
               pages[1].endsWith(QStringLiteral("/Theme Gallery/stylepreview.html"));
    };
    // The second wait gets the full ceiling, whatever the first one used up.
    clock.restart();
    while (!loaded() && clock.elapsed() < TestSupport::kWaitCeilingMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(loaded()) << PanesAtFirstPaint::PanePages().join(QLatin1Char(' ')).toStdString();
}

namespace {
// Stand-ins for the desktop's tools, first on PATH: each notes its start and
// its end in a log and waits, between them, until the test lets it go (at
// most the wait ceiling).  The data and configuration folders are fresh, as on a
// first start.
class BlockingDesktopTools {
public:
    BlockingDesktopTools() {
        const QString bin = dir_.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        for (const char* tool : {"update-mime-database", "update-desktop-database", "xdg-mime"}) {
            QFile script(bin + u'/' + QLatin1String(tool));
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            // The three texts fill %1 to %3 in one call and the number then fills %4. A round
            // sleeps 50 ms, so a ceiling of 10000 ms would give 200 rounds. Both log lines are
            // appended, which keeps the order of the runs.
            script.write(QStringLiteral("#!/bin/sh\necho \"start %1 $*\" >> '%2'\ni=0\n"
                                        "while [ ! -e '%3' ] && [ $i -lt %4 ]; do sleep 0.05; i=$((i+1)); done\n"
                                        "echo \"end %1\" >> '%2'\n")
                             .arg(QLatin1String(tool), Log(), release())
                             .arg(TestSupport::kWaitCeilingMs / 50)
                             .toUtf8());
            // Closed before it can be run: the text must be on disk, and the system may refuse to
            // execute a file still open for writing.
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        for (const char* name : {"PATH", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) saved_.append({name, qgetenv(name)});
        qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(Data()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
    }
    ~BlockingDesktopTools() {
        Release();
        for (const auto& [name, value] : saved_) qputenv(name, value);
    }
    QString Data() const { return dir_.filePath(QStringLiteral("data")); }
    QString Log() const { return dir_.filePath(QStringLiteral("log")); }
    // No log yet means that no tool has started, and gives an empty list.
    QStringList Lines() const {
        QFile f(Log());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }
    // The scripts test only that the file exists, so it stays empty, and a second call from the
    // destructor changes nothing.
    void Release() { QFile(release()).open(QIODevice::WriteOnly); }

private:
    QString release() const { return dir_.filePath(QStringLiteral("release")); }
    QTemporaryDir dir_;
    QList<std::pair<const char*, QByteArray>> saved_;
};

// Runs the event loop while it waits, in slices of up to 20 ms, because the work waited for is
// driven by that loop. The condition is asked once more at the end, so one met at the deadline
// still counts.
bool WaitFor(const std::function<bool()>& done, int ms = TestSupport::kWaitCeilingMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
} // namespace

// On a first start the desktop's tools learn of the program's file types;
// the window neither waits for them nor stops taking keys while they run,
// and they still run, in turn, as they did.
TEST_F(StartupTest, FirstStartWindowTakesKeysWhileTheDesktopToolsRun) {
    Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    BlockingDesktopTools tools;
    ASSERT_TRUE(Module1::Main());
    ASSERT_TRUE(TestSupport::WaitExposed(MainForm));
    // Only an end line would be wrong here; the first tool may already have started.
    EXPECT_FALSE(tools.Lines().join(u'\n').contains(QLatin1String("end "))) << "the window waited for a desktop tool";
    // The first tool runs while the event loop does, and waits.
    ASSERT_TRUE(WaitFor([&] { return !tools.Lines().isEmpty(); })) << "no desktop tool ran";

    auto* tree = MainForm->tvTreeView;
    tree->setFocus();
    QTreeWidgetItem* before = tree->currentItem();
    ASSERT_NE(before, nullptr);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_NE(tree->currentItem(), before) << "the key was not taken";
    // One start line and nothing else: the first tool was still held while the key was taken, and
    // the second had not been started beside it.
    EXPECT_EQ(tools.Lines().join(u'\n').toStdString(),
              (QStringLiteral("start update-mime-database ") + tools.Data() + QStringLiteral("/mime")).toStdString());

    // Let go, the tools run to their end in the same order with the same arguments.
    tools.Release();
    const QString applications = tools.Data() + QStringLiteral("/applications");
    const QStringList expected{
        QStringLiteral("start update-mime-database ") + tools.Data() + QStringLiteral("/mime"),
        QStringLiteral("end update-mime-database"),
        QStringLiteral("start update-desktop-database ") + applications,
        QStringLiteral("end update-desktop-database"),
        QStringLiteral("start xdg-mime default orvanta.desktop application/x-orvanta-menu"),
        QStringLiteral("end xdg-mime"),
        QStringLiteral("start xdg-mime default orvanta-style.desktop application/x-orvanta-style"),
        QStringLiteral("end xdg-mime")};
    // Waits for the number of lines only, so that a wrong order or argument shows up as a readable
    // difference in the next check. Eight lines are four runs, xdg-mime being called once for each
    // file type.
    EXPECT_TRUE(WaitFor([&] { return tools.Lines().size() == expected.size(); }));
    EXPECT_EQ(tools.Lines().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_TRUE(QFile::exists(applications + QStringLiteral("/orvanta.desktop")));
}

TEST_F(StartupTest, PluginModeGivesNoAddInNoticeNorMenu) {
    // Outside plug-in mode this build gives both a notice and a menu entry, as the table of
    // versions above shows, so their absence here comes from the mode alone.
    InstallAddIn(QStringLiteral("ss_m120"), AddIns::ServerSideMenusPath);
    Module1::SetCommandArguments({QStringLiteral("App=FP")});
    ASSERT_TRUE(Module1::Main());
    // Asks only about this form, as the tips are not turned off here and other modal forms may be
    // in the list.
    EXPECT_FALSE(modalForms.contains(QStringLiteral("frmDynamicMsg")));
    EXPECT_NE(Constants::ServerSideAddInPresent, 0);  // registered and tested all the same
    EXPECT_FALSE(MainForm->mnuAddInsDynamicMenusAction->isVisible());
    EXPECT_FALSE(MainForm->mnuAddIns1->isVisible());
}
