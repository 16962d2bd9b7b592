/*
 * Builds what is seen in layers: the back colour, the picture over it, then whatever callers draw
 * into the persistent image. A new colour or picture goes through Cls, which rebuilds the image
 * and so drops earlier drawing. Painting only copies the image to the widget, after refitting it
 * if the inner area has changed size.
 */
#include "platform/PictureBox.h"

#include <QPainter>

namespace {
QColor toQColor(qint32 colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
} // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    const QColor face = palette().color(QPalette::Window);
    backColor_ = face.red() | (face.green() << 8) | (face.blue() << 16);
    SetBorderStyle(1);
}

// Every style other than 0 gives the same sunken panel. The border takes its room from
// contentsRect, so the drawing is refitted at the next call to Image.
void PictureBox::SetBorderStyle(qint16 style) {
    borderStyle_ = style;
    if (style == 0) {
        setFrameStyle(QFrame::NoFrame);
    } else {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
    update();
}

void PictureBox::SetBackColor(qint32 colour) {
    backColor_ = colour;
    Cls();
}

void PictureBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    Cls();
}

QImage& PictureBox::Image() {
    const QSize inner = contentsRect().size();
    if (image_.size() != inner) {
        // The drawing grows and shrinks with the box and keeps what it holds.
        QImage grown(inner, QImage::Format_RGB32);
        grown.fill(toQColor(backColor_));
        if (!image_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, image_);
        }
        image_ = grown;
    }
    return image_;
}

void PictureBox::Cls() {
    QImage& drawing = Image();
    drawing.fill(toQColor(backColor_));
    if (!picture_.isNull()) {
        QPainter p(&drawing);
        p.drawImage(0, 0, picture_);
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), Image());
}
