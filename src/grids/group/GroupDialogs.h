#pragma once
// How the group grids open a group dialog: the cell text goes to the
// program-wide PropertyValue (which the dialog reads as it loads), then the
// dialog is loaded, titled with the row's name and placed next to the grid's
// "..." button.  The caller initialises it for its grid and shows it.
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "dialogs/PropertyDialogs.h"

template <class Dialog>
Dialog* PlaceGroupDialog(QWidget* button, const QString& cellText, const QString& title) {
    Constants::PropertyValue = cellText;
    auto* dialog = PropertyDialogs::Instance<Dialog>(QLatin1String(Dialog::FormName));
    dialog->setWindowTitle(title);
    APIsConstants::PositionFormNearWindow(button, dialog);
    return dialog;
}

// A dialog that only reads the cell text and writes back to the grid.
template <class Dialog, class Grid>
void OpenGroupDialog(QWidget* button, const QString& cellText, const QString& title, const Grid* grid) {
    auto* dialog = PlaceGroupDialog<Dialog>(button, cellText, title);
    dialog->Initialize(grid);
    dialog->show();
}
