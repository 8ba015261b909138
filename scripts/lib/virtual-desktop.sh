# Sourced by the picture scripts: a virtual display (Xvfb) with openbox, the client on it, and
# the demonstration login typed as a grower types it. The sourcing script sets DISPLAY and
# $work, a scratch folder that goes at exit together with every program started here.
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

start_desktop() {
    Xvfb "$DISPLAY" -screen 0 1280x900x24 >/dev/null 2>&1 &
    pids=($! "${pids[@]}")
    sleep 1
    openbox >/dev/null 2>&1 &
    pids=($! "${pids[@]}")
    sleep 1
}

# start_client [NAME=VALUE...] PROGRAM ARGS...: on the display, its output in
# $work/furrowbook.log; the variables given are set for the program alone.
start_client() {
    QT_QPA_PLATFORM=xcb env "$@" >"$work/furrowbook.log" 2>&1 &
    pids=($! "${pids[@]}")
}

# Waits for the "Database Login" prompt, then logs in as the demonstration user.
log_in_trial() {
    prompt=
    for _ in $(seq 60); do
        prompt=$(xdotool search --name '^Database Login' 2>/dev/null | head -1 || true)
        [ -n "$prompt" ] && break
        sleep 0.5
    done
    [ -n "$prompt" ] || { echo "no login prompt appeared" >&2; cat "$work/furrowbook.log" >&2; exit 1; }
    sleep 1
    xdotool key ctrl+a
    xdotool type --delay 50 trial
    xdotool key Tab
    xdotool type --delay 50 harvest
    xdotool key Return
}
