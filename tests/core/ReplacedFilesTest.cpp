// The writers that replace a file the user keeps (the project file on save,
// a compiled menu, a library file, a picture copied into the site, the XML
// site map) leave it the user's: its owner, group, permission bits, access
// list, extended attributes and hard links; and a write in place that fails
// or stops at any step loses nothing.
#include "KeptFileConditions.h"
#include "OtherUser.h"
#include "StoppedWrites.h"
#include "TestSupport.h"

#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/OwnFolder.h"
#include "base/WriteRecovery.h"
#include "base/Constants.h"
#include "compiler/LibraryExport.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "publish/sitemaps/XmlSiteMap.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QProcess>
#include <QScopeGuard>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <future>
#include <thread>
#include <tuple>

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
    bool OpenBeside = false;   // its new file has its bits before the rename
};

// Each writer, with what its user is told when it fails.
std::vector<Writer> Writers(const QString& pictures, const TestSupport::MessageBoxRecorder& boxes) {
    const auto told = [](bool done, const QString& error) { return done ? QString() : error.isEmpty() ? QStringLiteral("?") : error; };
    return {
        {"the project file on save", "menu.orv",
         [&boxes](const QString& path) {
             return ProjectFile::SaveFile(path) ? QString() : boxes.Requests().value(boxes.Requests().size() - 1).Prompt;
         },
         {}, true},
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
         [](const QString& path) { return XmlSiteMap::SaveFile(path, "<urlset></urlset>\r\n"); }, {}, true},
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
             // The picture it replaces, if any, gives its bits.
             if (::stat(QFile::encodeName(path).constData(), &st) != 0) st.st_mode = 0644;
             ::chmod(QFile::encodeName(source).constData(), st.st_mode & 0777);
             QString error;
             return told(FileHandling::CopyFileOver(source, path, &error), error);
         },
         [](KeptFiles::Facts& f) { f.Mode &= 0777; }},
    };
}

} // namespace

// A record is read back as the JSON it was written as, whatever its texts
// hold; a fact set again keeps one value, the last.
TEST(ReplacedFiles, ARecordsFactsReadBackAsTheyWereSet) {
    const QString texts[] = {QStringLiteral("plain"), QStringLiteral("a \"quoted\" \\ back\\slash"),
                             QStringLiteral("tab\tline\r\nbell\x07end"), QStringLiteral("caf\u00e9 \u4e2d \U0001F600"),
                             QString()};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        WriteRecovery::Facts facts{{"road", QStringLiteral("rename")}, {"path", text}};
        facts.Set("hadOld", true).Set("road", QStringLiteral("in place")).Set("mode", QStringLiteral("420"));
        QJsonParseError error{};
        const QJsonObject read = QJsonDocument::fromJson(facts.Json(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << facts.Json().toStdString();
        EXPECT_EQ(read, (QJsonObject{{QStringLiteral("road"), QStringLiteral("in place")},
                                     {QStringLiteral("path"), text},
                                     {QStringLiteral("hadOld"), true},
                                     {QStringLiteral("mode"), QStringLiteral("420")}}));
        EXPECT_EQ(facts.Json().count("\"road\""), 1);
    }
}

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
                                              QString::fromLatin1(w.File), "old bytes\r\n", w.Write, told.Texts(),
                                              w.OpenBeside);
    }
}

// The same on a memory file system, whose writes keep their records and old
// content in memory.
TEST(ReplacedFiles, AFileInMemoryWrittenInPlaceLosesNothingWhereverItsWriteStops) {
    TestSupport::MessageBoxRecorder boxes;
    const OpenProject project;
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root(QStringLiteral("/dev/shm/replaced-files-XXXXXX"));
    if (!root.isValid()) GTEST_SKIP() << "no memory file system at /dev/shm";
    const Writer w = Writers(root.path(), boxes)[1];
    KeptFiles::ExpectEachStepLosesNothing(root.path() + QStringLiteral("/site"), QString::fromLatin1(w.File), "old bytes\r\n",
                                          w.Write, told.Texts());
}

// Another user's link or file put in the place of a file, or of the new file
// beside it, before a write or while it is stopped, for each writer.
TEST(ReplacedFiles, NoWriterTakesWhatAnotherUserPutInItsFilesPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can write as another user";
    TestSupport::MessageBoxRecorder boxes;
    const OpenProject project;
    KeptFiles::StoppedWriteMessages told;
    const KeptFiles::SharedScratch root;
    const QString pictures = root.path() + QStringLiteral("/pictures");
    QDir().mkpath(pictures);
    ::chmod(QFile::encodeName(pictures).constData(), 01777);
    for (const Writer& w : Writers(pictures, boxes)) {
        SCOPED_TRACE(w.Name);
        const QString folder = root.path() + u'/' + QString::fromLatin1(w.File);
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        KeptFiles::ExpectNothingPlantedIsTaken(folder, QString::fromLatin1(w.File), "old bytes\r\n", w.Write, told.Texts(),
                                               w.OpenBeside);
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

// The system going down right after a page was renamed over the old one,
// before its group and others got their bits: the page is left open to its
// owner only.  Its record is on the disk by then, and the next write gives
// the bits back and tells; a record that did not reach the disk (its bytes
// lost, read as zeros) is told of, never dropped without a word.
TEST(ReplacedFiles, AWriteCutOffByThePowerIsMendedOrTold) {
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/page.html");
    for (const bool recordOnDisk : {true, false}) {
        SCOPED_TRACE(recordOnDisk ? "the record on the disk" : "the record's bytes lost");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("old page");
        }
        ::chmod(QFile::encodeName(path).constData(), 0644);
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString&) {
                          FileReplacement::SetStepHook([](FileReplacement::Step step, const QString&) {
                              if (step == FileReplacement::Step::Renamed) ::kill(::getpid(), SIGKILL);
                              return true;
                          });
                          return FileHandling::ReplaceFile(path, "new page") ? 0 : 1;
                      },
                      said),
                  -1);
        ASSERT_EQ(KeptFiles::FactsOf(path).Mode, mode_t(0600));
        const QStringList records = KeptFiles::RecordsLeft();
        ASSERT_EQ(records.size(), 1);
        if (!recordOnDisk) {
            const QString record = WriteRecovery::Folder() + u'/' + records.first();
            const qint64 size = QFileInfo(record).size();
            QFile f(record);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(size, '\0'));
        }
        FileReplacement::SetStepHook([](FileReplacement::Step step, const QString&) { return step != FileReplacement::Step::Ready; });
        QString error;
        EXPECT_FALSE(FileHandling::ReplaceFile(path, "newer page", &error));
        FileReplacement::SetStepHook({});
        const QString notices = told.Texts()().join(u'\n');
        if (recordOnDisk) {
            EXPECT_EQ(KeptFiles::FactsOf(path).Mode, mode_t(0644));
            EXPECT_TRUE(notices.contains(QStringLiteral("once the file was written whole"))) << notices.toStdString();
        } else {
            EXPECT_TRUE(notices.contains(QStringLiteral("cannot be read"))) << notices.toStdString();
            EXPECT_TRUE(notices.contains(QStringLiteral("open to its owner only"))) << notices.toStdString();
        }
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
    }
}

namespace {
// A file system of its own on a disk image, mounted while it lives; the
// image as the disk holds it can be copied at any moment and put back, as
// if the power had been cut then.  Not made (empty `Why`) where this
// process cannot make and mount one.
class DiskImage {
public:
    DiskImage() : work_(QDir::tempPath() + QStringLiteral("/disk-image-XXXXXX")) {
        image_ = work_.path() + QStringLiteral("/disk.img");
        Mounted = work_.path() + QStringLiteral("/mounted");
        QDir().mkpath(Mounted);
        if (!run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("32M"), image_}) ||
            !run(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), image_}) ||
            !run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image_}, &device_) ||
            !run(QStringLiteral("mount"), {device_, Mounted}))
            Why = QStringLiteral("no ext4 image can be made and mounted here");
    }
    ~DiskImage() {
        if (mounted_) run(QStringLiteral("umount"), {Mounted});
        if (!device_.isEmpty()) run(QStringLiteral("losetup"), {QStringLiteral("-d"), device_});
    }
    DiskImage(const DiskImage&) = delete;
    DiskImage& operator=(const DiskImage&) = delete;
    // What the disk holds now.
    bool Keep() { return QFile::remove(kept()), QFile::copy(image_, kept()); }
    // The disk as it was kept, mounted again in the same place, on the same
    // device (whose cache of the image is dropped).
    bool PowerBack() {
        return run(QStringLiteral("umount"), {Mounted}) &&
               run(QStringLiteral("cp"), {QStringLiteral("--sparse=always"), kept(), image_}) &&
               run(QStringLiteral("blockdev"), {QStringLiteral("--flushbufs"), device_}) &&
               run(QStringLiteral("mount"), {device_, Mounted});
    }
    QString Mounted, Why;

private:
    QString kept() const { return work_.path() + QStringLiteral("/kept.img"); }
    bool run(const QString& program, const QStringList& arguments, QString* out = nullptr) {
        QProcess p;
        p.start(program, arguments);
        const bool done = p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        if (program == QLatin1String("mount")) mounted_ = done;
        if (program == QLatin1String("umount") && done) mounted_ = false;
        return done;
    }
    QTemporaryDir work_;
    QString image_, device_;
    bool mounted_ = false;
};
} // namespace

