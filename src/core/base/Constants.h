#pragma once
// Program-wide state shared by every part of the program, and the program's
// identity.  Each subsystem adds its own variables here, grouped under a
// comment naming the subsystem.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class ImagesObj;
class RecordColl;

namespace Constants {

// ---- identity
inline constexpr qint32 BuildNumber = ORV_BUILD_NUMBER;
inline constexpr int AppMajor = 4;
inline constexpr int AppMinor = 2;
extern QString AppRevision;              // "632"
QString AppTitle();                      // "Orvanta PRO"
QString AppVersionText();                // "4.2"
// Settings store identity.
inline constexpr const char* SettingsApp = "OrvantaPRO4";
inline constexpr const char* SettingsSection = "Settings2";
// The maker's folder name, below the user's data folder.
inline constexpr const char* MakerFolderName = "Peltrix";

// ---- folders
// The program folder: the executable's folder (never the current folder),
// unless a test set another one.
QString ProgramFolder();
void SetProgramFolderOverride(const QString& folder);
// The user's application-data folder, set at start-up from GetAppDataFolder.
extern QString AppDataFolder;
// The maker's folder below AppDataFolder, where everything the program writes
// for the user lives (palette, gallery additions, preview files, themes).
QString UserDataFolder();
// Path of a program-folder file, looked up first in the user's data folder
// (where the program writes its own copies) and then in the program folder.
QString FindDataFile(const QString& relativePath);

// ---- program-wide state (editor)
// The project's unsaved-changes flag: read and assigned as a bool; the one
// listener (the main window's title mark) hears every change of its value.
class ChangedFlag {
public:
    ChangedFlag& operator=(bool on) {
        const bool changed = on != on_;
        on_ = on;
        if (changed && listener_) listener_(on);
        return *this;
    }
    operator bool() const { return on_; }
    void SetListener(std::function<void(bool)> listener) { listener_ = std::move(listener); }

private:
    bool on_ = false;
    std::function<void(bool)> listener_;
};
extern ChangedFlag& IsDirty;
extern bool FPMode;

// ---- compile settings (project settings the helpers read; the compiler owns them)
extern QString& SiteRootFolder;       // web-site root folder, ends in a separator; empty: not chosen
extern QString& MenuSubfolder;        // folder of the compiled menu below SiteRootFolder; empty: the root
extern QString& CompiledMenuName;     // the menu file's name without ".js"; "menu" by default

// ---- start-up and add-ins
extern int ServerSideAddInPresent;
extern int ActinicAddInPresent;

// ---- menu data model
// The open project's image list (defined with ImagesObj) and every record of
// the open project keyed by tree-node key (defined with RecordColl).
extern ImagesObj& ProjectImages;
extern RecordColl& ElementColl;

// ---- menu data model: main menu position
// Set by every position write of any main menu record: the main menu's own
// corner attached to a page element (0-8) and its distances from the chosen
// corner, rounded to whole numbers.  The project file keeps all three.
extern qint16& RelativeCorner;
extern qint16& MainMenuX;
extern qint16& MainMenuY;

// ---- menu compiler: project and compile settings the text builder reads,
// and the state of a build
extern QString& ProjectFolder;        // folder of the open project file
extern QString& ProjectFileName;      // its file name, empty for a project never saved
extern QString& CompiledMenuFolder;
extern QString& CompiledMenuFile;
extern QString& SubmenusFrameName;    // not empty: cross-frame submenus
extern qint32& SubmenusFrameOffset;
extern quint8& IgnoreThirdState;      // 1: the compiled menu ignores the mouse-click state
extern quint8& ComboFix;
extern quint8& FrontPageSupport;
extern QString& AdvancedScript;
extern quint8& ProjectRTL;
extern bool IsCompiling;             // the menu file is being compiled (not a preview)
extern bool ManualPreviewRefresh;    // the preview's Refresh button is rebuilding it
// ---- live preview
// The records of the style previews' sample menu, by node key.
extern RecordColl StylePreviewColl;

// ---- screen
// Twips per screen pixel, horizontally and vertically (15 at 96 dots per inch);
// pixel sizes and twips convert through them.
extern qint16 TwipsPerPixelX;
extern qint16 TwipsPerPixelY;

// ---- project files: the project settings the project file keeps besides
// the compile settings above, and the state of the last open and save
extern QString& LibrariesSubfolder;   // "orvdata"
extern QString& ImagesSubfolder;      // "orvdata"
extern QString& LibraryPathURL;       // "/orvdata": library folder seen from the menu file
extern QString& ImagesPathURL;        // "/orvdata"
extern QString& AssetsFolder;         // assets folder an older project file names; "" in files written now
extern QString& SitemapBaseURL;
extern QString& LegacyCompileFolder;
extern qint16& ServerSideContent;
extern qint16& ActinicIncludeMenu;
extern bool IsExportCopy;            // set while File Export writes its copy
extern qint16& FileRevision;          // program revision named in the open file ("ve"); 0 when none
extern bool& ShowOffsetsNote;         // an older element-relative menu: compiles show the offsets note
// Older text projects: the submenu settings a 1.1 to 1.3 main-menu record
// gives every group of the same file.
extern quint8 LegacySubmenuWhen;
extern qint16 LegacySubmenuOffset;
extern quint8 LegacySubmenuHow;
// What the theme-export dialog hands to the theme writer; an empty ThemeExportName
// means that nothing is exported.
extern QString ThemeExportName;
extern QString ThemeExportAuthorName;
extern QString ThemeExportAuthorURL;
extern QString ThemeExportDescription;

// ---- main window frame, start-up and preferences
// Preferences given to every new project (first activation reads them).
extern int UseSampleItems;
extern qint32 DefaultPreviewBGColor;
extern quint8 DefaultAutoRefresh;
extern QString DefaultCharset;
extern QString DefaultAuthorName;
extern QString DefaultAuthorURL;
extern QString DefaultProjectDescription;
extern QString DefaultDesignNotes;
extern quint8 DefaultRTL;
// Settings of the open project.
extern QString& ProjectCharset;
extern qint32& PreviewBGColor;
extern quint8& AutoRefresh;
extern QString& AuthorName;
extern QString& AuthorURL;
extern QString& ProjectDescription;
extern QString& DesignNotes;
// Dialog flags.
extern bool ExampleOpening;
// The program's help file.
extern QString HelpFile;
// The maker's web site and support address.
QString MakerWebSite();
QString MakerSupportAddress();

} // namespace Constants
