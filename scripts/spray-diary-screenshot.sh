#!/usr/bin/env bash
# Shoots the Spray Diary with a spray's application conditions under the grid, for
# docs/screenshots/TabSprayDiary.png: the demonstration file with the conditions of two sprays of
# Top Paddock's wheat (2007-08) and Home Block's address, the selection bar restored to that crop,
# the client on a virtual display (Xvfb) with openbox, the Spray Diary tab, the first spray.
#   scripts/spray-diary-screenshot.sh [BINARY] [ADMIN] [PNG]
#   (defaults: build/sanitize/furrowbook, build/sanitize/tools/furrowbook-admin/furrowbook-admin,
#    docs/screenshots/TabSprayDiary.png)
# Needs Xvfb, openbox, xdotool, sqlite3 and ImageMagick's import. Look at the PNG afterwards.
set -euo pipefail
binary=${1:-build/sanitize/furrowbook}
admin=${2:-build/sanitize/tools/furrowbook-admin/furrowbook-admin}
png=${3:-docs/screenshots/TabSprayDiary.png}
export DISPLAY=:${FURROWBOOK_DISPLAY:-95}
work=$(mktemp -d)
source "$(dirname "$0")/lib/virtual-desktop.sh"

db=$work/furrowbook.db
ASAN_OPTIONS=detect_leaks=0 "$admin" create "$db" --demo
sqlite3 "$db" <<'SQL'
INSERT INTO FarmDetails (FarmId, PropertyAddress, Occupier)
    VALUES (1, '12 River Rd, Moree NSW 2400', 'Riverbend Grains Pty Ltd');
INSERT INTO SprayConditions (SprayId, StartTime, FinishTime, WindSpeed, WindDirection,
                             Temperature, Humidity, Rain, Equipment, PaddockOrder,
                             ApplicatorAddress, ApplicatorPhone)
    VALUES (1, '2007-05-06 07:30:00', '2007-05-06 09:10:00', 9, 'SE', 14, 62, 'None',
            'Boom sprayer 24 m', 1, '3 Mill St, Moree NSW 2400', '0400 123 456'),
           (2, '2007-07-14 08:15:00', NULL, 12, 'NE', NULL, NULL, NULL, NULL, 2,
            '3 Mill St, Moree NSW 2400', NULL);
SQL
# The selection bar starts on the wheat of Top Paddock, 2007-08.
mkdir -p "$work/config/Dorvik"
cat >"$work/config/Dorvik/Furrowbook.conf" <<'INI'
[General]
User=trial
Year=2007-08
Bus=Riverbend Grains
Farm=Home Block
Pad=Top Paddock
Crop=Wheat
INI

start_desktop
start_client XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data ASAN_OPTIONS=detect_leaks=0 \
    "$binary" --database "$db"

log_in_trial
sleep 8
main=$(xdotool search --onlyvisible --name "^Furrowbook$" | head -1 || true)
[ -n "$main" ] || { import -window root "$png.failed.png"; cat "$work/furrowbook.log" >&2; exit 1; }
xdotool windowsize "$main" 1200 640
sleep 1
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep "${3:-0.8}"; }
# The Spray Diary tab, then the first spray's Chemical cell.
click 299 68 2
click "${FURROWBOOK_FIRST_ROW_X:-330}" "${FURROWBOOK_FIRST_ROW_Y:-112}" 1
mkdir -p "$(dirname "$png")"
import -window "$main" "$png"
echo "$png"
