#pragma once
// The main window's three property grids as the window drives them: each is
// the grid of its kind of record (RecordGrid::Menu, Submenu, Item; see
// editor/RecordGridBinding.h) and a control that is shown or
// hidden with the kind of the current node and that can be told to end the
// edit of its current cell, so that a value still being typed reaches the
// record before anything else reads it.
#include "grids/group/IGroupGrid.h"
#include "grids/item/IItemGrid.h"

class IGridControl {
public:
    virtual ~IGridControl() = default;
    // Ends the edit of the current cell, storing the edited value (the grid
    // raises its change event when the value changed).  Does nothing when no
    // cell is being edited.
    virtual void LeaveCell() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
};

// "prctlItem": the grid of the current item.
class IItemGridControl : public IItemGrid, public IGridControl {};
// "prctlSubmenu": the grid of the current submenu group.
class ISubmenuGridControl : public IGroupGrid, public IGridControl {};
// "prctlMenu": the grid of the main menu.
class IMenuGridControl : public IMenuGrid, public IGridControl {
public:
    // One member for both bases.
    void LeaveCell() override = 0;
};
