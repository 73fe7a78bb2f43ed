# tests/e2e/lib/network_game.sh - what the network scripts share: a game folder per player with its own
# main.ini, each game on its own X display, keys, screenshots, pixel counts and the server's console.
# Sourced after $game (the built game folder, beside the tests' programs) and $work (a scratch folder) are set.

export SDL_AUDIODRIVER=dummy
declare -A game_pid game_display game_wid
helper_pids=()
server_pid=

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

# runs a check until it holds, for at most $1 seconds by the clock (a loaded machine polls slowly, so
# the bound is time, not a count of tries); the check runs at least once. true when it held
within() {   # $1 seconds, $2... the check
  local end=$((SECONDS + $1))
  shift
  while :; do
    "$@" && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

stop_all() {
  local p
  for p in "${game_pid[@]}" $server_pid "${helper_pids[@]}"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null
  done
  wait 2>/dev/null
}

# the helper program the tests build beside their own programs
net_helper="$game/../tests/e2e_net_helper"
[ -x "$net_helper" ] || { echo "FAIL: no $net_helper: build the tests first"; exit 1; }

# a udp port on 127.0.0.1 that nobody held a moment ago
free_udp_port() {
  "$net_helper" free-port
}

# starts an X server of its own on a free display; its name (":N") goes into the variable named by $1.
# Called in this shell, not in $( ), so the server is stopped with the rest
new_display() {   # $1 variable, $2 width x height
  local file="$work/display.${#helper_pids[@]}"
  Xvfb -displayfd 3 -screen 0 "${2}x24" -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  helper_pids+=($!)
  within 20 test -s "$file" || return 1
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

shot() {   # $1 tag, $2 file
  import -display "${game_display[$1]}" -window root "$2" 2>/dev/null
}

# pixels of the given colours (each within a fuzz) inside a band of a screenshot
colour_pixels() {   # $1 shot, $2 top, $3 height, $4... colours
  local file=$1 top=$2 height=$3
  shift 3
  local opaque=() c
  for c in "$@"; do
    opaque+=(-fill red -opaque "$c")
  done
  convert "$file" -crop "1024x$height+0+$top" +repage -fuzz 12% "${opaque[@]}" -fill black +opaque red \
    -format '%[fx:int(mean.r * w * h + 0.5)]\n' info: 2>/dev/null || echo 0
}

# pixels of the given colours (each within a fuzz) inside a rectangle of a screenshot
colour_pixels_in() {   # $1 shot, $2 x, $3 y, $4 width, $5 height, $6... colours
  local file=$1 x=$2 y=$3 width=$4 height=$5
  shift 5
  local opaque=() c
  for c in "$@"; do
    opaque+=(-fill red -opaque "$c")
  done
  convert "$file" -crop "${width}x$height+$x+$y" +repage -fuzz 12% "${opaque[@]}" -fill black +opaque red \
    -format '%[fx:int(mean.r * w * h + 0.5)]\n' info: 2>/dev/null || echo 0
}

# the title menu stands: its last item "Exit" in gold or white in its row (some 200 pixels; the level's
# sandbags and lorries under that row give a few dozen)
menu_shown() {   # $1 shot
  [ "$(colour_pixels_in "$1" 362 438 300 36 '#FFE060' '#FFFFFF')" -ge 100 ]
}

# starts the game of a player folder on a display and waits for its title menu
start_player() {   # $1 tag, $2 folder, $3 display
  DISPLAY="$3" "$2/quob" >"$work/$1.out" 2>&1 &
  game_pid[$1]=$!
  game_display[$1]=$3
  within 60 window_opened "$1" || {
    echo "-- windows on ${game_display[$1]}:"
    DISPLAY="${game_display[$1]}" xwininfo -root -tree 2>&1 | grep -F '"' | head -n 10
    kill -0 "${game_pid[$1]}" 2>/dev/null && echo "-- quob still runs" || echo "-- quob has ended"
    fail "$1: no window titled QUOB"
  }
  [ -n "${game_wid[$1]:-}" ] || fail "$1: quob ended before its window opened"
  within 60 menu_on_screen "$1" || fail "$1: the title menu did not appear"
  sleep 0.5
}

# true once the game's window is there (its id in game_wid), or once the game has ended
window_opened() {   # $1 tag
  game_wid[$1]=$(DISPLAY="${game_display[$1]}" xdotool search --pid "${game_pid[$1]}" --name '^QUOB$' 2>/dev/null | head -1)
  [ -n "${game_wid[$1]}" ] || ! kill -0 "${game_pid[$1]}" 2>/dev/null
}

menu_on_screen() {   # $1 tag
  shot "$1" "$work/$1_poll.png" && menu_shown "$work/$1_poll.png"
}

menu_gone() {   # $1 tag
  shot "$1" "$work/$1_leaving.png" && ! menu_shown "$work/$1_leaving.png"
}

key() {   # $1 tag, $2 key: held a few frames
  DISPLAY="${game_display[$1]}" xdotool keydown "$2"
  sleep 0.12
  DISPLAY="${game_display[$1]}" xdotool keyup "$2"
  sleep 0.3
}

hold() {   # $1 tag, $2 key, $3 seconds
  DISPLAY="${game_display[$1]}" xdotool keydown "$2"
  sleep "$3"
  DISPLAY="${game_display[$1]}" xdotool keyup "$2"
}

mouse() {   # $1 tag, $2 x, $3 y
  DISPLAY="${game_display[$1]}" xdotool mousemove "$2" "$3"
}

# "Network Game": the mouse leaves the menu, the focus goes from "Single Player" one down, Enter; then
# the menu goes
choose_network_game() {   # $1 tag
  mouse "$1" 512 334
  sleep 0.3
  mouse "$1" 5 5
  sleep 0.3
  key "$1" Down
  key "$1" Return
  within 20 menu_gone "$1" || fail "$1: the title menu stayed after \"Network Game\""
}

# waits up to $2 seconds for the game to end; sets status to its exit status or "timeout"
wait_game_end() {   # $1 tag, $2 seconds
  status=timeout
  local p=${game_pid[$1]}
  within "$2" game_ended "$p" || return 0
  wait "$p"
  status=$?
  game_pid[$1]=
}

game_ended() {   # $1 pid
  ! kill -0 "$1" 2>/dev/null
}

# starts quob-server (port 60000, no configuration) with no console input; another server of another
# test run may hold the port for a while, so a failed start is tried again
start_server() {
  local end=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$end" ]; do
    "$game/quob-server" </dev/null >"$work/server.txt" 2>&1 &
    server_pid=$!
    within 10 server_up && grep -q "waiting for connections" "$work/server.txt" && return 0
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=
    sleep 2
  done
  fail "quob-server did not start"
}

# ends the server with SIGTERM: it must end within 10 s with status 0 (in a sanitized build, also no leak)
# and print nothing after it
stop_server() {
  local lines status=timeout
  lines=$(wc -l <"$work/server.txt")
  kill -TERM "$server_pid"
  if within 10 game_ended "$server_pid"; then
    wait "$server_pid"
    status=$?
  fi
  [ "$status" = 0 ] || fail "quob-server after SIGTERM: status $status, not 0"
  server_pid=
  [ "$(wc -l <"$work/server.txt")" = "$lines" ] || fail "quob-server printed more after SIGTERM"
}

# true once the server says it waits, or once it has ended
server_up() {
  grep -q "waiting for connections" "$work/server.txt" || ! kill -0 "$server_pid" 2>/dev/null
}

# waits up to $2 seconds for a line of the server's console
wait_server_line() {   # $1 fixed text, $2 seconds
  within "$2" grep -qF -- "$1" "$work/server.txt" || fail "the server never printed: $1"
}