// The power cut at a step of a write by renaming, right after another
// program flushed a file of the same disk (which commits what the file
// system has done so far, the new file's name beside the old among it): the
// next run finds no new file left beside the page, for a page that may be
// read beside (its new file named only once whole) and for one that may not.
TEST(ReplacedFiles, APowerCutLeavesNoNewFileBesideItsPageForGood) {
    if (geteuid() != 0) GTEST_SKIP() << "only root makes and mounts a disk image";
    DiskImage disk;
    if (!disk.Why.isEmpty()) GTEST_SKIP() << disk.Why.toStdString();
    const QString data = disk.Mounted + QStringLiteral("/data");
    QDir().mkpath(data);
    const auto ownData = [&] {
        APIsConstants::SetAppDataFolderOverride(data);
        Constants::AppDataFolder = data;
    };
    const struct {
        const char* Name;
        FileHandling::Beside Beside;
        FileReplacement::Step At;
    } cases[] = {
        {"read beside, the new file whole", FileHandling::Beside::Open, FileReplacement::Step::Ready},
        {"read beside, the new file being written", FileHandling::Beside::Open, FileReplacement::Step::Begun},
        {"open to its owner only, the new file whole", FileHandling::Beside::OwnerOnly, FileReplacement::Step::Ready},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString site = disk.Mounted + QStringLiteral("/site%1").arg(++row), page = site + QStringLiteral("/page.html");
        QDir().mkpath(site);
        KeptFiles::Rewrite(page, "old page\n");
        ::chmod(QFile::encodeName(page).constData(), 0644);
        ::sync();
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString&) {
                          ownData();
                          FileReplacement::SetStepHook([&](FileReplacement::Step step, const QString&) {
                              if (step != c.At) return true;
                              QFile other(disk.Mounted + QStringLiteral("/other"));
                              if (other.open(QIODevice::WriteOnly) && other.write("x") == 1 && other.flush())
                                  ::fsync(other.handle());
                              if (disk.Keep()) ::kill(::getpid(), SIGKILL);
                              return false;
                          });
                          return FileHandling::ReplaceFile(page, QByteArray(100000, 'n'), nullptr, c.Beside) ? 0 : 1;
                      },
                      said),
                  -1);
        ASSERT_TRUE(disk.PowerBack());
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString& text) {
                          ownData();
                          text = FileReplacement::Mend(site).join(u'\n');
                          return 0;
                      },
                      said),
                  0);
        EXPECT_EQ(KeptFiles::FilesIn(site).join(u' ').toStdString(), "page.html") << said.toStdString();
        EXPECT_EQ(KeptFiles::Read(page), "old page\n");
    }
}

// Each writer of a file that no server runs as code (a project, its
// exported copy, a theme, a site map, the library files) waits for the
// disk once for each file it replaces, for the file itself: the new file
// has its bits beside the old one, so no record of the write need be on
// the disk before the rename.  A file that may hold a server's code (the
// default) is open to its owner only until renamed, and waits for its
// record too.  Each file replaced is open to its group and others.
TEST(ReplacedFiles, EachWriterWaitsForTheDiskOnlyAsItsFileNeeds) {
    TestSupport::MessageBoxRecorder boxes;
    const OpenProject project;
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    struct stat st {};
    struct statfs fs {};
    ASSERT_EQ(::statfs(QFile::encodeName(root.path()).constData(), &fs), 0);
    if (fs.f_type == TMPFS_MAGIC) GTEST_SKIP() << "the scratch folder is in memory, where nothing is flushed";
    const QString library = root.path() + QStringLiteral("/lib");
    const auto rewritten = [](const QStringList& files) {
        for (const QString& file : files) {
            KeptFiles::Rewrite(file, "old bytes\r\n");
            ::chmod(QFile::encodeName(file).constData(), 0644);
        }
    };
    QStringList libraryFiles;
    for (const int i : {0, 1, 2, 3, 4, 5, 7}) libraryFiles << library + QStringLiteral("/orvlib%1.js").arg(i);
    Constants::ThemeExportName = QStringLiteral("Flushed");
    const QString theme = ProjectFile::ThemeGalleryFolder() + QStringLiteral("/Flushed.orv");
    struct Row {
        const char* Name;
        QStringList Files;
        std::function<bool()> Write;
    };
    const Row rows[] = {
        {"the project file on save", {root.path() + QStringLiteral("/menu.orv")},
         [&] { return ProjectFile::SaveFile(root.path() + QStringLiteral("/menu.orv")); }},
        {"an exported copy", {root.path() + QStringLiteral("/copy.orv")},
         [&] { return ProjectFile::ExportFile(root.path() + QStringLiteral("/copy.orv")); }},
        {"a theme", {theme}, [] { return ProjectFile::WriteThemeFile(); }},
        {"the XML site map", {root.path() + QStringLiteral("/sitemap.xml")},
         [&] { return XmlSiteMap::SaveFile(root.path() + QStringLiteral("/sitemap.xml"), "<urlset></urlset>\r\n").isEmpty(); }},
        {"the library files", libraryFiles,
         [&] {
             bool two = false;
             return LibraryExport::ExportOrvlib(root.path(), QStringLiteral("lib"), two) ==
                    LibraryExport::ExportResult::Written;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QDir().mkpath(QFileInfo(row.Files.first()).absolutePath());
        rewritten(row.Files);
        const quint64 before = WriteRecovery::FlushesSoFar();
        // The fixture's pictures are not where it names them: a copy or a
        // theme is written all the same, and its failure is told.
        (void)row.Write();
        EXPECT_EQ(WriteRecovery::FlushesSoFar() - before, quint64(row.Files.size()));
        for (const QString& file : row.Files) {
            EXPECT_NE(KeptFiles::Read(file), "old bytes\r\n") << file.toStdString();
            EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode_t(0644)) << file.toStdString();
        }
    }
    Constants::ThemeExportName.clear();
    const QString page = root.path() + QStringLiteral("/page.php");
    rewritten({page});
    const quint64 before = WriteRecovery::FlushesSoFar();
    ASSERT_TRUE(FileHandling::ReplaceFile(page, "<?php echo 1; ?>"));
    EXPECT_GT(WriteRecovery::FlushesSoFar() - before, 1u) << "the record of a server page's write was not flushed";
    EXPECT_EQ(told.Texts()(), QStringList());
    EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
}

// The writes of one run share one record: a run stopped at any step of a
// later write is mended by the next as a lone write is, an earlier write's
// record between writes is neither mended nor told of, and nothing of the
// run is left once it ends.
namespace {
// In a child: its writes from now on are killed at step `at`.
void killAt(FileReplacement::Step at) {
    FileReplacement::SetStepHook([at](FileReplacement::Step step, const QString&) {
        if (step == at) ::kill(::getpid(), SIGKILL);
        return true;
    });
}

// In a child: a write of `bytes` (three new blocks) over `path`, killed at step `at`.
int writeKilledAt(FileReplacement::Step at, const QString& path,
                  const QByteArray& bytes = QByteArray(3 * WriteRecovery::BlockSize, 'n')) {
    killAt(at);
    return FileHandling::ReplaceFile(path, bytes) ? 0 : 1;
}
} // namespace

TEST(ReplacedFiles, AWriteStoppedAfterAnotherOfItsRunIsMended) {
    using FileReplacement::Step;
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/page.html"), earlier = root.path() + QStringLiteral("/first.html");
    const QStringList recovery{WriteRecovery::Folder(), WriteRecovery::MemoryFolder()};
    const auto leftInRecovery = [&] {
        QStringList left;
        for (const QString& folder : recovery) left += QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        return left;
    };
    struct Case {
        bool TwoNames;
        Step At;
        const char* Then;
    };
    const Case cases[] = {{false, Step::Ready, "was stopped before it changed the file"},
                          {false, Step::Renamed, "once the file was written whole"},
                          {true, Step::Ready, "was stopped before it changed the file"},
                          {true, Step::HalfWritten, "its earlier content has been put back"},
                          {true, Step::OnDisk, "once the file was written whole"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.TwoNames ? "in place, " : "by renaming, ") + c.Then);
        QFile::remove(path);
        QFile::remove(root.path() + QStringLiteral("/second name"));
        KeptFiles::Rewrite(path, QByteArray(3 * WriteRecovery::BlockSize, 'o'));
        KeptFiles::Rewrite(earlier, "first page");
        ::chmod(QFile::encodeName(path).constData(), 0644);
        if (c.TwoNames) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(KeptFiles::SecondName(path)).constData()), 0);
        }
        const Step at = c.At;
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString& text) {
                          const WriteRecovery::Reuse oneRecord;
                          if (!FileHandling::ReplaceFile(earlier, "first page, new") ||
                              !FileHandling::ReplaceFile(earlier, "first page, newer")) {
                              text = QStringLiteral("the earlier writes failed");
                              return 1;
                          }
                          // Between writes: nothing to mend, nothing to tell.
                          const QStringList found = FileReplacement::Mend(root.path());
                          if (!found.isEmpty()) {
                              text = found.join(u'\n');
                              return 1;
                          }
                          return writeKilledAt(at, path);
                      },
                      said),
                  -1)
            << said.toStdString();
        EXPECT_EQ(KeptFiles::Read(earlier), "first page, newer");
        FileReplacement::SetStepHook([](Step step, const QString&) { return step != Step::Ready; });
        QString error;
        (void)FileHandling::ReplaceFile(path, "newer page", &error);
        FileReplacement::SetStepHook({});
        const QString notices = told.Texts()().join(u'\n');
        EXPECT_TRUE(notices.contains(QString::fromLatin1(c.Then))) << notices.toStdString();
        EXPECT_FALSE(notices.contains(QStringLiteral("cannot be read"))) << notices.toStdString();
        EXPECT_EQ(KeptFiles::FactsOf(path).Mode, mode_t(0644));
        EXPECT_EQ(leftInRecovery(), QStringList());
    }
    {
        const WriteRecovery::Reuse oneRecord;
        EXPECT_TRUE(FileHandling::ReplaceFile(earlier, "first page, again"));
        EXPECT_TRUE(FileHandling::ReplaceFile(path, "page, again"));
    }
    EXPECT_EQ(leftInRecovery(), QStringList());
    EXPECT_EQ(told.Texts()(), QStringList());
}

