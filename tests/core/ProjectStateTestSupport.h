#pragma once
// The fixture of the project file tests that run on the document core: the
// open project's settings, image list, records and styles as a new project
// has them (the four permanent styles), no gallery theme, and a scratch
// folder, around each test.  The scratch folder's helpers serve the
// windows' project file tests too.
#include "TestSupport.h"

#include "base/Constants.h"
#include "model/ImagesObj.h"
#include "model/RecordColl.h"
#include "base/OrvError.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectSettings.h"
#include "model/GalleryState.h"
#include "styles/StyleCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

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
    Constants::ProjectFolder.clear();
    Constants::ProjectFileName.clear();
    Constants::RelativeCorner = Constants::MainMenuX = Constants::MainMenuY = 0;
}

// A scratch folder for project files, and what the tests read of them.
class ProjectScratch {
protected:
    QTemporaryDir dir;

    QString Path(const QString& name) const { return dir.path() + u'/' + name; }

    // Copies a fixture project (and its assets folder, if any) into the scratch folder.
    QString CopyFixture(const QString& name) const {
        const QString from = TestSupport::FixturePath(QStringLiteral("projects/") + name);
        QFile::copy(from, Path(name));
        const QString assets = QFileInfo(from).path() + u'/' + QFileInfo(name).completeBaseName() + "-assets";
        if (QFileInfo(assets).isDir()) {
            const QString to = Path(QFileInfo(name).completeBaseName() + "-assets");
            QDir().mkpath(to);
            for (const QString& f : QDir(assets).entryList(QDir::Files)) QFile::copy(assets + u'/' + f, to + u'/' + f);
        }
        return Path(name);
    }

    // Writes a project file: the declaration line, then the text.
    QString WriteProject(const QString& name, const QByteArray& body) const {
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly);
        f.write("<?xml version=\"1.0\"?>\r\n" + body);
        return Path(name);
    }

    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The saved document's root; the document lives in doc.
    static pugi::xml_node Root(pugi::xml_document& doc, const QString& path) {
        const QByteArray b = Bytes(path);
        doc.load_buffer(b.constData(), size_t(b.size()));
        return doc.document_element();
    }
    static int AttributeCount(pugi::xml_node el) {
        int n = 0;
        for (auto a = el.first_attribute(); a; a = a.next_attribute()) ++n;
        return n;
    }
    template <class T>
    static T& Rec(const QString& key) {
        return dynamic_cast<T&>(*Constants::ElementColl.Item(key));
    }
};

class ProjectStateTest : public ::testing::Test, protected ProjectScratch {
protected:
    void SetUp() override {
        reset();
        StyleEditorFrame::FillPermanentStyles(CurrentProject().Styles, CurrentProject().StyleLists);
    }
    void TearDown() override { reset(); }

    // Reads a file into the open project, as File > Open reads it before
    // the project is shown; false when it does not read.
    static bool Open(const QString& path) {
        try {
            const QFileInfo fi(path);
            Constants::ProjectFolder = fi.path();
            Constants::ProjectFileName = fi.fileName();
            ProjectFile::ReadProject(path, CurrentProject());
            return true;
        } catch (const OrvError&) {
            return false;
        }
    }

private:
    static void reset() {
        ResetProjectSettings();
        Constants::ElementColl.Clear();
        StyleEditorFrame::MyStylesColl().Clear();
        GalleryState::isGallery = false;
    }
};
