#pragma once
// The fixture of the project file tests that run on the document core: the
// open project's settings, image list, records and styles as a new project
// has them (the four permanent styles), no gallery theme, and a scratch
// folder, around each test.
#include "TestSupport.h"

#include "base/Constants.h"
#include "model/ImagesObj.h"
#include "model/RecordColl.h"
#include "projectfile/ProjectSettings.h"
#include "styles/GalleryState.h"
#include "styles/StyleCollection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The open project's settings, image list, flags and main menu position as a
// new project has them.
inline void ResetProjectSettings() {
    ProjectSettings::Reset();
    Constants::ProjectImages = ImagesObj();
    Constants::IsDirty = false;
    Constants::FPMode = false;
    Constants::ExampleOpening = false;
    Constants::IsExportCopy = false;
    Constants::FileRevision = 0;
    Constants::ShowOffsetsNote = false;
    Constants::MissingImages.clear();
    Constants::ProjectFolder.clear();
    Constants::ProjectFileName.clear();
    Constants::RelativeCorner = Constants::MainMenuX = Constants::MainMenuY = 0;
}

class ProjectStateTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override {
        reset();
        StyleEditorFrame::AddPermanentStyles();
    }
    void TearDown() override { reset(); }

    QString Path(const QString& name) const { return dir.path() + u'/' + name; }

    template <class T>
    static T& Rec(const QString& key) {
        return dynamic_cast<T&>(*Constants::ElementColl.Item(key));
    }

private:
    static void reset() {
        ResetProjectSettings();
        Constants::ElementColl.Clear();
        StyleEditorFrame::MyStylesColl().Clear();
        GalleryState::isGallery = false;
    }
};
