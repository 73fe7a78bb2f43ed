# tests/e2e/lib/menu.sh - the game's menus as the scripts see and drive them. Items stand in rows of 36
# pixels, 300 wide around the window's middle, their tops given from the window's vertical middle: the
# title menu's "Single Player" -60, "Network Game" -20, "Editor" 20, "Exit" 60; the in-game and editor
# menus' "Mainscreen" -20 and "Exit Game" 20. An item is gold, the focused one white. The menu takes input
# only once its items have faded in, and the focus follows the mouse only then: an item the mouse made
# white shows a menu ready for a key or a click. Sourced after lib/waits.sh; screen_w and screen_h give
# the window's size (1024 by 768 when unset).
SINGLE_PLAYER=-60
NETWORK_GAME=-20
EDITOR=20
EXIT=60
MAINSCREEN=-20
EXIT_GAME=20
MENU_GOLD=FFE060

item_top() {   # $1 the item's offset
  echo $((${screen_h:-768} / 2 + $1))
}

item_left() {
  echo $((${screen_w:-1024} / 2 - 150))
}

# its letters white (the focus glide has ended, or nearly)
item_focused() {   # $1 the item's offset
  [ "$(colour_count "$(item_left)" "$(item_top "$1")" 300 36 FFFFFF)" -ge 60 ]
}

# its letters gold or white: the item is shown
item_shown() {   # $1 the item's offset
  [ "$(colour_count "$(item_left)" "$(item_top "$1")" 300 36 "$MENU_GOLD" FFFFFF)" -ge 60 ]
}

wait_item() {   # $1 the item's offset, $2 what fails when it does not show
  wait_colour "$LONG_WAIT" 60 "$(item_left)" "$(item_top "$1")" 300 36 "$MENU_GOLD" FFFFFF || fail "$2"
}

wait_no_item() {   # $1 the item's offset, $2 what fails when it stays
  wait_no_colour "$LONG_WAIT" 60 "$(item_left)" "$(item_top "$1")" 300 36 "$MENU_GOLD" FFFFFF || fail "$2"
}

wait_focus() {   # $1 the item's offset, $2 what fails when it does not turn white
  wait_colour "$LONG_WAIT" 60 "$(item_left)" "$(item_top "$1")" 300 36 FFFFFF || fail "$2"
}

# the mouse over the item until it turns white: the menu is ready for input then
focus_item() {   # $1 the item's offset
  mouse_to $((${screen_w:-1024} / 2)) $(($(item_top "$1") + 16))
  wait_focus "$1" "the mouse over the menu item at $1 did not focus it"
}

# a click on a focused item: the menu leaves and carries it out
choose_item() {   # $1 the item's offset
  focus_item "$1"
  click
}

# the focus moves one item by the key (Up or Down, read once per tap) to the item given
move_focus() {   # $1 key, $2 offset of the item that gets the focus
  tap "$1"
  wait_focus "$2" "$1 did not move the menu's focus to the item at $2"
}

# the mouse leaves the menu for a corner, where it stands over no item
mouse_off_menu() {
  mouse_to 5 5
}

# the title menu, ready for input: the mouse over "Single Player" turns it white, and the mouse leaves
# the menu, where the focus stays
wait_title_menu() {
  wait_item "$EXIT" "the title menu did not appear"
  focus_item "$SINGLE_PLAYER"
  mouse_off_menu
}

# ESC opens the in-game or editor menu once its counter has come round: the menu's dark band then lies
# over the field, so most of a strip inside it has changed from the shot before
open_menu_by_escape() {
  shot "$work/before_menu.ppm"
  tap_until "$LONG_WAIT" Escape wait_change 0 6000 "$work/before_menu.ppm" 0 $((${screen_h:-768} / 2 - 194)) \
    "${screen_w:-1024}" 10 || fail "ESC did not open the menu"
}

# the width of a text in the game's font at scale 1: each character's width and its spacing before and
# after, as font1.fnt gives them
font_advance() {   # $1 text
  LC_ALL=C awk -v text="$1" -F'[=,]' '
    BEGIN { for (i = 32; i < 127; i++) ord[sprintf("%c", i)] = i }
    /^Char/ { w[$2] = $5 + $7 + $8 }
    END { n = 0; for (i = 1; i <= length(text); i++) n += w[sprintf("%02X", ord[substr(text, i, 1)])]; print n }' \
    "$game/font1.fnt"
}
