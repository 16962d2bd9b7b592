/*
 * Drives the image manager's gallery tabs against folders of pictures written for each test, or
 * against the shipped gallery. Opening a category runs a wait window that reads its folder and
 * fills that tab's list; the tests then select, preview, refresh or take rows and check the
 * project's images, the property value and the window's state. The fixture points the program
 * folder at a temporary one and runs the wait windows' tasks itself, so by the time a tab change
 * returns the list is ready. Message boxes are answered from a queue that has to be filled before
 * the action that raises them.
 */
#include "ImageManagerTestSupport.h"
#include "Waits.h"

#include "base/APIsConstants.h"

#include <QListWidget>
#include <QTimer>

namespace {
// Tab 1 is the project's own list. The gallery tabs 2 to 5 map to indexes 0 to 3 in the window's
// gallery arrays, so Bullets is index 0 and Textures index 3.
constexpr int TabAssets = 1, TabBullets = 2, TabButtons = 3, TabTSL = 4, TabTextures = 5;
const QRgb Frame = qRgb(0xE0, 0xE0, 0xE0);
const QRgb White = qRgb(255, 255, 255);
} // namespace

// The gallery read from a program folder of the test's own: "Textures" holds
// what a test puts there, and the other categories what each test adds.
class ImageGalleryTest : public ImageManagerTest {
protected:
    QString program;       // the program folder, with a long name so the folder bar shortens it
    QList<int> waitResults;  // how each wait window ended

    void SetUp() override {
        ImageManagerTest::SetUp();
        program = Path(QStringLiteral("a program folder with a rather long name to shorten/Orvanta"));
        QDir().mkpath(program);
        Constants::SetProgramFolderOverride(program);
        // Stands in for the modal loop: a wait window's text is noted, its task is run at once,
        // and the result is read only afterwards, when the task has set it. Other forms pass
        // through untouched.
        onModal = [this](QDialog& form) {
            if (auto* wait = qobject_cast<frmWait*>(&form)) {
                waitTexts << wait->Label1->text();
                wait->RunTask();
                waitResults << wait->result();
            }
        };
    }
    void TearDown() override {
        // The override is global, so it is set back to the real program folder before the base
        // class cleans up; otherwise later tests would look in this test's folder.
        Constants::SetProgramFolderOverride(TestSupport::ProgramDir());
        ImageManagerTest::TearDown();
    }

    QString Category(const char* folder) const { return program + QStringLiteral("/Image Gallery/") + QLatin1String(folder); }
    // A picture file of that size in a gallery folder, written by Qt in the format of its extension.
    QString Picture(const char* folder, const QString& name, int w, int h, QRgb colour = qRgb(10, 100, 200),
                    const char* format = nullptr) {
        QDir().mkpath(Category(folder));
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = Category(folder) + u'/' + name;
        // A given format wins over the extension, which lets a test write JPEG data under a PNG
        // name. Otherwise the suffix in capitals names the format: dot.png is saved as "PNG".
        EXPECT_TRUE(image.save(path, format ? format : QFileInfo(name).suffix().toUpper().toLatin1().constData()));
        return path;
    }
    // A real GIF of the shipped gallery, copied under another name.
    QString ShippedGif(const char* folder, const QString& name) {
        QDir().mkpath(Category(folder));
        const QString path = Category(folder) + u'/' + name;
        // QFile::copy does not overwrite, so the name must be new in that folder or the
        // expectation fails.
        EXPECT_TRUE(QFile::copy(TestSupport::ProgramDir() + QStringLiteral("/Image Gallery/Bullets/arrow.gif"), path));
        return path;
    }
    void Show() {
        Open(0, QStringLiteral("Select Image"), QString());
        m->show();
        ASSERT_TRUE(TestSupport::WaitExposed(m));
    }
    // Only for the tabs 2 to 5: TabTextures gives index 3, while TabAssets would give an index
    // below zero.
    QListWidget* List(int tab) const { return m->lvGallery[std::size_t(tab - 2)]; }
    static QStringList Texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // The centre of a row in its list's viewport.
    static QPoint At(QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }
};

