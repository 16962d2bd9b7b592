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
#include "editor/IStyleEditor.h"
#include "editor/StyleEditorState.h"
#include "styles/StyleList.h"
#include "toolkit/ProjectFileHost.h"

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

class ProjectFileTest : public EditorTest, protected ProjectScratch {
protected:
    StyleGroupGrid groupStyles;
    StyleItemGrid itemStyles;
    RecordingHost host;

    void SetUp() override {
        EditorTest::SetUp();
        resetProject();
        RecordGridBinding::SetStyleGrids(&groupStyles, &itemStyles);
        StyleEditorFrame::AddPermanentStyles();
        ProjectFile::SetHost(&host);
    }
    void TearDown() override {
        ProjectFile::SetHost(nullptr);
        resetProject();
        EditorTest::TearDown();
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

private:
    static void resetProject() {
        ResetProjectSettings();
        Constants::ServerSideAddInPresent = 0;
        StyleEditorFrame::RefreshFlag = true;
        UndoFeature::ResetUndoRedo();
    }
};
