// The submenu group grid's creation and design data, its kinds and the
// members only it has.
#include "grids/group/orvSubmenuGrid.h"

#include "base/Constants.h"
#include "grids/FlexGrid.h"
#include "grids/group/orvMenuGrid.h"

#include <QLabel>

namespace {
// Sets up the submenu grid, which serves either the main window or the style editor. The
// "isStyleEditor" entry of the design data decides both the object name, needed before the base
// class is constructed, and the layout chosen in ReadProperties. The table, blocks and cells must
// exist before that layout is applied.
QString instanceName(const QVariantMap& designData) {
    return designData.value(QStringLiteral("isStyleEditor"), false).toBool() ? QStringLiteral("prctlGroupStyle")
                                                                             : QStringLiteral("prctlSubmenu");
}
} // namespace

orvSubmenuGrid::orvSubmenuGrid(QWidget* parent, const QVariantMap& designData)
    : GroupGridContract<ISubmenuGridControl>(instanceName(designData), parent, {RowCount, 10, 3, 0, false}) {
    FillPropertyArray();
    BuildRowGroups();
    PresentRows(QStringLiteral("     "));
    ReadProperties(designData);
}

// On the main window the "Advanced ..." block is toggled and the style rows stay in place. The
// style editor keeps only the style rows, with a smaller caption indent and neither title nor
// column 0. Either way the "AdvancedMode" read from the data is replaced.
void orvSubmenuGrid::ReadProperties(const QVariantMap& bag) {
    setIsStyleEditor(bag.value(QStringLiteral("isStyleEditor"), false).toBool());
    setAdvancedMode(bag.value(QStringLiteral("AdvancedMode"), false).toBool());
    LeaveCell();
    if (!isStyleEditor_) {
        setAdvancedMode(false);
        SetNameCaptions(QStringLiteral("     "));
        ToggleRowGroup(shape_.AdvancedRow);
        return;
    }
    setAdvancedMode(true);
    HideNonStyleRows();
    SetNameCaptions(QStringLiteral("  "));
    lblTitle_->hide();
    grid_->SetColWidth(0, 0);
    UserControl_Resize();
}

// Kinds 7 to 11 and 13 fall through to Dialog.
GroupGridBase::Role orvSubmenuGrid::RoleOf(int kind) const {
    switch (kind) {
    case 0: return Role::Text;
    case 1: return Role::Number;
    case 2: return Role::Colour;
    case 3: return Role::Heading;
    case 4: return Role::Advanced;
    case 5: return Role::Border;
    case 6: return Role::Image;
    case 12: return Role::AlignList;
    default: return Role::Dialog;
    }
}

// Position in the list equals the row number: the first pair is "0" and "XXX". The heading in row
// 10 keeps its name.
QList<QPair<QString, QString>> orvSubmenuGrid::getPropertyArrayName() const {
    QList<QPair<QString, QString>> out;
    for (int i = 0; i < RowCount; ++i) {
        const QString& name = rows_[std::size_t(i)].Name;
        const bool noProperty = name == QLatin1String("Submenu Group Content") || name == QLatin1String("Advanced ...");
        out.append({QString::number(i), noProperty ? QStringLiteral("XXX") : name});
    }
    return out;
}
