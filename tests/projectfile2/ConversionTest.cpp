// Opening an older text project: the question, the staged reading, the
// backup, the XML file that replaces it, the header settings and the styles
// made from the records.
#include "../projectfile/ProjectFileTestSupport.h"

#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"

namespace {
// The full text for v110.orv, with both file names filled in, so it only fits a test that opens a
// file of that name.
const QString kPrompt = QStringLiteral(
    "You want to open a menu project that was saved with an old Orvanta format (v3.1 or below).\r\n"
    "\r\n"
    "Orvanta will now convert the old project to the new format.\r\n"
    "\r\n"
    "The following actions will take place:\r\n"
    "\r\n"
    "    - The menu will be saved with the new format under its original name:\r\n"
    "      \"v110.orv\"\r\n"
    "\r\n"
    "    - A backup of the old menu format will be created under the following name:\r\n"
    "      \"v110_OldVersion.orv.bak\"\r\n"
    "\r\n"
    "Do you want to proceed to the project conversion?");
} // namespace

// The old files are copied into the scratch folder first, since a conversion replaces the file it
// opens under the same name.
class ConversionTest : public ProjectFileTest {
protected:
    // An existing file is not overwritten: a test that needs a fresh copy under the same name must
    // remove the earlier one.
    QString CopyOld(const QString& name) {
        const QString to = Path(name);
        QFile::copy(TestSupport::FixturePath(QStringLiteral("oldprojects/") + name), to);
        return to;
    }
    // Opens with the example flag up, so the conversion asks nothing and no answer has to be
    // queued. The flag is global and is lowered again for whatever opens next.
    QString OpenExample(const QString& name) {
        Constants::ExampleOpening = true;
        const QString path = CopyOld(name);
        EXPECT_TRUE(Open(path)) << name.toStdString();
        Constants::ExampleOpening = false;
        return path;
    }
    // An open, changed project, and an older file about to be opened.
    struct Before {
        QStringList Keys;
        QString Path;
        QByteArray Bytes;
    };
    // The bytes and keys are taken before the old file is opened, while the sample project is
    // still the open one.
    Before OpenProjectAndOldFile(const QString& name) {
        BuildSample();
        Constants::IsDirty = true;
        const QString path = CopyOld(name);
        return {TreeKeys(), path, Bytes(path)};
    }
    // Tree and records are compared separately, because a conversion given up half way could
    // replace one and not the other. The project must also still count as changed, and no backup
    // may be left behind.
    void ExpectNothingChanged(const Before& before, const QString& backup) {
        EXPECT_EQ(TreeKeys(), before.Keys);
        EXPECT_EQ(RecordKeys(), before.Keys);
        EXPECT_TRUE(Constants::IsDirty);
        EXPECT_EQ(Bytes(before.Path), before.Bytes);
        EXPECT_FALSE(QFile::exists(Path(backup)));
    }
    static QStringList ImagePaths() {
        QStringList out;
        for (const auto& i : Constants::ProjectImages) out << i->Path;
        return out;
    }
};

TEST_F(ConversionTest, CancelAtTheQuestionChangesNothing) {
    const Before before = OpenProjectAndOldFile("v110.orv");
    // The answer is queued first because the question comes up inside Open, which returns only
    // when it has been answered.
    boxes.QueueAnswer(APIsConstants::vbCancel);

    EXPECT_FALSE(Open(before.Path));
    ASSERT_EQ(boxes.Requests().size(), 1);
    const auto& ask = boxes.Requests().first();
    EXPECT_EQ(ask.Title, "Old file version detected");
    EXPECT_EQ(ask.Prompt, kPrompt);
    // Counting the lines makes a lost or added line break easy to spot beside the comparison of
    // the whole text.
    EXPECT_EQ(ask.Prompt.split("\r\n").size(), 13);
    EXPECT_EQ(ask.Buttons, QList<int>({APIsConstants::vbOK, APIsConstants::vbCancel}));
    EXPECT_EQ(ask.Icon, APIsConstants::MsgIcon::Warning);
    ExpectNothingChanged(before, "v110_OldVersion.orv.bak");
}

