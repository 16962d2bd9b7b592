// The main-menu grid's "..." editors by kind; committing a waiting text and
// the editors both group grids open alike are the shared code's.
#include "grids/group/orvMenuGrid.h"

#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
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
    case 8:
        // The window reads the cell text as it loads; the kind of caller
        // chooses its form.
        DialogPort().OpenMenuType(ed_->btnButton, text, title, QStringLiteral("Menu"), this);
        break;
    case 9:
    case 10:
        DialogPort().OpenHeaderFooter(ed_->btnButton, text, this, p.Kind == 9);
        break;
    case 11:
        DialogPort().OpenAppearsHow(ed_->btnButton, text, title, this);
        break;
    case 12:
        DialogPort().OpenMenuPosition(ed_->btnButton, text, title);
        break;
    default:
        // Texts, numbers, headings and the notice: the press only commits.
        break;
    }
}
