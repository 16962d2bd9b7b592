#!/usr/bin/env bash
# Runs every fuzz target of the project for a given time each: the PNG reader,
# the image file header reader, the project, older project, import and
# library data file readers, and the scan of a web page that linking reads.  Builds them in the sanitizer build made with
# clang, whose program libraries carry the fuzzer's coverage
# (orv_configure_clang_road).  Usage: fuzz/run_fuzzers.sh [seconds] [targets...]
# ORV_FUZZ_PARALLEL targets run at a time (default 2).  Findings are kept in
# build-fuzz/findings/<target>/; the logs in build-fuzz/logs/.  ORV_FUZZ_BUILD_DIR
# and ORV_FUZZ_BUILD_TYPE choose another build (CI: build-clang, Check).
# Without clang or libFuzzer it is skipped, or fails under CI=true.
source "$(dirname "$0")/../scripts_common.sh"
orv_install_missing
seconds="${1:-60}"
shift || true
build="${ORV_FUZZ_BUILD_DIR:-$ORV_ROOT/build-fuzz}"
parallel="${ORV_FUZZ_PARALLEL:-2}"

orv_configure_clang_road "Fuzzing" "$build" "${ORV_FUZZ_BUILD_TYPE:-RelWithDebInfo}"

# target, seed folder, largest input
declare -A seeds=(
  [PNG]=tests/fixtures/png [ReadImageInfo]=tests/fixtures/images [project]=tests/fixtures/fuzz/project
  [older]=tests/fixtures/fuzz/older [import]=tests/fixtures/fuzz/import [library]=tests/fixtures/fuzz/library
  [page]=tests/fixtures/fuzz/page)
declare -A maxlen=([PNG]=8192 [ReadImageInfo]=4096 [project]=16384 [older]=8192 [import]=8192 [library]=4096 [page]=8192)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(PNG ReadImageInfo project older import library page)
cmake --build "$build" --parallel "${ORV_BUILD_JOBS:-3}" --target $(printf 'fuzz_%s ' "${targets[@]}")

mkdir -p "$build/logs"
rm -f "$build"/logs/*.rc
set +e  # a target's finding is reported below, after every target ran
run_one() {
  local t="$1" corpus="$build/corpus/$1" findings="$build/findings/$1/"
  mkdir -p "$corpus" "$findings"
  cp -r "$ORV_ROOT/${seeds[$t]}/." "$corpus/" 2>/dev/null || true
  # Leaks are not findings: Qt keeps some caches for the life of the program.
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 -malloc_limit_mb=1024 \
    -max_len="${maxlen[$t]}" -print_final_stats=1 -artifact_prefix="$findings" "$corpus" \
    > "$build/logs/$t.log" 2>&1
  echo $? > "$build/logs/$t.rc"
}
running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
done
wait

status=0
for t in "${targets[@]}"; do
  rc="$(cat "$build/logs/$t.rc" 2>/dev/null || echo 1)"
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$')"
  if [ "$rc" -eq 0 ]; then
    echo "$t: ${runs:-?} runs in ${seconds}s, no finding"
  else
    echo "$t: a finding (log: $build/logs/$t.log, input in $build/findings/$t/)"
    grep -E -m5 'ERROR|runtime error|escaped|differently|reopen' "$build/logs/$t.log" || true
    status=1
  fi
done
exit "$status"