TEST_F(ConversionTest, OkBacksUpTheOldBytesAndSavesTheProjectAsXml) {
    const QString path = CopyOld("v110.orv");
    // Read before opening, since the file at this path holds XML afterwards.
    const QByteArray old = Bytes(path);
    boxes.QueueAnswer(APIsConstants::vbOK);

    ASSERT_TRUE(Open(path));
    EXPECT_EQ(Bytes(Path("v110_OldVersion.orv.bak")), old);
    EXPECT_TRUE(Bytes(path).startsWith("<?xml version=\"1.0\"?>\r\n<orv400>"));
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_EQ(TreeKeys(), QStringList({"M0", "I1", "I2", "S3", "I4"}));
    // The groups are named at once, as the project file reader names unnamed groups.
    EXPECT_EQ(Node("S3")->Text(), "Sub {gr1}");
    EXPECT_EQ(Constants::CurrentNode, "M0");
    // One above the highest number in use, the 4 of I4, so that the next node gets a key of its
    // own.
    EXPECT_EQ(TreeEditor::NextKeyNumber, 5);

    // The file now opens as any project, without a question.
    const int asked = int(boxes.Requests().size());
    // No answer is queued this time; the equal count of boxes shows that the converted file is
    // taken for an ordinary project.
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(boxes.Requests().size(), asked);
    EXPECT_EQ(TreeKeys(), QStringList({"M0", "I1", "I2", "S3", "I4"}));
    EXPECT_EQ(Rec<ItemObj>("I1").ItemName1, "Home");
}

TEST_F(ConversionTest, ExamplesAndThePlugInConvertWithoutAQuestion) {
    for (bool example : {true, false}) {
        // Exactly one of the two flags is up in each pass, which shows that either alone is enough
        // to skip the question.
        Constants::ExampleOpening = example;
        Constants::FPMode = !example;
        const QString path = CopyOld("v110.orv");
        const QByteArray old = Bytes(path);
        EXPECT_TRUE(Open(path));
        EXPECT_TRUE(boxes.Requests().isEmpty());
        // Without the question the backup has the plain name, not the "_OldVersion" one that the
        // question announces.
        EXPECT_EQ(Bytes(Path("v110.orv.bak")), old);
        EXPECT_FALSE(QFile::exists(Path("v110_OldVersion.orv.bak")));
        // Both files go, so that the second pass converts a fresh old file and its backup cannot
        // be the one from the first pass.
        QFile::remove(path);
        QFile::remove(Path("v110.orv.bak"));
    }
}

TEST_F(ConversionTest, AFileThatFailsPartWayKeepsTheOpenProjectAndTheFile) {
    // A setting with a known value: if the reading wrote into the open project before it was
    // complete, this would be lost.
    Constants::AuthorName = "Me";
    const Before before = OpenProjectAndOldFile("truncated.orv");
    // The user agrees, so the failure comes from the reading itself. The two boxes expected are
    // the question and then the error.
    boxes.QueueAnswer(APIsConstants::vbOK);

    EXPECT_FALSE(Open(before.Path));
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(boxes.Requests().last().Title, "Cannot Open File");
    EXPECT_TRUE(boxes.Requests().last().Prompt.contains("Input past end of file"));
    EXPECT_EQ(Constants::AuthorName, "Me");
    EXPECT_TRUE(Constants::CompiledMenuFolder.isEmpty());
    // The file's bytes are unchanged and there is no backup, so agreeing to the conversion leaves
    // no trace when the reading fails.
    ExpectNothingChanged(before, "truncated_OldVersion.orv.bak");
}

