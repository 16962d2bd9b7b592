#pragma once
// A user's file in the conditions of a shared web folder, for the tests of
// every writer that replaces one (a linked page, a saved project, a library
// file, a picture, a site map): a writer must leave the file its owner,
// group, permission bits, access list, extended attributes and other names,
// and a write in place stopped or failed at any step must lose nothing.
//
// The conditions are made for real, so the tests run as root (giving files
// to other users); a condition the file system or the user cannot make is
// skipped with its reason.
#include "base/Constants.h"
#include "base/APIsConstants.h"
#include "base/FileReplacement.h"
#include "base/WriteRecovery.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace KeptFiles {

// The people of the shared folder, by number (no names are needed).
constexpr uid_t Author = 1;          // owns the pages
constexpr gid_t WebTeam = 4242;      // the group that writes them
constexpr uid_t Server = 33;         // the web server, which reads through an access list
constexpr uid_t Member = 65534;      // a member of the team without root's rights
constexpr gid_t MemberGroup = 65534;

// What the system holds of a file beside its bytes.
struct Facts {
    uid_t Owner = 0;
    gid_t Group = 0;
    mode_t Mode = 0;
    nlink_t Links = 0;
    ino_t Inode = 0;
    QMap<QByteArray, QByteArray> Attributes;
};

inline QMap<QByteArray, QByteArray> AttributesOf(const QByteArray& path) {
    QMap<QByteArray, QByteArray> out;
    QByteArray names(65536, '\0');
    const ssize_t n = ::listxattr(path.constData(), names.data(), size_t(names.size()));
    for (const QByteArray& name : names.first(std::max<ssize_t>(n, 0)).split('\0')) {
        if (name.isEmpty()) continue;
        QByteArray value(65536, '\0');
        const ssize_t v = ::getxattr(path.constData(), name.constData(), value.data(), size_t(value.size()));
        out.insert(name, value.first(std::max<ssize_t>(v, 0)));
    }
    return out;
}

inline Facts FactsOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), st.st_nlink, st.st_ino, AttributesOf(name)};
}

inline QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Puts the bytes into the file itself, keeping it the same file.
inline void Rewrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// An access list as the system stores it (version 2, then tag, permissions
// and id of each entry): the owner may read and write, `reader` and the
// group may read, others nothing.
inline QByteArray AccessList(uid_t reader) {
    QByteArray blob;
    const auto u32 = [&](quint32 v) { blob.append(reinterpret_cast<const char*>(&v), 4); };
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        blob.append(reinterpret_cast<const char*>(&tag), 2);
        blob.append(reinterpret_cast<const char*>(&permissions), 2);
        u32(id);
    };
    u32(2);
    entry(0x01, 6, quint32(-1));   // the owner
    entry(0x02, 4, reader);        // one more user
    entry(0x04, 4, quint32(-1));   // the group
    entry(0x10, 4, quint32(-1));   // the mask
    entry(0x20, 0, quint32(-1));   // others
    return blob;
}

