// The check after opening: missing image files are listed, and an older
// project's assets folder is recreated beside its project file.
#include "ProjectFileTestSupport.h"
#include "dialogs/MissingImagesCheck.h"

#include "dialogs/frmMissingImages.h"
#include "projectfile/ProjectPaths.h"
#include "toolkit/ProjectFileHost.h"

#include <QFont>
#include <QFontMetrics>
#include <sys/stat.h>

class MissingImagesTest : public ProjectFileTest {
protected:
    void SetUp() override {
        ProjectFileTest::SetUp();
        BuildSample();
        Constants::IsDirty = false;
        QDir().mkpath(Path("old"));
        QFile::copy(TestSupport::FixturePath("images/logo.gif"), Path("old/logo.gif"));
        QFile::copy(TestSupport::FixturePath("images/tile.gif"), Path("old/tile.gif"));
    }
    void Check(const QString& projectPath) {
        QString p = projectPath;
        ProjectFile::CheckIfImagesExistsV4(p);
    }
};

TEST_F(MissingImagesTest, ListsTheMissingFilesInListOrder) {
    Constants::ProjectImages.Add(Path("old/logo.gif"), false);
    Constants::ProjectImages.Add(Path("gone/b.gif"), false);
    Constants::ProjectImages.Add(Path("gone/a.gif"), false);
    Check(QString());
    EXPECT_EQ(host.Shown, QStringList({"Missing Images"}));
    EXPECT_EQ(host.MissingListed, QStringList({Path("gone/b.gif"), Path("gone/a.gif")}));
    EXPECT_EQ(Constants::MissingImages, host.MissingListed);

    // Nothing missing, nothing shown; nothing at all for an example or the plug-in.
    host.Shown.clear();
    Constants::ProjectImages = ImagesObj();
    Constants::ProjectImages.Add(Path("old/logo.gif"), false);
    Check(QString());
    EXPECT_TRUE(host.Shown.isEmpty());
    EXPECT_TRUE(Constants::MissingImages.isEmpty());
    Constants::ProjectImages.Add(Path("gone/c.gif"), false);
    for (bool* mode : {&Constants::ExampleOpening, &Constants::FPMode}) {
        *mode = true;
        Constants::AssetsFolder = Path("old");
        Check(Path("p.orv"));
        *mode = false;
        EXPECT_TRUE(host.Shown.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Path("p-assets")));
    }
}

TEST_F(MissingImagesTest, RecreatesAnOlderAssetsFolderBesideTheProject) {
    Constants::ProjectImages.Add(Path("old/logo.gif"), false);
    Constants::ProjectImages.Add(Path("old/tile.gif"), false);

    // The folder the file names is gone: a new empty folder, no notice.
    Constants::AssetsFolder = Path("vanished");
    Check(Path("a.orv"));
    EXPECT_TRUE(QFileInfo(Path("a-assets")).isDir());
    EXPECT_TRUE(QDir(Path("a-assets")).isEmpty());
    EXPECT_EQ(Constants::AssetsFolder, Path("a-assets"));
    EXPECT_TRUE(host.Shown.isEmpty());
    EXPECT_FALSE(Constants::IsDirty);

    // It exists: its images are copied, the user is told, the project is changed.
    Constants::AssetsFolder = Path("old");
    Check(Path("b.orv"));
    EXPECT_EQ(QDir(Path("b-assets")).entryList(QDir::Files), QStringList({"logo.gif", "tile.gif"}));
    EXPECT_EQ(host.Shown, QStringList({"Project Assets Folder not located where expected"}));
    EXPECT_EQ(host.OldFolder, Path("old"));
    EXPECT_EQ(host.NewFolder, Path("b-assets"));
    EXPECT_TRUE(Constants::IsDirty);

    // The new folder is there already, or is the one named (in any case): nothing happens.
    host.Shown.clear();
    Constants::IsDirty = false;
    for (const QString& named : {Path("old"), Path("B-ASSETS")}) {
        Constants::AssetsFolder = named;
        Check(Path("b.orv"));
        EXPECT_TRUE(host.Shown.isEmpty());
        EXPECT_FALSE(Constants::IsDirty);
    }
}

TEST_F(MissingImagesTest, AnOpenedOlderProjectGetsItsFolderAndTheNotice) {
    WriteProject("p.orv", "<orv400><menuel><el pr=\"0\" ke=\"M0\" ex=\"1\"/><el pr=\"M0\" ke=\"HE\"/>"
                          "<el pr=\"M0\" ke=\"FO\"/></menuel><styleel/><imgel><el nm=\"" +
                              Path("old/logo.gif").toUtf8() + "\"/></imgel><ve nm=\"500\"/><af nm=\"" +
                              Path("old").toUtf8() + "\"/></orv400>");
    ASSERT_TRUE(Open(Path("p.orv")));
    EXPECT_EQ(host.Shown, QStringList({"Project Assets Folder not located where expected"}));
    EXPECT_TRUE(QFile::exists(Path("p-assets/logo.gif")));
    EXPECT_TRUE(Constants::IsDirty);
}

TEST_F(MissingImagesTest, ShortensAPathInItsMiddle) {
    const QFont font;
    const QFontMetrics metrics(font);
    QString result = "kept";
    ProjectFile::ShortenPathForLabel("/short", 400, font, result);
    EXPECT_EQ(result, "/short");

    const QString deep = "/home/user/projects/web/site/menus/very/deep/folder/structure/menu-assets";
    const int width = metrics.horizontalAdvance(deep) / 2;
    ProjectFile::ShortenPathForLabel(deep, width, font, result);
    EXPECT_LE(metrics.horizontalAdvance(result), width);
    EXPECT_EQ(result.count("..."), 1);
    EXPECT_TRUE(result.startsWith("/home/"));
    EXPECT_TRUE(result.endsWith("-assets"));

    result = "kept";
    ProjectFile::ShortenPathForLabel(deep, 0, font, result);
    EXPECT_EQ(result, "kept");
}

// An image of the project that is a FIFO (or any file that is no regular
// file) stays in the image list and is listed as missing, as an absent one is.
TEST_F(MissingImagesTest, AnImageThatIsNoRegularFileIsMissing) {
    const QString fifo = Path("old/pipe.gif");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ProjectPaths::RegisterImage(Constants::ProjectImages, Path("old/logo.gif"));
    ProjectPaths::RegisterImage(Constants::ProjectImages, fifo);
    ProjectPaths::RegisterImage(Constants::ProjectImages, Path("gone/a.gif"));
    EXPECT_TRUE(Constants::ProjectImages.ImageInList(QStringLiteral("pipe.gif")));
    Check(QString());
    EXPECT_EQ(host.MissingListed, QStringList({fifo, Path("gone/a.gif")}));
}
