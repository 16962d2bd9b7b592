// Two different projects read into two projects of their own and built in
// turns (read A, read B, build A, build B, build A again): each text is the
// text its project builds when it is read and built alone, and the open
// project is not touched.  A reader or builder that went through the open
// project's names would give B's settings, images or records to A.
#include "TestSupport.h"

#include "base/Constants.h"
#include "compiler/CreateMenuRoutines.h"
#include "model/ImagesObj.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The menu text of a project, with the failures of its build.
struct Built {
    QString Text;
    QStringList Failures;
};

Built build(const Project& project, const QString& root) {
    Built b;
    QString folder = root;
    b.Text = CreateMenuRoutines::GenerateMenuCode(project, CreateMenuRoutines::ModeCompile, folder,
                                                  QStringLiteral("/orvdata"), QStringLiteral("/orvdata"),
                                                  QStringLiteral("menu"), true, false, &b.Failures);
    return b;
}

Built alone(const QString& path, const QString& root) {
    Project project;
    ProjectFile::ReadProject(path, project);
    return build(project, root);
}

void expectSame(const Built& got, const Built& want) {
    EXPECT_EQ(got.Failures, want.Failures);
    EXPECT_TRUE(got.Text == want.Text) << "the texts differ";
}

} // namespace

TEST(TwoProjects, ReadAndBuiltInTurnsEachBuildsWhatItBuildsAlone) {
    // Two shipped files that differ in their settings, images and records:
    // an example and a theme with arrow images.
    const QString a = QStringLiteral(ORV_SOURCE_DIR "/data/Examples/Side Menu.orv");
    const QString b = QStringLiteral(ORV_SOURCE_DIR "/data/Theme Gallery/Slate Arrows.orv");
    ASSERT_TRUE(QFile::exists(a) && QFile::exists(b));
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("orvdata")));

    // The open project has settings, offsets and a position of its own.
    Project& open = CurrentProject();
    open.Settings.CompiledMenuName = QStringLiteral("openmenu");
    open.Settings.IgnoreThirdState = 1;
    open.Settings.OffsetX[1] = 9;
    open.Settings.MainMenuX = 33;
    open.Settings.AuthorName = QStringLiteral("the open project");
    const int openRecords = open.Records.Count();
    const int openImages = open.Images.Count();

    const Built soloA = alone(a, root.path());
    const Built soloB = alone(b, root.path());
    ASSERT_TRUE(soloA.Text.contains(QStringLiteral("function orvBuildMenu()")));
    // Each finds its images in its own list (the open project lists none of them).
    EXPECT_EQ(soloA.Failures, QStringList());
    EXPECT_EQ(soloB.Failures, QStringList());
    ASSERT_NE(soloA.Text, soloB.Text);

    Project projectA, projectB;
    ProjectFile::ReadProject(a, projectA);
    ProjectFile::ReadProject(b, projectB);
    // B's reading left A as it was read.
    EXPECT_NE(projectA.Settings.ProjectFileName, projectB.Settings.ProjectFileName);
    EXPECT_GT(projectB.Images.Count(), 0);
    expectSame(build(projectA, root.path()), soloA);
    expectSame(build(projectB, root.path()), soloB);
    expectSame(build(projectA, root.path()), soloA);
    expectSame(build(projectB, root.path()), soloB);

    EXPECT_EQ(open.Settings.CompiledMenuName, QStringLiteral("openmenu"));
    EXPECT_EQ(open.Settings.IgnoreThirdState, 1);
    EXPECT_EQ(open.Settings.OffsetX[1], 9);
    EXPECT_EQ(open.Settings.MainMenuX, 33);
    EXPECT_EQ(open.Settings.AuthorName, QStringLiteral("the open project"));
    EXPECT_EQ(open.Records.Count(), openRecords);
    EXPECT_EQ(open.Images.Count(), openImages);
    // The open project's own settings never reach a text built of another project.
    EXPECT_FALSE(soloA.Text.contains(QStringLiteral("openmenu")));
    EXPECT_FALSE(soloA.Text.contains(QStringLiteral("orvNS6OffsetX")));

    open.Settings = Project::SettingValues();
}

TEST(TwoProjects, AProjectReadOrBuiltFindsItsImagesInItsOwnListNotInTheOpenProjects) {
    // The file's item and background images, listed by the open project too
    // under the same names but as other files of other sizes.
    const QString path = TestSupport::FixturePath(QStringLiteral("projects/roundtrip.orv"));
    QTemporaryDir root, decoys;
    ASSERT_TRUE(root.isValid() && decoys.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("orvdata")));
    const Built unlisted = alone(path, root.path());
    ASSERT_EQ(unlisted.Failures, QStringList());
    ASSERT_TRUE(unlisted.Text.contains(QStringLiteral("\"logo.gif\"")));

    Project& open = CurrentProject();
    const ImagesObj before = open.Images;
    const std::pair<const char*, const char*> decoyFiles[] = {{"images/tile.gif", "logo.gif"},
                                                               {"images/png_300x200.png", "arrow.png"}};
    for (const auto& [fixture, name] : decoyFiles) {
        const QString decoy = decoys.path() + u'/' + QLatin1String(name);
        ASSERT_TRUE(QFile::copy(TestSupport::FixturePath(QLatin1String(fixture)), decoy));
        ASSERT_TRUE(open.Images.Add(decoy, true));
    }
    const Built listed = alone(path, root.path());
    open.Images = before;
    expectSame(listed, unlisted);
}
