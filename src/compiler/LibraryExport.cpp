/*
 * Unpacks the menu's script libraries from one data file into a library folder. ExportOrvlib reads
 * the records strictly in sequence, and a record's position alone decides its file name. It writes
 * either the full set for a compile or the first two files for a preview, and stops at the first
 * record or file that fails; files written before that stay. The two marker functions edit library
 * text in memory and rely on the same start and end markers.
 */
#include "compiler/LibraryExport.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "toolkit/ModalForms.h"
#include "compiler/frmCorrupted.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace LibraryExport {

namespace {

// Records 0 to 6, which become orvlib0.js to orvlib5.js and orvlib7.js.
constexpr int FullSet = 7;
constexpr int ReducedSet = 2;
// Four bytes and then two, both little-endian; the two-byte length limits a text to 65535 bytes.
constexpr qint64 RecordHeaderSize = 6;  // build number, text length

// For "AA" the start marker is var AA='A1'; and the end marker var AA='A2'; so both are valid
// script statements if left in the text.
QByteArray startMarker(const QString& name) {
    return ("var " + name + "='" + name.left(1) + "1';").toLatin1();
}
QByteArray endMarker(const QString& name) {
    return ("var " + name + "='" + name.left(1) + "2';").toLatin1();
}

struct LibraryRecord {
    qint32 BuildNumber = 0;
    QByteArray Text;
};

// The next record of the data file; false when the file ends before the
// record does.
bool readRecord(QFile& data, LibraryRecord& record) {
    // A short read has to be caught before the numbers are taken from the buffer, which would
    // otherwise be read past its end.
    const QByteArray head = data.read(RecordHeaderSize);
    if (head.size() != RecordHeaderSize) return false;
    record.BuildNumber = qFromLittleEndian<qint32>(head.constData());
    const auto length = qFromLittleEndian<quint16>(head.constData() + 4);
    record.Text = data.read(length);
    return record.Text.size() == length;
}

// The damaged-installation notice, modal and without owner.  The program
// stays open: only the build that asked for the libraries stops.
void showDamagedNotice() {
    frmCorrupted notice;
    ModalForms::ShowModal(notice);
}

// With a list the failure is left for the caller to report; with null it is shown at once.
// Returning Failed lets callers write it as one return statement.
ExportResult fail(const QString& description, QStringList* failures) {
    if (failures)
        failures->append(description);
    else
        APIsConstants::ShowMessageBox(description, APIsConstants::vbOKOnly, QString());
    return ExportResult::Failed;
}

} // namespace

QString LibraryDataFile() { return Constants::ProgramFolder() + QStringLiteral("/orvlib.dat"); }

QString LibraryFileName(int record) {
    // The number 6 is skipped: record 6 is written as orvlib7.js.
    return QStringLiteral("orvlib%1.js").arg(record == 6 ? 7 : record);
}

ExportResult ExportOrvlib(const QString& rootFolder, const QString& libraryPath, bool& twoFiles,
                          QStringList* failures) {
    QFile data(LibraryDataFile());
    if (!data.open(QIODevice::ReadOnly))
        return fail(data.fileName() + QStringLiteral(": ") + data.errorString(), failures);

    const QString folder = QDir::cleanPath(FileHandling::ToLocalSeparators(rootFolder + u'/' + libraryPath));
    const int count = twoFiles ? ReducedSet : FullSet;
    for (int i = 0; i < count; ++i) {
        LibraryRecord record;
        // A record from another build counts as damaged just like a truncated one, so data file
        // and program must be of the same build.
        if (!readRecord(data, record) || record.BuildNumber != Constants::BuildNumber) {
            data.close();
            showDamagedNotice();
            return ExportResult::Damaged;
        }
        // A compile drops the sections marked AA and BB from each file; a preview keeps them,
        // markers included.
        if (!twoFiles) {
            RemoveMarkedLibrarySection(record.Text, QStringLiteral("AA"));
            RemoveMarkedLibrarySection(record.Text, QStringLiteral("BB"));
        }
        const QString target = folder + u'/' + LibraryFileName(i);
        QString error;
        // The two files of a preview are rewritten at every refresh: scratch
        // files.  A compile mostly finds the same library files in place.
        const bool written = twoFiles ? FileHandling::WriteScratchFile(target, record.Text, &error)
                                      : FileHandling::ReplaceFileIfChanged(target, record.Text, &error);
        if (!written)
            return fail(target + QStringLiteral(": ") + error, failures);
    }
    return ExportResult::Written;
}

// Cuts the first marked section together with its markers: "x", start, "y", end, "z" becomes "xz".
// The end is sought only after the start, and if either marker is absent the text stays whole.
void RemoveMarkedLibrarySection(QByteArray& text, const QString& name) {
    const QByteArray start = startMarker(name), end = endMarker(name);
    const qsizetype p1 = text.indexOf(start);
    if (p1 < 0) return;
    const qsizetype p2 = text.indexOf(end, p1 + 1);
    if (p2 < 0) return;
    text = text.left(p1) + text.mid(p2 + end.size());
}

// The counterpart for keeping a section: all markers of that name go, the text between them stays.
void RemoveLibraryMarkers(QByteArray& text, const QString& name) {
    text.replace(startMarker(name), QByteArray());
    text.replace(endMarker(name), QByteArray());
}

} // namespace LibraryExport
