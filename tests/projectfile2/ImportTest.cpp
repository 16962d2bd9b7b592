// File > Import Project: the new item and the branch below it, fresh keys,
// unique group names, the open project's styles, one undo step, and the
// files it refuses as File > Open and the theme reader refuse them.
#include "../projectfile/ProjectFileTestSupport.h"
#include "editor/ProjectImport.h"

#include "editor/UndoCommands.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "platform/CommonDialog.h"
#include "projectfile/RecordXml.h"
#include "styles/gallery/ThemeFiles.h"

#include <sstream>

#include <QAction>

namespace {

// A whole item style element, as a project file holds it: a new item's
// values with a font size of its own.
QByteArray itemStyleElement(const char* name, const char* fontSize) {
    ItemObj style;
    style.FontSize1 = QString::fromLatin1(fontSize);
    pugi::xml_document document;
    pugi::xml_node el = document.append_child("el");
    el.append_attribute("tp") = "I";
    el.append_attribute("nm") = name;
    ItemXml(style, CurrentProject()).XMLString(el);
    std::ostringstream out;
    document.print(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

// The main menu of the imported file: two items after its header and footer,
// a group named like one of the open project's, styles and settings of its own.
QByteArray importedFile() {
    return R"(<orv400><menuel>)"
           R"(<el pr="0" ke="M0" ex="1" m01="Their Menu" m30="gr0" m96="2" m97="40" m98="50" ox1="7" ss="Fancy Groups"/><el pr="M0" ke="HE"/><el pr="M0" ke="FO"/>)"
           R"(<el pr="M0" ke="I1" i011="One" i012="One" i013="One" i101="30px" e16="True" ss="Fancy Items"/>)"
           R"(<el pr="M0" ke="I2" ex="0" i011="Two" i012="Two" i013="Two" ss="Main Items Style"/>)"
           R"(<el pr="I2" ke="S3" s01="Deep" s30="gr1" ss="Fancy Groups"/><el pr="S3" ke="HE"/><el pr="S3" ke="FO"/>)"
           R"(<el pr="S3" ke="I4" i011="Four" i012="Four" i013="Four"/>)"
           R"(</menuel><styleel>)" +
           itemStyleElement("Fancy Items", "40px") + itemStyleElement("Main Items Style", "50px") +
           R"(</styleel><imgel/><af nm=""/><an nm="Somebody"/><bc nm="255"/><cm nm="theirs"/><ve nm="632"/><sc c1="123"/></orv400>)";
}

} // namespace

class ImportTest : public ProjectFileTest {
protected:
    QString Chosen;
    QStringList Titles;
    void SetUp() override {
        ProjectFileTest::SetUp();
        CommonDialog::SetHandler([this](const CommonDialog& d, CommonDialog::Mode) -> std::optional<QString> {
            Titles << d.DialogTitle;
            if (Chosen.isEmpty()) return std::nullopt;
            return Chosen;
        });
    }
    void TearDown() override {
        CommonDialog::SetHandler({});
        ProjectFileTest::TearDown();
    }
    void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        Chosen = Path(name);
    }
};

TEST_F(ImportTest, HangsTheFileUnderOneNewItemWithFreshKeysAsOneUndoStep) {
    BuildSample();
    TreeEditor::NextKeyNumber = 10;
    Constants::IsDirty = false;
    const QStringList keys = TreeKeys();
    WriteProject("their.orv", importedFile());
    Chosen = Path("their.orv");

    ProjectFile::ImportFile();

    EXPECT_EQ(Titles, QStringList({"Import Project"}));
    EXPECT_EQ(ChildKeys("M0"), QStringList({"I1", "I2", "I10"}));
    EXPECT_EQ(Node("I10")->Text(), "Imported - their");
    EXPECT_EQ(Rec<ItemObj>("I10").ItemName3, "Imported - their");
    EXPECT_EQ(ChildKeys("I10"), QStringList({"S11"}));
    EXPECT_EQ(ChildKeys("S11"), QStringList({"I14", "I15"}));  // 12 and 13: header and footer
    EXPECT_EQ(ChildKeys("I15"), QStringList({"S16"}));
    EXPECT_EQ(ChildKeys("S16"), QStringList({"I19"}));
    EXPECT_EQ(Node("S11")->Image(), "menu");
    EXPECT_EQ(Node("I14")->Text(), "One");
    EXPECT_EQ(TreeEditor::NextKeyNumber, 20);
    EXPECT_EQ(Constants::CurrentNode, "I10");
    EXPECT_TRUE(Constants::IsDirty);

    // The imported main menu is a group now, and no group name is used twice.
    auto& top = Rec<SubmenuObj>("S11");
    EXPECT_EQ(top.HeaderText(), "Their Menu");
    EXPECT_NE(top.GroupName, "gr0");
    EXPECT_NE(Rec<SubmenuObj>("S16").GroupName, "gr1");
    EXPECT_NE(top.GroupName, Rec<SubmenuObj>("S16").GroupName);
    EXPECT_EQ(Node("S11")->Text(), "Their Menu {" + top.GroupName + "}");

    EXPECT_EQ(UndoFeature::mnuUndo()->text(), "Undo Import Project");
    EXPECT_EQ(UndoFeature::UndoKinds(1), UndoFeature::Kind::Pasted);
    UndoFeature::PerformUndo();
    EXPECT_EQ(TreeKeys(), keys);
    EXPECT_EQ(RecordKeys(), keys);
}

TEST_F(ImportTest, TheFileKeepsItsStylesAndSettingsToItself) {
    BuildSample();
    Constants::AuthorName = "Me";
    const qint16 corner = Constants::RelativeCorner, x = Constants::MainMenuX, y = Constants::MainMenuY;
    const auto offsets = CurrentProject().Settings.OffsetX;
    const QStringList styleNames = StyleEditorFrame::MyStylesColl().Keys();
    WriteProject("their.orv", importedFile());
    Chosen = Path("their.orv");
    ProjectFile::ImportFile();

    EXPECT_EQ(StyleEditorFrame::MyStylesColl().Keys(), styleNames);
    EXPECT_EQ(Constants::AuthorName, "Me");
    EXPECT_EQ(Constants::CompiledMenuName, "menu");
    EXPECT_EQ(Constants::PreviewBGColor, 0xFFFFFF);
    // The open menu stays where it was: the file's main menu is placed on its own page.
    EXPECT_EQ(Constants::RelativeCorner, corner);
    EXPECT_EQ(Constants::MainMenuX, x);
    EXPECT_EQ(Constants::MainMenuY, y);
    EXPECT_EQ(CurrentProject().Settings.OffsetX, offsets);

    // New item I6; the file's M0 becomes S7, its I1 I10, I2 I11, S3 S12 and I4 I15.
    const auto& one = Rec<ItemObj>("I10");   // styled "Fancy Items" in the file
    const auto& two = Rec<ItemObj>("I11");   // "Main Items Style"
    const auto& four = Rec<ItemObj>("I15");  // no style
    EXPECT_EQ(one.SelectedStyle, "Sub Items Style");
    EXPECT_EQ(two.SelectedStyle, "Main Items Style");
    EXPECT_EQ(four.SelectedStyle, "Sub Items Style");
    EXPECT_EQ(Rec<SubmenuObj>("S7").SelectedStyle, "Sub Groups Style");
    EXPECT_EQ(Rec<SubmenuObj>("S12").SelectedStyle, "Sub Groups Style");
    // Customised: what differs from the open project's style, and nothing else.
    EXPECT_EQ(one.FontSize1, "30px");
    EXPECT_TRUE(one.EnabledFontSize);
    EXPECT_FALSE(one.EnabledBGColor);
    EXPECT_FALSE(four.EnabledFontSize);
}

TEST_F(ImportTest, OlderAndForeignFilesAreRefusedAndChangeNothing) {
    BuildSample();
    Constants::IsDirty = false;
    const QStringList keys = TreeKeys();
    const qint32 next = TreeEditor::NextKeyNumber;
    const QString previous = QStringLiteral("This file has been created with a previous version of Orvanta.\r\n"
                                            "To be able to import your menu you need to first open the specific file\r\n"
                                            "for it to be converted into the current version.");
    const struct {
        QByteArray First;
        const char* Title;
        QString Prompt;
    } cases[] = {
        {"orv110", "Invalid file", "This file is not a valid Orvanta file."},
        {"orv120", "Invalid file", "This file is not a valid Orvanta file."},
        {"orv130", "Previous file version detected", previous},
        {"orv200", "Previous file version detected", previous},
        {"orv300", "Previous file version detected", previous},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Invalid file", "This file is not a valid Orvanta file."},
    };
    for (const auto& c : cases) {
        WriteFile("old.orv", c.First + ",\"C:\\web\\\"\r\n");
        ProjectFile::ImportFile();
        ASSERT_FALSE(boxes.Requests().isEmpty());
        EXPECT_EQ(boxes.Requests().last().Title, c.Title) << c.First.constData();
        EXPECT_EQ(boxes.Requests().last().Prompt, c.Prompt);
        EXPECT_EQ(boxes.Requests().last().Icon, APIsConstants::MsgIcon::Critical);
        EXPECT_EQ(TreeKeys(), keys);
        EXPECT_EQ(TreeEditor::NextKeyNumber, next);
        EXPECT_EQ(UndoFeature::UndoCount(), 0);
        EXPECT_FALSE(Constants::IsDirty);
    }
    // Cancel in the chooser: nothing, and no message.
    const auto asked = boxes.Requests().size();
    Chosen.clear();
    ProjectFile::ImportFile();
    EXPECT_EQ(boxes.Requests().size(), asked);
    EXPECT_EQ(TreeKeys(), keys);
}

TEST_F(ImportTest, ImagesOfAnExportedFileComeFromItsAssetsFolderByName) {
    BuildSample();
    Constants::ProjectImages.Add(Path("mine/logo.gif"), false);
    WriteProject("their.orv", R"(<orv400><ex nm="1"/><imgel><el nm="..\..\secret\logo.gif"/>)"
                              R"(<el nm="../../etc/a.png"/><el nm="dir\b.gif"/></imgel><menuel>)"
                              R"(<el pr="0" ke="M0" m01="M"/><el pr="M0" ke="HE"/><el pr="M0" ke="FO"/></menuel>)"
                              R"(<styleel/><af nm=""/></orv400>)");
    Chosen = Path("their.orv");
    ProjectFile::ImportFile();

    QStringList paths;
    for (const auto& i : Constants::ProjectImages) paths << i->Path;
    // A name already listed keeps the project's own file.
    EXPECT_EQ(paths, QStringList({Path("mine/logo.gif"), Path("their-assets/a.png"), Path("their-assets/b.gif")}));
}

// A damaged file is refused as File > Open refuses it, with its message, and
// nothing of it is merged: the project, its history and its changed flag
// stay as they were.
TEST_F(ImportTest, ADamagedFileIsRefusedAsOpenRefusesItAndMergesNothing) {
    BuildSample();
    const QByteArray good = importedFile();
    WriteProject("good.orv", good);
    Chosen = Path("good.orv");
    ProjectFile::ImportFile();
    ASSERT_EQ(UndoFeature::UndoCount(), 1);
    Constants::IsDirty = false;

    QByteArray childFirst = good;  // the group S3 (with its header and footer) before its item I2
    const QByteArray group =
        R"(<el pr="I2" ke="S3" s01="Deep" s30="gr1" ss="Fancy Groups"/><el pr="S3" ke="HE"/><el pr="S3" ke="FO"/>)";
    childFirst.replace(group, "");
    childFirst.replace(R"(<el pr="M0" ke="I2")", group + R"(<el pr="M0" ke="I2")");
    QByteArray unknownKind = good;  // one record of a kind no menu has
    unknownKind.replace(R"(<el pr="M0" ke="I2")", R"(<el pr="M0" ke="X9" i011="Odd"/><el pr="M0" ke="I2")");
    const struct {
        const char* Name;
        QByteArray Body;
    } cases[] = {
        {"cut in half", good.left(good.size() / 2)},
        {"child before parent", childFirst},
        {"unknown kind", unknownKind},
    };
    const QStringList keys = TreeKeys(), records = RecordKeys();
    const qint32 next = TreeEditor::NextKeyNumber;
    const QString current = Constants::CurrentNode;
    const qint32 images = Constants::ProjectImages.Count();
    for (const auto& c : cases) {
        ASSERT_NE(c.Body, good) << c.Name;
        WriteProject("damaged.orv", c.Body);
        ASSERT_FALSE(Open(Path("damaged.orv"))) << c.Name;
        ASSERT_FALSE(boxes.Requests().isEmpty());
        const auto refused = boxes.Requests().last();
        ASSERT_EQ(refused.Title, "Cannot Open File");
        const auto asked = boxes.Requests().size();

        Chosen = Path("damaged.orv");
        ProjectFile::ImportFile();
        ASSERT_EQ(boxes.Requests().size(), asked + 1) << c.Name;
        EXPECT_EQ(boxes.Requests().last().Title, refused.Title) << c.Name;
        EXPECT_EQ(boxes.Requests().last().Prompt, refused.Prompt) << c.Name;
        EXPECT_EQ(boxes.Requests().last().Icon, refused.Icon) << c.Name;
        EXPECT_EQ(TreeKeys(), keys) << c.Name;
        EXPECT_EQ(RecordKeys(), records) << c.Name;
        EXPECT_EQ(TreeEditor::NextKeyNumber, next) << c.Name;
        EXPECT_EQ(Constants::CurrentNode, current) << c.Name;
        EXPECT_EQ(Constants::ProjectImages.Count(), images) << c.Name;
        EXPECT_EQ(UndoFeature::UndoCount(), 1) << c.Name;
        EXPECT_EQ(UndoFeature::mnuUndo()->text(), "Undo Import Project") << c.Name;
        EXPECT_FALSE(Constants::IsDirty) << c.Name;
    }
}

namespace {

// Reads a file as the theme gallery does when it is selected.
bool readAsTheme(const QString& path) {
    ThemeGallery::ThemeEntry entry;
    entry.Path = path;
    entry.Name = entry.Text = QFileInfo(path).completeBaseName();
    return ThemeGallery::ReadSelectedTheme(entry);
}

} // namespace

// A file that a text editor saved with a UTF-8 byte-order mark before its
// first line is read as the same file without it: by File > Open and File >
// Import Project, by the theme reader, and, for an older text project, with
// its text as UTF-8.  Each was refused as no file of the program's.
TEST_F(ImportTest, AFileThatBeginsWithAByteOrderMarkIsReadAsTheFileWithoutIt) {
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray project = mark + "<?xml version=\"1.0\"?>\r\n" + importedFile();
    QByteArray older = Bytes(TestSupport::FixturePath(QStringLiteral("oldprojects/v110.orv")));
    ASSERT_TRUE(older.contains("'Home'"));
    older = mark + older.replace("'Home'", "'Caf\xC3\xA9'");
    const struct {
        const char* Name;
        QByteArray Bytes;
        std::function<bool(const QString&)> Read;  // true when read as the file without the mark
    } rows[] = {
        {"File > Import Project", project,
         [&](const QString& path) {
             const QStringList before = TreeKeys();
             Chosen = path;
             ProjectFile::ImportFile();
             return UndoFeature::UndoCount() == 1 && TreeKeys().size() > before.size();
         }},
        {"File > Open", project,
         [&](const QString& path) {
             return Open(path) && TreeKeys() == QStringList({"M0", "I1", "I2", "S3", "I4"}) &&
                    Rec<ItemObj>("I2").ItemName1 == "Two";
         }},
        {"the theme reader", project,
         [&](const QString& path) {
             return readAsTheme(path) && ThemeGallery::ThemeRecords().ThemeItemStyles.Contains("Fancy Items") &&
                    ThemeGallery::ThemeRecords().AuthorName == "Somebody";
         }},
        {"an older text project", older,
         [&](const QString& path) {
             Constants::ExampleOpening = true;  // converted without the question
             const bool opened = Open(path);
             Constants::ExampleOpening = false;
             return opened && Rec<ItemObj>("I1").ItemName1 == QStringLiteral("Caf\u00E9");
         }},
    };
    BuildSample();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        UndoFeature::ResetUndoRedo();
        const QString path = WriteProject("marked.orv", "");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(row.Bytes) == row.Bytes.size());
        f.close();
        const auto asked = boxes.Requests().size();
        EXPECT_TRUE(row.Read(path)) << ThemeGallery::ThemeRecords().Problem.toStdString();
        // Notices of what was read may come (the file's styles lack one); no refusal.
        for (auto i = asked; i < boxes.Requests().size(); ++i)
            EXPECT_TRUE(boxes.Requests()[i].Title == "Unknown Styles") << boxes.Requests()[i].Prompt.toStdString();
    }
}

