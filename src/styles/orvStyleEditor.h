#pragma once
// Stand-in for the style editor on the style tab until the styles subsystem
// builds it: the members the main window calls when the tab changes.
#include <QWidget>

class orvStyleEditor : public QWidget {
    Q_OBJECT
public:
    explicit orvStyleEditor(QWidget* parent = nullptr);

    // Sets the enabled states of the Style menu commands for the current selection.
    void EnableDisableMenuItems();
    // Ends the edit in the style editor's grids.
    void LeaveCells();
};

namespace StyleNames {
// Counters of new custom group and item style names.
extern int NewGroupStyleCount;
extern int NewItemStyleCount;
} // namespace StyleNames
