#include "dialogs/frmBorder.h"

#include "grids/GridHost.h"

#include <QFormLayout>
#include <QLineEdit>

frmBorder::frmBorder() : PropertyDialog(QLatin1String(FormName)) {
    txtBorder = new QLineEdit(this);
    txtBorder->setObjectName(QStringLiteral("txtBorder"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Border:"), txtBorder);
    connect(txtBorder, &QLineEdit::textEdited, this, [this] { ApplyValue(); });
    adjustSize();
}

void frmBorder::Initialize(bool itemForm, quintptr callerHwnd) {
    IsLoading = true;
    ItemForm = itemForm;
    CallerHwnd = callerHwnd;
    // The grid that opened the dialog, found by its handle.
    TargetGrid = GridHost::GridOf(callerHwnd);
    txtBorder->setText(Constants::PropertyValue);
    IsLoading = false;
}

void frmBorder::ApplyValue() {
    if (MayApply()) WriteBack(txtBorder->text());
}
