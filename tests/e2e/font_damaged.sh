#!/usr/bin/env bash
# tests/e2e/font_damaged.sh - quob beside a font1.fnt that is missing, unreadable or damaged ends with status 1
# and one line on standard error naming the file, after quob.log has said why. $1 is the game folder.
set -u
game=${1:?usage: font_damaged.sh GAME_FOLDER}
[ -x "$game/quob" ] && [ -f "$game/font1.fnt" ] || exit 77
. "$(dirname "$0")/lib/game_window.sh"

g=$work/game
mkdir "$g"
cp "$game/quob" "$g/quob"
for f in font1.png images levels particles sounds main.ini; do
  ln -s "$game/$f" "$g/$f"
done

missing="quob: $g/font1.fnt is missing or cannot be read"
damaged="quob: $g/font1.fnt is damaged; quob.log beside the program says how"

# $1 what, $2 the standard error line, $3 a fixed text of quob.log; font1.fnt is made before the call
expect_font_refused() {
  rm -f "$g/quob.log"
  "$g/quob" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  wait_end
  expect_status "$1" "$status" 1 "$work/out.txt" "$work/err.txt"
  [ "$(wc -l <"$work/err.txt")" = 1 ] || fail "$1: standard error holds: $(cat "$work/err.txt")"
  [ "$(cat "$work/err.txt")" = "$2" ] || fail "$1: standard error says: $(cat "$work/err.txt")"
  grep -qF -- "$3" "$g/quob.log" || fail "$1: quob.log does not say '$3': $(cat "$g/quob.log")"
}

expect_font_refused "no font1.fnt" "$missing" "Font font1.fnt is missing"

mkdir "$g/font1.fnt"
expect_font_refused "a folder in its place" "$missing" "Font font1.fnt is missing"
rmdir "$g/font1.fnt"

printf 'Bitmap=font1.png\nChar=41,0,0,10,27,-1,-1\n' >"$g/font1.fnt"
expect_font_refused "no [HGEFONT] line" "$damaged" "it draws 0 of the 95 printable characters, not ' '"

sed 's/^Bitmap=.*/Bitmap=nothing.png/' "$game/font1.fnt" >"$g/font1.fnt"
expect_font_refused "its picture missing" "$damaged" "its picture nothing.png cannot be loaded"

grep -v '^Char=41,' "$game/font1.fnt" >"$g/font1.fnt"
expect_font_refused "no letter A" "$damaged" "it draws 94 of the 95 printable characters, not 'A'"

head -c 300 "$game/font1.fnt" >"$g/font1.fnt"
expect_font_refused "cut short" "$damaged" "printable characters, not '"

# the whole font: the game runs until it is asked to quit
cp "$game/font1.fnt" "$g/font1.fnt"
"$g/quob" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
wait_window
wait_item "$EXIT" "with its font, the title menu did not appear"
kill -TERM "$pid"
wait_end
expect_status "with its font, a quit request" "$status" 0 "$work/out.txt" "$work/err.txt"
[ ! -s "$work/err.txt" ] || fail "with its font, standard error holds: $(cat "$work/err.txt")"

echo "font damaged: ok"
