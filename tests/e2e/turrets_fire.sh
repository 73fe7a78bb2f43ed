#!/usr/bin/env bash
# tests/e2e/turrets_fire.sh - in level 1 the turrets in range turn toward the tank and fire, the one out of
# range stays as it stands; crates and a driving vehicle are drawn; in level 2 the doors are drawn.
# $1 is the game folder.
#
# Each run uses a copy of the game with the local tank's start point moved and a window so tall that the
# view holds the tank and the turrets with the scroll at 0, wherever a camera would put it (the camera
# clamps at the level's top-left corner). So every entity stands on the screen at its world position.
# God mode 2 keeps the tank alive without its driving boost; the sound goes to a file, where every shot
# of a turret is a burst of samples.
set -u
game=${1:?usage: turrets_fire.sh GAME_FOLDER}
# a screen of its own, also under a display that is too small for these windows
if [ -z "${QUOB_TALL_SCREEN:-}" ]; then
  QUOB_TALL_SCREEN=1 exec xvfb-run -a -s "-screen 0 1600x2400x24 -noreset" bash "$0" "$@"
fi
. "$(dirname "$0")/lib/game_window.sh"

# a copy of the game in $work/$1 whose main.ini starts level $2 in a window of $3 by $4 pixels, with slot
# 0 starting at ($5, $6)
make_game() {
  local g=$work/$1 level=$2
  mkdir -p "$g"
  cp "$game/quob" "$game/font1.fnt" "$game/font1.png" "$g/" || fail "cannot copy the game"
  for d in images sounds particles; do ln -s "$game/$d" "$g/$d"; done
  cp -r "$game/levels" "$g/levels"
  sed -e "s/^Width=.*/Width=$3/" -e "s/^Height=.*/Height=$4/" -e "s/^LevelNumber=.*/LevelNumber=$level/" \
    -e 's/^GodMode=.*/GodMode=2/' "$game/main.ini" >"$g/main.ini"
  local ini=$g/levels/level$(printf %03d "$level").ini
  sed -i -e "s/^100=.*/100=$5/" -e "s/^200=.*/200=$6/" "$ini"
  grep -q "^100=$5" "$ini" && grep -q "^200=$6" "$ini" || fail "no start point in $ini"
}


# starts the copy $1 and chooses "Single Player" once the menu is ready; sets pid and wid. The title
# scene is 896 pixels high, so the level is known to be on its way once the window's lowest rows are no
# longer black
start_level() {
  local g=$work/$1
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/$1.raw start_game "$g/quob"
  wait_title_menu
  tap Return
  local w=$((screen_w - 200))
  TOLERANCE=12 wait_no_colour "$LONG_WAIT" $((w * 20)) 100 $((screen_h - 60)) "$w" 40 000000 ||
    fail "level did not start"
}

