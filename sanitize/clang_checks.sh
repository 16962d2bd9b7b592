#!/usr/bin/env bash
# The clang road of the sanitizer build, short enough for CI.  In the
# documented sanitizer build (ORV_SANITIZE=ON with clang, its libraries also
# carrying the fuzzer's coverage: the build fuzz/run_fuzzers.sh uses) the
# program, its add-ins and the test programs of the document core, the lower
# floors (project files, text builder, PNG, site maps, the readers' replays)
# and a few of the windows (the main window's commands, the toolkit) are built
# (so the shared libraries are linked as the sanitizers need), and those tests
# run under the address and undefined-behaviour sanitizers, leaks checked.
# ORV_FUZZ_BUILD_DIR and ORV_FUZZ_BUILD_TYPE as for fuzz/run_fuzzers.sh;
# arguments go to ctest.  Without clang or libFuzzer it is skipped, or fails
# under CI=true.  `ORV_SANITIZE=1 ./test.sh` runs the whole suite so.
source "$(dirname "$0")/../scripts_common.sh"
orv_install_missing
build="${ORV_FUZZ_BUILD_DIR:-$ORV_ROOT/build-fuzz}"
folders=(core model projectfile projectfile2 compiler images sitemaps commands toolkit)
orv_configure_clang_road "Clang checks" "$build" "${ORV_FUZZ_BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$build" --parallel "${ORV_BUILD_JOBS:-$(nproc)}" --target Orvanta $(printf 'tests_%s ' "${folders[@]}") \
  $(printf 'fuzz_%s_replay ' ReadImageInfo PNG project older import library page)
orv_test_environment
orv_sanitizer_options "$build"
cd "$build"
ctest --output-on-failure -j"$(nproc)" -R "^($(IFS='|'; echo "${folders[*]}"))\." "$@"
