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
# from the bar and the minimap: the largest red patch of a ring's size (a crate's small glow is no ring).
# Prints the ring's centre "x y", nothing when no ring is there
alpha_on_bravo() {   # $1 shot
  convert "$1" -crop 300x220+540+90 +repage -fuzz 25% -fill white -opaque '#FF0000' -fill black +opaque white \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk 'NR > 1 && $NF != "srgb(0,0,0)" && $NF != "gray(0)" {
        split($2, b, /[x+]/)
        if (b[1] >= 20 && b[1] <= 80 && b[2] >= 20 && b[2] <= 80 && $4 >= 100 && $4 > best) {
          best = $4; cx = 540 + b[3] + int(b[1] / 2); cy = 90 + b[4] + int(b[2] / 2)
        }
      }
      END { if (best) print cx, cy }'
}

# true once Bravo's screen shows Alpha's ring within 4 pixels of $1, $2; its centre goes into ax, ay
alpha_near() {   # $1 x, $2 y
  shot bravo "$work/b_poll.png"
  read -r ax ay <<<"$(alpha_on_bravo "$work/b_poll.png")"
  [ -n "${ax:-}" ] && [ $((ax - $1)) -le 4 ] && [ $(($1 - ax)) -le 4 ] && [ $((ay - $2)) -le 4 ] && [ $(($2 - ay)) -le 4 ]
}

alpha_gone() {
  shot bravo "$work/b_poll.png"
  [ -z "$(alpha_on_bravo "$work/b_poll.png")" ]
}

# the crater of Alpha's shell on Bravo's screen: more pixels changed where it lands than standing still
crater_shown() {
  shot bravo "$work/b1.png"
  crater=$(changed_pixels "$work/b0.png" "$work/b1.png" 274 167 60 60)
  [ "$crater" -ge $((still + 20)) ]
}

# Alpha's tank 10 pixels or more to the right of its start on Bravo's screen, in the same row
alpha_drove() {
  shot bravo "$work/b3.png"
  read -r bx by <<<"$(alpha_on_bravo "$work/b3.png")"
  [ -n "${bx:-}" ] && [ $((bx - ax)) -ge 10 ] && [ $((by - ay)) -le 4 ] && [ $((ay - by)) -le 4 ]
}

# the name of a scoreboard row as wide as the font makes it
row_fits() {   # $1 name, $2 top, $3 colour
  got=$(text_width "$work/b4.png" 60 "$2" 200 24 "$3")
  want=$(advance "$1")
  [ -n "$got" ] && [ $((got - want)) -le 8 ] && [ $((want - got)) -le 8 ]
}

# while Tab is held, both names in their rows of Bravo's scoreboard
scoreboard_shown() {
  shot bravo "$work/b4.png"
  row_fits Alpha 175 '#55BBFF' && row_fits Bravo 200 '#88DDFF'
}

# the in-game menu's item in the row from $2 down is focused: its letters white ("Mainscreen" at 365,
# "Exit Game" at 401)
item_focused() {   # $1 tag, $2 top
  shot "$1" "$work/$1_menu.png" &&
    [ "$(colour_pixels_in "$work/$1_menu.png" 362 "$2" 300 30 '#FFFFFF')" -ge 200 ]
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

# The arena's start ring puts slot 0 at (2240, 1280) and slot 1 at (2222, 1467). Bravo's camera stops at
# the level's right edge, so Bravo sees Alpha's tank at (704, 197) and the world at scroll (-1536, -1083);
# Alpha sees its own tank at (704, 384). The countdown of both comes first, then the states of a
# standing tank
within 30 alpha_near 704 197 ||
  fail "Bravo's screen does not show Alpha's standing tank at its start 704, 197 (found: '${ax:-} ${ay:-}')"
cp "$work/b_poll.png" "$work/b_start.png"
echo "Bravo's screen shows Alpha's standing tank at $ax, $ay"
sleep 2                                # both countdowns over: Alpha's keys and mouse drive its tank

# 2: Alpha aims left and fires the cannon: Bravo's program flies the same shell 400 pixels to the left,
# where it leaves its small crater on Bravo's screen at (304, 197)
shot bravo "$work/b0.png"
sleep 1
shot bravo "$work/b0_again.png"
still=$(changed_pixels "$work/b0.png" "$work/b0_again.png" 274 167 60 60)
mouse alpha 404 384
sleep 2.5                              # the turret turns half a circle at 2 radians a second
# 50 frames of flight, the impact and its smoke. On a loaded machine the slow frames of Alpha's program
# may leave its turret still on its way at the first shot, which then lands elsewhere: Alpha fires
# again, up to three shots, until the crater shows
crater=0
for _ in 1 2 3; do
  hold alpha Return 0.25
  within 10 crater_shown && break
done
[ "$crater" -ge $((still + 20)) ] ||
  fail "Bravo's screen shows no crater of Alpha's shots ($crater pixels changed, standing still: $still)"
echo "Bravo's screen where Alpha's shell lands: $crater pixels changed (standing still: $still)"

# 3: Alpha drives forward (to the right, slowly through the pond of the start) for three seconds: on
# Bravo's screen its tank moves right by the same
hold alpha w 3.0
within 15 alpha_drove || fail "Bravo's screen does not show Alpha's tank drive to the right (from $ax, $ay to '${bx:-} ${by:-}')"
echo "Bravo's screen shows Alpha's tank moved from $ax, $ay to $bx, $by"

# 4: Bravo's scoreboard (TAB) lists both names in their slots' rows
DISPLAY="${game_display[bravo]}" xdotool keydown Tab
within 10 scoreboard_shown
DISPLAY="${game_display[bravo]}" xdotool keyup Tab
for entry in "Alpha:175:#55BBFF" "Bravo:200:#88DDFF"; do
  IFS=: read -r name top colour <<<"$entry"
  row_fits "$name" "$top" "$colour" || fail "scoreboard row of $name is '${got:-}' pixels wide, the name $want"
done
echo "the scoreboard shows Alpha and Bravo"

# 5: Alpha quits ("Exit Game" of the in-game menu): the server frees slot 0, and within five seconds of
# silence Alpha's tank leaves Bravo's field
mouse alpha 5 5
key alpha Escape
within 10 item_focused alpha 365 || fail "Alpha's in-game menu did not open on \"Mainscreen\""
key alpha Down
within 10 item_focused alpha 401 || fail "Alpha's in-game menu did not go down to \"Exit Game\""
key alpha Return
wait_game_end alpha 10
[ "$status" = 0 ] || fail "Alpha's \"Exit Game\": status $status"
wait_server_line "Player 0: >>Alpha<< disconnected!" 10
left=$SECONDS
within 20 alpha_gone || fail "Alpha's tank stayed on Bravo's field after Alpha left"
echo "Alpha's tank left Bravo's field about $((SECONDS - left)) s after the server freed its slot"

# 6: Bravo goes back to the title ("Mainscreen"): its slot is freed too
mouse bravo 5 5
key bravo Escape
within 10 item_focused bravo 365 || fail "Bravo's in-game menu did not open on \"Mainscreen\""
key bravo Return
wait_server_line "Player 1: >>Bravo<< disconnected!" 10
kill -0 "${game_pid[bravo]}" 2>/dev/null || fail "Bravo's program ended on \"Mainscreen\""
stop_server

echo "network with two players: ok"
