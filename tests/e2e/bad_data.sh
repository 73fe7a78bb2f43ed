#!/usr/bin/env bash
# tests/e2e/bad_data.sh - quob on a copy of its folder with missing and damaged data files (the font aside:
# font_damaged.sh) and a window size it cannot use keeps running in a window of the default size and says in
# quob.log, one line each, what it lacked; without a display it ends with status 1 and one line on standard
# error. $1 is the game folder.
set -u
game=${1:?usage: bad_data.sh GAME_FOLDER}
. "$(dirname "$0")/lib/game_window.sh"

fail() {
  echo "FAIL: $*"
  [ -f "$work/game/quob.log" ] && sed 's/^/  quob.log: /' "$work/game/quob.log"
  [ -s "$work/out.txt" ] && tail -40 "$work/out.txt" | sed 's/^/  output: /'
  exit 1
}

cp -r "$game" "$work/game"
g=$work/game
rm "$g/particles/par6.psi"
head -c 100 "$game/particles/par1.psi" >"$g/particles/par1.psi"
head -c 600 /dev/urandom | tr -d '\n[]=' >"$g/levels/level000.ini"
sed -i 's/^Width=.*/Width=100000/; s/^Height=.*/Height=-5/' "$g/main.ini"

# 1: it opens its window at the default size and keeps running on to its title menu
start_game "$g/quob"
[ "$geometry" = "1024x768" ] || fail "window geometry is '$geometry', not the default 1024x768"
# the title scene loads in the first frame, after every resource (slow in a sanitizer build)
within "$LONG_WAIT" grep -q "^Level file levels//level000.ini" "$g/quob.log" ||
  fail "quob.log says nothing of the title scene's level file"
wait_item "$EXIT" "the title menu did not appear"
stop_game "running on damaged data"

# each damaged or missing file has its one line; a particle preset used by many systems still has one
expect_line() {   # $1 a fixed text the log holds on exactly one line
  local n
  n=$(grep -cF -- "$1" "$g/quob.log")
  [ "$n" = 1 ] || fail "quob.log holds '$1' on $n lines, not one"
}
expect_line "main.ini: Screensize Width=100000 lies outside 800 to 7680; the window is 1024 pixels wide instead"
expect_line "main.ini: Screensize Height=-5 lies outside 600 to 4320; the window is 768 pixels high instead"
expect_line "Particle preset particles//par1.psi is damaged: it holds 100 of the record's 128 bytes"
expect_line "Level file levels//level000.ini is damaged: no Width, no Height; the level is 6080 by 5120 pixels"
[ "$(grep -c "^Level file levels//level000\.\(gnd\|obs\|dtm\|obj\) is damaged or not of the level's size" \
  "$g/quob.log")" = 4 ] || fail "the four grids of the title scene do not each say they do not fit its size"

# 2: no display to open a window on: status 1 and one line on standard error
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$g/quob" >"$work/out.txt" 2>"$work/err.txt"
expect_status "without a display" $? 1 "$work/out.txt" "$work/err.txt"
[ "$(wc -l <"$work/err.txt")" = 1 ] || fail "without a display, standard error holds: $(cat "$work/err.txt")"
grep -q "^quob: the 1024 by 768 game window cannot be opened; quob.log beside the program says why$" \
  "$work/err.txt" || fail "standard error says: $(cat "$work/err.txt")"
[ ! -s "$work/out.txt" ] || fail "without a display, standard output holds: $(cat "$work/out.txt")"
grep -q "^Can't initialize SDL\|^Can't create window" "$g/quob.log" || fail "quob.log does not say why"

echo "bad data: ok"
