/*
 * Hands the grid contract's name, edit-ending, visibility and customise-view calls to the pane,
 * and instantiates them for the submenu grid, as these bodies are not in the header.
 */
#include "grids/PaneGrids.h"

#include "grids/PropertyGridPane.h"

namespace PaneGrids {

template <class Base>
QString PaneGrid<Base>::Name() const {
    return pane_->objectName();
}

template <class Base>
void PaneGrid<Base>::LeaveCell() {
    pane_->LeaveCell();
}

template <class Base>
void PaneGrid<Base>::SetVisible(bool visible) {
    pane_->setVisible(visible);
}

template <class Base>
bool PaneGrid<Base>::Visible() const {
    // The pane's own flag counts: a parent window that is not on screen does not make this false.
    return !pane_->isHidden();
}

template <class Base>
void PaneGrid<Base>::OpenCustomizeView() {
    pane_->OpenCustomizeView();
}

template class PaneGrid<ISubmenuGridControl>;

} // namespace PaneGrids
