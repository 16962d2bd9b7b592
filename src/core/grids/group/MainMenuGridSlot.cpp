/*
 * Keeps one unowned grid pointer, null at start; a later registration replaces it.
 */
#include "grids/group/MainMenuGridSlot.h"

namespace GroupGrids {
namespace {
IMenuGrid* g_prctlMenu = nullptr;
} // namespace

IMenuGrid* prctlMenu() { return g_prctlMenu; }
void SetPrctlMenu(IMenuGrid* grid) { g_prctlMenu = grid; }
} // namespace GroupGrids
