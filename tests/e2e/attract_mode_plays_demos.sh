#!/bin/sh
# Attract mode: the main menu's demo button is the only way in; a demo then
# plays under its blinking pictures, a key brings the menu back over the
# demo as it stands, and the menu's OK lets the same attract mode go on.
set -u
. "$(dirname "$0")/lib/common.sh"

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

start_program "$work/run"
pass_intro
poll 30 menu_shows || fail "the main menu did not show after the intro"

# Client-area places: the menu's Demo and OK buttons, its button column
# without the save button (hidden during a demo), the play area above the
# attract pictures, the box of the "DEMO" picture.
demo_button="400 132"
ok_button="400 528"
buttons="300 225 200 350"
play_area="0 20 770 520"
demo_picture="150 555 170 40"

differ() { "$windowshot" diff "$work/$1.png" "$work/$2.png" $3; }
click() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $1 click 1 || fail "could not click"
}
# The blinking "DEMO" picture (gold) shows, then the view moves on from the
# first shot that showed it: kept as name-first and name.
expect_demo() {
    demo_name=$1
    demo_picture_shows() { peek && [ "$(count_in "$work/last.png" F8D040 60 $demo_picture)" -gt 200 ]; }
    poll 30 demo_picture_shows || fail "$demo_name: the attract pictures do not show"
    keep "$demo_name-first"
    view_moved() { peek && [ "$(differ "$demo_name-first" last "$play_area")" -gt 300 ]; }
    poll 30 view_moved || fail "$demo_name: the demo does not play ($(differ "$demo_name-first" last "$play_area") pixels changed)"
    keep "$demo_name"
}

# The menu as it stands once drawn in full: two shots alike.
settled() {
    cp "$work/last.png" "$work/before.png"
    sleep 0.2
    peek && [ "$(differ before last "0 0 800 600")" = 0 ]
}
poll 30 settled || fail "the menu does not settle"
keep menu
sleep 3
peek || fail "could not read the window's pixels"
keep menu-later
# Left alone, the menu stays: no demo starts by itself.
[ "$(differ menu menu-later "0 0 800 600")" = 0 ] || fail "the menu changed by itself"

click "$demo_button"
expect_demo demo
gone=$(differ menu demo "$buttons")
[ "$gone" -gt 20000 ] || fail "the menu's buttons still show in the demo ($gone pixels changed)"

# A key opens the menu again, over the demo as it stood.
xdotool key --window "$window" a
# The demo's level is not the menu's first: only the menu's own title and
# buttons tell it is back.
poll 30 menu_shows || fail "the key did not bring the menu back"
keep menu-again
behind=$(differ menu menu-again "$play_area")
[ "$behind" -gt 300 ] || fail "the menu does not stand over the demo"
sleep 1
peek || fail "could not read the window's pixels"
keep menu-again-later
menu_title_in "$work/menu-again-later.png" || fail "the menu went away by itself"

# OK resumes: attract mode is still on and the demo goes on.
click "$ok_button"
expect_demo resumed

# Messages go to the standard error stream as well as to their box.
! grep -q "No demo files were found" "$work/err" || fail "the program found no demo"
"$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-closewindow" "$window" || fail "could not ask the window to close"
wait_for_exit
[ "$status" = "0" ] || fail "the program ended with status '$status'"
echo "PASS"
