#pragma once
// The program's colours on its message boxes.  HookMessageBoxColors arms a
// one-shot hook: every dialog shown while it is armed gets the colours in its
// own palette, and the hook goes when such a dialog closes, so later dialogs
// keep the standard look.  Each dialog owns its colours: a box over another
// leaves the one below as it was.  Colour numbers are 0x00BBGGRR.
#include <QPixmap>
#include <QtGlobal>
#include <optional>

class QWidget;

// A background: a colour number or a picture, which is tiled.
class MsgBoxBackground {
public:
    MsgBoxBackground(qint32 color) : color_(color) {}
    MsgBoxBackground(const QPixmap& picture) : picture_(picture) {}
    bool IsPicture() const { return !color_.has_value(); }
    qint32 Color() const { return color_.value_or(0); }
    const QPixmap& Picture() const { return picture_; }

private:
    std::optional<qint32> color_;
    QPixmap picture_;
};

struct MessageBoxColors {
    std::optional<qint32> TextColor;
    std::optional<MsgBoxBackground> BackColor;
    std::optional<qint32> EditTextColor;
    std::optional<MsgBoxBackground> EditBackColor;
};

// Records the values (a value left out, or a null picture, is not given and
// leaves that part of the dialog's own palette alone) and arms the hook
// unless it is armed already; the latest values colour the next dialog.
void HookMessageBoxColors(std::optional<qint32> textColor = std::nullopt,
                          std::optional<MsgBoxBackground> backColor = std::nullopt,
                          std::optional<qint32> editTextColor = std::nullopt,
                          std::optional<MsgBoxBackground> editBackColor = std::nullopt);
// Disarms the hook without colouring anything (a box answered without being shown).
void UnhookMessageBoxColors();
bool IsMessageBoxHookArmed();
// Puts the colours into the widget's own palette.
void ApplyMessageBoxColors(QWidget* dialog, const MessageBoxColors& colors);
