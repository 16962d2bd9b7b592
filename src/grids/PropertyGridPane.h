#pragma once
// Stand-in for a property grid on the main window until the grids subsystem
// puts its own control here: a plain table that can end the edit of its
// current cell and open its customise view, the members the frame calls.
#include <QTableWidget>

class PropertyGridPane : public QTableWidget {
    Q_OBJECT
public:
    explicit PropertyGridPane(const QString& name, QWidget* parent = nullptr);

    // Ends the edit of the current cell, so that a pending value is written.
    void LeaveCell();
    // Opens the grid's customise view.
    void OpenCustomizeView();
    bool CustomizeViewOpen() const { return customizeOpen_; }

private:
    bool customizeOpen_ = false;
};
