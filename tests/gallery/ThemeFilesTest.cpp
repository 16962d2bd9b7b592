// Listing the gallery folders and reading the two kinds of theme file.
#include "GalleryFixture.h"

#include "model/ImagesObj.h"
#include "editor/IStyleEditor.h"
#include "editor/UndoCommands.h"

using namespace ThemeGallery;

namespace {
// Checks how theme files are found and how they are read. ScanThemeGallery merges the user's and
// the program's folder into one list, while ReadSelectedTheme loads a single entry into the shared
// ThemeRecords(). Each read leaves its outcome there, so the checks on one file have to come
// before the next read. The reading tests make their entries with EntryOf and do not depend on the
// scan. The helper below reduces a list to the texts shown for it, so that order and content are
// compared at once.
QStringList texts(const QList<ThemeEntry>& entries) {
    QStringList out;
    for (const ThemeEntry& e : entries) out << e.Text;
    return out;
}
} // namespace

TEST_F(GalleryTest, ListingMergesBothFoldersByNameWithoutRegardToCase) {
    // The content "x" is no valid theme, yet the files are listed: the scan goes by name and
    // leaves the content to the reader. The .txt and .html files must drop out.
    for (const char* name : {"Blue.orv", "Blue.ozs", "apple.ORV", "x.txt", "stylepreview2.html"})
        Write(UserGallery() + u'/' + QLatin1String(name), "x");
    Write(ProgramGallery() + QStringLiteral("/blue.ORV"), "x");      // hidden by the user's "Blue"
    Write(ProgramGallery() + QStringLiteral("/Graphite.orv"), "x");
    QDir().mkpath(ProgramGallery() + QStringLiteral("/folder.orv"));  // a folder is no theme

    const QList<ThemeEntry> list = ScanThemeGallery();
    // Sorting by character code would put "Blue" before "apple". The .ozs file keeps a row of its
    // own, marked "(v3)", because only a theme of the same name and kind is hidden.
    EXPECT_EQ(texts(list), QStringList({"apple", "Blue", "Blue (v3)", "Graphite"}));
    EXPECT_EQ(QFileInfo(list[0].Path).fileName(), "apple.ORV");
    EXPECT_EQ(list[0].ImageFolder(), UserGallery() + "/apple-assets/");
    EXPECT_FALSE(list[1].BuiltIn);
    EXPECT_EQ(list[1].Path, UserGallery() + "/Blue.orv");
    EXPECT_TRUE(list[2].v3);
    // The image folder follows the kind of file: Blue.ozs has "Blue-images/", whereas an .orv
    // theme has "-assets/" after its base name.
    EXPECT_EQ(list[2].ImageFolder(), UserGallery() + "/Blue-images/");
    EXPECT_TRUE(list[3].BuiltIn);

    // Folders that do not exist count as empty ones and give an empty list.
    QDir(UserGallery()).removeRecursively();
    QDir(ProgramGallery()).removeRecursively();
    EXPECT_TRUE(ScanThemeGallery().isEmpty());
}

