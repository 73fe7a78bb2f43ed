// shell/render_tanks.cpp - tanks: bodies, turrets, team rings, shields and minimap dots
#include "shell/render.h"

void RenderPlayers()
{
}
