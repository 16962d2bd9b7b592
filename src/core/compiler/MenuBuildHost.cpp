/*
 * Keeps one pointer to the build host, set and read through the same slot, and falls back to a
 * static default object while it is null.
 */
#include "compiler/MenuBuildHost.h"

#include "base/OrvError.h"

QString MenuBuildHost::GetOffsetString(quint8& index) {
    static const char* const names[] = {"orvIEOffset",    "orvNS6Offset", "orvNS4Offset", "orvOperaOffset",
                                        "orvIEMacOffset", "orvSafOffset", "orvKonOffset"};
    // The index is unsigned, so one test is enough: 6 gives "orvKonOffset", 7 raises the error.
    if (index > 6) RaiseError(ErrNo::SubscriptOutOfRange);
    return QString::fromLatin1(names[index]);
}

namespace CreateMenuRoutines {

namespace {
MenuBuildHost*& installedHost() {
    static MenuBuildHost* host = nullptr;
    return host;
}
} // namespace

MenuBuildHost& BuildHost() {
    static MenuBuildHost standIn;
    return installedHost() ? *installedHost() : standIn;
}

void SetBuildHost(MenuBuildHost* host) { installedHost() = host; }

} // namespace CreateMenuRoutines
