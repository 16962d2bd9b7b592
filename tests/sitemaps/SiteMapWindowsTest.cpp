// The "Create Site Map" dialog and the Google/ROR settings window, driven
// through their controls with the modal questions answered.
#include "SiteMapFixture.h"
#include "Waits.h"

#include "compiler/frmProperties.h"
#include "platform/TreeNodes.h"
#include "publish/frmExportTree.h"
#include "publish/frmGenSitemap.h"
#include "publish/sitemaps/XmlSiteMap.h"
#include "toolkit/vcDTP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QApplication>
#include <QSignalSpy>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include "toolkit/DialogLook.h"
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// Returns the entries in the order shown, so a comparison checks the sorting as well as the
// content.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}
} // namespace

// ================================================================ Create Site Map

class ExportTreeTest : public SiteMapTest {
protected:
    QString programFolder;
    void SetUp() override {
        SiteMapTest::SetUp();
        programFolder = Path(QStringLiteral("program"));
        // The override must be in place before a dialog is created, because the dialog fills its
        // style list from this folder when it opens.
        Constants::SetProgramFolderOverride(programFolder);
        WriteFile(programFolder + QStringLiteral("/sitemap styles/Blue.css"), ".Item { color: blue }");
    }
    void TearDown() override {
        // The override outlives the test object, so the real program folder is put back; otherwise
        // later tests in the same process would look in this test's scratch folder.
        Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
        SiteMapTest::TearDown();
    }
    // Reads the page that the dialog writes for its preview, so tests can judge a control's effect
    // without saving a site map.
    QString Preview() const { return QString::fromUtf8(Bytes(frmExportTree::PreviewPage())); }
};

TEST_F(ExportTreeTest, OpensOnPlainOrTheFirstStyleAndPreviewsIt) {
    WriteFile(programFolder + QStringLiteral("/sitemap styles/Amber.css"), ".Submenu {}");
    {
        // The inner scope closes this dialog before another style is added; the second dialog then
        // shows that the list is built anew on opening.
        frmExportTree dialog;
        // Amber was written after Blue but is listed first, so the order is by name and not by
        // creation.
        EXPECT_EQ(items(dialog.cboStyle), (QStringList{"Amber", "Blue"}));
        EXPECT_EQ(dialog.cboStyle->currentText(), QStringLiteral("Amber"));
        EXPECT_TRUE(dialog.Option8->isChecked());
        EXPECT_TRUE(dialog.Option1->isChecked());
        EXPECT_TRUE(dialog.Option4->isChecked());
        EXPECT_FALSE(dialog.btnBrowse->isEnabled());
        // Only Amber names the Submenu class. Had Blue been used, the font tag would carry no
        // class, so this line proves which sheet the preview took.
        EXPECT_TRUE(Preview().contains(QStringLiteral("<ul><nobr><font class='Submenu'>")));
    }
    // A user's own style comes first; "plain" in any case is chosen.
    WriteFile(Constants::UserDataFolder() + QStringLiteral("/sitemap styles/plain.css"), ".Item { }");
    frmExportTree dialog;
    EXPECT_EQ(items(dialog.cboStyle), (QStringList{"plain", "Amber", "Blue"}));
    EXPECT_EQ(dialog.cboStyle->currentText(), QStringLiteral("plain"));
    EXPECT_EQ(dialog.StyleSheetPath(), Constants::UserDataFolder() + QStringLiteral("/sitemap styles/plain.css"));
    // Amber has no Item class, so this line can't be left over from the first dialog's preview.
    EXPECT_TRUE(Preview().contains(QStringLiteral("<li class='Item' type='disc'><nobr>")));
}