// Whether the file system of `folder` keeps extended attributes of users.
inline bool KeepsAttributes(const QString& folder) {
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.attribute-probe-%1").arg(getpid()));
    const int fd = ::open(probe.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool keeps = ::fsetxattr(fd, "user.probe", "1", 1, 0) == 0;
    ::close(fd);
    ::unlink(probe.constData());
    return keeps;
}

// The system's temporary folder where its file system keeps extended
// attributes of users (a memory file system may not), else the current
// folder (the build tree, on a disk).
inline QString FolderKeepingAttributes() {
    for (const QString& base : {QDir::tempPath(), QDir::currentPath()})
        if (KeepsAttributes(base)) return base;
    return QDir::tempPath();
}

// A scratch folder for the conditions, which a member of the team may enter.
class SharedScratch : public QTemporaryDir {
public:
    SharedScratch() : QTemporaryDir(FolderKeepingAttributes() + QStringLiteral("/kept-files-XXXXXX")) {
        ::chmod(QFile::encodeName(path()).constData(), 0755);
    }
};

// The name of a hard-linked file's second name in its folder.
inline QString SecondName(const QString& path) { return QFileInfo(path).absolutePath() + QStringLiteral("/second name"); }

// A step that cannot be taken: empty when it was, else why not.
inline QString Unless(bool done, const char* what) {
    return done ? QString() : QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

inline QString GiveAttribute(const QString& path, const char* name, const QByteArray& value) {
    return Unless(::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0,
                  name);
}

inline QString Give(const QString& path, uid_t owner, gid_t group, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    if (::chown(name.constData(), owner, group) != 0) return Unless(false, "giving the file to another user");
    return Unless(::chmod(name.constData(), mode) == 0, "chmod");
}

// A shared folder: its files get the team's group.
inline QString MakeTeamFolder(const QString& folder) { return Give(folder, 0, WebTeam, 02775); }

struct Condition {
    const char* Name;
    bool ByMember;   // written by a member of the file's group who is not root
    bool InPlace;    // the file must stay the very same file (else it is renamed over)
    // Puts the written file in its condition: empty, or why it cannot be.
    std::function<QString(const QString& path)> Make;
};

inline std::vector<Condition> Conditions() {
    return {
        {"a group's file in a set-group-ID folder", false, false,
         [](const QString& path) {
             QString why = MakeTeamFolder(QFileInfo(path).absolutePath());
             return why.isEmpty() ? Give(path, Author, WebTeam, 02664) : why;
         }},
        {"a file the web server reads through an access list, with an attribute", false, false,
         [](const QString& path) {
             QString why = Give(path, 0, 0, 0640);
             if (why.isEmpty()) why = GiveAttribute(path, "system.posix_acl_access", AccessList(Server));
             return why.isEmpty() ? GiveAttribute(path, "user.origin", "site A") : why;
         }},
        {"a hard-linked file with the set-group-ID bit and an attribute", false, true,
         [](const QString& path) {
             QString why = Give(path, 0, 0, 02644);
             if (why.isEmpty()) why = GiveAttribute(path, "user.origin", "site A");
             if (why.isEmpty())
                 why = Unless(::link(QFile::encodeName(path).constData(), QFile::encodeName(SecondName(path)).constData()) == 0,
                              "link");
             return why;
         }},
        {"another user's file with the sticky bit", false, false,
         [](const QString& path) { return Give(path, Author, Author, 01644); }},
        {"the group's file written by a member of the group", true, true,
         [](const QString& path) {
             QString why = MakeTeamFolder(QFileInfo(path).absolutePath());
             if (why.isEmpty()) why = Give(path, Author, WebTeam, 0664);
             return why.isEmpty() ? GiveAttribute(path, "user.origin", "site A") : why;
         }},
    };
}

// The write of a file as a test runs it: empty when it went through, else
// what the user was told.
using Write = std::function<QString(const QString& path)>;

// Runs `f` in a child process, which ends with the status `f` gives: that
// status, and in `said` the text `f` put there.
inline int InChild(const std::function<int(QString& said)>& f, QString& said) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        QString text;
        const int status = f(text);
        const QByteArray bytes = text.toUtf8();
        (void)!::write(ends[1], bytes.constData(), size_t(bytes.size()));
        _exit(status);
    }
    ::close(ends[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    said = QString::fromUtf8(text);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes this (child) process a member of the team who is not root, with
// `data` as its data folder; false when it cannot.
inline bool BecomeMember(const QString& data) {
    APIsConstants::SetAppDataFolderOverride(data);
    Constants::AppDataFolder = data;
    const gid_t groups[] = {WebTeam};
    return ::setgroups(1, groups) == 0 && ::setgid(MemberGroup) == 0 && ::setuid(Member) == 0;
}

// A data folder of the member's own, where its writes keep their records.
class MemberData : public QTemporaryDir {
public:
    MemberData() : QTemporaryDir(QDir::tempPath() + QStringLiteral("/member-data-XXXXXX")) {
        ::chown(QFile::encodeName(path()).constData(), Member, MemberGroup);
    }
};

// Runs `f` as a member of the team who is not root, in a child process:
// 0 when it gave the empty text, with what it gave in `said`.
inline int AsMember(const std::function<QString()>& f, QString& said) {
    const MemberData data;
    return InChild(
        [&f, &data](QString& text) {
            text = BecomeMember(data.path()) ? f() : QStringLiteral("could not become a member of the team");
            return text.isEmpty() ? 0 : 1;
        },
        said);
}

inline QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Writes a file in each condition (in a folder of its own below `root`, a
// SharedScratch or a folder in one) and checks that it kept them; `expect` adjusts what
// is expected of a writer that sets the permission bits itself.  The
// conditions that cannot be made here are given back with their reasons.
inline QStringList ExpectEachConditionKept(const QString& root, const QString& fileName, const QByteArray& old,
                                           const Write& write, const std::function<void(Facts&)>& expect = {}) {
    QStringList skipped;
    int row = 0;
    for (const Condition& c : Conditions()) {
        SCOPED_TRACE(c.Name);
        const QString folder = root + QStringLiteral("/condition%1").arg(++row);
        QDir().mkpath(folder);
        const QString path = folder + u'/' + fileName;
        {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        if (const QString why = c.Make(path); !why.isEmpty()) {
            skipped << QStringLiteral("%1 (%2)").arg(QLatin1String(c.Name), why);
            continue;
        }
        if (c.ByMember && geteuid() != 0) {
            skipped << QStringLiteral("%1 (only root can write as another user)").arg(QLatin1String(c.Name));
            continue;
        }
        const Facts before = FactsOf(path);
        const QStringList files = FilesIn(folder);
        QString said;
        if (c.ByMember) {
            EXPECT_EQ(AsMember([&] { return write(path); }, said), 0) << said.toStdString();
        } else {
            said = write(path);
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        }
        Facts expected = before;
        if (expect) expect(expected);
        const Facts after = FactsOf(path);
        EXPECT_NE(Read(path), old) << "not written";
        EXPECT_EQ(after.Owner, expected.Owner);
        EXPECT_EQ(after.Group, expected.Group);
        EXPECT_EQ(after.Mode, expected.Mode) << std::oct << after.Mode << " for " << expected.Mode;
        EXPECT_EQ(after.Links, expected.Links);
        EXPECT_EQ(after.Attributes, expected.Attributes) << "attributes: " << after.Attributes.keys().join(' ').constData();
        // The new file is renamed over the old wherever it can be made the same.
        if (c.InPlace) {
            EXPECT_EQ(after.Inode, before.Inode) << "not the same file any more";
        } else {
            EXPECT_NE(after.Inode, before.Inode) << "written in place, not renamed";
        }
        if (before.Links > 1) {
            EXPECT_EQ(Read(SecondName(path)), Read(path)) << "the second name keeps the old content";
        }
        EXPECT_EQ(FilesIn(folder), files);
    }
    return skipped;
}

// The records of writes under way (or stopped) in the user's recovery
// folder, and the new files waiting there to be renamed over their own.
inline QStringList RecordsLeft() {
    QStringList left;
    for (const QString& folder : {WriteRecovery::Folder(), WriteRecovery::MemoryFolder()})
        left += QDir(folder).entryList({QStringLiteral("*.record"), QStringLiteral("*.old"), QStringLiteral("*.new")},
                                       QDir::Files);
    return left;
}

// What the user was told since the last call, for the write under test.
using Told = std::function<QStringList()>;

// The messages in which the core tells of what stopped writes left, kept
// for the test; every other box goes on to the handler there was.
class StoppedWriteMessages {
public:
    StoppedWriteMessages() : previous_(APIsConstants::CurrentMessageBoxHandler()) {
        APIsConstants::SetMessageBoxHandler([this](const APIsConstants::MessageBoxRequest& r) {
            if (r.Title != QLatin1String("Stopped write found")) return previous_ ? previous_(r) : r.DefaultAnswer;
            texts_ << r.Prompt;
            return r.DefaultAnswer;
        });
    }
    ~StoppedWriteMessages() { APIsConstants::SetMessageBoxHandler(previous_); }
    StoppedWriteMessages(const StoppedWriteMessages&) = delete;
    StoppedWriteMessages& operator=(const StoppedWriteMessages&) = delete;
    Told Texts() {
        return [this] { return std::exchange(texts_, {}); };
    }

private:
    APIsConstants::MessageBoxHandler previous_;
    QStringList texts_;
};

// A file whose write fails, then stops the program (killed in a child), at
// each step of both roads (a file with one name is renamed over, one with two
// names written in place), the file left alone or changed by someone since:
// a failed write leaves the old content and tells the user; after a stop, the
// next run of the write finds what was left, puts the file right (the old
// content back where it was half written, a file changed since left as it
// is and its old content kept outside the folder), tells the user which, and
// leaves nothing in the folder.
inline void ExpectEachStepLosesNothing(const QString& folder, const QString& fileName, const QByteArray& old,
                                       const Write& write, const Told& told, bool openBeside = false) {
    using FileReplacement::Step;
    QDir().mkpath(folder);
    const QString path = folder + u'/' + fileName;
    const QString second = SecondName(path);
    const QByteArray changed = "changed by someone since\r\n";
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "in place" : "by renaming");
        QFile::remove(path);
        QFile::remove(second);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        ::chmod(QFile::encodeName(path).constData(), 0644);
        if (twoNames) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
        }
        const QStringList files = FilesIn(folder);
        ASSERT_TRUE(write(path).isEmpty());
        const QByteArray written = Read(path);
        ASSERT_NE(written, old);
        told();
        enum Expect { LeftAlone, Whole, PutBack };
        // The file stopped with the new content written up to `end` over the
        // old: what the next run finds it to be.
        const auto stoppedAt = [&](qsizetype end) {
            const QByteArray file = written.first(end) + old.mid(end);
            return file == old ? LeftAlone : file == written ? Whole : PutBack;
        };
        // Half written in whole blocks.
        const qsizetype half = written.size() / 2 / WriteRecovery::BlockSize * WriteRecovery::BlockSize;
        struct Case {
            Step At;
            const char* Name;
            Expect Then;
        };
        const std::vector<Case> steps =
            twoNames ? std::vector<Case>{{Step::Ready, "the copy of the old content on the disk", LeftAlone},
                                         {Step::HalfWritten, "half written", stoppedAt(half)},
                                         {Step::Written, "written, not yet cut", stoppedAt(written.size())},
                                         {Step::Cut, "cut, not yet on the disk", Whole},
                                         {Step::OnDisk, "on the disk, the copy not yet removed", Whole}}
                     : std::vector<Case>{{Step::Ready, "the new file whole beside the old", LeftAlone},
                                         {Step::Renamed, "renamed, its bits not yet given", Whole}};
        for (const Case& s : steps) {
            SCOPED_TRACE(s.Name);
            Rewrite(path, old);
            const Facts before = FactsOf(path);
            const Step at = s.At;
            // A failure there (none once the file is renamed: it is replaced by then).
            if (at != Step::Renamed) {
                FileReplacement::SetStepHook([at](Step step, const QString&) { return step != at; });
                const QString failed = write(path);
                FileReplacement::SetStepHook({});
                EXPECT_FALSE(failed.isEmpty()) << "the failure was not told";
                EXPECT_EQ(Read(path), old);
                if (twoNames) {
                    EXPECT_EQ(Read(second), old);
                }
                EXPECT_EQ(FilesIn(folder), files);
                EXPECT_EQ(RecordsLeft(), QStringList());
                told();
            }

            for (const bool changedSince : {false, true}) {
                SCOPED_TRACE(changedSince ? "changed since" : "left alone since");
                Rewrite(path, old);
                ::chmod(QFile::encodeName(path).constData(), before.Mode);
                QString said;
                const int status = InChild(
                    [&](QString& text) {
                        FileReplacement::SetStepHook([at](Step step, const QString&) {
                            if (step == at) ::kill(::getpid(), SIGKILL);
                            return true;
                        });
                        text = write(path);
                        return 0;
                    },
                    said);
                EXPECT_EQ(status, -1) << "not stopped there: " << said.toStdString();
                if (changedSince) Rewrite(path, changed);
                // The next run: the write mends first; stopped before it
                // writes, it leaves the file as mended (a writer that finds
                // the new content there already writes nothing).
                FileReplacement::SetStepHook([](Step step, const QString&) { return step != Step::Ready; });
                (void)write(path);
                FileReplacement::SetStepHook({});
                const QString notices = told().join(u'\n');
                const QString name = u'"' + QFileInfo(path).canonicalFilePath() + u'"';
                // A file that may be read beside has its bits once renamed:
                // the write is done, whether the next run finds it stopped
                // there (its record left) or not.
                if (openBeside && at == Step::Renamed) {
                    EXPECT_EQ(Read(path), changedSince ? changed : written);
                    EXPECT_EQ(FactsOf(path).Mode, before.Mode);
                    EXPECT_EQ(FilesIn(folder), files);
                    EXPECT_EQ(RecordsLeft(), QStringList());
                    continue;
                }
                EXPECT_TRUE(notices.contains(name)) << notices.toStdString();
                const bool untouchedSince = !changedSince || (!twoNames && s.Then == LeftAlone);
                if (!untouchedSince) {
                    EXPECT_TRUE(notices.contains(QStringLiteral("has been changed since: it is left as it is")))
                        << notices.toStdString();
                    EXPECT_EQ(Read(path), changed);
                } else if (s.Then == LeftAlone) {
                    EXPECT_TRUE(notices.contains(QStringLiteral("was stopped before it changed the file")))
                        << notices.toStdString();
                    EXPECT_EQ(Read(path), changedSince ? changed : old);
                } else if (s.Then == Whole) {
                    EXPECT_TRUE(notices.contains(QStringLiteral("once the file was written whole"))) << notices.toStdString();
                    EXPECT_EQ(Read(path), written);
                } else {
                    EXPECT_TRUE(notices.contains(QStringLiteral("its earlier content has been put back")))
                        << notices.toStdString();
                    EXPECT_EQ(Read(path), old);
                }
                // Written in place and changed since: the old content is kept, outside the folder, and named.
                const qsizetype keptAt = notices.indexOf(QStringLiteral("is kept in \""));
                EXPECT_EQ(keptAt >= 0, twoNames && changedSince) << notices.toStdString();
                if (keptAt >= 0) {
                    const QString kept = notices.mid(keptAt + 12).section(u'"', 0, 0);
                    EXPECT_TRUE(kept.startsWith(WriteRecovery::Folder() + u'/') ||
                                kept.startsWith(WriteRecovery::MemoryFolder() + u'/'))
                        << kept.toStdString();
                    EXPECT_EQ(Read(kept), old);
                    QFile::remove(kept);
                }
                EXPECT_EQ(FactsOf(path).Mode, before.Mode) << std::oct << FactsOf(path).Mode;
                if (twoNames) {
                    EXPECT_EQ(Read(second), Read(path));
                }
                EXPECT_EQ(FilesIn(folder), files);
                EXPECT_EQ(RecordsLeft(), QStringList());
                // And the run after it writes the file, telling nothing more.
                EXPECT_TRUE(write(path).isEmpty());
                EXPECT_EQ(told(), QStringList());
            }
        }
    }
}

// What another user puts in a file's place, or in the place of the new file
// beside it, while a write of the file is stopped (or before one runs), and
// the next run of that write: it changes nothing that is not the file its
// write made (it knows that file by what it recorded, not by its name),
// follows no link that would give the link's maker what they had not, moves
// nothing of theirs, and tells the user truly.  Each case for the writer
// being root and a member of the team (a child process as another user); the
// other user is the member for root's writes and the pages' author for the
// member's.  Runs only as root.  `openBeside`: the writer's new file has its
// bits before it is renamed (FileReplacement::Options::OpenBeside), so that
// one moved away once renamed is as the write left it, and (where the file
// system makes files with no name) one stopped before it is whole leaves
// nothing beside.
inline void ExpectNothingPlantedIsTaken(const QString& root, const QString& fileName, const QByteArray& old,
                                        const Write& write, const Told& told, bool openBeside = false) {
    using FileReplacement::Step;
    // LinkInTheirFolder: a link in the file's place, the folder given to the link's maker.
    enum class Plant { LinkAtFile, LinkInTheirFolder, TheirFileAtFile, TheirFileBeside, LinkBeside, MovedAway };
    struct Case {
        const char* Name;
        std::optional<Step> StopAt;   // unset: no write was stopped
        bool TwoNames;
        Plant What;
    };
    const std::vector<Case> cases{
        {"not stopped, a link to a private file in the file's place", std::nullopt, false, Plant::LinkAtFile},
        {"not stopped, a link in place of a file with two names", std::nullopt, true, Plant::LinkAtFile},
        {"not stopped, a link in a folder its maker owns", std::nullopt, false, Plant::LinkInTheirFolder},
        {"in place, stopped half written, a link in a folder its maker owns", Step::HalfWritten, true,
         Plant::LinkInTheirFolder},
        {"stopped writing the file beside, a link in the file's place", Step::Begun, false, Plant::LinkAtFile},
        {"stopped writing the file beside, their file in the file's place", Step::Begun, false, Plant::TheirFileAtFile},
        {"stopped writing the file beside, their file in its place", Step::Begun, false, Plant::TheirFileBeside},
        {"stopped with the file beside whole, a link in the file's place", Step::Ready, false, Plant::LinkAtFile},
        {"stopped once renamed, a link in the file's place", Step::Renamed, false, Plant::LinkAtFile},
        {"stopped with the file beside whole, a link in its place", Step::Ready, false, Plant::LinkBeside},
        {"stopped once renamed, the file moved away", Step::Renamed, false, Plant::MovedAway},
        {"in place, stopped with the old content kept, a link in the file's place", Step::Ready, true, Plant::LinkAtFile},
        {"in place, stopped half written, a link in the file's place", Step::HalfWritten, true, Plant::LinkAtFile},
        {"in place, stopped on the disk, a link in the file's place", Step::OnDisk, true, Plant::LinkAtFile},
    };
    const QByteArray secretBytes = "private key\n";
    const QByteArray theirBytes = "their own file\n";
    for (const bool byMember : {false, true}) {
        SCOPED_TRACE(byMember ? "written by a member of the team" : "written by root");
        const uid_t writer = byMember ? Member : 0;
        const gid_t writerGroup = byMember ? MemberGroup : 0;
        const uid_t other = byMember ? Author : Member;
        const MemberData memberData;
        int row = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            const QString base = root + QStringLiteral("/planted%1%2").arg(byMember ? "m" : "r").arg(++row);
            const QString folder = base + QStringLiteral("/site");
            QDir().mkpath(folder);
            ::chmod(QFile::encodeName(base).constData(), 0755);
            ASSERT_EQ(MakeTeamFolder(folder), QString());
            // The writer's private file, outside the folder.
            const QString secret = base + QStringLiteral("/secret.key");
            {
                QFile f(secret);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(secretBytes);
            }
            ASSERT_EQ(Give(secret, writer, writerGroup, 0600), QString());
            const QString path = folder + u'/' + fileName;
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(old);
            }
            // A member writes its own file by renaming, the author's (whom
            // it cannot give a file) in place.
            ASSERT_EQ(Give(path, c.TwoNames && byMember ? Author : writer, WebTeam, 0664), QString());
            if (c.TwoNames) {
                ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(SecondName(path)).constData()), 0);
            }
            // Runs the write as the writer; a kill at `stopAt`, a failure at
            // `failAt`: what it said and what the user was told.
            const auto run = [&](std::optional<Step> stopAt, std::optional<Step> failAt, int& status) {
                QString said;
                status = InChild(
                    [&](QString& text) {
                        if (byMember && !BecomeMember(memberData.path())) {
                            text = QStringLiteral("could not become a member of the team");
                            return 2;
                        }
                        FileReplacement::SetStepHook([stopAt, failAt](Step step, const QString&) {
                            if (stopAt && step == *stopAt) ::kill(::getpid(), SIGKILL);
                            return !failAt || step != *failAt;
                        });
                        text = write(path);
                        text += u'\n' + told().join(u'\n');
                        return 0;
                    },
                    said);
                return said;
            };
            // What the other user puts there.
            const auto plant = [&]() -> QString {
                QString at = path;
                if (c.What == Plant::MovedAway)
                    return Unless(::rename(QFile::encodeName(path).constData(),
                                           QFile::encodeName(folder + QStringLiteral("/moved")).constData()) == 0,
                                  "rename");
                if (c.What == Plant::TheirFileBeside || c.What == Plant::LinkBeside) {
                    const QStringList beside = QDir(folder).entryList({u'.' + fileName + QStringLiteral(".*")},
                                                                      QDir::Files | QDir::Hidden | QDir::System);
                    if (beside.size() != 1) return QStringLiteral("no file beside: %1").arg(beside.join(u' '));
                    at = folder + u'/' + beside.first();
                }
                const QByteArray name = QFile::encodeName(at);
                ::unlink(name.constData());
                if (c.What == Plant::LinkInTheirFolder)
                    if (QString why = Give(folder, other, WebTeam, 02775); !why.isEmpty()) return why;
                if (c.What == Plant::LinkAtFile || c.What == Plant::LinkInTheirFolder || c.What == Plant::LinkBeside) {
                    if (::symlink(QFile::encodeName(secret).constData(), name.constData()) != 0 ||
                        ::lchown(name.constData(), other, WebTeam) != 0)
                        return Unless(false, "symlink");
                } else {
                    QFile f(at);
                    if (!f.open(QIODevice::WriteOnly) || f.write(theirBytes) != theirBytes.size()) return QStringLiteral("write");
                    f.close();
                    // At the mode the write's own file has until it is renamed.
                    if (QString why = Give(at, other, WebTeam, 0600); !why.isEmpty()) return why;
                }
                return QString();
            };
            QString notices;
            int status = 0;
            // A new file that may be read beside has no name until it is
            // whole: stopped before that, the write leaves nothing to take.
            // Whole, it is named in the writer's recovery folder where that
            // is on the same file system, and still nothing is beside.
            const bool leftNothing = openBeside && c.StopAt == Step::Begun;
            if (c.StopAt) {
                const QString said = run(c.StopAt, std::nullopt, status);
                ASSERT_EQ(status, -1) << "not stopped there: " << said.toStdString();
                if (leftNothing) {
                    EXPECT_EQ(FilesIn(folder), QStringList{fileName});
                }
                const bool nothingBeside = FilesIn(folder) == QStringList{fileName};
                if (openBeside && c.StopAt == Step::Ready && nothingBeside) {
                    EXPECT_EQ(Read(path), old);
                }
                if (nothingBeside && (c.What == Plant::TheirFileBeside || c.What == Plant::LinkBeside)) {
                    // Nothing to plant: the next run leaves nothing of the
                    // stopped write in the recovery folder either.
                    notices = run(std::nullopt, Step::Ready, status);
                    EXPECT_EQ(status, 0) << notices.toStdString();
                    EXPECT_EQ(RecordsLeft(), QStringList());
                    continue;
                }
                ASSERT_EQ(plant(), QString());
                // The next run mends, and is stopped before it writes.
                notices = run(std::nullopt, Step::Ready, status);
                ASSERT_EQ(status, 0) << notices.toStdString();
            } else {
                ASSERT_EQ(plant(), QString());
            }
            // The run after it (or the first) writes the file, if it may.
            const QString said = run(std::nullopt, std::nullopt, status);
            ASSERT_EQ(status, 0) << said.toStdString();
            notices += u'\n' + said;
            const QString name = QFileInfo(path).absoluteFilePath();
            // Nothing outside the folder read into it, written or opened.
            EXPECT_EQ(Read(secret), secretBytes);
            EXPECT_EQ(FactsOf(secret).Mode, mode_t(0600)) << std::oct << FactsOf(secret).Mode;
            if (!QFileInfo(path).isSymLink()) {
                EXPECT_FALSE(Read(path).contains(secretBytes));
            }
            EXPECT_FALSE(notices.contains(QStringLiteral("once the file was written whole"))) << notices.toStdString();
            if (c.What == Plant::LinkBeside) {
                // The link stays, named.
                EXPECT_TRUE(KeptFiles::FilesIn(folder).size() >= 2);
                EXPECT_TRUE(notices.contains(QStringLiteral("a symbolic link this write did not make now stands under "
                                                            "the name of its new file")))
                    << notices.toStdString();
            } else if (c.What == Plant::MovedAway && openBeside) {
                EXPECT_EQ(FactsOf(folder + QStringLiteral("/moved")).Mode, mode_t(0664));
                EXPECT_FALSE(notices.contains(QStringLiteral("open to its owner only"))) << notices.toStdString();
            } else if (c.What == Plant::MovedAway) {
                // The file moved away keeps its content; the user is told that
                // only its owner can read it.
                EXPECT_TRUE(notices.contains(QStringLiteral("has been moved or removed since"))) << notices.toStdString();
                EXPECT_TRUE(notices.contains(QStringLiteral("mode 600"))) << notices.toStdString();
            } else if (c.What == Plant::LinkAtFile || c.What == Plant::LinkInTheirFolder) {
                // The link stays, and the user is told it was not written through.
                EXPECT_EQ(QFileInfo(path).symLinkTarget(), QFileInfo(secret).absoluteFilePath());
                EXPECT_TRUE(notices.contains(QStringLiteral("is a symbolic link to \"%1\"").arg(secret)))
                    << notices.toStdString();
                EXPECT_TRUE(notices.contains(u'"' + name + u'"')) << notices.toStdString();
                // A write stopped before the link came is told of too (one
                // that may be read beside is done once renamed).
                if (c.StopAt && !leftNothing && !(openBeside && *c.StopAt == Step::Renamed)) {
                    EXPECT_TRUE(notices.contains(QStringLiteral("A write of \"%1\" was stopped").arg(name)))
                        << notices.toStdString();
                }
            } else {
                // Their file is theirs still: where it was, as it was (the
                // file in the write's place is written, as any file there is).
                const QStringList files = FilesIn(folder);
                const auto theirs = std::find_if(files.begin(), files.end(), [&](const QString& f) {
                    const Facts facts = FactsOf(folder + u'/' + f);
                    return facts.Owner == other && (c.What == Plant::TheirFileBeside ? f != fileName : f == fileName);
                });
                ASSERT_NE(theirs, files.end()) << "their file was taken: " << files.join(u' ').toStdString();
                if (c.What == Plant::TheirFileBeside) {
                    EXPECT_EQ(Read(folder + u'/' + *theirs), theirBytes);
                    EXPECT_EQ(FactsOf(folder + u'/' + *theirs).Mode, mode_t(0600));
                } else {
                    EXPECT_EQ(FactsOf(path).Mode, mode_t(0600)) << "their file given more bits: " << std::oct
                                                                << FactsOf(path).Mode;
                    if (!leftNothing) {
                        EXPECT_TRUE(notices.contains(u'"' + name + u'"')) << notices.toStdString();
                    }
                }
            }
        }
    }
}

} // namespace KeptFiles
