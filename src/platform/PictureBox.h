#pragma once
// A picture box: a frame, optionally bordered, that shows a picture and keeps
// what is drawn into it.  Its persistent drawing (Image) always covers the
// inner area; clearing it (Cls) shows the back colour and the picture again.
#include <QFrame>
#include <QImage>
#include <QtGlobal>

class PictureBox : public QFrame {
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
    void SetPicture(const QImage& picture);

    // The persistent drawing, as large as the inner area.
    QImage& Image();
    // Clears the drawing: back colour, then the picture.
    void Cls();

    // The inner area in pixels.
    int ScaleWidth() const { return contentsRect().width(); }
    int ScaleHeight() const { return contentsRect().height(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QImage image_;
    qint32 backColor_;
    qint16 borderStyle_ = 1;
};
