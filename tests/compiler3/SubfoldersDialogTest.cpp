// The compiled subfolders dialog, opened from the project properties.
#include "Compiler3Fixture.h"
#include "Waits.h"
#include "compiler/frmAdvancedOptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Drives the dialog through its own widgets and checks what reaches the properties dialog behind
// it. Each row pairs two radio buttons, index 0 for Default and 1 for Custom, with a text box that
// can be edited on Custom. The rows load from the tmp paths of properties when the dialog opens,
// and OK writes them back there. The fixture supplies the folder picked, records message boxes and
// runs modal dialogs through onModal, so a test prepares these before it clicks.
class SubfoldersDialog : public Compiler3Test {
protected:
    void SetUp() override {
        Compiler3Test::SetUp();
        Constants::SiteRootFolder = site + u'/';
        properties = OpenProperties(QString(), QStringLiteral("A31"));
    }
    // The dialog as the properties dialog's "Edit" link of a row opens it.
    std::unique_ptr<frmAdvancedOptions> Open(int focusOn = -1) {
        auto dialog = std::make_unique<frmAdvancedOptions>(*properties);
        // Rows count from 0. The row is set before show(), so it is known by the time the dialog
        // takes the focus.
        dialog->FocusOn = focusOn;
        dialog->show();
        return dialog;
    }
    // Listed in row order: menu, libraries, images. These values are still pending; the last test
    // calls cmdApply_Click() before it looks at Constants.
    QStringList workingCopies() const {
        return {properties->tmpMenuPath, properties->tmpLibraryPath, properties->tmpImagesPath};
    }
    frmProperties* properties = nullptr;
};

TEST_F(SubfoldersDialog, DefaultsOpenOnDefaultAndOkWritesTheDefaultFolders) {
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Compiled Subfolders"));
    EXPECT_EQ(d->lblSiteRoot->text(), site + u'/');
    for (auto* options : {&d->Option1, &d->Option2, &d->Option3}) EXPECT_TRUE((*options)[0]->isChecked());
    for (QLineEdit* box : {d->Text1, d->Text2, d->Text3}) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->text(), QString());
        EXPECT_EQ(box->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    }
    d->btnOK->click();
    // The boxes were empty, so "orvdata" comes from the Default choice itself. For the menu row,
    // Default is the empty path.
    EXPECT_EQ(workingCopies(), (QStringList{"", "orvdata", "orvdata"}));
}

TEST_F(SubfoldersDialog, CustomRowsLoadAndWriteTheirBoxes) {
    properties->tmpMenuPath = QStringLiteral("js");
    properties->tmpLibraryPath = QStringLiteral("orvdata");
    properties->tmpImagesPath = QStringLiteral("img");
    auto d = Open();
    EXPECT_TRUE(d->Option1[1]->isChecked());
    EXPECT_EQ(d->Text1->text(), QStringLiteral("js"));
    EXPECT_TRUE(d->Text1->isEnabled());
    EXPECT_TRUE(d->Option2[0]->isChecked());  // "orvdata" is the default, however it was typed
    EXPECT_TRUE(d->Option3[1]->isChecked());

    // Custom with an empty box is Site_Root itself, unlike Default.
    d->Option2[1]->click();
    EXPECT_TRUE(d->Text2->isEnabled());
    d->Text3->clear();
    d->Option1[0]->click();
    EXPECT_FALSE(d->Text1->isEnabled());
    EXPECT_EQ(d->Text1->text(), QStringLiteral("js"));  // the text stays
    d->btnOK->click();
    // Three empty paths by two routes: row 1 is on Default and ignores the "js" still in its box,
    // while rows 2 and 3 are on Custom with empty boxes.
    EXPECT_EQ(workingCopies(), (QStringList{"", "", ""}));
    EXPECT_EQ(properties->lblMenuSub->text(), QStringLiteral("/"));

    // Cancel writes nothing.
    auto again = Open();
    // OK would turn this choice into "orvdata", so a path that is still empty shows that Cancel
    // dropped it.
    again->Option2[0]->click();
    again->btnCancel->click();
    EXPECT_EQ(workingCopies(), (QStringList{"", "", ""}));
}

