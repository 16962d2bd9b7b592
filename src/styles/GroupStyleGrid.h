#pragma once
// The style editor's group-style grid "prctlGroupStyle": the submenu group
// grid in its style-editor form, made in one place so that the grid class
// can change without the editor noticing.  The widget raises Change(qint16)
// and HelpPaneInfoChange() like every property grid.
#include "styles/StyleGridAccess.h"

#include <functional>
#include <memory>

class IGroupGrid;
class QWidget;

struct GroupStyleGrid {
    QWidget* Widget = nullptr;                // the grid's widget (child of parent)
    IGroupGrid* Grid = nullptr;               // what the style records fill
    std::unique_ptr<IStyleGridAccess> Access; // what the style editor asks
};


GroupStyleGrid CreateGroupStyleGrid(QWidget* parent);
// Tests place a grid of their own (an empty factory: the program's grid).
void SetGroupStyleGridFactory(std::function<GroupStyleGrid(QWidget*)> factory);