TEST_F(GalleryTest, OlderStyleFilesOfEveryVersionGiveTheMainStylesTheirLook) {
    // MainEqualsSub marks the fixtures whose main group takes the look of the sub groups. The one
    // for 300 is the exception, with a main group of its own.
    struct Case {
        const char* Fixture;
        QString Author, Url, Description;
        bool MainEqualsSub;
    } cases[] = {
        {"themes/ozs110.ozs", "", "", "", true},
        {"themes/ozs200.ozs", "Jo", "http://x", "Nice", true},
        {"themes/ozs300.ozs", "Ann", "", "line one\r\nline two", false},
    };
    // Starts from an empty image list, so that the count of 0 after each read shows that the read
    // added nothing.
    Constants::ProjectImages = ImagesObj();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fixture);
        const QString path = UserGallery() + "/T.ozs";
        CopyFixture(c.Fixture, path);
        ASSERT_TRUE(ReadSelectedTheme(EntryOf(path))) << ThemeRecords().Problem.toStdString();
        const ThemeRecordSet& t = ThemeRecords();
        EXPECT_EQ(t.AuthorName, c.Author);
        EXPECT_EQ(t.AuthorUrl, c.Url);
        EXPECT_EQ(t.Description, c.Description);
        EXPECT_EQ(GalleryState::StyleSelected, "T");
        EXPECT_TRUE(GalleryState::v3);
        // The header text tells where the main group came from: "Main" is read from the 300
        // fixture, "Main Group" is expected for the other two.
        EXPECT_EQ(t.ThemeMainGroup->HeaderText(), c.MainEqualsSub ? QString("Main Group") : QString("Main"));
        EXPECT_EQ(t.ThemeMainItemsStyle->FontFamily1, t.ThemeSubItemsStyle->FontFamily1);
        EXPECT_EQ(t.ThemeMainItemsStyle->FontSize1, t.ThemeSubItemsStyle->FontSize1);
        if (c.MainEqualsSub) {
            EXPECT_EQ(t.ThemeMainGroup->BGColor, t.ThemeSubGroupsStyle->BGColor);
        }
        // Reading enters no image into the project.
        EXPECT_EQ(Constants::ProjectImages.Count(), 0);
    }
    // The group's own images are the theme's too, and still not the project's.
    const QString ozs200 = UserGallery() + "/T.ozs";
    // The loop ended with the 300 fixture in T.ozs, so the 200 one is copied there again before
    // its images are checked.
    CopyFixture("themes/ozs200.ozs", ozs200);
    ASSERT_TRUE(ReadSelectedTheme(EntryOf(ozs200)));
    EXPECT_EQ(ThemeRecords().ThemeSubGroupsStyle->BGImage, "bg.gif");
    EXPECT_TRUE(ThemeRecords().ThemeSubGroupsStyle->HeaderImage().startsWith("head.gif"));
    EXPECT_EQ(Constants::ProjectImages.Count(), 0);
    // "c:\img\a.gif" is the theme's "a.gif"; "n" stays "n".
    EXPECT_TRUE(ThemeRecords().ThemeSubItemsStyle->HasSubmenuImageNew(1).startsWith("a.gif"));
    EXPECT_EQ(ThemeRecords().ThemeSubItemsStyle->HasSubmenuImageNew(2), "n");
}

TEST_F(GalleryTest, FilesThatAreNoThemeOrDamagedAreRefusedWithAReasonAndLeftAsTheyAre) {
    // The first 200 bytes keep the start of a real theme, so this file is reported as damaged,
    // whereas "hello,world" is not taken for a theme at all.
    const QByteArray truncated = Read(TestSupport::FixturePath("themes/ozs200.ozs")).left(200);
    // The XML breaks off inside an attribute value. The last case below is complete XML, but with
    // a root element that is not a theme's.
    const QByteArray badXml = QByteArray(ProjectFile::ProjectDeclaration) + "\r\n<orv400><styleel><el nm=\"Sub";
    struct Case {
        const char* Name;
        QByteArray Bytes;
        const char* Problem;
    } cases[] = {
        {"hello.ozs", "hello,world\r\n", "not a theme"},
        {"cut.ozs", truncated, "damaged"},
        {"broken.orv", badXml, "damaged"},
        {"other.orv", QByteArray(ProjectFile::ProjectDeclaration) + "\r\n<html/>", "damaged"},
    };
    // A document type declared in a theme is not read: its entities stay unexpanded.
    const QString typed = UserGallery() + "/Typed.orv";
    Write(typed, QByteArray(ProjectFile::ProjectDeclaration) +
                     "\r\n<!DOCTYPE orv400 [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
                     "<orv400><styleel/><an nm=\"&e;\"/></orv400>");
    // The result is not checked, because refusing the file and reading it without the entity are
    // both accepted. What counts is that the author name never shows the content of the file the
    // entity points to.
    ReadSelectedTheme(EntryOf(typed));
    EXPECT_TRUE(ThemeRecords().AuthorName.isEmpty() || ThemeRecords().AuthorName == "&e;")
        << ThemeRecords().AuthorName.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = UserGallery() + u'/' + QLatin1String(c.Name);
        Write(path, c.Bytes);
        EXPECT_FALSE(ReadSelectedTheme(EntryOf(path)));
        const ThemeRecordSet& t = ThemeRecords();
        EXPECT_TRUE(t.ThemeFileInvalid);
        EXPECT_TRUE(t.Problem.contains(QLatin1String(c.Problem))) << t.Problem.toStdString();
        EXPECT_TRUE(t.AuthorName.isEmpty());
        // After a refused file the records must hold plain defaults, not what an earlier read or
        // half a file left there. A fresh ItemObj supplies the values to compare with.
        ItemObj defaults;
        defaults.SetDefaultValues();
        EXPECT_EQ(t.ThemeSubItemsStyle->FontFamily1, defaults.FontFamily1);
        EXPECT_EQ(t.ThemeSubItemsStyle->FontSize1, defaults.FontSize1);
        EXPECT_EQ(Read(path), c.Bytes);
    }
}

