#include "dialogs/frmMenuPosition.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
IPropertyDialogTarget*& menuGrid() {
    static IPropertyDialogTarget* grid = nullptr;
    return grid;
}
} // namespace

frmMenuPosition::frmMenuPosition() : PropertyDialog(QLatin1String(FormName)) {
    txtPosition = new QLineEdit(this);
    txtPosition->setObjectName(QStringLiteral("txtPosition"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Positioning:"), txtPosition);
    connect(txtPosition, &QLineEdit::textEdited, this, [this] { ApplyValue(); });
    adjustSize();
}

void frmMenuPosition::SetMenuGrid(IPropertyDialogTarget* grid) { menuGrid() = grid; }

void frmMenuPosition::Initialize() {
    IsLoading = true;
    TargetGrid = menuGrid();
    txtPosition->setText(Constants::PropertyValue);
    IsLoading = false;
}

void frmMenuPosition::ApplyValue() {
    if (MayApply()) WriteBack(txtPosition->text());
}
