#include "app/frmResource.h"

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
    QPixmap normal = style->standardIcon(command).pixmap(size, size);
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

} // namespace

namespace frmResource {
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
