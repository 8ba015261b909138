#!/usr/bin/env bash
# Builds the sanitizer configuration (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# every test headless. Fails on any failing test or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:suppressions=$PWD/tests/support/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFURROWBOOK_SANITIZE=ON -DFURROWBOOK_WERROR=ON
cmake --build build/sanitize
ctest --test-dir build/sanitize --output-on-failure -j2 --timeout 600
