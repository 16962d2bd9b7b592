#include "compiler/LibraryExport.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/WriteRecovery.h"

#include <QDir>
#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <vector>

namespace LibraryExport {

namespace {

constexpr int FullSet = 7;
constexpr int ReducedSet = 2;
constexpr qint64 RecordHeaderSize = 6;  // build number, text length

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
bool readRecord(QIODevice& data, LibraryRecord& record) {
    const QByteArray head = data.read(RecordHeaderSize);
    if (head.size() != RecordHeaderSize) return false;
    record.BuildNumber = qFromLittleEndian<qint32>(head.constData());
    const auto length = qFromLittleEndian<quint16>(head.constData() + 4);
    record.Text = data.read(length);
    return record.Text.size() == length;
}

ExportResult fail(const QString& description, QStringList* failures) {
    if (failures)
        failures->append(description);
    else
        APIsConstants::ShowMessageBox(description, APIsConstants::vbOKOnly, QString());
    return ExportResult::Failed;
}

// The library texts of the data file as a build writes them (for the full
// set, without the sections only the preview's two files keep).  Every build
// writes them, and the data file changes only when the program is installed
// again: the texts made from the file's bytes are kept, and made again when
// the bytes differ.
struct PreparedTexts {
    QByteArray Bytes;
    std::vector<QByteArray> Texts;
};

// The prepared texts of a data file that is open, in `texts`; false when the
// file is damaged (a record missing or of another build), and `texts` then
// holds those of the records before.
bool preparedTexts(QByteArray bytes, bool twoFiles, const std::vector<QByteArray>*& texts) {
    thread_local PreparedTexts kept[2];
    thread_local std::vector<QByteArray> partial;
    PreparedTexts& mine = kept[twoFiles ? 1 : 0];
    if (!mine.Bytes.isNull() && FileHandling::SameBytes(mine.Bytes, bytes)) {
        texts = &mine.Texts;
        return true;
    }
    mine = PreparedTexts{};
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const int count = twoFiles ? ReducedSet : FullSet;
    std::vector<QByteArray> read;
    for (int i = 0; i < count; ++i) {
        LibraryRecord record;
        if (!readRecord(in, record) || record.BuildNumber != Constants::BuildNumber) {
            partial = std::move(read);
            texts = &partial;
            return false;
        }
        if (!twoFiles) {
            RemoveMarkedLibrarySection(record.Text, QStringLiteral("AA"));
            RemoveMarkedLibrarySection(record.Text, QStringLiteral("BB"));
        }
        read.push_back(std::move(record.Text));
    }
    in.close();
    mine = PreparedTexts{std::move(bytes), std::move(read)};
    texts = &mine.Texts;
    return true;
}

} // namespace

QString LibraryDataFile() { return Constants::ProgramFolder() + QStringLiteral("/orvlib.dat"); }

QString LibraryFileName(int record) {
    return QStringLiteral("orvlib%1.js").arg(record == 6 ? 7 : record);
}

ExportResult ExportOrvlib(const QString& rootFolder, const QString& libraryPath, bool& twoFiles,
                          QStringList* failures) {
    const QString dataFile = LibraryDataFile();
    QByteArray bytes;
    QString readError;
    if (!FileHandling::ReadWholeFile(dataFile, bytes, &readError))
        return fail(dataFile + QStringLiteral(": ") + readError, failures);

    const QString folder = QDir::cleanPath(FileHandling::ToLocalSeparators(rootFolder + u'/' + libraryPath));
    // The files of the records before a damaged one are written all the same.
    const std::vector<QByteArray>* texts = nullptr;
    const bool whole = preparedTexts(std::move(bytes), twoFiles, texts);
    // The files written take one record in turn, rather than each making
    // and removing its own, and what stopped writes left in their folder is
    // mended once for them all.
    const WriteRecovery::Reuse oneRecord;
    if (!twoFiles) FileReplacement::MendBeforeWriting(folder);
    for (std::size_t i = 0; i < texts->size(); ++i) {
        const QByteArray& text = (*texts)[i];
        const QString target = folder + u'/' + LibraryFileName(int(i));
        QString error;
        // The two files of a preview are rewritten at every refresh: scratch
        // files.  A compile mostly finds the same library files in place.
        const bool written = twoFiles ? FileHandling::WriteScratchFile(target, text, &error)
                                      : FileHandling::ReplaceFileIfChanged(target, text, &error, FileHandling::Beside::Open);
        if (!written)
            return fail(target + QStringLiteral(": ") + error, failures);
    }
    return whole ? ExportResult::Written : ExportResult::Damaged;
}

void RemoveMarkedLibrarySection(QByteArray& text, const QString& name) {
    const QByteArray start = startMarker(name), end = endMarker(name);
    const qsizetype p1 = text.indexOf(start);
    if (p1 < 0) return;
    const qsizetype p2 = text.indexOf(end, p1 + 1);
    if (p2 < 0) return;
    text = text.left(p1) + text.mid(p2 + end.size());
}

void RemoveLibraryMarkers(QByteArray& text, const QString& name) {
    text.replace(startMarker(name), QByteArray());
    text.replace(endMarker(name), QByteArray());
}

} // namespace LibraryExport
