# tests/e2e/lib/network_game.sh - what the network scripts share: a game folder per player with its own
# main.ini, each game on its own X display, the server and its console, and the end of every program with
# its status checked; brings in lib/waits.sh and lib/menu.sh. A player is named by a tag: "on TAG" runs
# a wait or an input of those libraries on that player's display and program. Sourced with the script's
# arguments once $game is set; sets work, the scratch folder that goes when the script ends.

# the server's port is fixed, so where it may (as root) the script runs on a loopback of its own: a run
# of another work tree on the same machine holds the port in another network namespace then
if [ -z "${QUOB_OWN_NETWORK:-}" ] && [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
  QUOB_OWN_NETWORK=1 exec unshare -n bash -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi

export SDL_AUDIODRIVER=dummy
game=$(cd "$game" && pwd) || exit 1   # the players' folders link to its data
work=$(mktemp -d)
declare -A game_pid game_display game_wid
helper_pids=()
server_pid=
here_lib=$(dirname "${BASH_SOURCE[0]}")
. "$here_lib/waits.sh"
. "$here_lib/menu.sh"

# the end of what each program wrote: the server's console, and each player's quob.log and output
show_logs() {
  local f
  [ -f "$work/server.txt" ] && { echo "-- server console (last lines)"; tail -n 30 "$work/server.txt"; }
  for f in "$work"/*/quob.log "$work"/*.out; do
    [ -f "$f" ] && { echo "-- $f (last lines)"; tail -n 30 "$f"; }
  done
}

fail() {
  echo "FAIL: $*"
  show_logs
  exit 1
}

# at the end of the script: whatever still runs is stopped, and the scratch folder goes
stop_all() {
  local p
  for p in "${game_pid[@]}" $server_pid "${helper_pids[@]}"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
trap stop_all EXIT

# runs the rest of the line with the display and the program of the player $1
on() {   # $1 tag, $2... command
  local tag=$1
  shift
  DISPLAY=${game_display[$tag]} pid=${game_pid[$tag]:-} "$@"
}

# the helper program the tests build beside their own programs
net_helper="$game/../tests/e2e_net_helper"
[ -x "$net_helper" ] || { echo "FAIL: no $net_helper: build the tests first"; exit 1; }

# a udp port on 127.0.0.1 that nobody held a moment ago
free_udp_port() {
  "$net_helper" free-port || fail "no free udp port"
}

# starts an X server of its own on a free display; its name (":N") goes into the variable named by $1.
# Called in this shell, not in $( ), so the server is stopped with the rest
new_display() {   # $1 variable, $2 width x height
  local file="$work/display.${#helper_pids[@]}"
  Xvfb -displayfd 3 -screen 0 "${2}x24" -nolisten tcp -noreset 3>"$file" >/dev/null 2>&1 &
  helper_pids+=($!)
  within "$LONG_WAIT" test -s "$file" || return 1
  printf -v "$1" ':%s' "$(head -1 "$file")"
}

# a folder that holds a copy of the game program beside the shared data and its own main.ini; the game
# finds its data and settings beside its program
make_player() {   # $1 folder, $2 name, $3 server port, $4 client port
  mkdir -p "$1"
  cp "$game/quob" "$1/quob"
  local f
  for f in font1.fnt font1.png images levels particles sounds; do
    ln -s "$game/$f" "$1/$f"
  done
  printf '[Screensize]\nWidth=1024\nHeight=768\n\n[Globals]\nLevelNumber=1\n\n[Network]\nName=%s\nServerIP=127.0.0.1\nServerPort=%s\nClientPort=%s\n' \
    "$2" "$3" "$4" >"$1/main.ini"
}

# starts the game of a player folder on a display and waits for its title menu, ready for input
start_player() {   # $1 tag, $2 folder, $3 display
  DISPLAY="$3" "$2/quob" >"$work/$1.out" 2>&1 &
  game_pid[$1]=$!
  game_display[$1]=$3
  within "$LONG_WAIT" window_opened "$1" || { on "$1" list_windows; fail "$1: no window titled QUOB"; }
  [ -n "${game_wid[$1]:-}" ] || fail "$1: quob ended before its window opened"
  on "$1" wait_title_menu
}

# true once the game's window is there (its id in game_wid), or once the game has ended
window_opened() {   # $1 tag
  game_wid[$1]=$(DISPLAY="${game_display[$1]}" xdotool search --pid "${game_pid[$1]}" --name '^QUOB$' 2>/dev/null | head -1)
  [ -n "${game_wid[$1]}" ] || ! kill -0 "${game_pid[$1]}" 2>/dev/null
}

# "Network Game" from the title menu (its focus on "Single Player"): Down, Enter; then the menu goes
choose_network_game() {   # $1 tag
  on "$1" move_focus Down "$NETWORK_GAME"
  on "$1" tap Return
  on "$1" wait_no_item "$EXIT" "$1: the title menu stayed after \"Network Game\""
}

# the game of the player ends by itself with the status wanted and no sanitizer report
expect_player_end() {   # $1 tag, $2 what ended it, $3 the status wanted
  wait_exit "${game_pid[$1]}" "$LONG_WAIT"
  [ "$status" = timeout ] || game_pid[$1]=
  expect_status "$1: $2" "$status" "$3" "$work/$1.out"
}

# a quit request by signal: the game ends with status 0
stop_player() {   # $1 tag, $2 what it was doing
  kill -TERM "${game_pid[$1]}"
  expect_player_end "$1" "a quit request while $2" 0
}

# starts quob-server (port 60000, no configuration) with no console input; another server of another
# test run may hold the port for a while, so a server that ended at once is started again
start_server() {
  local end=$((SECONDS + LONG_WAIT))
  while [ "$SECONDS" -lt "$end" ]; do
    "$game/quob-server" </dev/null >"$work/server.txt" 2>&1 &
    server_pid=$!
    within "$LONG_WAIT" server_up
    grep -q "waiting for connections" "$work/server.txt" && return 0
    wait "$server_pid"
    echo "quob-server ended with status $? before it waited for connections; started again"
    server_pid=
    sleep 2
  done
  fail "quob-server did not start"
}

# true once the server says it waits, or once it has ended
server_up() {
  grep -qs "waiting for connections" "$work/server.txt" || ! kill -0 "$server_pid" 2>/dev/null
}

# waits for a line of the server's console
wait_server_line() {   # $1 fixed text
  within "$LONG_WAIT" grep -qF -- "$1" "$work/server.txt" || fail "the server never printed: $1"
}

# SIGTERM ends the server, which frees what it holds and ends with status 0 (in a sanitized build, with
# no leak either), printing nothing more
stop_server() {
  local lines
  lines=$(wc -l <"$work/server.txt")
  kill -TERM "$server_pid"
  wait_exit "$server_pid" "$LONG_WAIT"
  [ "$status" = timeout ] || server_pid=
  expect_status "quob-server after SIGTERM" "$status" 0 "$work/server.txt"
  [ "$(wc -l <"$work/server.txt")" = "$lines" ] || fail "quob-server printed more after SIGTERM"
}
