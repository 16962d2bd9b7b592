/*
 * Turns the kind of grid a dialog belongs to into the grid object it writes to. The four Bind
 * functions all resolve through TargetOf, which asks the override first and otherwise looks the
 * grid up anew at each call. The replaceable window-name source and target override live in
 * function-local statics, shared by the whole program.
 */
#include "dialogs/PropertyDialogBinding.h"

#include "base/Constants.h"
#include "editor/RecordGridBinding.h"
#include "dialogs/frmHeaderFooter.h"
#include "grids/GridCellCommands.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "grids/group/IGroupGrid.h"
#include "grids/item/IItemGrid.h"
#include "styles/StyleCollection.h"
#include "toolkit/MainWindowHost.h"

#include <QApplication>
#include <QWidget>

namespace PropertyDialogBinding {

namespace {
ActiveWindowNameSource& nameSource() {
    static ActiveWindowNameSource s;
    return s;
}
} // namespace

// "frmMain" with tab 1 gives MainItem, and with any other tab StyleItem. An empty name, when no
// window is active, gives HeaderFooterItem whatever the tab.
Grid ByActiveWindow(const QString& activeWindowName, int selectedTab) {
    if (activeWindowName != QLatin1String("frmMain")) return Grid::HeaderFooterItem;
    return selectedTab == 1 ? Grid::MainItem : Grid::StyleItem;
}

namespace {
TargetOverride& targetOverride() {
    static TargetOverride o;
    return o;
}
} // namespace

void SetTargetOverride(TargetOverride override) { targetOverride() = std::move(override); }

IPropertyDialogTarget* TargetOf(Grid grid) {
    // An override that answers nullptr for a grid falls through to the real one, so it may replace
    // just some grids.
    if (targetOverride())
        if (IPropertyDialogTarget* t = targetOverride()(grid)) return t;
    switch (grid) {
    case Grid::None:
        return nullptr;
    case Grid::MainItem:
        return MainHost() ? MainHost()->PropertyTarget(GridCommit::PropertyGrid::Item) : nullptr;
    case Grid::MainMenu:
        return MainHost() ? MainHost()->PropertyTarget(GridCommit::PropertyGrid::Menu) : nullptr;
    case Grid::MainSubmenu:
        return MainHost() ? MainHost()->PropertyTarget(GridCommit::PropertyGrid::Submenu) : nullptr;
    case Grid::HeaderFooterItem:
        return dynamic_cast<IPropertyDialogTarget*>(frmHeaderFooter::prctlItem());
    case Grid::StyleGroup:
        return dynamic_cast<IPropertyDialogTarget*>(RecordGridBinding::GroupGrid(RecordGrid::GroupStyle));
    case Grid::StyleItem:
        return dynamic_cast<IPropertyDialogTarget*>(RecordGridBinding::ItemGrid(RecordGrid::ItemStyle));
    }
    return nullptr;
}

IPropertyDialogTarget* BindByActiveWindow() {
    // Without a main window host the tab counts as 1, the menu view.
    const int tab = MainHost() ? MainHost()->SelectedTab() : 1;
    return TargetOf(ByActiveWindow(ActiveWindowName(), tab));
}

IPropertyDialogTarget* BindFixed(Grid grid) { return TargetOf(grid); }

IPropertyDialogTarget* BindByCaller(const IPropertyDialogTarget* caller, std::initializer_list<Grid> candidates) {
    if (!caller) return nullptr;
    // A candidate that resolves to nullptr cannot match, as caller is not null here.
    for (Grid g : candidates)
        if (IPropertyDialogTarget* t = TargetOf(g); t == caller) return t;
    return nullptr;
}

quintptr HandleOf(const IPropertyDialogTarget* grid) {
    // The cast to void* gives the start of the complete object, so the number is the same through
    // whichever base class the grid is reached.
    return grid ? reinterpret_cast<quintptr>(dynamic_cast<const void*>(grid)) : 0;
}

IPropertyDialogTarget* BindByHandle(quintptr callerHwnd, std::initializer_list<Grid> candidates) {
    if (!callerHwnd) return nullptr;
    // The number is compared with the candidates' handles and never turned back into a pointer.
    for (Grid g : candidates)
        if (IPropertyDialogTarget* t = TargetOf(g); t && HandleOf(t) == callerHwnd) return t;
    return nullptr;
}

void SetActiveWindowNameSource(ActiveWindowNameSource source) { nameSource() = std::move(source); }

QString ActiveWindowName() {
    if (nameSource()) return nameSource()();
    const QWidget* w = QApplication::activeWindow();
    return w ? w->objectName() : QString();
}

} // namespace PropertyDialogBinding
