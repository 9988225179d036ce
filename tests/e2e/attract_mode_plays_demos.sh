#!/bin/sh
# Attract mode: the main menu's demo button is the only way in; a demo then
# plays under its blinking pictures, a key brings the menu back over the
# demo as it stands, and the menu's OK lets the same attract mode go on.
set -u
. "$(dirname "$0")/lib/common.sh"

program="$ZORBLAT2_BINARY_DIR/zorblat2"
builder="$ZORBLAT2_BINARY_DIR/tools/zorblat2-data"
windowshot="$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-windowshot"
start_xvfb

"$builder" build "$work/run" >"$work/build.log" 2>&1 || fail "the data builder failed: $(cat "$work/build.log")"
# A data set without demos of its own gets one: a walk along the first
# level's top corridor, ended by F2.
if ! ls "$work/run/demo"/demo*.cfg >/dev/null 2>&1; then
    mkdir -p "$work/run/demo"
    cat >"$work/run/demo/demo00.cfg" <<'DEMO'
LevelName = "levels/lev0000.cfg"
keys = [39 40 37 39 40 113]
keyticks = [40 130 170 330 380 3000]
DEMO
fi

(cd "$work/run" && exec "$program") >"$work/out" 2>"$work/err" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zorblat 2$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
sleep 0.5
xdotool windowfocus --sync "$window" || fail "could not focus the window"
xdotool key --window "$window" space  # the intro hands over to the main menu
wait_for_size 800x600
sleep 1

# Client-area places: the menu's Demo and OK buttons, its button column
# without the save button (hidden during a demo), the play area above the
# attract pictures, the box of the "DEMO" picture.
demo_button="400 132"
ok_button="400 528"
buttons="300 225 200 350"
play_area="0 20 770 520"
demo_picture="150 555 170 40"

differ() { "$windowshot" diff "$ZORBLAT2_BINARY_DIR/e2e/attract_mode_plays_demos-$1.png" \
    "$ZORBLAT2_BINARY_DIR/e2e/attract_mode_plays_demos-$2.png" $3; }
click() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $1 click 1 || fail "could not click"
}
# Shots name-1 .. name-12 0.3 s apart (more than two blinks even when the
# shots themselves are slow); fails unless one of them shows the blinking
# "DEMO" picture (gold) and the view moved between the first and the last.
expect_demo() {
    seen=0
    for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
        shot "$1-$i" >/dev/null || fail "could not read the window's pixels"
        gold=$("$windowshot" count "$shot_file" F8D040 60 $demo_picture)
        [ "$gold" -gt 200 ] && seen=1
        sleep 0.3
    done
    [ "$seen" = 1 ] || fail "$1: the attract pictures do not show"
    moved=$(differ "$1-1" "$1-12" "$play_area")
    [ "$moved" -gt 300 ] || fail "$1: the demo does not play ($moved pixels changed)"
}

shot menu >/dev/null || fail "could not read the window's pixels"
sleep 3
shot menu-later >/dev/null || fail "could not read the window's pixels"
# Left alone, the menu stays: no demo starts by itself.
[ "$(differ menu menu-later "0 0 800 600")" = 0 ] || fail "the menu changed by itself"

click "$demo_button"
sleep 1
expect_demo demo
gone=$(differ menu demo-12 "$buttons")
[ "$gone" -gt 20000 ] || fail "the menu's buttons still show in the demo ($gone pixels changed)"

# A key opens the menu again, over the demo as it stood.
xdotool key --window "$window" a
sleep 1
shot menu-again >/dev/null || fail "could not read the window's pixels"
# The demo's level is not the menu's first: only the menu's own title and
# buttons tell it is back.
menu_title_in "$shot_file" || fail "the key did not bring the menu back"
behind=$(differ menu menu-again "$play_area")
[ "$behind" -gt 300 ] || fail "the menu does not stand over the demo"
sleep 1
shot menu-again-later >/dev/null || fail "could not read the window's pixels"
menu_title_in "$shot_file" || fail "the menu went away by itself"

# OK resumes: attract mode is still on and the demo goes on.
click "$ok_button"
sleep 1
expect_demo resumed

# Messages go to the standard error stream as well as to their box.
! grep -q "No demo files were found" "$work/err" || fail "the program found no demo"
"$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-closewindow" "$window" || fail "could not ask the window to close"
wait_for_exit
[ "$status" = "0" ] || fail "the program ended with status '$status'"
echo "PASS"
