#pragma once
// What a record needs of an item property grid: one stored value per row
// (0 to 25) and value column (1 to 5), one customised flag per row, the name
// of the assigned style, and repaints.  The item grid widget implements it;
// the records only talk to a grid through these members.
#include <QString>
#include <QVariant>
#include <QtGlobal>

class IItemGrid {
public:
    virtual ~IItemGrid() = default;

    // Stores a copy of value as the row's value of that column, without
    // repainting.  A row or column outside the grid raises error 9.
    virtual void SetProperty(qint16 row, quint8 state, const QVariant& value) = 0;
    // The stored value of that row and column; a single blank " " for a cell
    // shown blank, the row's none value for an emptied cell.  Same bounds.
    virtual QVariant GetProperty(qint16 row, qint16 state) = 0;
    // Stores / returns the row's customised flag.
    virtual void SetEnabled(qint16 row, bool flag) = 0;
    virtual bool GetEnabled(qint16 row) = 0;
    // Keeps the assigned style's name and shows it on the style caption.
    virtual void SetStyle(const QString& styleName) = 0;
    // Repaints every row, one row, or the image rows from the stored values.
    virtual void RefreshPropertyValues() = 0;
    virtual void RefreshPropertyValuesNew(qint16 row) = 0;
    virtual void RefreshImagePropertyValues() = 0;
    // Opens the grid's customise view.
    virtual void OpenCustomizeView() = 0;
    // The control's name ("prctlItem", "prctlItemStyle" ...).
    virtual QString Name() const = 0;
    // Design-time kind of the grid: the style editor's item grid and the
    // header-and-footer window's grid edit styles; the latter also edits
    // header and footer items.  The main window's grid is neither.
    virtual bool isStyleEditor() const { return false; }
    virtual bool isHeaderFooter() const { return false; }
};
