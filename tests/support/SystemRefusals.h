#pragma once
// What the system refuses a process of a test, as it refuses a user at a limit.
#include <QString>

namespace TestSupport {

// From here on the system starts no thread or process for this process, as
// for a user at the process limit (RLIMIT_NPROC, `ulimit -u`).  Root is not
// held by that limit: run as root, the process's real user becomes "nobody"
// (files are still reached as root) and the calling thread gives up the
// capabilities that lift the limit.  For a process of its own (a death
// test's): nothing is given back.  Returns what failed, or the empty text
// once a thread is refused indeed.
QString RefuseNewThreads();

} // namespace TestSupport
