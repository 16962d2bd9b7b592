/*
 * Sets the process limit to zero so that new threads and processes are refused, then proves it by
 * trying to start one thread.
 */
#include "SystemRefusals.h"

#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace TestSupport {

QString RefuseNewThreads() {
    const auto failed = [](const char* what) {
        return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    };
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_NPROC, &none) != 0) return failed("no process limit");
    if (getuid() == 0) {
        constexpr uid_t nobody = 65534;
        // Only the real user changes, as the limit is counted by it; -1 leaves the effective and
        // saved users as they are.
        if (setresuid(nobody, uid_t(-1), uid_t(-1)) != 0) return failed("the real user stays root");
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
        if (syscall(SYS_capget, &header, caps) != 0) return failed("no capabilities read");
        // Each capability is one bit in 32-bit words: CAP_SYS_ADMIN (21) and CAP_SYS_RESOURCE (24)
        // are bits 21 and 24 of caps[0].
        for (const int cap : {CAP_SYS_ADMIN, CAP_SYS_RESOURCE}) caps[cap / 32].effective &= ~(1u << (cap % 32));
        if (syscall(SYS_capset, &header, caps) != 0) return failed("the capabilities stay");
    }
    try {
        std::thread([] {}).join();
    } catch (const std::system_error&) {
        return QString();
    }
    return QStringLiteral("a thread still starts");
}

} // namespace TestSupport
