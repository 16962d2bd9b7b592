#pragma once
// Running instances of the program for one user.  Each instance holds a lock
// file for as long as it runs and keeps its main window's title in a title
// file beside it, in the "instances" folder of the user's data folder; other
// instances read the titles of the entries whose lock is held.  An entry left
// behind by an instance that ended (its lock is free) is removed when read.
#include <QString>
#include <QStringList>

class QWidget;

namespace Instances {

QString Folder();

// One instance's entry, under the given id (the process id for this instance).
class InstanceEntry {
public:
    InstanceEntry(const QString& folder, const QString& id);
    ~InstanceEntry();
    InstanceEntry(const InstanceEntry&) = delete;
    InstanceEntry& operator=(const InstanceEntry&) = delete;
    bool IsHeld() const { return fd_ >= 0; }
    void SetTitle(const QString& title);

private:
    QString lockPath_;
    QString titlePath_;
    int fd_ = -1;
};

// Publishes the main window's title for the other instances, following every
// change of it, until the window is destroyed.
void PublishMainWindow(QWidget* mainWindow);
// Titles of the other running instances' main windows (not this instance's).
QStringList OtherInstanceTitles();

} // namespace Instances
