#!/usr/bin/env bash
# A short, bounded fuzzing pass over the PNG reader: builds its libFuzzer
# target with clang in its own build folder and runs it from the PNG fixtures
# with a fixed seed.  Usage: fuzz/run_png_fuzz.sh [runs] [seconds]
source "$(dirname "$0")/../scripts_common.sh"
orv_install_missing
runs="${1:-60000}"
seconds="${2:-40}"
build="${ORV_FUZZ_BUILD_DIR:-$ORV_ROOT/build-fuzz}"

skip() { orv_clang_road_missing "PNG fuzzing" "$1"; }
command -v clang++ >/dev/null || skip "no clang++"
# Only the fuzz folder is configured: the pass builds the reader's own sources.
CC=clang CXX=clang++ cmake -S "$ORV_ROOT/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
grep -q "^ORV_HAVE_LIBFUZZER:INTERNAL=1" "$build/CMakeCache.txt" || skip "clang cannot build libFuzzer targets here"
cmake --build "$build" --target fuzz_PNG
fuzzer="$build/fuzz/fuzz_PNG"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
rm -rf "$artifacts"
mkdir -p "$work/corpus" "$artifacts"
cp "$ORV_ROOT"/tests/fixtures/png/*.png "$work/corpus/"
if [ -d "$ORV_ROOT/tests/fixtures/png/fuzz" ]; then cp "$ORV_ROOT"/tests/fixtures/png/fuzz/* "$work/corpus/" 2>/dev/null || true; fi

set +e
# Leak checks are off: Qt builds some caches once and keeps them.
"$fuzzer" -seed=1 -runs="$runs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -malloc_limit_mb=1024 -max_len=8192 -detect_leaks=0 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work/corpus" > "$build/fuzz.log" 2>&1
rc=$?
set -e
grep -v '^#[0-9]' "$build/fuzz.log" | tail -n 15
if [ "$rc" -ne 0 ]; then
  echo "The PNG fuzzer found an input that breaks the reader (full log: $build/fuzz.log):"
  grep -E -A40 '^==[0-9]+==|runtime error|ERROR' "$build/fuzz.log" | head -n 80
  echo "Add the input to tests/fixtures/png/fuzz/ (base64 below) and fix the reader:"
  for f in "$artifacts"/*; do [ -f "$f" ] && echo "$(basename "$f"): $(base64 -w0 "$f")"; done
fi
exit "$rc"
