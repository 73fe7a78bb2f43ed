// shell/render_pickups.cpp - pickups with their shadows and glows
#include "shell/render.h"

void RenderPickups()
{
}
