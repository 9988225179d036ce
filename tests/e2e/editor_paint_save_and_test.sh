#!/bin/sh
# The level editor from the menu: a few cells painted with the mouse (the
# hero, an exit, two walls, a row of walls in one stroke whose pointer
# jumps from its first cell to its last, a stroke out of the top of the
# window and an L whose moves come in one burst). While they are unsaved,
# the window's close over the main menu asks "Lose unsaved changes?" with
# the menu hidden under it (no shows the menu again), and the menu's exit
# asks that one question alone. The editor's save button writes the first
# custom level with those codes; save-and-test plays it, and the back button
# returns to the editor on the same file. Played as the custom set, the
# level ends when the hero, an arrow key held, walks the three cells into
# its exit: the statistics stay up while the key repeats, and a new press
# closes them. Last, a close of the window while the question asks for a
# new game ends the program once it is answered yes.
set -u
. "$(dirname "$0")/lib/common.sh"

start_xvfb
level="$XDG_DATA_HOME/zorblat2/custom/lev0000.cfg"

start_program "$ZORBLAT2_BINARY_DIR/game"
pass_intro
poll 30 menu_shows || fail "the main menu did not show"
leave_full_screen

# The level editor button, three above the full-screen box.
press Up Up Up Return
poll 60 editor_shows || fail "the editor button did not open the editor"
keep editor
e="$work/editor.png"

