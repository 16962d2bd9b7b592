#include "toolkit/StandardIcons.h"

#include "base/SpeedTricks.h"

#include <QHash>
#include <utility>

QIcon StandardIcons::Get(const QStyle* style, QStyle::StandardPixmap icon) {
    if (!style) return {};
    if (!SpeedTricks::StandardIconsReadOnce) return style->standardIcon(icon);
    static QHash<std::pair<const QStyle*, int>, QIcon> read;
    const std::pair<const QStyle*, int> key(style, int(icon));
    auto found = read.constFind(key);
    if (found == read.constEnd()) found = read.insert(key, style->standardIcon(icon));
    return *found;
}
