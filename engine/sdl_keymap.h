// engine/sdl_keymap.h - SDL keys to the Windows virtual-key codes the game's key tables use
#ifndef ENGINE_SDL_KEYMAP_H
#define ENGINE_SDL_KEYMAP_H

#include <SDL.h>

// 0 for keys without a code; letters go by the key's character in the keyboard layout
int VirtualKeyOf(SDL_Keycode key);

// the character a key types by itself (backspace, tab, enter, escape), 0 for others
int ControlCharOf(SDL_Keycode key);

#endif
