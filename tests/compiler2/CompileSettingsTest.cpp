/*
 * Checks the rules that turn compile settings into names, folders and paths, and the reset that
 * starts a new project. Most of the functions take their input as arguments and are checked
 * against tables of input and result. ResetProjectSettings and DerivePathURLs work on the global
 * Constants instead, so the tests that call them set those globals first and call
 * ProjectSettings::Reset at the end to leave nothing behind for other tests.
 */
#include "Compiler2TestSupport.h"

#include "TestSupport.h"

#include "base/Settings.h"
#include "colour/ColorModule.h"
#include "compiler/CompileSettings.h"
#include "projectfile/ProjectSettings.h"

using namespace CompileSettings;

TEST(CompileSettings, FileNewGivesTheNewProjectValuesAndTheCopiedPreferences) {
    using namespace Constants;
    TestSupport::IsolatedUserState user;
    Settings::Save("AuthorName", "Ann");
    Settings::Save("CurrentEncode", "utf-8");
    // Colours are stored as decimal text, hence the conversion.
    Settings::Save("BGColor", QString::number(0x00EEDDCC));
    Settings::Save("RTLSupport", "1");
    // Each value from here on differs from its new-project default, so that a setting the reset
    // forgets shows up below.
    SiteRootFolder = "/site/";
    CompiledMenuName = "main";
    LibrariesSubfolder = ImagesSubfolder = "js";
    LibraryPathURL = ImagesPathURL = "/js";
    SubmenusFrameName = "right";
    SubmenusFrameOffset = 7;
    LegacyCompileFolder = "/old/";
    FrontPageSupport = 1;
    IsDirty = true;
    ColorModule::CustomColors[3] = 0x123456;

    ResetProjectSettings();

    EXPECT_EQ(CompiledMenuName, "menu");
    EXPECT_EQ(LibrariesSubfolder, "orvdata");
    EXPECT_EQ(ImagesSubfolder, "orvdata");
    EXPECT_EQ(LibraryPathURL, "/orvdata");
    EXPECT_EQ(ImagesPathURL, "/orvdata");
    EXPECT_TRUE(SiteRootFolder.isEmpty());
    EXPECT_TRUE(MenuSubfolder.isEmpty());
    EXPECT_TRUE(SubmenusFrameName.isEmpty());
    EXPECT_EQ(SubmenusFrameOffset, 0);
    EXPECT_TRUE(LegacyCompileFolder.isEmpty());
    EXPECT_FALSE(IsDirty);
    EXPECT_EQ(FrontPageSupport, 1);  // kept from the previous project
    EXPECT_EQ(AuthorName, "Ann");
    EXPECT_EQ(ProjectCharset, "utf-8");
    EXPECT_EQ(PreviewBGColor, 0x00EEDDCC);
    EXPECT_EQ(ProjectRTL, 1);
    EXPECT_EQ(AutoRefresh, 1);
    // 16711422 is 0xFEFEFE; the custom colours are refilled, not kept.
    EXPECT_EQ(ColorModule::CustomColors[3], 16711422);

    // The reset leaves this one alone, so it is cleared by hand.
    FrontPageSupport = 0;
    ProjectSettings::Reset();
}

