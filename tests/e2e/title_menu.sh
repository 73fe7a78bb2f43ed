#!/usr/bin/env bash
# tests/e2e/title_menu.sh - quob opens its 1024x768 "QUOB" window on the title menu; "Exit" by keys or by a
# click ends it with status 0, and so does closing the window. $1 is the game folder.
set -u
game=${1:?usage: title_menu.sh GAME_FOLDER}
. "$(dirname "$0")/lib/game_window.sh"

# starts the game and waits for its window and then for the title menu, which takes input once its
# last item, "Exit", has faded in; a slow start (a sanitizer build) takes longer than the fade itself.
# Sets pid, wid, geometry, winx and winy
start_game() {
  "$game/quob" >"$work/out.txt" 2>&1 &
  pid=$!
  wait_window
  local h=
  loop_deadline=$((SECONDS + 60))   # bounded in seconds: a loaded machine polls slowly
  while [ "$SECONDS" -lt "$loop_deadline" ]; do
    import -window root "$work/poll.png" 2>/dev/null &&
      read -r _ h <<<"$(text_width "$work/poll.png" 438 36)"
    [ -n "$h" ] && [ "$h" -ge 8 ] && break
    h=
    sleep 0.1
  done
  [ -n "$h" ] || fail "the title menu did not appear"
  sleep 0.5   # "Exit" reaches full gold 0.1 s after it starts to show
}

text_patches() {   # $1 shot, $2 top y in the window, $3 band height: the patches that text_width keeps
  convert "$1" -crop "1024x$3+$winx+$(($2 + winy))" +repage -fuzz 12% -fill white -opaque '#FFE060' \
    -fill white -opaque '#FFFFFF' -fuzz 0 -fill black +opaque white \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk 'NR > 1 && $NF != "srgb(0,0,0)" && $NF != "gray(0)" && $4 >= 20 { n++ } END { print n + 0 }'
}

advance() {   # $1 font file, $2 text: the sum of width and spacing before and after of its characters
  LC_ALL=C awk -v text="$2" -F'[=,]' '
    BEGIN { for (i = 32; i < 127; i++) ord[sprintf("%c", i)] = i }
    /^Char/ { w[$2] = $5 + $7 + $8 }
    END { n = 0; for (i = 1; i <= length(text); i++) n += w[sprintf("%02X", ord[substr(text, i, 1)])]; print n }' "$1"
}

key() {   # holds a key for a few frames
  xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.3
}

white_pixels() {   # $1 shot, $2 top of an item's row in the window: the near-white pixels of its text
  convert "$1" -crop "300x36+$((362 + winx))+$(($2 + winy))" +repage -fuzz 12% -fill red -opaque '#FFFFFF' \
    -fuzz 0 -fill black +opaque red -fill white -opaque red -format '%[fx:int(mean * w * h)]' info: 2>/dev/null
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
start_game
[ "$geometry" = "1024x768" ] || fail "window geometry is '$geometry', not 1024x768"
# the mouse over "Single Player" gives it the focus, which it keeps when the mouse leaves the menu. The
# focused item is white: the mouse stays until a frame has seen it there, which a slow build takes long for
focus_deadline=$((SECONDS + 30))
while :; do
  xdotool mousemove --window "$wid" 512 334 2>/dev/null || wait_window   # its window went: find the new one
  sleep 0.3
  import -window root "$work/poll.png" 2>/dev/null && [ "$(white_pixels "$work/poll.png" 318)" -ge 50 ] && break
  kill -0 "$pid" 2>/dev/null || fail "quob ended on the title menu"
  [ "$SECONDS" -lt "$focus_deadline" ] || fail "the mouse over \"Single Player\" did not focus it"
done
xdotool mousemove --window "$wid" 5 5
sleep 0.5
import -window root "$work/title.png" || fail "no screenshot"
# item tops lie at 384 - 60, - 20, + 20, + 60; each band holds one item with its shadow
declare -A widths
for entry in single:318 network:358 editor:398 exit:438; do
  IFS=: read -r name top <<<"$entry"
  read -r w h <<<"$(text_width "$work/title.png" "$top" 36)"
  [ -n "$h" ] && [ "$h" -ge 8 ] && [ "$h" -le 36 ] || fail "item $name: no text in its row (got '$w $h')"
  widths[$name]=$w
done
# each row's text is as wide as its title set in the game's font (glyph cells are a little wider
# than their ink); the titles differ by more than the tolerance, so each row holds its own title
for entry in "single:Single Player" "network:Network Game" "editor:Editor" "exit:Exit"; do
  IFS=: read -r name title <<<"$entry"
  want=$(advance "$game/font1.fnt" "$title")
  got=${widths[$name]}
  [ $((got - want)) -le 8 ] && [ $((want - got)) -le 8 ] ||
    fail "row of \"$title\" is $got pixels wide, the title $want"
done
# the space below the items holds no item text: a title is a row of letters, while a crate's glow that a
# slow frame filled with particles is one patch or two
patches=$(text_patches "$work/title.png" 500 200)
[ "${patches:-0}" -le 2 ] || fail "item text below the menu ($patches patches of its colours)"
for _ in 1 2 3; do key Down; done
key Return
wait_end
[ "$status" = 0 ] || fail "Down, Down, Down, Enter: status $status"

# 2: a click on "Exit"
start_game
xdotool mousemove --window "$wid" 512 450
sleep 0.4
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
wait_end
[ "$status" = 0 ] || fail "click on Exit: status $status"

# 3: closing the window. The close button makes the window manager send the window a WM_DELETE_WINDOW
# client message; there is no window manager here, so a tiny X client sends the same message, and the
# program must end with status 0
cat >"$work/close_request.cpp" <<'CLOSE_SOURCE'
// sends WM_DELETE_WINDOW to the window whose id is given, as a window manager's close button does
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    Display *display = XOpenDisplay(0);
    if (!display)
        return 1;
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = (Window)strtoul(argv[1], 0, 0);
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
CLOSE_SOURCE
c++ -o "$work/close_request" "$work/close_request.cpp" -lX11 || fail "cannot build the close request sender"
start_game
"$work/close_request" "$wid" || fail "close request not sent"
wait_end
[ "$status" = 0 ] || fail "close request: status $status"
# destroying the window outright (xdotool windowclose) loses the display, and the X library then ends
# the program with status 1 on its own, so only the end itself is checked
start_game
xdotool windowclose "$wid" 2>/dev/null
wait_end
[ "$status" != timeout ] || fail "destroying the window did not end the program"
# a quit request by signal takes the close button's path
start_game
kill -TERM "$pid"
wait_end
[ "$status" = 0 ] || fail "a quit request: status $status"

echo "title menu: ok"
