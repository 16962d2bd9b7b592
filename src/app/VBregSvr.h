#pragma once
// Registration of a component library: runs its registration function on a
// thread of its own and waits for it a limited time.
#include <QString>
#include <chrono>

namespace VBregSvr {

// Loads the library and runs "DllRegisterServer" (register true) or
// "DllUnregisterServer"; true when the function ran to its end within the
// wait.  A library that does not load or a missing function give false.
// Where the system starts no thread, the function runs on the caller's,
// without the limit to the wait.  A registration that outlasts the wait is
// left to finish on its own thread (its library stays loaded) and counts as
// failed.
bool RegisterComponent(const QString& path, bool registerIt);

// The wait, 10 000 ms unless a test sets another.
void SetRegistrationWait(std::chrono::milliseconds wait);
std::chrono::milliseconds RegistrationWait();

} // namespace VBregSvr
