#pragma once
// A splitter bar of the main window: a thin bar with a sizing cursor that
// reports its mouse press, moves and release with the mouse position inside
// the bar in pixels.  The window turns them into twips.  A row of grip dots
// in its middle shows the user that the bar can be dragged.
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

class SplitterBar : public QLabel {
    Q_OBJECT
public:
    SplitterBar(Qt::Orientation orientation, QWidget* parent = nullptr) : QLabel(parent), orientation_(orientation) {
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
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        QPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Dark));
        const bool vertical = orientation_ == Qt::Vertical;  // a bar between columns
        const int dots = 7, step = 5, size = 2;
        const int along = (vertical ? height() : width()) / 2 - (dots * step) / 2;
        const int across = (vertical ? width() : height()) / 2 - size / 2;
        for (int i = 0; i < dots; ++i) {
            const int a = along + i * step;
            p.drawRect(vertical ? QRect(across, a, size, size) : QRect(a, across, size, size));
        }
    }

private:
    Qt::Orientation orientation_;
};
