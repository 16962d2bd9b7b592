// Opening a small PNG file costs memory by its size, not by the reader's
// largest allowed file: it opens in a child process that may map no more than
// 256 MB beyond what the test program has mapped already (its libraries alone
// take about as much).
#include "TestSupport.h"

#include "images/LoadPNG.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(LoadPNG, OpensUnderA256MBAddressSpaceLimit) {
#ifdef ORV_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#else
    const QString path = TestSupport::FixturePath(QStringLiteral("png/c2d8_13x17.png"));
    ASSERT_TRUE(QFile::exists(path));
    const rlim_t mapped = TestSupport::MappedBytes();
    ASSERT_GT(mapped, rlim_t(0));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlim_t limit = mapped + (rlim_t(256) << 20);
        const rlimit r{limit, limit};
        if (setrlimit(RLIMIT_AS, &r) != 0) _exit(3);
        int code = 1;
        try {
            LoadPNG png;
            png.OpenPNG(path);
            code = png.Width() == 13 && png.Height() == 17 ? 0 : 2;
        } catch (...) {
            code = 4;  // out of memory, or the file refused
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}
