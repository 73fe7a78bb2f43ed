#!/usr/bin/env bash
# tests/e2e/title_menu.sh - quob opens its 1024x768 "QUOB" window on the title menu; "Exit" by keys or by a
# click ends it with status 0, and so does closing the window. $1 is the game folder.
set -u
game=${1:?usage: title_menu.sh GAME_FOLDER}
. "$(dirname "$0")/lib/game_window.sh"

# starts the game and waits for its title menu, ready for input with the focus on "Single Player". Sets
# pid, wid, geometry, winx and winy
open_title() {
  start_game "$game/quob"
  wait_title_menu
}

text_patches() {   # $1 shot, $2 top y in the window, $3 band height: the patches that text_width keeps
  convert "$1" -crop "1024x$3+$winx+$(($2 + winy))" +repage -fuzz 12% -fill white -opaque '#FFE060' \
    -fill white -opaque '#FFFFFF' -fuzz 0 -fill black +opaque white \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk 'NR > 1 && $NF != "srgb(0,0,0)" && $NF != "gray(0)" && $4 >= 20 { n++ } END { print n + 0 }'
}

# size of the item text in a band of the screenshot: the gold and white pixels (gold items, the focused
# one white), measured by the bounding box ImageMagick trims to. The title scene behind the menu has
# glows and light edges of the same colours; they are specks of a few pixels, dropped as patches below
# 20 pixels, while the first and the last letter of every title are larger
text_width() {   # $1 shot, $2 top y in the window, $3 band height
  convert "$1" -crop "1024x$3+$winx+$(($2 + winy))" +repage -fuzz 12% -fill white -opaque '#FFE060' \
    -fill white -opaque '#FFFFFF' -fuzz 0 -fill black +opaque white \
    -define connected-components:area-threshold=20 -define connected-components:mean-color=true \
    -connected-components 8 -trim -format '%w %h' info: 2>/dev/null
}

# 1: window title and size, the four items, then Down three times and Enter on "Exit"
open_title
[ "$geometry" = "1024x768" ] || fail "window geometry is '$geometry', not 1024x768"
shot "$work/title.ppm"
# item tops lie at 384 - 60, - 20, + 20, + 60; each band holds one item with its shadow
declare -A widths
for entry in single:318 network:358 editor:398 exit:438; do
  IFS=: read -r name top <<<"$entry"
  read -r w h <<<"$(text_width "$work/title.ppm" "$top" 36)"
  [ -n "$h" ] && [ "$h" -ge 8 ] && [ "$h" -le 36 ] || fail "item $name: no text in its row (got '$w $h')"
  widths[$name]=$w
done
# each row's text is as wide as its title set in the game's font (glyph cells are a little wider
# than their ink); the titles differ by more than the tolerance, so each row holds its own title
for entry in "single:Single Player" "network:Network Game" "editor:Editor" "exit:Exit"; do
  IFS=: read -r name title <<<"$entry"
  want=$(font_advance "$title")
  got=${widths[$name]}
  [ $((got - want)) -le 8 ] && [ $((want - got)) -le 8 ] ||
    fail "row of \"$title\" is $got pixels wide, the title $want"
done
# the space below the items holds no item text: a title is a row of letters, while a crate's glow that a
# slow frame filled with particles is one patch or two
patches=$(text_patches "$work/title.ppm" 500 200)
[ "${patches:-0}" -le 2 ] || fail "item text below the menu ($patches patches of its colours)"
# each Down is read once and moves the focus one item: the next Down waits until it has
move_focus Down "$NETWORK_GAME"
move_focus Down "$EDITOR"
move_focus Down "$EXIT"
tap Return
expect_end "Down, Down, Down, Enter" 0

# 2: a click on "Exit"
open_title
choose_item "$EXIT"
expect_end "click on Exit" 0

# 3: closing the window. The close button makes the window manager send the window a WM_DELETE_WINDOW
# client message; there is no window manager here, so the screen probe sends the same message, and the
# program must end with status 0
open_title
"$probe" close "$wid" || fail "close request not sent"
expect_end "close request" 0
# destroying the window outright (xdotool windowclose) loses the display, and the X library then ends
# the program with status 1 on its own
open_title
xdotool windowclose "$wid" 2>/dev/null
expect_end "destroying the window" 1
# a quit request by signal takes the close button's path
open_title
stop_game "on the title menu"

echo "title menu: ok"