TEST_F(SubfoldersDialog, BrowsingKeepsTheChoiceRelativeToSiteRoot) {
    // The root counts with or without its final slash: both give "js/menus". Choosing the root
    // itself gives an empty box, and an empty answer leaves "old" in place.
    const struct {
        QString root;
        QString chosen;
        QString box;
    } cases[] = {{site + u'/', site + QStringLiteral("/js/menus"), QStringLiteral("js/menus")},
                 {site, site + QStringLiteral("/js/menus"), QStringLiteral("js/menus")},
                 {site + u'/', site, QString()},
                 {site + u'/', QString(), QStringLiteral("old")}};  // cancelled
    for (const auto& c : cases) {
        // The dialog takes its root from this field as it stands, not from
        // Constants::SiteRootFolder, which keeps its slash throughout.
        properties->txtWebsite->setText(c.root);
        properties->tmpLibraryPath = QStringLiteral("old");
        auto d = Open();
        folderAnswer = c.chosen;
        browsed.clear();
        d->cmd2->click();
        EXPECT_TRUE(d->Option2[1]->isChecked());
        EXPECT_EQ(d->Text2->text(), c.box) << c.chosen.toStdString();
        ASSERT_EQ(browsed.size(), 1);
        EXPECT_EQ(browsed[0].Title, QStringLiteral("Choose where menu-building libraries to be produced."));
        EXPECT_EQ(browsed[0].RootFolder, c.root);
        EXPECT_EQ(browsed[0].InitialFolder, c.root + QStringLiteral("old"));
    }
    EXPECT_TRUE(boxes.Requests().isEmpty());
}

TEST_F(SubfoldersDialog, AFolderOutsideSiteRootIsRefused) {
    auto d = Open();
    // If the site folder is called "site", then "sitemap" begins with the same letters without
    // being inside it, so comparing bare text prefixes would let it through.
    for (const QString& outside : {scratch.path(), scratch.path() + QStringLiteral("/sitemap"), QStringLiteral("/")}) {
        folderAnswer = outside;
        d->cmd3->click();
        EXPECT_EQ(d->Text3->text(), QString()) << outside.toStdString();
    }
    EXPECT_EQ(boxes.Requests().size(), 3);
}

TEST_F(SubfoldersDialog, ABoxWithAnInvalidCharacterCannotBeLeft) {
    auto d = Open(0);
    d->activateWindow();
    // Keyboard focus is only delivered in an active window; without this wait the focus checks
    // below could fail for no fault of the dialog.
    ASSERT_TRUE(TestSupport::WaitActive(d.get()));
    // Custom comes first because a disabled box cannot take the focus.
    d->Option1[1]->click();
    d->Text1->setFocus();
    d->Text1->setText(QStringLiteral("js:menus"));
    d->cmd2->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Exactly one message: handing the focus back must not set off the check again. It also guards
    // the index below.
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Invalid character"));
    EXPECT_TRUE(d->Text1->hasFocus());
    EXPECT_EQ(d->Text1->selectedText(), QStringLiteral("js:menus"));

    // OK refuses it too, and a path climbing out of Site_Root.
    d->btnOK->click();
    EXPECT_TRUE(d->isVisible());
    d->Text1->setText(QStringLiteral("../up"));
    d->btnOK->click();
    EXPECT_TRUE(d->isVisible());
    // Neither refused OK has written anything.
    EXPECT_EQ(properties->tmpMenuPath, QString());
    d->Text1->setText(QStringLiteral("js/menus"));
    d->btnOK->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(properties->tmpMenuPath, QStringLiteral("js/menus"));
}

TEST_F(SubfoldersDialog, FocusGoesToTheOpenersRow) {
    auto d = Open(1);
    EXPECT_EQ(d->focusWidget(), d->cmd2);  // libraries on Default: its "..."
    // Set before the second dialog opens, which puts its images row on Custom. Its box is then
    // enabled and can take the focus.
    properties->tmpImagesPath = QStringLiteral("img");
    auto e = Open(2);
    EXPECT_EQ(e->focusWidget(), e->Text3);
}

TEST_F(SubfoldersDialog, PropertiesEditLinkOpensItForThatRowAndShowsTheResult) {
    int focusOn = -1;
    // Stands in for the user while the link's modal dialog runs. The cast holds because this link
    // opens a frmAdvancedOptions.
    onModal = [&](QDialog& form) {
        auto& d = static_cast<frmAdvancedOptions&>(form);
        focusOn = d.FocusOn;
        d.Option3[1]->click();
        d.Text3->setText(QStringLiteral("pics"));
        d.btnOK->click();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(properties->btnAdvOptions[2], Qt::LeftButton);
    EXPECT_EQ(focusOn, 2);
    EXPECT_EQ(properties->lblImages->text(), QStringLiteral("/pics"));
    ASSERT_TRUE(properties->cmdApply_Click());
    EXPECT_EQ(Constants::ImagesSubfolder, QStringLiteral("pics"));
    EXPECT_EQ(Constants::ImagesPathURL, QStringLiteral("/pics"));
}
