/*
 * Drives the image picker form through its own handlers and checks the property string it hands
 * back, the rows it lists and the link members it rewrites in the project. The usual path is that
 * images go into ProjectImages, image names go into record members, Open loads a value into the
 * form, a handler runs, and the result is read from PropertyValue, the rows or the records. The
 * image collection, the property value, the dirty flag and the styles are globals, so the order of
 * steps inside a test matters. Answers for message boxes are queued before the call that asks for
 * them.
 */
#include "ImageManagerTestSupport.h"
#include "toolkit/ProjectFileHost.h"

TEST_F(ImageManagerTest, AnItemImageOpensSelectsAndCancels) {
    AddImages({Gif(QStringLiteral("logo.gif"))});
    // The value splits at the comma: "logo.gif" picks the row and "Right of Text" picks the entry
    // of the placement combo.
    Open(0, QStringLiteral("Select Image"), QStringLiteral("logo.gif, Right of Text"));
    EXPECT_EQ(waitTexts, QStringList{QStringLiteral("Please wait while loading Images...")});
    EXPECT_FALSE(modalForms.isEmpty());
    EXPECT_FALSE(m->ItemImageFrame->isHidden());
    for (QFrame* f : {m->HasSubmenuFrame, m->LeftRightFrame, m->BGFrame, m->BGGroupFrame}) EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(Selected(), QStringLiteral("logo.gif"));
    EXPECT_EQ(m->cmbAlign->currentText(), QStringLiteral("Right of Text"));

    // Cancel changes neither the value nor the project.
    m->cmbAlign->setCurrentText(QStringLiteral("Left of Text"));
    m->cmdCancel_Click();
    EXPECT_EQ(PropertyValue, QStringLiteral("logo.gif, Right of Text"));
    EXPECT_FALSE(Constants::IsDirty);

    // Opening again loads the controls from the value, so the edit that was just cancelled does
    // not leak into this half of the test.
    Open(0, QStringLiteral("Select Image"), QStringLiteral("logo.gif, Right of Text"));
    m->cmbAlign->setCurrentText(QStringLiteral("Left of Text"));
    m->cmdSelect_Click();
    EXPECT_EQ(PropertyValue, QStringLiteral("logo.gif, Left of Text"));
    EXPECT_TRUE(Constants::IsDirty);
    // The fixture's dirty handler raises this counter as well as IsDirty. A count of zero with
    // IsDirty true shows that Select sets the flag without going through TreeEditor's handler.
    EXPECT_EQ(previewsMarked, 0);
    EXPECT_TRUE(m->isHidden());
}

TEST_F(ImageManagerTest, SelectComposesTheValueOfEachKind) {
    AddImages({Gif(QStringLiteral("x.gif")), Gif(QStringLiteral("t.gif")), Path(QStringLiteral("gone.gif"))});
    // One row of the table: mode goes into TypeOfImage, name picks the list row, set makes the
    // user's choices, and expected is the text Select must leave in PropertyValue.
    struct Case {
        int mode;
        const char* name;
        std::function<void(frmImageManager*)> set;
        const char* expected;
    };
    const QList<Case> cases = {
        {1, "x.gif", [](frmImageManager* f) { f->ItemHasOption2->setChecked(true); }, "x.gif, Always"},
        {1, "x.gif", [](frmImageManager* f) { f->ItemHasOption1->setChecked(true); }, "x.gif, When Submenu Exists"},
        {3, "x.gif",
         [](frmImageManager* f) {
             f->LeftRightOption2->setChecked(true);
             f->txtWidth->setText(QStringLiteral("10"));
             // The leading space is deliberate: the boxes are joined to the name as typed, which
             // gives "x.gif,10, 20" with the space still in it.
             f->txtHeight->setText(QStringLiteral(" 20"));
         },
         "x.gif,10, 20"},
        {4, "x.gif",
         [](frmImageManager* f) {
             f->LeftRightOption2->setChecked(true);
             f->txtWidth->setText(QStringLiteral("10"));
             // A height of blanks drops the whole size, so the width of 10 is lost too and only
             // the name remains.
             f->txtHeight->setText(QStringLiteral("  "));
         },
         "x.gif"},
        {3, "x.gif",
         [](frmImageManager* f) {
             // With the first option chosen the size is left out even though both boxes hold
             // numbers.
             f->LeftRightOption1->setChecked(true);
             f->txtWidth->setText(QStringLiteral("10"));
             f->txtHeight->setText(QStringLiteral("20"));
         },
         "x.gif"},
        {5, "t.gif", [](frmImageManager* f) { f->BGOption2->setChecked(true); }, "t.gif, Between BG Fixed Images"},
        {6, "t.gif", [](frmImageManager*) {}, "t.gif"},
        {0, "[no image]", [](frmImageManager*) {}, ""},
    };
    for (const Case& c : cases) {
        // Two cases can share a mode, so the trace carries the expected text as well to tell which
        // one failed.
        SCOPED_TRACE(std::string(c.expected) + " mode " + std::to_string(c.mode));
        Open(c.mode, QStringLiteral("Select Image"), QString());
        m->LView->setCurrentItem(m->Row(QLatin1String(c.name)));
        // The choices are made after Open, because opening sets controls from the value and could
        // overwrite them.
        c.set(m);
        m->cmdSelect_Click();
        EXPECT_EQ(PropertyValue, QLatin1String(c.expected));
    }
    // A missing file: Select is off, but a double click still selects, without the tiling words.
    m->resize(900, 700);
    // The clicks below are aimed with visualItemRect and the viewport height, so the form needs a
    // real size and layout first.
    m->show();
    Open(5, QStringLiteral("Select Background Tile Image"), QString());
    m->BGOption2->setChecked(true);
    m->LView->setCurrentItem(m->Row(QStringLiteral("gone.gif")));
    EXPECT_FALSE(m->cmdSelect->isEnabled());
    const QRect r = m->LView->visualItemRect(m->Row(QStringLiteral("gone.gif")));
    // LView_DblClick takes no position, so the press before it decides what was hit. A press on
    // the row yields its name, and a press below the rows yields nothing.
    m->LView_MouseDown(Qt::LeftButton, r.center());
    m->LView_DblClick();
    EXPECT_EQ(PropertyValue, QStringLiteral("gone.gif"));
    // A double click on empty space does nothing.
    PropertyValue = QStringLiteral("kept");
    // Two pixels above the bottom edge is below the last row, since the list has only four rows in
    // a form 700 pixels high.
    m->LView_MouseDown(Qt::LeftButton, QPoint(5, m->LView->viewport()->height() - 2));
    m->LView_DblClick();
    EXPECT_EQ(PropertyValue, QStringLiteral("kept"));
}

