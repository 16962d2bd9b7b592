#pragma once
// The header-and-footer window, as far as the group records need it: its
// embedded item grid, the grid of every group's header and footer item.
// Reaching the grid creates the window, not shown, when it does not exist
// yet; every caller gets the same grid object until the window is unloaded.
// The window's own rows, dialogs and events build on this; its grid answers
// the clipboard commands of its in-place editor (IGridTextCommands).
class IItemGrid;
class IPropertyDialogTarget;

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

    // The page the editor shows (True the header, False the footer) and the
    // grid that opened it, which gets the editor's Yes/No text back through
    // its changeTxtEntry.
    static bool isHeader;
    static IPropertyDialogTarget* RefObj;
    // Sets the editor up for the header or the footer of the current element:
    // Yes when HeaderFooterValue is "Yes, Show Header" ("Yes, Show Footer").
    static void Initialize();
    // The Yes option as Initialize set it.
    static bool ShowsYes();
};
