#include "dialogs/frmMenuType.h"

#include "grids/GridHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

frmMenuType::frmMenuType() : PropertyDialog(QLatin1String(FormName)) {
    LoadedValue = Constants::PropertyValue;
    lblType = new QLabel(QStringLiteral("Menu Type:"), this);
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->addItems({QStringLiteral("Vertical"), QStringLiteral("Horizontal"), QStringLiteral("MenuBar")});
    chkUniform = new QCheckBox(QStringLiteral("with Uniform Items"), this);
    chkUniform->setObjectName(QStringLiteral("chkUniform"));
    auto* layout = new QFormLayout(this);
    layout->addRow(lblType, cmbType);
    layout->addRow(QString(), chkUniform);
    for (const QString& type : {QStringLiteral("MenuBar"), QStringLiteral("Horizontal"), QStringLiteral("Vertical")})
        if (LoadedValue.contains(type)) {
            cmbType->setCurrentText(type);
            break;
        }
    chkUniform->setChecked(LoadedValue.contains(QLatin1String(" (with")));
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] { ApplyValue(); });
    connect(chkUniform, &QCheckBox::toggled, this, [this] { ApplyValue(); });
    adjustSize();
}

void frmMenuType::Initialize(quintptr callerHwnd) {
    IsLoading = true;
    CallerKind = Constants::PropertyValue;
    lblType->setText(CallerKind == QLatin1String("Submenu") ? QStringLiteral("Submenu Type:")
                                                             : QStringLiteral("Menu Type:"));
    TargetGrid = GridHost::GridOf(callerHwnd);
    IsLoading = false;
}

void frmMenuType::ApplyValue() {
    if (!MayApply()) return;
    WriteBack(cmbType->currentText() + (chkUniform->isChecked() ? QStringLiteral(" (with Uniform Items)") : QString()));
}