TEST_F(ImageManagerTest, OpeningsInTurnSetTheFramesFromTheValue) {
    AddImages({Gif(QStringLiteral("x.gif"))});
    // The value has no placement after the name, so the combo falls back to "Left of Text".
    Open(2, QStringLiteral("Select Foreground Image"), QStringLiteral("x.gif"));
    EXPECT_EQ(m->cmbAlign->currentText(), QStringLiteral("Left of Text"));
    EXPECT_EQ(m->Label2->text(), QStringLiteral("<Foreground Image> Placement"));
    EXPECT_FALSE(m->Label12->isHidden());
    EXPECT_EQ(Selected(), QStringLiteral("x.gif"));

    Open(0, QStringLiteral("Select Header Image"), QStringLiteral("x.gif"));
    EXPECT_EQ(m->cmbAlign->currentText(), QStringLiteral("Left of Text"));
    // The label and Label12 must be set at each opening, not only switched on, or the foreground
    // wording of the opening before would remain.
    EXPECT_EQ(m->Label2->text(), QStringLiteral("Image Placement"));
    EXPECT_TRUE(m->Label12->isHidden());

    // The name, the width and the height are separated by commas, so this value fills the boxes
    // with 120 and 40 and switches to the second option.
    Open(3, QStringLiteral("Select Background Image 1"), QStringLiteral("x.gif,120,40"));
    EXPECT_TRUE(m->LeftRightOption2->isChecked());
    EXPECT_EQ(m->txtWidth->text(), QStringLiteral("120"));
    EXPECT_EQ(m->txtHeight->text(), QStringLiteral("40"));
    // The label is the window caption without its leading "Select ".
    EXPECT_EQ(m->Label8->text(), QStringLiteral("Background Image 1"));

    // The reserved entry is found in any case, and a value of blanks counts as no image. Neither
    // carries a size, so neither touches the width box.
    for (const char* value : {"[NO IMAGE]", "   "}) {
        Open(3, QStringLiteral("Select Background Image 2"), QLatin1String(value));
        EXPECT_EQ(Selected(), QStringLiteral("[no image]")) << value;
        EXPECT_EQ(m->txtWidth->text(), QStringLiteral("120")) << "kept from the last opening";
    }
    // A name without a row selects nothing, and Select stays off.
    Open(0, QStringLiteral("Select Image"), QStringLiteral("X.GIF, Image only"));
    // The project does hold "x.gif", so the empty selection shows that image names are matched by
    // exact case, unlike "[no image]".
    EXPECT_EQ(Selected(), QString());
    EXPECT_FALSE(m->cmdSelect->isEnabled());
}

