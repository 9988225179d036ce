#!/bin/sh
# With the data set the data builder writes, the program shows its intro in
# a 400 x 400 window titled "Zorblat 2", writes the player's options file,
# and after a key shows the main menu over the game screen in the 800 x 600
# frame, its sound and full-screen boxes ticked by the default options. The
# keyboard clears the full-screen box; the program loads every shared clip
# and sound without a fatal message, ends with exit code 0 when the window is
# closed, and the next start shows the box as the player left it.
set -u
. "$(dirname "$0")/lib/common.sh"

start_xvfb

make_data_dir "$work/run"

# Starts the program and waits for its window, which must show the intro
# (see pass_intro: 400 x 400, the picture's keyed corners on the intro's
# light grey), kept as $1-intro; the options file is written by then.
start_with_intro() {
    start_program "$work/run" "$1-intro"
    [ -f "$options" ] || fail "the options file was not written into the player's directory"
}

# The main menu's gold title over the game screen, level 001's HUD behind
# it (the game screen's top bar at its place, its level digits 0 0 1).
expect_menu() {
    poll 30 menu_shows || fail "the main menu did not show"
    shot "$1" >"$work/shot" || fail "could not read the window's pixels"
    grep -qx 'size 800 600' "$work/shot" || fail "the menu's shot is not of the 800 x 600 client area"
    menu_title_in "$shot_file" || fail "no title shows in the menu's top strip"
    same_digit "$shot_file" $level_x "$shot_file" $(hud_place $level_x 1) || fail "the level's first places differ"
    other_digit "$shot_file" $level_x "$shot_file" $(hud_place $level_x 2) || fail "the level shows 000"
}

# Pixels of the last shot within tolerance of a colour, in a rectangle.
count_in_shot() {
    "$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-windowshot" count "$shot_file" "$@"
}

# Whether the menu's check box at row y shows its green tick.
expect_box() {
    ticks=$(count_in_shot 6CFF7A 24 306 "$2" 14 14)
    if [ "$3" = ticked ]; then
        [ "$ticks" -gt 15 ] || fail "the $1 box is not ticked"
    else
        [ "$ticks" -lt 3 ] || fail "the $1 box is ticked"
    fi
}

close_and_expect_zero() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the window was closed"
    "$closer" "$window" || fail "could not ask the window to close"
    wait_for_exit
    [ -n "$status" ] || fail "the program did not end when its window was closed"
    [ "$status" = "0" ] || fail "the program ended with status $status"
    # Messages go to the standard error stream as well as to their box.
    ! grep -q "Error" "$work/err" || fail "the program reported an error"
}

sound_box_y=378
full_screen_box_y=450

# First start: the default options ask for sound and full screen (which
# keeps the 800 x 600 frame).
start_with_intro first
pass_intro
expect_menu first-menu
expect_box sound $sound_box_y ticked
expect_box full-screen $full_screen_box_y ticked

# Up from the first button reaches exit, resume (the links are hidden), then
# the full-screen box; Enter clears it.
xdotool key --window "$window" Up Up Up Return
box_cleared() { peek && ! full_screen_box_ticked "$work/last.png"; }
poll 30 box_cleared || fail "the full-screen box did not clear"
expect_menu first-menu-windowed
expect_box sound $sound_box_y ticked
expect_box full-screen $full_screen_box_y clear
close_and_expect_zero

# The next start keeps the window the player chose.
start_with_intro second
pass_intro
expect_menu second-menu
expect_box full-screen $full_screen_box_y clear
close_and_expect_zero
echo "PASS"
