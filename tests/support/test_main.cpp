// Test program entry: a QApplication (offscreen unless the folder's tests need
// a display), the program folder set to the build folder, and a settings
// store and user folder that never touch the real user's.
#include "TestSupport.h"
#ifdef ORV_TEST_NEEDS_DESKTOP
#include "PrivateDesktop.h"
#include <cstdio>
#endif

#include "app/OrvApplication.h"
#include "base/Constants.h"
#include "base/Settings.h"
#include "publish/preview/BrowserView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    OrvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvantaTests"));
    Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
    QTemporaryDir scratch;
    Settings::SetSettingsFile(scratch.path() + QStringLiteral("/settings.ini"));
    APIsConstants::SetAppDataFolderOverride(scratch.path() + QStringLiteral("/appdata"));
    Constants::AppDataFolder = APIsConstants::GetAppDataFolder();
    // The start-up's file-type registration writes into the user's data and
    // configuration folders: these scratch ones.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path() + QStringLiteral("/config")));
#ifndef ORV_TEST_NEEDS_DISPLAY
    // Without a display the preview panes carry a view without a browser engine.
    BrowserViews::SetFactory([](QWidget* parent) { return BrowserViews::CreateRecording(parent); });
#endif
    // No test may block on a real message box.
    APIsConstants::SetMessageBoxHandler(TestSupport::DefaultTestAnswerer());
    return RUN_ALL_TESTS();
}
