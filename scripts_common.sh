# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail
ORV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# ORV_SANITIZE=1 builds everything under the address and undefined-behaviour
# sanitizers, in a folder of its own.
if [ "${ORV_SANITIZE:-0}" = "1" ]; then
  ORV_BUILD="${ORV_BUILD_DIR:-$ORV_ROOT/build-sanitize}"
else
  ORV_BUILD="${ORV_BUILD_DIR:-$ORV_ROOT/build}"
fi
ORV_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  qt6-webengine-dev libqt6webenginecore6-bin
  libpugixml-dev libexpat1-dev libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core openbox x11-utils
  xdg-utils shared-mime-info desktop-file-utils libglib2.0-bin
  xdotool libx11-dev
  firefox-esr
)

orv_install_missing() {
  local missing=()
  for p in "${ORV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The environment the test programs run in.
orv_test_environment() {
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
  # Without a session bus (a bare machine, the virtual display) D-Bus would
  # start one by forking a helper from the many-threaded test program, which can
  # hang the child under the sanitizers' allocator: the tests use none.
  export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu --no-sandbox}"
}

# The sanitizers' options for a run of the tests or the fuzzers: leaks are
# checked, with the suppressions of sanitize/lsan-*.supp that the build folder
# ($1, default the sanitizer build's) joins into lsan.supp; the browser test
# programs turn one check off themselves (tests/support/test_main.cpp).
# Reports from inside Qt WebEngine: sanitize/suppressions.txt.
orv_sanitizer_options() {
  local build="${1:-$ORV_BUILD}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$build/lsan.supp:print_suppressions=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$ORV_ROOT/sanitize/suppressions.txt}"
}

orv_build() {
  local sanitize=OFF
  if [ "${ORV_SANITIZE:-0}" = "1" ]; then
    sanitize=ON
    # clang builds the sanitized program in a fraction of g++'s time.
    if command -v clang++ >/dev/null && [ ! -f "$ORV_BUILD/CMakeCache.txt" ]; then export CC=clang CXX=clang++; fi
  fi
  cmake -S "$ORV_ROOT" -B "$ORV_BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${ORV_BUILD_TYPE:-RelWithDebInfo}" \
    -DORV_SANITIZE="$sanitize" >/dev/null
  cmake --build "$ORV_BUILD" --parallel "${ORV_BUILD_JOBS:-$(nproc)}"
}

# The clang road (fuzz/run_fuzzers.sh, sanitize/clang_checks.sh) where it
# cannot run ($1 names the road, $2 why): skipped with a note, but under CI
# (CI=true) the run fails, so that a machine without clang or libFuzzer does
# not pass in silence.
orv_clang_road_missing() {
  if [ "${CI:-}" = "true" ]; then
    echo "$1 cannot run: $2" >&2
    exit 1
  fi
  echo "$1 skipped: $2"
  exit 0
}

# Configures the clang road's build in folder $1 (build type $2): the
# documented sanitizer build (ORV_SANITIZE=ON, clang) whose libraries also
# carry libFuzzer's coverage, so that it holds the readers' libFuzzer targets
# beside the sanitized tests.  Stops the road (see above) without clang or
# libFuzzer.
orv_configure_clang_road() {
  local road="$1" build="$2" type="$3"
  command -v clang++ >/dev/null || orv_clang_road_missing "$road" "no clang++"
  CC=clang CXX=clang++ cmake -S "$ORV_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DORV_SANITIZE=ON -DORV_FUZZ_PROGRAM=ON >/dev/null
  grep -q "^ORV_HAVE_LIBFUZZER:INTERNAL=1" "$build/CMakeCache.txt" || orv_clang_road_missing "$road" "no libFuzzer"
}
