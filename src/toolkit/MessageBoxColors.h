#pragma once
// Colours for the next message box: set just before a box is shown and taken
// (and cleared) by the box itself, so that every program message box shares
// the program's look.  Colour numbers are 0x00BBGGRR.
#include <QtGlobal>
#include <optional>

class QWidget;

struct MessageBoxColors {
    qint32 TextColor = 0;
    qint32 BackColor = 0;
    qint32 EditTextColor = 0;
    qint32 EditBackColor = 0;
};

void HookMessageBoxColors(qint32 textColor, qint32 backColor, qint32 editTextColor, qint32 editBackColor);
// The colours hooked for the next box, once: the hook removes itself.
std::optional<MessageBoxColors> TakeMessageBoxColors();
// Paints a message box (or any dialog) in the given colours.
void ApplyMessageBoxColors(QWidget* box, const MessageBoxColors& colors);
