# Shared by the end-to-end scripts: a scratch folder, a private X server and
# waiting for a program to end. Source it after setting `set -u`.

work=$(mktemp -d /tmp/zorblat2-e2e-XXXXXX)
# The player's own files (options and scores, custom levels) of this run
# only: never the developer's.
XDG_DATA_HOME="$work/home"
export XDG_DATA_HOME
mkdir -p "$XDG_DATA_HOME"
xvfb_pid=""
program_pid=""
watch_pid=""

cleanup() {
    [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null
    # SDL turns SIGTERM into a quit request, which a program whose X server
    # is gone may never get to: it is killed for good before the server.
    if [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null; then
        for _ in $(seq 20); do
            kill -0 "$program_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$program_pid" 2>/dev/null
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    # The last look at the window, for a person.
    [ -f "$work/last.png" ] && mkdir -p "$ZORBLAT2_BINARY_DIR/e2e" &&
        cp "$work/last.png" "$ZORBLAT2_BINARY_DIR/e2e/$(basename "$0" .sh)-failed.png"
    echo "--- program output"; cat "$work/out" 2>/dev/null
    echo "--- program errors"; cat "$work/err" 2>/dev/null
    exit 1
}

# A private X server on a display number it picks itself (written to fd 3);
# the developer's display is never used. Its screen is 1024 x 768, or the
# "WxH" given.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 300); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=x11
}

# Waits up to a minute for $program_pid to end (a loaded machine, a leak
# check at exit); sets `status` to its exit status, or to "" when it is
# still running.
wait_for_exit() {
    status=""
    for _ in $(seq 600); do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            wait "$program_pid"
            status=$?
            program_pid=""
            return
        fi
        sleep 0.1
    done
}

# Writes the picture of $window to build/e2e/<script>-<name>.png, so a person
# can look at a run, and prints "size W H" and "x,y RRGGBB" for each point
# given after the name.
shot() {
    shot_name=$1
    shift
    mkdir -p "$ZORBLAT2_BINARY_DIR/e2e"
    shot_file="$ZORBLAT2_BINARY_DIR/e2e/$(basename "$0" .sh)-$shot_name.png"
    "$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-windowshot" shot "$window" "$shot_file" "$@"
}

# The size of $window as "WxH".
window_size() {
    xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# --- Driving the game itself ---------------------------------------------

program="$ZORBLAT2_BINARY_DIR/zorblat2"
builder="$ZORBLAT2_BINARY_DIR/tools/zorblat2-data"
windowshot="$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-windowshot"
closer="$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-closewindow"
options="$XDG_DATA_HOME/zorblat2/Zorblat2.dat"

# A data directory of links to the one the build wrote, so a scenario can
# replace a file of it without touching the original.
make_data_dir() {
    cp -as "$ZORBLAT2_BINARY_DIR/game" "$1" || fail "could not link the data directory"
}

# Replaces a link of a data directory by a file of its own.
replace_file() {
    rm -f "$1" && cat >"$1" || fail "could not replace $1"
}

# Runs `$@` every tenth of a second until it succeeds or $1 seconds pass.
poll() {
    poll_end=$(($(date +%s) + $1))
    shift
    while :; do
        "$@" && return 0
        [ "$(date +%s)" -lt "$poll_end" ] || return 1
        sleep 0.1
    done
}

# Watches in the background, from before what makes it show, for a
# picture that shows only for a moment: zorblat2-windowshot's watch of the
# window $2 (an id, or "title:<name>" for one yet to open) with the rest of
# the arguments after its out.png, the grab written as $work/$1.png.
# Returns once the watch looks; watch_end waits for its end.
watch_begin() {
    watch_name=$1
    shift
    watch_window=$1
    shift
    : >"$work/$watch_name.watch"
    "$windowshot" watch "$watch_window" "$work/$watch_name.png" "$@" >"$work/$watch_name.watch" 2>&1 &
    watch_pid=$!
    watch_looks() { grep -qx watching "$work/$watch_name.watch" || ! kill -0 "$watch_pid" 2>/dev/null; }
    poll 60 watch_looks
    grep -qx watching "$work/$watch_name.watch" || fail "the watch for $watch_name did not begin: $(cat "$work/$watch_name.watch")"
}

# Waits for the watch begun last to end; sets `watched_best` to the most
# pixels of its colour a grab showed and `watched_size` to that grab's "WxH"
# (both empty when none showed any), and copies the grab to build/e2e/ for a
# person.
watch_end() {
    wait "$watch_pid"
    watch_pid=""
    watched_best=$(sed -n 's/^best //p' "$work/$watch_name.watch")
    watched_size=$(awk '$1 == "size" {print $2 "x" $3}' "$work/$watch_name.watch")
    if [ -f "$work/$watch_name.png" ]; then
        mkdir -p "$ZORBLAT2_BINARY_DIR/e2e"
        cp "$work/$watch_name.png" "$ZORBLAT2_BINARY_DIR/e2e/$(basename "$0" .sh)-$watch_name.png"
    fi
}

# Starts the program in the data directory $1 and waits for its window. The
# intro shows for seven seconds from the window's opening, which a loaded
# machine can spend before a single look: it is watched for from before the
# start (its light grey in the top left corner), kept as $2 (intro unless
# given); intro_seen collects the watch.
start_program() {
    watch_begin "${2:-intro}" "title:Zorblat 2" 60 1 C8C8C8 0 1 1 1 1 first
    (cd "$1" && exec "$program") >"$work/out" 2>"$work/err" &
    program_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zorblat 2$' | head -n 1)
    [ -n "$window" ] || fail "the window did not appear"
}

# The intro showed, painted (its light grey in the corner, round the
# picture's keyed corners), in a 400 x 400 window.
intro_seen() {
    watch_end
    [ "${watched_best:-0}" -ge 1 ] && [ "$watched_size" = 400x400 ]
}

is_size() { [ "$(window_size)" = "$1" ]; }

# Ends the intro with a key that does nothing at the menu (it may have ended
# by itself), then gives the window the focus (without it the game pauses).
# The intro shows while the program loads its clips and sounds, which a
# loaded machine can take half a minute for: the key waits in the queue
# until then.
# The pointer stays where Xvfb put it, the middle of the screen: in the gap
# above the menu's top 10 button, so it selects nothing when a menu opens.
pass_intro() {
    intro_seen || fail "the intro did not show in a 400 x 400 window (${watched_size:-no} grab of its grey)"
    xdotool windowfocus --sync "$window" || fail "could not focus the window"
    xdotool key --window "$window" a
    poll 120 is_size 800x600 || fail "the window is $(window_size), not 800x600, after the intro"
    xdotool windowfocus --sync "$window" || fail "could not focus the window"
}

press() {
    xdotool key --window "$window" "$@"
}

# A shot into $work/last.png, for the checks below.
peek() {
    "$windowshot" shot "$window" "$work/last.png" >/dev/null 2>&1
}

# Pixels within tolerance of a colour in a rectangle of a shot.
count_in() {
    "$windowshot" count "$1" "$2" "$3" "$4" "$5" "$6" "$7"
}

# A dialog's gold title at the top of the frame.
title_in() { [ "$(count_in "$1" FFB030 70 320 20 160 36)" -gt 300 ]; }

# The main menu: its title and its column of blue buttons (the demo and
# help buttons' blue, one of them perhaps selected).
menu_title_in() {
    title_in "$1" &&
        [ $(($(count_in "$1" 3C78D8 40 300 130 200 14) + $(count_in "$1" 3C78D8 40 300 238 200 14))) -gt 300 ]
}
menu_shows() { peek && menu_title_in "$work/last.png"; }
menu_gone() { peek && ! menu_title_in "$work/last.png"; }
# The menu's first and last buttons too, outside any question over it:
# demo (132) and exit (564).
menu_buttons_in() {
    [ $(($(count_in "$1" 3C78D8 40 300 126 200 12) + $(count_in "$1" 3C78D8 40 300 558 200 12))) -gt 300 ]
}
menu_whole() { menu_shows && menu_buttons_in "$work/last.png"; }

# The level editor, drawn: the near-black backgrounds of its goodies and
# monsters palettes on the right of its panel. (The menu closes before the
# editor is built: until then the window shows the game's board.)
editor_in() {
    [ "$(count_in "$1" 04070E 10 662 137 94 90)" -gt 3000 ] && [ "$(count_in "$1" 04070E 10 662 232 94 92)" -gt 3000 ]
}
editor_shows() { peek && editor_in "$work/last.png"; }

# Attract mode's blinking "DEMO" picture (gold), bottom left. It shows for
# 0.6 s in every 1.2 s, while the demos play: a look at a time may fall on
# its dark half again and again on a loaded machine, the watch grabs the
# window until one shows it.
#
# A demo plays: the attract pictures show, then the view above them moves
# on from the first grab that showed them. Kept as $1-first and $1.
expect_demo() {
    demo_name=$1
    watch_begin "$demo_name-first" "$window" 30 201 F8D040 60 150 555 170 40 first
    watch_end
    [ "${watched_best:-0}" -gt 200 ] || fail "$demo_name: the attract pictures do not show"
    view_moved() { peek && [ "$("$windowshot" diff "$work/$demo_name-first.png" "$work/last.png" 0 20 770 520)" -gt 300 ]; }
    poll 30 view_moved || fail "$demo_name: the demo does not play"
    keep "$demo_name"
}

# The statistics after a level: the title, and the first row's "Time:" in
# their salmon.
statistics_in() { title_in "$1" && [ "$(count_in "$1" F87E6F 40 200 150 90 40)" -gt 200 ]; }
statistics_show() { peek && statistics_in "$work/last.png"; }
statistics_gone() { peek && ! statistics_in "$work/last.png"; }

# The game over of a lost game: the title, and the dark red banner of "The
# game is over" below it.
game_over_in() { title_in "$1" && [ "$(count_in "$1" 5A1A1A 40 210 115 80 50)" -gt 1000 ]; }
game_over_shows() { peek && game_over_in "$work/last.png"; }

# The game over of a completed set: the title, and the dark green banner of
# "All levels completed!" below it.
set_completed_in() { title_in "$1" && [ "$(count_in "$1" 1A4826 16 210 115 380 50)" -gt 3000 ]; }
set_completed_shows() { peek && set_completed_in "$work/last.png"; }

# Pixels of the rectangle w x h at (ax, ay) of shot a and (bx, by) of shot b
# that differ by more than the digits' anti-aliasing.
differing() {
    "$windowshot" diffat "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8" 60
}

# The HUD's digits are 10 x 15 places 12 pixels apart on the top bar, y 4;
# a number's first place is at its x. Two places show the same digit when
# (almost) no pixel differs.
hud_place() { echo $(($1 + 12 * $2)); }
same_digit() {
    [ "$(differing "$1" "$2" 4 "$3" "$4" 4 10 15)" -lt 15 ]
}
other_digit() {
    [ "$(differing "$1" "$2" 4 "$3" "$4" 4 10 15)" -gt 35 ]
}
level_x=62
lives_x=165
health_x=269
armour_x=383
ammo_x=495
score_x=633

# The number a HUD field shows in a shot at full brightness (no menu over
# it), all its places, a "?" for a place that shows no digit: the field's
# name and the shot.
reader="$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-readnumber"
hud_number() {
    case $1 in
    level) set -- $level_x 3 "$2" ;;
    lives) set -- $lives_x 3 "$2" ;;
    health) set -- $health_x 3 "$2" ;;
    armour) set -- $armour_x 3 "$2" ;;
    ammo) set -- $ammo_x 5 "$2" ;;
    score) set -- $score_x 8 "$2" ;;
    esac
    "$reader" hud "$3" "$ZORBLAT2_BINARY_DIR/game/clp/set03/sclp013.clp" "$1" 4 "$2"
}

