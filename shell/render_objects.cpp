// shell/render_objects.cpp - objects with their shadows and glows
#include "shell/render.h"

void RenderObjects()
{
}
