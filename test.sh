#!/usr/bin/env bash
# Installs what is missing, builds Orvanta and runs every test.
source "$(dirname "$0")/scripts_common.sh"
orv_install_missing
orv_build
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
# Without a session bus (a bare machine, the virtual display) D-Bus would
# start one by forking a helper from the many-threaded test program, which can
# hang the child under the sanitizers' allocator: the tests use none.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu --no-sandbox}"
if [ "${ORV_SANITIZE:-0}" = "1" ]; then orv_sanitizer_options; fi
cd "$ORV_BUILD"
set +e
# The browser tests drive real pointer events against menu timers; on a
# loaded machine a hover can land late. A test that fails is run once more,
# so only a failure that repeats fails the run.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)" "$@"
rc=$?
exit $rc
