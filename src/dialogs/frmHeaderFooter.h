#pragma once
// The header-and-footer window, as far as the group records need it: its
// embedded item grid, the grid of every group's header and footer item.
// Reaching the grid creates the window, not shown, when it does not exist
// yet; every caller gets the same grid object until the window is unloaded.
// The window's own rows, dialogs and events build on this; its grid answers
// the clipboard commands of its in-place editor (IGridTextCommands).
class IItemGrid;

class frmHeaderFooter {
public:
    // The window's item grid; creates the window, hidden, on first use.
    static IItemGrid* prctlItem();
    // True while the window exists.
    static bool IsLoaded();
    // The window on screen: Show loads it when needed; the text commands of
    // the main window go to its grid while it is visible.
    static void Show();
    static void Hide();
    static bool Visible();
    // Unloads the window and releases its grid (at exit).  Records still
    // bound to the old grid must be given the new one by their owners.
    static void Unload();
};