TEST_F(ExportTreeTest, CustomSheetModeAndTheLinksGroup) {
    frmExportTree dialog;
    // An empty path box asks for a sheet at once; Cancel goes back to the styles.
    dialog.Option9->click();
    EXPECT_EQ(chooserTitles, QStringList{QStringLiteral("Select CSS File")});
    EXPECT_TRUE(dialog.Option8->isChecked());
    EXPECT_TRUE(dialog.cboStyle->isEnabled());

    const QString custom = Path(QStringLiteral("my styles/own.css"));
    WriteFile(custom, ".MainMenu {}");
    // The answer must be queued before the click, because the chooser opens and is answered while
    // the click is handled.
    chooserAnswers << custom;
    dialog.Option9->click();
    EXPECT_TRUE(dialog.Option9->isChecked());
    EXPECT_EQ(dialog.txtCSS->text(), custom);
    EXPECT_FALSE(dialog.cboStyle->isEnabled());
    EXPECT_TRUE(dialog.btnBrowse->isEnabled());
    EXPECT_TRUE(Preview().contains(QStringLiteral("<Link rel='stylesheet' href='") + custom + QStringLiteral("'>")));
    // Back and forth keeps the path, and asks nothing more.
    dialog.Option8->click();
    dialog.Option9->click();
    // The two titles come from the two earlier clicks on Option9; with the path box filled, the
    // third click opens no chooser.
    EXPECT_EQ(chooserTitles.size(), 2);
    EXPECT_EQ(dialog.txtCSS->text(), custom);

    // Option3 leaves the items out of the map, so the controls that decide how items and links are
    // written have no effect and are disabled.
    dialog.Option3->click();
    // A bare braced list is deduced only when its elements share one type, so the common base
    // class is named.
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.Frame2, dialog.Option5, dialog.Check1})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(Preview().contains(QStringLiteral("Home")));
    dialog.Option2->click();
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.Frame2, dialog.Option5, dialog.Check1})
        EXPECT_TRUE(w->isEnabled());
}

TEST_F(ExportTreeTest, SavingAsksBeforeOverwritingAndReports) {
    const QString target = Path(QStringLiteral("out/map.html"));
    WriteFile(target, "old");
    frmExportTree dialog;
    chooserAnswers << target;
    boxes.QueueAnswer(vbNo);
    dialog.btnApply->click();
    EXPECT_EQ(chooserTitles.last(), QStringLiteral("Save Site Map As"));
    // An ASSERT, because the lines below index into the list and would read past its end if no box
    // had come.
    ASSERT_EQ(NewBoxes().size(), 1);
    EXPECT_EQ(NewBoxes()[0].Prompt, QStringLiteral("The file you specified already exists. Overwrite?"));
    EXPECT_EQ(NewBoxes()[0].Title, QStringLiteral("File already exists"));
    EXPECT_EQ(NewBoxes()[0].Style, 36);
    EXPECT_EQ(Bytes(target), QByteArray("old"));
    // Rejected is also a QDialog's result before it finishes, so this shows that the dialog was
    // not accepted, not that it was closed.
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));

    // A sheet that cannot be read: told, the old page kept, the dialog open.
    chooserAnswers << Path(QStringLiteral("gone.css")) << target;
    WriteFile(Path(QStringLiteral("gone.css")), ".Item {}");
    dialog.Option9->click();
    // The sheet exists while it is chosen and disappears only before saving, so the failure
    // happens in the export and not in the choice.
    QFile::remove(Path(QStringLiteral("gone.css")));
    boxes.QueueAnswer(vbYes);
    dialog.btnApply->click();
    // One box from the first attempt, then the overwrite question and the failure message make
    // three.
    ASSERT_EQ(NewBoxes().size(), 3);
    EXPECT_EQ(NewBoxes()[2].Title, QStringLiteral("Site Map Not Created"));
    EXPECT_EQ(Bytes(target), QByteArray("old"));
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));

    // Yes with a readable sheet: written, linked by its path, and reported.
    WriteFile(Path(QStringLiteral("gone.css")), ".Item {}");
    // Only the target is queued, since the dialog stayed open with its custom sheet still chosen.
    // The question and the success message bring the count from three to five.
    chooserAnswers << target;
    boxes.QueueAnswer(vbYes);
    dialog.btnApply->click();
    ASSERT_EQ(NewBoxes().size(), 5);
    EXPECT_EQ(NewBoxes()[4].Prompt,
              QStringLiteral("Your Site Map has been successfully created inside the following HTML file:\r\n") +
                  target);
    EXPECT_EQ(NewBoxes()[4].Title, QStringLiteral("Site Map Successfully Created"));
    EXPECT_TRUE(Bytes(target).startsWith("<html>\r\n"));
    EXPECT_TRUE(Lines(target).contains(QStringLiteral("<Link rel='stylesheet' href='") + Path(QStringLiteral("gone.css")) +
                                       QStringLiteral("'>")));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

