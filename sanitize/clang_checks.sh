#!/usr/bin/env bash
# The clang road of the sanitizer build, short enough for CI.  In the fuzz
# build (the program compiled by clang with the address and undefined-behaviour
# sanitizers, as the fuzz targets use it) the lower floors' test programs are
# built and run under the sanitizers, leaks checked, and every other source and
# test is compiled by clang for its errors.  Runs after the project's build
# (the tests read its program folder); ORV_FUZZ_BUILD_DIR and
# ORV_FUZZ_BUILD_TYPE as for fuzz/run_fuzzers.sh.  Arguments go to ctest.
source "$(dirname "$0")/../scripts_common.sh"
orv_install_missing
build="${ORV_FUZZ_BUILD_DIR:-$ORV_ROOT/build-fuzz}"
command -v clang++ >/dev/null || { echo "Clang checks skipped: no clang++"; exit 0; }
CC=clang CXX=clang++ cmake -S "$ORV_ROOT/fuzz" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE="${ORV_FUZZ_BUILD_TYPE:-RelWithDebInfo}" -DORV_FUZZ_PROGRAM=ON -DORV_CLANG_CHECKS=ON \
  -DORV_PROGRAM_FOLDER="$ORV_BUILD" >/dev/null
grep -q "^ORV_HAVE_LIBFUZZER:INTERNAL=1" "$build/CMakeCache.txt" || { echo "Clang checks skipped: no libFuzzer"; exit 0; }
cmake --build "$build" --parallel "${ORV_BUILD_JOBS:-$(nproc)}" --target orv_clang_checks
orv_sanitizer_options "$build"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
