#include "project/Project.h"

#include "model/StyleStore.h"

#include <utility>

namespace {

// The open project's storage.  Its address is known when the program is
// loaded, so the names below are bound to its parts before any code runs;
// the project itself is made on the first call of CurrentProject() (at the
// latest while this file's variables are initialised) and lives until the
// process ends.
union Storage {
    Storage() {}
    ~Storage() {}
    Project Open;
};
Storage storage;

} // namespace

Project& CurrentProject() {
    static Project* const project = new (&storage.Open) Project;
    return *project;
}

namespace {
[[maybe_unused]] const Project& madeAtLoad = CurrentProject();
} // namespace

// ---------------------------------------------------------------- the names of its parts
#define ORV_SETTING(type, name) constinit type& Constants::name = storage.Open.Settings.name;
ORV_SETTING(QString, ProjectFolder)
ORV_SETTING(QString, ProjectFileName)
ORV_SETTING(QString, SiteRootFolder)
ORV_SETTING(QString, MenuSubfolder)
ORV_SETTING(QString, CompiledMenuName)
ORV_SETTING(QString, CompiledMenuFolder)
ORV_SETTING(QString, CompiledMenuFile)
ORV_SETTING(QString, SubmenusFrameName)
ORV_SETTING(qint32, SubmenusFrameOffset)
ORV_SETTING(quint8, IgnoreThirdState)
ORV_SETTING(quint8, ComboFix)
ORV_SETTING(quint8, FrontPageSupport)
ORV_SETTING(QString, AdvancedScript)
ORV_SETTING(quint8, ProjectRTL)
ORV_SETTING(QString, LibrariesSubfolder)
ORV_SETTING(QString, ImagesSubfolder)
ORV_SETTING(QString, LibraryPathURL)
ORV_SETTING(QString, ImagesPathURL)
ORV_SETTING(QString, SitemapBaseURL)
ORV_SETTING(qint16, ServerSideContent)
ORV_SETTING(qint16, ActinicIncludeMenu)
ORV_SETTING(qint16, RelativeCorner)
ORV_SETTING(qint16, MainMenuX)
ORV_SETTING(qint16, MainMenuY)
ORV_SETTING(QString, ProjectCharset)
ORV_SETTING(qint32, PreviewBGColor)
ORV_SETTING(quint8, AutoRefresh)
ORV_SETTING(QString, AuthorName)
ORV_SETTING(QString, AuthorURL)
ORV_SETTING(QString, ProjectDescription)
ORV_SETTING(QString, DesignNotes)
ORV_SETTING(QString, AssetsFolder)
ORV_SETTING(QString, LegacyCompileFolder)
ORV_SETTING(qint16, FileRevision)
ORV_SETTING(bool, ShowOffsetsNote)
#undef ORV_SETTING

constinit RecordColl& Constants::ElementColl = storage.Open.Records;
constinit ImagesObj& Constants::ProjectImages = storage.Open.Images;
constinit Constants::ChangedFlag& Constants::IsDirty = storage.Open.Changed;
constinit std::array<qint32, ColorModule::CustomColorSlots + 1>& ColorModule::CustomColors = storage.Open.CustomColors;
constinit qint32& TreeEditor::NextKeyNumber = storage.Open.NextKeyNumber;
constinit qint32& TreeEditor::GroupNameCounter = storage.Open.GroupNameCounter;
RecordColl& OpenStyleStore() { return storage.Open.Styles; }

// ---------------------------------------------------------------- taking a project read
void Project::SwapReadParts(Project& other) {
    using std::swap;
    swap(Records, other.Records);
    swap(Styles, other.Styles);
    swap(StyleLists, other.StyleLists);
    swap(Images, other.Images);
    swap(Settings, other.Settings);
    swap(CustomColors, other.CustomColors);
    swap(NextKeyNumber, other.NextKeyNumber);
    swap(GroupNameCounter, other.GroupNameCounter);
}