// A run that mended a folder once for its writes there (a compile's library
// folder): a write of its files that another program of the same user
// stopped after that mend is mended by the run's write of that file, and
// nothing of it is left: in the same scope of writes, in the next one (the
// next compile), and with no scope at all (the next save).
TEST(ReplacedFiles, AWriteOfAnotherRunStoppedAfterARunMendedItsFolderIsMendedByThatRun) {
    using FileReplacement::Step;
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/orvlib1.js");
    struct Case {
        bool TwoNames;
        Step At;
        const char* Then;
        // The data folder moved away after the mend: the stopped run makes
        // a new one under its name, whose records are the ones to read.
        bool DataFolderMoved = false;
        // The recovery folder is no longer this user's own after the mend:
        // the stopped run keeps its record in a folder it makes elsewhere.
        bool RecoveryTaken = false;
        enum Scopes { One, Next, None } Scope = One;
        // The data folder missing at the mend, made before the next look:
        // the stopped run makes its recovery folder in it.
        bool DataFolderMade = false;
        // The data folder given by a path relative to the working folder.
        bool Relative = false;
        // So many names came and went beside the data folder before it was
        // made that the system lost count: its making was not told.
        bool Overflowed = false;
    };
    const Case cases[] = {{false, Step::Ready, "was stopped before it changed the file"},
                          {true, Step::HalfWritten, "its earlier content has been put back"},
                          {true, Step::HalfWritten, "its earlier content has been put back", true},
                          {true, Step::HalfWritten, "its earlier content has been put back", false, true},
                          {false, Step::Ready, "was stopped before it changed the file", false, false, Case::Next},
                          {true, Step::HalfWritten, "its earlier content has been put back", false, false, Case::Next},
                          {true, Step::HalfWritten, "its earlier content has been put back", false, false, Case::None},
                          {true, Step::HalfWritten, "its earlier content has been put back", true, false, Case::None},
                          {true, Step::HalfWritten, "its earlier content has been put back", false, false, Case::One, true},
                          {true, Step::HalfWritten, "its earlier content has been put back", true, false, Case::One, false, true},
                          {true, Step::HalfWritten, "its earlier content has been put back", false, false, Case::One, true, false, true}};
    const QString given = Constants::AppDataFolder;
    const auto restore = qScopeGuard([&given] { Constants::AppDataFolder = given; });
    const QString recovery = WriteRecovery::Folder(), aside = recovery + QStringLiteral(".aside");
    const auto elsewhere = [] {
        return QDir(QStringLiteral("/var/tmp"))
            .entryList({QStringLiteral("orvanta-recovery-%1-%2-*").arg(::geteuid()).arg(OwnFolder::DataFolderMark())}, QDir::Dirs);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Then);
        SCOPED_TRACE(c.DataFolderMoved ? "the data folder moved"
                     : c.RecoveryTaken ? "the recovery folder taken"
                     : c.DataFolderMade  ? (c.Overflowed ? "the data folder made, untold" : "the data folder made")
                                         : "");
        SCOPED_TRACE(c.Scope == Case::One ? "one scope" : c.Scope == Case::Next ? "the next scope" : "no scope");
        SCOPED_TRACE(c.Relative ? "a relative data folder" : "");
        std::optional<QTemporaryDir> near;
        if (c.Relative) {
            near.emplace(QDir::currentPath() + QStringLiteral("/data-XXXXXX"));
            Constants::AppDataFolder = QDir::current().relativeFilePath(near->path());
        }
        const QString data = Constants::UserDataFolder(), moved = data + QStringLiteral(".moved");
        QFile::remove(path);
        QFile::remove(KeptFiles::SecondName(path));
        KeptFiles::Rewrite(path, QByteArray(3 * WriteRecovery::BlockSize, 'o'));
        if (c.TwoNames) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(KeptFiles::SecondName(path)).constData()), 0);
        }
        const QStringList files = KeptFiles::FilesIn(root.path());
        {
            std::optional<WriteRecovery::Reuse> scope;
            if (c.Scope != Case::None) scope.emplace();
            if (c.DataFolderMade) {
                ASSERT_TRUE(QDir().mkpath(data));
                ASSERT_EQ(::rename(QFile::encodeName(data).constData(), QFile::encodeName(moved).constData()), 0);
            }
            FileReplacement::MendBeforeWriting(root.path());
            if (c.DataFolderMade) {
                if (c.Overflowed) {
                    QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
                    ASSERT_TRUE(limit.open(QIODevice::ReadOnly));
                    const QString busy = data + QStringLiteral(".busy");
                    for (int i = limit.readAll().trimmed().toInt() / 2 + 1; i > 0; --i) {
                        KeptFiles::Rewrite(busy, "");
                        QFile::remove(busy);
                    }
                }
                ASSERT_TRUE(QDir().mkdir(data));
                FileReplacement::MendBeforeWriting(root.path());
            }
            if (c.Scope == Case::Next) scope.reset();
            if (c.DataFolderMoved) {
                ASSERT_TRUE(QDir().mkpath(data));
                ASSERT_EQ(::rename(QFile::encodeName(data).constData(), QFile::encodeName(moved).constData()), 0);
            }
            if (c.RecoveryTaken) {
                ASSERT_EQ(elsewhere(), QStringList());
                ASSERT_TRUE(QDir().mkpath(recovery));
                ASSERT_EQ(::rename(QFile::encodeName(recovery).constData(), QFile::encodeName(aside).constData()), 0);
                ASSERT_EQ(::symlink(QFile::encodeName(aside).constData(), QFile::encodeName(recovery).constData()), 0);
                QDir(WriteRecovery::MemoryFolder()).removeRecursively();
                ASSERT_EQ(::symlink(QFile::encodeName(aside).constData(), QFile::encodeName(WriteRecovery::MemoryFolder()).constData()), 0);
            }
            const Step at = c.At;
            QString said;
            ASSERT_EQ(KeptFiles::InChild([&](QString&) { return writeKilledAt(at, path); }, said), -1) << said.toStdString();
            if (c.Scope == Case::Next) scope.emplace();
            EXPECT_TRUE(FileHandling::ReplaceFile(path, "library file"));
        }
        if (c.DataFolderMoved || c.DataFolderMade) {
            QDir(data).removeRecursively();
            ASSERT_EQ(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(data).constData()), 0);
        }
        if (c.RecoveryTaken) {
            EXPECT_EQ(elsewhere().size(), 1);
            for (const QString& left : elsewhere()) {
                EXPECT_EQ(QDir(QStringLiteral("/var/tmp/") + left).entryList({QStringLiteral("*.record")}, QDir::Files), QStringList());
                QDir(QStringLiteral("/var/tmp/") + left).removeRecursively();
            }
            QFile::remove(WriteRecovery::MemoryFolder());
            QFile::remove(recovery);
            ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(recovery).constData()), 0);
        }
        const QString notices = told.Texts()().join(u'\n');
        EXPECT_TRUE(notices.contains(QString::fromLatin1(c.Then))) << notices.toStdString();
        EXPECT_EQ(KeptFiles::Read(path), "library file");
        EXPECT_EQ(KeptFiles::FilesIn(root.path()), files);
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
        Constants::AppDataFolder = given;
    }
}

// A mode the owner gave a file after a write of it stopped is his: the mend
// puts back the content, never the mode the write began with.
TEST(ReplacedFiles, AModeGivenAfterAStoppedWriteIsKeptByItsMend) {
    using FileReplacement::Step;
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/page.html");
    const QByteArray before(3 * WriteRecovery::BlockSize, 'o');
    struct Case {
        Step At;
        const char* Then;
        bool PutBack;
    };
    const Case cases[] = {{Step::HalfWritten, "its earlier content has been put back", true},
                          {Step::OnDisk, "once the file was written whole", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Then);
        QFile::remove(path);
        QFile::remove(KeptFiles::SecondName(path));
        KeptFiles::Rewrite(path, before);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(KeptFiles::SecondName(path)).constData()), 0);
        const Step at = c.At;
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString&) {
                          return writeKilledAt(at, path);
                      },
                      said),
                  -1)
            << said.toStdString();
        ::chmod(QFile::encodeName(path).constData(), 0600);
        const QString notices = FileReplacement::Mend(root.path()).join(u'\n');
        EXPECT_TRUE(notices.contains(QString::fromLatin1(c.Then))) << notices.toStdString();
        EXPECT_EQ(KeptFiles::FactsOf(path).Mode, mode_t(0600));
        if (c.PutBack) {
            EXPECT_EQ(KeptFiles::Read(path), before);
        }
    }
}

