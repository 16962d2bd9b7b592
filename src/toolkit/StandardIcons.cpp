#include "toolkit/StandardIcons.h"

QIcon StandardIcons::Get(const QStyle* style, QStyle::StandardPixmap icon) {
    if (!style) return {};
    return style->standardIcon(icon);
}
