// A project file too large for the memory the program may take: File > Open,
// File > Import Project and a project named on the command line refuse it
// with the message of a file they cannot read, and the open project stays.
// Each runs in a process of its own (this test program started again for
// the one row, as a death test does) whose address space is limited to what
// it has mapped once its window is up (for the command line: loaded, before
// its first activation) and 64 MB more, far below what the 100,000 items of
// the file take.  The program was gone from the command line's open
// (std::terminate); the two commands said "Out of memory" through the
// boundary of any command instead of File > Open's message; the command
// line's message said the project that was open had not changed, when the
// user had none open.
#include "CommandsFixture.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>

namespace {

// A main menu with 100,000 items: about 12 MB of file, and several hundred
// megabytes once read. It and the limit below go unused where the address
// sanitizer leaves out the tests that use them.
[[maybe_unused]] QByteArray largeProject() {
    QByteArray file = R"(<?xml version="1.0"?>)"
                      "\r\n"
                      R"(<orv400><menuel><el pr="0" ke="M0" ex="1" m01="Large" ss="Main Group Style"/>)"
                      R"(<el pr="M0" ke="HE"/><el pr="M0" ke="FO"/>)";
    for (int i = 1; i <= 100000; ++i) {
        const QByteArray n = QByteArray::number(i);
        file += R"(<el pr="M0" ke="I)" + n + R"(" ex="0" i011="Item )" + n + R"(" i012="Over" i013="Down" i031="page)" +
                n + R"(.html" ss="Main Items Style"/>)";
    }
    return file + R"(</menuel><styleel/><imgel/><af nm=""/></orv400>)";
}

[[maybe_unused]] void limitAddressSpace() {
    const rlim_t limit = rlim_t(TestSupport::MappedBytes()) + (rlim_t(64) << 20);
    const rlimit r{limit, limit};
    if (setrlimit(RLIMIT_AS, &r) != 0) {
        std::fprintf(stderr, "no address space limit\n");
        std::_Exit(3);
    }
}

} // namespace

TEST_F(CommandsTest, AProjectTooLargeForTheMemoryIsRefusedAsAFileThatCannotBeReadAndTheOpenProjectStays) {
#ifdef ORV_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the limit allows";
#else
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString file = FolderPath(QStringLiteral("large.orv"));
    Write(file, largeProject());
    // The command line's open comes before any project of the user's: its
    // message claims none kept.
    const QString refusal = QStringLiteral("The project file could not be read: There is not enough memory to read it.");
    const QString projectKept = QStringLiteral("\r\nThe project that was open has not changed.");
    // Each row is run once the main window is up with a changed project
    // (its tree in `kept`), but for the command line, whose start-up builds
    // the new menu before it opens the project named.
    const struct {
        const char* Name;
        std::function<void()> Run;
    } rows[] = {
        {"File > Open",
         [&] {
             chosen << file;
             boxes.QueueAnswer(APIsConstants::vbNo);  // the changes are not saved
             limitAddressSpace();
             w->mnuFileOpen->trigger();
         }},
        {"File > Import Project",
         [&] {
             chosen << file;
             limitAddressSpace();
             w->mnuFileImport->trigger();
         }},
        {"a project named on the command line",
         [&] {
             // As the program starts: the window loaded, its first activation
             // (before it is shown) builds the new menu, then opens the project.
             Settings::Save(QStringLiteral("Use Sample Items"), QStringLiteral("0"));
             Module1::SetCommandArguments({file});
             w = std::make_unique<frmMain>();
             w->Load();
             limitAddressSpace();
             w->Form_Activate();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const bool commandLine = &row == &rows[2];
        // What went wrong goes to the child's error output, which the death test shows.
        const auto check = [&] {
            QStringList kept = {QStringLiteral("M0"), QStringLiteral("I1")};
            if (!commandLine) {
                Start(false);
                w->SelectNode(QStringLiteral("I1"));
                w->mnuItemAddItem_Click();
                kept = Shape();
            }
            row.Run();
            QCoreApplication::processEvents();
            for (const auto& box : boxes.Requests())
                std::fprintf(stderr, "[%s] %s\n", qPrintable(box.Title), qPrintable(box.Prompt));
            if (boxes.Requests().isEmpty() || boxes.Requests().last().Title != QLatin1String("Cannot Open File") ||
                boxes.Requests().last().Prompt != (commandLine ? refusal : refusal + projectKept)) {
                std::fprintf(stderr, "the tree holds %lld nodes\n", static_cast<long long>(Shape().size()));
                std::_Exit(1);
            }
            if (Shape() != kept) {
                std::fprintf(stderr, "the tree is now %s\n", qPrintable(Shape().mid(0, 5).join(u' ')));
                std::_Exit(2);
            }
            std::fprintf(stderr, "refused, the open project kept\n");
            std::_Exit(0);
        };
        EXPECT_EXIT(check(), testing::ExitedWithCode(0), "refused, the open project kept");
    }
    GTEST_FLAG_SET(death_test_style, style);
#endif
}
