#!/usr/bin/env bash
# tests/e2e/network_two_players.sh - quob-server and two quob programs on this machine, each on its own X
# display with its own main.ini name and client port: both join the arena, one fires and drives, and the
# other's screen shows its shot and its tank move; the scoreboard shows both names; when one quits, the
# server frees its slot and its tank leaves the other's field. $1 is the game folder.
set -u
game=${1:?usage: network_two_players.sh GAME_FOLDER}
game=$(cd "$game" && pwd)
work=$(mktemp -d)
here=$(dirname "$0")
. "$here/lib/network_game.sh"
trap 'stop_all; rm -rf "$work"' EXIT

# pixels that differ between two screenshots inside a rectangle
changed_pixels() {   # $1, $2 shots, $3 x, $4 y, $5 width, $6 height
  convert "$1" -crop "$5x$6+$3+$4" +repage "$work/crop1.png"
  convert "$2" -crop "$5x$6+$3+$4" +repage "$work/crop2.png"
  local n
  n=$(compare -metric AE -fuzz 8% "$work/crop1.png" "$work/crop2.png" null: 2>&1 | sed 's/[^0-9].*//')
  echo "${n:-0}"
}

advance() {   # $1 text: its width in the game's font, spacing included
  LC_ALL=C awk -v text="$1" -F'[=,]' '
    BEGIN { for (i = 32; i < 127; i++) ord[sprintf("%c", i)] = i }
    /^Char/ { w[$2] = $5 + $7 + $8 }
    END { n = 0; for (i = 1; i <= length(text); i++) n += w[sprintf("%02X", ord[substr(text, i, 1)])]; print n }' \
    "$game/font1.fnt"
}

# the width of one colour's text in a rectangle of a screenshot
text_width() {   # $1 shot, $2 x, $3 y, $4 width, $5 height, $6 colour
  convert "$1" -crop "$4x$5+$2+$3" +repage -fuzz 10% -fill red -opaque "$6" -fill black +opaque red -trim \
    -format '%w' info: 2>/dev/null
}

# Alpha's tank on Bravo's screen, found by its red team ring (slot 0) in the field around its start, away
# from the bar and the minimap: prints the ring's centre "x y", nothing when no ring is there
alpha_on_bravo() {   # $1 shot
  local w h x y
  read -r w h x y <<<"$(convert "$1" -crop 300x220+540+90 +repage -fuzz 25% -fill white -opaque '#FF0000' \
    -fill black +opaque white -trim -format '%w %h %X %Y' info: 2>/dev/null)"
  [ -n "${w:-}" ] && [ "$w" -ge 20 ] && [ "$w" -le 80 ] && [ "$h" -ge 20 ] && [ "$h" -le 80 ] || return 0
  echo "$((540 + ${x#+} + w / 2)) $((90 + ${y#+} + h / 2))"
}

start_server
new_display display_a 1024x768 || fail "no X display for Alpha"
new_display display_b 1024x768 || fail "no X display for Bravo"
make_player "$work/alpha" "Alpha" 60000 "$(free_udp_port)"
make_player "$work/bravo" "Bravo" 60000 "$(free_udp_port)"

# 1: both join the arena, Alpha first: slots 0 and 1, their names on the server's console
start_player alpha "$work/alpha" "$display_a"
choose_network_game alpha
wait_server_line "Player 0: >>Alpha<< has connected..." 30
start_player bravo "$work/bravo" "$display_b"
choose_network_game bravo
wait_server_line "Player 1: >>Bravo<< has connected..." 30
echo "both joined: Alpha in slot 0, Bravo in slot 1"
sleep 4                                # the countdown of both, then a few states of a standing tank

