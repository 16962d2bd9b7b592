// Test program entry: a QApplication (offscreen unless the folder's tests need
// a display), the program folder set to the build folder, and a settings
// store and user folder that never touch the real user's.
#include "TestSupport.h"
#ifdef ORV_TEST_NEEDS_DESKTOP
#include "PrivateDesktop.h"
#endif

#include "app/OrvApplication.h"
#include "base/LeakCheck.h"
#include "publish/preview/BrowserView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>


#ifdef ORV_TEST_NEEDS_DISPLAY
// Under the address sanitizer, the programs that load pages in the browser
// engine (the browser tests; the others carry a view without an engine) take
// the engine's allowance (ORV_BROWSER_ENGINE_ALLOWANCE); every other program
// keeps the full checks.  And each allocation keeps only the frame that made
// it, so that the engine's leak suppression (by library,
// sanitize/lsan-qtwebengine.supp) matches the engine's own allocations alone:
// a leak in our code run from the engine is reported, at the function that
// allocated it.  Options given in ASAN_OPTIONS still come first.
extern "C" const char* __asan_default_options() {
    return ORV_BROWSER_ENGINE_ALLOWANCE ":malloc_context_size=2";
}
#endif

namespace {
// A command's error must stop at the command's own boundary: one that reached
// the event loop (OrvApplication::notify) crossed Qt's frames, which do not
// allow it.  The test during which it did is named, and the program fails.
class StrayErrorCheck : public ::testing::EmptyTestEventListener {
public:
    bool Found() const { return found_; }

private:
    void OnTestEnd(const ::testing::TestInfo& test) override {
        const QStringList& errors = OrvApplication::StrayErrors();
        for (; seen_ < errors.size(); ++seen_) {
            fprintf(stderr, "%s.%s: an error passed its command's boundary into the event loop: %s\n",
                    test.test_suite_name(), test.name(), qPrintable(errors[seen_]));
            found_ = true;
        }
    }
    qsizetype seen_ = 0;
    bool found_ = false;
};
} // namespace

int main(int argc, char** argv) {
#ifndef ORV_TEST_NEEDS_DISPLAY
    // Offscreen, on one screen of an ordinary desktop's size (the virtual
    // display of the browser tests has the same): windows are placed and
    // sized on the screen they would have.
    QTemporaryDir screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile config(screens.filePath(QStringLiteral("offscreen.json")));
        if (config.open(QIODevice::WriteOnly) &&
            config.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0) {
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
#endif
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest does it once, at build time) needs no
    // application, and no display for the browser tests.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
#ifdef ORV_TEST_NEEDS_DESKTOP
    // A desktop without a GPU, as the user of a virtual machine has: its
    // own X server with a window manager, and OpenGL done in software.
    PrivateDesktop desktop;
    QString why;
    if (!desktop.Start(&why)) {
        fprintf(stderr, "No desktop for the tests: %s\n", qPrintable(why));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
#endif
#ifdef ORV_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", ORV_TEST_SCALE_FACTOR);
#endif
    OrvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvantaTests"));
    QTemporaryDir scratch;
    TestSupport::UseTestProgramState(scratch.path());
    // The start-up's file-type registration writes into the user's data and
    // configuration folders: these scratch ones.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path() + QStringLiteral("/config")));
#ifndef ORV_TEST_NEEDS_DISPLAY
    // Without a display the preview panes carry a view without a browser engine.
    BrowserViews::SetFactory([](QWidget* parent) { return BrowserViews::CreateRecording(parent); });
#endif
    auto* strayErrors = new StrayErrorCheck;  // the listener list owns it
    ::testing::UnitTest::GetInstance()->listeners().Append(strayErrors);
    int result = RUN_ALL_TESTS();
    if (strayErrors->Found()) result = 1;
    CheckLeaksBeforeExit();
    return result;
}
