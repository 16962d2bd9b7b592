#pragma once
// Stand-in for a group property grid on the main window until the grids
// subsystem puts its own control here: a plain table that can end the edit
// of its current cell and open its customise view, the members the frame
// calls, and the clipboard commands of its in-place editor.
#include "grids/GridCellCommands.h"

#include <QTableWidget>

class PropertyGridPane : public QTableWidget, public IGridTextCommands, public IPropertyDialogTarget {
    Q_OBJECT
public:
    explicit PropertyGridPane(const QString& name, QWidget* parent = nullptr);

    // The value column.
    static constexpr int ValueColumn = 1;

    // Ends the edit of the current cell, so that a pending value is written.
    void LeaveCell();
    // Opens the grid's customise view.
    void OpenCustomizeView();
    bool CustomizeViewOpen() const { return customizeOpen_; }
    // The customise view as the main-menu grid passes its own on to this grid.
    bool AdvancedMode() const { return customizeOpen_; }
    void setAdvancedMode(bool on) { customizeOpen_ = on; }

    // The in-place editor's text to and from the clipboard; nothing while no
    // cell is being edited.  Each call is recorded ("prctlItem.CopyText").
    void CopyText() override;
    void CutText() override;
    void PasteText() override;
    // Writes the text into the current cell.
    void changeTxtEntry(const QString& text) override;

private:
    QWidget* inPlaceEditor() const;
    bool customizeOpen_ = false;
};