// A write stopped at each step, then its folder moved: a write of the file in
// the moved folder, or a mend of that folder (as a Link run does), mends it
// there and tells the user what it was.  Where another folder was made under
// the old name first, a write there changes nothing of the moved folder, and
// says what to look for in it and where its earlier content is kept.
TEST(ReplacedFiles, AWriteStoppedInAFolderMovedSinceIsMendedUnderItsNewName) {
    using FileReplacement::Step;
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    const QString sub = root.path() + QStringLiteral("/sub"), moved = root.path() + QStringLiteral("/moved");
    const QByteArray old(3 * WriteRecovery::BlockSize, 'o'), written(3 * WriteRecovery::BlockSize, 'n');
    struct Case {
        bool TwoNames;
        Step At;
        bool Refilled;   // another folder under the old name, written first
        bool ByFolder;   // mended as a Link run mends the folder, not by a write of the file
        const char* Then;
        char Holds;   // what the mended file holds
        bool MovedRemoved = false;   // refilled, then the moved folder removed: its file is never reached again
        // Moved where another folder stood, whose file (or the folder, as a
        // Link run mends it) this run had just mended: that mend says nothing
        // of the moved folder's files.
        bool InPlaceOfAnother = false;
    };
    const Case cases[] = {{false, Step::Ready, false, true, "was stopped before it changed the file", 'o'},
                          {false, Step::Renamed, false, false, "once the file was written whole", 'n'},
                          {true, Step::HalfWritten, false, true, "its earlier content has been put back", 'o'},
                          {false, Step::Renamed, true, false, "open to its owner only (it was to have mode 644)", 'n'},
                          {true, Step::HalfWritten, true, false, "may be half written: its content from before that write is kept in", 'o'},
                          {true, Step::HalfWritten, true, false, "may be half written: its content from before that write is kept in", 'o', true},
                          {false, Step::Ready, false, false, "was stopped before it changed the file", 'o', false, true},
                          {false, Step::Ready, false, true, "was stopped before it changed the file", 'o', false, true},
                          {true, Step::HalfWritten, false, true, "its earlier content has been put back", 'o', false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.TwoNames ? "in place, " : "by renaming, ") + c.Then + (c.Refilled ? ", refilled" : "") +
                     (c.InPlaceOfAnother ? ", in place of another folder" : "") + (c.ByFolder ? ", by its folder" : ""));
        QDir(sub).removeRecursively();
        QDir(moved).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(sub));
        const QString page = sub + QStringLiteral("/page.html");
        KeptFiles::Rewrite(page, old);
        ::chmod(QFile::encodeName(page).constData(), 0644);
        if (c.TwoNames) {
            ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(KeptFiles::SecondName(page)).constData()), 0);
        }
        const Step at = c.At;
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString&) {
                          FileReplacement::SetStepHook([at](Step step, const QString&) {
                              if (step == at) ::kill(::getpid(), SIGKILL);
                              return true;
                          });
                          return FileHandling::ReplaceFile(page, written) ? 0 : 1;
                      },
                      said),
                  -1)
            << said.toStdString();
        if (c.InPlaceOfAnother) {
            ASSERT_TRUE(QDir().mkpath(moved));
            const QString another = moved + QStringLiteral("/page.html");
            KeptFiles::Rewrite(another, "another page");
            if (c.ByFolder) {
                EXPECT_EQ(FileReplacement::Mend(moved), QStringList());
            } else {
                EXPECT_TRUE(FileHandling::ReplaceFile(another, "another page, new"));
                EXPECT_EQ(told.Texts()(), QStringList());
            }
            ASSERT_TRUE(QDir(moved).removeRecursively());
        }
        ASSERT_EQ(::rename(QFile::encodeName(sub).constData(), QFile::encodeName(moved).constData()), 0);
        const StoppedWrites::State stopped = StoppedWrites::StateOf(moved);
        if (c.Refilled) {
            ASSERT_TRUE(QDir().mkpath(sub));
            KeptFiles::Rewrite(page, "another page");
            QString error;
            EXPECT_TRUE(FileHandling::ReplaceFile(page, "another page, new", &error)) << error.toStdString();
            EXPECT_EQ(KeptFiles::Read(page), "another page, new");
            const QString notices = told.Texts()().join(u'\n');
            EXPECT_TRUE(notices.contains(QStringLiteral("its folder has been moved or replaced")) &&
                        notices.contains(QString::fromLatin1(c.Then)))
                << notices.toStdString();
            EXPECT_EQ(StoppedWrites::StateOf(moved), stopped);
            if (c.MovedRemoved) {
                // Told once: a later write there is not told of it again,
                // however long its record waits for a file gone for good.
                ASSERT_TRUE(QDir(moved).removeRecursively());
                for (const char* again : {"another page, newer", "another page, newest"}) {
                    QString error;
                    EXPECT_TRUE(FileHandling::ReplaceFile(page, again, &error)) << error.toStdString();
                    EXPECT_EQ(told.Texts()().join(u'\n').toStdString(), "");
                    EXPECT_EQ(KeptFiles::Read(page), again);
                }
                for (const QString& left : QDir(WriteRecovery::Folder()).entryList(QDir::Files))
                    QFile::remove(WriteRecovery::Folder() + u'/' + left);
                continue;
            }
            if (c.TwoNames) {
                // A file maybe half written keeps its record until it is
                // mended under its folder's new name.
                const QString kept = notices.section(QStringLiteral("is kept in \""), 1).section(u'"', 0, 0);
                EXPECT_EQ(KeptFiles::Read(kept), old) << kept.toStdString();
                const QString mended = FileReplacement::Mend(moved).join(u'\n');
                EXPECT_TRUE(mended.contains(QStringLiteral("its earlier content has been put back"))) << mended.toStdString();
                EXPECT_EQ(KeptFiles::Read(moved + QStringLiteral("/page.html")), old);
            }
            EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
            EXPECT_EQ(FileReplacement::Mend(moved), QStringList());
            continue;
        }
        const QString movedPage = moved + QStringLiteral("/page.html");
        const QByteArray holds = c.ByFolder ? QByteArray(3 * WriteRecovery::BlockSize, c.Holds) : QByteArray("newer page");
        QString notices;
        if (c.ByFolder) {
            notices = FileReplacement::Mend(moved).join(u'\n');
        } else {
            QString error;
            EXPECT_TRUE(FileHandling::ReplaceFile(movedPage, holds, &error)) << error.toStdString();
            notices = told.Texts()().join(u'\n');
        }
        EXPECT_TRUE(notices.contains(QString::fromLatin1(c.Then)) && notices.contains(movedPage)) << notices.toStdString();
        EXPECT_EQ(KeptFiles::Read(movedPage), holds);
        if (c.TwoNames) {
            EXPECT_EQ(KeptFiles::Read(KeptFiles::SecondName(movedPage)), holds);
        }
        EXPECT_EQ(KeptFiles::FactsOf(movedPage).Mode, mode_t(0644));
        EXPECT_EQ(KeptFiles::FilesIn(moved).size(), c.TwoNames ? 2 : 1) << KeptFiles::FilesIn(moved).join(u' ').toStdString();
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
    }
}

// A folder mended, then its path led to a stopped write's folder that was
// there all along (no record made or removed since): a link on the way
// pointed elsewhere, a file under that name swapped for the folder, or a
// relative path taken from another working folder.  The folder it leads to
// now is looked at, and its write mended and told of.
TEST(ReplacedFiles, AMendedPathThatNowLeadsToAStoppedWritesFolderIsLookedAtAgain) {
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    const QString stopped = root.path() + QStringLiteral("/stopped"), clean = root.path() + QStringLiteral("/clean");
    const QByteArray here = QDir::currentPath().toLocal8Bit();
    const auto encoded = [](const QString& path) { return QFile::encodeName(path); };
    enum class Way { LinkRetargeted, FileSwappedForFolder, OtherWorkingFolder };
    for (const Way way : {Way::LinkRetargeted, Way::FileSwappedForFolder, Way::OtherWorkingFolder}) {
        SCOPED_TRACE(int(way));
        QDir(stopped).removeRecursively();
        QDir(clean).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(stopped) && QDir().mkpath(clean + QStringLiteral("/sub")));
        const QString page = stopped + QStringLiteral("/page.html");
        KeptFiles::Rewrite(page, QByteArray(3 * WriteRecovery::BlockSize, 'o'));
        QString said;
        ASSERT_EQ(KeptFiles::InChild([&](QString&) { return writeKilledAt(FileReplacement::Step::Ready, page); }, said), -1)
            << said.toStdString();
        QString path;
        switch (way) {
        case Way::LinkRetargeted:
            path = root.path() + QStringLiteral("/via");
            QFile::remove(path);
            ASSERT_EQ(::symlink(encoded(clean).constData(), encoded(path).constData()), 0);
            break;
        case Way::FileSwappedForFolder:
            path = root.path() + QStringLiteral("/swapped");
            KeptFiles::Rewrite(path, "a file, not a folder");
            break;
        case Way::OtherWorkingFolder:
            path = QStringLiteral("sub");
            ASSERT_EQ(::chdir(encoded(clean).constData()), 0);
            break;
        }
        EXPECT_EQ(FileReplacement::Mend(path), QStringList());
        switch (way) {
        case Way::LinkRetargeted:
            ASSERT_EQ(::unlink(encoded(path).constData()), 0);
            ASSERT_EQ(::symlink(encoded(stopped).constData(), encoded(path).constData()), 0);
            break;
        case Way::FileSwappedForFolder:
            ASSERT_EQ(::unlink(encoded(path).constData()), 0);
            ASSERT_EQ(::rename(encoded(stopped).constData(), encoded(path).constData()), 0);
            break;
        case Way::OtherWorkingFolder: {
            const QString other = root.path() + QStringLiteral("/other");
            QDir(other).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(other));
            ASSERT_EQ(::rename(encoded(stopped).constData(), encoded(other + QStringLiteral("/sub")).constData()), 0);
            ASSERT_EQ(::chdir(encoded(other).constData()), 0);
            break;
        }
        }
        const QString notices = FileReplacement::Mend(path).join(u'\n');
        ASSERT_EQ(::chdir(here.constData()), 0);
        EXPECT_TRUE(notices.contains(QStringLiteral("was stopped before it changed the file"))) << notices.toStdString();
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
        if (way == Way::FileSwappedForFolder) QDir(path).removeRecursively();
        QDir(root.path() + QStringLiteral("/other")).removeRecursively();
    }
    EXPECT_EQ(told.Texts()(), QStringList());
}

// A stopped write's folder removed, and a new folder given its device and
// inode (as a file system hands a freed inode to the next folder made): the
// new folder is not taken for the write's, nothing in it is changed or
// named, and the record stays.
TEST(ReplacedFiles, AFolderGivenTheInodeOfAStoppedWritesFolderIsNotTakenForIt) {
    using FileReplacement::Step;
    QTemporaryDir root;
    const QString sub = root.path() + QStringLiteral("/sub"), other = root.path() + QStringLiteral("/other");
    ASSERT_TRUE(QDir().mkpath(sub));
    KeptFiles::Rewrite(sub + QStringLiteral("/page.html"), "the page");
    ::chmod(QFile::encodeName(sub + QStringLiteral("/page.html")).constData(), 0644);
    QString said;
    ASSERT_EQ(KeptFiles::InChild(
                  [&](QString&) {
                      FileReplacement::SetStepHook([](Step step, const QString&) {
                          if (step == Step::Renamed) ::kill(::getpid(), SIGKILL);
                          return true;
                      });
                      return FileHandling::ReplaceFile(sub + QStringLiteral("/page.html"), "the new page") ? 0 : 1;
                  },
                  said),
              -1);
    ASSERT_TRUE(QDir(sub).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(other));
    const QString page = other + QStringLiteral("/page.html");
    KeptFiles::Rewrite(page, "another user's page");
    ::chmod(QFile::encodeName(page).constData(), 0600);
    const QStringList records = QDir(WriteRecovery::Folder()).entryList({QStringLiteral("*.record")}, QDir::Files);
    ASSERT_EQ(records.size(), 1);
    const QString recordPath = WriteRecovery::Folder() + u'/' + records.first();
    QJsonObject record = QJsonDocument::fromJson(KeptFiles::Read(recordPath)).object();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &st), 0);
    record[QStringLiteral("dirDev")] = QString::number(st.st_dev);
    record[QStringLiteral("dirIno")] = QString::number(st.st_ino);
    KeptFiles::Rewrite(recordPath, QJsonDocument(record).toJson(QJsonDocument::Compact));
    EXPECT_EQ(FileReplacement::Mend(other), QStringList());
    EXPECT_EQ(KeptFiles::Read(page), "another user's page");
    EXPECT_EQ(KeptFiles::FactsOf(page).Mode, mode_t(0600));
    EXPECT_EQ(KeptFiles::RecordsLeft().size(), 1);
    QFile::remove(recordPath);
}

