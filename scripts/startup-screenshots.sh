#!/usr/bin/env bash
# Shoots the start-up dialogs as a window manager stacks them: a virtual display (Xvfb) with
# openbox, the client on a fresh embedded file, one shot at the login prompt, then Escape at the
# prompt and one shot of the message that follows. Look at the two PNG files: each dialog must
# lie over the start-up window, and its title bar must read its caption alone.
#   scripts/startup-screenshots.sh [BINARY] [FOLDER]   (defaults: build/sanitize/furrowbook, .)
# Needs Xvfb, openbox, xdotool, xprop and ImageMagick's import.
set -euo pipefail
binary=${1:-build/sanitize/furrowbook}
folder=${2:-.}
mkdir -p "$folder"
display=:${FURROWBOOK_DISPLAY:-93}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
pids=($! "${pids[@]}")
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
pids=($! "${pids[@]}")
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config ASAN_OPTIONS=detect_leaks=0 \
    "$binary" --database "$work/furrowbook.db" >"$work/furrowbook.log" 2>&1 &
pids=($! "${pids[@]}")

prompt=
for _ in $(seq 60); do
    prompt=$(DISPLAY=$display xdotool search --name '^Database Login' 2>/dev/null | head -1 || true)
    [ -n "$prompt" ] && break
    sleep 0.5
done
[ -n "$prompt" ] || { echo "no login prompt appeared" >&2; exit 1; }
sleep 1
stacking() { DISPLAY=$display xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //'; }
echo "login prompt $prompt, titled '$(DISPLAY=$display xdotool getwindowname "$prompt")'"
echo "windows, bottom to top: $(stacking)"
DISPLAY=$display import -window root "$folder/startup-login.png"

DISPLAY=$display xdotool key --window "$prompt" Escape
sleep 2
echo "after Escape, bottom to top: $(stacking)"
DISPLAY=$display import -window root "$folder/startup-message.png"
echo "wrote $folder/startup-login.png and $folder/startup-message.png"
