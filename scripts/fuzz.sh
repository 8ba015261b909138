#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time from its seed corpus. Fails on a crash, a sanitizer report,
# a broken property or a hang; prints the executions each reached.
#
#   scripts/fuzz.sh [SECONDS [NAME...]]   SECONDS per fuzzer (60); NAME as in fuzz/NAME/
#
# Inputs found on the way go to build/fuzz/corpus/NAME/, failing ones to build/fuzz/failures/.
# To replay one: build/fuzz/fuzz/fuzz_NAME FILE
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ "$#" -gt 0 ] && shift
names=("$@")
if [ "${#names[@]}" -eq 0 ]; then
  names=(tsql-translator display-format date-text number-text connection-string page-model-file)
fi

./scripts/install-deps.sh --fuzz
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DFURROWBOOK_FUZZ=ON -DFURROWBOOK_WERROR=ON >/dev/null
cmake --build "$build" -j2

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:suppressions=$PWD/tests/support/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14

rm -rf "$build/failures"
mkdir -p "$build/failures" "$build/logs"
passed=0
failed=0
for name in "${names[@]}"; do
  binary="$build/fuzz/fuzz_${name//-/_}"
  seeds="fuzz/$name/corpus"
  found="$build/corpus/$name"
  log="$build/logs/$name.log"
  mkdir -p "$found"
  dict=()
  [ -f "fuzz/$name/$name.dict" ] && dict=(-dict="fuzz/$name/$name.dict")
  # -timeout: one input running 10 s is a hang; the outer limit catches a fuzzer that stops
  # answering altogether.
  status=0
  timeout --kill-after=10 $((seconds + 120)) "$binary" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/failures/$name-" "${dict[@]}" \
    "$found" "$seeds" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" -eq 0 ] && [ -n "$runs" ]; then
    printf '%-18s %10s executions in %s s\n' "$name" "$runs" "$seconds"
    passed=$((passed + 1))
  else
    echo "$name FAILED (exit $status) after ${runs:-?} executions; the input is in $build/failures/:"
    grep -E -A40 '^==[0-9]+==ERROR|runtime error|==fuzz==|ALARM|Timeout|out-of-memory|deadly signal' \
      "$log" | head -n 80 || tail -n 40 "$log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