TEST_F(GalleryTest, ThemeFilesBringTheirCustomStylesAndAuthorTexts) {
    Start();
    IStyleEditor& styles = UndoFeature::StyleEditor();
    styles.AddCustomGroupStyle("X");
    styles.AddCustomItemStyle("Y");
    // This name resembles those of the built-in styles, such as "Sub Items Style", but must still
    // come back among the custom ones.
    styles.AddCustomItemStyle("main items style 2");
    // The reference points into the style editor's collection, so these changes are what Export
    // writes. Every colour and size is different, which would show up values that land in the
    // wrong part or style.
    auto& x = dynamic_cast<SubmenuObj&>(*Style("X"));
    x.BGColor = "#123456";
    x.HeaderItem().FontColor1 = "#ABCDEF";
    x.FooterItem().FontColor1 = "#FEDCBA";
    dynamic_cast<SubmenuObj&>(*Style("Main Group Style")).BGColor = "#0A0B0C";
    dynamic_cast<ItemObj&>(*Style("Y")).FontSize1 = "31px";
    dynamic_cast<ItemObj&>(*Style("Sub Items Style")).FontSize1 = "17px";
    Export("Mine", "first\nsecond");

    // An older style file written as XML is read from its own file.
    QFile::copy(UserGallery() + "/Mine.orv", UserGallery() + "/Xml.ozs");
    // Both files hold the same bytes. EntryOf marks the .ozs one as v3 by its suffix, so this
    // checks that the reader goes by the content and gives equal records for both.
    for (const QString& file : {QStringLiteral("Mine.orv"), QStringLiteral("Xml.ozs")}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(ReadSelectedTheme(EntryOf(UserGallery() + u'/' + file)));
        const ThemeRecordSet& t = ThemeRecords();
        EXPECT_EQ(t.ThemeGroupStyles.Keys(), QStringList({"X"}));
        EXPECT_EQ(t.ThemeItemStyles.Keys(), QStringList({"Y", "main items style 2"}));
        const auto& group = dynamic_cast<SubmenuObj&>(*t.ThemeGroupStyles.Item("X"));
        EXPECT_EQ(group.SelectedStyle, "X");
        EXPECT_EQ(group.BGColor, "#123456");
        EXPECT_EQ(group.HeaderItem().FontColor1, "#ABCDEF");
        EXPECT_EQ(group.FooterItem().FontColor1, "#FEDCBA");
        EXPECT_EQ(dynamic_cast<ItemObj&>(*t.ThemeItemStyles.Item("Y")).FontSize1, "31px");
        EXPECT_EQ(t.ThemeSubItemsStyle->FontSize1, "17px");
        EXPECT_EQ(t.AuthorName, "Ann");
        EXPECT_EQ(t.AuthorUrl, "http://ann.example");
        // The line break was exported as a bare LF and comes back as CR LF.
        EXPECT_EQ(t.Description, "first\r\nsecond");
        EXPECT_EQ(t.ThemeMainGroupStyle->BGColor, "#0A0B0C");
        if (file.endsWith(".ozs")) {
            EXPECT_EQ(t.ThemeMainGroup->BGColor, "#0A0B0C");  // what the sample menu shows of it
        }
    }
}
