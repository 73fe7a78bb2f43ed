// engine/sdl_keymap.cpp - SDL keys to the Windows virtual-key codes the game's key tables use
#include "engine/sdl_keymap.h"

#include "engine/hge.h"

struct KeyPair
{
    SDL_Keycode sdl;
    int vk;
};

static const KeyPair keyPairs[] = {
    { SDLK_BACKSPACE, HGEK_BACKSPACE }, { SDLK_TAB, HGEK_TAB }, { SDLK_RETURN, HGEK_ENTER },
    { SDLK_KP_ENTER, HGEK_ENTER }, { SDLK_LSHIFT, HGEK_SHIFT }, { SDLK_RSHIFT, HGEK_SHIFT },
    { SDLK_LCTRL, HGEK_CTRL }, { SDLK_RCTRL, HGEK_CTRL }, { SDLK_LALT, 0x12 }, { SDLK_RALT, 0x12 },
    { SDLK_PAUSE, 0x13 }, { SDLK_CAPSLOCK, 0x14 }, { SDLK_ESCAPE, HGEK_ESCAPE }, { SDLK_SPACE, HGEK_SPACE },
    { SDLK_PAGEUP, HGEK_PGUP }, { SDLK_PAGEDOWN, HGEK_PGDN }, { SDLK_END, HGEK_END }, { SDLK_HOME, HGEK_HOME },
    { SDLK_LEFT, HGEK_LEFT }, { SDLK_UP, HGEK_UP }, { SDLK_RIGHT, HGEK_RIGHT }, { SDLK_DOWN, HGEK_DOWN },
    { SDLK_INSERT, HGEK_INSERT }, { SDLK_DELETE, HGEK_DELETE },
    { SDLK_KP_0, 0x60 }, { SDLK_KP_1, 0x61 }, { SDLK_KP_2, 0x62 }, { SDLK_KP_3, 0x63 }, { SDLK_KP_4, 0x64 },
    { SDLK_KP_5, 0x65 }, { SDLK_KP_6, 0x66 }, { SDLK_KP_7, 0x67 }, { SDLK_KP_8, 0x68 }, { SDLK_KP_9, 0x69 },
    { SDLK_KP_MULTIPLY, 0x6A }, { SDLK_KP_PLUS, 0x6B }, { SDLK_KP_MINUS, 0x6D }, { SDLK_KP_PERIOD, 0x6E },
    { SDLK_KP_DIVIDE, 0x6F },
    { SDLK_SEMICOLON, 0xBA }, { SDLK_EQUALS, 0xBB }, { SDLK_COMMA, 0xBC }, { SDLK_MINUS, 0xBD },
    { SDLK_PERIOD, 0xBE }, { SDLK_SLASH, 0xBF }, { SDLK_BACKQUOTE, 0xC0 }, { SDLK_LEFTBRACKET, HGEK_LBRACKET },
    { SDLK_BACKSLASH, 0xDC }, { SDLK_RIGHTBRACKET, HGEK_RBRACKET }, { SDLK_QUOTE, 0xDE },
};

int VirtualKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return HGEK_A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return HGEK_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return HGEK_F1 + (key - SDLK_F1);
    for (const KeyPair &p : keyPairs)
        if (p.sdl == key)
            return p.vk;
    return 0;
}

struct PositionPair
{
    SDL_Scancode position;
    int vk;
};

static const PositionPair positionPairs[] = {
    { SDL_SCANCODE_SEMICOLON, 0xBA }, { SDL_SCANCODE_EQUALS, 0xBB }, { SDL_SCANCODE_COMMA, 0xBC },
    { SDL_SCANCODE_MINUS, 0xBD }, { SDL_SCANCODE_PERIOD, 0xBE }, { SDL_SCANCODE_SLASH, 0xBF },
    { SDL_SCANCODE_GRAVE, 0xC0 }, { SDL_SCANCODE_LEFTBRACKET, HGEK_LBRACKET }, { SDL_SCANCODE_BACKSLASH, 0xDC },
    { SDL_SCANCODE_RIGHTBRACKET, HGEK_RBRACKET }, { SDL_SCANCODE_APOSTROPHE, 0xDE },
};

int VirtualKeyAtPosition(SDL_Scancode key)
{
    for (const PositionPair &p : positionPairs)
        if (p.position == key)
            return p.vk;
    return 0;
}

int ControlCharOf(SDL_Keycode key)
{
    switch (key)
    {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    }
    return 0;
}
