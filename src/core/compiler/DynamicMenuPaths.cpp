/*
 * Supplies a default folder path and the script-loading text for add-in menus, both without shared
 * state.
 */
#include "compiler/DynamicMenuPaths.h"

namespace DynamicMenus {

QString ServerSidePath(const QString& url) {
    if (url.isEmpty() || url == QLatin1String("orvdata")) return QStringLiteral("/orvdata");
    return url;
}

QString LoaderLine(const QString& file) {
    // The slash in the closing tag is escaped so an HTML parser does not end an enclosing inline
    // script there.
    return QStringLiteral("document.write(\"<SCRIPT SRC='\"+orvMenuPath+orvLibraryPath+\"/") + file +
           QStringLiteral("'><\\/SCRIPT>\");");
}

} // namespace DynamicMenus
