// The submenu group grid's "..." editors by kind; committing a waiting text
// and the editors both group grids open alike are the shared code's.
#include "grids/group/orvSubmenuGrid.h"

#include "dialogs/frmAlignsWith.h"
#include "dialogs/frmAppearsHow.h"
#include "dialogs/frmAppearsWhere.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmMenuType.h"
#include "grids/CellEditorOverlay.h"
#include "grids/group/GroupDialogs.h"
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
    case 7: {
        // The window reads the cell text as it loads; Initialize then reads
        // which of its forms to show from the same place.
        auto* dialog = PlaceGroupDialog<frmMenuType>(ed_->btnButton, text, title);
        Constants::PropertyValue = isStyleEditor_ ? QStringLiteral("Menu") : QStringLiteral("Submenu");
        dialog->Initialize(this);
        dialog->show();
        break;
    }
    case 8:
    case 9:
        frmHeaderFooter::Open(ed_->btnButton, text, this, rows_[std::size_t(row)].Kind == 8);
        break;
    case 10:
        OpenGroupDialog<frmAppearsHow>(ed_->btnButton, text, title, this);
        break;
    case 11:
        OpenGroupDialog<frmAppearsWhere>(ed_->btnButton, text, title, this);
        break;
    case 12:
        ed_->DropAlignList();
        break;
    case 13:
        OpenGroupDialog<frmAlignsWith>(ed_->btnButton, text, title, this);
        break;
    default:
        // Texts, numbers and headings: the press only commits.
        break;
    }
}
