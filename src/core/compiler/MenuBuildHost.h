#pragma once
// What the text builder needs of the main window: ending the grids' cell
// edits and the missing-images check (the per-browser offsets are the built
// project's).  The main window installs its own host; the stand-in has no
// grids and checks nothing.
#include <QString>
#include <QtGlobal>

class MenuBuildHost {
public:
    virtual ~MenuBuildHost() = default;
    // LeaveCell of prctlMenu, prctlSubmenu and prctlItem, in that order.
    virtual void LeaveCells() {}
    // Lists the project's missing image files (the builder passes "").
    virtual void CheckIfImagesExistsV4(QString& projectPath) { Q_UNUSED(projectPath); }
    // The fixed script name of an offset row ("orvIEOffset" ... "orvKonOffset").
    virtual QString GetOffsetString(quint8& index);
};

namespace CreateMenuRoutines {
// The host in use (the stand-in until one is installed).
MenuBuildHost& BuildHost();
// Installs a host (not owned); nullptr puts the stand-in back.
void SetBuildHost(MenuBuildHost* host);
} // namespace CreateMenuRoutines
