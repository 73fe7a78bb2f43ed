# tests/e2e/lib/waits.sh - the waits and inputs every end-to-end script is made of. Each wait is for a
# state the script can see (a screen region's colours or change, a line of a log, a program's end), bounded
# in seconds, never in polls or frames: a loaded machine runs the game and the polls slowly, and only
# the time bound is the same on every machine. Sourced once $game is set; the script defines fail.
#
# How the game reads input (engine/input_state.cpp): a key or button that went down and came up before a
# frame is still held for that one frame, and a second press before the frame counts as one. Edge inputs
# (the menus' keys, clicks) therefore act once per tap. Keys the game reads as held state (driving,
# firing, TAB) are held until the game shows it saw them. Keys it reads through a repeat counter (the
# editor's and the dialogs' keys, ESC) act only in a frame where the counter has come round: a tap of one
# is followed by a frame seen to pass (frame_sync) before its result is judged, and only a tap known to
# have been missed is repeated.
#
# Boxes and points are in window pixels: winx and winy (0 when unset) place the window on its screen.
# The display is $DISPLAY; the screen waits end early with the program $pid (when set) as well.

probe=$(cd "$game/../tests" 2>/dev/null && pwd)/e2e_screen_probe
[ -x "$probe" ] || { echo "FAIL: no $probe: build the tests first"; exit 1; }

# the longest a script waits for a state a step needs: a sanitizer build on a loaded machine is slow
LONG_WAIT=90
# colour tolerance per channel, about ImageMagick's fuzz of 12 %
TOLERANCE=30

