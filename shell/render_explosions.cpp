// shell/render_explosions.cpp - explosions and their smoke
#include "shell/render.h"

void RenderExplosions()
{
}
