#include "dialogs/frmSeparator.h"

#include "base/Constants.h"
#include "dialogs/PropertyDialogBinding.h"
#include "grids/GridCellCommands.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

frmSeparator::frmSeparator(QWidget* owner)
    : QDialog(owner),
      chkSep(new QCheckBox(QStringLiteral("Has Separator"), this)),
      txtWidth(new QLineEdit(QStringLiteral("90"), this)),
      txtColor(new QLineEdit(QStringLiteral("808080"), this)),
      chkShadow(new QCheckBox(QStringLiteral("Shadow Color #"), this)),
      txtShadow(new QLineEdit(QStringLiteral("C0C0C0"), this)),
      txtMargin(new QLineEdit(QStringLiteral("3"), this)) {
    setObjectName(QStringLiteral("frmSeparator"));
    setWindowTitle(QStringLiteral("Separator"));
    chkSep->setObjectName(QStringLiteral("chkSep"));
    chkShadow->setObjectName(QStringLiteral("chkShadow"));
    txtWidth->setMaxLength(3);
    txtColor->setMaxLength(7);
    txtShadow->setMaxLength(7);
    txtMargin->setMaxLength(2);
    auto* form = new QFormLayout(this);
    form->addRow(chkSep);
    form->addRow(QStringLiteral("Separator Width   %"), txtWidth);
    form->addRow(QStringLiteral("Separator Color #"), txtColor);
    form->addRow(chkShadow, txtShadow);
    form->addRow(QStringLiteral("Separator Margin (px)"), txtMargin);
    form->addRow(new QLabel(QStringLiteral("Note:\nThe separator uses the Background of the Group it belongs to."),
                            this));
    // A change of the box's value runs its click handler, as the user's click does.
    connect(chkSep, &QCheckBox::toggled, this, &frmSeparator::chkSep_Click);
    connect(chkShadow, &QCheckBox::toggled, this, &frmSeparator::chkShadow_Click);
    for (QLineEdit* box : {txtWidth, txtColor, txtShadow, txtMargin})
        connect(box, &QLineEdit::textEdited, this, &frmSeparator::writeBack);
}

void frmSeparator::Initialize() {
    IsLoading = true;
    TargetGrid = PropertyDialogBinding::BindFixed(PropertyDialogBinding::Grid::MainItem);
    const QStringList parts = Constants::PropertyValue.split(QStringLiteral(", "));
    {
        const QSignalBlocker blockSep(chkSep);
        const QSignalBlocker blockShadow(chkShadow);
        chkSep->setChecked(parts.size() >= 2);
        if (parts.size() >= 2) {
            txtWidth->setText(parts[1]);
            if (parts.size() > 2) txtColor->setText(parts[2].mid(1));
            const bool shadow = parts.size() > 3 && !parts[3].mid(1).isEmpty();
            chkShadow->setChecked(shadow);
            if (shadow) txtShadow->setText(parts[3].mid(1));
            if (parts.size() > 4) txtMargin->setText(parts[4]);
        }
    }
    chkSep_Click();
    IsLoading = false;
}

QString frmSeparator::ComposedValue() const {
    if (!chkSep->isChecked()) return QStringLiteral("No");
    const QString shadow = chkShadow->isChecked() ? QStringLiteral(", #") + txtShadow->text() : QStringLiteral(", ");
    return QStringLiteral("Yes, ") + txtWidth->text() + QStringLiteral(", #") + txtColor->text() + shadow +
           QStringLiteral(", ") + txtMargin->text();
}

void frmSeparator::chkSep_Click() {
    const bool on = chkSep->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtWidth, txtColor, chkShadow, txtMargin}) w->setEnabled(on);
    txtShadow->setEnabled(on && chkShadow->isChecked());
    writeBack();
}

void frmSeparator::chkShadow_Click() {
    txtShadow->setEnabled(chkSep->isChecked() && chkShadow->isChecked());
    writeBack();
}

void frmSeparator::writeBack() {
    if (IsLoading) return;
    Constants::PropertyValue = ComposedValue();
    if (TargetGrid) TargetGrid->changeTxtEntry(Constants::PropertyValue);
}
