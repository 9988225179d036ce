#!/bin/sh
# Bad files a player may have: a damaged options file, one whose text does
# not parse and a FIFO in its place are set aside and the game starts; a
# damaged custom level is set aside with its message and exit code 255; a
# missing main configuration gives its message and 255. None of them costs
# the player another file.
set -u
. "$(dirname "$0")/lib/common.sh"

start_xvfb
player="$XDG_DATA_HOME/zorblat2"
mkdir -p "$player/custom"

# The player's files: options in the custom set with a top-10 row, and two
# custom levels (from the standard set, renumbered into the custom one).
seed_options() {
    cat >"$work/options.txt" <<'EOF'
Game = {
	Options = {
		CustomMode=1
		NewGameNeeded=1
		Paused=0
		PlayerName="Ann"
		Score=0
		Sound=0
		WindowMode=0
	}
	Scores = {
		Table="01-02-03	Ann	0	4321
"
	}
}
EOF
    "$builder" encrypt options "$work/options.txt" "$options" >/dev/null || fail "could not write the options"
}
seed_level() {
    "$builder" decrypt level "$ZORBLAT2_BINARY_DIR/game/levels/lev000$1.cfg" |
        sed "s/set=\"levels\"/set=\"custom\"/" >"$work/level.txt"
    "$builder" encrypt level "$work/level.txt" "$player/custom/lev000$1.cfg" >/dev/null ||
        fail "could not write custom level $1"
}
seed_options
seed_level 0
seed_level 1
cp "$player/custom/lev0001.cfg" "$work/lev0001.kept"

holds_ann_row() {
    options_text | grep -q 'Table=.*Ann.*4321'
}
level_kept() {
    cmp -s "$player/custom/lev0001.cfg" "$work/lev0001.kept" || fail "custom level 2 was touched ($1)"
}

# 1. A damaged options file: kept aside byte for byte, the defaults written,
# the game starts to its menu; the custom levels stay.
head -c 300 /dev/urandom >"$options"
cp "$options" "$work/damaged.dat"
start_program "$ZORBLAT2_BINARY_DIR/game"
pass_intro
poll 30 menu_shows || fail "the game did not start to its menu after a damaged options file"
step damaged-options-menu
cmp -s "$options.bad" "$work/damaged.dat" || fail "the damaged options file was not kept as Zorblat2.dat.bad"
options_text | grep -q 'WindowMode=1' || fail "the defaults were not written"
grep -q "could not be read: kept as" "$work/err" || fail "no note of the set-aside file"
leave_full_screen
press Escape
poll 30 menu_gone || fail "Esc did not close the menu"
exit_through_menu
level_kept "damaged options"
[ -f "$player/custom/lev0000.cfg" ] || fail "custom level 1 was lost (damaged options)"

# The program starts to its menu over what stands in place of the options
# file, and is left through the menu.
start_to_menu_and_leave() {
    start_program "$ZORBLAT2_BINARY_DIR/game"
    pass_intro
    poll 20 menu_shows || fail "the game did not start to its menu ($1)"
    step "$1-menu"
    leave_full_screen
    press Escape
    poll 10 menu_gone || fail "Esc did not close the menu ($1)"
    exit_through_menu
}

# 2. Options whose container is sound but whose text does not parse (the
# name's closing quote gone): kept aside byte for byte as a damaged file,
# with the note, the defaults written.
rm -f "$options".bad*
seed_options
options_text | sed 's/PlayerName="Ann"/PlayerName="Ann/' >"$work/unparsable.txt"
grep -q 'PlayerName="Ann$' "$work/unparsable.txt" || fail "could not take the closing quote away"
"$builder" encrypt options "$work/unparsable.txt" "$options" >/dev/null || fail "could not write the options"
cp "$options" "$work/unparsable.dat"
start_to_menu_and_leave unparsable-options
cmp -s "$options.bad" "$work/unparsable.dat" || fail "the unparsable options file was not kept as Zorblat2.dat.bad"
grep -q "could not be read: kept as .*Zorblat2.dat.bad," "$work/err" || fail "no note of the unparsable options file"
options_text | grep -q 'PlayerName=""' || fail "the defaults were not written (unparsable options)"
level_kept "unparsable options"

# 3. A FIFO in place of the options file: no wait for a writer, the window
# opens; the FIFO is set aside beside the earlier copy, which stays.
rm -f "$options"
mkfifo "$options" || fail "could not make the FIFO"
start_to_menu_and_leave fifo-options
[ -p "$options.bad.1" ] || fail "the FIFO was not set aside as Zorblat2.dat.bad.1"
cmp -s "$options.bad" "$work/unparsable.dat" || fail "the earlier copy was touched (FIFO)"
options_text | grep -q 'PlayerName=""' || fail "the defaults were not written (FIFO)"
level_kept "FIFO options"

# 4. A damaged first custom level, the custom set chosen: the level is kept
# aside, the message names the fault, the exit code is 255 and the options
# (with their top-10 row) are kept.
seed_options
head -c 200 /dev/urandom >"$player/custom/lev0000.cfg"
cp "$player/custom/lev0000.cfg" "$work/damaged.cfg"
start_program "$ZORBLAT2_BINARY_DIR/game" damaged-level-intro
intro_seen || fail "the intro did not show"
xdotool windowfocus --sync "$window" && press a  # the window goes as the level is refused
wait_for_end
[ "$status" = "255" ] || fail "a damaged custom level ended the program with '$status', not 255"
grep -qx "Corrupted levels set was found." "$work/err" || fail "no message for the damaged custom level"
cmp -s "$player/custom/lev0000.cfg.bad" "$work/damaged.cfg" || fail "the damaged level was not kept as lev0000.cfg.bad"
[ ! -e "$player/custom/lev0000.cfg" ] || fail "the damaged level is still in the set"
level_kept "damaged level"
holds_ann_row || fail "the options lost their top-10 row (damaged level)"

# 5. No main configuration: its message and 255, before any window; the
# player's files stay as they were.
make_data_dir "$work/run"
rm "$work/run/zb2.cfg"
seed_options
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
(cd "$work/run" && timeout 60 "$program") >"$work/out" 2>"$work/err"
status=$?
[ "$status" = "255" ] || fail "a missing zb2.cfg ended the program with $status, not 255"
grep -qx "Error loading confiruration." "$work/err" && grep -qx " Please reinstall." "$work/err" ||
    fail "no message for the missing main configuration"
level_kept "missing main configuration"
[ -f "$player/custom/lev0000.cfg.bad" ] || fail "the kept level was lost (missing main configuration)"
holds_ann_row || fail "the options lost their top-10 row (missing main configuration)"
echo "PASS"
