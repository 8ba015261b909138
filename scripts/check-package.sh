#!/usr/bin/env bash
# Installs the package scripts/package.sh built, uses the installed programs as a grower would
# (the admin tool, a report export, the client up to its login prompt under a virtual screen),
# checks the menu entry and the icon, and removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
deb=$(ls "$PWD"/build/package/furrowbook_*.deb)
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends --reinstall "$deb"

work=$(mktemp -d)
client=""
screen=""
cleanup() {
  [ -n "$client" ] && kill "$client" 2>/dev/null || true
  [ -n "$screen" ] && kill "$screen" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Run from elsewhere, so that nothing can come from the source tree or the build folder.
cd "$work"
test "$(command -v furrowbook)" = /usr/bin/furrowbook
test "$(command -v furrowbook-admin)" = /usr/bin/furrowbook-admin
furrowbook-admin --version
furrowbook --version
man -w furrowbook furrowbook-admin >/dev/null 2>&1 || test -f /usr/share/man/man1/furrowbook.1.gz

furrowbook-admin create farm.db --demo
furrowbook-admin report farm.db farm-summary --season 2007-08 --business "Riverbend Grains" \
  --farm "Home Block" --pdf farm-summary.pdf --csv farm-summary.csv
test -s farm-summary.pdf
grep -q "Field" farm-summary.csv

test -f /usr/share/applications/furrowbook.desktop
desktop-file-validate /usr/share/applications/furrowbook.desktop
test -f /usr/share/icons/hicolor/scalable/apps/furrowbook.svg
test -f /usr/share/icons/hicolor/48x48/apps/furrowbook.png
test -f /usr/share/metainfo/com.dorvik.furrowbook.metainfo.xml

# The installed client on a virtual screen, as far as its login prompt; Escape then ends it.
Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
screen=$!
export DISPLAY=:77
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
HOME="$work" QT_QPA_PLATFORM=xcb furrowbook --database "$work/farm.db" >client.log 2>&1 &
client=$!
prompt=$(timeout 60 xdotool search --sync --name "^Database Login$" | head -n 1)
test -n "$prompt"
echo "The installed client shows its login prompt"
xdotool windowfocus --sync "$prompt" key --window "$prompt" Escape || true
for _ in $(seq 50); do kill -0 "$client" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$client" 2>/dev/null; then
  echo "The client did not end on Escape at its login prompt; ending it"
  kill "$client"
else
  echo "Escape at the login prompt ended the client"
fi
wait "$client" 2>/dev/null || true
client=""

cd /
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -qq furrowbook
test ! -e /usr/bin/furrowbook
echo "The package installs, runs and removes cleanly"