# Nine copies of a value, as the difficulty tables list them.
nine() { echo "[$1 $1 $1 $1 $1 $1 $1 $1 $1]"; }

# A main configuration in $work/run for losing a game: the hero is
# invulnerable only briefly, and the monsters cannot be killed and fire
# every $1 to $2 ms across the whole room.
write_losing_main() {
    "$builder" decrypt main "$ZORBLAT2_BINARY_DIR/game/zb2.cfg" >"$work/main.txt" || fail "could not read zb2.cfg"
    sed -e 's/^pmgodperiod=.*/pmgodperiod=100/' \
        -e "s/^monsterhealth=.*/monsterhealth=$(nine 30000)/" \
        -e "s/^bulletperiodmin=.*/bulletperiodmin=$(nine "$1")/" \
        -e "s/^bulletperiodmax=.*/bulletperiodmax=$(nine "$2")/" \
        -e "s/^bulletrangemin=.*/bulletrangemin=$(nine 900)/" \
        -e "s/^bulletrangemax=.*/bulletrangemax=$(nine 900)/" \
        "$work/main.txt" >"$work/fixture-main.txt"
    rm -f "$work/run/zb2.cfg"
    "$builder" encrypt main "$work/fixture-main.txt" "$work/run/zb2.cfg" >/dev/null || fail "could not write zb2.cfg"
}