TEST_F(ImageManagerTest, PreviewThumbnailAndSizeGeometry) {
    // The picture shrinks in proportion to fit 2500 x 1900 twips and is centred on (1370, 1190).
    // Here 5000 is halved to 2500 and 1000 to 500, so the left edge is 1370 - 1250 = 120 and the
    // top is 1190 - 250 = 940.
    EXPECT_EQ(frmImageManager::PreviewRect(5000, 1000), QRect(120, 940, 2500, 500));
    // A picture that already fits is not enlarged, only centred: 1370 - 50 = 1320 and 1190 - 50 =
    // 1140.
    EXPECT_EQ(frmImageManager::PreviewRect(100, 100), QRect(1320, 1140, 100, 100));
    // Here the height is the limit: 3800 is halved to 1900, and the width follows from 1000 to
    // 500.
    EXPECT_EQ(frmImageManager::PreviewRect(1000, 3800), QRect(1120, 240, 500, 1900));
    // Thumbnails follow the same rule in a square of 1200 twips: 2400 x 600 becomes 1200 x 300,
    // and the top margin is (1200 - 300) / 2 = 450.
    EXPECT_EQ(frmImageManager::ThumbnailRect(2400, 600), QRect(0, 450, 1200, 300));
    EXPECT_EQ(frmImageManager::ThumbnailRect(750, 750), QRect(225, 225, 750, 750));
    // The size is the count of whole 1024-byte blocks plus one, not a plain rounding up. That is
    // why exactly 1024 bytes reads "2 Kb" and an empty file reads "1 Kb".
    EXPECT_EQ(frmImageManager::SizeText(1023), QStringLiteral("1 Kb"));
    EXPECT_EQ(frmImageManager::SizeText(1024), QStringLiteral("2 Kb"));
    EXPECT_EQ(frmImageManager::SizeText(0), QStringLiteral("1 Kb"));

    // A real PNG of 200 x 40 pixels (3000 x 600 twips) is shown at 2500 x 500.
    AddImages({Png(QStringLiteral("wide.png"), 200, 40)});
    Open(3, QStringLiteral("Select Background Image 1"), QStringLiteral("wide.png"));
    EXPECT_FALSE(m->Picture1->isHidden());
    // There are 15 twips to a pixel and the divisions are whole-number ones, so the widget sits at
    // (8, 62) and measures 166 x 33 pixels.
    EXPECT_EQ(m->Picture1->geometry(), QRect(120 / 15, 940 / 15, 2500 / 15, 500 / 15));
    EXPECT_EQ(m->lblDim->text(), QStringLiteral("200 x 40"));
    EXPECT_EQ(m->lblWidth->text(), QStringLiteral("200"));
    EXPECT_EQ(m->lblHeight->text(), QStringLiteral("40"));
    EXPECT_EQ(m->Row(QStringLiteral("wide.png"))->text(frmImageManager::colSize), QStringLiteral("1 Kb"));
}

