// File > Open and File > Import Project of a project above 64 KB (checked on
// a thread of its own beside its reading) when the system refuses what the
// program asks of it.  A refused thread (a user at the process limit): the
// project opens or is imported all the same, and a damaged one is refused
// with the usual message; refused files (no descriptor left for a file):
// the message of a file that cannot be read, the open project kept.  Each
// row runs in a process of its own (this test program started again for the
// one row, as a death test does) whose refusal is set once its window is up.  With no
// thread the program was gone (std::terminate, exit 134) and the user's
// changes with it.  Refused memory is MemoryLimitTest's.
#include "CommandsFixture.h"
#include "SystemRefusals.h"

#include <QImage>
#include <QPainter>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

#if defined(__x86_64__)
constexpr unsigned nativeArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned nativeArch = AUDIT_ARCH_AARCH64;
#else
#error "the architecture of the system call filter"
#endif

// From here on every file the process opens is refused as at its descriptor
// limit (EMFILE).  A system call filter refuses the opening of files alone,
// not every descriptor as the limit would: the undefined-behaviour sanitizer
// makes pipes of its own to check that memory can be read, and without them
// it takes every virtual call for a fault.
void refuseNewFiles() {
    std::vector<sock_filter> filter{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nativeArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    const std::vector<unsigned> opens{
#ifdef __NR_open
        __NR_open,
#endif
#ifdef __NR_creat
        __NR_creat,
#endif
#ifdef __NR_openat2
        __NR_openat2,
#endif
        __NR_openat};
    for (std::size_t i = 0; i < opens.size(); ++i)
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, opens[i], std::uint8_t(opens.size() - i), 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EMFILE & SECCOMP_RET_DATA)));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) {
        std::perror("files not refused");
        std::_Exit(3);
    }
    if (const int fd = ::open("/dev/null", O_RDONLY); fd >= 0 || errno != EMFILE) std::_Exit(3);
}

// Qt draws and blends large areas on threads of a pool of its own and waits
// for them; at the process limit a pool thread the system refuses to start
// never comes, and the window's drawing waits for ever (the README names
// this).  The pool's threads are started here, before the limit, so that the
// rows are about Open and Import alone, whenever the window draws.
void startQtDrawingThreads() {
    QImage source(256, 4096, QImage::Format_RGB32), target(256, 4096, QImage::Format_ARGB32_Premultiplied);
    source.fill(QColor(200, 100, 50));
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.drawImage(0, 0, source);
    painter.fillRect(target.rect(), QColor(10, 20, 30, 128));
}

void refuseNewThreads() {
    startQtDrawingThreads();
    if (const QString why = TestSupport::RefuseNewThreads(); !why.isEmpty()) {
        std::fprintf(stderr, "threads not refused (%s)\n", qPrintable(why));
        std::_Exit(3);
    }
}

} // namespace

TEST_F(CommandsTest, OpenAndImportOfALargeProjectSurviveARefusedThreadOrFile) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A project of 10 nodes, with a comment that takes it above 64 KB.
    const QByteArray small = ReadAll(TestSupport::FixturePath(QStringLiteral("projects/small.orv")));
    ASSERT_TRUE(small.contains("<orv400>"));
    const QByteArray large = QByteArray(small).replace("<orv400>", "<orv400><!--" + QByteArray(200000, 'c') + "-->");
    const QString whole = FolderPath(QStringLiteral("large.orv")), damaged = FolderPath(QStringLiteral("damaged.orv"));
    Write(whole, large);
    Write(damaged, QByteArray(large).replace(R"(i011="Home")", R"(i011="Home & Away")"));
    // The project's tree as it opens with nothing refused.
    Start(false);
    chosen << whole;
    w->mnuFileOpen->trigger();
    const QStringList opened = Shape();
    ASSERT_GT(opened.size(), 5);
    ASSERT_TRUE(boxes.Requests().isEmpty());

    enum class Refused { Thread, File };
    const struct {
        const char* Name;
        Refused What;
        bool Open;  // else File > Import Project
        const QString& File;
        const char* Refusal;  // the start of the message; nullptr: the project opens or is imported
    } rows[] = {
        {"File > Open, no thread", Refused::Thread, true, whole, nullptr},
        {"File > Import Project, no thread", Refused::Thread, false, whole, nullptr},
        {"File > Open of a damaged project, no thread", Refused::Thread, true, damaged,
         "The project file could not be read: The file is not well-formed XML ("},
        {"File > Import Project of a damaged project, no thread", Refused::Thread, false, damaged,
         "The project file could not be read: The file is not well-formed XML ("},
        {"File > Open, no file", Refused::File, true, whole,
         "The project file could not be read: Too many open files\r\nThe project that was open has not changed."},
        {"File > Import Project, no file", Refused::File, false, whole,
         "The project file could not be read: Too many open files\r\nThe project that was open has not changed."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // What went wrong goes to the child's error output, which the death test shows.
        const auto check = [&] {
            w.reset();
            Start(false);
            // A changed project, which the refusal must leave as it is.
            w->SelectNode(QStringLiteral("I1"));
            w->mnuItemAddItem_Click();
            const QStringList kept = Shape();
            const qsizetype before = boxes.Requests().size();
            // Refused threads make the real user another than root, which
            // must reach the files as the user of the limit does.
            ::chmod(QFile::encodeName(Folder()).constData(), 0755);
            row.What == Refused::Thread ? refuseNewThreads() : refuseNewFiles();
            chosen << row.File;
            if (row.Open) {
                boxes.QueueAnswer(APIsConstants::vbNo);  // the changes are not saved
                w->mnuFileOpen->trigger();
            } else {
                w->mnuFileImport->trigger();
            }
            QCoreApplication::processEvents();
            // The question whether to save the changes aside, and, with no
            // file to be had, the true word that the preview could not be
            // written either.
            const QStringList boxesShown = [&] {
                QStringList out;
                for (const auto& box : boxes.Requests().mid(before))
                    if (!box.Prompt.startsWith(QLatin1String("Do you want to save the changes")) &&
                        !(row.What == Refused::File && box.Title == QLatin1String("Preview not written")))
                        out << box.Title + QStringLiteral(": ") + box.Prompt;
                return out;
            }();
            for (const auto& box : boxes.Requests().mid(before))
                std::fprintf(stderr, "[box] %s: %s\n", qPrintable(box.Title), qPrintable(box.Prompt));
            const QStringList now = Shape();
            if (row.Refusal) {
                if (boxesShown.size() != 1 || !boxesShown[0].startsWith(QStringLiteral("Cannot Open File: ") +
                                                                        QLatin1String(row.Refusal)))
                    std::_Exit(1);
                if (now != kept) {
                    std::fprintf(stderr, "the tree is now %s\n", qPrintable(now.mid(0, 12).join(u' ')));
                    std::_Exit(2);
                }
                std::fprintf(stderr, "refused, the open project kept\n");
                std::_Exit(0);
            }
            // Imported: the project's nodes below one new item.
            const bool done = row.Open ? now == opened : now.size() == kept.size() + 1 + opened.size();
            if (!boxesShown.isEmpty() || !done) {
                std::fprintf(stderr, "the tree is now %s\n", qPrintable(now.mid(0, 30).join(u' ')));
                std::_Exit(1);
            }
            std::fprintf(stderr, "done\n");
            std::_Exit(0);
        };
        EXPECT_EXIT(check(), testing::ExitedWithCode(0), row.Refusal ? "refused, the open project kept" : "done");
    }
    GTEST_FLAG_SET(death_test_style, style);
}
