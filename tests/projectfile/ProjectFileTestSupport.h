#pragma once
// The project file tests' fixture: the tree editor's fixture (grids,
// commands, permanent styles) with style-editor grids, a host that records
// the notices shown instead of running them, a scratch folder, and clean
// project settings around each test.
#include "../core/ProjectStateTestSupport.h"
#include "../editor/EditorTestSupport.h"

#include "base/Constants.h"
#include "colour/ColorModule.h"
#include "dialogs/frmMissingImages.h"
#include "dialogs/frmWrongPAF.h"
#include "editor/UndoFeature.h"
#include "model/ImagesObj.h"
#include "app/ProjectOpening.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectSettings.h"
#include "styles/IStyleEditor.h"
#include "styles/StyleList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <pugixml.hpp>

// The style editor's grids: they edit styles.
class StyleGroupGrid : public FakeGroupGrid<ISubmenuGridControl> {
public:
    StyleGroupGrid() : FakeGroupGrid("prctlGroupStyle") {}
    bool isStyleEditor() const override { return true; }
};
class StyleItemGrid : public FakeItemGrid {
public:
    QString Name() const override { return QStringLiteral("prctlItemStyle"); }
    bool isStyleEditor() const override { return true; }
};

// Records the notices instead of showing them.
class RecordingHost : public ProjectFileHost {
public:
    QStringList Shown;          // window titles, in order
    QStringList MissingListed;  // the lines of the last missing-images notice
    QString OldFolder, NewFolder;
    int ShowModal(QDialog& form) override {
        Shown << form.windowTitle();
        if (auto* m = dynamic_cast<frmMissingImages*>(&form)) {
            MissingListed.clear();
            for (int i = 0; i < m->List1->count(); ++i) MissingListed << m->List1->item(i)->text();
        }
        if (auto* w = dynamic_cast<frmWrongPAF*>(&form)) {
            OldFolder = w->Folder1;
            NewFolder = w->Folder2;
        }
        return QDialog::Accepted;
    }
};

class ProjectFileTest : public EditorTest {
protected:
    StyleGroupGrid groupStyles;
    StyleItemGrid itemStyles;
    RecordingHost host;
    QTemporaryDir dir;

    void SetUp() override {
        EditorTest::SetUp();
        resetProject();
        StyleEditorFrame::GroupRefObj = &groupStyles;
        StyleEditorFrame::ItemRefObj = &itemStyles;
        StyleEditorFrame::AddPermanentStyles();
        ProjectFile::SetHost(&host);
    }
    void TearDown() override {
        ProjectFile::SetHost(nullptr);
        resetProject();
        EditorTest::TearDown();
    }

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

    // Opens a file the way the File Open command does.
    bool Open(const QString& path) {
        const QFileInfo fi(path);
        Constants::ProjectFolder = fi.path();
        Constants::ProjectFileName = fi.fileName();
        return ProjectFile::OpenFile(fi.path(), fi.fileName());
    }
    // Saves the way the File Save command does: the grids' edits first.
    bool Save(const QString& path) {
        SkipOnError([] { TreeEditor::CommitPropertyEdits(); });
        return ProjectFile::SaveFile(path);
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

private:
    static void resetProject() {
        ResetProjectSettings();
        Constants::ServerSideAddInPresent = 0;
        StyleEditorFrame::RefreshFlag = true;
        UndoFeature::ResetUndoRedo();
    }
};
