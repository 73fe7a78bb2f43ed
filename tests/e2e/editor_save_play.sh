#!/usr/bin/env bash
# tests/e2e/editor_save_play.sh - a level built in the editor is saved through the save dialog and played:
# "Editor", SHIFT+F6 empties the title scene, water is painted with the mouse, an obstacle and the first
# start point are placed, F5 and Enter save it as level 012; back to the title and out, LevelNumber=12, and
# "Single Player" shows the painted cells as the editor showed them. $1 is the game folder; it runs on a
# copy of it, from another working directory, so the levels saved land in the copy's levels/.
set -u
game=${1:?usage: editor_save_play.sh GAME_FOLDER}
. "$(dirname "$0")/lib/game_window.sh"

cp -r "$game" "$work/game" || fail "cannot copy the game folder"
copy=$work/game
cd "$work" || fail "no work folder"

# starts the copy and waits for its title menu. Sets pid, wid, winx and winy (the window on the root screen)
launch() {
  (cd / && exec "$copy/quob") >"$work/out.txt" 2>&1 &
  pid=$!
  wait_window
  wait_menu
}

# a menu takes clicks once an item shows its gold and white letters in its row; $1 is the top of the row
# in the window, $2 what the failure says, $3 a key to tap again after each 10 s without the letters (a
# toggle key acts only once its counter has come round, which takes longer on a loaded machine). The
# bound is in seconds, since a loaded machine polls slowly
wait_letters() {
  local letters= deadline=$((SECONDS + 90)) retry=$((SECONDS + 10))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$pid" 2>/dev/null || { cat "$work/out.txt"; fail "quob ended while waiting: $2"; }
    import -window root "$work/poll.png" 2>/dev/null &&
      letters=$(convert "$work/poll.png" -crop "300x36+$((362 + winx))+$(($1 + winy))" +repage -fuzz 12% \
        -fill red -opaque '#FFE060' -fill red -opaque '#FFFFFF' -fuzz 0 -fill black +opaque red \
        -fill white -opaque red -format '%[fx:int(mean * 10800)]' info: 2>/dev/null)
    [ -n "$letters" ] && [ "$letters" -ge 50 ] && break
    letters=
    if [ -n "${3:-}" ] && [ "$SECONDS" -ge "$retry" ]; then
      tap "$3"
      retry=$((SECONDS + 10))
    fi
    sleep 0.2
  done
  [ -n "$letters" ] || { tail -5 "$work/out.txt" "$copy/quob.log" 2>/dev/null; fail "$2"; }
  sleep 0.5
}

wait_menu() {   # "Exit", the title menu's last item
  wait_letters 438 "the title menu did not appear"
}

move() {   # $1 x, $2 y in the window
  xdotool mousemove $((winx + $1)) $((winy + $2))
}

tap() {   # a key down and up: the game sees it for one frame
  xdotool key "$@"
  sleep 0.2
}

click() {   # $1 x, $2 y in the window
  move "$1" "$2"
  sleep 0.2
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
  sleep 0.3
}

shot() {   # $1 file
  move 1010 760   # the cursor away from the cells compared
  sleep 0.5
  import -window root "$work/$1" || fail "no screenshot"
}

# the inside of the 64-pixel cell (column, row numbered from 1 at scroll 0), without the grid lines
cell() {   # $1 shot, $2 column, $3 row, $4 output
  convert "$work/$1" -crop "56x56+$((64 * ($2 - 1) + 4 + winx))+$((64 * ($3 - 1) + 4 + winy))" +repage "$work/$4"
}

differing() {   # pixels that differ between two cuts
  compare -fuzz 1% -metric AE "$work/$1" "$work/$2" null: 2>&1 | cut -d' ' -f1
}

# 1: the editor on the title scene
launch
click 512 414   # "Editor"
sleep 1
xdotool keydown shift; sleep 0.15; xdotool key F6; sleep 0.15; xdotool keyup shift
sleep 0.5
for _ in 1 2 3 4 5 6 7; do tap w; done   # bottom set 1 -> 8, the water
# paint cells (4..7, 8) and (4..7, 9) with the button held, passing over each
move 224 480; sleep 0.2
xdotool mousedown 1
for y in 480 544; do
  for x in 224 288 352 416; do move "$x" "$y"; sleep 0.1; done
done
xdotool mouseup 1
sleep 0.3
tap 3
click 808 200      # an obstacle far from the painted cells
tap 7
click 104 200      # the start point of the first slot: the camera stays at 0, 0
tap 1
shot edited.png

# 2: the save dialog from level 0 up to 12
tap F5
for _ in $(seq 1 12); do tap Up; done
tap Return
sleep 0.5
for ext in ini gnd enm obs dtm obj; do
  [ -f "$copy/levels/level012.$ext" ] || fail "level012.$ext was not saved"
done
[ ! -e "$work/levels" ] || fail "the save went to the working directory"
grep -q 'Level 012 saved' "$copy/quob.log" || fail "the log says nothing of the save"
tap F5
grep -q '^100=104' "$copy/levels/level012.ini" || fail "the start point is not in level012.ini"
grep -q '^200=200' "$copy/levels/level012.ini" || fail "the start point is not in level012.ini"
[ "$(tr -d '0\r.' <"$copy/levels/level012.obs" | wc -c)" = 2 ] || fail "level012.obs holds other than one obstacle"

# 3: the menu back to the title, then "Exit"
sleep 1   # F5's toggle counter comes round before ESC can act
tap Escape
wait_letters 358 "the editor's menu did not appear" Escape   # "Mainscreen", which fades in after half a second
tap Return
wait_menu
click 512 450   # "Exit"
wait_end
[ "$status" != timeout ] || fail "Exit did not end the game"

# 4: the saved level as the first single-player game
sed -i 's/^LevelNumber=.*/LevelNumber=12/' "$copy/main.ini"
launch
click 512 334   # "Single Player"
sleep 4         # the countdown
shot played.png

checked=0
for row in 8 9; do
  for column in 5 6; do
    cell edited.png $column $row e.png
    cell played.png $column $row p.png
    [ "$(differing e.png p.png)" = 0 ] || fail "cell ($column, $row) differs between the editor and the game"
    checked=$((checked + 1))
  done
done
# the painted set differs from the ground SHIFT+F6 laid everywhere else
cell played.png 10 8 g.png
cell played.png 5 8 p.png
[ "$(differing g.png p.png)" -gt 1000 ] || fail "the painted cells look like the ground around them"
cell edited.png 10 8 e.png
[ "$(differing g.png e.png)" = 0 ] || fail "the ground beside the painted cells differs between the editor and the game"
echo "editor save and play: ok ($checked cells)"
