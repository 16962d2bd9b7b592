#pragma once
// Shared set-up of the compiler tests: the compile settings and the project's
// image list at their new-project values.
#include "app/Constants.h"
#include "model/ImagesObj.h"
#include "model/RecordColl.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class CompilerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCompileSettings(); }
    void TearDown() override { ResetCompileSettings(); }

    static void ResetCompileSettings() {
        using namespace Constants;
        ProjectFolder.clear();
        ProjectFileName.clear();
        CompiledMenuName = QStringLiteral("menu");
        CompiledMenuFolder.clear();
        CompiledMenuFile.clear();
        SubmenusFrameName.clear();
        SubmenusFrameOffset = 0;
        IgnoreThirdState = 0;
        ComboFix = 0;
        FrontPageSupport = 0;
        AdvancedScript.clear();
        ProjectRTL = 0;
        IsCompiling = false;
        ManualPreviewRefresh = false;
        ProjectImages = ImagesObj();
        ElementColl.Clear();
    }
};
