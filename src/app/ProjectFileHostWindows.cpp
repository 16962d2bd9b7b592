// The project file code's default host reaches the main window: its modal
// road, its previews, its tab strip, style grids and menu tree.
#include "projectfile/ProjectFileHost.h"

#include "app/frmMain.h"
#include "base/Constants.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/ModalForms.h"
#include "toolkit/orvTabStrip.h"

#include <QDialog>
#include <QTreeWidget>

// Through the program's one road for modal windows, so that whoever drives
// them (a test, the host application) sees these too.
int ProjectFileHost::ShowModal(QDialog& form) { return ModalForms::ShowModal(form); }

void ProjectFileHost::CreatePreviewFile() {
    if (MainForm) MainForm->CreatePreviewFile();
}

void ProjectFileHost::CreateStylePreviewFile() {
    if (MainForm) MainForm->CreateStylePreviewFile();
}

void ProjectFileHost::SelectMenuTreeTab() {
    if (MainForm && MainForm->TabStrip1) MainForm->TabStrip1->setSelectedTab(1);
}

void ProjectFileHost::LeaveStyleCells() {
    if (MainForm && MainForm->StyleEditorFrame) MainForm->StyleEditorFrame->LeaveCells();
}

void ProjectFileHost::FocusMenuTree() {
    if (MainForm && MainForm->tvTreeView) MainForm->tvTreeView->setFocus();
}