// ================================================================ Google and ROR

class GenSitemapTest : public SiteMapTest {
protected:
    // isROR must be set before Initialize, which sets the window up for one of the two kinds. The
    // window is not shown; tests that need real mouse or keyboard input show it themselves.
    std::unique_ptr<frmGenSitemap> Open(bool ror = false) {
        auto w = std::make_unique<frmGenSitemap>();
        w->isROR = ror;
        w->Initialize();
        return w;
    }
    // A mark is the window's own flag, kept in the row's data; it is not the tree widget's
    // selection.
    static bool Marked(frmGenSitemap& w, const char* key) {
        return w.Node(QLatin1String(key))->data(0, frmGenSitemap::MarkRole).toBool();
    }
    // The tag is the window's working copy of an item's settings, three parts separated by commas:
    // date, frequency and a last value such as 0.8. The item's record keeps its old text until a
    // run writes the file.
    static QString Tag(frmGenSitemap& w, const char* key) {
        return w.Node(QLatin1String(key))->data(0, TreeNodes::TagRole).toString();
    }
};

TEST_F(GenSitemapTest, EmptyBaseUrlsAreRefusedNamingTheFormat) {
    // With the site root set, the empty address is the only reason left for a refusal.
    Constants::SiteRootFolder = site + u'/';
    for (bool ror : {false, true}) {
        // A scheme alone counts as empty, also with blanks around it, so all three texts lead to
        // the same message.
        for (const char* typed : {"", "  http://  ", "https://"}) {
            SCOPED_TRACE(typed);
            auto w = Open(ror);
            w->txtWebsite->setText(QLatin1String(typed));
            // Boxes pile up over the six rounds, so each round compares with its own starting
            // count.
            const qsizetype before = boxes.Requests().size();
            w->cmdGenerate->click();
            ASSERT_EQ(boxes.Requests().size(), before + 1);
            const auto& box = boxes.Requests().last();
            EXPECT_EQ(box.Title, QStringLiteral("Empty Base URL"));
            EXPECT_EQ(box.Prompt, QStringLiteral("The Base URL is empty.\r\n\r\nPlease specify the Base URL for your ") +
                                      (ror ? QStringLiteral("ROR") : QStringLiteral("Google")) +
                                      QStringLiteral(" Sitemap."));
            EXPECT_EQ(box.Style, vbExclamation);
        }
    }
    EXPECT_TRUE(QDir(site).isEmpty());
    EXPECT_TRUE(Constants::SitemapBaseURL.isEmpty());
}

