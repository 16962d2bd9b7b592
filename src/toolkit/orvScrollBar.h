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

    // The control's own members.  Value is kept within Min..Max; setting it
    // to another value raises Change.
    long Min() const { return minimum(); }
    void SetMin(long v) { setMinimum(static_cast<int>(v)); }
    long Max() const { return maximum(); }
    void SetMax(long v) { setMaximum(static_cast<int>(v)); }
    long Value() const { return value(); }
    void SetValue(long v) { setValue(static_cast<int>(v)); }
    long SmallChange() const { return singleStep(); }
    void SetSmallChange(long v) { setSingleStep(static_cast<int>(v)); }
    long LargeChange() const { return pageStep(); }
    void SetLargeChange(long v) { setPageStep(static_cast<int>(v)); }
    // The thumb's share of the track.
    double PagePercent() const { return pagePercent_; }
    void SetPagePercent(double v) { pagePercent_ = v; }
    // Non-zero: vertical.
    int Orientation() const { return orientation() == Qt::Vertical ? 1 : 0; }
    void SetOrientation(int v) { setOrientation(v ? Qt::Vertical : Qt::Horizontal); }

signals:
    void Change();
    void Scroll();

private:
    double pagePercent_ = 0;
};
