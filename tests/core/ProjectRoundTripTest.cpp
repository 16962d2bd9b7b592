// Every project the program ships and every project the fuzzers start from,
// read into a project of its own, saved, read again and saved again: the
// two saves are the same bytes, the menu text built from the project read
// is the text built from the same file opened as the open project, and the
// open project is not touched by any of it.  Only the document core is used.
#include "TestSupport.h"

#include "base/Constants.h"
#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file with its assets folder, as "first.orv" of a scratch folder.
QString place(const QString& source, const QString& scratch) {
    const QString target = scratch + QStringLiteral("/first.orv");
    QFile::remove(target);
    QDir(scratch + QStringLiteral("/first-assets")).removeRecursively();
    QFile::copy(source, target);
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QFileInfo fi(source);
    const QDir assets(fi.path() + u'/' + fi.completeBaseName() + QStringLiteral("-assets"));
    if (assets.exists()) {
        QDir().mkpath(scratch + QStringLiteral("/first-assets"));
        for (const QString& f : assets.entryList(QDir::Files))
            QFile::copy(assets.filePath(f), scratch + QStringLiteral("/first-assets/") + f);
    }
    return target;
}

QString compiled(Project* project, const QString& root) {
    QString folder = root;
    QStringList failures;
    const QString text =
        project ? CreateMenuRoutines::GenerateMenuCode(*project, CreateMenuRoutines::ModeCompile, folder,
                                                       QStringLiteral("/orvdata"), QStringLiteral("/orvdata"),
                                                       QStringLiteral("menu"), true, false, &failures)
                : CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeCompile, folder, QStringLiteral("/orvdata"),
                                                       QStringLiteral("/orvdata"), QStringLiteral("menu"), true, false,
                                                       &failures);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    return text;
}

} // namespace

TEST(ProjectRoundTrip, EveryShippedProjectThemeAndSeedReadsSavesAndBuildsInAProjectOfItsOwn) {
    QStringList files = TestSupport::ProjectsBelow(TestSupport::FixturePath(QStringLiteral("fuzz")));
    files << TestSupport::ProjectsBelow(QStringLiteral(ORV_SOURCE_DIR "/data"));
    ASSERT_GE(files.size(), 10);
    QTemporaryDir scratch, root;
    ASSERT_TRUE(scratch.isValid() && root.isValid());
    // The compile's library folder, as the Compile command makes it.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("orvdata")));

    // The open project, which none of the readings below may touch.
    Project& open = CurrentProject();
    Constants::AuthorName = QStringLiteral("the open project");
    const int openRecords = open.Records.Count();
    const int openNodes = open.Tree.Count();

    for (const QString& source : files) {
        SCOPED_TRACE(source.toStdString());
        const QString path = place(source, scratch.path());

        Project first;
        ASSERT_NO_THROW(ProjectFile::ReadProject(path, first));
        ASSERT_TRUE(first.Tree.First());
        ASSERT_NO_THROW(ProjectFile::WriteProjectFile(first, path));
        const QByteArray saved = bytesOf(path);

        Project again;
        ASSERT_NO_THROW(ProjectFile::ReadProject(path, again));
        const QString copy = scratch.path() + QStringLiteral("/second.orv");
        ASSERT_NO_THROW(ProjectFile::WriteProjectFile(again, copy));
        EXPECT_EQ(bytesOf(copy), saved);

        EXPECT_EQ(Constants::AuthorName, QStringLiteral("the open project"));
        EXPECT_EQ(open.Records.Count(), openRecords);
        EXPECT_EQ(open.Tree.Count(), openNodes);

        const QString text = compiled(&again, root.path());
        EXPECT_TRUE(text.contains(QStringLiteral("function orvBuildMenu()")));

        // The same file as the open project builds the same text.
        Project& current = CurrentProject();
        ASSERT_NO_THROW(ProjectFile::ReadProject(path, current));
        EXPECT_EQ(compiled(nullptr, root.path()), text);
        current.Tree.Clear();
        current.Records.Clear();
        Constants::AuthorName = QStringLiteral("the open project");
    }
}

TEST(ProjectRoundTrip, AFileThatIsNoProjectRaisesAndLeavesTheOpenProjectAlone) {
    QTemporaryDir scratch;
    const QString path = scratch.path() + QStringLiteral("/text.orv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just some text\r\n");
    f.close();
    Constants::AuthorName = QStringLiteral("kept");
    Project read;
    EXPECT_THROW(ProjectFile::ReadProject(path, read), OrvError);
    EXPECT_EQ(Constants::AuthorName, QStringLiteral("kept"));
}

TEST(ProjectRoundTrip, TheMainMenusBrowserOffsetsAreThoseOfTheProjectReadAndWritten) {
    QStringList files = TestSupport::ProjectsBelow(QStringLiteral(ORV_SOURCE_DIR "/data/Examples"));
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir scratch;
    const QString path = place(files.first(), scratch.path());
    CurrentProject().Settings.OffsetX[2] = 11;

    Project read;
    ProjectFile::ReadProject(path, read);
    read.Settings.OffsetX[2] = 5;
    read.Settings.OffsetY[6] = -3;
    ProjectFile::WriteProjectFile(read, path);
    EXPECT_EQ(CurrentProject().Settings.OffsetX[2], 11);

    Project again;
    ProjectFile::ReadProject(path, again);
    EXPECT_EQ(again.Settings.OffsetX[2], 5);
    EXPECT_EQ(again.Settings.OffsetY[6], -3);
    EXPECT_EQ(CurrentProject().Settings.OffsetX[2], 11);
    CurrentProject().Settings.OffsetX[2] = 0;
}
