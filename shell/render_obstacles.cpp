// shell/render_obstacles.cpp - obstacles: shadows first, then the obstacles with their glows
#include "shell/render.h"

void RenderObstacles()
{
}
