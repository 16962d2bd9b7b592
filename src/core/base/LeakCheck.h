#pragma once
// Under the address sanitizer, looks for leaks now, while every library is
// still loaded: at exit the system's GL driver (loaded on a display) is
// already unloaded, and what it leaked could no longer be named, nor
// suppressed by library.  The check at exit is then not made again.  Nothing
// in other builds.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_LEAK_CHECK_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ORV_LEAK_CHECK_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
inline void CheckLeaksBeforeExit() { __lsan_do_leak_check(); }
#else
inline void CheckLeaksBeforeExit() {}
#endif
