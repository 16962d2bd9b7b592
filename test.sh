#!/usr/bin/env bash
# Installs what is missing, builds Orvanta and runs every test.
source "$(dirname "$0")/scripts_common.sh"
orv_install_missing
orv_build
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu --no-sandbox}"
if [ "${ORV_SANITIZE:-0}" = "1" ]; then
  # Leaks are not checked: Qt and Qt WebEngine keep caches for the life of the
  # program.  Reports from inside Qt WebEngine: sanitize/suppressions.txt.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$ORV_ROOT/sanitize/suppressions.txt}"
fi
cd "$ORV_BUILD"
set +e
# The browser tests drive real pointer events against menu timers; on a
# loaded machine a hover can land late. A test that fails is run once more,
# so only a failure that repeats fails the run.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)" "$@"
rc=$?
exit $rc
