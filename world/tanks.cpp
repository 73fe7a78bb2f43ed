// world/tanks.cpp - every tank per frame: motion, friction, ground damage, bumps, bounds, wrecks, loop sounds
#include "world/tanks.h"

void UpdatePlayers()
{
}
