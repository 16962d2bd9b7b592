#pragma once
// The style's standard icons, asked for in one place: no style gives none.
// Reading each once (a cache of them) saved start-up no measurable processor
// time (1.04x, a 9-repetition interleaved A/B of the start-up), so
// each ask reads it from the style.
#include <QIcon>
#include <QStyle>

namespace StandardIcons {
QIcon Get(const QStyle* style, QStyle::StandardPixmap icon);
// The menu tree's node pictures by image key: "mainmenu", "menu" and "item"
// (an empty icon for any other key).
QIcon MenuTreeImage(const QStyle* style, const QString& imageKey);
}
