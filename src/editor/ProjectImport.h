#pragma once
// File > Import Project and the merge it makes.
#include <QString>

namespace ProjectFile {

// File > Import Project: asks for an XML project file ("Import Project"),
// refuses older and foreign files with their message, then adds one item
// "Imported - <name>" at the end of the main menu and merges the file's
// menu below it, all as one undo step ("Undo Import Project").  Cancelling
// the chooser ends the command without a message.
void ImportFile();
// Reads the project file at path and hangs its menu below the current node:
// its main menu becomes a submenu group, every imported node gets a fresh
// key from NextKeyNumber, group names are made unique, records keep only
// the open project's permanent styles and are customised where they differ
// from them; the file's images join the project's list.  Its styles,
// settings and colours are not read.  Ends silently at the first fault,
// keeping what was merged until then.
void MergeProjectFile(const QString& path);

} // namespace ProjectFile
