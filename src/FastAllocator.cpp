// Linked into each program that allocates with mimalloc (see
// orv_use_fast_allocator in CMakeLists.txt).
//
// The allocator takes its memory from the system in large (2 MB) pages where
// the system allows them.  At a few thousand items a project's records, its
// parsed file and its built texts run to tens of megabytes: in 4 KB pages
// that is more pages than the processor keeps the addresses of, and every
// pass over them (open, save, build, close) pays for looking pages up again,
// so that those passes grew faster than the project.
// MIMALLOC_LARGE_OS_PAGES in the environment still decides, when it is set.
#include <mimalloc.h>

#include <cstdlib>

namespace {

const bool largePages = [] {
    if (!std::getenv("MIMALLOC_LARGE_OS_PAGES")) mi_option_enable(mi_option_large_os_pages);
    return true;
}();

} // namespace
