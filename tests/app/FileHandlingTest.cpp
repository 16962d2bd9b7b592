#include "KeptFileConditions.h"
#include "TestSupport.h"

#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/OrvError.h"
#include "projectfile/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>
#include <chrono>
#include <thread>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(FileHandling, RelativePathsAndUrls) {
    struct Row { const char* from; const char* to; const char* url; };
    const Row rows[] = {
        // A page in the site folder and its library folder.
        {"/site/index.html", "/site/orvdata/orvlib1.js", "./orvdata/orvlib1.js"},
        {"/site/index.html", "/site/menu.js", "./menu.js"},
        {"/site/menus/1.1", "/site/orvdata", "../orvdata"},
        {"/site/a/b/page.html", "/site/img/x.gif", "../../img/x.gif"},
        {"/site/", "/site/orvdata", "./orvdata"},
        {"/site/menus/1.1", "/site/menus/lib", "./lib"},
        {"/site/b/page.html", "/site/b", "../b"},
        // Paths made on another system: '\' separators, case-blind drive letters.
        {"C:\\site\\index.html", "c:\\SITE\\orvdata\\x.js", "./orvdata/x.js"},
        {"/site/x/../index.html", "/site/./img/a.gif", "./img/a.gif"},
        // No relative form: the target itself, with '/' separators.
        {"C:\\site\\index.html", "D:\\images\\a.gif", "D:/images/a.gif"},
        {"/site/index.html", "relative/a.gif", "relative/a.gif"},
        {"", "/site/a.gif", "/site/a.gif"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
        EXPECT_EQ(GetRelativeURL(QString::fromLatin1(r.from), QString::fromLatin1(r.to)), QLatin1String(r.url));
    }
    // GetRelativePath leaves an unrelated target exactly as given (callers test for that).
    const QString other = QStringLiteral("D:\\images\\a.gif");
    EXPECT_EQ(GetRelativePath(QStringLiteral("C:\\site\\i.html"), other + QChar(0) + QStringLiteral("junk")), other);
}

