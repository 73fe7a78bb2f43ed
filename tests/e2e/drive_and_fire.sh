#!/usr/bin/env bash
# tests/e2e/drive_and_fire.sh - "Single Player" starts level 1; after "GO !" the tank drives forward with W,
# its turret follows the mouse, a click fires the chosen weapon, and ESC with "Exit Game" ends the game with
# status 0. Screenshots are compared by pixels. $1 is the game folder.
set -u
game=${1:?usage: drive_and_fire.sh GAME_FOLDER}
. "$(dirname "$0")/lib/game_window.sh"

# the pixels of a window region (WxH+X+Y) that differ between two shots: "count WxH+X+Y" of their bounding
# box, the box relative to the window
changed() {   # $1 $2 shots, $3 region
  local w h x y
  IFS='x+' read -r w h x y <<<"$3"
  convert "$work/$1.ppm" "$work/$2.ppm" -compose difference -composite \
    -crop "${w}x${h}+$((x + winx))+$((y + winy))" +repage -colorspace gray -threshold 8% \
    -format '%[fx:round(mean*w*h)] %@' info: 2>/dev/null
}

# "GO !" in its orange across the middle of the screen
GO_ORANGE=FFC040
# the game and its title menu, then "Single Player" and the countdown to "GO !"
start_game "$game/quob"
wait_title_menu
choose_item "$SINGLE_PLAYER"
wait_no_item "$EXIT" "the title menu stays after \"Single Player\""
wait_colour "$LONG_WAIT" 40 362 350 300 90 "$GO_ORANGE" || fail "no \"GO !\" after \"Single Player\""
wait_no_colour "$LONG_WAIT" 40 362 350 300 90 "$GO_ORANGE" || fail "\"GO !\" stays on the screen"

# the play area without the interface bar and the minimap
area=816x688+0+80
# the band around the tank's start row (y 240); the level's lorry goes round a loop whose top side runs
# east along y 352, so the band ends well above its body and its turns, which come by at any time a slow
# machine takes
band=816x150+0+160

# the turret turns toward the mouse at the bottom right; then W is held until the tank has driven forward
# 100 pixels or more in its row. The probe's own quick polls see that, so the key comes up soon after:
# the camera follows the tank only from the middle of the window on, and a view that scrolled would
# change the whole band
mouse_to 990 740
shot "$work/parked.ppm"
hold_until "$LONG_WAIT" w wait_change "$LONG_WAIT" 200 "$work/parked.ppm" 0 160 816 150 100 ||
  fail "holding W did not drive the tank 100 pixels (changed: ${changed:-nothing})"
wait_still "$LONG_WAIT" 0 160 816 150 || fail "the tank did not come to rest after W"
shot "$work/driven.ppm"
read -r count box <<<"$(changed parked driven "$band")"
IFS='x+' read -r bw bh bx by <<<"$box"
[ "${count:-0}" -ge 200 ] || fail "nothing moved while W was held (changed: $count $box)"
[ "$bw" -ge 100 ] || fail "the tank moved only $bw pixels (changed: $box)"
[ "$bh" -le 100 ] || fail "more than the tank's row changed (changed: $box)"
# the tank now stands at the right end of what changed: it faced right and drove forward
tx=$((bx + bw - 20)); ty=$((by + 160 + bh / 2))

# the mouse goes to the bottom left, far from the tank: only the turret turns where the tank stands
mouse_to 20 740
wait_change "$LONG_WAIT" 20 "$work/driven.ppm" $((tx - 24)) $((ty - 24)) 48 48 ||
  fail "the turret did not turn toward the mouse"
wait_still "$LONG_WAIT" $((tx - 24)) $((ty - 24)) 48 48 || fail "the turret did not come to rest"
shot "$work/aimed.ppm"
read -r count box <<<"$(changed aimed aimed "$area")"
[ "$count" = 0 ] || fail "a shot differs from itself"

# rockets (key 3, read in the frame it is down), then the left button held until a rocket leaves: the
# magazine under weapon 3 shows one fewer
tap 3
frame_sync
shot "$work/armed.ppm"
xdotool mousedown 1
wait_change "$LONG_WAIT" 10 "$work/armed.ppm" 272 52 44 20
fired=$?
xdotool mouseup 1
[ "$fired" = 0 ] || fail "the rocket count did not change while the button was held"

# ESC opens the menu (once its counter has come round); "Exit Game" ends the game
open_menu_by_escape
choose_item "$EXIT_GAME"
expect_end "ESC and \"Exit Game\"" 0
echo "drive and fire: ok"