# The map of one room walled round, floor inside, as a level lists it: the
# cells "c,r=code" of $1 set in turn (a later one wins).
room_map() {
    awk -v cells="$1" 'BEGIN {
        n = split(cells, k, " ")
        for (i = 1; i <= n; ++i) { split(k[i], p, "="); code[p[1]] = p[2] }
        s = ""
        for (r = 0; r < 12; ++r)
            for (c = 0; c < 16; ++c) {
                v = (r == 0 || r == 11 || c == 0 || c == 15) ? 0 : 1
                if ((c "," r) in code) v = code[c "," r]
                s = s (s == "" ? "" : ",") v
            }
        print s
    }'
}

# The text of a level of one room: the hero at 1,1, a monster of type 7 at
# each "c,r" of $1 with aggressiveness $2 and intellect 9 (as clever as a
# monster can be), the cells "c,r=code" of $3, the theme $4.
hunted_room_text() {
    _cells=""
    for _m in $1; do _cells="$_cells $_m=33"; done
    _map=$(room_map "$_cells 1,1=3 $3")
    echo 'aggressiveness = {'
    for _m in $1; do printf '\t%06d_%06d=%d\n' "${_m%,*}" "${_m#*,}" "$2"; done
    echo '}'
    printf 'editor = {\n\tnum=0\n\tset="levels"\n}\n'
    echo 'intellect = {'
    for _m in $1; do printf '\t%06d_%06d=9\n' "${_m%,*}" "${_m#*,}"; done
    echo '}'
    printf 'level = {\n\tmap=[%s]\n\townername="Zorblat team"\n\ttheme="%s"\n\twidth=16\n}\n' "$_map" "$4"
}

