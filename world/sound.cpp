// world/sound.cpp - sounds placed in the world: volume falls off with distance, pan follows the side
#include "world/world.h"

#include "assets/assets.h"

#include <math.h>

void PlayPositionalSound(int sound, int volume, int x, int y, bool loop)
{
    if (sound < 0 || sound >= SOUND_COUNT)
        return;
    // while no slot is known there is no listener: hear the source as if at the screen's origin
    float listenerX = (float)scrollX, listenerY = (float)scrollY;
    if (IsPlayerSlot(localPlayer))
    {
        listenerX += players[localPlayer].x;
        listenerY += players[localPlayer].y;
    }
    float pan = (x - listenerX) / 5;
    if (pan < -100)
        pan = -100;
    if (pan > 100)
        pan = 100;
    float dx = listenerX - x, dy = listenerY - y;
    int distance = (int)sqrtf(dx * dx + dy * dy);
    int played = (int)(volume - (float)volume * distance / 1000);
    if (played < 1)
        played = 1;
    hge->Effect_PlayEx(sounds[sound], played, (int)pan, 1.0f, loop);
}
