#!/usr/bin/env bash
# tests/e2e/network_no_server.sh - "Network Game" says where it connects while it waits; with no server at
# the address and port of main.ini, and with a server whose 32 slots are all taken, it goes back to the
# title menu with a notice, and the game goes on. $1 is the game folder.
set -u
game=${1:?usage: network_no_server.sh GAME_FOLDER}
. "$(dirname "$0")/lib/network_game.sh"

new_display display 1024x768 || fail "no X display could be started"

# one player's attempt: the "connecting" line, then the title menu with the notice under it; $2 is the
# text of the game's log line that ends the wait. The wait's own bound of ten seconds is the unit tests'
# to check exactly: here the time from the key to that log line is only reported, since a loaded machine
# stretches it
try_network_game() {   # $1 tag, $2 text
  choose_network_game "$1"
  local start=$SECONDS
  on "$1" wait_colour "$LONG_WAIT" 150 0 372 1024 30 E0E0E0 ||
    fail "$1: no line says where it connects while it waits"
  on "$1" item_shown "$EXIT" && fail "$1: the title menu stayed while it waited"
  within "$LONG_WAIT" grep -qF "$2" "$work/$1/quob.log" || fail "$1: quob.log never said: $2"
  local waited=$((SECONDS - start))
  on "$1" wait_item "$EXIT" "$1: the title menu did not come back"
  on "$1" wait_colour "$LONG_WAIT" 150 0 514 1024 60 "$NOTICE_ORANGE" || fail "$1: the notice did not come"
  echo "$1: the wait ended after about $waited s; title menu with its notice"
}

# the notice under the title menu
NOTICE_ORANGE=FFB050

# 1: nobody at the configured port
port=$(free_udp_port)
make_player "$work/lonely" "Lonely" "$port" "$(free_udp_port)"
start_player lonely "$work/lonely" "$display"
try_network_game lonely "Network game ended: No server answered at 127.0.0.1:$port"
# the game goes on: a single-player game starts (the menu's focus is on its first item again), and the
# notice goes with the menu (it stays until the menu's leave animation has ended)
on lonely wait_title_menu
on lonely tap Return
on lonely wait_no_item "$EXIT" "lonely: \"Single Player\" did not start"
on lonely wait_no_colour "$LONG_WAIT" 150 0 514 1024 60 "$NOTICE_ORANGE" || fail "lonely: the notice stayed in the game"
stop_player lonely "playing after the notice"

# 2: a server with all 32 slots taken
start_server
"$net_helper" fill 32 >"$work/fill.txt" 2>&1 &
fill_pid=$!
helper_pids+=($fill_pid)
within "$LONG_WAIT" grep -q "slots taken: 32" "$work/fill.txt" || { cat "$work/fill.txt"; fail "the 32 slots were not taken"; }
make_player "$work/late" "Late" 60000 "$(free_udp_port)"
start_player late "$work/late" "$display"
try_network_game late "Network game ended:"
grep -q ">>Late<<" "$work/server.txt" && fail "the full server gave the late player a slot"
on late wait_title_menu
on late move_focus Down "$NETWORK_GAME"
on late move_focus Down "$EDITOR"
on late move_focus Down "$EXIT"
on late tap Return
expect_player_end late "\"Exit\" after the notice" 0
kill -TERM "$fill_pid"
wait_exit "$fill_pid" "$LONG_WAIT"
expect_status "the slot filler after SIGTERM" "$status" 0 "$work/fill.txt"
stop_server

echo "network without a server: ok"
