#!/usr/bin/env bash
# tests/e2e/drive_and_fire.sh - "Single Player" starts level 1; after "GO !" the tank drives forward with W,
# its turret follows the mouse, a click fires the chosen weapon, and ESC with "Exit Game" ends the game with
# status 0. Screenshots are compared by pixels. $1 is the game folder.
set -u
game=${1:?usage: drive_and_fire.sh GAME_FOLDER}
. "$(dirname "$0")/lib/game_window.sh"

shot() {   # $1 name: a screenshot of the screen
  import -window root "$work/$1.png" 2>/dev/null || fail "no screenshot $1"
}

# the pixels of a window region (WxH+X+Y) that differ between two shots: "count WxH+X+Y" of their bounding
# box, the box relative to the window
changed() {   # $1 $2 shots, $3 region
  local w h x y
  IFS='x+' read -r w h x y <<<"$3"
  convert "$work/$1.png" "$work/$2.png" -compose difference -composite \
    -crop "${w}x${h}+$((x + winx))+$((y + winy))" +repage -colorspace gray -threshold 8% \
    -format '%[fx:round(mean*w*h)] %@' info: 2>/dev/null
}

# a tiny X client that watches a screen region for a colour: it polls every 20 ms and ends with status 0
# once at least MIN pixels within TOLERANCE of the colour are there (or, with "gone", once they are not),
# and with status 1 when the time runs out. A screenshot by ImageMagick takes half a second, longer than
# "GO !" stays on the screen, so this watches instead
cat >"$work/watch_colour.c" <<'WATCH_SOURCE'
// watch_colour X Y W H RRGGBB TOLERANCE MIN MILLISECONDS [gone]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
static int Near(unsigned long a, unsigned long b, int tolerance)
{
    return abs((int)(a & 0xFF) - (int)(b & 0xFF)) <= tolerance;
}
int main(int argc, char **argv)
{
    if (argc < 9)
        return 2;
    int x = atoi(argv[1]), y = atoi(argv[2]), w = atoi(argv[3]), h = atoi(argv[4]);
    unsigned long colour = strtoul(argv[5], 0, 16);
    int tolerance = atoi(argv[6]), least = atoi(argv[7]), ms = atoi(argv[8]);
    int gone = argc > 9 && strcmp(argv[9], "gone") == 0;
    Display *display = XOpenDisplay(0);
    if (!display)
        return 2;
    for (int waited = 0; waited <= ms; waited += 20)
    {
        XImage *image = XGetImage(display, DefaultRootWindow(display), x, y, w, h, AllPlanes, ZPixmap);
        int found = 0;
        for (int j = 0; image && j < h; j++)
            for (int i = 0; i < w; i++)
            {
                unsigned long p = XGetPixel(image, i, j);
                found += Near(p >> 16, colour >> 16, tolerance) && Near(p >> 8, colour >> 8, tolerance) &&
                         Near(p, colour, tolerance);
            }
        if (image)
            XDestroyImage(image);
        if (gone ? found < least : found >= least)
        {
            XCloseDisplay(display);
            return 0;
        }
        usleep(20000);
    }
    XCloseDisplay(display);
    return 1;
}
WATCH_SOURCE
cc -O1 -o "$work/watch_colour" "$work/watch_colour.c" -lX11 || fail "cannot build the colour watcher"

watch() {   # $1 region WxH+X+Y of the window, $2 colour RRGGBB, $3 milliseconds, [$4 gone]
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  "$work/watch_colour" $((x + winx)) $((y + winy)) "$w" "$h" "$2" 12 40 "$3" ${4:-}
}

# the game and its title menu
"$game/quob" >"$work/out.txt" 2>&1 &
pid=$!
wait_window
watch 300x36+362+438 FFE060 15000 || fail "the title menu did not appear"   # "Exit", in gold
sleep 0.5

# "Single Player", then the countdown to "GO !"
xdotool mousemove --window "$wid" 512 334
sleep 0.3
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
watch 300x36+362+438 FFE060 10000 gone || fail "the title menu stays after \"Single Player\""
watch 300x90+362+350 FFC040 30000 || fail "no \"GO !\" after \"Single Player\""
watch 300x90+362+350 FFC040 10000 gone || fail "\"GO !\" stays on the screen"

# the play area without the interface bar and the minimap
area=816x688+0+80
# the band around the tank's start row (y 240): the level's lorry drives east below it, along y 360
band=816x200+0+140

# the turret settles toward the mouse at the bottom right; then W drives the tank forward
xdotool mousemove --window "$wid" 990 740
sleep 1.5
shot parked
xdotool keydown w; sleep 1.5; xdotool keyup w
sleep 1.5   # the tank coasts to a stop
shot driven
read -r count box <<<"$(changed parked driven "$band")"
IFS='x+' read -r bw bh bx by <<<"$box"
[ "${count:-0}" -ge 200 ] || fail "nothing moved while W was held (changed: $count $box)"
[ "$bw" -ge 100 ] || fail "the tank moved only $bw pixels (changed: $box)"
[ "$bh" -le 100 ] || fail "more than the tank's row changed (changed: $box)"
# the tank now stands at the right end of what changed: it faced right and drove forward
tx=$((bx + bw - 20)); ty=$((by + 140 + bh / 2))

# the mouse goes to the bottom left, far from the tank: only the turret turns where the tank stands
xdotool mousemove --window "$wid" 20 740
sleep 1.5
shot aimed
read -r count box <<<"$(changed driven aimed "48x48+$((tx - 24))+$((ty - 24))")"
[ "${count:-0}" -ge 20 ] || fail "the turret did not turn toward the mouse (changed: $count $box)"
read -r count box <<<"$(changed aimed aimed "$area")"
[ "$count" = 0 ] || fail "a shot differs from itself"

# rockets (key 3), then a click: one rocket leaves, and the magazine under weapon 3 shows 998
xdotool key 3
sleep 0.5
shot armed
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
sleep 0.5
shot fired
read -r count box <<<"$(changed armed fired 44x20+272+52)"
[ "${count:-0}" -ge 10 ] || fail "the rocket count did not change after the click (changed: $count $box)"

# ESC opens the menu; "Exit Game" ends the game
xdotool key Escape
sleep 1
xdotool mousemove --window "$wid" 512 422
sleep 0.3
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
wait_end
[ "$status" = 0 ] || fail "ESC and \"Exit Game\": status $status"
echo "drive and fire: ok"
