#!/usr/bin/env bash
# tests/e2e/shoot_crate.sh - in level 1 the tank drives east along the road until a crate lies within the
# cannon's reach, aims at it and fires once: an explosion shows where the shell lands, and the crate is
# gone, its pickup and splinters in its place. $1 is the game folder. Exits 77 (skipped) while the tank
# cannot drive or the crates are not drawn yet.
set -u
game=${1:?usage: shoot_crate.sh GAME_FOLDER}
. "$(dirname "$0")/lib/game_window.sh"
skip() { echo "SKIP: $*"; exit 77; }

# what the shots of the window hold: see tools/crate_scene.cpp
scene=$(dirname "$probe")/e2e_crate_scene
[ -x "$scene" ] || fail "no $scene: build the tests first"
picture() { "$scene" "$@"; }

# the share of the road the tank drives on that differs from the shot at the start: the view scrolls
road_moved() {   # $1 least per mille
  window_shot "$work/poll.ppm"
  moved=$(picture road "$work/start.ppm" "$work/poll.ppm")
  [ "${moved:-0}" -ge "$1" ]
}

# the crate nearest to the tank (at 512, 240 on the screen while the camera follows it) within the cannon's
# reach of 340 pixels, in target as "x y"; seen counts the crates drawn at all
crate_in_reach() {
  window_shot "$work/look.ppm"
  local x y d2 best=
  target=
  while read -r x y; do
    seen=$((seen + 1))
    d2=$(( (x - 512) * (x - 512) + (y - 240) * (y - 240) ))
    if [ "$d2" -le $((340 * 340)) ] && { [ -z "$best" ] || [ "$d2" -lt "$best" ]; }; then
      best=$d2
      target="$x $y"
    fi
  done < <(picture crates "$work/look.ppm")
  [ -n "$target" ]
}

# the view has stopped scrolling: the road changes by little over half a second (the tank has rolled out)
view_at_rest() {
  window_shot "$work/rest1.ppm"
  sleep 0.5
  window_shot "$work/rest2.ppm"
  [ "$(picture road "$work/rest1.ppm" "$work/rest2.ppm")" -le 2 ]
}

start_game "$game/quob"
wait_title_menu
choose_item "$SINGLE_PLAYER"
wait_no_item "$EXIT" "the title menu stays after \"Single Player\""
wait_colour "$LONG_WAIT" 40 362 350 300 90 FFC040 || fail "no \"GO !\" after \"Single Player\""
wait_no_colour "$LONG_WAIT" 40 362 350 300 90 FFC040 || fail "\"GO !\" stays on the screen"

# the tank starts at (160, 240) facing east on the road, which runs from y 192 to 320; W is held until
# the road has scrolled by
mouse_to 900 240   # the turret looks ahead while driving
window_shot "$work/start.ppm"
hold_until "$LONG_WAIT" w road_moved 5 ||
  skip "holding W does not move the tank (${moved:-?} per mille of the road changed)"

# on toward the crates, which come into view about 1300 pixels east of the start: W held until one is in
# reach, then the tank rolls out; a crate seen in reach while rolling is looked for again at rest
seen=0
deadline=$((SECONDS + LONG_WAIT))
while :; do
  hold_until "$LONG_WAIT" w crate_in_reach
  within "$LONG_WAIT" view_at_rest || fail "the tank did not come to rest"
  crate_in_reach && break
  [ "$SECONDS" -lt "$deadline" ] || break
done
[ -n "$target" ] || [ "$seen" -gt 0 ] || skip "no crate of level 1 is drawn"
[ -n "$target" ] || fail "no crate came within reach of the cannon"
read -r cx cy <<<"$target"

# the turret turns to the mouse over the crate and comes to rest
mouse_to "$cx" "$cy"
wait_change "$LONG_WAIT" 10 "$work/look.ppm" 488 216 48 48 || fail "the turret did not turn toward the crate"
wait_still "$LONG_WAIT" 488 216 48 48 || fail "the turret did not come to rest"
window_shot "$work/before.ppm"
# the button is held until an explosion shows at the crate: the shell needs about 40 frames, and the
# blast shows for 0.4 s, seen by the probe's quick polls
flame_before=$(picture fire "$work/before.ppm" "$cx" "$cy" 40)
least=$((flame_before * 3 + 1 > 30 ? flame_before * 3 + 1 : 30))
xdotool mousedown 1
probe_wait "$LONG_WAIT" flame "$least" $(at $((cx - 40)) $((cy - 40)) 81 81)
blast=$?
xdotool mouseup 1
[ "$blast" = 0 ] || fail "no explosion showed at the crate ($cx, $cy): fewer than $least flame pixels"
window_shot "$work/after.ppm"
changed=$(picture differ "$work/before.ppm" "$work/after.ppm" "$cx" "$cy" 14)
[ "${changed:-0}" -ge 30 ] || fail "the crate at ($cx, $cy) still stands ($changed% of it changed)"
# far from the crate the picture is the same: the tank stood still
far=$(picture differ "$work/before.ppm" "$work/after.ppm" 200 650 60)
[ "${far:-100}" -le 5 ] || fail "the view moved while firing ($far% changed far from the crate)"
stop_game "shooting"
echo "shoot crate: ok (crate at $cx, $cy; $changed% of the crate changed)"
