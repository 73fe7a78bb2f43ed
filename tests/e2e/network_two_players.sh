#!/usr/bin/env bash
# tests/e2e/network_two_players.sh - quob-server and two quob programs on this machine, each on its own X
# display with its own main.ini name and client port: both join the arena, one fires and drives, and the
# other's screen shows its shot and its tank move; the scoreboard shows both names; when one quits, the
# server frees its slot and its tank leaves the other's field. $1 is the game folder.
set -u
game=${1:?usage: network_two_players.sh GAME_FOLDER}
. "$(dirname "$0")/lib/network_game.sh"

# pixels that differ between two screenshots inside a rectangle
changed_pixels() {   # $1, $2 shots, $3 x, $4 y, $5 width, $6 height
  convert "$1" -crop "$5x$6+$3+$4" +repage "$work/crop1.png"
  convert "$2" -crop "$5x$6+$3+$4" +repage "$work/crop2.png"
  local n
  n=$(compare -metric AE -fuzz 8% "$work/crop1.png" "$work/crop2.png" null: 2>&1 | sed 's/[^0-9].*//')
  echo "${n:-0}"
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
  on bravo shot "$work/b_poll.ppm"
  read -r ax ay <<<"$(alpha_on_bravo "$work/b_poll.ppm")"
  [ -n "${ax:-}" ] && [ $((ax - $1)) -le 4 ] && [ $(($1 - ax)) -le 4 ] && [ $((ay - $2)) -le 4 ] && [ $(($2 - ay)) -le 4 ]
}

alpha_gone() {
  on bravo shot "$work/b_poll.ppm"
  [ -z "$(alpha_on_bravo "$work/b_poll.ppm")" ]
}

# the crater of Alpha's shell on Bravo's screen: more pixels changed where it lands than standing still
crater_shown() {
  on bravo shot "$work/b1.ppm"
  crater=$(changed_pixels "$work/b0.ppm" "$work/b1.ppm" 274 167 60 60)
  [ "$crater" -ge $((still + 20)) ]
}

# Alpha's tank 10 pixels or more to the right of its start on Bravo's screen, in the same row
alpha_drove() {
  on bravo shot "$work/b3.ppm"
  read -r bx by <<<"$(alpha_on_bravo "$work/b3.ppm")"
  [ -n "${bx:-}" ] && [ $((bx - ax)) -ge 10 ] && [ $((by - ay)) -le 4 ] && [ $((ay - by)) -le 4 ]
}

# the name of a scoreboard row as wide as the font makes it
row_fits() {   # $1 name, $2 top, $3 colour
  got=$(text_width "$work/b4.ppm" 60 "$2" 200 24 "$3")
  want=$(font_advance "$1")
  [ -n "$got" ] && [ $((got - want)) -le 8 ] && [ $((want - got)) -le 8 ]
}

# while Tab is held, both names in their rows of Bravo's scoreboard
scoreboard_shown() {
  on bravo shot "$work/b4.ppm"
  row_fits Alpha 175 '#55BBFF' && row_fits Bravo 200 '#88DDFF'
}

start_server
new_display display_a 1024x768 || fail "no X display for Alpha"
new_display display_b 1024x768 || fail "no X display for Bravo"
make_player "$work/alpha" "Alpha" 60000 "$(free_udp_port)"
make_player "$work/bravo" "Bravo" 60000 "$(free_udp_port)"

# 1: both join the arena, Alpha first: slots 0 and 1, their names on the server's console
start_player alpha "$work/alpha" "$display_a"
choose_network_game alpha
wait_server_line "Player 0: >>Alpha<< has connected..."
start_player bravo "$work/bravo" "$display_b"
choose_network_game bravo
wait_server_line "Player 1: >>Bravo<< has connected..."
echo "both joined: Alpha in slot 0, Bravo in slot 1"

# The arena's start ring puts slot 0 at (2240, 1280) and slot 1 at (2222, 1467). Bravo's camera stops at
# the level's right edge, so Bravo sees Alpha's tank at (704, 197) and the world at scroll (-1536, -1083);
# Alpha sees its own tank at (704, 384)
within "$LONG_WAIT" alpha_near 704 197 ||
  fail "Bravo's screen does not show Alpha's standing tank at its start 704, 197 (found: '${ax:-} ${ay:-}')"
echo "Bravo's screen shows Alpha's standing tank at $ax, $ay"

# 2: Alpha aims left and fires the cannon: Bravo's program flies the same shell 400 pixels to the left,
# where it leaves its small crater on Bravo's screen at (304, 197). What changes there in a second of
# standing still is the baseline. Alpha holds the trigger until the crater shows: its countdown may still
# run, and its turret turns half a circle at 2 radians a second, so the first shells may land elsewhere
on bravo shot "$work/b0.ppm"
sleep 1
on bravo shot "$work/b0_again.ppm"
still=$(changed_pixels "$work/b0.ppm" "$work/b0_again.ppm" 274 167 60 60)
on alpha mouse_to 404 384
crater=0
on alpha hold_until "$LONG_WAIT" Return crater_shown ||
  fail "Bravo's screen shows no crater of Alpha's shots ($crater pixels changed, standing still: $still)"
echo "Bravo's screen where Alpha's shell lands: $crater pixels changed (standing still: $still)"

# 3: Alpha drives forward (to the right, slowly through the pond of the start) until Bravo's screen shows
# its tank moved right
on alpha hold_until "$LONG_WAIT" w alpha_drove ||
  fail "Bravo's screen does not show Alpha's tank drive to the right (from $ax, $ay to '${bx:-} ${by:-}')"
echo "Bravo's screen shows Alpha's tank moved from $ax, $ay to $bx, $by"

# 4: Bravo's scoreboard, shown while TAB is held, lists both names in their slots' rows
on bravo hold_until "$LONG_WAIT" Tab scoreboard_shown
for entry in "Alpha:175:#55BBFF" "Bravo:200:#88DDFF"; do
  IFS=: read -r name top colour <<<"$entry"
  row_fits "$name" "$top" "$colour" || fail "scoreboard row of $name is '${got:-}' pixels wide, the name $want"
done
echo "the scoreboard shows Alpha and Bravo"

# 5: Alpha quits ("Exit Game" of the in-game menu): the server frees slot 0, and within five seconds of
# silence Alpha's tank leaves Bravo's field
on alpha open_menu_by_escape
on alpha wait_focus "$MAINSCREEN" "Alpha's in-game menu did not open on \"Mainscreen\""
on alpha move_focus Down "$EXIT_GAME"
on alpha tap Return
expect_player_end alpha "\"Exit Game\"" 0
wait_server_line "Player 0: >>Alpha<< disconnected!"
left=$SECONDS
within "$LONG_WAIT" alpha_gone || fail "Alpha's tank stayed on Bravo's field after Alpha left"
echo "Alpha's tank left Bravo's field about $((SECONDS - left)) s after the server freed its slot"

# 6: Bravo goes back to the title ("Mainscreen"): its slot is freed too, and its game goes on
on bravo open_menu_by_escape
on bravo wait_focus "$MAINSCREEN" "Bravo's in-game menu did not open on \"Mainscreen\""
on bravo tap Return
wait_server_line "Player 1: >>Bravo<< disconnected!"
on bravo wait_item "$EXIT" "Bravo's title menu did not come back after \"Mainscreen\""
stop_player bravo "on the title menu after a network game"
stop_server

echo "network with two players: ok"
