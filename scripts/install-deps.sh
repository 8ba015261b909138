#!/usr/bin/env bash
# Installs the Debian 12 packages Furrowbook builds, runs and tests with, and makes sure the
# SQLite ODBC driver is registered (the ODBC tests use it in place of a SQL Server).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev qt6-base-dev
          libqt6sql6-sqlite libqt6sql6-odbc unixodbc unixodbc-dev odbcinst tdsodbc
          libsqliteodbc freetds-bin libsqlite3-dev sqlite3 fonts-dejavu-core fonts-liberation2
          poppler-utils clang-format)
for option in "$@"; do
  case "$option" in
    # --package: what building, checking and trying out the Debian package takes besides.
    --package)
      packages+=(dpkg-dev file fakeroot help2man librsvg2-bin desktop-file-utils appstream lintian
                 xvfb xdotool) ;;
    # --fuzz: clang with libFuzzer and the sanitizer runtimes (compiler-rt), and the symbolizer
    # for readable reports (scripts/fuzz.sh).
    --fuzz)
      packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    *)
      echo "usage: $0 [--package] [--fuzz]" >&2
      exit 2 ;;
  esac
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
  lib=$(find /usr/lib -name 'libsqlite3odbc.so' 2>/dev/null | head -n 1)
  if [ -z "$lib" ]; then
    echo "libsqlite3odbc.so not found" >&2
    exit 1
  fi
  tmp=$(mktemp)
  printf '[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%s\nSetup=%s\n' "$lib" "$lib" > "$tmp"
  "${sudo_cmd[@]}" odbcinst -i -d -f "$tmp"
  rm -f "$tmp"
fi