// A data folder the user shares with root (root ran the program with the
// user's home): root's records do not stop the user's writes in place, and
// the user is told that root left writes only root can mend.
TEST(ReplacedFiles, ADataFolderSharedWithRootNeitherBlocksNorHidesAStoppedWrite) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can write as another user";
    // The member's data folder made by the member's own earlier runs, or
    // first by root's run (which then owns it).
    for (const bool rootFirst : {false, true}) {
        SCOPED_TRACE(rootFirst ? "root made the data folder" : "the member made the data folder");
        KeptFiles::StoppedWriteMessages told;
        const KeptFiles::SharedScratch root;
        const KeptFiles::MemberData data;
        // Root's page, stopped half written in place.
        const QString page = root.path() + QStringLiteral("/root.html");
        const QString mine = root.path() + QStringLiteral("/member.html");
        for (const QString& file : {page, mine}) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(20000, 'o'));
            f.close();
            ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(file + QStringLiteral(".2")).constData()), 0);
        }
        ASSERT_EQ(KeptFiles::Give(mine, KeptFiles::Member, KeptFiles::MemberGroup, 0644), QString());
        const QString ownData = std::exchange(Constants::AppDataFolder, data.path());
        const QString userData = Constants::UserDataFolder();
        Constants::AppDataFolder = ownData;
        if (!rootFirst) {
            ASSERT_TRUE(QDir().mkpath(userData));
            ASSERT_EQ(KeptFiles::Give(userData, KeptFiles::Member, KeptFiles::MemberGroup, 0755), QString());
        }
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString&) {
                          APIsConstants::SetAppDataFolderOverride(data.path());
                          Constants::AppDataFolder = data.path();
                          FileReplacement::SetStepHook([](FileReplacement::Step step, const QString&) {
                              if (step == FileReplacement::Step::HalfWritten) ::kill(::getpid(), SIGKILL);
                              return true;
                          });
                          return FileHandling::ReplaceFile(page, QByteArray(20000, 'n')) ? 0 : 1;
                      },
                      said),
                  -1);
        // The member, with the same data folder, writes its own page in
        // place; a write of it stopped half written is mended by the next.
        const auto asMember = [&](bool stop, QString& text) {
            if (!KeptFiles::BecomeMember(data.path())) {
                text = QStringLiteral("could not become a member of the team");
                return 2;
            }
            FileReplacement::SetStepHook([stop](FileReplacement::Step step, const QString&) {
                if (stop && step == FileReplacement::Step::HalfWritten) ::kill(::getpid(), SIGKILL);
                return true;
            });
            QString error;
            const bool done = FileHandling::ReplaceFile(mine, QByteArray(20000, 'm'), &error);
            text = error + u'\n' + told.Texts()().join(u'\n');
            return done ? 0 : 1;
        };
        ASSERT_EQ(KeptFiles::InChild([&](QString& text) { return asMember(true, text); }, said), -1);
        const int status = KeptFiles::InChild([&](QString& text) { return asMember(false, text); }, said);
        EXPECT_EQ(status, 0) << said.toStdString();
        EXPECT_EQ(KeptFiles::Read(mine), QByteArray(20000, 'm'));
        EXPECT_TRUE(said.contains(QStringLiteral("half written: its earlier content has been put back"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Another user (user ID 0) has writes that were stopped"))) << said.toStdString();
    }
    // The member's records kept outside the data folder go with the test.
    for (const QString& left : QDir(QStringLiteral("/var/tmp"))
                                   .entryList({QStringLiteral("orvanta-recovery-%1-*").arg(KeptFiles::Member)}, QDir::Dirs))
        QDir(QStringLiteral("/var/tmp/") + left).removeRecursively();
}

// Records another user put under a recovery folder's name (the one in the
// data folder and the one in memory), forged to name a private file (for a
// write by renaming, as its file beside) or to give the written file other
// bits (for a write in place, as if written whole): neither read nor
// trusted.  The private file stays, the written file keeps its bits, and the
// user is told of the folder.
TEST(ReplacedFiles, RecordsAnotherUserPlantedAreNeitherReadNorTrusted) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can write as another user";
    QTemporaryDir root;
    const QString secret = root.path() + QStringLiteral("/secret.key");
    const QString page = root.path() + QStringLiteral("/page.html");
    const QByteArray secretBytes = "private key\n", pageBytes = "old page\n";
    const auto text = [](const QString& s) { return QString::fromLatin1(QFile::encodeName(s).toBase64()); };
    for (const QString& folder : {WriteRecovery::Folder(), WriteRecovery::MemoryFolder()}) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE((folder + (inPlace ? " a record of a write in place" : " a record of a write by renaming")).toStdString());
            for (const auto& [file, bytes, mode] : {std::tuple{secret, secretBytes, 0600}, std::tuple{page, pageBytes, 0644}}) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(bytes);
                f.close();
                ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
            }
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(KeptFiles::Give(folder, KeptFiles::Member, KeptFiles::MemberGroup, 0700), QString());
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(inPlace ? page : secret).constData(), &st), 0);
            const QString birth = QString::number(WriteRecovery::BirthOf(AT_FDCWD, QFile::encodeName(inPlace ? page : secret).constData()));
            QJsonObject record{{QStringLiteral("path"), text(page)},
                               {QStringLiteral("mode"), QStringLiteral("438")},
                               {QStringLiteral("interim"), QStringLiteral("384")},
                               {QStringLiteral("hadOld"), true}};
            if (inPlace) {
                record.insert(QStringLiteral("road"), QStringLiteral("in place"));
                record.insert(QStringLiteral("dev"), QString::number(st.st_dev));
                record.insert(QStringLiteral("ino"), QString::number(st.st_ino));
                record.insert(QStringLiteral("birth"), birth);
                record.insert(QStringLiteral("oldSize"), QString::number(pageBytes.size()));
                record.insert(QStringLiteral("newSize"), QString::number(pageBytes.size()));
                record.insert(QStringLiteral("oldMode"), QStringLiteral("438"));
                record.insert(QStringLiteral("digests"), QString::fromLatin1(WriteRecovery::BlockDigest(pageBytes).toBase64()));
            } else {
                record.insert(QStringLiteral("road"), QStringLiteral("rename"));
                record.insert(QStringLiteral("temp"), text(secret));
                record.insert(QStringLiteral("tempDev"), QString::number(st.st_dev));
                record.insert(QStringLiteral("tempIno"), QString::number(st.st_ino));
                record.insert(QStringLiteral("tempBirth"), birth);
            }
            for (const auto& [name, bytes] : {std::pair{QStringLiteral("aaaaaaaaaaaaaaaa.record"), QJsonDocument(record).toJson()},
                                              std::pair{QStringLiteral("aaaaaaaaaaaaaaaa.old"), QByteArray("xxxxxxxx\n")}}) {
                QFile f(folder + u'/' + name);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
                f.close();
                ASSERT_EQ(KeptFiles::Give(f.fileName(), KeptFiles::Member, KeptFiles::MemberGroup, 0600), QString());
            }
            // Root's next run writes the page.
            QString said;
            const int status = KeptFiles::InChild(
                [&](QString& out) {
                    TestSupport::MessageBoxRecorder boxes;
                    KeptFiles::StoppedWriteMessages told;
                    QString error;
                    const bool done = FileHandling::ReplaceFile(page, "new page\n", &error);
                    out = error + u'\n' + told.Texts()().join(u'\n');
                    for (const APIsConstants::MessageBoxRequest& box : boxes.Requests()) out += u'\n' + box.Title + u':' + box.Prompt;
                    return done ? 0 : 1;
                },
                said);
            EXPECT_EQ(status, 0) << said.toStdString();
            EXPECT_EQ(KeptFiles::Read(secret), secretBytes);
            EXPECT_EQ(KeptFiles::FactsOf(secret).Mode, mode_t(0600));
            EXPECT_EQ(KeptFiles::Read(page), "new page\n");
            EXPECT_EQ(KeptFiles::FactsOf(page).Mode, mode_t(0644)) << std::oct << KeptFiles::FactsOf(page).Mode;
            // Told under a title of its own, not as a stopped write found.
            EXPECT_TRUE(said.contains(QStringLiteral("Records of writes kept elsewhere:\"") + folder + u'"')) << said.toStdString();
            EXPECT_EQ(said.count(u'"' + folder + u'"'), 1) << said.toStdString();
            // The other user's folder and records stay theirs, untouched.
            EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/aaaaaaaaaaaaaaaa.record")));
            QDir(folder).removeRecursively();
        }
    }
    // Root's records, kept meanwhile in a folder of its own on the disk, go with the test.
    const QByteArray mark = QCryptographicHash::hash(QFile::encodeName(Constants::UserDataFolder()), QCryptographicHash::Md5);
    for (const QString& left :
         QDir(QStringLiteral("/var/tmp"))
             .entryList({QStringLiteral("orvanta-recovery-0-%1-*").arg(QString::fromLatin1(mark.first(6).toHex()))}, QDir::Dirs))
        QDir(QStringLiteral("/var/tmp/") + left).removeRecursively();
}

