// The submenu group grid's "..." editors by kind; committing a waiting text
// and the editors both group grids open alike are the shared code's.
#include "grids/group/orvSubmenuGrid.h"

#include "grids/CellEditorOverlay.h"
#include "toolkit/orvButton.h"

void orvSubmenuGrid::OpenRowEditor(int row, const QString& text) {
    const QString title = rows_[std::size_t(row)].Name.trimmed();
    switch (rows_[std::size_t(row)].Kind) {
    case 2:
        pickColour(QStringLiteral("None (transparent background)"));
        break;
    case 5:
        openBorderDialog(text, title);
        break;
    case 6:
        pickImage(row, row == 20 ? 6 : 0, true);
        break;
    case 7:
        // The window reads the cell text as it loads; the kind of caller
        // chooses which of its forms to show (the style editor's submenus
        // are edited as menus).
        DialogPort().OpenMenuType(ed_->btnButton, text, title,
                                  isStyleEditor_ ? QStringLiteral("Menu") : QStringLiteral("Submenu"), this);
        break;
    case 8:
    case 9:
        DialogPort().OpenHeaderFooter(ed_->btnButton, text, this, rows_[std::size_t(row)].Kind == 8);
        break;
    case 10:
        DialogPort().OpenAppearsHow(ed_->btnButton, text, title, this);
        break;
    case 11:
        DialogPort().OpenAppearsWhere(ed_->btnButton, text, title, this);
        break;
    case 12:
        ed_->DropAlignList();
        break;
    case 13:
        DialogPort().OpenAlignsWith(ed_->btnButton, text, title, this);
        break;
    default:
        // Texts, numbers and headings: the press only commits.
        break;
    }
}
