/*
 * Runs a two-column name and value table whose open cell editor can be ended or used from outside.
 * The clipboard commands look that editor up afresh among the viewport's children on each call,
 * while changeTxtEntry goes past it and writes the cell's item. The customise view is just a flag
 * here.
 */
#include "grids/PropertyGridPane.h"

#include "base/StandInCalls.h"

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
        // Without this the table would be left with no current cell, and changeTxtEntry would fall
        // back to row 0.
        setCurrentIndex(cur);
    }
}

void PropertyGridPane::OpenCustomizeView() { customizeOpen_ = true; }

QWidget* PropertyGridPane::inPlaceEditor() const {
    if (state() != QAbstractItemView::EditingState) return nullptr;
    // Item views parent their editors to the viewport, where a closed one can linger hidden until
    // it is deleted; hence the visibility test.
    for (QWidget* w : viewport()->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                               qobject_cast<QTextEdit*>(w)))
            return w;
    return nullptr;
}

namespace {
// The editor classes have no common base with copy, cut and paste, so the cast that succeeds fixes
// the type the generic lambda gets. A null editor fails each cast and nothing happens.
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

void PropertyGridPane::changeTxtEntry(const QString& text) {
    // With no current cell the text goes to row 0, column 1; an empty table first grows to one
    // row.
    const int row = currentRow() < 0 ? 0 : currentRow();
    const int column = currentColumn() < 0 ? ValueColumn : currentColumn();
    if (rowCount() <= row) setRowCount(row + 1);
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}
