#include "toolkit/orvButton.h"

#include "toolkit/DialogLook.h"

#include <QIcon>
#include <QMouseEvent>

orvButton::orvButton(int index, QWidget* parent) : QToolButton(parent), index_(index) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] { emit Click(index_); });
}

void orvButton::setBackColor(qint32 color) {
    backColor_ = color;
    SetBackColor(this, color);
}

void orvButton::setPictureBackground(const QPixmap& picture) {
    pictureBackground_ = picture;
    showPictures();
}

void orvButton::setPictureDisabled(const QPixmap& picture) {
    pictureDisabled_ = picture;
    showPictures();
}

void orvButton::showPictures() {
    QIcon icon(pictureBackground_);
    if (!pictureDisabled_.isNull()) icon.addPixmap(pictureDisabled_, QIcon::Disabled);
    setIcon(icon);
}

void orvButton::SetText(const QString& caption) {
    setText(caption);
    // A caption beside a picture; a caption alone fills the button.
    setToolButtonStyle(pictureBackground_.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
}

void orvButton::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    emit OnMouseDown(event->button(), event->modifiers(), pos.x() * 15, pos.y() * 15);
    QToolButton::mousePressEvent(event);
}