TEST_F(ImageGalleryTest, ACategoryListsItsPicturesByPatternWithThumbnailsAndSizes) {
    Picture("Textures", QStringLiteral("apple.png"), 16, 16);
    Picture("Textures", QStringLiteral("mango.jpeg"), 160, 40, qRgb(200, 30, 30), "JPEG");
    Picture("Textures", QStringLiteral("kiwi.jpg"), 100, 200, qRgb(30, 160, 30), "JPEG");
    ShippedGif("Textures", QStringLiteral("Zebra.GIF"));
    WriteFile(Category("Textures") + QStringLiteral("/notes.txt"), "not a picture");
    // A folder whose name matches the picture pattern, to show that folders are not listed.
    QDir().mkpath(Category("Textures") + QStringLiteral("/folder.png"));
    // A link out of the gallery folder is not one of its files.
    const QString outside = Png(QStringLiteral("outside.png"), 8, 8);
    QFile::link(outside, Category("Textures") + QStringLiteral("/link.png"));
    // Pictures named as PNG in any case go through the program's own PNG reader,
    // which refuses what is not a PNG, though the platform's loader would read it.
    Picture("Textures", QStringLiteral("x.Png"), 8, 8, qRgb(0, 0, 0), "JPEG");
    // Real PNG data under an oddly cased extension. It is listed while x.Png is not, so it is the
    // content, not the spelling of the extension, that keeps x.Png out.
    Picture("Textures", QStringLiteral("y.pNG"), 8, 8);

    Show();
    m->TabImgNew->setSelectedTab(TabTextures);
    EXPECT_EQ(waitTexts.last(), QStringLiteral("Please wait while loading Images..."));
    EXPECT_EQ(waitResults.last(), int(QDialog::Accepted));
    QListWidget* list = List(TabTextures);
    // Rows are grouped by extension, in the order gif, jpg, jpeg, png, and sorted by name within a
    // group: apple.png comes after mango.jpeg. The text file, the folder, the link and the JPEG
    // named as PNG are absent.
    EXPECT_EQ(Texts(list), (QStringList{QStringLiteral("Zebra.GIF"), QStringLiteral("kiwi.jpg"), QStringLiteral("mango.jpeg"),
                                        QStringLiteral("apple.png"), QStringLiteral("y.pNG")}));
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->data(frmImageManager::KeyRole).toString(), Category("Textures") + u'/' + list->item(i)->text());

    // A 16 x 16 picture of 1,100 bytes: its own size in the middle, inside the frame.
    QListWidgetItem* apple = list->item(3);
    EXPECT_EQ(apple->data(frmImageManager::DimensionsRole).toString(), QStringLiteral("16 x 16"));
    const QImage small = m->GalleryThumbnail(3, apple->data(frmImageManager::KeyRole).toString()).toImage();
    ASSERT_EQ(small.size(), QSize(80, 80));
    // A 16-pixel picture centred in 80 starts at (80 - 16) / 2 = 32 and ends at 47, so 31 and 48
    // are the first white pixels around it.
    EXPECT_EQ(small.pixel(32, 32), qRgb(10, 100, 200));
    EXPECT_EQ(small.pixel(47, 47), qRgb(10, 100, 200));
    EXPECT_EQ(small.pixel(31, 31), White);
    EXPECT_EQ(small.pixel(48, 48), White);
    for (const QPoint& edge : {QPoint(0, 0), QPoint(79, 79), QPoint(0, 40), QPoint(40, 0), QPoint(79, 40), QPoint(40, 79)})
        EXPECT_EQ(small.pixel(edge), Frame) << edge.x() << "," << edge.y();
    // A 160 x 40 picture is halved to 80 x 20 at top 30; a 100 x 200 one to 40 x 80 at left 20.
    const QImage wide = m->GalleryThumbnail(3, list->item(2)->data(frmImageManager::KeyRole).toString()).toImage();
    // JPEG does not keep colours exactly, so the picture's own pixels are compared with
    // thresholds. The halved picture fills rows 30 to 49, which leaves rows 29 and 50 white.
    EXPECT_EQ(qRed(wide.pixel(40, 30)) > 150 && qGreen(wide.pixel(40, 30)) < 90, true);
    EXPECT_EQ(wide.pixel(40, 29), White);
    EXPECT_EQ(wide.pixel(40, 50), White);
    const QImage tall = m->GalleryThumbnail(3, list->item(1)->data(frmImageManager::KeyRole).toString()).toImage();
    // The scale is 80 / 200 = 0.4, so the 100-pixel width becomes 40 and fills columns 20 to 59;
    // columns 19 and 60 stay white.
    EXPECT_EQ(tall.pixel(19, 40), White);
    EXPECT_GT(qGreen(tall.pixel(20, 40)), 120);
    EXPECT_EQ(tall.pixel(60, 40), White);
    // A key that is not the path of a picture still gives a thumbnail, so a caller asking for an
    // unknown key does not get a null pixmap.
    EXPECT_FALSE(m->GalleryThumbnail(3, QStringLiteral("dummyvelmar")).isNull());

    // The size column: bytes / 1024 + 1.
    const QString sized = Category("Bullets") + QStringLiteral("/b.png");
    QImage bullet(16, 16, QImage::Format_RGB32);
    bullet.fill(Qt::red);
    QDir().mkpath(Category("Bullets"));
    ASSERT_TRUE(bullet.save(sized, "PNG"));
    {
        // Bytes after the picture's end make the file 1,100 bytes long.
        QFile f(sized);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Pads the file to exactly 1,100 bytes, which needs the saved PNG to be smaller than that.
        // The PNG reader must also accept bytes after the end chunk, or the row would be missing
        // below.
        f.write(QByteArray(1100 - int(f.size()), '\0'));
    }
    ASSERT_EQ(QFileInfo(sized).size(), 1100);
    m->TabImgNew->setSelectedTab(TabBullets);
    ASSERT_EQ(List(TabBullets)->count(), 1);
    // Whole-number division: 1100 / 1024 is 1, plus 1 gives 2.
    EXPECT_EQ(List(TabBullets)->item(0)->data(frmImageManager::SizeRole).toString(), QStringLiteral("2 Kb"));
}

