// world/keys.cpp - key arming: the two counters that turn held keys into discrete actions
#include "world/world.h"

#include "assets/assets.h"

static int LimitOf(const int &counter)
{
    return &counter == &toggleRepeatCounter ? toggleRepeatLimit : keyRepeatLimit;
}

bool KeyArmed(const int &counter, KeyForm form)
{
    int limit = LimitOf(counter);
    if (form == KEY_STEP)
        return counter >= limit * 0.06f;
    return counter == limit;
}

void KeyActed(int &counter, KeyForm form)
{
    int limit = LimitOf(counter);
    switch (form)
    {
    case KEY_FULL:
    case KEY_STEP:
        counter = 0;
        break;
    case KEY_PARAMETER:
        counter = (int)(limit * 0.8f);
        break;
    case KEY_FAST:
        counter = (int)(limit * 0.95f);
        break;
    case KEY_PAINT:
        counter = limit;
        break;
    }
}

bool KeyAction(int key, int &counter, KeyForm form)
{
    if (!hge->Input_GetKeyState(key) || !KeyArmed(counter, form))
        return false;
    KeyActed(counter, form);
    return true;
}

bool AdvanceRepeatCounters()
{
    if (toggleRepeatCounter < toggleRepeatLimit)
        toggleRepeatCounter++;
    if (keyRepeatCounter < keyRepeatLimit)
        keyRepeatCounter++;
    return false;
}
