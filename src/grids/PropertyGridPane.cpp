#include "grids/PropertyGridPane.h"

#include "base/Constants.h"
#include "base/StandInCalls.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmSeparator.h"
#include "editor/TreeEditor.h"
#include "grids/MainGrids.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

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

QWidget* PropertyGridPane::inPlaceEditor() const {
    if (state() != QAbstractItemView::EditingState) return nullptr;
    for (QWidget* w : viewport()->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                               qobject_cast<QTextEdit*>(w)))
            return w;
    return nullptr;
}

namespace {
template <class Op>
void onEditor(QWidget* editor, Op op) {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        op(line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
        op(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(editor))
        op(rich);
}
} // namespace

void PropertyGridPane::CopyText() {
    StandInCalls::Record(objectName() + QStringLiteral(".CopyText"));
    onEditor(inPlaceEditor(), [](auto* e) { e->copy(); });
}

void PropertyGridPane::CutText() {
    StandInCalls::Record(objectName() + QStringLiteral(".CutText"));
    onEditor(inPlaceEditor(), [](auto* e) { e->cut(); });
}

void PropertyGridPane::PasteText() {
    StandInCalls::Record(objectName() + QStringLiteral(".PasteText"));
    onEditor(inPlaceEditor(), [](auto* e) { e->paste(); });
}

// The item grid the records fill for this pane (the tree editor's binding of
// the main window's item grid), or nullptr.
IItemGrid* PropertyGridPane::itemBinding() const {
    IItemGrid* grid = TreeEditor::prctlItem;
    return grid && grid->Name() == objectName() ? grid : nullptr;
}

void PropertyGridPane::CheckSeparator() {
    if (rowCount() <= SeparatorRow) setRowCount(SeparatorRow + 1);
    setRowHidden(SeparatorRow, false);
    setCurrentCell(SeparatorRow, ValueColumn);
    const QTableWidgetItem* cell = item(SeparatorRow, ValueColumn);
    if (IItemGrid* binding = itemBinding())
        Constants::PropertyValue = binding->GetProperty(SeparatorRow, ValueColumn).toString();
    else
        Constants::PropertyValue = cell ? cell->text() : QString();
    auto* dialog = PropertyDialogs::Instance<frmSeparator>(QStringLiteral("frmSeparator"));
    dialog->Initialize();
    dialog->show();
}

void PropertyGridPane::changeTxtEntry(const QString& text) {
    const int row = currentRow() < 0 ? 0 : currentRow();
    const int column = currentColumn() < 0 ? ValueColumn : currentColumn();
    if (rowCount() <= row) setRowCount(row + 1);
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
    if (IItemGrid* binding = itemBinding()) binding->SetProperty(qint16(row), quint8(column), text);
}
