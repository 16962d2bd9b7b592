#include "styles/orvStyleEditor.h"

#include <QLabel>
#include <QVBoxLayout>

namespace StyleNames {
int NewGroupStyleCount = 0;
int NewItemStyleCount = 0;
} // namespace StyleNames

orvStyleEditor::orvStyleEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StyleEditorFrame"));
    auto* title = new QLabel(QStringLiteral("Styles"), this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->addWidget(title);
    col->addStretch(1);
}

void orvStyleEditor::EnableDisableMenuItems() {}

void orvStyleEditor::LeaveCells() {}