TEST_F(ImageManagerTest, FillingTheProjectList) {
    Open(0, QStringLiteral("Select Image"), QString());
    // The "[no image]" row is there even when the project has no images, so row counts in these
    // tests are one above the number of images.
    ASSERT_EQ(m->LView->topLevelItemCount(), 1);
    EXPECT_EQ(m->LView->topLevelItem(0)->text(0), QStringLiteral("[no image]"));

    const QString png = Png(QStringLiteral("p.png"), 20, 20);
    AddImages({png, Path(QStringLiteral("missing.gif"))});
    // The form has already been opened once, so the flag is cleared to make the next opening do a
    // full fill that reads the new files.
    m->MainPicturesLoaded = false;
    Open(0, QStringLiteral("Select Image"), QString());
    QTreeWidgetItem* missing = m->Row(QStringLiteral("missing.gif"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->data(0, frmImageManager::IconKeyRole).toString(), QStringLiteral("notfound"));
    EXPECT_EQ(missing->text(frmImageManager::colLinks), QStringLiteral("0 Not Found!"));
    EXPECT_EQ(missing->text(frmImageManager::colDimensions), QString());
    // The icon is 80 pixels wide, which is 1200 twips, and the 20-pixel picture is centred over
    // pixels 30 to 49. Pixel (40, 40) therefore shows the picture's colour and not the background.
    const qint64 thumbnail = m->Row(QStringLiteral("p.png"))->icon(0).pixmap(80, 80).toImage().pixel(40, 40);

    // Reopened without a full fill: the thumbnail is not made again.
    Png(QStringLiteral("p.png"), 20, 20, qRgb(200, 0, 0));
    Open(0, QStringLiteral("Select Image"), QString());
    // The link text is written anew even when the thumbnails are kept. An unlinked missing file
    // reads "0 Not Found!" after the full fill but "0 (not linked)" here.
    EXPECT_EQ(Links(QStringLiteral("missing.gif")), QStringLiteral("0 (not linked)"));
    EXPECT_EQ(m->Row(QStringLiteral("p.png"))->icon(0).pixmap(80, 80).toImage().pixel(40, 40), thumbnail);

    // Another project: only its images.
    ProjectImages = ImagesObj();
    AddImages({Gif(QStringLiteral("other.gif"))});
    // The form outlives the change of project and keeps its rows, so its loaded state is cleared
    // through the project host before the next opening.
    ProjectFile::Host().ClearMainPicturesLoaded();
    Open(0, QStringLiteral("Select Image"), QString());
    ASSERT_EQ(m->LView->topLevelItemCount(), 2);
    EXPECT_EQ(m->LView->topLevelItem(1)->text(0), QStringLiteral("other.gif"));
}

// Adds a fixed set of links over items, a group and a style, with the counts they must give. The
// setup is not automatic: a test that wants these links calls SetUpLinks before it opens the form.
class ImageLinksTest : public ImageManagerTest {
protected:
    // a.gif, b.gif, c.gif exist; m.gif is missing.
    void SetUpLinks() {
        AddImages({Gif(QStringLiteral("a.gif")), Gif(QStringLiteral("b.gif")), Gif(QStringLiteral("c.gif")),
                   Path(QStringLiteral("m.gif"))});
        Set(Rec(QStringLiteral("I1")), "ItemImageNew1", "a.gif, Image only");
        Set(Rec(QStringLiteral("I1")), "HasSubmenuImageNew2", "a.gif, Always");
        Set(Rec(QStringLiteral("I4")), "LeftImage3", "b.gif,10,20");
        Set(Rec(QStringLiteral("I4")), "BGImage2", "m.gif, Between BG Fixed Images");
        RecordObj& group = Rec(QStringLiteral("S3"));
        Set(group, "BGImage", "b.gif");
        // The group names a.gif here and again in its header item on the next line, yet the two
        // together add a single link.
        Set(group, "HeaderImage", "a.gif, Above Text");
        Set(Header(group), "ItemImageNew1", "a.gif, Above Text");
        RecordObj& style = *StyleEditorFrame::MyStylesColl().Item(QStringLiteral("Sub Items Style"));
        // This member of an item style is not counted as a link, while StyleImageNew1 below is.
        Set(style, "ItemImageNew1", "c.gif");
        Set(style, "StyleImageNew1", "b.gif");
    }
    // The three links of a.gif are two members of I1 and the header of S3. Those of b.gif are
    // LeftImage3 of I4, BGImage of S3 and the style's StyleImageNew1. The only mention of c.gif is
    // the uncounted style member, so it reads as not linked.
    void ExpectCounts() {
        EXPECT_EQ(Links(QStringLiteral("a.gif")), QStringLiteral("3"));
        EXPECT_EQ(Links(QStringLiteral("b.gif")), QStringLiteral("3"));
        EXPECT_EQ(Links(QStringLiteral("c.gif")), QStringLiteral("0 (not linked)"));
        EXPECT_EQ(Links(QStringLiteral("m.gif")), QStringLiteral("1 Not Found!"));
    }
};

TEST_F(ImageLinksTest, CountsTheLinksOfTheTreeAndTheStyles) {
    SetUpLinks();
    Open(0, QStringLiteral("Select Image"), QString());
    ExpectCounts();
    // Each count has to start again from zero, otherwise a.gif would show 6 after this second
    // opening.
    Open(0, QStringLiteral("Select Image"), QString());
    ExpectCounts();
    QTest::keyClick(m, Qt::Key_F5);
    ExpectCounts();
    QTest::keyClick(m, Qt::Key_F5, Qt::ShiftModifier);  // does nothing
    ExpectCounts();
    // A linked name without an image gets its own row.
    Set(Rec(QStringLiteral("I5")), "RightImage1", "stray.gif,1,1");
    Set(Rec(QStringLiteral("I5")), "RightImage2", "stray.gif");
    Open(0, QStringLiteral("Select Image"), QString());
    EXPECT_EQ(Links(QStringLiteral("stray.gif")), QStringLiteral("2 Not Found!"));
}

// ReplaceImageLinks is called without opening the form, as it works on the records alone. A
// cleared link becomes "n", so each member below is checked either for "n" or for its old text.
TEST_F(ImageLinksTest, ReplacementClearsEveryLinkToOneImage) {
    RecordObj& item = Rec(QStringLiteral("I1"));
    Set(item, "HasSubmenuImageNew1", "a.gif, Always");
    Set(item, "BGImage1", "a.gif, Between BG Fixed Images");
    // The placement words are matched in any case, so this lower-case form is still cleared.
    Set(item, "StyleImageNew2", "a.gif, left of text");
    Set(item, "RightImage3", "a.gif,5,5");
    // "Sideways" is not a known placement, so the whole text does not count as a link to a.gif and
    // must stay as it is.
    Set(item, "ItemImageNew2", "a.gif, Sideways");
    // A name in another case is another image and is left alone.
    Set(item, "ItemImageNew3", "A.gif");
    RecordObj& group = Rec(QStringLiteral("S3"));
    Set(group, "BGImage", "a.gif");
    Set(group, "FooterImage", "a.gif, Below Text");
    // This names a different image but is cleared all the same: once FooterImage matches, the
    // three ItemImageNew members of the footer item are all reset.
    Set(Footer(group), "ItemImageNew2", "other.gif");
    RecordObj& itemStyle = *StyleEditorFrame::MyStylesColl().Item(QStringLiteral("Sub Items Style"));
    // Matches the counting rule: this member of an item style is not a link, so the replacement
    // leaves it alone.
    Set(itemStyle, "ItemImageNew1", "a.gif");
    RecordObj& groupStyle = *StyleEditorFrame::MyStylesColl().Item(QStringLiteral("Sub Groups Style"));
    Set(groupStyle, "HeaderImage", "a.gif");
    Set(Header(groupStyle), "StyleImageNew1", "a.gif");

    frmImageManager::ReplaceImageLinks(QStringLiteral("a.gif"));
    for (const char* member : {"HasSubmenuImageNew1", "BGImage1", "StyleImageNew2", "RightImage3"})
        EXPECT_EQ(Get(item, member), QStringLiteral("n")) << member;
    EXPECT_EQ(Get(item, "ItemImageNew2"), QStringLiteral("a.gif, Sideways"));
    EXPECT_EQ(Get(item, "ItemImageNew3"), QStringLiteral("A.gif"));
    EXPECT_EQ(Get(group, "BGImage"), QStringLiteral("n"));
    EXPECT_EQ(Get(group, "FooterImage"), QStringLiteral("n"));
    for (const char* member : {"ItemImageNew1", "ItemImageNew2", "ItemImageNew3"})
        EXPECT_EQ(Get(Footer(group), member), QStringLiteral("n")) << member;
    EXPECT_EQ(Get(itemStyle, "ItemImageNew1"), QStringLiteral("a.gif"));
    // A group style is walked as a group.
    EXPECT_EQ(Get(groupStyle, "HeaderImage"), QStringLiteral("n"));
    EXPECT_EQ(Get(Header(groupStyle), "StyleImageNew1"), QStringLiteral("n"));
}

TEST_F(ImageLinksTest, DeleteRemovesAnImageOrClearsTheLinksOfAMissingOne) {
    SetUpLinks();
    // Both entries are enabled and one is given its own text, so that the reset after the removal
    // can be seen.
    w->mnuEditUndo->setEnabled(true);
    w->mnuEditRedo->setEnabled(true);
    w->mnuEditUndo->setText(QStringLiteral("Undo Edit"));
    Open(0, QStringLiteral("Select Image"), QStringLiteral("c.gif"));
    EXPECT_EQ(Selected(), QStringLiteral("c.gif"));

    boxes.QueueAnswer(APIsConstants::vbNo);
    // After "No", the image must still be in the project and the undo entries must be untouched.
    m->DeleteImage();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Remove Image"));
    EXPECT_EQ(boxes.Requests()[0].Prompt,
              QStringLiteral("Are you sure you want to remove the image \"c.gif\" from Project Assets?"));
    EXPECT_EQ(boxes.Requests()[0].Style, 276);
    EXPECT_TRUE(ProjectImages.ImageInList(QStringLiteral("c.gif")));
    EXPECT_TRUE(w->mnuEditUndo->isEnabled());

    boxes.QueueAnswer(APIsConstants::vbYes);
    m->DeleteImage();
    EXPECT_FALSE(ProjectImages.ImageInList(QStringLiteral("c.gif")));
    EXPECT_EQ(m->Row(QStringLiteral("c.gif")), nullptr);
    // Removing an image takes it out of the project only; the file stays on disk.
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("c.gif"))));
    EXPECT_FALSE(w->mnuEditUndo->isEnabled());
    EXPECT_FALSE(w->mnuEditRedo->isEnabled());
    EXPECT_EQ(w->mnuEditUndo->text(), QStringLiteral("Undo"));
    EXPECT_EQ(w->mnuEditRedo->text(), QStringLiteral("Redo"));
    EXPECT_TRUE(Constants::IsDirty);

    // The popup over the missing image offers to clear its links.
    QStringList popups;
    // The handler takes the place of showing the menu and notes which one was asked for. It holds
    // a reference to a local list, and TearDown removes it.
    frmImageManager::SetPopupHandler([&](QMenu* menu, const QPoint&) { popups << menu->objectName(); });
    m->resize(900, 700);
    m->show();
    QTreeWidgetItem* missing = m->Row(QStringLiteral("m.gif"));
    // The row is scrolled into view first, so that the centre of its rectangle is a point inside
    // the viewport.
    m->LView->scrollToItem(missing);
    // The right press does three things: it selects the row, sets the menu text to suit a missing
    // file, and asks for the popup once.
    m->LView_MouseDown(Qt::RightButton, m->LView->visualItemRect(missing).center());
    EXPECT_EQ(popups.size(), 1);
    EXPECT_EQ(w->mnuDeleteImage->text(), QStringLiteral("Clear links to missing image"));
    EXPECT_TRUE(w->mnuDeleteImage->isEnabled());
    EXPECT_EQ(Selected(), QStringLiteral("m.gif"));
    boxes.QueueAnswer(APIsConstants::vbYes);
    // For a missing image the same entry resets the links to "n" and also takes the name out of
    // the project.
    w->mnuDeleteImage_Click();
    EXPECT_EQ(boxes.Requests().last().Title, QStringLiteral("Clear Links to Missing Image"));
    EXPECT_EQ(Get(Rec(QStringLiteral("I4")), "BGImage2"), QStringLiteral("n"));
    EXPECT_FALSE(ProjectImages.ImageInList(QStringLiteral("m.gif")));

    // The "[no image]" row: no message; empty space disables "Remove Image".
    const qsizetype asked = boxes.Requests().size();
    m->LView->setCurrentItem(m->Row(QStringLiteral("[no image]")));
    QTest::keyClick(m->LView, Qt::Key_Delete);
    EXPECT_EQ(boxes.Requests().size(), asked);
    m->LView_MouseDown(Qt::RightButton, QPoint(5, m->LView->viewport()->height() - 2));
    EXPECT_FALSE(w->mnuDeleteImage->isEnabled());
    EXPECT_EQ(w->mnuDeleteImage->text(), QStringLiteral("Remove Image"));
    m->hide();

    // Removing the property's own image, then Cancel, gives "[no image]".
    Open(0, QStringLiteral("Select Image"), QStringLiteral("a.gif, Image only"));
    boxes.QueueAnswer(APIsConstants::vbYes);
    m->DeleteImage();
    // a.gif has links, and its prompt differs from the one shown for the unlinked c.gif.
    EXPECT_TRUE(boxes.Requests().last().Prompt.startsWith(QStringLiteral("You are about to remove image \"a.gif\"")));
    // Cancel would normally leave the value as it was, but this value names an image that has just
    // been removed, so it is replaced.
    m->cmdCancel_Click();
    EXPECT_EQ(PropertyValue, QStringLiteral("[no image]"));
    EXPECT_EQ(Get(Rec(QStringLiteral("I1")), "ItemImageNew1"), QStringLiteral("n"));
}

