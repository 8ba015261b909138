#!/usr/bin/env bash
# Runs every benchmark once on a small generated file, so that a benchmark that has stopped
# working fails here instead of going unnoticed. Times are not judged.
#
#   scripts/bench-smoke.sh [BUILD_DIR]    (build/release, configured here when missing)
#
# Fails when the program fails or any benchmark reports an error (state.SkipWithError).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -f "$build/build.ninja" ]; then
  # The benchmarks are measured in a release build; the tests have their own.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFURROWBOOK_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target furrowbook-bench -j2

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:suppressions=$PWD/tests/support/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# A small file and a short delay: every code path of the real runs, in a few seconds.
export FURROWBOOK_BENCH_EXPENSES=${FURROWBOOK_BENCH_EXPENSES:-2000}
export FURROWBOOK_BENCH_SLOW_MS=${FURROWBOOK_BENCH_SLOW_MS:-1}
unset FURROWBOOK_BENCH_DB

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/bench/furrowbook-bench" --benchmark_min_time=0.001 --benchmark_format=console \
  --benchmark_out="$out/smoke.json" --benchmark_out_format=json

count=$(grep -c '"run_name"' "$out/smoke.json" || true)
if [ "$count" -eq 0 ]; then
  echo "bench-smoke: no benchmark ran" >&2
  exit 1
fi
if grep -q '"error_occurred": true' "$out/smoke.json"; then
  echo "bench-smoke: benchmarks that failed:" >&2
  grep -E '"(name|error_message)"' "$out/smoke.json" | grep -B1 '"error_message"' >&2
  exit 1
fi
echo "bench-smoke: $count benchmarks ran without an error"
