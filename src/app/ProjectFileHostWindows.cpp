// The project file code's default host reaches the main window: its modal
// road, its previews, its tab strip, style grids and menu tree.
#include "toolkit/ProjectFileHost.h"

#include "app/frmMain.h"
#include "base/Constants.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/ModalForms.h"
#include "toolkit/orvTabStrip.h"

#include <QDialog>
#include <QTreeWidget>

namespace {

// Until the main window installs its own host, the project file code reaches
// the main window (when there is one) through this stand-in.
class WindowStandIn : public ProjectFileHost {
public:
    // Through the program's one road for modal windows, so that whoever drives
    // them (a test, the host application) sees these too.
    int ShowModal(QDialog& form) override { return ModalForms::ShowModal(form); }

    void CreatePreviewFile() override {
        if (MainForm) MainForm->CreatePreviewFile();
    }

    void CreateStylePreviewFile() override {
        if (MainForm) MainForm->CreateStylePreviewFile();
    }

    void SelectMenuTreeTab() override {
        if (MainForm && MainForm->TabStrip1) MainForm->TabStrip1->setSelectedTab(1);
    }

    void LeaveStyleCells() override {
        if (MainForm && MainForm->StyleEditorFrame) MainForm->StyleEditorFrame->LeaveCells();
    }

    void FocusMenuTree() override {
        if (MainForm && MainForm->tvTreeView) MainForm->tvTreeView->setFocus();
    }
};

WindowStandIn& standIn() {
    static WindowStandIn host;
    return host;
}

[[maybe_unused]] const bool standInInstalled = (ProjectFile::SetStandInHost(&standIn()), true);

} // namespace
