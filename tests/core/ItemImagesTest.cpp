// The item's image properties, their measuring and the compiler's image slots.
#include "ModelTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks an item's image properties: what placement words do to alignment and title flags, when a
// file is measured, and which path, size and number each slot answers. The setters take a file
// name with optional extra parts, and listed files are found by name in Constants::ProjectImages,
// which SetUp fills with two images of known size. Slots run from 0 to 17 in threes, one per
// state: item image, submenu image, background, foreground, left and right image. So slot 7 is the
// second background and slot 16 the second right image. In gallery mode, theme folders replace the
// project list except for the item image.
class ItemImages : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Constants::ProjectImages.Add(Fixture(QStringLiteral("logo.gif")), false);   // 88 x 31
        Constants::ProjectImages.Add(Fixture(QStringLiteral("tile.gif")), false);   // 16 x 24
    }
};

TEST_F(ItemImages, PlacementWordsSetAlignmentOrTitle) {
    ItemObj item;
    // "Image only" clears the title flag but leaves the alignment at its default of 3.
    item.ItemImageNew1(QStringLiteral("pic.gif, Image only"));
    EXPECT_EQ(ItemObjPeek::ItemImageFile(item, 1), QStringLiteral("pic.gif"));
    EXPECT_EQ(item.DisplayNameAsTitle1, 0);
    EXPECT_EQ(item.ImageAlignment1, 3);

    // A text placement sets the alignment and also brings the title back, undoing the "Image only"
    // before it.
    item.ItemImageNew1(QStringLiteral("pic.gif, Above Text"));
    EXPECT_EQ(item.ImageAlignment1, 0);
    EXPECT_EQ(item.DisplayNameAsTitle1, 1);
    item.ItemImageNew1(QStringLiteral("pic.gif, below text"));   // case counts
    EXPECT_EQ(item.ImageAlignment1, 0);

    // Without an item image, the foreground image's rules count again.
    ItemObj fg;
    fg.StyleImageNew1(QStringLiteral("fg.gif, Image only"));
    // "n" stands for no image. Storing it hands the title flag back to the foreground image, whose
    // "Image only" gives 0.
    fg.ItemImageNew1(QStringLiteral("n"));
    EXPECT_EQ(fg.DisplayNameAsTitle1, 0);
    EXPECT_EQ(fg.StyleImage1, QStringLiteral("fg.gif"));

    ItemObj over;
    // A foreground placement acts on its own state only: state 2 moves to 1 while state 1 keeps 3.
    over.StyleImageNew2(QStringLiteral("fg.gif, Right of Text"));
    EXPECT_EQ(ItemObjPeek::ImageAlignment(over, 2), 1);
    EXPECT_EQ(over.ImageAlignment1, 3);

    // While there is an item image, a foreground image places nothing.
    ItemObj both;
    both.ItemImageNew1(QStringLiteral("pic.gif"));
    // The file name is still stored; only its placement is ignored.
    both.StyleImageNew1(QStringLiteral("fg.gif, Below Text"));
    EXPECT_EQ(both.StyleImage1, QStringLiteral("fg.gif"));
    EXPECT_EQ(both.ImageAlignment1, 3);
    EXPECT_EQ(both.DisplayNameAsTitle1, 1);

    ItemObj sub;
    sub.HasSubmenuImageNew2(QStringLiteral("arrow.gif, Always"));
    EXPECT_EQ(sub.HasSubmenuImage2, QStringLiteral("arrow.gif"));
    sub.HasSubmenuImageNew2(QString());
    EXPECT_EQ(sub.HasSubmenuImage2, QStringLiteral("n"));
}

TEST_F(ItemImages, ListedFilesAreMeasuredAndUnlistedOnesQuietlySkipped) {
    ItemObj item;
    item.ItemImageNew1(QStringLiteral("logo.gif, Left of Text"));
    EXPECT_EQ(item.getImageDims(0), QStringLiteral("88,31"));
    // A value with a folder part is not measured: the earlier size stays.
    item.ItemImageNew1(QStringLiteral("C:\\pics\\tile.gif"));
    EXPECT_EQ(item.getImageDims(0), QStringLiteral("88,31"));
    item.ItemImageNew1(QStringLiteral("pics/tile.gif"));
    EXPECT_EQ(item.getImageDims(0), QStringLiteral("88,31"));
    // An unlisted file raises no error, and the slot goes on reporting the size of the earlier
    // image.
    EXPECT_EQ(ErrorOf([&] { item.ItemImageNew1(QStringLiteral("gone.gif")); }), 0);
    EXPECT_EQ(item.getImageDims(0), QStringLiteral("88,31"));

    // Side images can bring their own size in the text, so the file needn't be in the project
    // list.
    item.LeftImage1(QStringLiteral("l.gif,20,30"));
    EXPECT_EQ(item.getImageDims(12), QStringLiteral("20,30"));
    EXPECT_FALSE(Constants::ProjectImages.ImageInList(QStringLiteral("l.gif")));
    // Unlike the item image, a side image that can't be measured drops its old size and answers an
    // empty text.
    EXPECT_EQ(ErrorOf([&] { item.LeftImage1(QStringLiteral("gone.gif")); }), 0);
    EXPECT_EQ(item.getImageDims(12), QString());
    item.RightImage2(QStringLiteral("logo.gif"));
    EXPECT_EQ(item.getImageDims(16), QStringLiteral("88,31"));

    item.BGImage3(QStringLiteral("tile.gif, Between BG Fixed Images"));
    EXPECT_EQ(item.getImageDims(8), QStringLiteral("16,24"));
    // An empty slot answers "[No Dims]", which is not the same as the empty text of a named but
    // unmeasured side image.
    item.BGImage3(QStringLiteral("n"));
    EXPECT_EQ(item.getImageDims(8), QStringLiteral("[No Dims]"));
}

