#pragma once
// The paths and loader lines of the add-in menus, which the add-ins write too.
#include <QString>

namespace DynamicMenus {

// The server-side menu's library or images path for the project's setting:
// empty or the bare "orvdata" mean "/orvdata".
QString ServerSidePath(const QString& url);

// The loader line of an add-in library file, as the menu file writes it.
QString LoaderLine(const QString& file);

} // namespace DynamicMenus
