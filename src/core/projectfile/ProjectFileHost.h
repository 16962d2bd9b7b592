#pragma once
// What opening and saving a project need of the main window besides its
// tree editor: the displays that follow the project settings, the state of
// other windows that a new project resets, and showing a notice modally over
// the window.  (The per-browser menu offsets are the project's: the windows
// read them from it after an open.)  The main window installs its own host;
// the windows put in their stand-in when they load (it shows notices with
// their own modal loop and reaches the main window when there is one); the
// document core's own shows nothing.
#include <QtGlobal>

class QDialog;

class ProjectFileHost {
public:
    virtual ~ProjectFileHost() = default;

    // The browser-options dialog shows ProjectCharset's description and
    // takes AutoRefresh into its automatic-refresh check box.
    virtual void ShowCurrentEncoding() {}
    virtual void SetRefreshAuto(bool on) { Q_UNUSED(on); }
    // The tree's own scroll bars follow the tree.
    virtual void SizeScrollBars() {}
    // The four Add-ins commands get their captions again.
    virtual void ResetAddInCaptions() {}
    // A new project's images: the image manager fills its project list
    // again when next shown (frmImageManager.MainPicturesLoaded = False).
    virtual void ClearMainPicturesLoaded() {}
    // The apply-to-many dialog forgets its last selection.
    virtual void ResetApplySpecialSelection() {}
    // The hourglass while a project is read.
    virtual void SetBusyPointer(bool busy) { Q_UNUSED(busy); }
    // Shows a notice modally over the main window; returns its result.
    virtual int ShowModal(QDialog& form) { Q_UNUSED(form); return 0; }

    // The main window's parts that the import and the conversion use; the
    // stand-in reaches them through MainForm when there is one.
    // Rebuild the menu preview / the style preview.
    virtual void CreatePreviewFile() {}
    virtual void CreateStylePreviewFile() {}
    // Brings the menu tree's tab to the front.
    virtual void SelectMenuTreeTab() {}
    // The style editor's grids end their edits.
    virtual void LeaveStyleCells() {}
    // The menu tree takes the keyboard focus.
    virtual void FocusMenuTree() {}

};

namespace ProjectFile {
// The host in use (the stand-in until one is installed).
ProjectFileHost& Host();
// Installs a host (not owned); nullptr puts the stand-in back.
void SetHost(ProjectFileHost* host);
// Replaces the stand-in (not owned; the windows' one, set when they load).
void SetStandInHost(ProjectFileHost* host);
} // namespace ProjectFile
