#pragma once
// What the property grids ask of the window that holds them: its popup
// menus (the row menu, the text menu, the style menu), the commands those
// grids run directly, the preview and the switch to the style editor view.
// The main window answers by default; tests put their own host in its place.
#include <QString>
#include <QtGlobal>

class IPropertyDialogTarget;
class QWidget;

class IGridHost {
public:
    virtual ~IGridHost() = default;
    // The row menu (Pick, Apply Picked, Remove / Pass Customization).  Without
    // customisation entries, the separator and the two customisation commands
    // are hidden while it shows.
    virtual void ShowRowPopup(bool customisationEntries) = 0;
    // The text menu of a writable editor: Copy and Cut enabled as copyCut,
    // Paste as paste.
    virtual void ShowTextPopup(bool copyCut, bool paste) = 0;
    // The style menu: the caption of its change command and whether its
    // paste command is enabled.
    virtual void ShowStylePopup(const QString& changeCaption, bool pasteEnabled) = 0;
    // "Pass Customization to Assigned Style " on the current grid row.
    virtual void PassCustomisationToStyle() = 0;
    virtual void SetIsDirty() = 0;
    // Rebuilds the menu preview.
    virtual void CreatePreviewFile() = 0;
    // Switches to the style editor view.
    virtual void ShowStyleEditor() = 0;
    // The style assigned to the element being edited; empty when none.
    virtual QString CurrentElementStyle() = 0;
    // The owner of modal windows; may be nullptr.
    virtual QWidget* Owner() = 0;
};

namespace GridHost {
// The host in force: the one set, else the main window's.
IGridHost& Current();
// Puts a host in place (tests); nullptr restores the main window's.
void Set(IGridHost* host);
// The style editor view with the current element's style selected.
void EditAssignedStyle();
// The grids by the window handle they give the dialogs that serve several
// grids: each grid registers itself while it exists.
void RegisterGrid(quintptr hwnd, IPropertyDialogTarget* grid);
void ForgetGrid(quintptr hwnd);
// The grid with that handle, or nullptr.
IPropertyDialogTarget* GridOf(quintptr hwnd);
} // namespace GridHost
