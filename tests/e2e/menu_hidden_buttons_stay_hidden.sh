#!/bin/sh
# The main menu hides the buttons that would do nothing: without a web
# address both home-page links, in the level editor also load and save.
# Every dialog the menu opens (help, slide show, top 10, the exit and the
# restart questions) closes back to a menu whose hidden buttons' places
# look as in its first picture, in a game and over the level editor, whose
# bottom buttons the corner link would cover. On the way the help's scroll
# thumb is dragged: it follows the pointer while the button is held.
set -u
. "$(dirname "$0")/lib/common.sh"

start_xvfb
make_data_dir "$work/run"

# Client-area places: buttons to click, and the boxes of the hidden ones.
help_button="400 240"
comics_button="400 276"
top10_button="400 312"
editor_button="400 348"
custom_box="400 420"
ok_button="400 528"
exit_button="400 564"
load_box="300 157 200 24"
save_box="300 193 200 24"
link_box="300 481 200 24"
corner_box="676 568 124 32"
help_ok_button="400 560"
# The middle of the help's scroll thumb at the top of its track, and the
# track's colour.
thumb_x=716
thumb_y=122
track_colour=16203C

click() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $1 click 1 || fail "could not click"
}

# The boxes given (names of the variables above) of the last peek against
# the shot $first: (almost) no pixel differs.
same_as_first() {
    for box in "$@"; do
        eval "set -- \$$box"
        [ "$(differing "$first" "$1" "$2" "$work/last.png" "$1" "$2" "$3" "$4")" -lt 20 ] || return 1
    done
}
menu_back() { menu_shows && same_as_first $boxes; }

# Pixels of the track's colour in the thumb's column at y $2 of shot $1: a
# thumb there shows (almost) none.
track_shows_at() {
    count_in "$1" $track_colour 30 708 "$2" 16 20
}

# The thumb at y $1 of the help's track, none of it 150 pixels away at $2.
thumb_at() {
    peek && [ "$(track_shows_at "$work/last.png" "$1")" -lt 20 ] && [ "$(track_shows_at "$work/last.png" "$2")" -gt 250 ]
}

# Presses on the help's thumb and moves the pointer 150 pixels down in
# small steps, each putting it at its place (as remote desktops move it):
# the thumb moves with the pointer while the button is held.
drag_help_thumb() {
    poll 30 thumb_at $thumb_y $((thumb_y + 150)) || fail "the help shows no thumb at the top of its track"
    xdotool mousemove --window "$window" $thumb_x $thumb_y mousedown 1 || fail "could not press on the thumb"
    peek && keep thumb-pressed
    moves=""
    for i in $(seq 30); do
        moves="$moves mousemove --window $window $thumb_x $((thumb_y + 5 * i)) sleep 0.02"
    done
    # shellcheck disable=SC2086
    xdotool $moves || fail "could not move the pointer"
    followed=""
    poll 30 thumb_at $((thumb_y + 150)) $thumb_y && followed=1
    keep thumb-held-lower
    xdotool mouseup 1 || fail "could not release the button"
    [ -n "$followed" ] || fail "the thumb did not follow the pointer down"
    # The pointer onto OK, which Enter then presses.
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $help_ok_button || fail "could not move the pointer"
}

# Clicks $1, waits for the dialog, runs $4 (if given) while it is open,
# closes it with the keys $3 and waits for the menu with its hidden
# buttons' places as at first; the step is $2.
through_child() {
    click "$1"
    poll 10 menu_gone || fail "$2: nothing opened over the menu"
    [ $# -lt 4 ] || $4
    press $3
    if ! poll 10 menu_back; then
        keep "$2-failed"
        fail "$2: the menu came back with a hidden button's place changed"
    fi
    keep "$2"
}

start_program "$work/run"
pass_intro
# No window manager makes the window full screen under Xvfb: the box is
# cleared so the menu's own picture is what the window shows.
leave_full_screen
xdotool mousemove --window "$window" 10 300
peek && keep game-menu
first="$work/game-menu.png"
boxes="link_box corner_box"

through_child "$help_button" game-help Return drag_help_thumb
through_child "$comics_button" game-slide-show Escape
through_child "$top10_button" game-top10 Escape
through_child "$exit_button" game-exit Escape
# Ticked custom levels, then OK: the restart question, answered no.
click "$custom_box"
# Its green tick.
custom_ticked() { peek && [ "$(count_in "$work/last.png" 6CFF7A 24 306 414 14 14)" -gt 15 ]; }
poll 30 custom_ticked || fail "a click on the custom levels' box did not tick it"
through_child "$ok_button" game-restart Escape

# The level editor, and its menu.
click "$editor_button"
poll 60 editor_shows || fail "the level editor did not start"
xdotool mousemove --window "$window" 10 300
keep editor
press Escape
poll 10 menu_shows || fail "Esc did not open the menu over the editor"
keep editor-menu
first="$work/editor-menu.png"
boxes="load_box save_box link_box"
for box in load_box save_box link_box; do
    eval "set -- \$$box"
    [ "$(count_in "$first" 3C78D8 40 "$@")" -lt 50 ] || fail "$box shows a button in the editor's menu"
done
boxes="load_box save_box link_box corner_box"

through_child "$help_button" editor-help Return
through_child "$comics_button" editor-slide-show Escape
through_child "$exit_button" editor-exit Escape

press Escape
first="$work/editor.png"
editor_whole() { editor_shows && same_as_first corner_box; }
poll 10 editor_whole || fail "the editor's bottom buttons did not come back"

# A pointer resting on a button selects it when the menu opens: the way out
# starts from the gap above the top 10.
xdotool mousemove --window "$window" 400 300
exit_through_menu