TEST_F(ImageLinksTest, AddingFilesRefusesTheReservedNameAndAsksBeforeReplacing) {
    const QString one = Gif(QStringLiteral("one.gif"));
    // The reserved name is recognised in any case, and the message shows it in lower case.
    const QString dot = Gif(QStringLiteral("Dot.GIF"));
    const QString two = Png(QStringLiteral("two.png"), 30, 10);
    Open(0, QStringLiteral("Select Image"), QString());
    QStringList titles;
    // Each entry is the outcome of one dialog, taken from the front. The first dialog returns
    // three files at once, and when the list is empty the handler reports Cancel.
    QList<std::optional<QStringList>> answers = {QStringList{one, dot, two}};
    CommonDialog::SetListHandler([&](const CommonDialog& d) -> std::optional<QStringList> {
        titles << d.DialogTitle;
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    });
    m->AddImage();
    EXPECT_EQ(titles, QStringList{QStringLiteral("Choose Image File")});
    // Only the reserved name raises a box. The refusal does not stop the loop, so the file after
    // it is still added and ends up selected.
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Cannot Add Image"));
    EXPECT_EQ(boxes.Requests()[0].Prompt,
              QStringLiteral("The image name \"dot.gif\" is reserved\r\nPlease use a different name."));
    EXPECT_EQ(boxes.Requests()[0].Style, 48);
    EXPECT_EQ(Links(QStringLiteral("one.gif")), QStringLiteral("0 (not linked)"));
    EXPECT_EQ(Links(QStringLiteral("two.png")), QStringLiteral("0 (not linked)"));
    EXPECT_FALSE(ProjectImages.ImageInList(QStringLiteral("Dot.GIF")));
    EXPECT_EQ(Selected(), QStringLiteral("two.png"));
    EXPECT_TRUE(Constants::IsDirty);

    // two.png linked twice while its file is gone, then added again from elsewhere.
    Set(Rec(QStringLiteral("I1")), "ItemImageNew1", "two.png");
    Set(Rec(QStringLiteral("I2")), "ItemImageNew1", "two.png");
    QFile::remove(two);
    Open(0, QStringLiteral("Select Image"), QString());
    EXPECT_EQ(Links(QStringLiteral("two.png")), QStringLiteral("2 Not Found!"));
    // Cleared so that the check at the end proves that the replacement itself marks the project as
    // changed.
    Constants::IsDirty = false;
    // A second folder allows another file with the same name, and the clash is found by file name
    // and not by path.
    QDir().mkpath(Path(QStringLiteral("new")));
    const QString newTwo = Png(QStringLiteral("new/two.png"), 40, 12);
    answers = {QStringList{newTwo}};
    boxes.QueueAnswer(APIsConstants::vbYes);
    m->AddImage();
    EXPECT_EQ(boxes.Requests().last().Title, QStringLiteral("Image already exists"));
    EXPECT_EQ(boxes.Requests().last().Style, 276);
    EXPECT_EQ(boxes.Requests().last().Prompt,
              QStringLiteral("An image with name \"two.png\" already exists in your Project.\r\n\r\nWould you like to "
                             "replace the existing image with the selected one?"));
    EXPECT_EQ(ProjectImages.item(QStringLiteral("two.png"))->Path, newTwo);
    EXPECT_EQ(ProjectImages.item(QStringLiteral("two.png"))->Width, 40);
    // The records refer to the image by name, so both links survive the change of path and only
    // the "Not Found!" part goes away.
    EXPECT_EQ(Links(QStringLiteral("two.png")), QStringLiteral("2"));
    EXPECT_EQ(m->Row(QStringLiteral("two.png"))->text(frmImageManager::colDimensions), QStringLiteral("40 x 12"));
    EXPECT_TRUE(Constants::IsDirty);

    // Cancel adds nothing and says nothing.
    const qsizetype asked = boxes.Requests().size();
    // The prepared answers are used up by now, so this dialog is cancelled.
    m->AddImage();
    EXPECT_EQ(boxes.Requests().size(), asked);
}

