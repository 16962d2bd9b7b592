// Entry of the test programs that link the document core alone: a GUI
// application without windows (offscreen), the program folder set to the
// build folder, and a settings store and user folder that never touch the
// real user's.
#include "TestSupport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("OrvantaTests"));
    QTemporaryDir scratch;
    TestSupport::UseTestProgramState(scratch.path());
    return RUN_ALL_TESTS();
}
