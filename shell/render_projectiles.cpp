// shell/render_projectiles.cpp - projectiles with their shadows and trails
#include "shell/render.h"

void RenderProjectiles()
{
}
