# Shared by the end-to-end scripts: a scratch folder, a private X server and
# waiting for a program to end. Source it after setting `set -u`.

work=$(mktemp -d /tmp/zorblat2-e2e-XXXXXX)
# The player's own files (options and scores, custom levels) of this run
# only: never the developer's.
XDG_DATA_HOME="$work/home"
export XDG_DATA_HOME
mkdir -p "$XDG_DATA_HOME"
xvfb_pid=""
program_pid=""

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$work/out" 2>/dev/null
    echo "--- program errors"; cat "$work/err" 2>/dev/null
    exit 1
}

# A private X server on a display number it picks itself (written to fd 3);
# the developer's display is never used.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=x11
}

# Waits up to ten seconds for $program_pid to end; sets `status` to its exit
# status, or to "" when it is still running.
wait_for_exit() {
    status=""
    for _ in $(seq 100); do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            wait "$program_pid"
            status=$?
            program_pid=""
            return
        fi
        sleep 0.1
    done
}

# Writes the picture of $window to build/e2e/<script>-<name>.png, so a person
# can look at a run, and prints "size W H" and "x,y RRGGBB" for each point
# given after the name.
shot() {
    shot_name=$1
    shift
    mkdir -p "$ZORBLAT2_BINARY_DIR/e2e"
    shot_file="$ZORBLAT2_BINARY_DIR/e2e/$(basename "$0" .sh)-$shot_name.png"
    "$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-windowshot" shot "$window" "$shot_file" "$@"
}

# The size of $window as "WxH".
window_size() {
    xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Waits up to five seconds for $window to take the size "WxH"; fails if it
# does not.
wait_for_size() {
    for _ in $(seq 50); do
        [ "$(window_size)" = "$1" ] && return
        sleep 0.1
    done
    fail "the window is $(window_size), not $1"
}

# The colour shot printed for a point: pixel x,y of the last shot's output.
pixel_of() {
    awk -v p="$1" '$1 == p {print $2}' "$2"
}
