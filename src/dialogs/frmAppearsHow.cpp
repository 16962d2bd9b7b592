#include "dialogs/frmAppearsHow.h"

#include "grids/GridHost.h"

#include <QFormLayout>
#include <QLineEdit>

frmAppearsHow::frmAppearsHow() : PropertyDialog(QLatin1String(FormName)) {
    txtAppears = new QLineEdit(this);
    txtAppears->setObjectName(QStringLiteral("txtAppears"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Appears - How:"), txtAppears);
    connect(txtAppears, &QLineEdit::textEdited, this, [this] { ApplyValue(); });
    adjustSize();
}

void frmAppearsHow::Initialize(quintptr callerHwnd) {
    IsLoading = true;
    TargetGrid = GridHost::GridOf(callerHwnd);
    txtAppears->setText(Constants::PropertyValue);
    IsLoading = false;
}

void frmAppearsHow::ApplyValue() {
    if (MayApply()) WriteBack(txtAppears->text());
}
