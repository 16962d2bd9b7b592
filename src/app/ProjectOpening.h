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
