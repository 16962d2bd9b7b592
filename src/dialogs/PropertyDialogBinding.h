#pragma once
// Which grid a property dialog writes its value to.  Three ways of binding:
// by the window that was active when the "..." button was pressed (the item
// dialogs, which serve the menu view, the style editor and the header and
// footer editor alike), to one fixed grid, or by the calling grid itself,
// compared with a list of candidates.  The rules are plain functions over
// names and numbers; the Bind functions apply them to the running program.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>

class IPropertyDialogTarget;

namespace PropertyDialogBinding {

// The grids a property dialog can write to.
enum class Grid {
    None,
    MainItem,          // the main window's item grid
    MainMenu,          // its menu grid
    MainSubmenu,       // its submenu grid
    HeaderFooterItem,  // frmHeaderFooter::prctlItem()
    StyleGroup,        // the style editor's group grid
    StyleItem,         // the style editor's item grid
};

// By the active window: any window but the main one is the header and footer
// editor; in the main window the menu view (tab 1) has the item grid, the
// style view the style editor's item grid.
Grid ByActiveWindow(const QString& activeWindowName, int selectedTab);

// The grid object behind a name, as a write-back target; nullptr when the grid
// does not exist yet or takes no dialog values.
IPropertyDialogTarget* TargetOf(Grid grid);

// The three kinds on the running program.  A dialog keeps what they return as
// its TargetGrid; nullptr means the dialog writes nothing back.
IPropertyDialogTarget* BindByActiveWindow();
IPropertyDialogTarget* BindFixed(Grid grid);
// The first candidate that is the calling grid itself.
IPropertyDialogTarget* BindByCaller(const IPropertyDialogTarget* caller, std::initializer_list<Grid> candidates);
// The window handle of a grid, as the grid itself gives it (its hwnd): the
// address of the whole grid object; 0 for none.
quintptr HandleOf(const IPropertyDialogTarget* grid);
// The first candidate whose handle is the calling grid's handle.
IPropertyDialogTarget* BindByHandle(quintptr callerHwnd, std::initializer_list<Grid> candidates);

// The name of the application's active window ("frmMain" for the main
// window, empty when none is active).  Tests put their own answer here; an
// empty source restores the application's.
using ActiveWindowNameSource = std::function<QString()>;
void SetActiveWindowNameSource(ActiveWindowNameSource source);
// Puts another target in the place of a grid (tests record what a dialog
// writes back); an empty override restores the grids.
using TargetOverride = std::function<IPropertyDialogTarget*(Grid grid)>;
void SetTargetOverride(TargetOverride override);
QString ActiveWindowName();

} // namespace PropertyDialogBinding
