/*
 * Colours dialogs as they appear by watching the application's events. HookMessageBoxColors stores
 * the colours in one shared hook object and installs it as an event filter on qApp, so the
 * application object must exist by then. The Show event of a top-level QDialog leads to
 * ApplyMessageBoxColors; the hiding or destruction of a coloured dialog removes the filter again.
 */
#include "toolkit/MessageBoxColors.h"

#include "toolkit/DialogLook.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QHash>

namespace {

class MessageBoxHook : public QObject {
public:
    static MessageBoxHook& Instance() {
        static MessageBoxHook h;
        return h;
    }
    MessageBoxColors Colors;
    bool Armed = false;
    // The dialogs coloured since the hook was armed; the first to close disarms it.
    QHash<QDialog*, QMetaObject::Connection> Coloured;

    void Arm() {
        // Arming again keeps the filter and the Coloured entries, so a dialog already coloured
        // does not take the newer values.
        if (Armed) return;
        qApp->installEventFilter(this);
        Armed = true;
    }
    void Disarm() {
        if (!Armed) return;
        qApp->removeEventFilter(this);
        Armed = false;
        // The destroyed connections must go with their entries: one left behind would let the late
        // death of an old dialog disarm a hook armed since for another box.
        for (const auto& c : std::as_const(Coloured)) QObject::disconnect(c);
        Coloured.clear();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && !Coloured.contains(dialog)) {
                ApplyMessageBoxColors(dialog, Colors);
                // When destroyed is emitted the QDialog part is already gone, so the captured
                // pointer serves only as a key and must not be dereferenced.
                Coloured.insert(dialog, QObject::connect(dialog, &QObject::destroyed, this, [this, dialog] {
                                    Coloured.remove(dialog);
                                    Disarm();
                                }));
            }
        } else if (event->type() == QEvent::Hide) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && Coloured.contains(dialog)) Disarm();
        }
        // False passes the event on; the hook only observes.
        return false;
    }
};

QBrush brushOf(const MsgBoxBackground& b) {
    return b.IsPicture() ? QBrush(b.Picture()) : QBrush(ColorOf(b.Color()));
}

bool given(const std::optional<MsgBoxBackground>& b) { return b && !(b->IsPicture() && b->Picture().isNull()); }

} // namespace

void HookMessageBoxColors(std::optional<qint32> textColor, std::optional<MsgBoxBackground> backColor,
                          std::optional<qint32> editTextColor, std::optional<MsgBoxBackground> editBackColor) {
    MessageBoxHook& h = MessageBoxHook::Instance();
    h.Colors = MessageBoxColors{textColor, given(backColor) ? backColor : std::nullopt, editTextColor,
                                given(editBackColor) ? editBackColor : std::nullopt};
    h.Arm();
}

void UnhookMessageBoxColors() { MessageBoxHook::Instance().Disarm(); }

bool IsMessageBoxHookArmed() { return MessageBoxHook::Instance().Armed; }

void ApplyMessageBoxColors(QWidget* dialog, const MessageBoxColors& colors) {
    if (!dialog) return;
    // Starts from the dialog's present palette, so roles without a given colour keep their values.
    // Setting a role without naming a colour group changes the active, inactive and disabled
    // groups alike.
    QPalette pal = dialog->palette();
    if (colors.TextColor) {
        const QColor text = ColorOf(*colors.TextColor);
        for (auto role : {QPalette::WindowText, QPalette::ButtonText}) pal.setColor(role, text);
    }
    if (colors.BackColor) {
        const QBrush back = brushOf(*colors.BackColor);
        for (auto role : {QPalette::Window, QPalette::Button}) pal.setBrush(role, back);
    }
    if (colors.EditTextColor) pal.setColor(QPalette::Text, ColorOf(*colors.EditTextColor));
    if (colors.EditBackColor) pal.setBrush(QPalette::Base, brushOf(*colors.EditBackColor));
    dialog->setPalette(pal);
    if (colors.BackColor) dialog->setAutoFillBackground(true);
}
