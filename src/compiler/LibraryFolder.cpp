// Library folder preparation.  Until the library export is in place this
// stand-in leaves the library folder as it is.
#include "compiler/CreateMenuRoutines.h"

namespace CreateMenuRoutines {

bool PrepareLibraryFolder(QString& rootFolder, QString& libraryPath, QString& dotGifFolder, bool& twoLibraryFiles,
                          QStringList& failures) {
    Q_UNUSED(rootFolder);
    Q_UNUSED(libraryPath);
    Q_UNUSED(dotGifFolder);
    Q_UNUSED(twoLibraryFiles);
    Q_UNUSED(failures);
    return true;
}

} // namespace CreateMenuRoutines
