#pragma once
// File > Import Project and the merge it makes.
#include <QString>

namespace ProjectFile {

// File > Import Project: asks for an XML project file ("Import Project"),
// refuses older and foreign files with their message, and refuses a file
// that File > Open would refuse (damaged XML, a broken tree) with File >
// Open's message, changing nothing.  Otherwise it adds one item "Imported -
// <name>" at the end of the main menu and hangs the file's menu below it,
// all as one undo step ("Undo Import Project"): the file's main menu becomes
// a submenu group, every imported node gets a fresh key from NextKeyNumber,
// group names are made unique, records keep only the open project's
// permanent styles and are customised where they differ from them, and the
// file's images join the project's list; its styles, settings and colours
// are not read.  The new item ends selected, its grid showing its texts.
// Cancelling the chooser ends the command without a message.
void ImportFile();

} // namespace ProjectFile
