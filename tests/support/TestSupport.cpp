/*
 * Points the process-wide settings file, data folder and message box handler at test values, and
 * adds a FIFO watch, a memory reading and a project search. UseTestProgramState sets that state
 * for the program; IsolatedUserState and MessageBoxRecorder replace parts of it while they live.
 * The former puts back what it found, the latter the default answerer, so objects of one kind must
 * end in reverse order of their start.
 */
#include "TestSupport.h"

#include "base/Constants.h"
#include "base/Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

QString FixturePath(const QString& relative) { return QStringLiteral(ORV_FIXTURES_DIR "/") + relative; }
QString ProgramDir() { return QStringLiteral(ORV_PROGRAM_DIR); }

void UseTestProgramState(const QString& scratch) {
    Constants::SetProgramFolderOverride(ProgramDir());
    Settings::SetSettingsFile(scratch + QStringLiteral("/settings.ini"));
    APIsConstants::SetAppDataFolderOverride(scratch + QStringLiteral("/appdata"));
    // A separate variable holds the folder, so it is filled only after the override is set;
    // earlier it would take the old folder.
    Constants::AppDataFolder = APIsConstants::GetAppDataFolder();
    // No test may block on a real message box.
    APIsConstants::SetMessageBoxHandler(DefaultTestAnswerer());
}

FifoWatchdog::FifoWatchdog(const QString& fifo) {
    thread_ = std::thread([this, name = QFile::encodeName(fifo)] {
        const auto start = std::chrono::steady_clock::now();
        while (!done_) {
            // Opening the writing end without waiting succeeds only while a
            // reader has the FIFO open; closing it again gives that reader an
            // end of file.
            if (const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                hung_ = true;
                ::close(fd);
            }
            // The time counts from the start of the watch and does not restart when a reader is
            // freed.
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(kWaitCeilingMs)) {
                std::fputs("a reader never returned from a special file\n", stderr);
                std::abort();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

FifoWatchdog::~FifoWatchdog() { Finish(); }

bool FifoWatchdog::Finish() {
    // Set before the join, which would otherwise wait until the thread aborts the program. A
    // second call finds nothing to join and gives the same answer, so the destructor may follow an
    // explicit Finish.
    done_ = true;
    if (thread_.joinable()) thread_.join();
    return !hung_;
}

quint64 MappedBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The kernel gives the size in kB: "VmSize:  2048 kB" becomes 2048, and the shift by 10 makes
    // it 2097152 bytes.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').value(0).toULongLong() << 10;
    return 0;
}

QStringList ProjectsBelow(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*.orv")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    found.sort();
    return found;
}

MessageBoxRecorder::MessageBoxRecorder() {
    // The handler holds this object's address, so the destructor has to replace it before the
    // queue and the records go.
    APIsConstants::SetMessageBoxHandler([this](const APIsConstants::MessageBoxRequest& r) {
        requests_.append(r);
        return answers_.isEmpty() ? r.DefaultAnswer : answers_.takeFirst();
    });
}

// Back to the test program's answerer (each box gets its default answer), never
// to the interactive box: a later test that raises a box must not block.
MessageBoxRecorder::~MessageBoxRecorder() { APIsConstants::SetMessageBoxHandler(DefaultTestAnswerer()); }

APIsConstants::MessageBoxHandler DefaultTestAnswerer() {
    return [](const APIsConstants::MessageBoxRequest& r) { return r.DefaultAnswer; };
}

IsolatedUserState::IsolatedUserState()
    : previousSettings_(Settings::SettingsFile()), previousAppData_(APIsConstants::GetAppDataFolder()) {
    Settings::SetSettingsFile(SettingsFile());
    APIsConstants::SetAppDataFolderOverride(dir_.path() + QStringLiteral("/appdata"));
    Constants::AppDataFolder = APIsConstants::GetAppDataFolder();
}

// The paths are put back while dir_ still exists; its folder is removed only after this body, when
// the members are destroyed.
IsolatedUserState::~IsolatedUserState() {
    Settings::SetSettingsFile(previousSettings_);
    APIsConstants::SetAppDataFolderOverride(previousAppData_);
    Constants::AppDataFolder = previousAppData_;
}

QString IsolatedUserState::SettingsFile() const { return dir_.path() + QStringLiteral("/settings.ini"); }

} // namespace TestSupport