TEST_F(GenSitemapTest, NoSiteRootAsksForItOnTheFoldersPage) {
    QString action, page;
    bool highlight = false;
    // The values are read while the properties window is open, because the click returns only
    // after that window is done.
    onModal = [&](QDialog& form) {
        if (auto* p = qobject_cast<frmProperties*>(&form)) {
            action = p->actionToDo;
            page = p->SelectedKey();
            highlight = !p->Shape1->isHidden();
        }
    };
    auto w = Open();
    // isHidden reports an explicit hide. This window is never shown, so isVisible would be false
    // whether or not the highlight is on.
    EXPECT_FALSE(w->Shape1->isHidden());
    EXPECT_EQ(w->lblWebRoot->text(), QStringLiteral("not specified yet"));
    w->txtWebsite->setText(QStringLiteral("shop.test"));
    w->cmdGenerate->click();
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmProperties")});
    EXPECT_EQ(action, QStringLiteral("openurl"));
    EXPECT_EQ(page, QStringLiteral("A31"));
    EXPECT_TRUE(highlight);
    // The scheme has been added to the typed address even though the run ended without a file.
    EXPECT_EQ(w->txtWebsite->text(), QStringLiteral("http://shop.test"));
    EXPECT_TRUE(QDir(site).isEmpty());
    frmProperties::Unload();
}

