# tests/e2e/lib/game_window.sh - what the scripts that drive one game at a time share: a screen of their
# own when none is given, a scratch folder that goes with the game when the script ends, the start of a
# game and its window, and its end with the status checked. Sourced with the script's arguments once $game
# is set; sets work, pid and wid, and brings in lib/waits.sh and lib/menu.sh.

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
game=$(cd "$game" && pwd) || exit 1   # copies of the game link to its data from elsewhere
work=$(mktemp -d)
pid=
wid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
here_lib=$(dirname "${BASH_SOURCE[0]}")
. "$here_lib/waits.sh"
. "$here_lib/menu.sh"

# a failure names what failed and shows what the game printed (a sanitizer's report when it was stopped)
fail() {
  echo "FAIL: $*"
  local out
  for out in "$work"/*.txt "$work"/*.out; do
    [ -s "$out" ] && { echo "--- ${out##*/} (last 40 lines)"; tail -40 "$out"; }
  done
  exit 1
}

# starts a game program (the command given) with its output in $work/out.txt and waits for its window
start_game() {   # $@ the command
  "$@" >"$work/out.txt" 2>&1 &
  pid=$!
  wait_window
}

# waits for the window of the game $pid; sets wid, geometry (WxH), screen_w, screen_h, winx and winy (its
# place on the root screen)
wait_window() {
  local deadline=$((SECONDS + LONG_WAIT)) info= seen=
  wid=
  while [ "$SECONDS" -lt "$deadline" ]; do
    # the window of this game: a game before it may have left one behind under the same recycled X id
    wid=$(xdotool search --pid "$pid" --name '^QUOB$' 2>/dev/null | tail -1)
    # a window that went away between the search and the question is searched again; one is taken when
    # a search a second later still finds it, since the game replaces a window that got no OpenGL context
    if [ -n "$wid" ] && info=$(xdotool getwindowgeometry "$wid" 2>/dev/null); then
      [ "$wid" = "$seen" ] && break
      seen=$wid
      sleep 1
      continue
    fi
    wid=
    kill -0 "$pid" 2>/dev/null || fail "quob ended before its window opened"
    sleep 0.1
  done
  [ -n "$wid" ] || { list_windows; fail "no window titled QUOB"; }
  geometry=$(sed -n 's/.*Geometry: //p' <<<"$info")
  IFS=x read -r screen_w screen_h <<<"$geometry"
  IFS=, read -r winx winy <<<"$(sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p' <<<"$info")"
}

# waits for the game $pid to end; sets status to its exit status and clears pid, or sets status to
# "timeout"
wait_end() {
  wait_exit "$pid" "$LONG_WAIT"
  [ "$status" = timeout ] || pid=
}

# the game ends by itself with the status wanted and no sanitizer report
expect_end() {   # $1 what ended it, $2 the status wanted
  wait_end
  expect_status "$1" "$status" "$2" "$work/out.txt"
}

# a quit request by signal, as a desktop's logout sends: the game ends with status 0
stop_game() {   # $1 what the game was doing
  kill -TERM "$pid"
  expect_end "a quit request while $1" 0
}