TEST_F(ImageLinksTest, RemovingUnlinkedImagesKeepsLinkedAndMissingOnes) {
    AddImages({Gif(QStringLiteral("u.gif")), Gif(QStringLiteral("l.gif")), Path(QStringLiteral("gone.gif")),
               Gif(QStringLiteral("h.gif"))});
    for (const char* member : {"ItemImageNew1", "ItemImageNew2", "ItemImageNew3"})
        Set(Rec(QStringLiteral("I1")), member, "l.gif");
    RecordObj& groupStyle = *StyleEditorFrame::MyStylesColl().Item(QStringLiteral("Main Group Style"));
    // Linked from a style only, which shows that the styles are searched as well as the menu items
    // before an image is dropped.
    Set(groupStyle, "HeaderImage", "h.gif, Above Text");
    Open(0, QStringLiteral("Select Image"), QString());
    EXPECT_EQ(Links(QStringLiteral("l.gif")), QStringLiteral("3"));
    // Nothing links to this image, yet it must survive the clean-up because its file is missing.
    // Of the four images only u.gif is both present and unlinked.
    EXPECT_EQ(Links(QStringLiteral("gone.gif")), QStringLiteral("0 Not Found!"));
    EXPECT_EQ(Links(QStringLiteral("h.gif")), QStringLiteral("1"));
    w->mnuRemoveUnlinkedImages_Click();
    EXPECT_FALSE(ProjectImages.ImageInList(QStringLiteral("u.gif")));
    EXPECT_EQ(m->Row(QStringLiteral("u.gif")), nullptr);
    for (const char* kept : {"l.gif", "gone.gif", "h.gif"}) EXPECT_TRUE(ProjectImages.ImageInList(QLatin1String(kept)));
    EXPECT_TRUE(Constants::IsDirty);
}

