#pragma once
// What the item grid asks of its window, recorded; and the mouse over a cell.
#include "ItemGridTestSupport.h"

#include "grids/GridHost.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>

namespace GridTest {

class FakeHost : public IGridHost {
public:
    FakeHost() { GridHost::Set(this); }
    ~FakeHost() override { GridHost::Set(nullptr); }
    void ShowRowPopup(bool customisationEntries) override {
        Calls << QStringLiteral("RowPopup %1").arg(customisationEntries);
    }
    void ShowTextPopup(bool copyCut, bool paste) override {
        Calls << QStringLiteral("TextPopup %1 %2").arg(copyCut).arg(paste);
    }
    void ShowStylePopup(const QString& caption, bool pasteEnabled) override {
        Calls << QStringLiteral("StylePopup %1 %2").arg(caption).arg(pasteEnabled);
    }
    void PassCustomisationToStyle() override { Calls << QStringLiteral("PassCustomisation"); }
    void SetIsDirty() override { Calls << QStringLiteral("SetIsDirty"); }
    void CreatePreviewFile() override { Calls << QStringLiteral("CreatePreviewFile"); }
    void ShowStyleEditor() override { Calls << QStringLiteral("ShowStyleEditor"); }
    QString CurrentElementStyle() override { return Style; }
    QWidget* Owner() override { return nullptr; }

    QStringList Calls;
    QString Style = QStringLiteral("Main Items Style");
};

// Moves the mouse over the grid to (x, y) pixels of its viewport, as the user does.
inline void MouseTo(orvItemGrid& g, int x, int y, Qt::MouseButton button = Qt::NoButton,
                    QEvent::Type type = QEvent::MouseMove) {
    QWidget* view = g.Grid()->viewport();
    const QPointF at(x, y);
    QMouseEvent event(type, at, view->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// The pixel in the middle of a cell's left part (cell position + dx twips).
inline QPoint CellPoint(const orvItemGrid& g, int row, int col, int dxTwips = 60) {
    return {FlexGrid::ToPixels(g.Grid()->ColPos(col) + dxTwips),
            FlexGrid::ToPixels(g.Grid()->RowPos(row) + g.Grid()->RowHeight(row) / 2)};
}

} // namespace GridTest
