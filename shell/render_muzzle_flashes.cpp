// shell/render_muzzle_flashes.cpp - muzzle flashes of tanks, turrets and projectiles
#include "shell/render.h"

void RenderMuzzleFlashes()
{
}
