#!/usr/bin/env bash
# tests/e2e/title_menu.sh - quob opens its 1024x768 "QUOB" window on the title menu; "Exit" by keys or by a
# click ends it with status 0, and closing the window ends it too. $1 is the game folder.
set -u
game=${1:?usage: title_menu.sh GAME_FOLDER}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# starts the game and waits for its window; sets pid and wid
start_game() {
  "$game/quob" >"$work/out.txt" 2>&1 &
  pid=$!
  wid=
  for _ in $(seq 1 100); do
    wid=$(xdotool search --name '^QUOB$' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/out.txt"; fail "quob ended before its window opened"; }
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window titled QUOB"
  sleep 1.5   # the title menu fades in within 0.4 s
}

# waits up to 10 s for the game to end; prints its status
wait_end() {
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      echo $?
      pid=
      return
    fi
    sleep 0.1
  done
  echo timeout
}

key() {   # holds a key for a few frames
  xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.3
}

# width of the bright text in a band of the screenshot: gold and white pixels, measured from the
# bounding box ImageMagick trims to
text_width() {   # $1 shot, $2 colour, $3 top y in the window, $4 band height
  convert "$1" -crop "1024x$4+$winx+$(($3 + winy))" +repage -fuzz 12% -fill black +opaque "$2" -fill white -opaque "$2" \
    -trim -format '%w %h' info: 2>/dev/null
}

# 1: window title and size, the four items, then Down three times and Enter on "Exit"
start_game
info=$(xdotool getwindowgeometry "$wid")
geometry=$(sed -n 's/.*Geometry: //p' <<<"$info")
[ "$geometry" = "1024x768" ] || fail "window geometry is '$geometry', not 1024x768"
IFS=, read -r winx winy <<<"$(sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p' <<<"$info")"
xdotool mousemove --window "$wid" 5 5
sleep 0.5
import -window root "$work/title.png" || fail "no screenshot"
# item tops lie at 384 - 60, - 20, + 20, + 60; each band holds one item with its shadow
declare -A widths
for entry in "single:#FFFFFF:318" "network:#FFE060:358" "editor:#FFE060:398" "exit:#FFE060:438"; do
  IFS=: read -r name colour top <<<"$entry"
  read -r w h <<<"$(text_width "$work/title.png" "$colour" "$top" 36)"
  [ -n "$h" ] && [ "$h" -ge 8 ] && [ "$h" -le 36 ] || fail "item $name: no text of ${colour} in its row (got '$w $h')"
  widths[$name]=$w
done
# the titles' lengths order the widths: "Single Player" > "Network Game" > "Editor" > "Exit"
[ "${widths[single]}" -gt "${widths[network]}" ] && [ "${widths[network]}" -gt "${widths[editor]}" ] &&
  [ "${widths[editor]}" -gt "${widths[exit]}" ] ||
  fail "item widths do not match the titles: ${widths[*]}"
# the space between the items holds no item text
read -r w h <<<"$(text_width "$work/title.png" "#FFE060" 500 200)"
[ "${w:-1}" -le 1 ] || fail "gold text below the menu"
for _ in 1 2 3; do key Down; done
key Return
status=$(wait_end)
[ "$status" = 0 ] || fail "Down, Down, Down, Enter: status $status"

# 2: a click on "Exit"
start_game
xdotool mousemove --window "$wid" 512 450
sleep 0.4
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
status=$(wait_end)
[ "$status" = 0 ] || fail "click on Exit: status $status"

# 3: closing the window
start_game
xdotool windowclose "$wid" 2>/dev/null
status=$(wait_end)
[ "$status" != timeout ] || fail "closing the window did not end the program"

echo "title menu: ok"
