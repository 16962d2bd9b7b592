// The writers that replace a file the user keeps (the project file on save,
// a compiled menu, a library file, a picture copied into the site, the XML
// site map) leave it the user's: its owner, group, permission bits, access
// list, extended attributes and hard links; and a write in place that fails
// or stops at any step loses nothing.
#include "KeptFileConditions.h"
#include "TestSupport.h"

#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/WriteRecovery.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "publish/sitemaps/XmlSiteMap.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// A small project open for the saves, closed again at the end.
class OpenProject {
public:
    OpenProject() { ProjectFile::ReadProject(TestSupport::FixturePath(QStringLiteral("projects/small.orv")), CurrentProject()); }
    ~OpenProject() {
        CurrentProject().Tree.Clear();
        CurrentProject().Records.Clear();
    }
};

struct Writer {
    const char* Name;
    const char* File;
    KeptFiles::Write Write;
    std::function<void(KeptFiles::Facts&)> Expect;
};

// Each writer, with what its user is told when it fails.
std::vector<Writer> Writers(const QString& pictures, const TestSupport::MessageBoxRecorder& boxes) {
    const auto told = [](bool done, const QString& error) { return done ? QString() : error.isEmpty() ? QStringLiteral("?") : error; };
    return {
        {"the project file on save", "menu.orv",
         [&boxes](const QString& path) {
             return ProjectFile::SaveFile(path) ? QString() : boxes.Requests().value(boxes.Requests().size() - 1).Prompt;
         },
         {}},
        {"a compiled menu", "menu.js",
         [told](const QString& path) {
             QString error;
             return told(FileHandling::ReplaceFile(path, "var menu = 2;\r\n", &error), error);
         },
         {}},
        {"a library file", "orvlib1.js",
         [told](const QString& path) {
             QString error;
             return told(FileHandling::ReplaceFileIfChanged(path, "function orvLib() {}\r\n", &error), error);
         },
         {}},
        {"the XML site map", "sitemap.xml",
         [](const QString& path) { return XmlSiteMap::SaveFile(path, "<urlset></urlset>\r\n"); }, {}},
        // A picture's copy takes the permission bits of the picture copied,
        // here those of the file it replaces but for the special bits.
        {"a picture copied over another", "logo.png",
         [told, pictures](const QString& path) {
             static int made = 0;
             const QString source = pictures + QStringLiteral("/%1-%2.png").arg(getpid()).arg(++made);
             QFile f(source);
             if (!f.open(QIODevice::WriteOnly) || f.write("\x89PNG new picture") < 0) return QStringLiteral("no picture");
             f.close();
             struct stat st {};
             ::stat(QFile::encodeName(path).constData(), &st);
             ::chmod(QFile::encodeName(source).constData(), st.st_mode & 0777);
             QString error;
             return told(FileHandling::CopyFileOver(source, path, &error), error);
         },
         [](KeptFiles::Facts& f) { f.Mode &= 0777; }},
    };
}

} // namespace

TEST(ReplacedFiles, EveryWriterLeavesTheFileItsOwnerGroupReadersAndNames) {
    TestSupport::MessageBoxRecorder boxes;
    const OpenProject project;
    const KeptFiles::SharedScratch root;
    const QString pictures = root.path() + QStringLiteral("/pictures");
    QDir().mkpath(pictures);
    ::chmod(QFile::encodeName(pictures).constData(), 01777);
    QStringList skipped;
    for (const Writer& w : Writers(pictures, boxes)) {
        SCOPED_TRACE(w.Name);
        const QString folder = root.path() + u'/' + QString::fromLatin1(w.File);
        QDir().mkpath(folder);
        skipped += KeptFiles::ExpectEachConditionKept(folder, QString::fromLatin1(w.File), "old bytes\r\n", w.Write,
                                                      w.Expect);
    }
    skipped.removeDuplicates();
    if (!skipped.isEmpty()) GTEST_SKIP() << "not made here: " << skipped.join(QStringLiteral("; ")).toStdString();
}

TEST(ReplacedFiles, AFileWrittenInPlaceLosesNothingWhereverItsWriteStops) {
    TestSupport::MessageBoxRecorder boxes;
    const OpenProject project;
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    for (const Writer& w : Writers(root.path(), boxes)) {
        SCOPED_TRACE(w.Name);
        KeptFiles::ExpectEachStepLosesNothing(root.path() + u'/' + QString::fromLatin1(w.File),
                                              QString::fromLatin1(w.File), "old bytes\r\n", w.Write, told.Texts());
    }
}

// Where even the old content cannot be written back (the disk refuses every
// write once the new content is half written), the copy of the old content
// stays in the user's recovery folder, outside the file's, and the error
// names it; the next write puts it back.
TEST(ReplacedFiles, AnOldContentThatCannotBeWrittenBackIsKeptAndNamed) {
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/menu.orv");
    const QByteArray old(40000, 'o');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".2")).constData()), 0);
    QString said;
    const int status = KeptFiles::InChild(
        [&](QString& error) {
            std::signal(SIGXFSZ, SIG_IGN);
            FileReplacement::SetStepHook([](FileReplacement::Step step, const QString&) {
                // From here on no file of this process grows past its first byte.
                const rlimit one{1, 1};
                if (step == FileReplacement::Step::HalfWritten) ::setrlimit(RLIMIT_FSIZE, &one);
                return true;
            });
            return FileHandling::ReplaceFile(path, QByteArray(50000, 'n'), &error) ? 0 : 1;
        },
        said);
    EXPECT_EQ(status, 1) << "the write did not fail";
    EXPECT_EQ(KeptFiles::FilesIn(root.path()), (QStringList{QStringLiteral("menu.orv"), QStringLiteral("menu.orv.2")}));
    const QString copy = said.section(QStringLiteral("kept in \""), 1).section(u'"', 0, 0);
    EXPECT_TRUE(copy.startsWith(WriteRecovery::Folder() + u'/')) << said.toStdString();
    EXPECT_EQ(KeptFiles::Read(copy), old);
    // The next write of the file finds what was left and tells of it: the
    // file not being the old or the new content at each place (the failed
    // write back cut a block), the old content stays kept and named.
    EXPECT_TRUE(FileHandling::ReplaceFile(path, "new", &said)) << said.toStdString();
    const QString notices = told.Texts()().join(u' ');
    EXPECT_TRUE(notices.contains(QStringLiteral("A write of \"%1\" was stopped").arg(path))) << notices.toStdString();
    const QString kept = notices.section(QStringLiteral("kept in \""), 1).section(u'"', 0, 0);
    EXPECT_TRUE(kept.startsWith(WriteRecovery::Folder() + u'/')) << notices.toStdString();
    EXPECT_EQ(KeptFiles::Read(kept), old);
    EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
}
