#!/usr/bin/env bash
# tests/e2e/network_no_server.sh - "Network Game" says where it connects while it waits; with no server at
# the address and port of main.ini, and with a server whose 32 slots are all taken, it goes back to the
# title menu with a notice within about ten seconds, and the game goes on. $1 is the game folder.
set -u
game=${1:?usage: network_no_server.sh GAME_FOLDER}
game=$(cd "$game" && pwd)
work=$(mktemp -d)
here=$(dirname "$0")
. "$here/lib/network_game.sh"
trap 'stop_all; rm -rf "$work"' EXIT

new_display display 1024x768 || fail "no X display could be started"

# one player's attempt: the "connecting" line, then the title menu with the notice under it; $2 is the
# text of the game's log line that ends the wait. The wait's own bound of ten seconds is the unit tests'
# to check exactly: here it is timed from the key to that log line, with room for a loaded machine
try_network_game() {   # $1 tag, $2 text
  choose_network_game "$1"
  local start=$SECONDS
  within 20 connecting_shown "$1" || fail "$1: no line says where it connects while it waits"
  menu_shown "$work/$1_wait.png" && fail "$1: the title menu stayed while it waited"
  within 30 grep -qF "$2" "$work/$1/quob.log" || fail "$1: quob.log never said: $2"
  local waited=$((SECONDS - start))
  [ "$waited" -le 20 ] || fail "$1: the wait took $waited seconds"
  within 10 notice_shown "$1" || fail "$1: the title menu with the notice did not come back"
  echo "$1: the wait ended after about $waited s; title menu with its notice"
}

# the light grey "Connecting to" line across the middle of the screen
connecting_shown() {   # $1 tag
  shot "$1" "$work/$1_wait.png" && [ "$(colour_pixels "$work/$1_wait.png" 372 30 '#E0E0E0')" -ge 150 ]
}

# the title menu, and the orange notice below it
notice_shown() {   # $1 tag
  shot "$1" "$work/$1_poll.png" && menu_shown "$work/$1_poll.png" &&
    [ "$(colour_pixels "$work/$1_poll.png" 514 60 '#FFB050')" -ge 150 ]
}

# a game started: neither the title menu nor the notice on screen
game_shown() {   # $1 tag
  shot "$1" "$work/$1_single.png" && ! menu_shown "$work/$1_single.png" &&
    [ "$(colour_pixels "$work/$1_single.png" 514 60 '#FFB050')" -lt 150 ]
}

# 1: nobody at the configured port
port=$(free_udp_port)
make_player "$work/lonely" "Lonely" "$port" "$(free_udp_port)"
start_player lonely "$work/lonely" "$display"
try_network_game lonely "Network game ended: No server answered at 127.0.0.1:$port"
# the game goes on: a single-player game starts (the menu's focus is on its first item again)
# (the notice stays until the menu's leave animation has ended and the choice is carried out)
key lonely Return
within 20 game_shown lonely || fail "lonely: \"Single Player\" did not start, or the notice stayed in the game"
kill "${game_pid[lonely]}"
wait_game_end lonely 5

# 2: a server with all 32 slots taken
start_server
"$net_helper" fill 32 >"$work/fill.txt" 2>&1 &
fill_pid=$!
helper_pids+=($fill_pid)
within 30 grep -q "slots taken: 32" "$work/fill.txt" || { cat "$work/fill.txt"; fail "the 32 slots were not taken"; }
make_player "$work/late" "Late" 60000 "$(free_udp_port)"
start_player late "$work/late" "$display"
try_network_game late "Network game ended:"
grep -q ">>Late<<" "$work/server.txt" && fail "the full server gave the late player a slot"
key late Down; key late Down; key late Down; key late Return
wait_game_end late 10
[ "$status" = 0 ] || fail "late: \"Exit\" after the notice: status $status"
stop_server

echo "network without a server: ok"