TEST_F(ImageGalleryTest, TabsLoadOnceRememberTheRowAndSetTheButtonsAndFolderBar) {
    for (const char* name : {"a.png", "b.png", "c.png"}) Picture("Textures", QLatin1String(name), 20, 10);
    Picture("TSL Buttons", QStringLiteral("t.png"), 160, 40);
    QList<QUrl> opened;
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    Show();
    // Opening the window may raise wait windows of its own, so later counts are taken relative to
    // this one.
    const int waitsBefore = waitTexts.size();
    EXPECT_TRUE(m->cmdInsert->isEnabled());

    // First visit: the wait window, then the first row selected and previewed.
    m->TabImgNew->setSelectedTab(TabTextures);
    EXPECT_EQ(waitTexts.size(), waitsBefore + 1);
    QListWidget* list = List(TabTextures);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(m->LView->isVisible());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(m->Picture1->isVisible());
    EXPECT_EQ(m->lblDim->text(), QStringLiteral("20 x 10"));
    EXPECT_TRUE(m->cmdSelect->isEnabled());
    EXPECT_FALSE(m->cmdInsert->isEnabled());
    EXPECT_FALSE(m->cmdTSL->isVisible());

    // The folder bar: shortened to its room, the full path kept and opened.
    EXPECT_EQ(m->FolderLabelText, Category("Textures"));
    EXPECT_TRUE(m->Label5->text().contains(QStringLiteral("...")));
    // Widths are compared in fifteenths of a pixel: the room is what lies between the label's left
    // edge and the bar's right edge, less 90, which is six pixels.
    const int room = (m->Picture7->width() - m->Label5->x()) * 15 - 90;
    EXPECT_LE(QFontMetrics(m->Label5->font()).horizontalAdvance(m->Label5->text()) * 15, room);
    QTest::mouseClick(m->Label5, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), Category("Textures"));

    // The row clicked last is found again; the folder is not read again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, At(list, 2));
    // The remembered selection counts from one, while list rows count from zero: row 2 is stored
    // as 3.
    EXPECT_EQ(m->GallerySelIndex[3], 3);
    m->TabImgNew->setSelectedTab(TabAssets);
    EXPECT_TRUE(m->cmdInsert->isEnabled());
    EXPECT_TRUE(m->LView->isVisible());
    EXPECT_FALSE(m->Picture7->isVisible());
    // Added while another tab is open. The list still has three rows on return and no new wait
    // window appears, so a tab that has been loaded is shown from memory until Refresh.
    Picture("Textures", QStringLiteral("d.png"), 20, 10);
    m->TabImgNew->setSelectedTab(TabTextures);
    EXPECT_EQ(waitTexts.size(), waitsBefore + 1);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 2);
    // Refresh reads the category again and keeps the row.
    m->cmdRefresh->click();
    EXPECT_EQ(waitTexts.size(), waitsBefore + 2);
    EXPECT_EQ(list->count(), 4);
    // d.png sorts after the others, so row 2 is still c.png after the reload.
    EXPECT_EQ(list->currentRow(), 2);

    // Only "TSL Buttons" shows the button editor's button.
    m->TabImgNew->setSelectedTab(TabTSL);
    EXPECT_TRUE(m->cmdTSL->isVisible());
    // The preview of a larger picture after a smaller one is whole.
    ASSERT_EQ(m->Picture1->Image().size(), QSize(160, 40));
    // This point lies outside the 20 x 10 picture previewed before, so it would be wrong if the
    // preview had kept its earlier size or redrawn only the old area.
    EXPECT_EQ(m->Picture1->Image().pixel(155, 35), qRgb(10, 100, 200));
    m->TabImgNew->setSelectedTab(TabButtons);
    EXPECT_FALSE(m->cmdTSL->isVisible());

    // An empty (here missing) category: no rows, no preview, no Select, and Select changes nothing.
    m->TabImgNew->setSelectedTab(TabBullets);
    EXPECT_EQ(List(TabBullets)->count(), 0);
    // A category without a folder counts as loaded too, and its wait window ends as accepted, so
    // finding nothing is not treated as a failure.
    EXPECT_TRUE(m->GalleryLoaded[0]);
    EXPECT_EQ(waitResults.last(), int(QDialog::Accepted));
    EXPECT_FALSE(m->Picture1->isVisible());
    EXPECT_FALSE(m->cmdSelect->isEnabled());
    // Called directly because a click on the disabled button would do nothing; the handler itself
    // must cope with having no row.
    m->cmdSelect_Click();
    EXPECT_EQ(ProjectImages.Count(), 0);
    // With no project images the list still has one row of its own, so one image makes two rows.
    EXPECT_EQ(m->LView->topLevelItemCount(), 1);
    EXPECT_EQ(m->TabImgNew->SelectedTab(), TabBullets);
}

