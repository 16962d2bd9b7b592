#pragma once
// Opening a project file into the main window from the start-up dialogs.
#include <QString>

namespace ProjectOpening {

// Sets ProjectFolder and ProjectFileName to the file and has the main window
// open it.  When the main window refuses the file, the two names get back the
// values they had before and false is returned; otherwise the main window's
// caption names the file and true is returned.
bool OpenIntoMainWindow(const QString& folder, const QString& fileName);

// "Orvanta PRO ver 4.2 - <file name>".
QString MainCaption(const QString& fileName);

// True when the file's first field names one of the older text project formats.
bool IsOlderProjectFile(const QString& path);

} // namespace ProjectOpening

namespace ProjectFile {

// Opens folder + "/" + fileName (fileName alone with no folder) as the open
// project.  A file whose first field is not the project file's declaration
// is refused with "This file is not a valid Orvanta file."; a file that
// cannot be read raises its error (53 for a missing file) to the caller.
// The file is read into a fresh project (ReadProject); when the reading
// stops part-way (damaged XML, a broken tree) the open project, its tree,
// styles, settings and undo history stay untouched, a "Cannot Open File"
// message tells why, and the result is false.  Otherwise the project read
// becomes the open one, the windows show it, the history is emptied and
// true is returned (FileAccepted).  An older text project is converted
// (after its question) and saved as XML over its file, kept in a backup.
// Without projectWasOpen (only the start-up's new menu is there) the
// message says nothing of a project kept.
bool OpenFile(const QString& folder, const QString& fileName, bool projectWasOpen = true);

} // namespace ProjectFile