TEST_F(GenSitemapTest, ARunStoresTheSettingsOnlyWhenItWrites) {
    Constants::SiteRootFolder = site;
    const QString file = site + QStringLiteral("/sitemap.xml");
    WriteFile(file, "old");
    Record<ItemObj>(QStringLiteral("I1"))->Google(QStringLiteral("<default>, weekly, 0.8"));
    auto w = Open();
    w->cmbFreq->setCurrentIndex(w->cmbFreq->findText(QStringLiteral("daily")));
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the test emits it to run the handler.
    w->cmbFreq->activated(w->cmbFreq->currentIndex());
    // Only the middle part changes; the date and the last value stay as the item had them.
    EXPECT_EQ(Tag(*w, "I1"), QStringLiteral("<default>, daily, 0.8"));
    w->txtWebsite->setText(QStringLiteral("HTTPS://shop.test/"));

    // Declining to overwrite: nothing of the window reaches the items.
    boxes.QueueAnswer(vbNo);
    w->cmdGenerate->click();
    ASSERT_EQ(NewBoxes().size(), 1);
    EXPECT_EQ(NewBoxes()[0].Prompt, QStringLiteral("The file \"sitemap.xml\" you specified already exists. Overwrite?"));
    EXPECT_EQ(NewBoxes()[0].Style, vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_EQ(Bytes(file), QByteArray("old"));
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
    // The base URL is stored even though the overwrite was declined, without its closing slash but
    // in the typed letter case. The items' settings and the changed flag stay untouched.
    EXPECT_EQ(Constants::SitemapBaseURL, QStringLiteral("HTTPS://shop.test"));
    EXPECT_EQ(Record<ItemObj>(QStringLiteral("I1"))->Google(), QStringLiteral("<default>, weekly, 0.8"));
    EXPECT_FALSE(Constants::IsDirty);

    // Overwriting: the file, every item's settings, the project changed.
    boxes.QueueAnswer(vbYes);
    // Two questions follow in one run: yes to overwriting, then no to viewing the file in a
    // browser. The order of the queued answers must match.
    boxes.QueueAnswer(vbNo);
    w->cmdGenerate->click();
    ASSERT_EQ(NewBoxes().size(), 3);
    EXPECT_EQ(NewBoxes()[2].Title, QStringLiteral("Google Sitemap generated"));
    EXPECT_EQ(NewBoxes()[2].Prompt,
              QStringLiteral("Your Google Sitemap has been successfully created at the following location:\r\n\r\n") +
                  site + QStringLiteral("/sitemap.xml\r\n\r\nWould you also like to view the xml file on your browser?"));
    // The file has the scheme in lower case although the stored address keeps "HTTPS".
    EXPECT_TRUE(Bytes(file).contains("<loc>https://shop.test/index.html</loc>"));
    EXPECT_EQ(Record<ItemObj>(QStringLiteral("I1"))->Google(), QStringLiteral("<default>, daily, 0.8"));
    // I4 was not edited in this test; a run stores settings for it too, here the default ones.
    EXPECT_EQ(Record<ItemObj>(QStringLiteral("I4"))->Google(), QLatin1String(XmlSiteMap::DefaultSettings));
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
}

TEST_F(GenSitemapTest, AFailedSaveIsReportedAndTheWindowStays) {
    // The root is set but the folder does not exist, so the run passes the earlier checks and
    // fails only on writing. No file is there to overwrite, hence the single box.
    Constants::SiteRootFolder = Path(QStringLiteral("no/such/site"));
    auto w = Open(true);
    w->txtWebsite->setText(QStringLiteral("shop.test"));
    w->cmdGenerate->click();
    ASSERT_EQ(NewBoxes().size(), 1);
    EXPECT_EQ(NewBoxes()[0].Title, QStringLiteral("ROR Sitemap not saved"));
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
    // A failed save must not count as a change to the project.
    EXPECT_FALSE(Constants::IsDirty);
}

TEST_F(GenSitemapTest, TheTreeIsTheProjectsMenuFullyExpandedWithItsPictures) {
    // The branch is collapsed in the project's own tree, so the check below shows that the window
    // expands its rows regardless of that state.
    tree.Item(QStringLiteral("I2"))->SetExpanded(false);
    auto d = Open();
    QStringList rows;
    for (QTreeWidgetItemIterator it(d->tvTreeView); *it; ++it) {
        const QTreeWidgetItem* row = *it;
        int depth = 0;
        for (const QTreeWidgetItem* p = row->parent(); p; p = p->parent()) ++depth;
        // The indent of two blanks a level puts the nesting into the compared text: I4 lies below
        // S3, I2 and M0, three levels, so its key follows six blanks.
        rows << QString(2 * depth, u' ') + row->data(0, TreeNodes::KeyRole).toString();
        if (row->childCount() > 0) {
            EXPECT_TRUE(row->isExpanded()) << rows.last().toStdString();
        }
        EXPECT_FALSE(row->icon(0).isNull()) << rows.last().toStdString();
    }
    EXPECT_EQ(rows, (QStringList{QStringLiteral("M0"), QStringLiteral("  I1"), QStringLiteral("  I2"),
                                 QStringLiteral("    S3"), QStringLiteral("      I4")}));
}

TEST_F(GenSitemapTest, MarkingAndEditingItems) {
    // The key is generated when the item is added, so it is kept for the later lookups.
    const QString products = AddItem(QStringLiteral("Products"), QStringLiteral("products.html"),
                                     QStringLiteral("<automatic>, weekly, 0.8"));
    // Cleared so that the check at the end of the test speaks only of what the window did, not of
    // the item added here.
    Constants::IsDirty = false;
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Create Google Sitemap"));
    // The first item is marked on opening, and the controls show its settings.
    EXPECT_TRUE(Marked(*w, "I1"));
    EXPECT_FALSE(Marked(*w, "I2"));
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->cmbFreq->currentText(), QStringLiteral("<default>"));
    QTreeWidgetItem* p = w->Node(products);
    EXPECT_EQ(p->text(0), QStringLiteral("Products [products.html] (<automatic>, weekly, 0.8)"));
    // Grey: a group, and an unmarked item without a link.
    EXPECT_EQ(w->Node(QStringLiteral("S3"))->foreground(0).color(), QColor(128, 128, 128));
    EXPECT_EQ(w->Node(QStringLiteral("I2"))->foreground(0).color(), QColor(128, 128, 128));

    // Ctrl+click adds an item of another frequency: mixed values show no selection.
    w->show();
    // The tree gets mouse events through its viewport, and visualItemRect is in the viewport's
    // coordinates, so the row's centre can be used directly.
    QTest::mouseClick(w->tvTreeView->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      w->tvTreeView->visualItemRect(p).center());
    EXPECT_TRUE(Marked(*w, "I1"));
    // I1 has "<default>" and the new item "weekly". An index of -1 shows neither, so nobody takes
    // one item's value for that of both.
    EXPECT_EQ(w->cmbFreq->currentIndex(), -1);
    EXPECT_FALSE(w->Option1->isChecked() || w->Option2->isChecked() || w->Option3->isChecked());
    EXPECT_FALSE(w->DTPicker1->isEnabled());
    w->cmbFreq->setCurrentIndex(w->cmbFreq->findText(QStringLiteral("daily")));
    w->cmbFreq->activated(w->cmbFreq->currentIndex());
    EXPECT_EQ(Tag(*w, "I1"), QStringLiteral("<default>, daily, <default>"));
    // A choice made over mixed values reaches every marked item but replaces only its own part:
    // "<automatic>" and "0.8" survive.
    EXPECT_EQ(w->Node(products)->data(0, TreeNodes::TagRole).toString(), QStringLiteral("<automatic>, daily, 0.8"));

    // A right click or Shift+click changes no mark.
    w->MarkByMouse(w->Node(QStringLiteral("I4")), Qt::RightButton, Qt::NoModifier);
    w->MarkByMouse(w->Node(QStringLiteral("I4")), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(Marked(*w, "I4"));
    // A plain click marks only that item.
    w->MarkByMouse(w->Node(QStringLiteral("I2")), Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(Marked(*w, "I1"));
    EXPECT_TRUE(Marked(*w, "I2"));
    // A group marks every item below it; groups stay grey.
    w->MarkByMouse(w->Node(QStringLiteral("M0")), Qt::LeftButton, Qt::NoModifier);
    // I4 lies two levels below I2, so a click on the main menu must reach nested items and not
    // just direct children.
    for (const char* key : {"I1", "I2", "I4"}) EXPECT_TRUE(Marked(*w, key)) << key;
    EXPECT_EQ(w->Node(QStringLiteral("M0"))->foreground(0).color(), QColor(128, 128, 128));

    // "User select:" writes the picker's date into every marked item at once.
    w->DTPicker1->Picker()->setDate(QDate(2024, 3, 9));
    w->Option2->click();
    EXPECT_TRUE(w->DTPicker1->isEnabled());
    EXPECT_TRUE(Tag(*w, "I4").startsWith(QLatin1String("2024-03-09, ")));
    EXPECT_TRUE(w->Node(products)->data(0, TreeNodes::TagRole).toString().startsWith(QLatin1String("2024-03-09, ")));
    // While Option2 is on, a new date goes into the marked items at once, with no further click.
    w->DTPicker1->Picker()->setDate(QDate(2024, 3, 10));
    EXPECT_TRUE(Tag(*w, "I1").startsWith(QLatin1String("2024-03-10, ")));

    // Cancel stores nothing.
    w->cmdCancel->click();
    // All the edits above lived in the rows' tags, so closing the window with Cancel leaves the
    // records as they were.
    EXPECT_EQ(Record<ItemObj>(QStringLiteral("I1"))->Google(), QLatin1String(XmlSiteMap::DefaultSettings));
    EXPECT_EQ(Record<ItemObj>(products)->Google(), QStringLiteral("<automatic>, weekly, 0.8"));
    EXPECT_FALSE(Constants::IsDirty);
}

TEST_F(GenSitemapTest, TheBaseUrlBoxGetsItsSchemeWhenLeft) {
    Constants::SitemapBaseURL = QStringLiteral("HTTP://shop.test");
    auto w = Open(true);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Create ROR Sitemap"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("ror.xml"));
    EXPECT_EQ(w->HelpContextID, 3470);
    // The handler is called directly, without moving the focus. An address that already has a
    // scheme, in whatever letter case, is left alone and does not mark the project changed.
    w->txtWebsite_Validate();
    EXPECT_EQ(w->txtWebsite->text(), QStringLiteral("HTTP://shop.test"));
    EXPECT_FALSE(Constants::IsDirty);
    w->txtWebsite->clear();
    // An empty box gets the bare scheme, and that change of text does mark the project. Generating
    // would still refuse it as an empty address.
    w->txtWebsite_Validate();
    EXPECT_EQ(w->txtWebsite->text(), QStringLiteral("http://"));
    EXPECT_TRUE(Constants::IsDirty);
}

TEST_F(GenSitemapTest, TheSiteRootHighlightBlinks) {
    auto w = Open();
    const qint32 first = w->Shape1Color();
    // Calling the timer's handler directly avoids waiting; the second call must bring back the
    // first colour.
    w->Timer1_Timer();
    EXPECT_NE(w->Shape1Color(), first);
    w->Timer1_Timer();
    EXPECT_EQ(w->Shape1Color(), first);
    // Once the properties give a folder, the link shows it and the highlight goes.
    onModal = [&](QDialog&) { Constants::SiteRootFolder = site; };
    w->lblWebRoot_Click();
    EXPECT_EQ(w->lblWebRoot->text(), site);
    EXPECT_TRUE(w->Shape1->isHidden());
    frmProperties::Unload();
}

TEST_F(GenSitemapTest, HelpButtonsOpenTheirTopics) {
    QStringList opened;
    // The handler catches the address instead of opening a browser; only the file name is kept,
    // since the folder depends on the installation.
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url.fileName(); });
    frmExportTree map;
    map.btnHelp->click();
    // The temporary window lives until the end of the statement, so it is still there while its
    // button's click is handled.
    Open(false)->cmdOK->click();
    Open(true)->cmdOK->click();
    // The handler refers to the local list, so it must be removed before the test ends and the
    // list is gone.
    APIsConstants::SetShellOpenHandler({});
    EXPECT_EQ(opened, (QStringList{"2740.html", "3450.html", "3470.html"}));
    EXPECT_TRUE(NewBoxes().isEmpty());
}

