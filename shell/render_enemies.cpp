// shell/render_enemies.cpp - enemy turrets, on the ground or riding their vehicles
#include "shell/render.h"

void RenderEnemies()
{
}
