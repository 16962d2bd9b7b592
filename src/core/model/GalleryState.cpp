/*
 * Holds the selected theme's state as plain globals and turns it into image paths; ThemeAssetPath
 * builds on GetThemeAssetFolder, which reads the globals afresh on each call.
 */
#include "model/GalleryState.h"

#include "base/Constants.h"
#include "base/FileHandling.h"
#include "model/MenuTree.h"
#include "model/RecordColl.h"

#include <QDir>
#include <QFileInfo>

namespace GalleryState {
bool isGallery = false;
QString StyleSelected;
bool v3 = false;
QString ThemeImageFolder;
RecordColl GalleryElementColl;
// Built on the first call, not at program start; later calls get the same tree.
MenuTree& tvTreeView() {
    static MenuTree tree;
    return tree;
}
} // namespace GalleryState

namespace APIsConstants {
QString GetThemeAssetFolder() {
    if (!GalleryState::ThemeImageFolder.isEmpty()) return GalleryState::ThemeImageFolder;
    const QString folder = QStringLiteral("Theme Gallery/") + GalleryState::StyleSelected +
                           (GalleryState::v3 ? QStringLiteral("-images") : QStringLiteral("-assets"));
    return Constants::FindDataFile(folder) + u'/';
}

QString ThemeAssetPath(const QString& fileName) {
    const QString folder = GetThemeAssetFolder();
    const QString path = folder + fileName;
    // cleanPath drops the trailing '/', so path() gives the parent folder: "T/Blue-assets/" leads
    // to "T".
    const QString themeFolder = QFileInfo(QDir::cleanPath(folder)).path();
    return FileHandling::ReachesInto(path, themeFolder) ? path : QString();
}
} // namespace APIsConstants
