// The styles exported as a theme of the Theme Gallery, and the dialog that
// names the theme.
#include "../projectfile/ProjectFileTestSupport.h"

#include "editor/UndoCommands.h"
#include "model/ItemObj.h"
#include "styles/frmSaveStyle.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Runs the theme export against a gallery folder and checks what lands on disk, which message
// boxes come up and what the open project still holds afterwards. The name and author details
// travel through the static ThemeExport fields of Constants: the dialog fills them on OK, and
// WriteThemeFile names the file from them. The export tests set these fields directly and leave
// out the dialog; the dialog test stops once they are filled and writes no theme. Because the
// fields are static, they outlast a test and have to be set afresh before each one.
class ThemeTest : public ProjectFileTest {
protected:
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it spans
    // every call to Gallery() in a test.
    TestSupport::IsolatedUserState user;
    QString Gallery() const { return ProjectFile::ThemeGalleryFolder(); }

    void SetUp() override {
        ProjectFileTest::SetUp();
        Constants::ThemeExportName = "Blue";
        Constants::ThemeExportAuthorName = "Ann";
        Constants::ThemeExportAuthorURL = "http://ann.example";
        Constants::ThemeExportDescription = "Cool blue";
    }
    void TearDown() override {
        Constants::ThemeExportName.clear();
        ProjectFileTest::TearDown();
    }
};

TEST_F(ThemeTest, BlueHoldsTheSampleMenuTheStylesAndFixedSettings) {
    BuildSample();
    // Cleared after the sample is built, so that the check at the end speaks of the export alone.
    Constants::IsDirty = false;
    // These values differ on purpose from what the theme must hold: the file gets "menu" where the
    // project says "mine", while the project must still have "mine", 3 and 40 afterwards.
    Constants::SiteRootFolder = "/var/www";
    Constants::CompiledMenuName = "mine";
    Constants::RelativeCorner = 3;
    Constants::MainMenuX = 40;
    UndoFeature::StyleEditor().AddCustomItemStyle("Custom");
    // The size is set on the style and on no item. The sample item I5 in the file must then show
    // 22px, which proves that its values are taken from the project's style.
    dynamic_cast<ItemObj&>(*StyleEditorFrame::MyStylesColl().Item("Sub Items Style")).FontSize1 = "22px";
    QFile::copy(TestSupport::FixturePath("images/logo.gif"), Path("logo.gif"));
    // Named like a picture but holding plain text: it stays in the theme's image list, yet is not
    // copied, so the extension alone does not decide.
    QFile text(Path("notes.gif"));
    text.open(QIODevice::WriteOnly);
    text.write("not a picture");
    text.close();
    Constants::ProjectImages.Add(Path("logo.gif"), false);
    Constants::ProjectImages.Add(Path("notes.gif"), false);
    const QStringList keys = TreeKeys();

    ASSERT_TRUE(ProjectFile::WriteThemeFile());

    pugi::xml_document doc;
    // The nodes are only handles into doc, which therefore has to live as long as root is used.
    const pugi::xml_node root = Root(doc, Gallery() + "/Blue.orv");
    QStringList children;
    for (pugi::xml_node c : root.children()) children << c.name();
    // The comparison covers order as well as names, so an element added to the export must be
    // added here at the same place.
    EXPECT_EQ(children, QStringList({"menuel", "styleel", "imgel", "an", "au", "de", "nt", "af", "cp", "cn", "lp",
                                     "ip", "op", "fr", "fo", "fs", "at", "ws", "cm", "mp", "lt", "it", "bc", "sc"}));
    QStringList pairs;
    for (pugi::xml_node el : root.child("menuel").children("el")) {
        pairs << QString("%1/%2").arg(el.attribute("pr").value(), el.attribute("ke").value());
        EXPECT_FALSE(el.attribute("ex"));
    }
    // Each pair is parent/key, since HE and FO occur once per group and the key alone would be
    // ambiguous. The order is depth first: I2 is followed by its whole group S4 before I3 comes.
    EXPECT_EQ(pairs, QStringList({"0/M0", "M0/HE", "M0/FO", "M0/I1", "M0/I2", "I2/S4", "S4/HE", "S4/FO", "S4/I5",
                                  "S4/I6", "S4/I7", "M0/I3"}));
    const pugi::xml_node products = root.child("menuel").find_child_by_attribute("el", "ke", "I5");
    EXPECT_STREQ(products.attribute("i011").value(), "Products");
    EXPECT_STREQ(products.attribute("i013").value(), "Products");
    EXPECT_STREQ(products.attribute("i101").value(), "22px");  // the sub items style's values
    EXPECT_STREQ(root.child("cm").attribute("nm").value(), "menu");
    EXPECT_STREQ(root.child("lp").attribute("nm").value(), "/orvdata");
    EXPECT_STREQ(root.child("lt").attribute("nm").value(), "orvdata");
    EXPECT_STREQ(root.child("ws").attribute("nm").value(), "");
    EXPECT_STREQ(root.child("an").attribute("nm").value(), "Ann");
    EXPECT_EQ(AttributeCount(root.child("de")), 1);
    EXPECT_TRUE(root.child("styleel").find_child_by_attribute("el", "nm", "Custom"));
    QStringList images;
    for (pugi::xml_node el : root.child("imgel").children("el")) images << el.attribute("nm").value();
    EXPECT_EQ(images, QStringList({"logo.gif", "notes.gif"}));

    // Only picture files are copied.
    EXPECT_EQ(QDir(Gallery() + "/Blue-assets").entryList(QDir::Files), QStringList({"logo.gif"}));
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests().first().Title, "Theme created successfully");
    EXPECT_EQ(boxes.Requests().first().Prompt,
              "The new theme has been added to the Theme Gallery.\r\n\r\n"
              "To use this theme in the future, click on the \"Theme\" menu.");

    // The open project is untouched.
    EXPECT_EQ(TreeKeys(), keys);
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_EQ(Constants::RelativeCorner, 3);
    EXPECT_EQ(Constants::MainMenuX, 40);
    EXPECT_EQ(Constants::CompiledMenuName, "mine");
    EXPECT_FALSE(Constants::IsExportCopy);
}

