#pragma once
// The scroll bar control.  A standard scroll bar stands in for the picture
// scroll bar; it raises Change when its value changed and Scroll while the
// thumb is being dragged, as the program's handlers expect.
#include <QScrollBar>

class orvScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit orvScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr) : QScrollBar(orientation, parent) {
        connect(this, &QScrollBar::valueChanged, this, [this] {
            if (isSliderDown())
                emit Scroll();
            else
                emit Change();
        });
    }

signals:
    void Change();
    void Scroll();
};
