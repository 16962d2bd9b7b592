/*
 * Keeps an X and a Y offset per browser and passes requests on to the main window, doing nothing
 * while that window, or the control a request needs, is absent. ProjectFile::Host hands out the
 * object installed through SetHost, or a built-in one when none is installed.
 */
#include "projectfile/ProjectFileHost.h"

#include "app/Constants.h"
#include "app/ModalForms.h"
#include "app/OrvError.h"
#include "app/frmMain.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvTabStrip.h"

#include <QDialog>
#include <QTreeWidget>

namespace {
// Getters and setters alike index through here, so -1 or 7 raises SubscriptOutOfRange before an
// array is touched.
std::size_t browserIndex(int browser) {
    if (browser < 0 || browser > 6) RaiseError(ErrNo::SubscriptOutOfRange);
    return static_cast<std::size_t>(browser);
}
} // namespace

qint16 ProjectFileHost::GetOffsetX(int browser) const { return offsetX_[browserIndex(browser)]; }
qint16 ProjectFileHost::GetOffsetY(int browser) const { return offsetY_[browserIndex(browser)]; }
void ProjectFileHost::SetOffsetX(int browser, qint16 value) { offsetX_[browserIndex(browser)] = value; }
void ProjectFileHost::SetOffsetY(int browser, qint16 value) { offsetY_[browserIndex(browser)] = value; }

void ProjectFileHost::InitBrowserOffsets() {
    // In FPMode the offsets and the three Constants values keep what they held.
    if (Constants::FPMode) return;
    for (int i = 0; i <= 6; ++i) {
        SetOffsetX(i, 0);
        SetOffsetY(i, 0);
    }
    Constants::RelativeCorner = 0;
    Constants::MainMenuX = 0;
    Constants::MainMenuY = 0;
}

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

namespace ProjectFile {

namespace {
ProjectFileHost*& installedHost() {
    static ProjectFileHost* host = nullptr;
    return host;
}
} // namespace

// The pointer is looked up on every call, so SetHost(nullptr) brings standIn back, while a
// reference taken earlier still names the previous host.
ProjectFileHost& Host() {
    static ProjectFileHost standIn;
    return installedHost() ? *installedHost() : standIn;
}

// Only the pointer is kept: the host must outlive its installation.
void SetHost(ProjectFileHost* host) { installedHost() = host; }

} // namespace ProjectFile