TEST(CompileSettings, LibraryAndImagesPathsFollowTheFolders) {
    // The URL is the way from the menu's folder to `folder`, with a leading slash. From "a/b" to
    // "c" it climbs two levels, giving "/../../c"; from "menus" to "menus/lib" it only goes down,
    // giving "/lib". Backslashes count as separators.
    struct Case {
        const char *site, *menu, *folder, *url;
    } cases[] = {
        {"/site/", "", "orvdata", "/orvdata"},
        {"/site/", "menus", "orvdata", "/../orvdata"},
        {"/site/", "menus", "menus/lib", "/lib"},
        {"/site/", "menus", "menus\\lib", "/lib"},
        {"/site/", "", "", "/"},
        {"/site/", "a/b", "c", "/../../c"},
        {"/site", "", "orvdata", "/orvdata"},  // Site_Root stored without its separator
        {"/site/", "", "js/lib", "/js/lib"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DerivePathURL(c.site, c.menu, c.folder), QString(c.url)) << c.site << " " << c.menu << " " << c.folder;

    // Back at Site_Root after a subfolder, the plain path again.
    Constants::SiteRootFolder = "/site/";
    Constants::LibrariesSubfolder = Constants::ImagesSubfolder = "orvdata";
    Constants::MenuSubfolder = "menus";
    // Derives both URLs from the current globals. It must be called again after a folder changes,
    // as nothing here updates them by itself.
    DerivePathURLs();
    EXPECT_EQ(Constants::LibraryPathURL, "/../orvdata");
    Constants::MenuSubfolder.clear();
    DerivePathURLs();
    EXPECT_EQ(Constants::LibraryPathURL, "/orvdata");
    EXPECT_EQ(Constants::ImagesPathURL, "/orvdata");
    ProjectSettings::Reset();
}

TEST(CompileSettings, NameOffsetAndLocationRules) {
    EXPECT_EQ(CompiledMenuNameFrom(true, "   "), "menu");
    EXPECT_EQ(CompiledMenuNameFrom(true, ""), "menu");
    // Blanks around a name are kept; only a name made of nothing but blanks falls back to "menu".
    // With false as the first argument the given name is ignored.
    EXPECT_EQ(CompiledMenuNameFrom(true, " nav "), " nav ");
    EXPECT_EQ(CompiledMenuNameFrom(false, "nav"), "menu");

    EXPECT_EQ(FrameOffsetFrom("right", "abc"), 0);
    EXPECT_EQ(FrameOffsetFrom("right", ""), 0);
    EXPECT_EQ(FrameOffsetFrom("right", "12"), 12);
    // An offset means something only together with a frame name.
    EXPECT_EQ(FrameOffsetFrom("", "12"), 0);
    // Too large for a 32-bit integer, so it counts as unreadable and gives 0, not a cut-off
    // number.
    EXPECT_EQ(FrameOffsetFrom("right", "99999999999"), 0);

    EXPECT_EQ(CompiledMenuFolderOf("/site/", ""), "/site");
    EXPECT_EQ(CompiledMenuFolderOf("/site/", "menus/"), "/site/menus");
    EXPECT_EQ(CompiledMenuFolderOf("/site", "menus"), "/site/menus");
    // This function only resolves the path and lets it climb out of the site; IsInsideFolder is
    // the test for that.
    EXPECT_EQ(CompiledMenuFolderOf("/site/", "..\\other"), "/other");
    // Without a root the result is empty, not a relative "menus" that would depend on the working
    // folder.
    EXPECT_EQ(CompiledMenuFolderOf("", "menus"), "");

    EXPECT_EQ(CompilePathOf(""), "/");
    EXPECT_EQ(CompilePathOf("orvdata"), "/orvdata");
    EXPECT_EQ(CompilePathOf("/../lib"), "/../lib");
}

TEST(CompileSettings, OnlyPlainNamesAndFoldersInsideTheSiteAreAccepted) {
    for (const char* name : {"menu", " nav ", "my-menu.v2", "übersicht"}) EXPECT_TRUE(IsPlainNameStem(name)) << name;
    // Covers blanks, the two dot names, separators of both kinds, a colon, a wildcard, a control
    // character and both quotes. A quote would end the string the name stands in when written into
    // script.
    for (const char* name : {"", "   ", ".", "..", "../menu", "a/b", "a\\b", "c:menu", "m*", "m\ni", "it's", "q\"uote"})
        EXPECT_FALSE(IsPlainNameStem(name)) << name;

    // The menu's folder with its closing separator, however Site_Root was stored.
    EXPECT_EQ(MenuLocationOf("/site/", ""), "/site/");
    EXPECT_EQ(MenuLocationOf("/site", ""), "/site/");
    EXPECT_EQ(MenuLocationOf("/site", "js"), "/site/js/");
    // The separator is added where it is missing and not doubled where it is there.
    EXPECT_EQ(MenuLocationOf("/site/", "js/"), "/site/js/");

    EXPECT_TRUE(IsInsideFolder("/site", "/site"));
    EXPECT_TRUE(IsInsideFolder("/site/menus/../orvdata", "/site/"));
    // The path is resolved before it is compared: "/site/../x" is "/x", although it begins with
    // "/site".
    EXPECT_FALSE(IsInsideFolder("/site/../x", "/site"));
    // The comparison must stop at a separator, or a neighbour with a longer name would pass.
    EXPECT_FALSE(IsInsideFolder("/siteX", "/site"));
    // Relative paths are refused even when one lies under the other as text.
    EXPECT_FALSE(IsInsideFolder("site/x", "site"));
    EXPECT_TRUE(IsInsideFolder("/anything", "/"));
}
