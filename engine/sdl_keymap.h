// engine/sdl_keymap.h - SDL keys to the Windows virtual-key codes the game's key tables use
#ifndef ENGINE_SDL_KEYMAP_H
#define ENGINE_SDL_KEYMAP_H

#include <SDL.h>

// 0 for keys without a code; letters go by the key's character in the keyboard layout
int VirtualKeyOf(SDL_Keycode key);

// the punctuation keys by their place on the keyboard, for layouts whose characters there have no code
// (so "[" and "]" of the weapon keys are reachable on every layout); 0 for other keys
int VirtualKeyAtPosition(SDL_Scancode key);

// the character a key types by itself (backspace, tab, enter, escape), 0 for others
int ControlCharOf(SDL_Keycode key);

#endif
