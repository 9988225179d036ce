#!/bin/sh
# The main menu hides the buttons that would do nothing: without a web
# address both home-page links, in the level editor also load and save.
# Every dialog the menu opens (help, slide show, top 10, the exit and the
# restart questions) closes back to a menu whose hidden buttons' places
# look as in its first picture, in a game and over the level editor, whose
# bottom buttons the corner link would cover.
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

# Clicks $1, waits for the dialog, closes it with the keys $3 and waits for
# the menu with its hidden buttons' places as at first; the step is $2.
through_child() {
    click "$1"
    poll 10 menu_gone || fail "$2: nothing opened over the menu"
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
sleep 0.5
peek && keep game-menu
first="$work/game-menu.png"
boxes="link_box corner_box"

through_child "$help_button" game-help Return
through_child "$comics_button" game-slide-show Escape
through_child "$top10_button" game-top10 Escape
through_child "$exit_button" game-exit Escape
# Ticked custom levels, then OK: the restart question, answered no.
click "$custom_box"
sleep 0.3
through_child "$ok_button" game-restart Escape

# The level editor, and its menu.
click "$editor_button"
poll 10 menu_gone || fail "the level editor did not start"
xdotool mousemove --window "$window" 10 300
sleep 1
peek && keep editor
press Escape
poll 10 menu_shows || fail "Esc did not open the menu over the editor"
sleep 0.5
peek && keep editor-menu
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
poll 10 menu_gone || fail "Esc did not close the editor's menu"
sleep 0.5
peek
first="$work/editor.png"
same_as_first corner_box || fail "the editor's bottom buttons did not come back"

# A pointer resting on a button selects it when the menu opens: the way out
# starts from the gap above the top 10.
xdotool mousemove --window "$window" 400 300
exit_through_menu