# The decrypted options file.
options_text() {
    "$builder" decrypt options "$options" 2>/dev/null
}

wait_for_end() {
    for _ in $(seq 300); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    wait_for_exit
}

# The last peek kept as the shot of a step.
keep() {
    mkdir -p "$ZORBLAT2_BINARY_DIR/e2e"
    cp "$work/last.png" "$ZORBLAT2_BINARY_DIR/e2e/$(basename "$0" .sh)-$1.png"
    cp "$work/last.png" "$work/$1.png"
}

# A shot of the window for a person (build/e2e/) and for the checks
# ($work/<name>.png).
step() {
    shot "$1" >/dev/null || fail "could not read the window's pixels at $1"
    cp "$shot_file" "$work/$1.png"
}

# The menu's full-screen box, its green tick at (306, 450) when ticked.
full_screen_box_ticked() {
    [ "$(count_in "$1" 6CFF7A 24 306 450 14 14)" -gt 15 ]
}

# At the first menu: Up from the first button reaches exit, OK (the link
# buttons are hidden), then the full-screen box; Enter clears it. Under
# Xvfb no window manager makes the window full screen: the scenarios play
# in the window the player gets then.
leave_full_screen() {
    press Up Up Up Return
    box_clear() { peek && menu_title_in "$work/last.png" && ! full_screen_box_ticked "$work/last.png"; }
    poll 30 box_clear || fail "the full-screen box did not clear"
}

# Esc (unless the menu is open), the menu's exit button (Up from the first;
# a pointer over no button) and the confirmation's yes: the program must end
# with 0.
exit_through_menu() {
    if ! menu_shows; then
        press Escape
        poll 30 menu_shows || fail "Esc did not open the menu"
    fi
    xdotool mousemove --window "$window" 400 300
    press Up Return
    exit_asked() {
        peek && ! menu_title_in "$work/last.png" && [ "$(count_in "$work/last.png" FFB030 70 300 230 200 40)" -gt 300 ]
    }
    poll 30 exit_asked || fail "the exit confirmation did not show"
    keep exit-confirmation
    press Return
    wait_for_end
    [ -n "$status" ] || fail "the program did not end after the exit confirmation"
    [ "$status" = "0" ] || fail "the program ended with status $status"
}
