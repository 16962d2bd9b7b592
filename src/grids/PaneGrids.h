#pragma once
// The main window's submenu group grid as the tree editor and the records
// drive it, laid over the window's grid pane until the grids subsystem puts
// its own control there: each keeps the values, customised flags and
// style name the records store in it, and hands ending the cell edit and
// showing or hiding to its pane.
#include "grids/MainGrids.h"

#include <QHash>
#include <QPair>
#include <QString>

class PropertyGridPane;

namespace PaneGrids {

// What the three bindings share: the pane, the flags, the style, the repaints.
template <class Base>
class PaneGrid : public Base {
public:
    explicit PaneGrid(PropertyGridPane* pane) : pane_(pane) {}
    void SetEnabled(qint16 row, bool flag) override { flags_[row] = flag; }
    bool GetEnabled(qint16 row) override { return flags_.value(row); }
    void SetStyle(const QString& styleName) override { style_ = styleName; }
    void RefreshPropertyValues() override { ++Repaints; }
    void RefreshPropertyValuesNew(qint16) override { ++Repaints; }
    void RefreshImagePropertyValues() override { ++Repaints; }
    QString Name() const override;
    void LeaveCell() override;
    void SetVisible(bool visible) override;
    bool Visible() const override;
    void OpenCustomizeView();

    QString Style() const { return style_; }
    PropertyGridPane* Pane() const { return pane_; }
    int Repaints = 0;

protected:
    PropertyGridPane* pane_;
    QHash<qint16, bool> flags_;
    QString style_;
};

template <class Base>
class GroupGrid : public PaneGrid<Base> {
public:
    using PaneGrid<Base>::PaneGrid;
    void SetProperty(qint16 row, const QVariant& value) override { values_[row] = value; }
    QVariant GetProperty(qint16 row) override { return values_.value(row); }

private:
    QHash<qint16, QVariant> values_;
};

using SubmenuGrid = GroupGrid<ISubmenuGridControl>;

} // namespace PaneGrids
