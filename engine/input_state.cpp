// engine/input_state.cpp - keys, characters and mouse as the frame sees them
#include "engine/input_state.h"

#include <string.h>

static bool KeyInRange(int key)
{
    return key > 0 && key < INPUT_KEY_COUNT;
}

void InputReset(InputState &in)
{
    memset(&in, 0, sizeof in);
    in.mouseOver = true;
}

void InputKeyEvent(InputState &in, int key, bool down)
{
    if (!KeyInRange(key))
        return;
    if (down)
    {
        if (!in.held[key])
            in.pressed[key] = true;
        in.pendingKey = key;   // auto-repeat counts as a new key for the GUI
    }
    else if (in.held[key])
        in.released[key] = true;
    in.held[key] = down;
}

void InputCharEvent(InputState &in, int chr)
{
    if (chr > 0)
        in.pendingChar = chr;
}

void InputWheelEvent(InputState &in, int steps)
{
    in.pendingWheel += steps;
}

static int Clamped(int v, int size)
{
    return v < 0 ? 0 : v >= size ? (size > 0 ? size - 1 : 0) : v;
}

void InputMouseEvent(InputState &in, int x, int y, int width, int height)
{
    in.mouseX = (float)Clamped(x, width);
    in.mouseY = (float)Clamped(y, height);
}

void InputFrameUpdate(InputState &in)
{
    for (int k = 0; k < INPUT_KEY_COUNT; k++)
    {
        in.frameHeld[k] = in.held[k] || in.pressed[k];
        in.frameDown[k] = in.pressed[k];
        in.frameUp[k] = in.released[k];
        in.pressed[k] = in.released[k] = false;
    }
    in.frameKey = in.pendingKey;
    in.frameChar = in.pendingChar;
    in.frameWheel = in.pendingWheel;
    in.pendingKey = in.pendingChar = in.pendingWheel = 0;
}

bool InputHeld(const InputState &in, int key)
{
    return KeyInRange(key) && in.frameHeld[key];
}

bool InputWentDown(const InputState &in, int key)
{
    return KeyInRange(key) && in.frameDown[key];
}

bool InputWentUp(const InputState &in, int key)
{
    return KeyInRange(key) && in.frameUp[key];
}
