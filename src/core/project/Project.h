#pragma once
// The open project: the one object that owns what a project file holds and
// what editing it keeps beside it.  There is one current project; the names
// the rest of the program knows its parts by (TreeEditor::tvTreeView(),
// StyleEditorFrame::MyStylesColl(), UndoFeature::State(),
// Constants::ElementColl, Constants::ProjectImages, the project settings in
// Constants, ColorModule::CustomColors, TreeEditor::NextKeyNumber and
// GroupNameCounter, Constants::IsDirty) are references into it.  New project
// state belongs here.
#include "base/Constants.h"
#include "colour/ColorModule.h"
#include "model/MenuTree.h"
#include "model/ImagesObj.h"
#include "model/RecordColl.h"
#include "project/History.h"
#include "project/StyleLists.h"

#include <array>

struct Project {
    // The settings a project file keeps, where the project lives, and what
    // its last reading learnt of the file.  Each is known by the same name
    // in Constants.
    struct SettingValues {
        // where the project lives
        QString ProjectFolder;        // folder of the project file
        QString ProjectFileName;      // its file name, empty for a project never saved
        // compile settings
        QString SiteRootFolder;
        QString MenuSubfolder;
        QString CompiledMenuName = QStringLiteral("menu");
        QString CompiledMenuFolder;
        QString CompiledMenuFile;
        QString SubmenusFrameName;
        qint32 SubmenusFrameOffset = 0;
        quint8 IgnoreThirdState = 0;
        quint8 ComboFix = 0;
        quint8 FrontPageSupport = 0;
        QString AdvancedScript;
        quint8 ProjectRTL = 0;
        QString LibrariesSubfolder = QStringLiteral("orvdata");
        QString ImagesSubfolder = QStringLiteral("orvdata");
        QString LibraryPathURL = QStringLiteral("/orvdata");
        QString ImagesPathURL = QStringLiteral("/orvdata");
        QString SitemapBaseURL;
        qint16 ServerSideContent = 0;
        qint16 ActinicIncludeMenu = 0;
        // the main menu's position, and its extra offsets in browser 0 to 6
        // ("orvIEOffset" ... "orvKonOffset")
        qint16 RelativeCorner = 0;
        qint16 MainMenuX = 0;
        qint16 MainMenuY = 0;
        std::array<qint16, 7> OffsetX{};
        std::array<qint16, 7> OffsetY{};
        // project information and the preview
        QString ProjectCharset = QStringLiteral("_autodetect_all");
        qint32 PreviewBGColor = 0x00FFFFFF;
        quint8 AutoRefresh = 1;
        QString AuthorName;
        QString AuthorURL;
        QString ProjectDescription;
        QString DesignNotes;
        // what the file said of itself
        QString AssetsFolder;
        QString LegacyCompileFolder;
        qint16 FileRevision = 0;
        bool ShowOffsetsNote = false;
    };

    // The menu tree: its first node is the main menu "M0".
    MenuTree Tree;
    // Every element's record, keyed by its tree node's key.
    RecordColl Records;
    // The style store, keyed by style name (letter case ignored), and the
    // style editor's lists of their names in order.
    RecordColl Styles;
    StyleEditorFrame::StyleLists StyleLists;
    // The images the project uses.
    ImagesObj Images;
    SettingValues Settings;
    // The thirty custom colours (slots 1 to 30).
    std::array<qint32, ColorModule::CustomColorSlots + 1> CustomColors = emptyCustomColors();
    // The number the next new node key takes, and where the search for a
    // free group name ("gr<n>") starts.
    qint32 NextKeyNumber = 0;
    qint32 GroupNameCounter = 0;
    // Unsaved changes.
    Constants::ChangedFlag Changed;
    // The edit history.
    UndoFeature::UndoState History;

    // Exchanges with another project what a reading fills: the records,
    // styles and their lists, images, settings, custom colours and counters.
    // The tree, the changed flag and the history stay where they are.
    void SwapReadParts(Project& other);

private:
    static std::array<qint32, ColorModule::CustomColorSlots + 1> emptyCustomColors() {
        std::array<qint32, ColorModule::CustomColorSlots + 1> a;
        a.fill(ColorModule::EmptyCustomColor);
        return a;
    }
};

// The open project.
Project& CurrentProject();

namespace TreeEditor {
// The open project's counters by the editor's names.  NextKeyNumber: the
// number of the next new key; 0 when the main window loads and when File New
// starts; a project reader raises it past every key it reads; 32-bit, so a
// long-lived project goes on past 32767.  GroupNameCounter: the number the
// next group name is looked for from; File New, Open and the navigation
// import set it to 0.
extern qint32& NextKeyNumber;
extern qint32& GroupNameCounter;
} // namespace TreeEditor