TEST_F(ImageManagerTest, FolderLabelOpensOnlyAnExistingFolderAndShortensToFit) {
    QList<QUrl> opened;
    // Records each address in place of opening it, so the folder clicks and the help links can be
    // checked by what they ask for.
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    // The name holds spaces, a semicolon, a quote and a shell command. It must reach the handler
    // unchanged, and no part of it may be run.
    const QString folder = Path(QStringLiteral("odd; $(touch x) 'q"));
    QDir().mkpath(folder);
    m->FolderLabelText = folder;
    m->Label5_Click();
    m->FolderLabelText = Path(QStringLiteral("no such folder"));
    m->Label5_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), folder);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("x"))));

    const QFontMetrics fm(m->Label5->font());
    const QString text = QStringLiteral("abcdefghi");
    EXPECT_EQ(m->FitTextWithEllipsis(text, 100000), text);
    // The width limit is in twips, hence the factor of 15. One twip less than the full text forces
    // a cut, and the cut must leave the start of the text.
    const int nine = fm.horizontalAdvance(text) * 15;
    EXPECT_EQ(m->FitTextWithEllipsis(text, nine - 1).left(3), QStringLiteral("abc"));
    // Nothing fits: it ends with the shortest form.
    EXPECT_FALSE(m->FitTextWithEllipsis(text, 0).isEmpty());

    // The help links open their topics, which the program's help has.
    opened.clear();
    // The topic of Label1 depends on the mode: 3190 for mode 4 and 3180 for mode 3. The other two
    // pages come from the help button and Label4.
    m->TypeOfImage = 4;
    m->cmdHelp->click();
    emit m->Label1->linkActivated(QStringLiteral("#"));
    m->TypeOfImage = 3;
    emit m->Label1->linkActivated(QStringLiteral("#"));
    emit m->Label4->linkActivated(QStringLiteral("#"));
    QStringList pages;
    for (const QUrl& url : opened) {
        pages << url.fileName();
        EXPECT_TRUE(QFileInfo::exists(url.toLocalFile())) << url.toString().toStdString();
    }
    EXPECT_EQ(pages, (QStringList{QStringLiteral("3210.html"), QStringLiteral("3190.html"), QStringLiteral("3180.html"),
                                  QStringLiteral("1470.html")}));
}