TEST_F(ImageGalleryTest, SelectingANewGalleryImageAddsItAndChoosesIt) {
    const QString path = Picture("Bullets", QStringLiteral("dot.png"), 16, 16);
    const QString gone = Picture("Bullets", QStringLiteral("gone.png"), 16, 16);
    Show();
    m->TabImgNew->setSelectedTab(TabBullets);
    // Loading the tab selected its first row, and dot.png sorts before gone.png, so no click on a
    // row is needed.
    m->cmdSelect_Click();
    ASSERT_TRUE(ProjectImages.ImageInList(QStringLiteral("dot.png")));
    EXPECT_EQ(ProjectImages.item(QStringLiteral("dot.png"))->Path, path);
    EXPECT_EQ(m->TabImgNew->SelectedTab(), TabAssets);
    EXPECT_EQ(Selected(), QStringLiteral("dot.png"));
    EXPECT_EQ(Links(QStringLiteral("dot.png")), QStringLiteral("0 (not linked)"));
    EXPECT_EQ(m->Row(QStringLiteral("dot.png"))->text(frmImageManager::colDimensions), QStringLiteral("16 x 16"));
    EXPECT_TRUE(m->isHidden());
    EXPECT_EQ(PropertyValue, QStringLiteral("dot.png, Image only"));
    EXPECT_TRUE(Constants::IsDirty);

    // A file gone since the listing is still chosen, as a missing image.
    Show();
    // The tab was loaded on the first visit and is not read again, which is why gone.png can be
    // deleted below and still have a row to choose.
    m->TabImgNew->setSelectedTab(TabBullets);
    List(TabBullets)->setCurrentRow(1);
    QFile::remove(gone);
    m->cmdSelect_Click();
    EXPECT_EQ(ProjectImages.item(QStringLiteral("gone.png"))->Path, gone);
    // The image joins the project although its file is missing; its row gets the not-found icon
    // and its link text says so in place of "(not linked)".
    EXPECT_EQ(m->Row(QStringLiteral("gone.png"))->data(0, frmImageManager::IconKeyRole).toString(), QStringLiteral("notfound"));
    EXPECT_EQ(Links(QStringLiteral("gone.png")), QStringLiteral("0 Not Found!"));
    EXPECT_EQ(PropertyValue, QStringLiteral("gone.png, Image only"));
    EXPECT_TRUE(m->isHidden());
}

