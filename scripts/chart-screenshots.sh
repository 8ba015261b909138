#!/usr/bin/env bash
# Pictures of the charts for the documentation: the first page of the Season Overview and of the
# Business Summary (exported by furrowbook-admin from the demonstration data, the PDF turned
# into a PNG), and the Analysis tab with its shaded table and chart (the client on a virtual
# display with openbox, the selection restored from a settings file, the revenue name picked).
# Look at the PNG files afterwards.
#   scripts/chart-screenshots.sh [BUILD] [FOLDER]   (defaults: build/sanitize, docs/screenshots)
# Needs Xvfb, openbox, xdotool, ImageMagick's import and poppler's pdftoppm.
set -euo pipefail
build=${1:-build/sanitize}
folder=${2:-docs/screenshots}
mkdir -p "$folder"
export DISPLAY=:${FURROWBOOK_DISPLAY:-95}
work=$(mktemp -d)
source "$(dirname "$0")/lib/virtual-desktop.sh"
export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen LC_ALL=C

# The reports' first pages.
admin=$build/tools/furrowbook-admin/furrowbook-admin
"$admin" create "$work/demo.db" --demo >/dev/null
page() {
    local name=$1 picture=$2
    shift 2
    "$admin" report "$work/demo.db" "$name" --printed-at 2009-06-30T10:15:00 \
        --business "Riverbend Grains" "$@" --pdf "$work/$name.pdf"
    pdftoppm -png -r 96 -f 1 -l 1 -singlefile "$work/$name.pdf" "$folder/$picture"
    echo "$folder/$picture.png"
}
page season-overview SeasonOverview --season 2007-08 --farm "Home Block"
page business-summary BusinessSummary --season 2007-08

# The Analysis tab, for Top Paddock's wheat in 2007-08.
mkdir -p "$work/config/Dorvik"
cat >"$work/config/Dorvik/Furrowbook.conf" <<'CONF'
[Furrowbook]
User=trial
Year=2007-08
Bus=Riverbend Grains
Farm=Home Block
Pad=Top Paddock
Crop=Wheat
CONF
start_desktop
start_client XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    "$build/furrowbook" --database "$work/client.db"
log_in_trial
sleep 4
main=$(xdotool search --onlyvisible --name '^Furrowbook$' | head -1)
xdotool windowsize "$main" 1200 860
xdotool windowmove "$main" 20 10
sleep 1
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep "${3:-1}"; }
# The crop of the field (the list's first), the last tab (" Analysis "), then the revenue name.
click "${FURROWBOOK_CROP_X:-771}" "${FURROWBOOK_CROP_Y:-37}"
xdotool key Down Return
sleep 1.5
click "${FURROWBOOK_ANALYSIS_TAB_X:-727}" "${FURROWBOOK_ANALYSIS_TAB_Y:-68}" 1.5
import -window root "${FURROWBOOK_DEBUG_SHOTS:-$work}/tab.png"
# The list's first name, Wheat APW.
click "${FURROWBOOK_REVNAME_X:-1180}" "${FURROWBOOK_REVNAME_Y:-100}" 0.8
xdotool key Down Return
sleep 1.5
import -window "$main" "$folder/TabSheetAnalysisChart.png"
echo "$folder/TabSheetAnalysisChart.png"
