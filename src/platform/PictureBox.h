#pragma once
// A picture box: a frame, optionally bordered, that shows a picture and keeps
// what is drawn into it.  Its persistent drawing (Image) always covers the
// inner area; clearing it (Cls) shows the back colour and the picture again.
#include "images/PictureSurface.h"

#include <QFrame>
#include <QImage>
#include <QtGlobal>

class PictureBox : public QFrame, public PictureSurface {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // 0: no border; 1: a fixed single border.
    qint16 BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(qint16 style);

    // Colour number 0x00BBGGRR.
    qint32 BackColor() const { return backColor_; }
    void SetBackColor(qint32 colour);

    const QImage& Picture() const { return picture_; }
    // Shows the picture at the top left of the inner area, over the back colour.
    void SetPicture(const QImage& picture) override;

    // The persistent drawing, as large as the inner area.
    QImage& Image() override;
    // Clears the drawing: back colour, then the picture.
    void Cls() override;

    // The inner area in pixels.
    int ScaleWidth() const override { return contentsRect().width(); }
    int ScaleHeight() const override { return contentsRect().height(); }

    int SurfaceWidth() const override { return width(); }
    int SurfaceHeight() const override { return height(); }
    void ResizeSurface(int w, int h) override { resize(w, h); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QImage image_;
    qint32 backColor_;
    qint16 borderStyle_ = 1;
};
