// shell/render_vehicles.cpp - vehicles with their shadows
#include "shell/render.h"

void RenderVehicles()
{
}
