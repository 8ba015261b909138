#!/usr/bin/env bash
# Fails when clang-format (with the repository's .clang-format) would change a C++ file under
# src/, tests/, tools/, bench/ or fuzz/. Prints the files and the first differences.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  ./scripts/install-deps.sh
fi

mapfile -d '' files < <(find src tests tools bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) \
                          -print0 | sort -z)
if [ "${#files[@]}" -eq 0 ]; then
  echo "check-format: no sources found" >&2
  exit 1
fi

if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo >&2
  echo "check-format: the files above are not formatted; run" >&2
  echo "  clang-format -i <file>..." >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted as .clang-format asks ($(clang-format --version))"