TEST_F(ImageGalleryTest, AGalleryImageOfAProjectImagesNameReplacesItOnlyWhenTheUserAgrees) {
    const QString mine = Gif(QStringLiteral("ARROW.GIF"), 5, 5);
    // Kept for the last check: replacing changes the path the project uses, and the user's own
    // file must stay byte for byte the same.
    const QByteArray mineBytes = Bytes(mine);
    AddImages({mine});
    // Gives the project image one link, so the test can see whether a replacement keeps the count.
    Set(Rec(QStringLiteral("I1")), "ItemImageNew1", "ARROW.GIF");
    // The name differs from the project's ARROW.GIF only in case, and that is enough to count as
    // the same image.
    const QString gallery = ShippedGif("Bullets", QStringLiteral("arrow.gif"));
    Show();
    QTreeWidgetItem* row = m->Row(QStringLiteral("ARROW.GIF"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(frmImageManager::colLinks), QStringLiteral("1"));
    m->TabImgNew->setSelectedTab(TabBullets);

    // The answer has to be queued before the call, since the box is raised and answered inside
    // cmdSelect_Click.
    boxes.QueueAnswer(APIsConstants::vbNo);
    m->cmdSelect_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Image already exists"));
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("An image with name \"arrow.gif\" already exists in your Project.\r\n\r\n"
                                                         "Would you like to replace the existing image with the selected one?"));
    EXPECT_EQ(boxes.Requests()[0].Style, 276);
    EXPECT_EQ(ProjectImages.Count(), 1);
    // After No nothing may have moved: same path, same number of rows, same dimensions, and the
    // gallery tab still open for another choice.
    EXPECT_EQ(ProjectImages.item(QStringLiteral("ARROW.GIF"))->Path, mine);
    EXPECT_EQ(m->LView->topLevelItemCount(), 2);
    EXPECT_EQ(row->text(frmImageManager::colDimensions), QStringLiteral("5 x 5"));
    EXPECT_EQ(m->TabImgNew->SelectedTab(), TabBullets);
    EXPECT_TRUE(m->isVisible());

    // The gallery file gone since the listing: the good image is kept.
    const QString kept = gallery + QStringLiteral(".kept");
    QFile::rename(gallery, kept);
    boxes.QueueAnswer(APIsConstants::vbYes);
    m->cmdSelect_Click();
    // Three in total: the question answered No, the question answered Yes, and then the notice
    // that the file is missing. The file is looked for only after the user agrees, and the old
    // path survives.
    ASSERT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(boxes.Requests()[2].Title, QStringLiteral("Image not found"));
    EXPECT_EQ(ProjectImages.item(QStringLiteral("arrow.gif"))->Path, mine);
    QFile::rename(kept, gallery);

    boxes.QueueAnswer(APIsConstants::vbYes);
    m->cmdSelect_Click();
    // Just one more box than before, since with the file back in place the question is not
    // followed by a notice.
    ASSERT_EQ(boxes.Requests().size(), 4);
    EXPECT_EQ(ProjectImages.Count(), 1);
    EXPECT_EQ(ProjectImages.item(QStringLiteral("arrow.gif"))->Path, gallery);
    // The replaced image's row now stands for the gallery file and keeps its links.
    EXPECT_EQ(m->LView->topLevelItemCount(), 2);
    // The same row object is reused rather than removed and added again, so pointers to it stay
    // valid and its links need no recount.
    EXPECT_EQ(m->Row(QStringLiteral("arrow.gif")), row);
    EXPECT_EQ(row->text(frmImageManager::colDimensions), QStringLiteral("16 x 16"));
    EXPECT_EQ(row->text(frmImageManager::colSize), frmImageManager::SizeText(QFileInfo(gallery).size()));
    EXPECT_EQ(row->text(frmImageManager::colLinks), QStringLiteral("1"));
    EXPECT_EQ(m->TabImgNew->SelectedTab(), TabAssets);
    // Replacing leaves the window open on the project's list, whereas adding a new image hides it
    // at once.
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(Selected(), QStringLiteral("arrow.gif"));
    EXPECT_TRUE(m->Picture1->isVisible());
    EXPECT_EQ(m->lblDim->text(), QStringLiteral("16 x 16"));
    EXPECT_EQ(Bytes(mine), mineBytes) << "no file is written over";
}

