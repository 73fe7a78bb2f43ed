# tests/e2e/lib/game_window.sh - what the scripts that drive one game at a time share: a screen of their
# own when none is given, a scratch folder that goes with the game when the script ends, and the waits for
# the window and for the end of the game a script started. Sourced with the script's arguments once $game
# is set; sets work, pid and wid. The waits are bounded in seconds, since a loaded machine polls slowly

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
pid=
wid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# a failure names what failed and shows what the game printed (a sanitizer's report when it was stopped)
fail() {
  echo "FAIL: $*"
  for out in "$work"/*.txt "$work"/*.out; do
    [ -s "$out" ] && { echo "--- ${out##*/} (last 40 lines)"; tail -40 "$out"; }
  done
  exit 1
}

# waits up to 60 s for the window of the game $pid; sets wid, geometry (WxH), winx and winy (its place on
# the root screen). The game writes its output into $work, where a failure shows it
wait_window() {
  local deadline=$((SECONDS + 60)) info= seen=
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
  [ -n "$wid" ] || fail "no window titled QUOB"
  geometry=$(sed -n 's/.*Geometry: //p' <<<"$info")
  IFS=, read -r winx winy <<<"$(sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p' <<<"$info")"
}

# waits up to 60 s for the game $pid to end; sets status to its exit status and clears pid, or sets
# status to "timeout"
wait_end() {
  local deadline=$((SECONDS + 60))
  status=timeout
  while [ "$SECONDS" -lt "$deadline" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      pid=
      return
    fi
    sleep 0.1
  done
}
