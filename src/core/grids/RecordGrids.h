#pragma once
// The grids the open project's records are bound to when they are made (a
// record's RefObj): the readers, the theme writer and the editor bind new
// records to them, and a record shows its values in its grid.  The windows
// register the main window's three property grids here; without windows
// there are none and records are bound to nothing.
class IGroupGrid;
class IItemGrid;
class IMenuGrid;

namespace RecordGrids {
IMenuGrid* Menu();
IGroupGrid* Submenu();
IItemGrid* Item();
// Registers (or, with nullptr, forgets) the grids.
void Set(IMenuGrid* menu, IGroupGrid* submenu, IItemGrid* item);
} // namespace RecordGrids