// A file that is not well-formed XML, as a conforming reader finds it, is
// refused as damaged by File > Open and File > Import Project alike, with
// Open's message, and by the theme reader; the open project, its history
// and its changed flag stay.  Each was read without a word: pugixml takes
// the first of two values, passes over what follows the root element (a
// second project appended vanished), keeps an unknown entity or a "<" as
// text, decodes a reference to a character XML cannot hold, and the reader
// dropped control characters and took bytes that are no UTF-8 as others.
// A line break or a comment before the declaration was refused as no file
// of the program's, unlike every other damage.
TEST_F(ImportTest, AFileThatIsNotWellFormedXmlIsRefusedByOpenImportAndTheThemeReader) {
    const QByteArray good = "<?xml version=\"1.0\"?>\r\n" + importedFile();
    const QByteArray item = R"(i011="Four")";
    const auto changed = [&](const QByteArray& from, const QByteArray& to) {
        EXPECT_EQ(good.count(from), 1) << from.constData();
        return QByteArray(good).replace(from, to);
    };
    const auto inItem = [&](const QByteArray& text) { return changed(item, "i011=\"" + text + "\""); };
    const struct {
        const char* Name;
        QByteArray Bytes;
    } rows[] = {
        {"an attribute given twice", changed(item, item + R"( i011="Quatre")")},
        {"a setting's value given twice", changed(R"(<an nm="Somebody"/>)", R"(<an nm="Somebody" nm="Nobody"/>)")},
        {"a second project appended", good + "\r\n" + good},
        {"a second root element", good + "<orv400/>"},
        {"text after the root element", good + "\r\nmore"},
        {"the declaration after a blank", " " + good},
        {"the declaration after a tab", "\t" + good},
        {"the declaration after a line break", "\r\n" + good},
        {"the declaration after a byte-order mark and a line break", "\xEF\xBB\xBF\n" + good},
        {"the declaration after a comment", "<!-- saved by hand, from \"menu.orv\" -->\r\n" + good},
        {"an entity XML does not define", inItem("Four&nbsp;")},
        {"a bare ampersand", inItem("Four & Five")},
        {"a document type declaring an entity",
         changed("\r\n<orv400>", "\r\n<!DOCTYPE orv400 [<!ENTITY four \"Four\">]>\r\n<orv400>")
             .replace(item, R"(i011="&four;")")},
        {"a \"<\" in a value", inItem("Four<br>")},
        {"a reference to a character XML cannot hold", inItem("Four&#1;")},
        {"a NUL byte", inItem(QByteArray("Fo\0ur", 5))},
        {"a form feed", inItem("Fo\fur")},
        {"a byte that is no UTF-8", inItem("Fo\xFFur")},
        {"a UTF-8 sequence cut short", inItem("Fo\xC3ur")},
        {"an overlong UTF-8 form", inItem("Fo\xC0\xAFur")},
        {"a surrogate written as UTF-8", inItem("Fo\xED\xA0\x80ur")},
        {"U+FFFF", inItem("Fo\xEF\xBF\xBFur")},
    };
    // The file undamaged is read by all three.
    BuildSample();
    WriteProject("good.orv", importedFile());
    ASSERT_TRUE(readAsTheme(Path("good.orv"))) << ThemeGallery::ThemeRecords().Problem.toStdString();
    Chosen = Path("good.orv");
    ProjectFile::ImportFile();
    ASSERT_EQ(UndoFeature::UndoCount(), 1);
    ASSERT_TRUE(boxes.Requests().isEmpty());
    Constants::IsDirty = false;

    const QStringList keys = TreeKeys(), records = RecordKeys();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString path = Path("damaged.orv");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(row.Bytes) == row.Bytes.size());
        f.close();

        const auto asked = boxes.Requests().size();
        EXPECT_FALSE(Open(path));
        EXPECT_EQ(boxes.Requests().size(), asked + 1);
        const auto refused = boxes.Requests().value(asked);
        EXPECT_EQ(refused.Title, "Cannot Open File");
        EXPECT_TRUE(refused.Prompt.startsWith("The project file could not be read: The file is not well-formed XML ("))
            << refused.Prompt.toStdString();
        Chosen = path;
        ProjectFile::ImportFile();
        EXPECT_EQ(boxes.Requests().size(), asked + 2);
        EXPECT_EQ(boxes.Requests().value(asked + 1).Title, refused.Title);
        EXPECT_EQ(boxes.Requests().value(asked + 1).Prompt, refused.Prompt);

        EXPECT_FALSE(readAsTheme(path));
        EXPECT_TRUE(ThemeGallery::ThemeRecords().Problem.startsWith("This theme file is damaged"))
            << ThemeGallery::ThemeRecords().Problem.toStdString();

        EXPECT_EQ(TreeKeys(), keys);
        EXPECT_EQ(RecordKeys(), records);
        EXPECT_EQ(UndoFeature::UndoCount(), 1);
        EXPECT_FALSE(Constants::IsDirty);
    }
}
