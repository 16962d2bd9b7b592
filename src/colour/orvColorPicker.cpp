#include "colour/orvColorPicker.h"

#include "base/Constants.h"
#include "app/frmMain.h"

#include <QColorDialog>
#include <QCursor>
#include <QPointer>

namespace {
orvColorPicker::Handler& handler() {
    static orvColorPicker::Handler h;
    return h;
}
QColor toQColor(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
qint32 fromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
} // namespace

orvColorPicker::orvColorPicker(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("orvColorPicker")); }

void orvColorPicker::SetHandler(Handler h) { handler() = std::move(h); }

void orvColorPicker::Show() {
    if (handler()) {
        Color = handler()(*this);
        return;
    }
    QColorDialog dialog(toQColor(Color), MainForm);
    dialog.setWindowTitle(QStringLiteral("Color"));
    dialog.move(DialogLeft, DialogTop);
    Color = dialog.exec() == QDialog::Accepted ? fromQColor(dialog.selectedColor()) : -2;
}

orvColorPicker* orvColorPicker::OfMainWindow() {
    static QPointer<orvColorPicker> picker;
    QObject* owner = MainForm;
    if (!picker || picker->parent() != owner) picker = new orvColorPicker(owner);
    return picker;
}

bool PickColorAtCursor(qint32& color) {
    orvColorPicker* picker = orvColorPicker::OfMainWindow();
    const QPoint mouse = QCursor::pos();
    picker->DialogLeft = mouse.x();
    picker->DialogTop = mouse.y();
    picker->Color = color;
    picker->ShowNone = false;
    picker->Show();
    if (picker->Color < 0) return false;
    color = picker->Color;
    return true;
}