// A symbolic link to a private file, swapped with the page again and again
// (the name exchanged atomically) while root writes the page, by renaming
// and in place: the private file is never written, read into the page nor
// given other bits, whatever moment the swap comes at.
TEST(ReplacedFiles, ALinkSwappedWithTheFileWhileItIsWrittenIsNeverWrittenThrough) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make another user's link";
    const KeptFiles::SharedScratch root;
    const QString secret = root.path() + QStringLiteral("/secret.key");
    const QByteArray secretBytes = "private key\n";
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(secretBytes);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "in place" : "by renaming");
        const QString folder = root.path() + (twoNames ? QStringLiteral("/inplace") : QStringLiteral("/renaming"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(KeptFiles::MakeTeamFolder(folder), QString());
        const QString page = folder + QStringLiteral("/page.html"), link = folder + QStringLiteral("/lnk");
        {
            QFile f(page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the member's page\n");
        }
        ASSERT_EQ(KeptFiles::Give(page, KeptFiles::Member, KeptFiles::WebTeam, 0664), QString());
        if (twoNames) {
            ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(page + QStringLiteral("2")).constData()), 0);
        }
        ASSERT_EQ(::symlink(QFile::encodeName(secret).constData(), QFile::encodeName(link).constData()), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), KeptFiles::Member, KeptFiles::WebTeam), 0);
        // First at the one moment between the look at the name and the
        // write: an earlier write of the page was stopped, and the swap comes
        // as the user is told of it.
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString&) {
                          FileReplacement::SetStepHook([](FileReplacement::Step step, const QString&) {
                              if (step == FileReplacement::Step::Ready) ::kill(::getpid(), SIGKILL);
                              return true;
                          });
                          return FileHandling::ReplaceFile(page, "root's page\n") ? 0 : 1;
                      },
                      said),
                  -1);
        const APIsConstants::MessageBoxHandler before = APIsConstants::CurrentMessageBoxHandler();
        APIsConstants::SetMessageBoxHandler([&](const APIsConstants::MessageBoxRequest& r) {
            ::renameat2(AT_FDCWD, QFile::encodeName(page).constData(), AT_FDCWD, QFile::encodeName(link).constData(),
                        RENAME_EXCHANGE);
            return r.DefaultAnswer;
        });
        QString error;
        EXPECT_FALSE(FileHandling::ReplaceFile(page, "root's page\n", &error));
        APIsConstants::SetMessageBoxHandler(before);
        EXPECT_TRUE(error.contains(QStringLiteral("symbolic link"))) << error.toStdString();
        EXPECT_TRUE(QFileInfo(page).isSymLink());
        EXPECT_EQ(KeptFiles::Read(link), "the member's page\n");
        EXPECT_EQ(KeptFiles::FactsOf(link).Owner, KeptFiles::Member);
        ASSERT_EQ(::renameat2(AT_FDCWD, QFile::encodeName(page).constData(), AT_FDCWD, QFile::encodeName(link).constData(),
                              RENAME_EXCHANGE),
                  0);
        // Then a swapper running all through a number of writes.
        std::atomic<bool> done{false};
        std::thread swapper([&] {
            const QByteArray a = QFile::encodeName(page), b = QFile::encodeName(link);
            while (!done) ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
        });
        for (int write = 0; write < 400; ++write) (void)FileHandling::ReplaceFile(page, "root's page\n");
        done = true;
        swapper.join();
        EXPECT_EQ(KeptFiles::Read(secret), secretBytes);
        const KeptFiles::Facts facts = KeptFiles::FactsOf(secret);
        EXPECT_EQ(facts.Mode, mode_t(0600)) << std::oct << facts.Mode;
        EXPECT_EQ(facts.Owner, uid_t(0));
        for (const QString& name : KeptFiles::FilesIn(folder)) {
            if (QFileInfo(folder + u'/' + name).isSymLink()) continue;
            EXPECT_FALSE(KeptFiles::Read(folder + u'/' + name).contains(secretBytes)) << name.toStdString();
        }
    }
}

// A write's folder moved away and another user's link, to a folder of
// root's, put in its place while the file is written (a new file or one
// replaced, at each step the swap can come): the write stays in the folder it
// opened, under that folder's new name, and nothing is made or written
// through the link; nor while a swapper flips the folder and the link all
// through a number of writes.
TEST(ReplacedFiles, AFolderSwappedForALinkWhileItsFileIsWrittenKeepsTheWriteInThatFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make another user's link";
    const KeptFiles::SharedScratch root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString rootOnly = root.path() + QStringLiteral("/rootonly"), sub = root.path() + QStringLiteral("/sub"),
                  moved = root.path() + QStringLiteral("/moved");
    ASSERT_TRUE(QDir().mkpath(rootOnly));
    ASSERT_EQ(::chmod(QFile::encodeName(rootOnly).constData(), 0700), 0);
    const auto swap = [&] {
        ::rename(QFile::encodeName(sub).constData(), QFile::encodeName(moved).constData());
        ::symlink(QFile::encodeName(rootOnly).constData(), QFile::encodeName(sub).constData());
        ::lchown(QFile::encodeName(sub).constData(), KeptFiles::Member, KeptFiles::WebTeam);
    };
    using FileReplacement::Step;
    for (const auto& [at, exists] : {std::pair{Step::Begun, false}, std::pair{Step::Begun, true},
                                     std::pair{Step::Ready, false}, std::pair{Step::Ready, true}}) {
        SCOPED_TRACE(std::string(at == Step::Begun ? "made beside" : "whole beside") + (exists ? ", replaced" : ", new"));
        QDir(moved).removeRecursively();
        QFile::remove(sub);
        ASSERT_TRUE(QDir().mkpath(sub));
        if (exists) KeptFiles::Rewrite(sub + QStringLiteral("/menu.js"), "var old;\r\n");
        FileReplacement::SetStepHook([&, at = at](Step step, const QString&) {
            if (step == at) swap();
            return true;
        });
        QString error;
        EXPECT_TRUE(FileHandling::ReplaceFile(sub + QStringLiteral("/menu.js"), "var menu = 2;\r\n", &error)) << error.toStdString();
        FileReplacement::SetStepHook({});
        EXPECT_EQ(KeptFiles::FilesIn(rootOnly), QStringList());
        EXPECT_EQ(KeptFiles::Read(moved + QStringLiteral("/menu.js")), "var menu = 2;\r\n");
        EXPECT_EQ(KeptFiles::FilesIn(moved), QStringList{QStringLiteral("menu.js")});
        EXPECT_TRUE(QFileInfo(sub).isSymLink());
    }
    QFile::remove(sub);
    QDir(moved).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString link = root.path() + QStringLiteral("/lnk");
    ASSERT_EQ(::symlink(QFile::encodeName(rootOnly).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), KeptFiles::Member, KeptFiles::WebTeam), 0);
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        const QByteArray a = QFile::encodeName(sub), b = QFile::encodeName(link);
        while (!done) ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
    });
    for (int write = 0; write < 400; ++write) (void)FileHandling::ReplaceFile(sub + QStringLiteral("/menu.js"), "var menu = 3;\r\n");
    done = true;
    swapper.join();
    EXPECT_EQ(KeptFiles::FilesIn(rootOnly), QStringList());
}

// A pipe (or another file that is not a regular one) in the file's place is
// not replaced by a regular file: the write is refused and says why.
TEST(ReplacedFiles, APipeInTheFilesPlaceIsRefusedAndLeftAsItIs) {
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/page.html");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    QString error;
    EXPECT_FALSE(FileHandling::ReplaceFile(path, "new page\n", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is not a regular file (a named pipe)"))) << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The old content of a file written in place that cannot be kept (the disk
// full, or a file grown past the user's limit): the error names the folder it
// was to be kept in.
TEST(ReplacedFiles, AnOldContentThatCannotBeKeptNamesTheRecoveryFolder) {
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/menu.js");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(40000, 'o'));
    }
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".2")).constData()), 0);
    QString said;
    const int status = KeptFiles::InChild(
        [&](QString& error) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit small{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &small);
            return FileHandling::ReplaceFile(path, QByteArray(500, 'n'), &error) ? 0 : 1;
        },
        said);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(said.contains(u'"' + WriteRecovery::Folder() + u'"')) << said.toStdString();
    EXPECT_EQ(KeptFiles::Read(path), QByteArray(40000, 'o'));
}

// A folder the user may not write to: the reason says what could not be
// done there, a new file not being "replaced".
TEST(ReplacedFiles, AFolderThatMayNotBeWrittenToNamesWhatCouldNotBeDoneInIt) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can write as another user";
    const KeptFiles::SharedScratch root;
    const QString folder = root.path() + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    const QString existing = folder + QStringLiteral("/Blue.orv");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<old/>");
    }
    ASSERT_EQ(KeptFiles::Give(existing, KeptFiles::Member, KeptFiles::MemberGroup, 0644), QString());
    const struct {
        const char* File;
        const char* Said;
    } cases[] = {{"Blue.orv", "cannot be replaced in it"}, {"Red.orv", "cannot be created in it"}};
    for (const auto& c : cases) {
        const QString path = folder + u'/' + QLatin1String(c.File);
        QString said;
        EXPECT_EQ(KeptFiles::AsMember(
                      [&path] {
                          QString error;
                          return FileReplacement::Replace(path, QByteArrayView("<new/>"), &error) ? QString() : error;
                      },
                      said),
                  1)
            << c.File;
        EXPECT_TRUE(said.contains(QStringLiteral("the folder \"%1\" may not be written to").arg(folder))) << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String(c.Said))) << c.File << ": " << said.toStdString();
    }
    EXPECT_EQ(KeptFiles::Read(existing), QByteArray("<old/>"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Red.orv")));
}

namespace {
// A write of `bytes` over `path`, a page others may read beside it, tells
// that an earlier write of it was stopped before it changed the page.
void expectStoppedWriteTold(const QString& path, QByteArrayView bytes) {
    QStringList notices;
    FileReplacement::Options options;
    options.OpenBeside = true;
    options.Notices = &notices;
    QString error;
    EXPECT_TRUE(FileReplacement::Replace(path, bytes, &error, options)) << error.toStdString();
    const QString text = notices.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("A write of \"%1\" was stopped before it changed the file").arg(path)))
        << text.toStdString();
}
} // namespace