# The arena's start ring puts slot 0 at (2240, 1280) and slot 1 at (2222, 1467). Bravo's camera stops at
# the level's right edge, so Bravo sees Alpha's tank at (704, 197) and the world at scroll (-1536, -1083);
# Alpha sees its own tank at (704, 384).
shot bravo "$work/b_start.png"
read -r ax ay <<<"$(alpha_on_bravo "$work/b_start.png")"
[ -n "${ax:-}" ] || fail "Bravo's screen does not show Alpha's standing tank"
[ $((ax - 704)) -le 4 ] && [ $((704 - ax)) -le 4 ] && [ $((ay - 197)) -le 4 ] && [ $((197 - ay)) -le 4 ] ||
  fail "Bravo's screen shows Alpha's tank at $ax, $ay, not at its start 704, 197"
echo "Bravo's screen shows Alpha's standing tank at $ax, $ay"

# 2: Alpha aims left and fires the cannon: Bravo's program flies the same shell 400 pixels to the left,
# where it leaves its small crater on Bravo's screen at (304, 197)
shot bravo "$work/b0.png"
sleep 1
shot bravo "$work/b0_again.png"
still=$(changed_pixels "$work/b0.png" "$work/b0_again.png" 274 167 60 60)
mouse alpha 404 384
sleep 2.5                              # the turret turns half a circle at 2 radians a second
hold alpha Return 0.15
sleep 3                                # 50 frames of flight, the impact and its smoke
shot bravo "$work/b1.png"
crater=$(changed_pixels "$work/b0.png" "$work/b1.png" 274 167 60 60)
echo "Bravo's screen where Alpha's shell lands: $crater pixels changed (standing still: $still)"
[ "$crater" -ge $((still + 20)) ] || fail "Bravo's screen shows no crater of Alpha's shot"

# 3: Alpha drives forward (to the right, slowly through the pond of the start) for three seconds: on
# Bravo's screen its tank moves right by the same
hold alpha w 3.0
sleep 1.5
shot bravo "$work/b3.png"
read -r bx by <<<"$(alpha_on_bravo "$work/b3.png")"
[ -n "${bx:-}" ] || fail "Alpha's tank left Bravo's screen while it drove"
echo "Bravo's screen shows Alpha's tank moved from $ax, $ay to $bx, $by"
[ $((bx - ax)) -ge 10 ] && [ $((by - ay)) -le 4 ] && [ $((ay - by)) -le 4 ] ||
  fail "Bravo's screen does not show Alpha's tank drive to the right"

# 4: Bravo's scoreboard (TAB) lists both names in their slots' rows
key bravo Tab
sleep 0.5
shot bravo "$work/b4.png"
key bravo Tab
for entry in "Alpha:175:#55BBFF" "Bravo:200:#88DDFF"; do
  IFS=: read -r name top colour <<<"$entry"
  got=$(text_width "$work/b4.png" 60 "$top" 200 24 "$colour")
  want=$(advance "$name")
  [ -n "$got" ] && [ $((got - want)) -le 8 ] && [ $((want - got)) -le 8 ] ||
    fail "scoreboard row of $name is '${got:-}' pixels wide, the name $want"
done
echo "the scoreboard shows Alpha and Bravo"

# 5: Alpha quits ("Exit Game" of the in-game menu): the server frees slot 0, and within five seconds of
# silence Alpha's tank leaves Bravo's field
mouse alpha 5 5
key alpha Escape
sleep 1
key alpha Down
key alpha Return
wait_game_end alpha 10
[ "$status" = 0 ] || fail "Alpha's \"Exit Game\": status $status"
wait_server_line "Player 0: >>Alpha<< disconnected!" 10
sleep 7
shot bravo "$work/b6.png"
[ -z "$(alpha_on_bravo "$work/b6.png")" ] || fail "Alpha's tank stayed on Bravo's field after Alpha left"
echo "Alpha's tank left Bravo's field"

# 6: Bravo goes back to the title ("Mainscreen"): its slot is freed too
key bravo Escape
sleep 1
key bravo Return
wait_server_line "Player 1: >>Bravo<< disconnected!" 10
kill -0 "${game_pid[bravo]}" 2>/dev/null || fail "Bravo's program ended on \"Mainscreen\""

echo "network with two players: ok"
