#pragma once
// The older text projects ("orv110" to "orv300"): the question before one is
// converted, the reading of its header and records into a project being
// built (never the open one), the styles made from its first records, and
// the backup name of the old file.  ProjectFile::OpenFile runs the
// conversion: it stages the reading, and only when the whole file was read
// copies the old file to its backup, takes the new project and saves it as
// XML under the old name.
#include <QSet>
#include <QString>
#include <QtGlobal>

#include "project/Project.h"

class FieldReader;
class MenuTree;

namespace OlderProject {

// True for the first field of an older text project.
bool IsOlderTag(const QString& field);

// "Old file version detected": what will happen to fileName and its backup;
// true for OK.
bool ConfirmConversion(const QString& fileName);

// The backup of the older file at path: "<path without .orv>_OldVersion.orv.bak",
// or "<path without .orv>.orv.bak" while an example is opened or in plug-in mode.
QString BackupPath(const QString& path);

// What a reading makes besides the program-wide state it fills.
struct Reading {
    QSet<QString> MakeVisible;  // nodes with a parent: their ancestors open
    qint32 HighestKey = 0;      // highest number after a key's letter
};

// Reads the older project at path (first field tag) into a project whose
// state was reset: the header into its settings (with the compile folders
// guessed from a 2.0 or 3.0 header), the records into tree and its records,
// then its styles made from them.  Its project folder replaces a leading "*"
// of the image paths.  Raises the first fault:
// a field that does not convert, the end of the file inside a record, a
// record whose parent is unknown, whose key is used already or not a menu
// key, a file without its main menu first.
void ReadOlderProject(const QString& path, Project& project, MenuTree& tree, Reading& reading);

// From the compiled menu folder and file and the library and images paths
// of a 2.0 or 3.0 header: LegacyCompileFolder (the site root the folders
// share), CompiledMenuName, MenuSubfolder, LibrariesSubfolder and
// ImagesSubfolder.  Nothing when the compiled menu folder is empty.
void GuessCompileFolders(Project::SettingValues& settings);

// The four permanent styles made from the first records (the main menu,
// its first item, the first group and the first item of a group); every
// group and item of tree takes its permanent style, customised where it
// differs from it.
void FixStylesAfterOldFile(const MenuTree& tree, Project& project);

} // namespace OlderProject