TEST_F(GenSitemapTest, TheDatePickerKeepsItsKeysAndHandsItsDateOn) {
    auto w = Open(false);
    w->show();
    w->activateWindow();
    // Keyboard focus needs an active window, so the test stops here if activation fails; the key
    // checks below would mean nothing.
    ASSERT_TRUE(TestSupport::WaitActive(w.get()));
    w->MarkByMouse(w->Node(QStringLiteral("I1")), Qt::LeftButton, Qt::NoModifier);
    w->Option1->click();
    EXPECT_FALSE(w->DTPicker1->isEnabled());
    // The value is set while the picker is disabled; choosing Option2 then enables it and writes
    // that date into the marked item.
    w->DTPicker1->setValue(QStringLiteral("2024-03-09"));
    w->Option2->click();
    ASSERT_TRUE(w->DTPicker1->isEnabled());
    EXPECT_TRUE(Tag(*w, "I1").startsWith(QLatin1String("2024-03-09, ")));

    // In a dialog, Enter can press a default button. The spy shows whether a key leaked out of the
    // picker and started a run.
    QSignalSpy generate(w->cmdGenerate, &QPushButton::clicked);
    QDateTimeEdit* picker = w->DTPicker1->Picker();
    picker->setFocus();
    ASSERT_TRUE(picker->hasFocus());
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    // Enter and the navigation keys stay in the picker: no default button.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
                        Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(generate.count(), 0);
    EXPECT_TRUE(w->isVisible());
    // Up on the day: the picked date reaches the marked item.
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    const QDate before = w->DTPicker1->Value().toDate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    const QDate after = w->DTPicker1->Value().toDate();
    EXPECT_EQ(after, before.addDays(1));
    EXPECT_TRUE(Tag(*w, "I1").startsWith(after.toString(QStringLiteral("yyyy-MM-dd")) + ", "));
    // Tab moves on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(picker->hasFocus());
    w->Option1->click();
    EXPECT_FALSE(w->DTPicker1->isEnabled());
}
