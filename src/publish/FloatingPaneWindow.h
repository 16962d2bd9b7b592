#pragma once
// A window without a title bar that holds one pane detached from the main
// window: it paints its own 4-pixel frame, resizes from that frame, is moved by
// the pane's title strip, and keeps its position and size in the settings (in
// twips).  The floating menu preview and the floating help tips are two of them.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class TitledPane;

class FloatingPaneWindow : public QWidget {
    Q_OBJECT
public:
    // The settings keys of the window's left, top, width and height.
    struct GeometryKeys {
        QString Left, Top, Width, Height;
    };

    // Operating-system hit-test codes of the frame: x, y inside a window of
    // W by H pixels.  0 outside, 1 inside, 10 to 17 the edges and corners.
    static int FrameHitTest(int x, int y, int W, int H);

    // The smallest window, in twips.
    static constexpr long MinWidthTwips = 3000;
    static constexpr long MinHeightTwips = 1500;

    // Stores the position and size, unless the window is minimised.
    void SaveGeometry();

protected:
    // `designSize` in pixels.  `centreMissing`: each missing value takes the
    // centred place or the design size; otherwise the stored values count only
    // when a height is stored.
    FloatingPaneWindow(QWidget* owner, Qt::WindowFlags kind, GeometryKeys keys, QSize designSize, bool centreMissing);
    // Puts the pane inside the frame and makes it the window's title.
    void Host(TitledPane* pane);

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void placeFromSettings(QSize designSize, bool centreMissing);
    static constexpr int Frame = 4;
    GeometryKeys keys_;
    TitledPane* pane_ = nullptr;
    // Sizing by hand where the window system cannot: the edge held and where it started.
    int sizingCode_ = 0;
    QPoint sizingFrom_;
    QRect sizingStart_;
};
