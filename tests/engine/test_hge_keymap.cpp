// tests/engine/test_hge_keymap.cpp - SDL keys to the Windows virtual-key codes of the game's key tables
#include "engine/hge.h"
#include "engine/sdl_keymap.h"

#include <gtest/gtest.h>

TEST(HgeKeymap, KeysGiveWindowsCodes)
{
    struct Case { SDL_Keycode sdl; int vk; } cases[] = {
        { SDLK_a, 0x41 }, { SDLK_q, 0x51 }, { SDLK_z, 0x5A }, { SDLK_0, 0x30 }, { SDLK_9, 0x39 },
        { SDLK_F1, 0x70 }, { SDLK_F5, 0x74 }, { SDLK_F12, 0x7B }, { SDLK_LEFT, 0x25 }, { SDLK_UP, 0x26 },
        { SDLK_RIGHT, 0x27 }, { SDLK_DOWN, 0x28 }, { SDLK_RETURN, 0x0D }, { SDLK_KP_ENTER, 0x0D },
        { SDLK_SPACE, 0x20 }, { SDLK_TAB, 0x09 }, { SDLK_ESCAPE, 0x1B }, { SDLK_BACKSPACE, 0x08 },
        { SDLK_LSHIFT, 0x10 }, { SDLK_RSHIFT, 0x10 }, { SDLK_LCTRL, 0x11 }, { SDLK_RCTRL, 0x11 },
        { SDLK_LEFTBRACKET, 0xDB }, { SDLK_RIGHTBRACKET, 0xDD }, { SDLK_PAGEUP, 0x21 }, { SDLK_DELETE, 0x2E },
        { SDLK_KP_5, 0x65 }, { SDLK_F13, 0 }, { SDLK_UNKNOWN, 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.vk, VirtualKeyOf(c.sdl)) << SDL_GetKeyName(c.sdl);
    // keys whose character has no code (as on a German layout) go by their place
    struct Place { SDL_Scancode at; int vk; } places[] = {
        { SDL_SCANCODE_LEFTBRACKET, 0xDB }, { SDL_SCANCODE_RIGHTBRACKET, 0xDD }, { SDL_SCANCODE_SEMICOLON, 0xBA },
        { SDL_SCANCODE_A, 0 }, { SDL_SCANCODE_F1, 0 },
    };
    for (const Place &p : places)
        EXPECT_EQ(p.vk, VirtualKeyAtPosition(p.at)) << SDL_GetScancodeName(p.at);
    EXPECT_EQ(13, ControlCharOf(SDLK_RETURN));
    EXPECT_EQ(8, ControlCharOf(SDLK_BACKSPACE));
    EXPECT_EQ(0, ControlCharOf(SDLK_a));   // letters come as text
}
