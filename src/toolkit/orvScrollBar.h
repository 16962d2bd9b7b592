#pragma once
// The program's scroll bar, drawn from pictures: a track area, two arrow
// buttons for the bar's orientation and a thumb.  Sizes and positions of the
// parts are twips (Constants::TwipsPerPixelX/Y per pixel); the widget paints a
// retained image of them.  Every set of Value raises Change (also when the
// value stays), a thumb drag raises Scroll whenever the dragged value changes.
// Sums of values and steps are taken in 64 bits and saturate at the 32-bit
// limits, so no bound or step can overflow.
#include "toolkit/PropertyBag.h"

#include <QImage>
#include <QSet>
#include <QWidget>
#include <array>
#include <functional>

class QTimer;

class orvScrollBar : public QWidget {
    Q_OBJECT
public:
    // A new control: its first layout decides orientation and alignment.
    explicit orvScrollBar(QWidget* parent = nullptr);
    // A control loaded with an empty stored set, then turned to `orientation`.
    orvScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    enum PartId { picBG, picUP, picDN, picLeft, picRight, picTHUMB };
    // One borderless child area: twips, relative to the track area (the track
    // area itself at (0, 0)).  A part shows its picture unscaled at its top
    // left corner on its background colour.
    struct Part {
        float Left = 0, Top = 0, Width = 0, Height = 0;
        bool Visible = true;
        QImage Picture;
        qint32 BackColor = 0;
    };
    const Part& part(PartId id) const { return parts_[std::size_t(id)]; }

    // ---- properties
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    float PagePercent() const { return pagePercent_; }
    void setPagePercent(float fraction);
    bool ButtonsVisible() const { return buttonsVisible_; }
    void setButtonsVisible(bool on);
    qint32 Value() const { return value_; }
    void setValue(qint32 v);
    qint32 SmallChange() const { return smallChange_; }
    void setSmallChange(qint32 n);
    qint32 LargeChange() const { return largeChange_; }
    void setLargeChange(qint32 n);
    // 0 left, 1 centre, 2 right (vertical); 3 top, 4 centre, 5 bottom (horizontal).
    qint32 ThumbAlignment() const { return thumbAlignment_; }
    void setThumbAlignment(qint32 alignment);
    qint32 BackColor() const { return parts_[picBG].BackColor; }
    void setBackColor(qint32 color);
    // 1 vertical, 0 horizontal.
    qint32 Orientation() const { return orientation_; }
    void setOrientation(qint32 orientation);
    // Pictures: nullptr removes the part's picture; a null image stands for a
    // picture object without an image (the part keeps its picture and turns square).
    const QImage& PictureBackground() const { return parts_[picBG].Picture; }
    void setPictureBackground(const QImage* picture) { setPicture(picBG, picture, "PictureBackground"); }
    const QImage& PictureThumb() const { return parts_[picTHUMB].Picture; }
    void setPictureThumb(const QImage* picture) { setPicture(picTHUMB, picture, "PictureThumb"); }
    const QImage& PictureUp() const { return parts_[picUP].Picture; }
    void setPictureUp(const QImage* picture) { setPicture(picUP, picture, "PictureUp"); }
    const QImage& PictureRight() const { return parts_[picRight].Picture; }
    void setPictureRight(const QImage* picture) { setPicture(picRight, picture, "PictureRight"); }
    const QImage& PictureLeft() const { return parts_[picLeft].Picture; }
    void setPictureLeft(const QImage* picture) { setPicture(picLeft, picture, "PictureLeft"); }
    const QImage& PictureDown() const { return parts_[picDN].Picture; }
    void setPictureDown(const QImage* picture) { setPicture(picDN, picture, "PictureDown"); }
    qint32 Min() const { return min_; }
    void setMin(qint32 n);
    qint32 Max() const { return max_; }
    void setMax(qint32 n);
    bool Enabled() const { return isEnabled(); }
    void setEnabledProperty(bool on);

    // The standard scroll bar's members the main window sizes the bar with.
    Qt::Orientation orientation() const { return orientation_ == 1 ? Qt::Vertical : Qt::Horizontal; }
    int value() const { return value_; }
    void setRange(int minimum, int maximum);
    // The visible span in value units: the page step and the thumb's share of the track.
    void setPageStep(int step);

    // ---- stored design settings
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    const QSet<QString>& ChangedProperties() const { return changed_; }

    // An arrow picture of our own: 0 up, 1 down, 2 left, 3 right.
    static QImage ArrowPicture(int direction, QSize size);
    // The pointer's screen position in pixels (tests put their own in place).
    static std::function<QPoint()>& PointerPosition();

    // What the widget shows, one pixel per screen pixel.
    QImage Surface() const;
    QTimer* Timer1() const { return timer1_; }
    // Runs the layout (also run by every resize).
    void Layout();

public slots:
    void Timer1_Timer();

signals:
    void Change();
    void Scroll();
    void PropertyChanged(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Part& p(PartId id) { return parts_[std::size_t(id)]; }
    void mark(const char* key);
    double SW() const;
    double SH() const;
    void setControlWidth(double twips);
    void setControlHeight(double twips);
    void setPicture(PartId id, const QImage* picture, const char* key);
    void InitNewControl();
    void ShowParts();
    void PositionThumb();
    void StartAutoRepeat();
    void stopRepeat();
    void drawThumbBorder();
    void step(qint64 delta);
    void invalidBounds(bool grouped);
    PartId hitPart(QPointF twips) const;
    QPointF toTwips(QPointF pixels) const;
    void press(PartId id, double x, double y);
    void doubleClick(PartId id);
    void move(PartId id, double x, double y);
    void release(PartId id);

    std::array<Part, 6> parts_{};
    qint32 min_ = 0;
    qint32 max_ = 32767;
    qint32 orientation_ = 1;
    qint32 value_ = 0;
    qint32 thumbAlignment_ = 0;
    qint32 smallChange_ = 1;
    qint32 largeChange_ = 10;
    bool autoSize_ = false;
    bool buttonsVisible_ = true;
    float pagePercent_ = 0;
    bool newControl_ = true;

    // interaction
    qint32 grabOffsetX_ = 0, grabOffsetY_ = 0;
    bool dragging_ = false;
    qint32 lastDragPosition_ = 0;
    qint32 lastReportedValue_ = 0;
    quint8 repeatMode_ = 0;
    qint32 pointerOriginX_ = 0, pointerOriginY_ = 0;
    QPoint pointer_;
    QTimer* timer1_;
    int pressedPart_ = -1;

    QImage thumbDrawing_;  // what the layout drew on the thumb (its border)
    bool inLayout_ = false;
    QSet<QString> changed_;
    float pageShare_ = 0;  // the thumb's share given through setPageStep, kept over resizes
};