TEST_F(ItemImages, SlotsAnswerPathsSizesAndNumbers) {
    ItemObj item;
    item.ItemImageNew1(QStringLiteral("logo.gif"));
    item.BGImage2(QStringLiteral("tile.gif"));
    item.HasSubmenuImageNew1(QStringLiteral("logo.gif, When Submenu Exists"));
    EXPECT_EQ(item.getImage(0, Constants::ProjectImages), Fixture(QStringLiteral("logo.gif")));
    EXPECT_EQ(item.getImage(1, Constants::ProjectImages), QStringLiteral("n"));
    EXPECT_EQ(item.getImage(3, Constants::ProjectImages), Fixture(QStringLiteral("logo.gif")));
    EXPECT_EQ(item.getImage(7, Constants::ProjectImages), Fixture(QStringLiteral("tile.gif")));
    EXPECT_EQ(item.getImage(17, Constants::ProjectImages), QStringLiteral("n"));
    // "n" marks an empty slot within the range, "nomoreimages" an index outside 0 to 17. Code that
    // walks the slots must not take the first for the end.
    EXPECT_EQ(item.getImage(18, Constants::ProjectImages), QStringLiteral("nomoreimages"));
    EXPECT_EQ(item.getImage(-1, Constants::ProjectImages), QStringLiteral("nomoreimages"));
    EXPECT_EQ(item.getImageDims(4), QStringLiteral("[No Dims]"));
    // Slot 3 holds a listed file and answers its path above, yet has no size: submenu images
    // aren't measured.
    EXPECT_EQ(item.getImageDims(3), QStringLiteral("[No Dims]"));
    EXPECT_EQ(item.getImageDims(1), QStringLiteral("[No Dims]"));

    item.setImageNo(7, 4);
    EXPECT_EQ(ItemObjPeek::BGImageNo(item, 2), 4);
    const QList<qint16> before = ItemObjPeek::ImageNumbers(item);
    // Slot numbers out of range are ignored, so the snapshot taken before must still match.
    item.setImageNo(20, 1);
    item.setImageNo(-1, 1);
    EXPECT_EQ(ItemObjPeek::ImageNumbers(item), before);

    item.StyleImageNew2(QStringLiteral("unlisted.gif, Image only"));
    // The setter accepted the unlisted name quietly; the error comes only when the path is asked
    // for.
    EXPECT_EQ(ErrorOf([&] { item.getImage(10, Constants::ProjectImages); }), ErrNo::InvalidArgument);
}

TEST_F(ItemImages, MeasureOnceRemembersSizesOnlyWhileItLives) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("swap.gif"));
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("logo.gif")), file));
    Constants::ProjectImages.Add(file, false);
    ItemObj item;
    {
        // Sizes are remembered until this object goes out of scope, hence the inner block.
        const ItemObj::MeasureOnce once;
        item.ItemImageNew1(QStringLiteral("swap.gif"));
        EXPECT_EQ(item.getImageDims(0), QStringLiteral("88,31"));
        // QFile::copy doesn't overwrite an existing file, so the old one has to go first.
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("tile.gif")), file));
        // Another slot but the same file: the remembered 88 x 31 is used although the file is now
        // 16 x 24.
        item.ItemImageNew2(QStringLiteral("swap.gif"));
        EXPECT_EQ(item.getImageDims(1), QStringLiteral("88,31"));
    }
    // The size is taken when the property is set, so it has to be set again to pick up the new
    // file.
    item.ItemImageNew2(QStringLiteral("swap.gif"));
    EXPECT_EQ(item.getImageDims(1), QStringLiteral("16,24"));
}

TEST_F(ItemImages, GalleryModeTakesThemeFilesExceptForTheItemImage) {
    TestSupport::IsolatedUserState user;
    ItemObj item;
    item.ItemImageNew1(QStringLiteral("logo.gif"));
    GalleryState::isGallery = true;
    GalleryState::StyleSelected = QStringLiteral("Blue");

    // The user's copy of a theme folder wins over the program's.
    const QString userTheme = Constants::UserDataFolder() + QStringLiteral("/Theme Gallery/Blue-assets/");
    ASSERT_TRUE(QDir().mkpath(userTheme));
    // Only the user's folder is given this file, so the path below shows which folder was chosen.
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("tile.gif")), userTheme + QStringLiteral("wall.gif")));
    item.BGImage1(QStringLiteral("wall.gif"));
    EXPECT_EQ(item.getImage(6, Constants::ProjectImages), userTheme + QStringLiteral("wall.gif"));
    EXPECT_EQ(item.getImageDims(6), QStringLiteral("16,24"));
    EXPECT_EQ(item.getImage(0, Constants::ProjectImages), Fixture(QStringLiteral("logo.gif")));

    // Changes the theme folder's ending from "-assets" to "-images". This test makes no such
    // folder for the user, so the path falls back to the program's.
    GalleryState::v3 = true;
    item.LeftImage2(QStringLiteral("edge.gif,4,4"));
    EXPECT_EQ(item.getImage(13, Constants::ProjectImages),
              Constants::ProgramFolder() + QStringLiteral("/Theme Gallery/Blue-images/edge.gif"));
    // An item image outside the project's list fails even in gallery mode.
    item.ItemImageNew3(QStringLiteral("theme-only.gif"));
    EXPECT_EQ(ErrorOf([&] { item.getImage(2, Constants::ProjectImages); }), ErrNo::InvalidArgument);
}

} // namespace
