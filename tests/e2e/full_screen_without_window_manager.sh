#!/bin/sh
# On a screen larger than the frame with no window manager, nothing makes
# the window full screen: switching full screen off and on with the main
# menu's box (twice, by the mouse) keeps the 800 x 600 window where it is,
# showing the whole frame unscaled (the title, the HUD's top strip, the
# side strip's ring and the bottom buttons as in a window), and clicks land
# where they are aimed: OK closes the menu.
set -u
. "$(dirname "$0")/lib/common.sh"

start_xvfb 1280x1024
make_data_dir "$work/run"

full_screen_box="400 456"
ok_button="400 528"

window_place() {
    xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x "," y}'
}

# The whole frame as in the windowed shot: everything but the column of
# buttons (whose selection and ticks differ) pixel for pixel, and the top
# strip and the bottom rows across the whole width.
expect_whole_frame() {
    [ "$(window_size)" = 800x600 ] || fail "$1: the window is $(window_size), not 800x600"
    [ "$(window_place)" = "$place" ] || fail "$1: the window moved from $place to $(window_place)"
    shown=$work/$1.png
    menu_title_in "$shown" || fail "$1: no menu title in the top strip"
    for part in "0 0 290 600" "510 0 290 600" "0 0 800 80" "0 470 800 130"; do
        set -- $part
        n=$(differing "$work/windowed.png" "$1" "$2" "$shown" "$1" "$2" "$3" "$4")
        [ "$n" -lt 20 ] || fail "$(basename "$shown" .png): $n pixels of $part differ from the windowed frame"
    done
}

# Clicks the full-screen box and waits for its tick to show as $1.
click_full_screen_box() {
    xdotool mousemove --window "$window" $full_screen_box click 1 || fail "could not click the full-screen box"
    case $1 in
    ticked) box_is() { peek && full_screen_box_ticked "$work/last.png"; } ;;
    *) box_is() { peek && menu_title_in "$work/last.png" && ! full_screen_box_ticked "$work/last.png"; } ;;
    esac
    poll 30 box_is || fail "a click on the full-screen box did not make it $1"
}

start_program "$work/run"
pass_intro
poll 30 menu_shows || fail "the main menu did not show"
place=$(window_place)
full_screen_box_ticked "$work/last.png" || fail "the first start does not ask for full screen"

leave_full_screen
keep windowed
expect_whole_frame windowed

for round in 1 2; do
    click_full_screen_box ticked
    keep "full-screen-$round"
    expect_whole_frame "full-screen-$round"
    click_full_screen_box clear
    keep "windowed-$round"
    expect_whole_frame "windowed-$round"
done
click_full_screen_box ticked
keep full-screen-3
expect_whole_frame full-screen-3

xdotool mousemove --window "$window" $ok_button click 1 || fail "could not click OK"
poll 30 menu_gone || fail "a click on OK did not close the menu"
keep menu-closed
[ "$(window_size)" = 800x600 ] || fail "the game shows in a $(window_size) window"
"$closer" "$window" || fail "could not ask the window to close"
wait_for_exit
[ "$status" = "0" ] || fail "the program did not end with 0 when its window was closed: '$status'"
! grep -qi "error\|full screen" "$work/err" || fail "the program reported: $(cat "$work/err")"
echo "PASS"
