#pragma once
// The main window's main menu grid, reachable without the main window's
// class: the main window registers its grid here when it builds it, and the
// main menu record sends its image rows to it whatever grid it is bound to.
class IMenuGrid;

namespace GroupGrids {
// The registered main menu grid, or nullptr before the main window built it.
IMenuGrid* prctlMenu();
// Registers (or, with nullptr, forgets) the main window's main menu grid.
void SetPrctlMenu(IMenuGrid* grid);
} // namespace GroupGrids
