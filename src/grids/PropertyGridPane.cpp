#include "grids/PropertyGridPane.h"

#include <QHeaderView>

PropertyGridPane::PropertyGridPane(const QString& name, QWidget* parent) : QTableWidget(0, 2, parent) {
    setObjectName(name);
    setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
}

void PropertyGridPane::LeaveCell() {
    if (state() == QAbstractItemView::EditingState) {
        // Moving the current index away from the edited cell commits its editor.
        const QModelIndex cur = currentIndex();
        setCurrentIndex(QModelIndex());
        setCurrentIndex(cur);
    }
}

void PropertyGridPane::OpenCustomizeView() { customizeOpen_ = true; }