click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}
# The landscape palette: 30-pixel thumbnails three to a row from (664, 44),
# in the order wall, breakable wall, reinforced wall, hero, exit. The board
# at zoom 2: 24-pixel cells from (4, 19); (x, y) is the middle of a cell.
cell_x() { echo $((4 + 24 * $1 + 12)); }
cell_y() { echo $((19 + 24 * $1 + 12)); }
click 679 89
click $(cell_x 2) $(cell_y 2)
click 709 89
click $(cell_x 5) $(cell_y 2)
click 679 59
click $(cell_x 3) $(cell_y 4)
click $(cell_x 4) $(cell_y 4)
cell_changed() {
    [ "$(differing "$e" $((4 + 24 * $1)) $((19 + 24 * $2)) "$work/last.png" $((4 + 24 * $1)) $((19 + 24 * $2)) 24 24)" -gt 100 ]
}
# The button held down (a stroke begun on cell c,r) once c,r shows it
# painted, and the stroke's move $3 ... made once it has.
painted() { peek && cell_changed "$1" "$2"; }
press_on() {
    xdotool mousemove --window "$window" $(cell_x $1) $(cell_y $2) mousedown 1
    poll 30 painted "$1" "$2" || fail "the press on $1,$2 painted nothing"
}
# A stroke in one jump: pressed on (2, 8), the pointer moved straight to
# (12, 8) while held, released there; every cell between is painted.
press_on 2 8
xdotool mousemove --window "$window" $(cell_x 12) $(cell_y 8)
poll 30 painted 12 8 || fail "the stroke's jump to 12,8 painted nothing"
xdotool mouseup 1
# The check $1 holds for every cell "column row" after it.
every_cell() {
    every_check=$1
    shift
    while [ $# -gt 0 ]; do
        "$every_check" "$1" "$2" || return 1
        shift 2
    done
}
stroke="2 8  3 8  4 8  5 8  6 8  7 8  8 8  9 8  10 8  11 8  12 8"
stroke_painted() { every_cell cell_changed $stroke; }
all_painted() { peek && cell_changed 2 2 && cell_changed 5 2 && cell_changed 3 4 && cell_changed 4 4 && stroke_painted; }
if ! poll 30 all_painted; then
    stroke_painted || fail "the stroke in one jump left cells of row 8 unpainted"
    for c in "2 2" "5 2" "3 4" "4 4"; do
        cell_changed $c || fail "cell $c did not change when painted"
    done
fi
keep painted

# Two strokes at the edges. One leaves the window: pressed on (14, 6), the
# pointer jumps to 40 pixels above the window and is released out there;
# the cells up to the board's top are painted, none below the press. One
# is an L whose two moves come in one burst: from (2, 7) right to (8, 7),
# then down to (8, 10); its corner is painted, not the diagonal.
press_on 14 6
xdotool mousemove --window "$window" $(cell_x 14) -40
poll 30 painted 14 1 || fail "the stroke out of the window did not paint up to the board's top"
xdotool mouseup 1
press_on 2 7
xdotool mousemove --window "$window" $(cell_x 8) $(cell_y 7) mousemove --window "$window" $(cell_x 8) $(cell_y 10)
poll 30 painted 8 10 || fail "the L's burst did not paint its end at 8,10"
xdotool mouseup 1
cell_kept() {
    [ "$(differing "$e" $((4 + 24 * $1)) $((19 + 24 * $2)) "$work/last.png" $((4 + 24 * $1)) $((19 + 24 * $2)) 24 24)" -lt 20 ]
}
stroke="14 1  14 2  14 3  14 4  14 5  14 6  2 7  3 7  4 7  5 7  6 7  7 7  8 7  8 9  8 10"
poll 30 all_painted || fail "cells of the stroke out of the window or of the L were left unpainted"
every_cell cell_kept 14 7  14 9  14 10  2 9  3 9  4 9  5 9  6 9  7 9  2 10  3 10  4 10  5 10  6 10  7 10 ||
    fail "a stroke painted cells it never crossed"
keep edge-strokes

# The question's gold title in the middle of the window, not the menu's.
asked() { peek && ! menu_title_in "$work/last.png" && [ "$(count_in "$work/last.png" FFB030 70 300 230 200 40)" -gt 300 ]; }
press Escape
poll 30 menu_whole || fail "Esc in the editor did not open the menu"
"$closer" "$window" || fail "could not ask the window to close"
poll 30 asked || fail "the window's close asked nothing over the menu"
keep question-over-menu
! menu_buttons_in "$work/question-over-menu.png" || fail "the menu's buttons show through the question"
press Escape
poll 30 menu_whole || fail "the menu is not whole again after no"
kill -0 "$program_pid" 2>/dev/null || fail "no to the question ended the program"
# Exit, the menu's last button: one question, and no keeps the menu.
click 400 564
poll 30 asked || fail "the exit with unsaved changes asked nothing"
keep one-question-exit
press Escape
poll 30 menu_whole || fail "no to the exit's question did not leave the menu as it stood"
# A look for what must not come (the Esc below would find it in the way too).
sleep 0.3
menu_whole || fail "a second question followed the exit's"
press Escape
poll 30 menu_gone || fail "Esc did not close the menu"

# The editor's own save button (635, 562).
click 650 575
poll 30 test -f "$level" || fail "the save button wrote no custom level"
step saved
"$builder" inspect "$level" >"$work/inspect" || fail "the saved level does not read: $(cat "$work/inspect")"
sed -n '/^map$/,$p' "$work/inspect" >"$work/map"
row() { sed -n "$(($1 + 2))p" "$work/map"; }
[ "$(row 2 | cut -c3)" = "@" ] || fail "no hero at 2,2: $(cat "$work/map")"
[ "$(row 2 | cut -c6)" = "X" ] || fail "no exit at 5,2: $(cat "$work/map")"
[ "$(row 4 | cut -c4-5)" = "##" ] || fail "no walls at 3,4 and 4,4: $(cat "$work/map")"
[ "$(row 8 | cut -c3-13)" = "###########" ] || fail "no walls from 2,8 to 12,8: $(cat "$work/map")"
for r in 1 2 3 4 5 6; do
    [ "$(row $r | cut -c15)" = "#" ] || fail "no wall at 14,$r: $(cat "$work/map")"
done
[ "$(row 7 | cut -c3-9,15)" = "#######." ] || fail "not walls from 2,7 to 8,7 alone: $(cat "$work/map")"
for r in 9 10; do
    [ "$(row $r | cut -c3-9,15)" = "......#." ] || fail "row $r is not one wall at 8,$r: $(cat "$work/map")"
done
grep -q "set=custom number=0" "$work/inspect" || fail "the level is not number 0 of the custom set"

# Save and test (755, 562): the level plays, the back-to-editor button at
# (723, 1) on the HUD's top bar.
cp "$level" "$work/saved.cfg"
click 770 575
board_played() { peek && [ "$(differing "$work/saved.png" 4 19 "$work/last.png" 4 19 624 576)" -gt 20000 ]; }
poll 30 board_played || fail "save and test did not play the level"
keep test-play
[ "$(differing "$work/saved.png" 723 1 "$work/test-play.png" 723 1 76 17)" -gt 100 ] ||
    fail "no back button on the HUD in test play"
click 761 9
editor_back() { peek && [ "$(differing "$work/saved.png" 4 19 "$work/last.png" 4 19 624 576)" -lt 2000 ]; }
poll 30 editor_back || fail "the back button did not return to the editor's board"
keep back-in-editor
# The same file: its number in the editor's panel, and the file as saved.
[ "$(differing "$work/saved.png" 630 490 "$work/back-in-editor.png" 630 490 160 40)" -lt 50 ] ||
    fail "the editor came back on another level"
cmp -s "$level" "$work/saved.cfg" || fail "test play changed the level file"

# The custom levels ticked and OK: the restart question (nothing unsaved),
# yes plays the custom set. Selected in turn from the first button: the
# last (exit), OK, the full-screen box, the custom-levels box.
press Escape
poll 30 menu_whole || fail "Esc in the editor did not open the menu"
xdotool mousemove --window "$window" 400 300
press Up Up Up Up Return Down Down Return
poll 30 asked || fail "OK with the custom levels ticked asked nothing"
press Return
poll 30 menu_gone || fail "yes to a new game did not close the menu"
# Held from a standing start: the hero walks right from (2, 2) into the exit
# at (5, 2); the statistics open with the key held, and the X server's
# auto-repeat of it goes on (a key sent to the window itself would not
# repeat: the focused window gets it as from the keyboard).
xdotool keydown Right
poll 30 statistics_show || { xdotool keyup Right; fail "no statistics after the walk into the exit (or closed at once by the held key)"; }
# A second of the server's repeats (25 a second) reaches the statistics.
sleep 1
peek
keep statistics-held-arrow
xdotool keyup Right
statistics_in "$work/statistics-held-arrow.png" || fail "the held arrow's repeat closed the statistics"
# A new press closes them: the set is done, the game over follows.
press Return
poll 30 statistics_gone || fail "a new press did not close the statistics"
poll 30 set_completed_shows || fail "no game over followed the statistics"
press Return
poll 30 menu_whole || fail "the game over did not lead back to the menu"

# Back in the editor, a cell painted and left unsaved; new game asks, the
# window's close comes while it does, and yes ends the program.
click 400 348
poll 60 editor_shows || fail "the editor button did not open the editor"
click 679 59
click $(cell_x 10) $(cell_y 5)
press Escape
poll 30 menu_whole || fail "Esc in the editor did not open the menu"
click 400 96
poll 30 asked || fail "new game with unsaved changes asked nothing"
"$closer" "$window" || fail "could not ask the window to close"
# A look for what must not come (a yes below would then end nothing).
sleep 0.5
asked || fail "the close took the question away"
kill -0 "$program_pid" 2>/dev/null || fail "the close ended the program before the answer"
press Return
wait_for_end
[ -n "$status" ] || fail "yes after the close did not end the program"
[ "$status" = "0" ] || fail "the program ended with status $status"
echo "PASS"