TEST_F(ImageGalleryTest, TheMouseOnGalleryRows) {
    Picture("TSL Buttons", QStringLiteral("b.png"), 160, 40);
    Picture("Textures", QStringLiteral("t.png"), 30, 30);
    QList<QStringList> popups;
    // Takes the place of the real popup and notes its visible entries, without separators and with
    // "(off)" after disabled ones, so no menu blocks the test.
    frmImageManager::SetPopupHandler([&](QMenu* menu, const QPoint&) {
        QStringList shown;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) shown << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
        popups << shown;
    });
    Show();
    m->TabImgNew->setSelectedTab(TabTextures);
    QListWidget* textures = List(TabTextures);
    QTest::mouseClick(textures->viewport(), Qt::RightButton, {}, At(textures, 0));
    EXPECT_TRUE(popups.isEmpty());

    m->TabImgNew->setSelectedTab(TabTSL);
    QListWidget* buttons = List(TabTSL);
    buttons->clearSelection();
    // Without a current row, a right click on the empty corner has no earlier selection to act on;
    // a popup could then come only from the click itself.
    buttons->setCurrentItem(nullptr);
    QTest::mouseClick(buttons->viewport(), Qt::RightButton, {}, QPoint(buttons->viewport()->width() - 3,
                                                                       buttons->viewport()->height() - 3));
    EXPECT_TRUE(popups.isEmpty());
    QTest::mouseClick(buttons->viewport(), Qt::RightButton, {}, At(buttons, 0));
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups[0], QStringList{QStringLiteral("Edit with Peltrix Tessorel")});
    // The right click also makes the row under the mouse current, so the menu's action applies to
    // the row that was clicked.
    EXPECT_EQ(buttons->currentRow(), 0);
    EXPECT_FALSE(w->mnuEdiTSL->isVisible());

    // A double-click takes the image only after a press on a row.
    const QPoint empty(buttons->viewport()->width() - 3, buttons->viewport()->height() - 3);
    QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseDClick(buttons->viewport(), Qt::LeftButton, {}, empty);
    // The double-click in the empty corner neither adds an image nor closes the window; the same
    // clicks on the row below do both.
    EXPECT_EQ(ProjectImages.Count(), 0);
    EXPECT_TRUE(m->isVisible());
    QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {}, At(buttons, 0));
    QTest::mouseDClick(buttons->viewport(), Qt::LeftButton, {}, At(buttons, 0));
    EXPECT_TRUE(ProjectImages.ImageInList(QStringLiteral("b.png")));
    EXPECT_TRUE(m->isHidden());
}

TEST_F(ImageGalleryTest, SizeBoxesChooseCustomAndAnEmptiedBoxGivesTheBareName) {
    const QString path = Png(QStringLiteral("bg.png"), 30, 20);
    AddImages({path});
    Open(3, QStringLiteral("Select Background Image 1"), QStringLiteral("bg.png"));
    m->show();
    ASSERT_TRUE(TestSupport::WaitExposed(m));
    m->activateWindow();
    EXPECT_TRUE(m->LeftRightOption1->isChecked());
    m->txtHeight->setFocus();
    // Focus arrives through the event loop, so the test waits for the option to change instead of
    // checking it at once.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m->LeftRightOption2->isChecked(); }, QStringLiteral("the second placement chosen")));
    // The height box starts with the image's own height, from the 30 x 20 picture.
    EXPECT_EQ(m->txtHeight->text(), QStringLiteral("20"));

    // Each box is tried with what is typed and what remains: values below 1 and non-numbers empty
    // the box, others stay exactly as typed, even with a leading space. The first pair spells out
    // its type so that the bare braces after it can be deduced.
    for (QLineEdit* box : {m->txtWidth, m->txtHeight})
        for (const auto& [typed, kept] : {std::pair{"0", ""}, {"0.5", ""}, {"-3", ""}, {"abc", ""}, {"1.5", "1.5"},
                                          {" 200", " 200"}, {"120", "120"}}) {
            // The box must have the focus first, or moving it to the button would not count as
            // leaving the box and the text would go unchecked.
            box->setFocus();
            box->setText(QLatin1String(typed));
            m->cmdSelect->setFocus();  // leaving the box
            EXPECT_EQ(box->text(), QLatin1String(kept)) << typed;
        }
    m->txtWidth->setText(QStringLiteral("abc"));
    // Emits the signal by hand, as setText alone does not. The loop left 120 in the height box, so
    // one empty box is enough to drop both sizes from the property value.
    emit m->txtWidth->editingFinished();
    m->cmdSelect_Click();
    EXPECT_EQ(PropertyValue, QStringLiteral("bg.png"));
}

