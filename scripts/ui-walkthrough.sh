#!/usr/bin/env bash
# Uses the Setup pages and the two diaries as a grower types, under a window manager, and shoots
# each step: names typed straight after New and after Return, a business delete's questions
# naming the business (answered No), a long farm name in the farm list, the About window, a new
# spray and fertiliser row typed after New Entry, the Weather list, and "Records From" typed over.
# Look at the PNG files afterwards.
#   scripts/ui-walkthrough.sh [BINARY] [FOLDER]   (defaults: build/sanitize/furrowbook, ./walkthrough)
# Needs Xvfb, openbox, xdotool and ImageMagick's import. Clicks are relative to the main window.
set -euo pipefail
binary=${1:-build/sanitize/furrowbook}
folder=${2:-walkthrough}
mkdir -p "$folder"
export DISPLAY=:${FURROWBOOK_DISPLAY:-94}
work=$(mktemp -d)
source "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop
start_client XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data ASAN_OPTIONS=detect_leaks=0 \
    "$binary" --database "$work/furrowbook.db"

log_in_trial
sleep 4
main=$(xdotool search --onlyvisible --name '^Furrowbook$' | head -1)

click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep "${3:-0.8}"; }
type() { xdotool type --delay 60 "$1"; sleep 0.5; }
key() { xdotool key "$@"; sleep 0.6; }
shot() { import -window root "$folder/$1.png"; echo "$folder/$1.png"; }

# Businesses: New Name, then the names typed, Return between them.
click 119 69 1
click 550 151
type "Acme Grains"
key Return
type "Beta Farming"
key Tab
type "second one"
key Return
shot 01-businesses-typed
key Escape
# The grid on one business, another chosen above: Delete names and highlights the chosen one.
click 320 252
click 327 38
click 160 57
click 320 252
click 742 151 1.2
shot 02-delete-question
key Return
sleep 0.5
shot 03-last-chance
key Escape

# Farms: a long name, then the farm list opened.
click 327 38
click 178 89
click 126 99
click 550 151
type "The Long Paddock by the Southern Creek Crossing"
key Return
key Escape
click 471 38
shot 04-farm-list
click 394 57

# Fields and Crops: the names typed after New.
click 190 99
click 550 151
type "Creek Flat"
key Tab
type "7.5"
key Return
shot 05-fields-typed
key Escape
click 615 38
click 530 73
click 253 99
click 550 151
type "Barley"
key Return
shot 06-crops-typed
key Escape

# About.
click 54 9
click 88 29 1
shot 07-about
key Return

# The spray diary of River Flat's oats: a row typed after New Entry, the Weather list, the date.
click 769 38
click 656 73
click 298 69 1
click 746 98 1
type "Glyphosate"
key Tab
type "1.5"
key Return
key Tab Tab Tab Tab Tab
key F2
key alt+Down
sleep 0.4
shot 08-spray-weather-list
key Escape
key Escape
click 272 540
key ctrl+a
type "03/12/2026"
shot 09-records-from-typed

# The fertiliser diary: a copied row named after New Entry.
click 405 69 1
click 746 98 1
type "Urea"
key Tab
key Return
shot 10-fert-typed
