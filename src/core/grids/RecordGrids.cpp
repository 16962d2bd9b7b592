/*
 * Holds three file-wide grid pointers without owning them: Set replaces all of them together, and
 * the getters return null until then.
 */
#include "grids/RecordGrids.h"

namespace RecordGrids {
namespace {
IMenuGrid* g_menu = nullptr;
IGroupGrid* g_submenu = nullptr;
IItemGrid* g_item = nullptr;
} // namespace

IMenuGrid* Menu() { return g_menu; }
IGroupGrid* Submenu() { return g_submenu; }
IItemGrid* Item() { return g_item; }

void Set(IMenuGrid* menu, IGroupGrid* submenu, IItemGrid* item) {
    g_menu = menu;
    g_submenu = submenu;
    g_item = item;
}
} // namespace RecordGrids
