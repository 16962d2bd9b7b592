// Library folder preparation: the library files of an earlier build out,
// "dot.gif" in, the current library files written from the library data file.
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "compiler/CreateMenuRoutines.h"
#include "compiler/LibraryExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CreateMenuRoutines {

namespace {

bool pathExists(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

// Removes a file when it is there; a file that stays is a failure.
void removeFile(const QString& path, QStringList& failures) {
    if (!pathExists(path)) return;
    QFile file(path);
    if (!file.remove()) failures << path + QStringLiteral(": could not be deleted (") + file.errorString() + u')';
}

} // namespace

bool PrepareLibraryFolder(QString& rootFolder, QString& libraryPath, QString& dotGifFolder, bool& twoLibraryFiles,
                          QStringList& failures) {
    const QString folder = QDir::cleanPath(FileHandling::ToLocalSeparators(rootFolder + u'/' + libraryPath));
    // The previews refresh only the first two files and leave the others of
    // an earlier compile alone; a compile clears them all, the retired
    // "orvlib6.js" included.
    const int last = twoLibraryFiles ? 1 : 7;
    for (int i = 0; i <= last; ++i) removeFile(folder + QStringLiteral("/orvlib%1.js").arg(i), failures);

    // A program folder without "dot.gif" leaves the library folder without it.
    const QString dotGif = Constants::ProgramFolder() + QStringLiteral("/dot.gif");
    if (FileHandling::FileExists(dotGif)) {
        const QString target =
            QDir::cleanPath(FileHandling::ToLocalSeparators(rootFolder + u'/' + dotGifFolder) + QStringLiteral("/dot.gif"));
        removeFile(target, failures);
        QFile source(dotGif);
        if (!pathExists(target) && !source.copy(target))
            failures << target + QStringLiteral(": ") + source.errorString();
    }

    // While compiling, the Compile command reports every failure at once;
    // a preview gets the export's own message.
    const LibraryExport::ExportResult result =
        LibraryExport::ExportOrvlib(rootFolder, libraryPath, twoLibraryFiles, Constants::IsCompiling ? &failures : nullptr);
    return result != LibraryExport::ExportResult::Damaged;
}

} // namespace CreateMenuRoutines
