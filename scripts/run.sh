#!/usr/bin/env bash
# Builds a release Furrowbook and starts it on the embedded database in the user's data folder
# (created, with the demonstration business, on first run). Extra arguments go to furrowbook.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFURROWBOOK_TESTS=OFF -DFURROWBOOK_BENCH=OFF
cmake --build build/release
exec build/release/furrowbook "$@"
