#include "compiler/frmProperties.h"

#include "app/Constants.h"
#include "app/FormInstance.h"
#include "app/frmMain.h"

#include <QComboBox>
#include <QFormLayout>

frmProperties* frmProperties::Instance() {
    if (!FormInstanceSlot<frmProperties>()) FormInstanceSlot<frmProperties>() = new frmProperties(MainForm);
    return FormInstanceSlot<frmProperties>();
}

void frmProperties::Unload() { delete FormInstanceSlot<frmProperties>().data(); }

frmProperties::frmProperties(QWidget* parent) : QDialog(parent), cmbEncode(new QComboBox(this)) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Project Properties"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Encoding:"), cmbEncode);
    // The list holds the descriptions of the character-set table.
    if (MainForm)
        for (int i = 1; i < MainForm->EncodingTable.size(); ++i) cmbEncode->addItem(MainForm->EncodingTable[i]);
}