TEST_F(ThemeTest, PlugInModeWritesWithoutAMessageAndAFailedSaveIsReported) {
    BuildSample();
    Constants::FPMode = true;
    EXPECT_TRUE(ProjectFile::WriteThemeFile());
    EXPECT_TRUE(QFile::exists(Gallery() + "/Blue.orv"));
    EXPECT_TRUE(boxes.Requests().isEmpty());
    // Switched off before the failures below, whose messages are checked.
    Constants::FPMode = false;

    // The theme file's place is taken by a folder: nothing can be written there.
    QDir().mkpath(Gallery() + "/Red.orv");
    Constants::ThemeExportName = "Red";
    EXPECT_FALSE(ProjectFile::WriteThemeFile());
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests().first().Title, "Theme not created");

    // Appended to the gallery path, this name would lead to a Blue.orv one folder above it.
    Constants::ThemeExportName = "../Blue";
    EXPECT_FALSE(ProjectFile::WriteThemeFile());
    EXPECT_EQ(boxes.Requests().last().Title, "Theme not created");

    // A picture of the project whose file is gone is named, as the export names it; the one there is copied.
    QFile::copy(TestSupport::FixturePath("images/logo.gif"), Path("logo.gif"));
    Constants::ProjectImages.Add(Path("logo.gif"), false);
    Constants::ProjectImages.Add(Path("gone.gif"), false);
    Constants::ThemeExportName = "Green";
    // False here does not mean that no theme exists: it also covers a theme file that was written
    // while one of its pictures could not be copied.
    EXPECT_FALSE(ProjectFile::WriteThemeFile());
    // The theme was written: its notice is the one of files that could not be copied.
    EXPECT_EQ(boxes.Requests().last().Title, "File or Folder access Error");
    EXPECT_TRUE(QFile::exists(Gallery() + "/Green.orv"));
    EXPECT_TRUE(boxes.Requests().last().Prompt.contains("gone.gif: ")) << boxes.Requests().last().Prompt.toStdString();
    EXPECT_FALSE(boxes.Requests().last().Prompt.contains("logo.gif"));
    EXPECT_TRUE(QFile::exists(Gallery() + "/Green-assets/logo.gif"));
}

TEST_F(ThemeTest, TheExportDialogChecksTheNameAndHandsItOver) {
    Constants::AuthorName = "Bob";
    Constants::ProjectDescription = "About";
    // SetUp left "Blue" here; emptied, the field can show below that a refused name was not handed
    // over.
    Constants::ThemeExportName.clear();
    QDir().mkpath(Gallery());
    QFile taken(Gallery() + "/Green.orv");
    taken.open(QIODevice::WriteOnly);
    taken.close();

    frmSaveStyle form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Export Theme to Theme Gallery");
    EXPECT_EQ(form.txtAuthorName->text(), "Bob");
    EXPECT_EQ(form.txtDescr->toPlainText(), "About");
    EXPECT_FALSE(form.btnOK->isEnabled());
    // Two blanks count as no name, so OK stays disabled.
    QTest::keyClicks(form.txtStyleName, "  ");
    EXPECT_FALSE(form.btnOK->isEnabled());

    // Forbidden characters do not disable OK; they are reported on the click, and the dialog stays
    // open for a correction.
    form.txtStyleName->setText("a/b");
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests().last().Title, "Create Style Error");
    EXPECT_EQ(boxes.Requests().last().Prompt,
              "The Style Name cannot contain any of the following characters:\r\\ / : * ? \" < > |");
    EXPECT_TRUE(form.isVisible());

    form.txtStyleName->setText("Green");
    // The answer must be queued before the click, because the question is asked and answered while
    // the click is being handled.
    boxes.QueueAnswer(APIsConstants::vbNo);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(boxes.Requests().last().Title, "Theme name alreary used");
    EXPECT_EQ(boxes.Requests().last().Prompt,
              "The name \"Green\" is already used by another theme.\rDo you want to replace it?");
    EXPECT_EQ(boxes.Requests().last().DefaultAnswer, APIsConstants::vbNo);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(Constants::ThemeExportName.isEmpty());

    form.txtStyleName->setText(" Teal ");
    form.txtAuthorUrl->setText("http://bob.example");
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The blanks around the name are handed over as typed, although a name of blanks alone is not
    // accepted.
    EXPECT_EQ(Constants::ThemeExportName, " Teal ");
    EXPECT_EQ(Constants::ThemeExportAuthorName, "Bob");
    EXPECT_EQ(Constants::ThemeExportAuthorURL, "http://bob.example");
    EXPECT_EQ(Constants::ThemeExportDescription, "About");
    EXPECT_TRUE(QFileInfo(Gallery() + "/orvdata").isDir());

    frmSaveStyle cancelled;
    cancelled.show();
    cancelled.txtStyleName->setText("Olive");
    QTest::mouseClick(cancelled.btnCancel, Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    // The first dialog left " Teal " here, so an empty name shows that neither the earlier name
    // nor the typed "Olive" survives a cancel.
    EXPECT_TRUE(Constants::ThemeExportName.isEmpty());
}
