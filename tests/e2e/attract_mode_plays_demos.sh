#!/bin/sh
# Attract mode: the main menu's demo button is the only way in; a demo then
# plays under its blinking pictures, a key brings the menu back over the
# demo as it stands, and the menu's OK lets the same attract mode go on.
set -u
. "$(dirname "$0")/lib/common.sh"

start_xvfb

make_data_dir "$work/run"
ls "$work/run/demo"/demo*.cfg >/dev/null 2>&1 || fail "the data set has no demo"

start_program "$work/run"
pass_intro
poll 30 menu_shows || fail "the main menu did not show after the intro"

# Client-area places: the menu's Demo and OK buttons, its button column
# without the save button (hidden during a demo), the play area above the
# attract pictures.
demo_button="400 132"
ok_button="400 528"
buttons="300 225 200 350"
play_area="0 20 770 520"

differ() { "$windowshot" diff "$work/$1.png" "$work/$2.png" $3; }
click() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $1 click 1 || fail "could not click"
}
# The menu drawn whole: its title and its first and last buttons.
poll 30 menu_whole || fail "the menu is not drawn whole"
keep menu
# A look for what must not come: nothing on the screen says when it would.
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
poll 30 menu_whole || fail "the key did not bring the menu back"
keep menu-again
behind=$(differ menu menu-again "$play_area")
[ "$behind" -gt 300 ] || fail "the menu does not stand over the demo"
# Again a look for what must not come.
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
