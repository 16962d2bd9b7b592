// Open, save, reopen, save: the two saves are the same bytes, for every
// project the fuzzers start from and every project the program ships.
#include "ProjectFileTestSupport.h"

#include "projectfile/ProjectPaths.h"


namespace {

// Copies only the files directly in the folder, without descending into subfolders.
void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& f : QDir(from).entryList(QDir::Files)) QFile::copy(from + u'/' + f, to + u'/' + f);
}

class RoundTripTest : public ProjectFileTest {
protected:
    // The source project with its images, as "first.orv" of the scratch folder.
    QString Place(const QString& source) {
        const QString target = Path(QStringLiteral("first.orv"));
        // QFile::copy refuses to write over an existing file, and the same target serves each
        // source in turn, so the last project and its pictures go first.
        QFile::remove(target);
        QDir(Path(QStringLiteral("first-assets"))).removeRecursively();
        EXPECT_TRUE(QFile::copy(source, target));
        // The copy takes over the permissions of its source, which may be read-only; the tests
        // save to this very path.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QFileInfo fi(source);
        // The folder is found by the source's base name and copied under the target's: "menu.orv"
        // has "menu-assets", which becomes "first-assets" beside "first.orv".
        const QString assets = fi.path() + u'/' + fi.completeBaseName() + QStringLiteral("-assets");
        if (QFileInfo(assets).isDir()) copyFolder(assets, Path(QStringLiteral("first-assets")));
        return target;
    }
    QStringList ImagePaths() const {
        QStringList paths;
        for (const ImagesObj::Entry& image : Constants::ProjectImages) paths << image->Path;
        return paths;
    }
};

} // namespace

TEST_F(RoundTripTest, EverySeedAndShippedProjectSavesTheSameBytesAfterAReopen) {
    QStringList files = TestSupport::ProjectsBelow(TestSupport::FixturePath(QStringLiteral("fuzz")));
    files << TestSupport::ProjectsBelow(QStringLiteral(ORV_SOURCE_DIR "/data"));
    // Keeps the test from passing on an empty or nearly empty list, should the folders not be
    // found.
    ASSERT_GE(files.size(), 10);
    for (const QString& source : files) {
        SCOPED_TRACE(source.toStdString());
        const QString path = Place(source);
        ASSERT_TRUE(Open(path));
        ASSERT_TRUE(Save(path));
        // The first save is the reference, not the source, whose own layout may differ from what a
        // save writes.
        const QByteArray first = Bytes(path);
        ASSERT_TRUE(Open(path));
        ASSERT_TRUE(Save(path));
        EXPECT_EQ(Bytes(path), first);
    }
}

TEST_F(RoundTripTest, AnImageNamedOnlyByAnItemLiesInTheAssetsFolderFromTheFirstOpen) {
    const QString path = Place(TestSupport::FixturePath(QStringLiteral("fuzz/project/bare-image-name.orv")));
    // The image is named just "123" in the project; the expected folder follows the scratch copy's
    // name, "first.orv".
    const QStringList inAssets{Path(QStringLiteral("first-assets/123"))};
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(ImagePaths(), inAssets);
    ASSERT_TRUE(Save(path));
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(ImagePaths(), inAssets);
}
