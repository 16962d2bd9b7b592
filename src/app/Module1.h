#pragma once
// The start-up: the installation check, the registration with the shell and
// the web editors, the main window, the add-ins; and the command line.
#include "platform/Registry.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace Module1 {

// ---------------------------------------------------------------- start-up
// Runs the start-up; false when the program is to end at once (damaged
// installation), true when the main window is shown and the event loop runs.
bool Main();

// The first record of the library data file as the start-up reads it.
struct LibraryRecordType {
    qint32 BuildNumber = 0;
    QByteArray Text;
};
extern bool InstallationOK;
extern LibraryRecordType LibraryRecord;
// Checks "orvlib.dat" of the program folder: present, and its first record
// carries this build's number.  A read error shows its text and leaves
// InstallationOK as it was.
void CheckLibraryDataFile();
// Opens the library data file for reading (tests replace it to make the read fail).
using LibraryOpener = std::function<std::unique_ptr<QIODevice>(const QString& path)>;
void SetLibraryOpener(LibraryOpener opener);

// "Windows98", "Windows 2000", "" or "Failed"; this platform is none of the
// older ones, so every step kept from them runs.
QString GetWindowsVersion();

// ---------------------------------------------------------------- command line
// The program's arguments (without the program itself).
void SetCommandArguments(const QStringList& arguments);
QStringList CommandArguments();
// The arguments joined by one blank.
QString Command();
// Plug-in mode: one argument that is "App=FP" in any letter case.
bool HasPluginArgument();

// ---------------------------------------------------------------- registration
// The program's file as the shell and the web editors name it.
QString ProgramPath();
// "file:///" and the path with ':' turned into '|' and '\' into '/'.
QString InstallDirURL(const QString& programPath);
void RegisterFileTypesAndHosts();
void CreateRegistryKey(const QString& keyPath, Registry::RootKey root);
// Writes a text (type 1) or a 32-bit number (type 4); other types write nothing and give 0.
long WriteRegistryValue(Registry& registry, Registry::RootKey root, const QString& keyPath, const QString& name,
                        int type, const QVariant& data);
void SetClassesRootValue(const QString& keyPath, const QString& name, const QVariant& data, int type);

// ---------------------------------------------------------------- add-ins
struct AddInVersions {
    bool Created = false;
    qint16 First = 0, Second = 0, Third = 0;
};
// Takes the component object of the library at path with the interface of
// its kind and reads its three version numbers in order; nothing when the
// object cannot be taken.
AddInVersions ReadServerSideVersions(const QString& path);
AddInVersions ReadActinicVersions(const QString& path);
// The add-in search of the start-up; true when the older-add-in notice is due.
bool FindAddIns();

} // namespace Module1