TEST_F(ConversionTest, HeadersAndTheGuessedCompileFolders) {
    // The three files are opened one after another in the same test, so each also has to replace
    // the settings the one before it left.
    OpenExample("v130.orv");
    EXPECT_EQ(Constants::CompiledMenuFolder, "C:\\site\\menu");
    EXPECT_EQ(Constants::CompiledMenuFile, "menu.js");
    EXPECT_TRUE(Constants::LegacyCompileFolder.isEmpty());
    EXPECT_EQ(Constants::LibrariesSubfolder, "orvdata");
    EXPECT_EQ(Constants::CompiledMenuName, "menu");

    OpenExample("v200.orv");
    // The folder holds what the paths have in common and the subfolders hold the rest: "C:\site\"
    // with "lib", "img" and "menu".
    EXPECT_EQ(Constants::LegacyCompileFolder, "C:\\site\\");
    EXPECT_EQ(Constants::LibrariesSubfolder, "lib");
    EXPECT_EQ(Constants::ImagesSubfolder, "img");
    EXPECT_EQ(Constants::MenuSubfolder, "menu");
    // In the form the project file reader gives it (the compile reads "../lib" so too).
    EXPECT_EQ(Constants::LibraryPathURL, "/../lib");
    EXPECT_EQ(Constants::ImagesPathURL, "/../img");
    EXPECT_TRUE(Constants::SiteRootFolder.isEmpty());
    EXPECT_EQ(Constants::IgnoreThirdState, 0);
    EXPECT_EQ(Constants::FrontPageSupport, 1);
    EXPECT_EQ(TreeKeys(), QStringList({"M0", "I1", "I7", "S8", "I12"}));
    // The keys have gaps, yet the next number follows the highest one, 12, and not the count of
    // nodes.
    EXPECT_EQ(TreeEditor::NextKeyNumber, 13);

    // The shared part is taken character by character.
    OpenExample("v300.orv");
    // The common part may end inside a folder name: "C:\site\m" with "1\", "2lib" and "3img"
    // stands for "C:\site\m1\", "C:\site\m2lib" and "C:\site\m3img".
    EXPECT_EQ(Constants::LegacyCompileFolder, "C:\\site\\m");
    EXPECT_EQ(Constants::MenuSubfolder, "1\\");
    EXPECT_EQ(Constants::LibrariesSubfolder, "2lib");
    EXPECT_EQ(Constants::ImagesSubfolder, "3img");
    // Line breaks and a comma inside one value must not end it early, or the settings after it
    // would be read out of step.
    EXPECT_EQ(Constants::AdvancedScript, "first line\r\nsecond\r\nwith comma");
    EXPECT_EQ(Constants::SubmenusFrameName, "frame");
    EXPECT_EQ(Constants::SubmenusFrameOffset, 5);
    EXPECT_EQ(Constants::IgnoreThirdState, 1);
}

TEST_F(ConversionTest, ImagesAndStylesAfterTheConversion) {
    QDir().mkpath(Path("images"));
    // The picture lies in its folder before the project is opened; a.gif is never created, yet its
    // path is still expected in the list.
    QFile::copy(TestSupport::FixturePath("images/logo.gif"), Path("images/logo.gif"));
    OpenExample("v110.orv");

    // A bare file name lies in the assets folder, as in a project file.
    EXPECT_EQ(ImagePaths(), QStringList({dir.path() + "/v110-assets/a.gif", dir.path() + "/images/logo.gif"}));
    auto& home = Rec<ItemObj>("I1");
    // The record keeps the bare file name and the position after a comma; the folder is found in
    // the project's image list.
    EXPECT_EQ(home.ItemImageNew1(), "logo.gif, Left of Text");
    EXPECT_EQ(home.HasSubmenuImageNew1(), "a.gif, When Submenu Exists");
    EXPECT_EQ(Rec<SubmenuObj>("S3").HeaderImage(), "logo.gif, Left of Text");

    // Groups take the sub groups style, items in groups the sub items style.
    EXPECT_EQ(Rec<MenuObj>("M0").SelectedStyle, "Main Group Style");
    EXPECT_EQ(home.SelectedStyle, "Main Items Style");
    EXPECT_EQ(Rec<ItemObj>("I2").SelectedStyle, "Main Items Style");
    EXPECT_EQ(Rec<SubmenuObj>("S3").SelectedStyle, "Sub Groups Style");
    EXPECT_EQ(Rec<ItemObj>("I4").SelectedStyle, "Sub Items Style");
    // The styles come from the first records of each kind.
    auto& styles = StyleEditorFrame::MyStylesColl();
    // The cast is to a reference, so a style of the wrong kind throws and fails the test instead
    // of giving a null pointer.
    EXPECT_EQ(dynamic_cast<ItemObj&>(*styles.Item("Main Items Style")).TextDecoration2(), "0,1,0");
    EXPECT_EQ(dynamic_cast<ItemObj&>(*styles.Item("Sub Items Style")).FontSize1, "large");
    EXPECT_EQ(dynamic_cast<SubmenuObj&>(*styles.Item("Sub Groups Style")).BGColor, "#EEEEEE");
    // Only what differs from the style is customised.
    EXPECT_TRUE(Rec<ItemObj>("I2").EnabledTextDecoration);
    // I2 differs from the style made from I1 in its text decoration but not in its font size, so
    // only the first is flagged. I4 is the item its own style was made from, so its font size
    // cannot differ.
    EXPECT_FALSE(Rec<ItemObj>("I2").EnabledFontSize);
    EXPECT_FALSE(Rec<ItemObj>("I4").EnabledFontSize);
}
