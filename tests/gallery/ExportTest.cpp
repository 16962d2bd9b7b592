// Export Theme to Theme Gallery: the dialog's checks and what the next
// gallery lists.
#include "GalleryFixture.h"
#include "styles/gallery/GalleryWindow.h"

#include "editor/IStyleEditor.h"
#include "editor/UndoCommands.h"
#include "styles/frmSaveStyle.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ThemeGallery;

// Drives the export dialog through its checks, then looks at the theme file and asset folder that
// an accepted export leaves in the user's gallery. An accepted name goes into
// Constants::ThemeExportName, which ProjectFile::WriteThemeFile needs; a refused one leaves it
// empty. Message boxes are answered from the fixture's queue, so an answer is queued before the
// click that raises its box.
TEST_F(GalleryTest, ReplacingAThemeInOtherLettersWritesOverItsOwnFiles) {
    Start();
    Export("Blue");
    Write(UserGallery() + "/Blue-assets/old.gif", "GIF89a");
    const QByteArray before = Read(UserGallery() + "/Blue.orv");

    frmSaveStyle form;
    form.show();
    form.txtStyleName->setText("blue");
    form.txtAuthorName->setText("Kim");
    form.txtAuthorUrl->setText("http://kim.example");
    form.txtDescr->setPlainText("Dark");
    boxes->QueueAnswer(APIsConstants::vbNo);
    form.btnOK->click();
    ASSERT_EQ(boxes->Requests().size(), 1);
    EXPECT_EQ(boxes->Requests()[0].Prompt, "The name \"blue\" is already used by another theme.\rDo you want to replace it?");
    EXPECT_EQ(boxes->Requests()[0].Style, 276);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.txtStyleName->text(), "blue");
    EXPECT_EQ(form.txtAuthorName->text(), "Kim");
    EXPECT_EQ(form.txtAuthorUrl->text(), "http://kim.example");
    EXPECT_EQ(form.txtDescr->toPlainText(), "Dark");

    boxes->QueueAnswer(APIsConstants::vbYes);
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The accepted name takes the spelling of the theme it replaces: "blue" was typed, "Blue" is
    // exported. Otherwise a file system that tells case apart would end up with blue.orv beside
    // Blue.orv.
    EXPECT_EQ(Constants::ThemeExportName, "Blue");
    const bool fp = Constants::FPMode;
    Constants::FPMode = true;
    ASSERT_TRUE(ProjectFile::WriteThemeFile());
    Constants::FPMode = fp;
    EXPECT_EQ(QDir(UserGallery()).entryList({"*.orv", "*.ORV"}, QDir::Files), QStringList({"Blue.orv"}));
    // Export wrote the author "Ann", so changed bytes that contain "Kim" prove the old file was
    // really written over.
    EXPECT_NE(Read(UserGallery() + "/Blue.orv"), before);
    EXPECT_TRUE(Read(UserGallery() + "/Blue.orv").contains("Kim"));
}

TEST_F(GalleryTest, NamesThatAreNoFileNameAreRefusedAndTypingStopsAtTheLimit) {
    Constants::ProjectDescription = QString(120, u'd');
    frmSaveStyle form;
    form.show();
    EXPECT_EQ(form.txtDescr->toPlainText().size(), 120);  // given whole
    form.txtDescr->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.txtDescr, "xy");
    EXPECT_EQ(form.txtDescr->toPlainText().size(), 120);
    // The limit holds for typing, not for text set by code. "short" already takes 5 characters, so
    // only DescriptionLimit - 5 of the 120 typed ones get in.
    form.txtDescr->setPlainText("short");
    QTest::keyClicks(form.txtDescr, QString(120, u'z'));
    EXPECT_EQ(form.txtDescr->toPlainText().size(), frmSaveStyle::DescriptionLimit);

    for (const char* name : {".", "..", "a:b", "x|y"}) {
        SCOPED_TRACE(name);
        form.txtStyleName->setText(QLatin1String(name));
        form.btnOK->click();
        EXPECT_EQ(boxes->Requests().last().Title, "Create Style Error");
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(Constants::ThemeExportName.isEmpty());
    }
    // The fixture does not reset this global, so the long text would carry over into later tests.
    Constants::ProjectDescription.clear();
}

TEST_F(GalleryTest, AnExportedThemeIsListedNextTimeWithItsStylesAndImages) {
    Start();
    UndoFeature::StyleEditor().AddCustomItemStyle("Mine");
    const QString image = program.path() + "/pics/logo.gif";
    Write(image, Read(TestSupport::FixturePath("images/logo.gif")));
    Constants::ProjectImages.Add(image, false);
    ThemeGallery::GalleryFromCommand = true;
    // The handler stands in for the user while the menu command runs its dialog. It returns the
    // dialog's result, so the command goes on as after a real OK.
    ModalForms::SetHandler([](QDialog& form) {
        auto& dialog = dynamic_cast<frmSaveStyle&>(form);
        // The dot checks that only the last suffix is cut from My.Theme.orv, for the listed name
        // as well as for the asset folder.
        dialog.txtStyleName->setText("My.Theme");
        dialog.btnOK_Click();
        return dialog.result();
    });
    main->mnuStyleSaveStyle_Click();
    ModalForms::SetHandler({});
    EXPECT_TRUE(QFileInfo(UserGallery() + "/My.Theme-assets/logo.gif").isFile());
    OpenGallery(false, true, [&](GalleryWindow& g) {
        ASSERT_TRUE(g.SelectTheme("My.Theme"));
        EXPECT_TRUE(ThemeRecords().ThemeItemStyles.Contains("Mine"));
        EXPECT_EQ(APIsConstants::GetThemeAssetFolder(), UserGallery() + "/My.Theme-assets/");
    });
}