TEST_F(ImageGalleryTest, HelpIconsOpenTheTopicsOfTheirLinks) {
    QStringList pages;
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { pages << url.fileName(); });
    // The help pages belong to the real program folder, not to the empty one made in SetUp.
    Constants::SetProgramFolderOverride(TestSupport::ProgramDir());
    for (int mode : {3, 4}) {
        m->TypeOfImage = mode;
        // This icon's topic depends on the kind of image being chosen: 3180 for mode 3 and 3190
        // for mode 4.
        QTest::mouseClick(m->Picture8, Qt::LeftButton);
    }
    QTest::mouseClick(m->Picture9, Qt::LeftButton);
    EXPECT_EQ(pages, (QStringList{QStringLiteral("3180.html"), QStringLiteral("3190.html"), QStringLiteral("1470.html")}));
}

TEST_F(ImageGalleryTest, TheListViewMakesEachNameColumnAsWideAsItsWidestName) {
    Picture("Bullets", QStringLiteral("a.png"), 16, 16);
    Picture("Bullets", QStringLiteral("a rather long bullet name.png"), 16, 16);
    Picture("Textures", QStringLiteral("t.png"), 16, 16);
    Show();
    m->TabImgNew->setSelectedTab(TabBullets);
    // Both tabs are visited because a category's name width is measured when its list is loaded.
    m->TabImgNew->setSelectedTab(TabTextures);
    const QFontMetrics fm(m->font());
    EXPECT_EQ(m->GalleryNameWidth[0], fm.horizontalAdvance(QStringLiteral("a rather long bullet name.png")) * 15);
    EXPECT_EQ(m->GalleryNameWidth[3], fm.horizontalAdvance(QStringLiteral("t.png")) * 15);
    m->cmbView->setCurrentText(QStringLiteral("List"));
    const int bullets = List(TabBullets)->gridSize().width(), textures = List(TabTextures)->gridSize().width();
    // Adding 14 before dividing by 15 rounds up to whole pixels: 31 gives 45 / 15 = 3. Comparing
    // the difference of two columns cancels whatever fixed space for icon and margins each one
    // includes.
    EXPECT_EQ(bullets - textures, (m->GalleryNameWidth[0] + 14) / 15 - (m->GalleryNameWidth[3] + 14) / 15);
    EXPECT_GE(bullets, fm.horizontalAdvance(QStringLiteral("a rather long bullet name.png")) + 16);
    // Details: the rows are drawn in columns; Thumbnails: the 80-pixel squares.
    m->cmbView->setCurrentText(QStringLiteral("Details"));
    EXPECT_EQ(List(TabBullets)->viewMode(), QListView::ListMode);
    m->cmbView->setCurrentText(QStringLiteral("Thumbnails"));
    EXPECT_EQ(List(TabBullets)->iconSize(), QSize(80, 80));
}

