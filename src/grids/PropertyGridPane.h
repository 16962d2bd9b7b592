#pragma once
// Stand-in for a property grid on the main window until the grids subsystem
// puts its own control here: a plain table that can end the edit of its
// current cell and open its customise view, the members the frame calls, the
// clipboard commands of its in-place editor, and, for the item grid, the
// opening of the separator dialog on its "Has Separator" row.
#include "grids/GridCellCommands.h"

#include <QTableWidget>

class IItemGrid;

class PropertyGridPane : public QTableWidget, public IGridTextCommands, public IPropertyDialogTarget {
    Q_OBJECT
public:
    explicit PropertyGridPane(const QString& name, QWidget* parent = nullptr);

    // The item grid's "Has Separator" row and the value column.
    static constexpr int SeparatorRow = 7;
    static constexpr int ValueColumn = 1;

    // Ends the edit of the current cell, so that a pending value is written.
    void LeaveCell();
    // Opens the grid's customise view.
    void OpenCustomizeView();
    bool CustomizeViewOpen() const { return customizeOpen_; }

    // The in-place editor's text to and from the clipboard; nothing while no
    // cell is being edited.  Each call is recorded ("prctlItem.CopyText").
    void CopyText() override;
    void CutText() override;
    void PasteText() override;
    // Selects the "Has Separator" row's value and opens the separator dialog
    // on it (the current item's value), modeless, as the row's "..." button does.
    void CheckSeparator();
    // Writes the text into the current cell (and into the cell the records
    // read, while this is the tree editor's item grid).
    void changeTxtEntry(const QString& text) override;

private:
    QWidget* inPlaceEditor() const;
    IItemGrid* itemBinding() const;
    bool customizeOpen_ = false;
};
