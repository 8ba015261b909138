#!/usr/bin/env bash
# Shoots File, Deleted Records... under a window manager: a virtual display (Xvfb) with openbox,
# the client on a fresh demonstration file from which two records were deleted and kept, and the
# window opened from the File menu. Look at the PNG afterwards.
#   scripts/deleted-records-screenshot.sh [BUILD] [FOLDER]  (defaults: build/sanitize, docs/screenshots)
# Needs Xvfb, openbox, xdotool and ImageMagick's import.
set -euo pipefail
build=${1:-build/sanitize}
folder=${2:-docs/screenshots}
mkdir -p "$folder"
export DISPLAY=:${FURROWBOOK_DISPLAY:-95}
work=$(mktemp -d)
source "$(dirname "$0")/lib/virtual-desktop.sh"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data ASAN_OPTIONS=detect_leaks=0

"$build/tools/furrowbook-admin/furrowbook-admin" create "$work/furrowbook.db" --demo
# Two deletes as the Crops and Farms pages make them, each kept in a deletion record first: the
# crop Wheat on Top Paddock, then the farm Kellys with its fields, crops, lines and diaries.
python3 - "$work/furrowbook.db" "$XDG_DATA_HOME/Dorvik/Furrowbook/deleted" <<'PY'
import json, os, sqlite3, sys
db, folder = sys.argv[1], sys.argv[2]
os.makedirs(folder, exist_ok=True)
con = sqlite3.connect(db)
on_farm = "PaddockId in (select PaddockId from Paddock where FarmId = 2)"
deletes = [
    ("Crop", "Wheat", "2026-12-09T16:42:05.118", "CropId = 1",
     ["Expenses", "Revenue", "Fertilizer", "Spray", "Crop"]),
    ("Farm", "Kellys", "2026-12-10T09:13:47.402", None,
     ["Expenses", "Revenue", "Fertilizer", "Spray", "Crop", "Paddock", "Farm"]),
]
for level, name, when, crop, tables in deletes:
    kept = []
    for table in tables:
        where = crop if crop else ("FarmId = 2" if table in ("Paddock", "Farm") else on_farm)
        cur = con.execute("select * from %s where %s" % (table, where))
        columns = [{"name": d[0], "type": 0} for d in cur.description]
        rows = [list(r) for r in cur.fetchall()]
        if rows:
            kept.append({"table": "agr." + table, "columns": columns, "rows": rows})
        con.execute("delete from %s where %s" % (table, where))
    record = {"format": 1, "database": os.path.realpath(db), "level": level, "name": name,
              "when": when, "by": "trial", "tables": kept}
    stem = when.replace("T", "_").replace(":", "-").replace(".", "-")
    with open(os.path.join(folder, stem + ".json"), "w") as f:
        json.dump(record, f, indent=4)
con.commit()
PY

start_desktop
start_client "$build/furrowbook" --database "$work/furrowbook.db"

log_in_trial
main=
for _ in $(seq 120); do
    main=$(xdotool search --onlyvisible --name '^Furrowbook$' 2>/dev/null | head -1 || true)
    [ -n "$main" ] && break
    sleep 0.5
done
[ -n "$main" ] || { echo "no main window appeared" >&2; cat "$work/furrowbook.log" >&2; exit 1; }
sleep 2
xdotool windowactivate --sync "$main"
xdotool key alt+f
sleep 1
xdotool key l
window=
for _ in $(seq 20); do
    window=$(xdotool search --onlyvisible --name '^Deleted Records$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.5
done
sleep 1
[ -n "$window" ] || { echo "no Deleted Records window" >&2; exit 1; }
import -window root "$folder/deleted-records.png"
# Only the windows, not the empty screen around them.
mogrify -trim +repage "$folder/deleted-records.png"
echo "wrote $folder/deleted-records.png"
