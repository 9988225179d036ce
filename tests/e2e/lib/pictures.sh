# Shared by the two scripts that shoot the pictures a player must be able
# to read: a one-room level in any theme, and a game played through it to
# the statistics, the game over of a completed set and the top 10. Source it
# after lib/common.sh, once the data directory "$work/run" is made.

# One room: the hero at 3,5 facing nothing yet; a sleeping monster (it
# never moves) at 11,5 in his row; a short wall at row 8 with a door at
# 4,8 whose key is nowhere; the exit in the top right corner.
level_of_theme() {
    map=$(room_map "3,5=3 11,5=27 14,1=18 2,8=0 3,8=0 4,8=22 5,8=0 6,8=0")
    {
        printf 'aggressiveness = {\n\t000011_000005=0\n}\n'
        printf 'editor = {\n\tnum=0\n\tset="levels"\n}\n'
        printf 'intellect = {\n\t000011_000005=0\n}\n'
        printf 'level = {\n\tmap=[%s]\n\townername="Zorblat team"\n\ttheme="%s"\n\twidth=16\n}\n' "$map" "$1"
    } >"$work/level-$1.txt"
    # The set is this one level: its exit completes the set.
    rm -f "$work/run/levels/"*.cfg
    "$builder" encrypt level "$work/level-$1.txt" "$work/run/levels/lev0000.cfg" >/dev/null ||
        fail "could not write the level of $1"
}

shoot_now() { shot "$1" >/dev/null || fail "could not read the window's pixels at $1"; cp "$shot_file" "$work/$1.png"; }

# The board's cells are 48 pixels square from (4, 19): the left and top of
# cell c,r.
cell_left() { echo $((4 + 48 * $1)); }
cell_top() { echo $((19 + 48 * $1)); }

# The hero in cell c,r: the white of his eyes (gold-tinted while he is
# invulnerable), which shows only once he has all but faded in.
hero_shows_at() {
    peek && [ "$(count_in "$work/last.png" FFFFFF 20 "$(cell_left "$1")" "$(cell_top "$2")" 48 48)" -ge 15 ]
}

# The hero out of his golden bubble, standing in the middle of cell c,r:
# the mean place of his green (no tile of the first theme has it) within
# two pixels of where it is at rest, whichever way he faces. A step of his
# walk moves it four.
hero_rests_at() {
    peek || return 1
    rest_col=$1
    rest_row=$2
    # shellcheck disable=SC2046
    set -- $("$windowshot" centre "$work/last.png" 4C9D38 48 4 19 768 576)
    [ "${1:-0}" -ge 200 ] || return 1
    rest_dx=$(($2 - $(cell_left "$rest_col")))
    rest_dy=$(($3 - $(cell_top "$rest_row")))
    [ $rest_dx -ge 20 ] && [ $rest_dx -le 27 ] && [ $rest_dy -ge 24 ] && [ $rest_dy -le 31 ]
}

# Control held down, as a person holds it, over the arrow $1: the game
# reads Control's state when it takes the arrow, which on a slow machine can
# be after a quick release.
ctrl_arrow() {
    xdotool keydown --window "$window" ctrl key --window "$window" "$1"
}
ctrl_up() { xdotool keyup --window "$window" ctrl; }

# Control and the arrow $1 move the hero one cell, to c,r; the next key
# waits until he stands there (a key while he walks would only stop him).
step_hero() {
    ctrl_arrow "$1"
    rested=""
    poll 60 hero_rests_at "$2" "$3" && rested=1
    ctrl_up
    [ -n "$rested" ] || fail "ctrl+$1 did not bring the hero to rest at $2,$3"
}

# The game of the level in "$work/run", its hero at c,r (3,5 unless given).
start_game() {
    start_program "$work/run"
    pass_intro
    poll 20 menu_shows || fail "the main menu did not show ($1)"
    press Escape
    poll 10 menu_gone || fail "Esc did not close the menu ($1)"
    # The hero fades in for a second and cannot be steered until then.
    poll 60 hero_shows_at "${2:-3}" "${3:-5}" || fail "the hero did not appear ($1)"
}

# The help: its title and its scroll bar's track beside the text.
help_in() { title_in "$1" && [ "$(count_in "$1" 16203C 30 708 200 16 200)" -gt 1500 ]; }
help_shows() { peek && help_in "$work/last.png"; }
help_gone() { peek && ! help_in "$work/last.png"; }

# F1 opens the help, shot as help-$1; Return closes it.
shoot_help() {
    press F1
    poll 30 help_shows || fail "F1 did not open the help ($1)"
    shoot_now "help-$1"
}
close_help() {
    press Return
    poll 30 help_gone || fail "Return did not close the help ($1)"
}

# From cell c,r (row 3 or below), in any theme: up the column to the top
# row, then right into the exit. Right waits until he is past the middle of
# row 2, so that he turns at the top row's: from row 2 down the column
# looks as before he left, its top cell does not. An Up the hero does not
# take yet (the last moment of his fading in) is pressed again.
walk_to_exit() {
    peek || fail "could not read the window's pixels"
    cp "$work/last.png" "$work/walk-from.png"
    walk_x=$(cell_left "$1")
    walk_below=$((48 * ($2 - 2)))
    in_top_row() {
        peek && [ "$(differing "$work/walk-from.png" $walk_x 115 "$work/last.png" $walk_x 115 48 $walk_below)" -lt 20 ] &&
            [ "$(differing "$work/walk-from.png" $walk_x 67 "$work/last.png" $walk_x 67 48 48)" -gt 200 ]
    }
    walked=""
    for _ in 1 2 3; do
        press Up
        if poll 20 in_top_row; then
            walked=1
            break
        fi
    done
    [ -n "$walked" ] || fail "the hero did not walk up to the top row ($theme)"
    press Right
    poll 60 statistics_show || fail "the exit did not end the level ($theme)"
}

# The statistics after the exit, the game over of the completed set, its
# name entry's OK and the top 10; then the menu and the exit. The hero
# stands at c,r.
finish_set() {
    theme=$1
    walk_to_exit "$2" "$3"
    shoot_now "statistics-$theme"
    press Return
    poll 30 set_completed_shows || fail "the completed set did not end in the game over ($theme)"
    shoot_now "game-over-completed-$theme"
    press Return
    # The top 10: a title again, and rows where the name entry was.
    top10_shows() {
        peek && title_in "$work/last.png" &&
            [ "$(differing "$work/game-over-completed-$theme.png" 60 118 "$work/last.png" 60 118 480 37)" -gt 100 ]
    }
    poll 30 top10_shows || fail "the top 10 did not follow the game over ($theme)"
    shoot_now "top10-$theme"
    press Return
    poll 30 menu_shows || fail "the menu did not follow the top 10 ($theme)"
    stop_program
}

# Ends the program at once (SDL takes SIGTERM for a quit request).
stop_program() {
    kill "$program_pid" 2>/dev/null
    wait_for_exit
    [ -z "$status" ] && kill -9 "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    program_pid=""
}
