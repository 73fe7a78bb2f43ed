#!/usr/bin/env bash
# tests/e2e/shoot_crate.sh - in level 1 the tank drives east along the road until a crate lies within the
# cannon's reach, aims at it and fires once: an explosion shows where the shell lands, and the crate is
# gone, its pickup and splinters in its place. $1 is the game folder. Exits 77 (skipped) while the tank
# cannot drive or the crates are not drawn yet.
set -u
game=${1:?usage: shoot_crate.sh GAME_FOLDER}
. "$(dirname "$0")/lib/game_window.sh"
skip() { echo "SKIP: $*"; exit 77; }

# what the pictures hold, from screenshots of the window turned into binary PPM files:
#   count SHOT KIND X1 Y1 X2 Y2   pixels of a kind (menu: the items' gold and white; road: asphalt grey)
#   road A B            share (per mille) of the pixels of the road the tank drives on that differ
#   crates SHOT         centre x y of every wooden crate on the rows where level 1's crates stand
#   differ A B X Y R    share (percent) of the pixels within R of (X, Y) that differ
#   fire SHOT X Y R     pixels of flame colour within R of (X, Y)
cat >"$work/picture.cpp" <<'PICTURE_SOURCE'
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
struct Picture { int w = 0, h = 0; std::vector<unsigned char> rgb; };
static bool Load(const char *path, Picture &p)
{
    FILE *f = fopen(path, "rb");
    if (!f) return false;
    int max = 0;
    bool ok = fscanf(f, "P6 %d %d %d", &p.w, &p.h, &max) == 3 && max == 255 && fgetc(f) != EOF;
    if (ok) { p.rgb.resize((size_t)p.w * p.h * 3); ok = fread(p.rgb.data(), 1, p.rgb.size(), f) == p.rgb.size(); }
    fclose(f);
    return ok;
}
static const unsigned char *At(const Picture &p, int x, int y) { return &p.rgb[((size_t)y * p.w + x) * 3]; }
static bool Differs(const Picture &a, const Picture &b, int x, int y)
{
    const unsigned char *p = At(a, x, y), *q = At(b, x, y);
    return abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 60;
}
static bool Wood(const unsigned char *c)   // the crates' planks: warm brown, red over green over blue
{
    int r = c[0], g = c[1], b = c[2];
    return r >= 120 && r <= 215 && r - g >= 25 && r - g <= 70 && g - b >= 30 && g - b <= 80;
}
static bool Flame(const unsigned char *c) { return c[0] >= 190 && c[0] - c[1] >= 70 && c[2] <= 90; }
static bool MenuText(const unsigned char *c)
{
    return (c[0] >= 200 && c[1] >= 180 && c[2] <= 150) || (c[0] >= 240 && c[1] >= 240 && c[2] >= 240);
}
static bool Asphalt(const unsigned char *c)
{
    return c[0] >= 50 && c[0] <= 150 && abs(c[0] - c[1]) <= 14 && abs(c[1] - c[2]) <= 14;
}
int main(int argc, char **argv)
{
    if (argc < 3) return 2;
    Picture a, b;
    if (!Load(argv[2], a)) return 2;
    if (!strcmp(argv[1], "count") && argc == 8)
    {
        bool menu = !strcmp(argv[3], "menu");
        int x1 = atoi(argv[4]), y1 = atoi(argv[5]), x2 = atoi(argv[6]), y2 = atoi(argv[7]), n = 0;
        for (int y = y1 < 0 ? 0 : y1; y < y2 && y < a.h; y++)
            for (int x = x1 < 0 ? 0 : x1; x < x2 && x < a.w; x++)
                n += menu ? MenuText(At(a, x, y)) : Asphalt(At(a, x, y));
        printf("%d\n", n);
        return 0;
    }
    if (!strcmp(argv[1], "road") && argc == 4 && Load(argv[3], b) && a.w == b.w && a.h == b.h)
    {
        long n = 0, d = 0;
        for (int y = 200; y < 280; y++)
            for (int x = 0; x < a.w; x++, n++)
                d += Differs(a, b, x, y);
        printf("%ld\n", n ? d * 1000 / n : 0);
        return 0;
    }
    if (!strcmp(argv[1], "crates"))
    {
        // crates 0..20 of the level stand at y 392, 424 and 552; one is 32 pixels wide
        for (int row : { 392, 424, 552 })
        {
            int run = 0, from = 0;
            for (int x = 0; x <= a.w; x++)
            {
                int wood = 0;
                for (int y = row - 6; x < a.w && y <= row + 6; y++)
                    wood += Wood(At(a, x, y));
                if (x < a.w && wood >= 5) { if (!run) from = x; run++; continue; }
                if (run >= 16 && run <= 48) printf("%d %d\n", from + run / 2, row);
                run = 0;
            }
        }
        return 0;
    }
    if (!strcmp(argv[1], "differ") && argc == 7 && Load(argv[3], b))
    {
        int cx = atoi(argv[4]), cy = atoi(argv[5]), r = atoi(argv[6]);
        long n = 0, d = 0;
        for (int y = cy - r; y <= cy + r; y++)
            for (int x = cx - r; x <= cx + r; x++)
                if (x >= 0 && y >= 0 && x < a.w && y < a.h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    n++, d += Differs(a, b, x, y);
        printf("%ld\n", n ? d * 100 / n : 0);
        return 0;
    }
    if (!strcmp(argv[1], "fire") && argc == 6)
    {
        int cx = atoi(argv[3]), cy = atoi(argv[4]), r = atoi(argv[5]), n = 0;
        for (int y = cy - r; y <= cy + r; y++)
            for (int x = cx - r; x <= cx + r; x++)
                if (x >= 0 && y >= 0 && x < a.w && y < a.h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    n += Flame(At(a, x, y));
        printf("%d\n", n);
        return 0;
    }
    return 2;
}
PICTURE_SOURCE
c++ -O2 -std=c++17 -o "$work/picture" "$work/picture.cpp" || fail "cannot build the picture reader"
picture() { "$work/picture" "$@"; }

# a blast shows for less than half a second, so a screenshot now and then may miss it on a slow machine:
# this watcher reads a small square of the screen many times a second and prints the most pixels of
# flame colour it saw. arguments: centre x, y on the screen, half size, most seconds
cat >"$work/blast_watch.cpp" <<'WATCH_SOURCE'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    int cx = atoi(argv[1]), cy = atoi(argv[2]), r = atoi(argv[3]);
    Display *display = XOpenDisplay(0);
    if (!display)
        return 1;
    Window root = DefaultRootWindow(display);
    XWindowAttributes screen;
    XGetWindowAttributes(display, root, &screen);
    int x1 = cx - r < 0 ? 0 : cx - r, y1 = cy - r < 0 ? 0 : cy - r;
    int x2 = cx + r >= screen.width ? screen.width - 1 : cx + r, y2 = cy + r >= screen.height ? screen.height - 1 : cy + r;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds((int)(atof(argv[4]) * 1000));
    int best = 0;
    // once a blast was seen the watch ends soon
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
    {
        if (best >= 30 && end - now > std::chrono::milliseconds(300))
            end = now + std::chrono::milliseconds(300);
        XImage *image = XGetImage(display, root, x1, y1, x2 - x1 + 1, y2 - y1 + 1, AllPlanes, ZPixmap);
        if (image)
        {
            int n = 0;
            for (int y = 0; y <= y2 - y1; y++)
                for (int x = 0; x <= x2 - x1; x++)
                {
                    unsigned long p = XGetPixel(image, x, y);
                    int red = (p >> 16) & 255, green = (p >> 8) & 255, blue = p & 255;
                    n += red >= 190 && red - green >= 70 && blue <= 90;
                }
            best = n > best ? n : best;
            XDestroyImage(image);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(display);
    printf("%d\n", best);
    return 0;
}
WATCH_SOURCE
c++ -O2 -std=c++17 -o "$work/blast_watch" "$work/blast_watch.cpp" -lX11 || fail "cannot build the blast watcher"

# a screenshot of the window as $work/$1.ppm
shot() {
  import -silent -window root -crop "1024x768+$winx+$winy" +repage -depth 8 "ppm:$work/$1.ppm" 2>/dev/null ||
    fail "no screenshot"
}

key_for() {   # holds a key for $2 seconds
  xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"
}

# waits up to $1 seconds until the window shows at least $7 pixels of kind $2 in the box $3 $4 $5 $6
wait_for() {
  local deadline=$((SECONDS + $1)) n
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$pid" 2>/dev/null || { cat "$work/out.txt"; fail "quob ended"; }
    shot poll
    n=$(picture count "$work/poll.ppm" "$2" "$3" "$4" "$5" "$6")
    [ "${n:-0}" -ge "$7" ] && return 0
    sleep 0.2
  done
  return 1
}

"$game/quob" >"$work/out.txt" 2>&1 &
pid=$!
wait_window
# "Single Player" stands on the row from y 318 to 354 once the menu has faded in
wait_for 60 menu 300 318 724 354 150 || fail "the title menu did not appear"
sleep 0.5
xdotool mousemove --window "$wid" 512 334
sleep 0.4
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
# level 1's road fills the band from y 200 to 280; the title scene's only crosses it
wait_for 60 road 0 200 1024 280 50000 || fail "level 1 did not start after \"Single Player\""
sleep 2.5                             # the countdown to "GO !"

# the tank starts at (160, 240) facing east on the road, which runs from y 192 to 320
xdotool mousemove --window "$wid" 900 240   # the turret looks ahead while driving
shot start
key_for w 1.5
shot driven
moved=$(picture road "$work/start.ppm" "$work/driven.ppm")
[ "${moved:-0}" -ge 5 ] || skip "holding W does not move the tank (${moved:-?} per mille of the road changed)"

# on toward the crates, which come into view about 1300 pixels east of the start; the tank stands at
# (512, 240) on the screen while the camera follows it. a shell flies 400 pixels
target=
seen=0
step=4                                # most of the way at once, then on in short pushes
deadline=$((SECONDS + 45))
while [ "$SECONDS" -lt "$deadline" ]; do
  sleep 0.8                           # the tank rolls out
  shot look
  best=
  while read -r x y; do
    seen=$((seen + 1))
    d2=$(( (x - 512) * (x - 512) + (y - 240) * (y - 240) ))
    if [ "$d2" -le $((340 * 340)) ] && { [ -z "$best" ] || [ "$d2" -lt "$best" ]; }; then
      best=$d2
      target="$x $y"
    fi
  done < <(picture crates "$work/look.ppm")
  [ -n "$target" ] && break
  key_for w "$step"
  step=0.5
done
[ -n "$target" ] || [ "$seen" -gt 0 ] || skip "no crate of level 1 is drawn"
[ -n "$target" ] || fail "no crate came within reach of the cannon"
read -r cx cy <<<"$target"

xdotool mousemove --window "$wid" "$cx" "$cy"
sleep 2                               # the turret turns to the mouse
shot before
# the shell needs about 40 frames, a second and a half at full speed; the blast shows for 0.4 s
"$work/blast_watch" $((winx + cx)) $((winy + cy)) 40 12 >"$work/fire.txt" &
watcher=$!
xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
wait "$watcher"
fire=$(cat "$work/fire.txt")
flame_before=$(picture fire "$work/before.ppm" "$cx" "$cy" 40)
[ "${fire:-0}" -ge 30 ] && [ "$fire" -gt $((flame_before * 3)) ] ||
  fail "no explosion showed at the crate ($cx, $cy): ${fire:-no} flame pixels, $flame_before before"
shot after                            # the blast and its smoke are over
changed=$(picture differ "$work/before.ppm" "$work/after.ppm" "$cx" "$cy" 14)
[ "${changed:-0}" -ge 30 ] || fail "the crate at ($cx, $cy) still stands ($changed% of it changed)"
# far from the crate the picture is the same: the tank stood still
far=$(picture differ "$work/before.ppm" "$work/after.ppm" 200 650 60)
[ "${far:-100}" -le 5 ] || fail "the view moved while firing ($far% changed far from the crate)"
kill -0 "$pid" 2>/dev/null || fail "quob ended while shooting"
echo "shoot crate: ok (crate at $cx, $cy; $fire flame pixels, $changed% of the crate changed)"
