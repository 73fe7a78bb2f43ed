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

# starts the copy from another working directory and waits for its title menu, ready for input. Sets pid,
# wid, winx and winy (the window on the root screen)
launch() {
  start_game env -C / "$copy/quob"
  wait_title_menu
}

# a click of the left button where the mouse stands, taken in the frame it is down only when the editor's
# key counter has come round: clicked again only after a frame showed nothing placed
click_until_placed() {   # $1 x, $2 y in the window
  local end=$((SECONDS + LONG_WAIT))
  shot "$work/before_place.ppm"
  while :; do
    mouse_to "$1" "$2"
    click
    frame_sync
    wait_change 0 40 "$work/before_place.ppm" $(($1 - 24)) $(($2 - 24)) 48 48 && return 0
    [ "$SECONDS" -ge "$end" ] && fail "a click at $1, $2 placed nothing"
  done
}

# a key of the editor whose result shows in the box (the editor takes keys only in frames where its key
# counter has come round): tapped until a frame shows it taken, once
tap_changing() {   # $1 key, $2 x, $3 y, $4 w, $5 h, $6 what fails
  shot "$work/before_key.ppm"
  tap_until "$LONG_WAIT" "$1" wait_change 0 20 "$work/before_key.ppm" "$2" "$3" "$4" "$5" || fail "$6"
}

# the editor's panel along the top: the tool's values and the preview of its set
panel_changed() {   # $1 key, $2 what fails
  tap_changing "$1" 0 0 300 120 "$2"
}

# the save dialog's line across the window at y 200
dialog_changed() {   # $1 key, $2 what fails
  tap_changing "$1" 262 195 500 35 "$2"
}

shot_cursor_away() {   # $1 file: a shot with the cursor away from the cells compared
  mouse_to 1010 760
  wait_colour "$LONG_WAIT" 50 990 740 34 28 "$CURSOR_GREEN" || fail "the cursor did not go to the corner"
  shot "$work/$1"
}

# the inside of the 64-pixel cell (column, row numbered from 1 at scroll 0), without the grid lines
cell() {   # $1 shot, $2 column, $3 row, $4 output
  convert "$work/$1" -crop "56x56+$((64 * ($2 - 1) + 4 + winx))+$((64 * ($3 - 1) + 4 + winy))" +repage "$work/$4"
}

differing() {   # pixels that differ between two cuts
  compare -fuzz 1% -metric AE "$work/$1" "$work/$2" null: 2>&1 | cut -d' ' -f1
}

# 1: the editor on the title scene, emptied by SHIFT+F6 (held until the scene is one ground: doing it again
# is the same)
launch
choose_item "$EDITOR"
wait_no_item "$EXIT" "the title menu stays after \"Editor\""
shot "$work/title_scene.ppm"
xdotool keydown shift
hold_until "$LONG_WAIT" F6 wait_change 0 20000 "$work/title_scene.ppm" 0 120 1024 648 ||
  fail "SHIFT+F6 did not empty the title scene"
xdotool keyup shift
frame_sync
for set in 2 3 4 5 6 7 8; do   # bottom set 1 -> 8, the water
  panel_changed w "W did not step the bottom set to $set"
done
# paint cells (4..7, 8) and (4..7, 9) with the button held, passing over each: the mouse goes on once a
# frame has painted the cell it stands on
shot "$work/unpainted.ppm"
mouse_to 224 480
frame_sync
mouse_to 224 480
xdotool mousedown 1
for y in 480 544; do
  for x in 224 288 352 416; do
    mouse_to "$x" "$y"
    wait_change "$LONG_WAIT" 1000 "$work/unpainted.ppm" $((x - 28)) $((y - 28)) 56 56 ||
      { xdotool mouseup 1; fail "the cell at $x, $y was not painted"; }
  done
done
xdotool mouseup 1
panel_changed 3 "3 did not choose the obstacle tool"
click_until_placed 808 200   # an obstacle far from the painted cells
panel_changed 7 "7 did not choose the start point tool"
click_until_placed 104 200   # the start point of the first slot: the camera stays at 0, 0
panel_changed 1 "1 did not choose the ground tool"
shot_cursor_away edited.ppm

# 2: the save dialog from level 0 up to 12, a step a tap
dialog_changed F5 "F5 did not open the save dialog"
for n in $(seq 1 12); do
  dialog_changed Up "Up did not step the level number to $n"
done
tap_until "$LONG_WAIT" Return grep -q 'Level 012 saved' "$copy/quob.log" || fail "the log says nothing of the save"
for ext in ini gnd enm obs dtm obj; do
  [ -f "$copy/levels/level012.$ext" ] || fail "level012.$ext was not saved"
done
[ ! -e "$work/levels" ] || fail "the save went to the working directory"
dialog_changed F5 "F5 did not close the save dialog"
grep -q '^100=104' "$copy/levels/level012.ini" || fail "the start point is not in level012.ini"
grep -q '^200=200' "$copy/levels/level012.ini" || fail "the start point is not in level012.ini"
[ "$(tr -d '0\r.' <"$copy/levels/level012.obs" | wc -c)" = 2 ] || fail "level012.obs holds other than one obstacle"

# 3: the menu back to the title, then "Exit"
open_menu_by_escape
choose_item "$MAINSCREEN"   # it fades in after half a second
wait_title_menu
choose_item "$EXIT"
expect_end "Exit after the editor" 0

# 4: the saved level as the first single-player game
sed -i 's/^LevelNumber=.*/LevelNumber=12/' "$copy/main.ini"
launch
choose_item "$SINGLE_PLAYER"
wait_no_item "$EXIT" "the title menu stays after \"Single Player\""
wait_colour "$LONG_WAIT" 40 362 350 300 90 FFC040 || fail "no \"GO !\" after \"Single Player\""
wait_no_colour "$LONG_WAIT" 40 362 350 300 90 FFC040 || fail "\"GO !\" stays on the screen"
shot_cursor_away played.ppm

checked=0
for row in 8 9; do
  for column in 5 6; do
    cell edited.ppm $column $row e.png
    cell played.ppm $column $row p.png
    [ "$(differing e.png p.png)" = 0 ] || fail "cell ($column, $row) differs between the editor and the game"
    checked=$((checked + 1))
  done
done
# the painted set differs from the ground SHIFT+F6 laid everywhere else
cell played.ppm 10 8 g.png
cell played.ppm 5 8 p.png
[ "$(differing g.png p.png)" -gt 1000 ] || fail "the painted cells look like the ground around them"
cell edited.ppm 10 8 e.png
[ "$(differing g.png e.png)" = 0 ] || fail "the ground beside the painted cells differs between the editor and the game"
stop_game "playing the saved level"
echo "editor save and play: ok ($checked cells)"
