// The main-menu grid's creation and design data, its kinds and the members
// only it has.
#include "grids/group/orvMenuGrid.h"

#include "base/Constants.h"
#include "grids/FlexGrid.h"
#include "grids/group/orvSubmenuGrid.h"

#include <QLabel>

// Sets up the main-menu grid and holds the few rules that differ from the shared group-grid code.
// The constructor fills the rows, builds the blocks from them and presents them before
// ReadProperties folds and hides rows, since those steps need the finished table and blocks.
orvMenuGrid::orvMenuGrid(const QString& name, QWidget* parent, const QVariantMap& designData)
    : GroupGridContract<IMenuGridControl>(name, parent, {RowCount, 16, 7, 1, true}) {
    FillPropertyArray();
    BuildRowGroups();
    PresentRows(QStringLiteral("     "));
    SetNameCaptions(QStringLiteral("     "));
    ReadProperties(designData);
}

// Both branches override the "AdvancedMode" just read: off on the main window, on in the style
// editor. The first toggles the block of row 7 and hides the style rows; the second toggles block
// 16 and hides everything else.
void orvMenuGrid::ReadProperties(const QVariantMap& bag) {
    setAdvancedMode(bag.value(QStringLiteral("AdvancedMode"), false).toBool());
    setIsStyleEditor(bag.value(QStringLiteral("isStyleEditor"), false).toBool());
    if (!isStyleEditor_) {
        setAdvancedMode(false);
        ToggleRowGroup(7);
        HideStyleRows();
    } else {
        setAdvancedMode(true);
        ToggleRowGroup(16);
        HideNonStyleRows();
    }
}

// Kinds 8 to 12 fall through to Dialog. The numbers differ from the submenu grid's, where 5 is a
// border.
GroupGridBase::Role orvMenuGrid::RoleOf(int kind) const {
    switch (kind) {
    case 0: return Role::Text;
    case 1: return Role::Number;
    case 2: return Role::Colour;
    case 3: return Role::List;
    case 4: return Role::Heading;
    case 5: return Role::Advanced;
    case 6: return Role::Border;
    case 7: return Role::Image;
    case 13: return Role::ReadOnlyText;
    default: return Role::Dialog;
    }
}

bool orvMenuGrid::StyleBarAllowed() const { return !Constants::FPMode; }

void orvMenuGrid::HideForcedRows() {
    // The plug-in mode has no header image, no footer image and no style.
    if (!Constants::FPMode) return;
    for (int r : {2, 10, 16}) grid_->SetRowHeight(r, 0);
}

bool orvMenuGrid::GetCanApply(qint16 row) const { return !rowAt(row).MenuWide; }

void orvMenuGrid::changeTitle() { lblTitle_->setText(QStringLiteral("Main Menu Properties")); }

void orvMenuGrid::OpenCustomizeView() { btnCustomHide_Click(); }

// Opens the positioning dialog as if its button had been pressed. The cell must be entered before
// the press, so that is done here if selecting it has not.
void orvMenuGrid::CheckPosition() {
    grid_->SetCell(3, 1);
    if (!cellEntered_) Grid_EnterCell();
    btnButton_Click();
}