# runs a check until it holds, for at most $1 seconds by the clock; the check runs at least once. True
# when it held
within() {   # $1 seconds, $2... the check
  local end=$((SECONDS + $1))
  shift
  while :; do
    "$@" && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# the window's box "X Y W H" on the screen
at() {   # $1 x, $2 y, $3 width, $4 height
  echo "$(($1 + ${winx:-0})) $(($2 + ${winy:-0})) $3 $4"
}

shot() {   # $1 file: the whole screen as a PPM picture, which ImageMagick reads too
  "$probe" shot "$1" || fail "no screenshot of $DISPLAY"
}

window_shot() {   # $1 file: the window alone, its pixels at their window places
  "$probe" shot "$1" $(at 0 0 "${screen_w:-1024}" "${screen_h:-768}") || fail "no screenshot of the window"
}

colour_count() {   # $1 x, $2 y, $3 width, $4 height, $5... colours RRGGBB: their pixels in the box
  local box
  box=$(at "$1" "$2" "$3" "$4")
  shift 4
  "$probe" count $box "$TOLERANCE" "$@"
}

# the probe's wait for a condition; true when it held. Ends early, false, when $pid has ended
probe_wait() {   # $1 seconds, $2... condition
  local seconds=$1
  shift
  "$probe" wait "$seconds" "${pid:-0}" "$@"
}

wait_colour() {   # $1 seconds, $2 least pixels, $3 x, $4 y, $5 w, $6 h, $7... colours: that many in the box
  local seconds=$1 least=$2 box
  box=$(at "$3" "$4" "$5" "$6")
  shift 6
  probe_wait "$seconds" at-least "$least" $box "$TOLERANCE" "$@" >/dev/null
}

wait_no_colour() {   # $1 seconds, $2 pixels, $3 x, $4 y, $5 w, $6 h, $7... colours: fewer than that in the box
  local seconds=$1 below=$2 box
  box=$(at "$3" "$4" "$5" "$6")
  shift 6
  probe_wait "$seconds" below "$below" $box "$TOLERANCE" "$@" >/dev/null
}

# waits until at least $2 pixels of the box differ from the shot $3, whose box is at least $8 wide when
# given; sets changed to "COUNT WxH+X+Y" (the differing pixels' bounding box, in window pixels)
wait_change() {   # $1 seconds, $2 least pixels, $3 shot, $4 x, $5 y, $6 w, $7 h, [$8 width]
  local out w h x y
  out=$(probe_wait "$1" differs "$2" "$3" $(at "$4" "$5" "$6" "$7") ${8:-}) || { changed=; return 1; }
  read -r changed box <<<"$out"
  IFS='x+' read -r w h x y <<<"$box"
  changed="$changed ${w}x$h+$((x - ${winx:-0}))+$((y - ${winy:-0}))"
}

# true when fewer than $2 pixels of the box differ from the shot $3
unchanged() {   # $1 least, $2 shot, $3 x, $4 y, $5 w, $6 h
  "$probe" wait 0 0 same "$1" "$2" $(at "$3" "$4" "$5" "$6")
}

# waits until the box stays the same over half a second: what moved there has come to rest
wait_still() {   # $1 seconds, $2 x, $3 y, $4 w, $5 h
  local end=$((SECONDS + $1))
  while :; do
    shot "$work/still.ppm"
    sleep 0.5
    unchanged 10 "$work/still.ppm" "$2" "$3" "$4" "$5" && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
  done
}

mouse_to() {   # $1 x, $2 y in the window
  xdotool mousemove $(($1 + ${winx:-0})) $(($2 + ${winy:-0}))
}

# a key (X keysym name) or the left button down and up within one request: the game sees it held for one
# frame, so it acts at most once
tap() {   # $1 key
  "$probe" tap "$1" || fail "cannot tap $1"
}

click() {
  "$probe" tap button 1 || fail "cannot click"
}

# holds a key until the check holds (the game has shown it saw the key), at most $1 seconds; true then
hold_until() {   # $1 seconds, $2 key, $3... check
  local seconds=$1 key=$2 held=1
  shift 2
  xdotool keydown "$key"
  within "$seconds" "$@" || held=0
  xdotool keyup "$key"
  [ "$held" = 1 ]
}

# the game's cursor, a green cross of some 100 pixels, marks each frame: the mouse goes to one of two
# spots (sync_spots, "X,Y X,Y" in the window, on ground that shows none of its colour and away from any
# menu item), and once a frame draws the cursor there every input sent before the move has been read
sync_spots="40,720 120,720"
sync_turn=0
CURSOR_GREEN=78FF78
frame_sync() {
  local spots=($sync_spots) x y
  sync_turn=$((1 - sync_turn))
  IFS=, read -r x y <<<"${spots[$sync_turn]}"
  [ "$(colour_count $((x - 20)) $((y - 20)) 40 40 "$CURSOR_GREEN")" -lt 30 ] ||
    fail "the spot $x, $y shows the cursor's green before the cursor went there"
  mouse_to "$x" "$y"
  wait_colour "$LONG_WAIT" 50 $((x - 20)) $((y - 20)) 40 40 "$CURSOR_GREEN" ||
    fail "no frame drew the cursor at $x, $y"
}

# a key the game takes only when its counter has come round: tapped, a frame seen to pass, and tapped
# again only while the check says the tap was not taken; true once the check holds, at most $1 seconds
tap_until() {   # $1 seconds, $2 key, $3... check
  local end=$((SECONDS + $1)) key=$2
  shift 2
  while :; do
    tap "$key"
    frame_sync
    "$@" && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
  done
}

# what a window that was not found leaves to go on: the windows there are, and whether the game runs
list_windows() {
  echo "-- windows on $DISPLAY:"
  xwininfo -root -tree 2>&1 | grep -F '"' | head -n 10
  kill -0 "$pid" 2>/dev/null && echo "-- quob still runs" || echo "-- quob has ended"
}

# waits up to $2 seconds for the program $1 to end; sets status to its exit status, or to "timeout"
wait_exit() {   # $1 pid, $2 seconds
  status=timeout
  within "$2" program_ended "$1" || return 0
  wait "$1"
  status=$?
}

program_ended() {   # $1 pid
  ! kill -0 "$1" 2>/dev/null
}

# a program's end as the script wanted it: its exit status, and no sanitizer report in what it printed
# (a leak or an error found at exit)
expect_status() {   # $1 what, $2 the status, $3 the status wanted, $4... files of its output
  local what=$1 got=$2 want=$3
  shift 3
  [ "$got" = "$want" ] || fail "$what: status $got, not $want"
  local f
  for f in "$@"; do
    ! grep -qE 'ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:' "$f" 2>/dev/null ||
      fail "$what: a sanitizer report in ${f##*/}"
  done
}
