// The commands that copy the project's pictures beside a project file (File
// Export, a theme saved into the Theme Gallery, an older project's assets
// folder moved beside its file), stopped between their writes, failing at one
// or short of room: each file they write is left old or new, and a command
// that did not write everything says so and is not called done.
#include "ProjectFileTestSupport.h"
#include "StoppedWrites.h"

#include "dialogs/MissingImagesCheck.h"

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray picture(char fill, qsizetype size) { return QByteArray("GIF89a") + QByteArray(size, fill); }

void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) << path.toStdString();
}

// What a command ended with.
struct Outcome {
    bool Done = false;    // it called itself done
    bool Warned = false;  // it showed a warning
};

} // namespace

class PictureCopies : public ProjectFileTest {
protected:
    TestSupport::IsolatedUserState user;
};

// Each command runs in a child process over the files an earlier run left
// (the exported copy, the theme, the older assets folder), after the
// project's pictures changed: once whole, then stopped on the spot at each of
// its writes in turn, then with that write failing, then with too little
// room for the large picture (a 1 MB limit on the size of a file).
TEST_F(PictureCopies, EachWriteStoppedFailedOrShortOfRoomLeavesOldOrNewFilesAndIsReported) {
    using namespace StoppedWrites;
    constexpr int Unreported = 43;
    constexpr rlim_t Room = 1 << 20;
    const QByteArray newLogo = Bytes(TestSupport::FixturePath("images/logo.gif"));
    // The large picture changed in its last byte only: the copy there looks the same for its first megabyte.
    const QByteArray newBig = picture('n', 3 * (1 << 19));
    const QByteArray oldBig = QByteArray(newBig).replace(newBig.size() - 1, 1, "o");
    const QByteArray oldLogo = picture('o', 30);
    BuildSample();
    writeFile(Path("src/logo.gif"), newLogo);
    writeFile(Path("src/big.gif"), newBig);
    Constants::ProjectImages.Add(Path("src/logo.gif"), false);
    Constants::ProjectImages.Add(Path("src/big.gif"), false);
    Constants::ThemeExportName = "Blue";
    const QString gallery = ProjectFile::ThemeGalleryFolder();

    const auto warnedSince = [&](qsizetype asked) {
        for (qsizetype i = asked; i < boxes.Requests().size(); ++i)
            if (boxes.Requests()[i].Style & APIsConstants::vbExclamation) return true;
        return false;
    };
    // The earlier files of a folder: the given ones, nothing else.
    const auto earlier = [](const QString& folder, const QMap<QString, QByteArray>& files) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        for (auto it = files.cbegin(); it != files.cend(); ++it) writeFile(folder + u'/' + it.key(), it.value());
    };
    const struct {
        const char* what;
        QString folder;                    // the folder whose files the command writes
        std::function<void()> earlier;     // what an earlier run left there
        std::function<Outcome()> command;
        bool allOrNothing;                 // the folder's files are all old or all new
        qsizetype files;                   // how many it writes
    } roads[] = {
        {"File Export", Path("out"),
         [&] {
             earlier(Path("out"), {{"copy.orv", "<?xml version=\"1.0\"?>\r\n<orv400/>"},
                                   {"copy-assets/logo.gif", oldLogo},
                                   {"copy-assets/big.gif", oldBig}});
         },
         [&] {
             const qsizetype asked = boxes.Requests().size();
             const bool done = ProjectFile::ExportFile(Path("out/copy.orv"));
             return Outcome{done, warnedSince(asked)};
         },
         false, 3},
        {"Export New Theme", gallery,
         [&] {
             earlier(gallery, {{"Blue.orv", "<?xml version=\"1.0\"?>\r\n<orv400/>"},
                               {"Blue-assets/logo.gif", oldLogo},
                               {"Blue-assets/big.gif", oldBig}});
         },
         [&] {
             const qsizetype asked = boxes.Requests().size();
             const bool done = ProjectFile::WriteThemeFile();
             return Outcome{done, warnedSince(asked)};
         },
         false, 3},
        // The older folder holds the pictures; the new one beside the project file is not there yet.
        {"assets folder moved", Path("moved/p-assets"),
         [&] {
             earlier(Path("moved"), {{"old/logo.gif", newLogo}, {"old/big.gif", newBig}});
         },
         [&] {
             const qsizetype asked = boxes.Requests().size();
             Constants::AssetsFolder = Path("moved/old");
             QString project = Path("moved/p.orv");
             ProjectFile::CheckIfImagesExistsV4(project);
             const bool done = Constants::AssetsFolder == Path("moved/p-assets") &&
                               host.Shown.contains("Project Assets Folder not located where expected");
             return Outcome{done, warnedSince(asked)};
         },
         true, 2},
    };

    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        road.earlier();
        const State before = StateOf(road.folder);
        // Runs the command in a child: whole, it is done without a warning;
        // otherwise it is not done, and warns.
        const auto run = [&](Mode mode, int at, int& status, rlim_t room = RLIM_INFINITY) {
            road.earlier();
            return RunChild(mode, at, [&] {
                if (room != RLIM_INFINITY) {
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{room, room};
                    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
                }
                const Outcome outcome = road.command();
                const bool whole = mode == Whole && room == RLIM_INFINITY;
                if (whole) return outcome.Done && !outcome.Warned ? 0 : 1;
                return !outcome.Done && outcome.Warned ? 0 : Unreported;
            }, status);
        };
        const auto expectOldOrNew = [&](const State& now, const State& after, const QString& inProgress) {
            ExpectOldOrNew(now, before, after, inProgress.mid(road.folder.size() + 1));
            if (road.allOrNothing) {
                EXPECT_TRUE(now == before || now == after) << "a part of the files";
            }
        };

        int status = 0;
        const QStringList writes = run(Whole, 0, status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the whole run failed: " << status;
        const State after = StateOf(road.folder);
        // Each file is new, and each was put in place whole, once.
        ASSERT_EQ(after.size(), road.files);
        QStringList changed, written;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            EXPECT_FALSE(before.value(it.key()) == *it) << it.key().toStdString();
            changed << QFileInfo(it.key()).fileName();
        }
        for (const QString& path : writes) written << QFileInfo(path).fileName();
        changed.sort();
        written.sort();
        EXPECT_EQ(written.join(u' ').toStdString(), changed.join(u' ').toStdString());
        EXPECT_EQ(after[QStringList(after.keys()).filter("big.gif").value(0)].Bytes, newBig);

        for (int at = 1; at <= writes.size(); ++at) {
            SCOPED_TRACE(QStringLiteral("write %1 of %2: %3").arg(at).arg(writes.size()).arg(writes[at - 1]).toStdString());
            run(Stop, at, status);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Stopped) << status;
            expectOldOrNew(StateOf(road.folder), after, writes[at - 1]);
            run(Fail, at, status);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed write went unreported";
            expectOldOrNew(StateOf(road.folder), after, QString());
        }
        SCOPED_TRACE("short of room");
        run(Whole, 0, status, Room);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a picture that did not fit went unreported";
        const State starved = StateOf(road.folder);
        expectOldOrNew(starved, after, QString());
        if (!road.allOrNothing) {
            EXPECT_EQ(starved.size(), road.files);
        }
    }
}