# the share of the opaque pixels of a sprite that the shot shows where the sprite should stand:
# $1 shot, $2 picture, $3 cut WxH+X+Y, $4 hot spot x, $5 hot spot y, $6 centre x, $7 centre y on the screen,
# $8 rotation in degrees, clockwise. Prints a whole percentage
sprite_share() {
  local w=${3%%x*} rest=${3#*x}
  local h=${rest%%+*}
  convert "$2" -crop "$3" +repage -background none -virtual-pixel transparent \
    -distort SRT "$4,$5 1 $8 $4,$5" "$work/sprite.png"
  convert "$1" -crop "${w}x${h}+$(($6 - $4))+$(($7 - $5))" +repage "$work/region.png"
  # opaque: alpha above 99 %; differing: a channel more than 10 % off
  local opaque differ
  opaque=$(convert "$work/sprite.png" -alpha extract -threshold 99% -format '%[fx:round(mean*w*h)]' info:)
  differ=$(convert "$work/region.png" -alpha off \( "$work/sprite.png" -alpha off \) -compose difference \
    -composite -separate -evaluate-sequence max -threshold 10% \
    \( "$work/sprite.png" -alpha extract -threshold 99% \) -compose multiply -composite \
    -format '%[fx:round(mean*w*h)]' info:)
  [ "${opaque:-0}" -gt 0 ] || fail "sprite $3 of $2 has no opaque pixel"
  echo $(((opaque - differ) * 100 / opaque))
}

expect_share() {   # $1 what, $2 at least (or "<N" at most), then the arguments of sprite_share
  local what=$1 want=$2
  shift 2
  local got
  got=$(sprite_share "$@")
  if [ "${want#<}" != "$want" ]; then
    [ "$got" -lt "${want#<}" ] || fail "$what: $got % of the sprite is on the screen, wanted below ${want#<} %"
  else
    [ "$got" -ge "$want" ] || fail "$what: $got % of the sprite is on the screen, wanted $want % or more"
  fi
}

# bursts of sound in the raw stereo 16-bit file $1 after byte $2: stretches of 10 ms windows louder than
# 300, apart by 50 ms of quiet at least
sound_bursts() {
  od -An -v -t d2 -w4 -j "$2" "$1" | awk '
    { a = $1 < 0 ? -$1 : $1; b = $2 < 0 ? -$2 : $2; if (b > a) a = b; if (a > peak) peak = a
      if (++n == 441) { if (peak > 300) { if (quiet >= 5 || !started) bursts++; quiet = 0; started = 1 }
                        else quiet++
                        n = 0; peak = 0 } }
    END { print bursts + 0 }'
}

turret=$game/images/enemies.png
objects=$game/images/objects.png
obstacles=$game/images/obstacles.png


# the turret picture points up: a turret is drawn turned by its facing plus 90 degrees. The cannon turns
# at 34 degrees a second from 0 to the tank at 298.6 degrees, the mortar at 17 degrees a second from 90
# the short way up to 245.6 degrees; both then stay on it
turrets_aimed() {
  window_shot "$work/level1.ppm"
  [ "$(sprite_share "$work/level1.ppm" "$turret" 32x32+1+1 16 16 520 1420 28.6)" -ge 97 ] &&
    [ "$(sprite_share "$work/level1.ppm" "$turret" 32x32+1+35 16 16 900 1780 335.6)" -ge 97 ]
}

# the lorry starts at (700, 360) and drives east along its row, its picture turned round
lorry_x() {   # $1 shot: the lorry's centre x on the row, empty when it is not there
  convert "$1" -crop 700x32+650+344 +repage "$work/row.png"
  local x
  x=$(compare -metric RMSE -subimage-search "$work/row.png" "$work/lorry.png" null: 2>&1 |
    sed -n 's/.*@ \([0-9]*\),.*/\1/p')
  [ -n "$x" ] || return
  x=$((x + 650 + 48))
  # the best place of the search is the lorry only when the picture stands there
  [ "$(sprite_share "$1" "$obstacles" 96x32+163+145 48 16 "$x" 360 180)" -ge 90 ] && echo "$x"
}

lorry_shown() {   # sets x0
  window_shot "$work/one-start.ppm"
  x0=$(lorry_x "$work/one-start.ppm")
  [ -n "$x0" ]
}

lorry_drove() {   # east of x0
  window_shot "$work/one-later.ppm"
  x1=$(lorry_x "$work/one-later.ppm")
  [ -n "$x1" ] && [ "$x1" -gt "$x0" ]
}

# every shot of a turret plays its sound: the cannon every 50 frames, the mortar when aimed, impacts on
# the tank; at least three bursts since the level began
turrets_heard() {
  bursts=$(tail -c +"$((audio_start + 1))" "$work/one.raw" | sound_bursts /dev/stdin 0)
  [ "$bursts" -ge 3 ]
}

# the two doors of level 2 stand at (1144, 440) and (1112, 232), unturned
doors_drawn() {
  window_shot "$work/level2.ppm"
  [ "$(sprite_share "$work/level2.ppm" "$obstacles" 64x16+163+1 24 8 1144 440 0)" -ge 90 ] &&
    [ "$(sprite_share "$work/level2.ppm" "$obstacles" 64x16+163+19 24 8 1112 232 0)" -ge 90 ]
}

turret=$game/images/enemies.png
objects=$game/images/objects.png
obstacles=$game/images/obstacles.png
convert "$obstacles" -crop 96x32+163+145 +repage -rotate 180 "$work/lorry.png"

# 1: level 1. The tank waits at (640, 1200): the cannon turret at (520, 1420) and the mortar at (900, 1780)
# have it in range (250 and 635 pixels), the cannon at (300, 1900) does not and does not aim either
make_game one 1 1280 2400 640 1200
start_level one
audio_start=$(stat -c %s "$work/one.raw")
within "$LONG_WAIT" lorry_shown || fail "no lorry on its row in level 1"
within "$LONG_WAIT" lorry_drove || fail "the lorry did not drive east from $x0 (now '${x1:-}')"
within "$LONG_WAIT" turrets_aimed || fail "the turrets in range did not come to face the tank"
expect_share "near cannon, turned away from its start facing" "<80" "$work/level1.ppm" "$turret" 32x32+1+1 16 16 520 1420 90
expect_share "mortar, turned away from its start facing" "<80" "$work/level1.ppm" "$turret" 32x32+1+35 16 16 900 1780 180
expect_share "cannon out of range, still facing 270 degrees" 97 "$work/level1.ppm" "$turret" 32x32+1+1 16 16 300 1900 0
for crate in 728:1320 728:1464 808:1752 920:1208 1192:1656; do
  IFS=: read -r x y <<<"$crate"
  expect_share "crate at ($x, $y)" 75 "$work/level1.ppm" "$objects" 32x32+1+1 16 16 "$x" "$y" 0
done
within "$LONG_WAIT" turrets_heard || fail "only $bursts bursts of sound while the turrets had the tank in range"
stop_game "in level 1"

# 2: level 2, the fort in the north: the window is wide enough to keep the minimap off its doors
make_game two 2 1600 1200 400 500
start_level two
within "$LONG_WAIT" doors_drawn || {
  expect_share "door 1" 90 "$work/level2.ppm" "$obstacles" 64x16+163+1 24 8 1144 440 0
  expect_share "door 2" 90 "$work/level2.ppm" "$obstacles" 64x16+163+19 24 8 1112 232 0
}
stop_game "in level 2"

echo "turrets fire: ok"
