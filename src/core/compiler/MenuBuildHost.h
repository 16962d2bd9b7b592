#pragma once
// What the text builder needs of the main window: ending the grids' cell
// edits, the missing-images check and the per-browser offsets.  The main
// window installs its own host; the stand-in has no grids, checks nothing and
// has no offsets.
#include <QString>
#include <QtGlobal>

class MenuBuildHost {
public:
    virtual ~MenuBuildHost() = default;
    // LeaveCell of prctlMenu, prctlSubmenu and prctlItem, in that order.
    virtual void LeaveCells() {}
    // Lists the project's missing image files (the builder passes "").
    virtual void CheckIfImagesExistsV4(QString& projectPath) { Q_UNUSED(projectPath); }
    // Offset row 0 to 6 of the per-browser offset table.
    virtual qint16 GetOffsetX(quint8& index) { Q_UNUSED(index); return 0; }
    virtual qint16 GetOffsetY(quint8& index) { Q_UNUSED(index); return 0; }
    // The fixed script name of an offset row ("orvIEOffset" ... "orvKonOffset").
    virtual QString GetOffsetString(quint8& index);
};

namespace CreateMenuRoutines {
// The host in use (the stand-in until one is installed).
MenuBuildHost& BuildHost();
// Installs a host (not owned); nullptr puts the stand-in back.
void SetBuildHost(MenuBuildHost* host);
} // namespace CreateMenuRoutines