TEST_F(ImageGalleryTest, TheShippedGalleryFillsAllFourTabs) {
    // Has to come before Show and the first visit to a tab, because a category is read from the
    // program folder in force at that moment.
    Constants::SetProgramFolderOverride(TestSupport::ProgramDir());
    Show();
    for (int tab : {TabBullets, TabButtons, TabTSL, TabTextures}) {
        m->TabImgNew->setSelectedTab(tab);
        QListWidget* list = List(tab);
        EXPECT_GE(list->count(), 3) << tab;
        bool gif = false, png = false;
        for (const QString& name : Texts(list)) {
            gif = gif || name.endsWith(QLatin1String(".gif"));
            png = png || name.endsWith(QLatin1String(".png"));
            // Files with this extension are no pictures and must not appear as rows.
            EXPECT_FALSE(name.endsWith(QLatin1String(".tsx")));
        }
        EXPECT_TRUE(gif && png) << tab;
        EXPECT_TRUE(m->Picture1->isVisible()) << tab;
    }
    // Bullets are 16 x 16 and buttons 160 x 40.
    for (int i = 0; i < List(TabBullets)->count(); ++i)
        EXPECT_EQ(List(TabBullets)->item(i)->data(frmImageManager::DimensionsRole).toString(), QStringLiteral("16 x 16"));
    for (int i = 0; i < List(TabButtons)->count(); ++i)
        EXPECT_EQ(List(TabButtons)->item(i)->data(frmImageManager::DimensionsRole).toString(), QStringLiteral("160 x 40"));
}

// A tiny file can hold a picture of hundreds of millions of pixels: such a
// picture is refused from its header, before any decoding, so neither the
// gallery nor the project's image list waits for it.
TEST_F(ImageGalleryTest, APictureOfTooManyPixelsIsRefusedFromItsHeader) {
    // 16384 x 16384 one-bit grey pixels, all black: about 33 KB.
    const auto chunk = [](const char* type, const QByteArray& data) {
        // Builds a PNG chunk without zlib's crc32: big-endian length, type and data, then the
        // checksum over type and data.
        QByteArray c;
        for (int shift : {24, 16, 8, 0}) c.append(char((data.size() >> shift) & 0xFF));
        const QByteArray body = QByteArray(type) + data;
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : body) {
            // The cast keeps bytes above 127 from being sign-extended, which would disturb the
            // upper 24 bits of the checksum.
            crc ^= quint8(byte);
            // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only for a set bit, without a branch.
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xFFFFFFFFu;
        c.append(body);
        for (int shift : {24, 16, 8, 0}) c.append(char((crc >> shift) & 0xFF));
        return c;
    };
    constexpr int Side = 16384;
    QByteArray header;
    for (int v : {Side, Side})
        for (int shift : {24, 16, 8, 0}) header.append(char((v >> shift) & 0xFF));
    // The length is given because the zero bytes would otherwise end the string after its first
    // byte.
    header.append("\x01\x00\x00\x00\x00", 5);  // depth 1, grey, no interlace
    // Each row: filter byte 0 and 2,048 bytes of pixels; qCompress puts the length before the zlib stream.
    const QByteArray pixels = qCompress(QByteArray(qsizetype(Side) * (1 + Side / 8), '\0'), 9).mid(4);
    const QByteArray huge = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels) +
                            chunk("IEND", QByteArray());
    // The rows unpack to 16384 * 2049 = 33,570,816 bytes, but equal bytes compress so well that
    // the file stays small; a size limit on the file alone would let it through.
    ASSERT_LT(huge.size(), 100 * 1024);
    QDir().mkpath(Category("Textures"));
    const QString hugePath = Category("Textures") + QStringLiteral("/huge.png");
    WriteFile(hugePath, huge);
    Picture("Textures", QStringLiteral("apple.png"), 16, 16);

    Show();
    m->TabImgNew->setSelectedTab(TabTextures);
    EXPECT_EQ(Texts(List(TabTextures)), QStringList{QStringLiteral("apple.png")});

    // As a project image it keeps its row, with its dimensions and the blank thumbnail.
    frmImageManager::Unload();
    // Unloading ends the window that m pointed to, so the pointer is fetched again before anything
    // uses it.
    m = frmImageManager::Instance();
    AddImages({hugePath});
    Open(0, QStringLiteral("Select Image"), QStringLiteral("huge.png"));
    QTreeWidgetItem* row = m->Row(QStringLiteral("huge.png"));
    ASSERT_TRUE(row);
    // The dimensions are known although the pixels are refused, since they stand in the header;
    // the preview stays hidden because there is no picture to draw.
    EXPECT_EQ(row->text(frmImageManager::colDimensions), QStringLiteral("16384 x 16384"));
    EXPECT_FALSE(m->Picture1->isVisible());
}
