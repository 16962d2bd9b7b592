// What the document core does when no window library is loaded: it writes a
// menu's library files and answers its questions without blocking.
#include "TestSupport.h"

#include "base/APIsConstants.h"
#include "compiler/LibraryExport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CoreAloneTest, TheLibraryFilesAreWrittenFromTheProgramsDataFile) {
    QTemporaryDir site;
    ASSERT_TRUE(QDir().mkpath(site.path() + "/orvdata"));
    bool two = false;
    ASSERT_EQ(LibraryExport::ExportOrvlib(site.path(), "orvdata", two), LibraryExport::ExportResult::Written);
    EXPECT_EQ(QDir(site.path() + "/orvdata").entryList(QDir::Files),
              (QStringList{"orvlib0.js", "orvlib1.js", "orvlib2.js", "orvlib3.js", "orvlib4.js", "orvlib5.js",
                           "orvlib7.js"}));
}

TEST(CoreAloneTest, AQuestionWithNoOneToAskGetsItsDefaultAnswer) {
    using namespace APIsConstants;
    SetMessageBoxHandler({});
    const int second = ShowMessageBox("Save changes?", vbYesNoCancel | vbDefaultButton2, "Orvanta");
    const int first = ShowMessageBox("Done.", vbOKOnly, "Orvanta");
    SetMessageBoxHandler(TestSupport::DefaultTestAnswerer());
    EXPECT_EQ(second, vbNo);
    EXPECT_EQ(first, vbOK);
}
