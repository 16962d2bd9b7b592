#pragma once
// Shared set-up of the Compile command and library tests: library data files
// packed from texts, a program folder of the test's own, and a recorder of
// the modal windows the code under test shows.
#include "../compiler/CompilerTestSupport.h"

#include "toolkit/ModalForms.h"

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

namespace Compiler2Test {

struct LibraryRecord {
    qint32 Build;
    QByteArray Text;
};

// Writes records in the library data file's layout.
inline bool PackLibrary(const QString& path, const QList<LibraryRecord>& records) {
    QByteArray data;
    for (const LibraryRecord& r : records) {
        char head[6];
        qToLittleEndian<qint32>(r.Build, head);
        qToLittleEndian<quint16>(quint16(r.Text.size()), head + 4);
        data.append(head, 6).append(r.Text);
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A program folder of the test's own (with the library data file it packs);
// the build folder is the program folder again afterwards.
class ScratchProgramFolder {
public:
    ScratchProgramFolder() { Constants::SetProgramFolderOverride(dir_.path()); }
    ~ScratchProgramFolder() { Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR)); }
    QString Path() const { return dir_.path(); }
    bool Pack(const QList<LibraryRecord>& records) const { return PackLibrary(Path() + "/orvlib.dat", records); }

private:
    QTemporaryDir dir_;
};

// Receives every window shown through ModalForms: its object name is
// recorded and `Answer` (when set) plays the user.
class FormRecorder {
public:
    FormRecorder() {
        ModalForms::SetHandler([this](QDialog& form) {
            Shown << form.objectName();
            return Answer ? Answer(form) : int(QDialog::Rejected);
        });
    }
    ~FormRecorder() { ModalForms::SetHandler({}); }
    QStringList Shown;
    std::function<int(QDialog&)> Answer;
};

} // namespace Compiler2Test
