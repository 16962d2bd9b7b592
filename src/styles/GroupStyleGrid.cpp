// The group-style grid is the submenu group grid in its style-editor form
// (style rows only, named "prctlGroupStyle").
#include "styles/GroupStyleGrid.h"

#include "dialogs/PropertyDialogPort.h"
#include "grids/group/orvSubmenuGrid.h"

#include <QVariantMap>

namespace {
std::function<GroupStyleGrid(QWidget*)>& factory() {
    static std::function<GroupStyleGrid(QWidget*)> f;
    return f;
}
} // namespace

void SetGroupStyleGridFactory(std::function<GroupStyleGrid(QWidget*)> f) { factory() = std::move(f); }

GroupStyleGrid CreateGroupStyleGrid(QWidget* parent) {
    if (factory()) return factory()(parent);
    auto* grid = new orvSubmenuGrid(parent, QVariantMap{{QStringLiteral("isStyleEditor"), true}});
    grid->SetDialogPort(&PropertyDialogPort::Program());
    GroupStyleGrid made;
    made.Widget = grid;
    made.Grid = grid;
    made.Access = std::make_unique<GridAccess<orvSubmenuGrid>>(grid);
    return made;
}