TEST_F(ImageLinksTest, ARowNamedInAnotherCaseIsItsOwnImage) {
    // "A.gif" is in the project; a property names "a.gif", which has no file of that exact name.
    AddImages({Gif(QStringLiteral("A.gif"))});
    Set(Rec(QStringLiteral("I1")), "ItemImageNew1", "a.gif");
    Set(Rec(QStringLiteral("I2")), "ItemImageNew1", "A.gif");
    Open(0, QStringLiteral("Select Image"), QString());
    EXPECT_EQ(Links(QStringLiteral("A.gif")), QStringLiteral("1"));
    // This row comes from the link alone, since the project holds only "A.gif". The two names are
    // counted apart, one link each.
    EXPECT_EQ(Links(QStringLiteral("a.gif")), QStringLiteral("1 Not Found!"));
    m->LView->setCurrentItem(m->Row(QStringLiteral("a.gif")));
    boxes.QueueAnswer(APIsConstants::vbYes);
    // Deleting must compare names by exact case at each step, or the link of I2 and the image
    // "A.gif" would go too.
    m->DeleteImage();
    EXPECT_EQ(Get(Rec(QStringLiteral("I1")), "ItemImageNew1"), QStringLiteral("n"));
    EXPECT_EQ(Get(Rec(QStringLiteral("I2")), "ItemImageNew1"), QStringLiteral("A.gif"));
    EXPECT_TRUE(ProjectImages.ImageInList(QStringLiteral("A.gif")));
    EXPECT_NE(m->Row(QStringLiteral("A.gif")), nullptr);
    EXPECT_EQ(m->Row(QStringLiteral("a.gif")), nullptr);
}

TEST_F(ImageManagerTest, SizeBoxesKeepOnlyNumbersOfAtLeastOne) {
    // Each pair is what is typed and what remains. "0.5" is a number but below one, so it is
    // cleared just like "abc".
    for (const auto& [typed, kept] : {std::pair{"abc", ""}, {"0", ""}, {"0.5", ""}, {"12", "12"}, {"", ""}}) {
        m->txtWidth->setText(QLatin1String(typed));
        // setText does not send this signal, so it is sent by hand to run the check that follows
        // real typing.
        emit m->txtWidth->editingFinished();
        EXPECT_EQ(m->txtWidth->text(), QLatin1String(kept)) << typed;
    }
}

TEST_F(ImageManagerTest, TheCloseBoxHidesAndHeadersSortTheList) {
    // The sizes 5, 9 and 7 make the order by size b, a, c, which differs from both the order of
    // adding and the order by name.
    AddImages({Gif(QStringLiteral("b.gif"), 5, 5), Gif(QStringLiteral("c.gif"), 9, 9), Gif(QStringLiteral("a.gif"), 7, 7)});
    Open(0, QStringLiteral("Select Image"), QStringLiteral("b.gif"));
    m->show();
    PropertyValue = QStringLiteral("b.gif");
    m->close();
    EXPECT_TRUE(m->isHidden());
    // Closing only hides the form. The instance stays loaded with its rows, so the list can still
    // be sorted below.
    EXPECT_TRUE(frmImageManager::IsLoaded());
    EXPECT_EQ(PropertyValue, QStringLiteral("b.gif"));

    const auto names = [this] {
        QStringList out;
        for (int i = 0; i < m->LView->topLevelItemCount(); ++i) out << m->LView->topLevelItem(i)->text(0);
        return out;
    };
    emit m->LView->header()->sectionClicked(1);  // another column: sorted by it, order kept
    EXPECT_EQ(names(), (QStringList{QStringLiteral("[no image]"), QStringLiteral("b.gif"), QStringLiteral("a.gif"),
                                    QStringLiteral("c.gif")}));
    emit m->LView->header()->sectionClicked(1);  // the sort column again: reversed
    EXPECT_EQ(names(), (QStringList{QStringLiteral("c.gif"), QStringLiteral("a.gif"), QStringLiteral("b.gif"),
                                    QStringLiteral("[no image]")}));
}
