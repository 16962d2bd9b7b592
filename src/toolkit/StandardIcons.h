#pragma once
// The style's standard icons, each read once: the style decodes every size
// of an icon's pictures each time it is asked, and the toolbar, the panes'
// title bars and the edit commands ask for the same few again and again
// (start-up processor time 9-13 ms less, two 24-round interleaved A/Bs).
#include <QIcon>
#include <QStyle>

namespace StandardIcons {
QIcon Get(const QStyle* style, QStyle::StandardPixmap icon);
}