TEST(FileHandling, PathPieces) {
    EXPECT_EQ(AddBackslash(QStringLiteral("/site")), QStringLiteral("/site/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/site/")), QStringLiteral("/site/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("c:\\site\\")), QStringLiteral("c:\\site\\"));
    EXPECT_EQ(AddBackslash(QString()), QStringLiteral("/"));
    EXPECT_EQ(StripNullChars(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), QStringLiteral("ab"));
    EXPECT_EQ(StripNullChars(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(GetFileNameFromPath(QStringLiteral("c:\\dir\\file.txt")), QStringLiteral("file.txt"));
    EXPECT_EQ(GetFileNameFromPath(QStringLiteral("/dir/sub/")), QStringLiteral("sub/"));
    EXPECT_EQ(GetFolderFromPath(QStringLiteral("c:\\file.txt")), QStringLiteral("c:\\"));
    EXPECT_EQ(GetFolderURLFromPath(QStringLiteral("c:\\dir\\file.txt")), QStringLiteral("c:/dir"));
    EXPECT_EQ(GetDriveList(), QStringLiteral("/") + QChar(0) + QChar(0));
}

TEST(FileHandling, CanonicalizeUrl) {
    struct Row { const char* in; qint32 flags; const char* out; };
    const Row rows[] = {
        {"/site/menus/../orvdata/", URL_FILE_USE_PATHURL, "file:///site/orvdata/"},
        {"/site/./menus\\1.1", URL_FILE_USE_PATHURL, "file:///site/menus/1.1"},
        {"/site/my menus", URL_FILE_USE_PATHURL, "file:///site/my menus"},
        {"C:\\site\\menus\\..\\x", URL_FILE_USE_PATHURL, "file://C:\\site\\x"},
        {"C:\\site\\m1\\", URL_UNESCAPE, "file:///C:/site/m1/"},
        {"HTTP://example.com/a/./b/../c?x=1#top", 0, "http://example.com/a/c?x=1#top"},
        {"http://example.com/a%20b%3Fc", URL_UNESCAPE, "http://example.com/a b%3Fc"},
        {"http://example.com/a b/\xe9\"", URL_ESCAPE_UNSAFE, "http://example.com/a%20b/%C3%A9%22"},
        {"", URL_FILE_USE_PATHURL, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(CanonicalizeURL(QString::fromLatin1(r.in), r.flags), QLatin1String(r.out));
    }
    EXPECT_EQ(CanonicalFolderPath(QStringLiteral("/site/menus/../")), QStringLiteral("/site"));
}

TEST(FileHandling, CreateFolderPathMakesEveryLevelQuietly) {
    QTemporaryDir dir;
    const QString base = dir.path();
    CreateFolderPath(base + QStringLiteral("/a\\b/c"));
    EXPECT_TRUE(FolderExists(base + QStringLiteral("/a/b/c")));
    CreateFolderPath(base + QStringLiteral("\\d\\e\\"));
    EXPECT_TRUE(FolderExists(base + QStringLiteral("/d/e")));
    // Below a file nothing can be made: no error, nothing made.
    QFile f(base + QStringLiteral("/file"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_NO_THROW(CreateFolderPath(base + QStringLiteral("/file/x/y")));
    EXPECT_FALSE(FolderExists(base + QStringLiteral("/file/x")));
    // A relative path is never created in the current folder.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(base);
    CreateFolderPath(QStringLiteral("rel/sub"));
    QDir::setCurrent(cwd);
    EXPECT_FALSE(FolderExists(base + QStringLiteral("/rel")));
}

TEST(FileHandling, Utf8Texts) {
    EXPECT_EQ(EncodeUTF8(QStringLiteral("\u00e9")), QString(QChar(0xC3)) + QChar(0xA9));
    EXPECT_EQ(EncodeUTF8(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(EncodeUTF8(QString()), QString());
    QByteArray bytes("keep");
    EXPECT_EQ(StringToUTF8Bytes(QString(), bytes), 0);
    EXPECT_EQ(bytes, QByteArray("keep"));
    EXPECT_EQ(StringToUTF8Bytes(QStringLiteral("\u20ac1"), bytes), 4);
    EXPECT_EQ(bytes, QByteArray("\xe2\x82\xac" "1"));
}

TEST(FileHandling, IndentXmlBreaksBetweenAdjacentTagsOnly) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<a><b/>x<c/></a>"));
    IndentXMLNode(doc);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(out.str(), "<a>\r\n<b/>x<c/>\r\n</a>");
    // Text that merely looks like tags is escaped and left alone.
    ASSERT_TRUE(doc.load_string("<a t=\"&gt;&lt;\"><b>&gt;&lt;</b></a>"));
    IndentXMLNode(doc);
    EXPECT_STREQ(doc.child("a").attribute("t").value(), "><");
    EXPECT_STREQ(doc.child("a").child("b").text().get(), "><");
}

TEST(FileHandling, AddInMenuFileBannerBeforeTheFirstComma) {
    TestSupport::IsolatedUserState state;
    const QString site = state.Folder() + QStringLiteral("/site/");
    CreateFolderPath(site + QStringLiteral("menus"));
    const QString oldRoot = Constants::SiteRootFolder, oldSub = Constants::MenuSubfolder;
    Constants::SiteRootFolder = site;
    Constants::MenuSubfolder = QStringLiteral("menus");
    auto write = [&](const QByteArray& text) {
        QFile f(site + QStringLiteral("menus/menu.js"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    struct Row { const char* firstLines; int kind; bool expected; };
    const Row rows[] = {
        {"// DHTML Server-Side Menu 4.2\r\nvar a;", 0, true},
        {"// DHTML Server-Side Menu 4.2\r\n", 1, false},
        {"// Menu, DHTML Server-Side Menu\r\n", 0, false},
        {"// DHTML Actinic Menu, build 1\r\n", 1, true},
        {"// DHTML Actinic Menu\r\n", 7, true},
        {"// dhtml server-side menu\r\n", 0, false},
        {"var a;\r\n// DHTML Server-Side Menu\r\n", 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.firstLines);
        write(r.firstLines);
        EXPECT_EQ(IsAddInMenuFile(r.kind), r.expected);
    }
    // No site root, or no menu file: False.
    QFile::remove(site + QStringLiteral("menus/menu.js"));
    EXPECT_FALSE(IsAddInMenuFile(0));
    write("// DHTML Server-Side Menu\r\n");
    Constants::SiteRootFolder.clear();
    EXPECT_FALSE(IsAddInMenuFile(0));
    Constants::SiteRootFolder = oldRoot;
    Constants::MenuSubfolder = oldSub;
}

TEST(FileHandling, KeptFilesAreReplacedWholeAndScratchFilesRewritten) {
    QTemporaryDir dir;
    const QString kept = dir.path() + QStringLiteral("/menu.js");
    const QString scratch = dir.path() + QStringLiteral("/preview.js");
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    for (const QString& path : {kept, scratch}) {
        const bool isKept = path == kept;
        auto write = [&](const QByteArray& bytes, QString* error = nullptr) {
            return isKept ? FileHandling::ReplaceFile(path, bytes, error)
                          : FileHandling::WriteScratchFile(path, bytes, error);
        };
        ASSERT_TRUE(write("a longer first text"));
        // A shorter text leaves nothing of the longer one behind.
        ASSERT_TRUE(write("short"));
        EXPECT_EQ(read(path), "short");
    }
    // A write that cannot happen says why; a kept file stays as it was.
    QString error;
    EXPECT_FALSE(FileHandling::ReplaceFile(dir.path() + QStringLiteral("/none/menu.js"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(FileHandling::WriteScratchFile(dir.path() + QStringLiteral("/none/p.js"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    if (!QFileInfo(dir.path()).isWritable()) {
        EXPECT_FALSE(FileHandling::ReplaceFile(kept, "new", &error));
        EXPECT_EQ(read(kept), "short");
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A write onto a full disk says so, and the kept file stays as it was.  The
// disk is a small memory file system of the test's own, mounted in a child
// process with a mount table of its own (skipped where the system allows none).
TEST(FileHandling, AFullDiskIsNamedAndTheOldFileKept) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/p.orv");
    QString said;
    const int status = KeptFiles::InChild(
        [&](QString& error) {
            if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
            if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") != 0) return 77;
            if (!FileHandling::ReplaceFile(path, "old bytes", &error)) return 2;
            const bool failed = !FileHandling::ReplaceFile(path, QByteArray(1 << 20, 'x'), &error);
            QFile f(path);
            const bool kept = f.open(QIODevice::ReadOnly) && f.readAll() == "old bytes";
            return failed && kept ? 0 : 1;
        },
        said);
    if (status == 77) GTEST_SKIP() << "no mount table of its own for the test";
    EXPECT_EQ(status, 0) << "the write did not fail, or the old file changed";
    EXPECT_TRUE(said.startsWith(QStringLiteral("The disk is full ("))) << said.toStdString();
}

TEST(FileHandling, AFileThatAlreadyHoldsTheBytesIsNotRewritten) {
    QTemporaryDir dir;
    const QString lib = dir.path() + QStringLiteral("/orvlib0.js");
    auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(lib).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    auto read = [&] {
        QFile f(lib);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    ASSERT_TRUE(FileHandling::ReplaceFileIfChanged(lib, "library 1"));
    const ino_t first = inode();
    // The same bytes: the file is left as it is (a replaced file is a new one).
    ASSERT_TRUE(FileHandling::ReplaceFileIfChanged(lib, "library 1"));
    EXPECT_EQ(inode(), first);
    // Other bytes of the same length, or another length: replaced.
    ASSERT_TRUE(FileHandling::ReplaceFileIfChanged(lib, "library 2"));
    EXPECT_EQ(read(), "library 2");
    EXPECT_NE(inode(), first);
    ASSERT_TRUE(FileHandling::ReplaceFileIfChanged(lib, "lib"));
    EXPECT_EQ(read(), "lib");
    // A folder that cannot be written: the same bytes need nothing, other bytes fail and keep the file.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    if (!QFileInfo(dir.path()).isWritable()) {
        EXPECT_TRUE(FileHandling::ReplaceFileIfChanged(lib, "lib"));
        QString error;
        EXPECT_FALSE(FileHandling::ReplaceFileIfChanged(lib, "new library", &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(read(), "lib");
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Files that have stood unchanged for a while are kept after a read; a
// change made behind the program's back, even of the same length, is seen.
TEST(FileHandling, KeptFilesAreReadAgainWhenChangedBehindTheProgramsBack) {
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/orvlib.dat"), lib = dir.path() + QStringLiteral("/orvlib0.js");
    auto put = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    put(data, "data one");
    put(lib, "library 1");
    // Only files older than the file times' steps are kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    QByteArray bytes;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(FileHandling::ReadWholeFile(data, bytes));
        EXPECT_EQ(bytes, "data one");
        ASSERT_TRUE(FileHandling::ReplaceFileIfChanged(lib, "library 1"));
    }
    put(data, "data two");
    put(lib, "library X");
    ASSERT_TRUE(FileHandling::ReadWholeFile(data, bytes));
    EXPECT_EQ(bytes, "data two");
    ASSERT_TRUE(FileHandling::ReplaceFileIfChanged(lib, "library 1"));
    EXPECT_EQ(read(lib), "library 1");
    ASSERT_TRUE(QFile::remove(data));
    QString error;
    EXPECT_FALSE(FileHandling::ReadWholeFile(data, bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    put(data, "data three");
    ASSERT_TRUE(FileHandling::ReadWholeFile(data, bytes));
    EXPECT_EQ(bytes, "data three");
}

TEST(FileHandling, NothingIsEverWrittenIntoTheProgramFolder) {
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program");
    QDir().mkpath(program + QStringLiteral("/Examples"));
    // A link into the program folder from outside it.
    ASSERT_TRUE(QFile::link(program, dir.path() + QStringLiteral("/shortcut")));
    // Links the system cannot resolve yet a write follows: one to a file
    // still to be made there, one through a folder still to be made.
    ASSERT_TRUE(QFile::link(program + QStringLiteral("/Examples/new.orv"), dir.path() + QStringLiteral("/dangling.orv")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/missing/../program"), dir.path() + QStringLiteral("/around")));
    // A backslash is a letter of a name here, not a separator.
    ASSERT_TRUE(QFile::link(program, dir.path() + QStringLiteral("/back\\slash")));
    // A ".." after a link leads on from where the link went.
    ASSERT_TRUE(QFile::link(program + QStringLiteral("/Examples"), dir.path() + QStringLiteral("/deep")));
    const QString previous = Constants::ProgramFolder();
    Constants::SetProgramFolderOverride(program);
    // Table: the path, whether it lies in the program folder.
    const std::pair<QString, bool> cases[] = {
        {program, true},
        {program + QStringLiteral("/Examples/a.orv"), true},
        {program + QStringLiteral("/new/deeper/a.js"), true},
        {dir.path() + QStringLiteral("/elsewhere/../program/a.orv"), true},
        {dir.path() + QStringLiteral("/shortcut/Examples/a.orv"), true},
        {dir.path() + QStringLiteral("/dangling.orv"), true},
        {dir.path() + QStringLiteral("/around/Examples/a.orv"), true},
        {dir.path() + QStringLiteral("/program2/a.orv"), false},
        {dir.path() + QStringLiteral("/a.orv"), false},
        {QString(), false},
    };
    for (const auto& [path, inside] : cases) EXPECT_EQ(FileHandling::IsInProgramFolder(path), inside) << path.toStdString();

    // Every writer refuses with the reason, whether the path is plain or
    // leads there through a link or a "..": nothing appears.
    const QString target = program + QStringLiteral("/Examples/a.orv");
    const QString source = dir.path() + QStringLiteral("/source.orv");
    ASSERT_TRUE(FileHandling::ReplaceFile(source, "x"));
    static QString copied;
    copied = source;
    static const auto copySource = [] { return copied; };
    using Write = bool (*)(const QString&, const QByteArray&, QString*);
    const Write writers[] = {[](const QString& p, const QByteArray& b, QString* e) { return FileHandling::ReplaceFile(p, b, e); },
                             [](const QString& p, const QByteArray& b, QString* e) { return FileHandling::ReplaceFileIfChanged(p, b, e); },
                             &FileHandling::WriteScratchFile,
                             // The road Link, the HTML site map and the backups write by.
                             [](const QString& p, const QByteArray& b, QString* e) { return FileReplacement::Replace(p, b, e); },
                             [](const QString& p, const QByteArray&, QString* e) {
                                 return FileHandling::CopyFileOver(copySource(), p, e);
                             }};
    for (const QString& reaching : {target, dir.path() + QStringLiteral("/shortcut/Examples/a.orv"),
                                    dir.path() + QStringLiteral("/elsewhere/../program/Examples/a.orv"),
                                    dir.path() + QStringLiteral("/dangling.orv"), dir.path() + QStringLiteral("/around/Examples/a.orv"),
                                    dir.path() + QStringLiteral("/back\\slash/Examples/a.orv"),
                                    // The system's names end at a null character.
                                    program + QChar(0) + QStringLiteral("x/Examples/a.orv")})
        for (const Write write : writers) {
            QString error;
            EXPECT_FALSE(write(reaching, "x", &error)) << reaching.toStdString();
            EXPECT_EQ(error, FileHandling::ProgramFolderRefusal(reaching));
            EXPECT_TRUE(error.contains(QStringLiteral("program folder")));
        }
    EXPECT_FALSE(QFileInfo::exists(target));
    // A ".." after a link is taken as the path reads, by every writer alike,
    // for its check, its comparison and its write: the file beside the link
    // is written, even where the one in the link's folder holds the same bytes.
    const QString besideLink = dir.path() + QStringLiteral("/b.orv");
    QFile planted(program + QStringLiteral("/b.orv"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly) && planted.write("x") == 1);
    planted.close();
    planted.setPermissions(QFile(source).permissions());
    for (const Write write : writers) {
        QFile::remove(besideLink);
        QString error;
        EXPECT_TRUE(write(dir.path() + QStringLiteral("/deep/../b.orv"), "x", &error)) << error.toStdString();
        EXPECT_EQ(KeptFiles::Read(besideLink), QByteArray("x"));
    }
    QFile::remove(planted.fileName());
    // An older project opened from there keeps no backup beside it.
    try {
        ProjectFile::WriteBackup(source, program + QStringLiteral("/Examples/old.bak"));
        ADD_FAILURE() << "a backup was written into the program folder";
    } catch (const OrvError& e) {
        EXPECT_TRUE(e.Description.contains(QStringLiteral("program folder"))) << e.Description.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Examples/old.bak")));
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Examples/new.orv")));
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/a.orv")));
    FileHandling::CreateFolderPath(program + QStringLiteral("/made"));
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/made")));
    // Beside it, writing goes on as ever.
    EXPECT_TRUE(FileHandling::ReplaceFile(dir.path() + QStringLiteral("/a.orv"), "x"));

    // A text with a lone surrogate names the folder its bytes name: where
    // that is the program folder, it is refused the same.
    const QString replaced = dir.path() + QStringLiteral("/pro") + QChar(0xFFFD) + QStringLiteral("gram");
    ASSERT_TRUE(QDir().mkpath(replaced + QStringLiteral("/Examples")));
    Constants::SetProgramFolderOverride(replaced);
    const QString lone = dir.path() + QStringLiteral("/pro") + QChar(0xD800) + QStringLiteral("gram/Examples/a.orv");
    for (const Write write : writers) {
        QString error;
        EXPECT_FALSE(write(lone, "x", &error));
        EXPECT_EQ(error, FileHandling::ProgramFolderRefusal(lone));
    }
    EXPECT_FALSE(QFileInfo::exists(replaced + QStringLiteral("/Examples/a.orv")));
    Constants::SetProgramFolderOverride(previous);
}
