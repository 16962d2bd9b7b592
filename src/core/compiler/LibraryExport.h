#pragma once
// The library files of a compiled menu ("orvlib0.js" to "orvlib5.js" and
// "orvlib7.js") written from the library data file "orvlib.dat" of the
// program folder.
//
// The data file is a run of records without header or padding: a signed
// 32-bit little-endian build number, a 16-bit little-endian length and that
// many bytes of text.  Every record must carry this program's build number.
// Record i gives "orvlib<i>.js", except the seventh, which gives
// "orvlib7.js" (there is no "orvlib6.js").
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace LibraryExport {

enum class ExportResult {
    Written,  // every library file of the set was written
    Failed,   // a read or write failed; the rest of the set was not written
    Damaged   // a record of another build (or a cut-off file): the build must stop
};

// "orvlib.dat" in the program folder.
QString LibraryDataFile();
// The library file a record becomes: "orvlib0.js" ... "orvlib5.js", "orvlib7.js".
QString LibraryFileName(int record);

// Writes the library files into rootFolder + "/" + libraryPath (the path may
// be in URL form, "/orvdata").  The reduced set (twoFiles, the previews) is
// the first two records as they are; the full set is all seven, each without
// its marked sections "AA" and "BB".  Texts are written byte for byte; the
// full set as kept files (replaced whole, synced), the previews' set as
// scratch files.
//
// A record of another build ends the export with Damaged (the files written
// before it stay): the caller tells the user, and the program stays open.
// Any other failure (data file missing or unreadable, a file that cannot be
// written) ends the export too: it is added to `failures` when given, and
// otherwise shown in a message box.
ExportResult ExportOrvlib(const QString& rootFolder, const QString& libraryPath, bool& twoFiles,
                          QStringList* failures = nullptr);

// Removes the first section of that name, markers included: from the start
// marker "var <name>='<first letter>1';" to the first end marker
// "var <name>='<first letter>2';" after it.  Without both the text is unchanged.
void RemoveMarkedLibrarySection(QByteArray& text, const QString& name);
// Keeps the sections and drops every start marker, then every end marker.
void RemoveLibraryMarkers(QByteArray& text, const QString& name);

} // namespace LibraryExport
