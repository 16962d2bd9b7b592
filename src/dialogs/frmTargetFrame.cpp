#include "dialogs/frmTargetFrame.h"

#include "dialogs/PropertyDialogBinding.h"

#include <QFormLayout>
#include <QLineEdit>

frmTargetFrame::frmTargetFrame() : PropertyDialog(QLatin1String(FormName)) {
    txtTarget = new QLineEdit(this);
    txtTarget->setObjectName(QStringLiteral("txtTarget"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Link Target:"), txtTarget);
    connect(txtTarget, &QLineEdit::textEdited, this, [this] { ApplyValue(); });
    adjustSize();
}

void frmTargetFrame::Initialize() {
    IsLoading = true;
    TargetGrid = PropertyDialogBinding::BindByActiveWindow();
    txtTarget->setText(Constants::PropertyValue);
    IsLoading = false;
}

void frmTargetFrame::ApplyValue() {
    if (MayApply()) WriteBack(txtTarget->text());
}