// A page others may read beside it, its write stopped once its new file
// waits in the writer's recovery folder to be renamed over it: the next
// write leaves nothing there and tells the user, for a page of root's own
// and for a member's page root writes (the new file is the member's), with
// the write's facts in the new file's name or, for a long path, on the file.
TEST(ReplacedFiles, ANewFileStoppedInTheRecoveryFolderGoesAndIsToldOf) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a page another owner";
    using FileReplacement::Step;
    QTemporaryDir root;
    const struct {
        const char* Name;
        uid_t Owner;
        int NameLength;
    } cases[] = {{"root's page", 0, 8},
                 {"a member's page", KeptFiles::Member, 8},
                 {"root's page, its path too long for a name", 0, 200},
                 {"a member's page, its path too long for a name", KeptFiles::Member, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = root.path() + u'/' + QString(c.NameLength, u'p') + QStringLiteral(".html");
        KeptFiles::Rewrite(path, "old page");
        ASSERT_EQ(KeptFiles::Give(path, c.Owner, c.Owner ? KeptFiles::MemberGroup : 0, 0644), QString());
        const QStringList files = KeptFiles::FilesIn(root.path());
        FileReplacement::Options options;
        options.OpenBeside = true;
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString&) {
                          FileReplacement::SetStepHook([](Step step, const QString&) {
                              if (step == Step::Ready) ::kill(::getpid(), SIGKILL);
                              return true;
                          });
                          return FileReplacement::Replace(path, QByteArrayView("new page"), nullptr, options) ? 0 : 1;
                      },
                      said),
                  -1);
        EXPECT_EQ(KeptFiles::Read(path), "old page");
        EXPECT_EQ(KeptFiles::FilesIn(root.path()), files);
        ASSERT_EQ(KeptFiles::RecordsLeft().size(), 1) << "not stopped in the recovery folder";
        expectStoppedWriteTold(path, "newer page");
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
        EXPECT_EQ(KeptFiles::Read(path), "newer page");
        EXPECT_EQ(KeptFiles::FactsOf(path).Owner, c.Owner);
        QFile::remove(path);
    }
}

// Threads that write and end (a pool's workers come and go) leave no
// handle of theirs open.
TEST(ReplacedFiles, AThreadThatWroteLeavesNoHandleOpenOnceItEnds) {
    QTemporaryDir root;
    const auto handles = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(); };
    for (const bool openBeside : {true, false}) {
        SCOPED_TRACE(openBeside ? "open beside" : "its owner's alone beside");
        const QString path = root.path() + QStringLiteral("/page.html");
        KeptFiles::Rewrite(path, "old page");
        FileReplacement::Options options;
        options.OpenBeside = openBeside;
        // A first thread's run readies what the process keeps for all.
        std::thread([&] { (void)FileReplacement::Replace(path, QByteArrayView("page 0"), nullptr, options); }).join();
        const qsizetype before = handles();
        for (int i = 1; i <= 8; ++i) {
            bool written = false;
            std::thread([&] { written = FileReplacement::Replace(path, QByteArray("page ") + QByteArray::number(i), nullptr, options); })
                .join();
            EXPECT_TRUE(written);
        }
        EXPECT_EQ(handles(), before);
        EXPECT_EQ(KeptFiles::Read(path), "page 8");
    }
}

// The recovery folder moved away, or replaced by a link to it, while a page
// others may read beside it is written by a run that landed a file there
// before: the write waits where the next run looks, and that run leaves
// nothing of it and tells.
TEST(ReplacedFiles, ARecoveryFolderMovedWhileAWriteRunsKeepsNoNewFileOutOfTheNextLook) {
    using FileReplacement::Step;
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/page.html");
    const QString recovery = WriteRecovery::Folder(), aside = recovery + QStringLiteral(".aside");
    const auto standIns = [] {
        return QDir(QStringLiteral("/var/tmp"))
            .entryList({QStringLiteral("orvanta-recovery-%1-%2-*").arg(::geteuid()).arg(OwnFolder::DataFolderMark())}, QDir::Dirs);
    };
    const auto newFilesIn = [](const QString& folder) { return QDir(folder).entryList({QStringLiteral("*.new")}, QDir::Files); };
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "replaced by a link" : "moved away");
        ASSERT_EQ(standIns(), QStringList());
        KeptFiles::Rewrite(path, "old page");
        ::chmod(QFile::encodeName(path).constData(), 0644);
        FileReplacement::Options options;
        options.OpenBeside = true;
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString& text) {
                          if (!FileReplacement::Replace(path, QByteArrayView("first page"), &text, options)) return 1;
                          FileReplacement::SetStepHook([&](Step step, const QString&) {
                              if (step == Step::Begun) {
                                  (void)::rename(QFile::encodeName(recovery).constData(), QFile::encodeName(aside).constData());
                                  if (link) (void)::symlink(QFile::encodeName(aside).constData(), QFile::encodeName(recovery).constData());
                              }
                              if (step == Step::Ready) ::kill(::getpid(), SIGKILL);
                              return true;
                          });
                          return FileReplacement::Replace(path, QByteArrayView("second page"), &text, options) ? 0 : 1;
                      },
                      said),
                  -1)
            << said.toStdString();
        expectStoppedWriteTold(path, "third page");
        EXPECT_EQ(newFilesIn(aside), QStringList());
        for (const QString& standIn : standIns()) {
            EXPECT_EQ(newFilesIn(QStringLiteral("/var/tmp/") + standIn), QStringList());
            QDir(QStringLiteral("/var/tmp/") + standIn).removeRecursively();
        }
        EXPECT_EQ(KeptFiles::Read(path), "third page");
        QFile::remove(recovery);
        QDir(recovery).removeRecursively();
        ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(recovery).constData()), 0);
    }
}

namespace {
// The recovery folder's entries of the one record a stopped write left there.
QString onlyRecordIn(const QString& folder) {
    const QStringList records = QDir(folder).entryList({QStringLiteral("*.record")}, QDir::Files);
    return records.size() == 1 ? folder + u'/' + records.first().chopped(int(sizeof ".record") - 1) : QString();
}
} // namespace

// A file with two names, its write in place stopped, whose kept copy of its
// old content is then removed or cut short (a cleaner of old files, the
// user), or replaced by a FIFO: the next write tells the file's state from
// the record alone, never waiting on the FIFO.  One
// left neither old nor new is never written over and the user told so; a
// copy that does not match the record is never offered as the content from
// before; one the write never changed, or wrote whole, is written as usual.
TEST(ReplacedFiles, AFileHalfWrittenInPlaceWhoseKeptCopyIsGoneIsNeverWrittenOver) {
    using FileReplacement::Step;
    KeptFiles::StoppedWriteMessages told;
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/page.html");
    // Six blocks and a piece of old; five blocks and a piece of new.
    const QByteArray old = QByteArray(6 * WriteRecovery::BlockSize, 'o') + "old end",
                     written = QByteArray(5 * WriteRecovery::BlockSize, 'n') + "new end";
    enum Copy { Removed, CutShort, Fifo, Whole };
    enum Then { Refused, PutBack, LeftAlone, WrittenWhole, ChangedSince };
    struct Case {
        const char* Name;
        Step At;
        Copy Kept;
        bool ChangedByHand;
        Then Expect;
    };
    const Case cases[] = {
        {"half written, its copy removed", Step::HalfWritten, Removed, false, Refused},
        {"half written, its copy cut to 1,000 bytes", Step::HalfWritten, CutShort, false, Refused},
        {"half written, a FIFO in its copy's place", Step::HalfWritten, Fifo, false, Refused},
        {"written, not yet cut, its copy removed", Step::Written, Removed, false, Refused},
        {"half written, its copy whole", Step::HalfWritten, Whole, false, PutBack},
        {"stopped before it changed the file, its copy removed", Step::Ready, Removed, false, LeftAlone},
        {"on the disk, its copy removed", Step::OnDisk, Removed, false, WrittenWhole},
        {"half written, then changed by hand, its copy cut short", Step::HalfWritten, CutShort, true, ChangedSince},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(path);
        QFile::remove(KeptFiles::SecondName(path));
        KeptFiles::Rewrite(path, old);
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(KeptFiles::SecondName(path)).constData()), 0);
        QString said;
        ASSERT_EQ(KeptFiles::InChild([&](QString&) { return writeKilledAt(c.At, path, written); }, said), -1);
        const QString record = onlyRecordIn(WriteRecovery::Folder());
        ASSERT_FALSE(record.isEmpty());
        const QString copy = record + QStringLiteral(".old");
        if (c.Kept == Removed) {
    ASSERT_TRUE(QFile::remove(copy));
        }
        if (c.Kept == CutShort) {
    ASSERT_EQ(::truncate(QFile::encodeName(copy).constData(), 1000), 0);
        }
        if (c.Kept == Fifo) {
            ASSERT_TRUE(QFile::remove(copy));
            ASSERT_EQ(::mkfifo(QFile::encodeName(copy).constData(), 0600), 0);
        }
        // A write held by the FIFO is let go (a writer opens it) and told as held.
        const auto replace = [&](QString* error) {
            if (c.Kept != Fifo) return FileHandling::ReplaceFile(path, "newer page", error);
            auto answer = std::async(std::launch::async, [&] { return FileHandling::ReplaceFile(path, "newer page", error); });
            const bool inTime =
                answer.wait_for(std::chrono::milliseconds(TestSupport::kWaitCeilingMs)) == std::future_status::ready;
            if (!inTime) ::close(::open(QFile::encodeName(copy).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
            EXPECT_TRUE(inTime) << "held by the FIFO in the copy's place";
            return answer.get();
        };
        if (c.ChangedByHand) KeptFiles::Rewrite(path, "changed by hand");
        const QByteArray left = KeptFiles::Read(path);
        QString error;
        const bool wrote = replace(&error);
        const QString notices = told.Texts()().join(u'\n');
        EXPECT_EQ(wrote, c.Expect != Refused) << error.toStdString();
        EXPECT_FALSE(notices.contains(QStringLiteral(".before-"))) << notices.toStdString();
            switch (c.Expect) {
        case Refused:
            EXPECT_TRUE(notices.contains(QStringLiteral("is half written by a stopped write; its earlier content is gone")))
                << notices.toStdString();
            EXPECT_FALSE(notices.contains(QStringLiteral("changed since"))) << notices.toStdString();
            EXPECT_EQ(KeptFiles::Read(path), left);
            // Refused again by the next write, until the user puts it right.
            EXPECT_FALSE(replace(nullptr));
            EXPECT_EQ(KeptFiles::Read(path), left);
            EXPECT_FALSE(told.Texts()().isEmpty());
            for (const char* end : {".record", ".old"}) QFile::remove(record + QLatin1String(end));
            QDir().rmdir(record + QStringLiteral(".writing"));
            break;
        case PutBack: EXPECT_TRUE(notices.contains(QStringLiteral("its earlier content has been put back"))) << notices.toStdString(); break;
        case LeftAlone: EXPECT_TRUE(notices.contains(QStringLiteral("was stopped before it changed the file"))) << notices.toStdString(); break;
        case WrittenWhole: EXPECT_TRUE(notices.contains(QStringLiteral("once the file was written whole"))) << notices.toStdString(); break;
        case ChangedSince:
            EXPECT_TRUE(notices.contains(QStringLiteral("has been changed since: it is left as it is, and its content from "
                                                        "before that write is gone")))
                << notices.toStdString();
            break;
        }
        if (c.Expect != Refused) {
            EXPECT_EQ(KeptFiles::Read(path), "newer page");
        }
        // The mark stays on a file refused, for the runs of other users.
        EXPECT_EQ(KeptFiles::FactsOf(path).Attributes.contains(WriteRecovery::InPlaceMark), c.Expect == Refused);
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
    }
}

