#pragma once
// The program's file types as the Linux desktop knows them: a desktop entry
// for the program, a shared MIME-info package for the project and style
// files, and the program as the default application of those types.
// Everything goes into the user's own data and configuration folders.
#include <QString>
#include <QStringList>

#include <functional>

namespace DesktopRegistration {

// The desktop's names for the program's files.
inline constexpr const char* ProjectMimeType = "application/x-orvanta-menu";
inline constexpr const char* StyleMimeType = "application/x-orvanta-style";
inline constexpr const char* ProgramEntry = "orvanta.desktop";
// A style file only starts the program (it is not a project to open), so its
// type has an entry of its own that passes no file; menus do not list it.
inline constexpr const char* StyleEntry = "orvanta-style.desktop";
inline constexpr const char* MimePackage = "orvanta.xml";

struct Folders {
    QString DataHome;    // $XDG_DATA_HOME, else ~/.local/share
    QString ConfigHome;  // $XDG_CONFIG_HOME, else ~/.config
};
// The current user's folders; a variable that is not an absolute path counts as unset.
Folders UserFolders();

struct Outcome {
    bool EntriesWritten = false;  // a desktop entry was new or differed
    bool PackageWritten = false;  // the MIME package was new or differed
    bool DefaultsSet = false;     // the program became the types' default
    QStringList Notes;            // what the user may want to know, told on stderr
};

// Brings the entries and the package up to date for the program at
// `executable` (rewriting them when the program moved), refreshes the
// desktop's caches with the tools found on PATH, and makes the program the
// default for its types when its entry is first installed.  Missing tools
// or folders that cannot be written give notes, never a failure.
Outcome Register(const QString& executable, const Folders& folders = UserFolders());

// The same without waiting for the desktop's tools, which take a good half
// second on a first start: the files are written at once, and the tools run
// one after another while the caller goes on, the first once its event loop
// runs.  `done`, if given, gets the whole outcome when the last has ended.
// Tools still running when the application ends are waited for then.
void RegisterWithoutWaiting(const QString& executable, const Folders& folders = UserFolders(),
                            std::function<void(const Outcome&)> done = {});

// The desktop entry's Exec value for the program and a trailing field code
// (empty: none), quoted and escaped as desktop entries require.
QString ExecLine(const QString& executable, const QString& fieldCode);

// Sets `mimeType=entry` in the [Default Applications] group of a
// mimeapps.list text, keeping every other line.
QString WithDefaultApplication(const QString& mimeappsList, const QString& mimeType, const QString& entry);

} // namespace DesktopRegistration
