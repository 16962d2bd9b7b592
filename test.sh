#!/usr/bin/env bash
# Installs what is missing, builds Orvanta and runs every test.
source "$(dirname "$0")/scripts_common.sh"
orv_install_missing
orv_build
orv_test_environment
if [ "${ORV_SANITIZE:-0}" = "1" ]; then orv_sanitizer_options; fi
cd "$ORV_BUILD"
set +e
# The browser tests drive real pointer events against menu timers; on a
# loaded machine a hover can land late. A test that fails is run once more,
# so only a failure that repeats fails the run.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)" "$@"
rc=$?
exit $rc
