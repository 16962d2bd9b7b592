#include "toolkit/frmResource.h"
#include "toolkit/StandardIcons.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// A command's picture: the style's picture of the command, marked in its
// lower right corner with one small square for an item or a stack of two
// for a group, and its greyed form.
frmResource::PictureArray makePictures(QStyle::StandardPixmap command, bool group) {
    QStyle* style = QApplication::style();
    const int size = style->pixelMetric(QStyle::PM_SmallIconSize);
    QPixmap normal = StandardIcons::Get(style, command).pixmap(size, size);
    if (normal.isNull()) {
        normal = QPixmap(size, size);
        normal.fill(Qt::transparent);
    }
    {
        QPainter p(&normal);
        const int mark = qMax(4, size / 3);
        const QRect box(size - mark, size - mark, mark - 1, mark - 1);
        p.setPen(Qt::black);
        p.setBrush(group ? QColor(0x33, 0x66, 0xCC) : QColor(0xFF, 0xCC, 0x33));
        if (group) p.drawRect(box.translated(-2, -2));
        p.drawRect(box);
    }
    QStyleOption option;
    option.palette = QApplication::palette();
    return {normal, style->generatedIconPixmap(QIcon::Disabled, normal, &option)};
}

QPixmap blank(int width, int height) {
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    return picture;
}

// A small green square with a white tick: the row is customised.
QPixmap greenMark() {
    QPixmap picture = blank(11, 11);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x1E, 0x7B, 0x1E));
    p.setBrush(QColor(0x3C, 0xB3, 0x3C));
    p.drawRoundedRect(QRectF(0.5, 0.5, 10, 10), 2, 2);
    p.setPen(QPen(Qt::white, 1.6));
    p.drawPolyline(QPolygonF({QPointF(2.5, 5.5), QPointF(4.5, 7.5), QPointF(8.5, 3)}));
    return picture;
}

// A boxed plus (collapsed) or minus (expanded), 17 pixels wide (255 twips).
QPixmap groupIcon(bool expanded) {
    QPixmap picture = blank(17, 11);
    QPainter p(&picture);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 8, 8);
    p.setPen(Qt::black);
    p.drawLine(5, 5, 9, 5);
    if (!expanded) p.drawLine(7, 3, 7, 7);
    return picture;
}

// The style button's mark: a light square, or a warm one while it flashes.
// The style button's face: a strip wider and taller than any style button,
// shown unscaled under its caption.
QPixmap styleFace(bool flashing) {
    QPixmap picture(800, 40);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 0, 22);
    g.setColorAt(0, flashing ? QColor(0xFF, 0xE0, 0x80) : QColor(0xF4, 0xF4, 0xF4));
    g.setColorAt(1, flashing ? QColor(0xF0, 0xB0, 0x30) : QColor(0xD8, 0xD8, 0xD8));
    p.fillRect(picture.rect(), g);
    return picture;
}

// An arrow to the right (copy the value on) or a circular arrow (refresh).
QPixmap buttonFace(bool refresh) {
    QPixmap picture = blank(14, 14);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1.5));
    if (refresh) {
        p.drawArc(QRectF(2.5, 2.5, 9, 9), 60 * 16, 300 * 16);
        p.drawLine(QPointF(9.5, 1.5), QPointF(10.5, 4.5));
        p.drawLine(QPointF(10.5, 4.5), QPointF(7.5, 5));
    } else {
        p.drawLine(QPointF(2, 7), QPointF(11, 7));
        p.drawLine(QPointF(8, 4), QPointF(11, 7));
        p.drawLine(QPointF(8, 10), QPointF(11, 7));
    }
    return picture;
}

} // namespace

namespace frmResource {
const QPixmap& picGreen() {
    static const QPixmap picture = greenMark();
    return picture;
}
const QPixmap& Pic1(int index) {
    static const QPixmap pictures[2] = {groupIcon(false), groupIcon(true)};
    return pictures[index == 0 ? 0 : 1];
}
const QPixmap& picA() {
    static const QPixmap picture = styleFace(true);
    return picture;
}
const QPixmap& picB() {
    static const QPixmap picture = styleFace(false);
    return picture;
}
const QPixmap& Picture1() {
    static const QPixmap picture = buttonFace(false);
    return picture;
}
const QPixmap& Picture2() {
    static const QPixmap picture = buttonFace(true);
    return picture;
}

#define ORV_PICTURES(name, command, group)                                          \
    const PictureArray& name() {                                                    \
        static const PictureArray pictures = makePictures(QStyle::command, group); \
        return pictures;                                                            \
    }
ORV_PICTURES(pasteItem, SP_DialogApplyButton, false)
ORV_PICTURES(pasteGroup, SP_DialogApplyButton, true)
ORV_PICTURES(cutItem, SP_DialogDiscardButton, false)
ORV_PICTURES(cutGroup, SP_DialogDiscardButton, true)
ORV_PICTURES(copyItem, SP_FileLinkIcon, false)
ORV_PICTURES(copyGroup, SP_FileLinkIcon, true)
ORV_PICTURES(delItem, SP_TrashIcon, false)
ORV_PICTURES(delGroup, SP_TrashIcon, true)
#undef ORV_PICTURES
} // namespace frmResource
