#pragma once
// Item grids of the three kinds of host, made offscreen at a size that shows
// every row, and small helpers that type into a cell as the user does.
#include "dialogs/PropertyDialogPort.h"
#include "grids/FlexGrid.h"
#include "grids/item/orvItemGrid.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace GridTest {

// Sizes a grid that is not on screen (a hidden control gets its resize
// event only when shown): 9045 twips wide, tall enough for every row.
inline void Size(orvItemGrid& g, int height = 900) {
    g.resize(9045 / 15, height);
    g.ArrangeGridColumns();
}

// The main window's grid (no design data), a style editor's; both open the
// program's property dialogs, as their windows give them.
inline std::unique_ptr<orvItemGrid> MainGrid() {
    auto g = std::make_unique<orvItemGrid>(QStringLiteral("prctlItem"));
    g->SetDialogPort(&PropertyDialogPort::Program());
    Size(*g);
    return g;
}
inline std::unique_ptr<orvItemGrid> StyleEditorGrid() {
    auto g = std::make_unique<orvItemGrid>(QStringLiteral("prctlItemStyle"), nullptr,
                                           QVariantMap{{QStringLiteral("isStyleEditor"), true}});
    g->SetDialogPort(&PropertyDialogPort::Program());
    Size(*g);
    return g;
}

// Opens a value cell (grid row = row + 1), types the text and leaves the cell.
inline void Type(orvItemGrid& g, int row, int col, const QString& text) {
    g.Grid()->SetCell(row + 1, col);
    // A refresh may have left the cell current already: enter it as a host does.
    if (!g.EditorOpen()) g.EnterCell();
    ASSERT_TRUE(g.EditorOpen()) << row << "," << col;
    g.TxtEntry()->setPlainText(text);
    g.LeaveCell();
}

// Stores a value and shows its row; returns the text its cell shows.
inline QString Show(orvItemGrid& g, int row, int col, const QVariant& value) {
    g.SetProperty(qint16(row), quint8(col), value);
    g.RefreshPropertyValuesNew(qint16(row));
    return g.Grid()->TextMatrix(row + 1, col);
}

} // namespace GridTest