// A file a team member may write, written in place by root (it has two
// names) and stopped half written: root's record is in root's recovery
// folder, which the member's runs may not read.  A member's write of it is
// refused and names whose run puts it back, whether it would go in place
// (two names) or by renaming (its second name removed since); root's next
// write puts it back, and its mark goes with the record.
TEST(ReplacedFiles, AFileAnotherUsersWriteLeftHalfWrittenIsRefusedAndNamedByEveryOtherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as a member of the team";
    using FileReplacement::Step;
    KeptFiles::StoppedWriteMessages told;
    const QByteArray old = QByteArray(6 * WriteRecovery::BlockSize, 'o'), written = QByteArray(6 * WriteRecovery::BlockSize, 'n');
    for (const bool secondNameKept : {true, false}) {
        SCOPED_TRACE(secondNameKept ? "its second name kept: in place" : "its second name removed: by renaming");
        const KeptFiles::SharedScratch root;
        const OtherUser::PathOpen open(root.path());
        const QString path = root.path() + QStringLiteral("/page.html");
        KeptFiles::Rewrite(path, old);
        ASSERT_EQ(KeptFiles::Give(path, KeptFiles::Author, KeptFiles::WebTeam, 0664), QString());
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(KeptFiles::SecondName(path)).constData()), 0);
        ASSERT_EQ(KeptFiles::MakeTeamFolder(root.path()), QString());
        QString said;
        ASSERT_EQ(KeptFiles::InChild([&](QString&) { return writeKilledAt(Step::HalfWritten, path, written); }, said), -1);
        const QByteArray left = KeptFiles::Read(path);
        ASSERT_NE(left, old);
        if (!KeptFiles::KeepsAttributes(root.path())) GTEST_SKIP() << "the file system here keeps no attribute of users";
        EXPECT_TRUE(KeptFiles::FactsOf(path).Attributes.contains(WriteRecovery::InPlaceMark));
        if (!secondNameKept) {
    ASSERT_TRUE(QFile::remove(KeptFiles::SecondName(path)));
        }
        const int status = KeptFiles::AsMember(
            [&] {
                QString error;
                return FileHandling::ReplaceFile(path, "the member's page", &error) ? QStringLiteral("written") : error;
            },
            said);
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(said.contains(QStringLiteral("was left half written by a stopped write of root (user ID 0)")))
            << said.toStdString();
        // The way out where root's record is lost, which no run of root's would then take.
        EXPECT_TRUE(said.contains(QStringLiteral("then remove its mark \"%1\"").arg(QLatin1String(WriteRecovery::InPlaceMark))))
            << said.toStdString();
        EXPECT_EQ(KeptFiles::Read(path), left);
        // Root's next write: the old content back, the mark gone, then written.
        EXPECT_TRUE(FileHandling::ReplaceFile(path, "root's page"));
        EXPECT_TRUE(told.Texts()().join(u'\n').contains(QStringLiteral("its earlier content has been put back")));
        EXPECT_EQ(KeptFiles::Read(path), "root's page");
        EXPECT_FALSE(KeptFiles::FactsOf(path).Attributes.contains(WriteRecovery::InPlaceMark));
        EXPECT_EQ(KeptFiles::RecordsLeft(), QStringList());
    }
}

// Pages others may read beside them, each in a folder of its own, their
// writes stopped while their new files wait in the recovery folder: where a
// page's folder is then removed, or another put under its name, no mend of
// that folder ever comes, and the next write anywhere removes those new
// files and says so once; a folder still there keeps its page's until that
// folder is mended.
TEST(ReplacedFiles, NewFilesOfStoppedWritesWhoseFoldersAreGoneAreRemovedByTheNextWrite) {
    using FileReplacement::Step;
    QTemporaryDir root;
    enum Then { FolderRemoved, FolderReplaced, FolderKept };
    const Then cases[] = {FolderRemoved, FolderRemoved, FolderRemoved, FolderReplaced, FolderKept};
    const auto newFiles = [] { return QDir(WriteRecovery::Folder()).entryList({QStringLiteral("*.new")}, QDir::Files); };
    const auto folderOf = [&](int i) { return root.path() + QStringLiteral("/site%1").arg(i); };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        QDir().mkpath(folderOf(i));
        const QString page = folderOf(i) + QStringLiteral("/page.html");
        KeptFiles::Rewrite(page, "old page");
        QString said;
        ASSERT_EQ(KeptFiles::InChild(
                      [&](QString&) {
                          killAt(Step::Ready);
                          FileReplacement::Options options;
                          options.OpenBeside = true;
                          return FileReplacement::Replace(page, QByteArray(200000, 'n'), nullptr, options) ? 0 : 1;
                      },
                      said),
                  -1);
    }
    // The folders go once every write is stopped.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        if (cases[i] != FolderKept) {
            ASSERT_TRUE(QDir(folderOf(i)).removeRecursively());
        }
        if (cases[i] == FolderReplaced) QDir().mkpath(folderOf(i));
    }
    ASSERT_EQ(newFiles().size(), 5) << "not stopped in the recovery folder";
    QStringList notices;
    FileReplacement::Options options;
    options.Notices = &notices;
    ASSERT_TRUE(FileReplacement::Replace(root.path() + QStringLiteral("/elsewhere.html"), QByteArrayView("a page"), nullptr, options));
    const QString text = notices.join(u'\n');
    EXPECT_EQ(notices.size(), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("the new files (0.8 MB) of 4 writes stopped before they replaced their files"))) << text.toStdString();
    EXPECT_EQ(newFiles().size(), 1);
    // Said once: the next write finds nothing more.
    notices.clear();
    ASSERT_TRUE(FileReplacement::Replace(root.path() + QStringLiteral("/elsewhere.html"), QByteArrayView("a page again"), nullptr, options));
    EXPECT_EQ(notices, QStringList());
    // The page whose folder is still there is mended with it.
    const QString kept = root.path() + QStringLiteral("/site4/page.html");
    ASSERT_TRUE(FileReplacement::Replace(kept, QByteArrayView("new page"), nullptr, options));
    EXPECT_TRUE(notices.join(u'\n').contains(QStringLiteral("was stopped before it changed the file"))) << notices.join(u'\n').toStdString();
    EXPECT_EQ(newFiles(), QStringList());
}

// Where something else stands under the name of the user's recovery folder
// (another user's folder, a file, a symbolic link), the records go to a
// folder of the user's under /var/tmp: a run's writes tell so once, under a
// title that says what it is, and tell of no stopped write found.
TEST(ReplacedFiles, RecordsKeptOutsideTheDataFolderAreToldOnceUnderTheirOwnTitle) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir root;
    const QString recovery = WriteRecovery::Folder(), page = root.path() + QStringLiteral("/page.html");
    enum Stands { AnotherUsersFolder, AFile, ALink };
    for (const Stands stands : {AnotherUsersFolder, AFile, ALink}) {
        SCOPED_TRACE(stands == AnotherUsersFolder ? "another user's folder" : stands == AFile ? "a file" : "a symbolic link");
        QDir(recovery).removeRecursively();
        QFile::remove(recovery);
        if (stands == AnotherUsersFolder) {
            ASSERT_TRUE(QDir().mkpath(recovery));
            ASSERT_EQ(KeptFiles::Give(recovery, KeptFiles::Member, KeptFiles::MemberGroup, 0700), QString());
        } else if (stands == AFile) {
            KeptFiles::Rewrite(recovery, "a file");
        } else {
            ASSERT_TRUE(QFile::link(root.path(), recovery));
        }
        QString said;
        const int status = KeptFiles::InChild(
            [&](QString& out) {
                TestSupport::MessageBoxRecorder boxes;
                for (const char* bytes : {"a page\n", "another page\n"})
                    if (!FileHandling::ReplaceFile(page, bytes)) return 1;
                for (const APIsConstants::MessageBoxRequest& box : boxes.Requests()) out += box.Title + u':' + box.Prompt + u'\n';
                return 0;
            },
            said);
        EXPECT_EQ(status, 0) << said.toStdString();
        EXPECT_EQ(said.count(QStringLiteral("Records of writes kept elsewhere:")), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("the records of your writes are kept in \"/var/tmp/orvanta-recovery-0-")))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Stopped write found"))) << said.toStdString();
    }
    QDir(recovery).removeRecursively();
    QFile::remove(recovery);
    const QByteArray mark = QCryptographicHash::hash(QFile::encodeName(Constants::UserDataFolder()), QCryptographicHash::Md5);
    for (const QString& left :
         QDir(QStringLiteral("/var/tmp"))
             .entryList({QStringLiteral("orvanta-recovery-0-%1-*").arg(QString::fromLatin1(mark.first(6).toHex()))}, QDir::Dirs))
        QDir(QStringLiteral("/var/tmp/") + left).removeRecursively();
}
