// The main-menu grid's "..." editors by kind; committing a waiting text and
// the editors both group grids open alike are the shared code's.
#include "grids/group/orvMenuGrid.h"

#include "dialogs/frmAppearsHow.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmMenuPosition.h"
#include "dialogs/frmMenuType.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/group/GroupDialogs.h"
#include "toolkit/orvButton.h"

#include <QComboBox>

namespace {
constexpr int Px = FlexGrid::TwipsPerPixel;
} // namespace

void orvMenuGrid::OpenRowEditor(int row, const QString& text) {
    const MenuPropertyRow& p = rows_[std::size_t(row)];
    const QString title = p.Name.trimmed();
    switch (p.Kind) {
    case 2:
        pickColour(QStringLiteral("None"));
        break;
    case 3: {
        const int left = grid_->ColPos(2) + Px;
        const int top = grid_->y() * Px + grid_->RowPos(row) - 6 * Px;
        const int width = qMin(grid_->ColWidth(2) + Px, ed_->ListTextWidth + 40 * Px);
        ed_->DropList(QRect(grid_->x() + FlexGrid::ToPixels(left), FlexGrid::ToPixels(top) + 6,
                            FlexGrid::ToPixels(width), ed_->cmbList->sizeHint().height()),
                      ed_->Text());
        break;
    }
    case 6:
        openBorderDialog(text, title);
        break;
    case 7:
        pickImage(row, row == 23 ? 6 : 0, false);
        break;
    case 8: {
        // The window reads the cell text as it loads; Initialize then reads
        // the caller's kind from the same place.
        auto* dialog = PlaceGroupDialog<frmMenuType>(ed_->btnButton, text, title);
        Constants::PropertyValue = QStringLiteral("Menu");
        dialog->Initialize(this);
        dialog->show();
        break;
    }
    case 9:
    case 10:
        frmHeaderFooter::Open(ed_->btnButton, text, this, p.Kind == 9);
        break;
    case 11:
        OpenGroupDialog<frmAppearsHow>(ed_->btnButton, text, title, this);
        break;
    case 12: {
        auto* dialog = PlaceGroupDialog<frmMenuPosition>(ed_->btnButton, text, title);
        dialog->Initialize();
        dialog->show();
        break;
    }
    default:
        // Texts, numbers, headings and the notice: the press only commits.
        break;
    }
}
