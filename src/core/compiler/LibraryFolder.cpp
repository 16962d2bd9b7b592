// Library folder preparation: the library files of an earlier build out,
// "dot.gif" in, the current library files written from the library data file.
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/WriteRecovery.h"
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
    // "dot.gif" and the library files take one record in turn, and what
    // stopped writes left in their folder is mended once for them all.
    const WriteRecovery::Reuse oneRecord;
    FileReplacement::MendBeforeWriting(folder);
    // The export rewrites the library files in place (a preview only the
    // first two, leaving those of an earlier compile alone); a compile
    // removes the retired "orvlib6.js".  A link in place of a library file
    // goes, rather than the file it points to being written.
    const int last = twoLibraryFiles ? 1 : 7;
    for (int i = 0; i <= last; ++i) {
        const QString file = folder + QStringLiteral("/orvlib%1.js").arg(i);
        if (i == 6 || QFileInfo(file).isSymLink()) removeFile(file, failures);
    }

    // A program folder without "dot.gif" leaves the library folder without it.
    const QString dotGif = Constants::ProgramFolder() + QStringLiteral("/dot.gif");
    if (FileHandling::FileExists(dotGif)) {
        const QString target =
            QDir::cleanPath(FileHandling::ToLocalSeparators(rootFolder + u'/' + dotGifFolder) + QStringLiteral("/dot.gif"));
        if (QFileInfo(target).isSymLink()) removeFile(target, failures);
        QByteArray bytes, there;
        QString error;
        // A preview's is its own scratch, as its library files are: written
        // over where it differs, with no record kept (nor a word about none).
        const auto write = [&] {
            if (!twoLibraryFiles) return FileHandling::ReplaceFileIfChanged(target, bytes, &error, FileHandling::Beside::Open);
            return (FileHandling::ReadWholeFile(target, there) && there == bytes) ||
                   FileHandling::WriteScratchFile(target, bytes, &error);
        };
        if (!FileHandling::ReadWholeFile(dotGif, bytes, &error) || !write()) failures << target + QStringLiteral(": ") + error;
    }

    // While compiling, the Compile command reports every failure at once.  A
    // preview's files are scratch files, skipped when they cannot be written
    // as its pages are: a folder the user may not write would otherwise tell
    // of each preview built, before whatever command the user gave.  The
    // menu generations outside the Compile command get the export's message.
    const bool listed = Constants::IsCompiling || twoLibraryFiles;
    const LibraryExport::ExportResult result =
        LibraryExport::ExportOrvlib(rootFolder, libraryPath, twoLibraryFiles, listed ? &failures : nullptr);
    return result != LibraryExport::ExportResult::Damaged;
}

} // namespace CreateMenuRoutines
