// The sample menu a theme is previewed on, and the preview files.
#include "GalleryFixture.h"

#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "model/MenuTree.h"
#include "styles/gallery/SampleMenu.h"

using namespace ThemeGallery;

// Builds the sample menu, dresses it in a theme and checks the page and script made from it.
// BuildSampleMenu fills GalleryState's element collection and tree, and StyleSampleMenu then puts
// the styles held in ThemeRecords() on those elements, so a theme has to be read in between. The
// preview script is generated from the same shared collection.
TEST_F(GalleryTest, TheSampleMenuTakesTheThemeAndOnlyCompanyKeepsItsArrows) {
    BuildSampleMenu();
    // The collection's order is not the tree's order: S4 comes after I3 here, though it hangs
    // below I2 in the tree.
    EXPECT_EQ(GalleryState::GalleryElementColl.Keys(), QStringList({"M0", "I1", "I2", "I3", "S4", "I5", "I6", "I7"}));
    MenuTreeNode* company = GalleryState::tvTreeView().Item("I2");
    ASSERT_EQ(company->Children(), 1);
    EXPECT_EQ(company->ChildNodes().first()->Key(), "S4");
    EXPECT_EQ(GalleryState::tvTreeView().Item("S4")->Text(), "Sub Group");
    auto sample = [](const char* key) -> ItemObj& {
        return dynamic_cast<ItemObj&>(*GalleryState::GalleryElementColl.Item(QLatin1String(key)));
    };
    EXPECT_EQ(sample("I6").ItemName3, "Downloads");

    const QString path = UserGallery() + "/T.ozs";
    CopyFixture("themes/ozs300.ozs", path);
    Write(UserGallery() + "/T-images/a.gif", Read(TestSupport::FixturePath("images/logo.gif")));
    ASSERT_TRUE(ReadSelectedTheme(EntryOf(path)));
    // The arrow is set on the record after reading and before styling, so the result does not
    // depend on what the fixture file holds for it.
    ThemeRecords().ThemeMainItemsStyle->SetHasSubmenuImageNew(1, "a.gif, Always");
    StyleSampleMenu();
    EXPECT_EQ(sample("I2").HasSubmenuImageNew(1), "a.gif, Always");
    // I1 and I3 are main items like I2, but open no submenu. They must get "n" in all three states
    // instead of the arrow from the main items' style.
    for (const char* key : {"I1", "I3", "I5", "I6", "I7"})
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(sample(key).HasSubmenuImageNew(s), "n") << key << s;
    EXPECT_EQ(sample("I5").FontSize1, ThemeRecords().ThemeSubItemsStyle->FontSize1);
    EXPECT_EQ(sample("I5").ItemName1, "Products");  // the texts stay
    const auto& main = dynamic_cast<MenuObj&>(*GalleryState::GalleryElementColl.Item("M0"));
    EXPECT_EQ(main.BGColor, ThemeRecords().ThemeMainGroup->BGColor);  // an older style file's main group
}

TEST_F(GalleryTest, ThePreviewPageAndScriptAreWrittenForTheSampleMenu) {
    const QByteArray light = ThemePreviewPage(false);
    const QList<QByteArray> lines = light.split('\n');
    // The split is at LF alone: the CR stays at the end of each line, and the last LF leaves an
    // empty twelfth piece.
    ASSERT_EQ(lines.size(), 12);  // eleven lines, each ended by CR LF
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines[1], "<BODY class='BodySt' bgcolor='#FFFFFF' leftmargin='0' topmargin='0' marginwidth='0' "
                        "marginheight='0'>\r");
    EXPECT_EQ(lines[2], "<table width='100%'  border='0' cellspacing='0' cellpadding='0'><tr>\r");
    EXPECT_EQ(lines[8], "<script>function test() {if (typeof(orvm)!='undefined') setTimeout('orvm[0].cn[1].show(1);',200); "
                        "else setTimeout('test();',200);} setTimeout('test()',200);</script>\r");
    EXPECT_TRUE(ThemePreviewPage(true).contains("bgcolor='#000000'"));

    BuildSampleMenu();
    // A theme's texts reach the script only as quoted data.
    dynamic_cast<ItemObj&>(*GalleryState::GalleryElementColl.Item("I5")).FontFamily1 = "x');alert('hi";
    const QString page = WriteThemePreview(false);
    EXPECT_EQ(page, PreviewFolder() + "/stylepreview2.html");
    // The page does not depend on the sample menu, so it equals the one made before the menu was
    // built.
    EXPECT_EQ(Read(page), light);
    QString root = PreviewFolder();
    const QString script = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeGalleryPreview, root, "/orvdata",
                                                                "/orvdata", "stylepreview2", true, true);
    // The file holds the returned text plus one closing CR LF, in UTF-8.
    EXPECT_EQ(Read(PreviewFolder() + "/stylepreview2.js"), (script + "\r\n").toUtf8());
    EXPECT_TRUE(script.contains("Products"));
    // The font name would end a single-quoted string and begin a call of its own, so it must not
    // appear unchanged in the script.
    EXPECT_FALSE(script.contains("x');alert('hi"));
    EXPECT_TRUE(QFileInfo::exists(PreviewFolder() + "/orvdata/orvlib1.js"));
    // Preview files are never listed as themes.
    EXPECT_TRUE(ScanThemeGallery().isEmpty());
}
