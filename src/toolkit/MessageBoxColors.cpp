#include "toolkit/MessageBoxColors.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {
std::optional<MessageBoxColors>& pending() {
    static std::optional<MessageBoxColors> p;
    return p;
}
QColor fromColorNumber(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
} // namespace

void HookMessageBoxColors(qint32 textColor, qint32 backColor, qint32 editTextColor, qint32 editBackColor) {
    pending() = MessageBoxColors{textColor, backColor, editTextColor, editBackColor};
}

std::optional<MessageBoxColors> TakeMessageBoxColors() {
    auto c = pending();
    pending().reset();
    return c;
}

void ApplyMessageBoxColors(QWidget* box, const MessageBoxColors& colors) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, fromColorNumber(colors.BackColor));
    pal.setColor(QPalette::WindowText, fromColorNumber(colors.TextColor));
    pal.setColor(QPalette::Base, fromColorNumber(colors.EditBackColor));
    pal.setColor(QPalette::Text, fromColorNumber(colors.EditTextColor));
    pal.setColor(QPalette::Button, fromColorNumber(colors.BackColor));
    pal.setColor(QPalette::ButtonText, fromColorNumber(colors.TextColor));
    box->setPalette(pal);
    box->setAutoFillBackground(true);
}
