#pragma once
// A splitter bar of the main window: a thin bar with a sizing cursor that
// reports its mouse press, moves and release with the mouse position inside
// the bar in pixels.  The window turns them into twips.
#include <QLabel>
#include <QMouseEvent>

class SplitterBar : public QLabel {
    Q_OBJECT
public:
    SplitterBar(Qt::Orientation orientation, QWidget* parent = nullptr) : QLabel(parent) {
        setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    }

signals:
    void MouseDown(QPoint pos);
    void MouseMove(QPoint pos);
    void MouseUp(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) emit MouseDown(e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override { emit MouseMove(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) emit MouseUp(e->position().toPoint());
    }
};
