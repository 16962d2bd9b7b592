/*
 * Looks icons up in the given QStyle; image keys match exactly, case included, and a null style or
 * an unknown key ends in an empty QIcon.
 */
#include "toolkit/StandardIcons.h"

QIcon StandardIcons::Get(const QStyle* style, QStyle::StandardPixmap icon) {
    if (!style) return {};
    return style->standardIcon(icon);
}

QIcon StandardIcons::MenuTreeImage(const QStyle* style, const QString& imageKey) {
    if (imageKey == QLatin1String("mainmenu")) return Get(style, QStyle::SP_DirHomeIcon);
    if (imageKey == QLatin1String("menu")) return Get(style, QStyle::SP_DirIcon);
    if (imageKey == QLatin1String("item")) return Get(style, QStyle::SP_FileIcon);
    return QIcon();
}
