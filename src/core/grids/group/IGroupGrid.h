#pragma once
// What a group record needs of a group property grid: one stored value per
// row, one customised flag per row, the name of the assigned style, repaints
// and the control's name.  The main menu grid (rows 0 to 26) and the submenu
// group grids (rows 0 to 23; the style editor's group grid is one of them)
// implement it; the records only talk to a grid through these members.
#include <QString>
#include <QVariant>
#include <QtGlobal>

class IGroupGrid {
public:
    virtual ~IGroupGrid() = default;

    // Stores the row's value without repainting.  A row outside the grid
    // raises error 9.
    virtual void SetProperty(qint16 row, const QVariant& value) = 0;
    // The stored value; a single blank " " for a numeric cell shown blank.
    virtual QVariant GetProperty(qint16 row) = 0;
    // Stores / returns the row's customised flag.
    virtual void SetEnabled(qint16 row, bool flag) = 0;
    virtual bool GetEnabled(qint16 row) = 0;
    // Keeps the assigned style's name and shows it on the grid's style button.
    virtual void SetStyle(const QString& name) = 0;
    // Repaint every row, one row, or the image rows.  None of these calls
    // back into the record.
    virtual void RefreshPropertyValues() = 0;
    virtual void RefreshPropertyValuesNew(qint16 row) = 0;
    virtual void RefreshImagePropertyValues() = 0;
    // The control's name: "prctlMenu", "prctlSubmenu" or "prctlGroupStyle".
    virtual QString Name() const = 0;
    // Design-time kind of the grid: True for the style editor's group grid.
    virtual bool isStyleEditor() const { return false; }
};

// The main menu grid adds two members that the main window calls on it.
class IMenuGrid : public IGroupGrid {
public:
    // Ends the edit of the current cell, writing a pending value into the model.
    virtual void LeaveCell() = 0;
    // Opens the grid's customise view.
    virtual void OpenCustomizeView() = 0;
};
